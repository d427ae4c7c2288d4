#include "ui/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QEventLoop>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QProxyStyle>
#include <QScreen>
#include <QShortcut>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QWidget>
#include <string_view>

#include "model/caps.h"
#include "model/models.h"
#include "model/values.h"
#include "shell/settings_file.h"
#include "ui/command_memory.h"
#include "ui/core.h"
#include "ui/file_dialogs.h"
#include "ui/prompter.h"
#include "ui/report_view.h"

namespace veltrix::ui {

namespace {

const QString kTitle = QString::fromLatin1(kWindowTitle);

struct MenuEntry {
  int command;  // 0 = separator
  const char* text;
  const char* help;  // status bar text while highlighted; empty shows nothing
};

struct MenuColumn {
  const char* title;
  std::vector<MenuEntry> entries;
};

const std::vector<MenuColumn>& menuBarTable() {
  static const std::vector<MenuColumn> columns = {
      {"&File",
       {{kNew, "&New\tCtrl+N", "Creates a new document"},
        {kOpen, "&Open...\tCtrl+O", "Opens an existing document"},
        {kSave, "&Save\tCtrl+S", "Saves the active document"},
        {kSaveAs, "Save &As...", "Saves the active document with a new name"},
        {0, nullptr, nullptr},
        {kExit, "&Exit\tAlt+F4", "Quites the application"}}},
      {"&Configure",
       {{kConfigure, "&Configure scanner...\tCtrl+C", "Configure the scanner settings"}}},
      {"&Tools",
       {{kReadSettings, "&Read scanner settings...\tCtrl+R", "Read the scanner settings"},
        {0, nullptr, nullptr},
        {kImageProcessing, "2D &image processing...\tCtrl+I", ""},
        {0, nullptr, nullptr},
        {kDownload, "&Download scanner settings...\tCtrl+D",
         "Download the current settings to the device"},
        {0, nullptr, nullptr},
        {kPrint, "&Print scanner settings...\tCtrl+P", "Prints the active document"},
        {0, nullptr, nullptr},
        {kRtcSetup, "Scanner R&TC setup \tCtrl+T", ""},
        {0, nullptr, nullptr},
        {kKeyboardTable, "Download user-defined &keyboard table \tCtrl+K",
         "Download User-defined keyboard table to device"},
        {0, nullptr, nullptr},
        {kReadMemory, "Read &memroy data \tCtrl+M", "Read memory data to file from device"}}},
      {"&Help", {{kAbout, "&About Veltrix...", "Owner's information"}}},
  };
  return columns;
}

// The accelerator table: Ctrl + key.
struct Accelerator {
  char key;
  int command;
};
constexpr Accelerator kAccelerators[] = {
    {'A', kAbout},        {'D', kDownload},      {'C', kConfigure},
    {'N', kNew},          {'O', kOpen},          {'P', kPrint},
    {'R', kReadSettings}, {'S', kSave},          {'I', kImageProcessing},
    {'T', kRtcSetup},     {'K', kKeyboardTable}, {'M', kReadMemory},
};

// The Tools items that only some models have.
struct MenuRule {
  int command;
  ModelSet enabledFor;
};
const MenuRule kMenuRules[] = {
    {kImageProcessing, caps::imageCapture},
    {kRtcSetup, caps::dateTimeStamp},  // the clock feeds the date and time stamp
    {kKeyboardTable, caps::keyboardTableDownload},
    {kReadMemory, caps::bluetooth},
};

// Toolbar buttons: command and tooltip.
struct ToolButton {
  int command;  // 0 = separator
  const char* tip;
  QStyle::StandardPixmap pixmap;
  const char* themeIcon;
};
const ToolButton kToolButtons[] = {
    {0, nullptr, QStyle::SP_CustomBase, nullptr},
    {kNew, "New", QStyle::SP_FileIcon, "document-new"},
    {kOpen, "Open", QStyle::SP_DialogOpenButton, "document-open"},
    {kSave, "Save", QStyle::SP_DialogSaveButton, "document-save"},
    {0, nullptr, QStyle::SP_CustomBase, nullptr},
    {kConfigure, "Configure", QStyle::SP_FileDialogDetailedView, "document-properties"},
    {0, nullptr, QStyle::SP_CustomBase, nullptr},
    {kPrint, "Print", QStyle::SP_FileDialogContentsView, "document-print"},
    {kDownload, "Download", QStyle::SP_ArrowDown, "edit-copy"},
};

// Grayed menu items can still be highlighted, so their help shows in the status bar too (the
// Tools items grayed by model say what they would do).
class MenuStyle final : public QProxyStyle {
 public:
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* data) const override {
    if (hint == QStyle::SH_Menu_AllowActiveAndDisabled) return 1;
    // A separator in the menu bar sends the menus after it to the right edge (Help).
    if (hint == QStyle::SH_DrawMenuBarSeparator) return 1;
    return QProxyStyle::styleHint(hint, option, widget, data);
  }
};

// The search box hands the window's Ctrl+C (Configure) and Ctrl+A (About) on whenever it has
// nothing to copy or select with them, so the menu's shortcuts work while it has focus.
class SearchBoxKeys final : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::ShortcutOverride) return false;
    auto* box = qobject_cast<QLineEdit*>(watched);
    auto* key = static_cast<QKeyEvent*>(event);
    if (!box || key->modifiers() != Qt::ControlModifier) return false;
    const bool textNeedsIt = (key->key() == Qt::Key_C && box->hasSelectedText()) ||
                             (key->key() == Qt::Key_A && !box->text().isEmpty());
    if ((key->key() == Qt::Key_C || key->key() == Qt::Key_A) && !textNeedsIt) {
      event->ignore();  // not overridden: the window's shortcut runs
      return true;
    }
    return false;
  }
};

QSize primaryScreenSize() {
  QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->geometry().size() : QSize(1024, 768);
}

}  // namespace

QRect initialGeometry(QSize screen) {
  const int w = screen.width(), h = screen.height();
  return QRect(w / 2 - w / 3, h / 2 - h / 3, (w / 3) * 2, (h / 3) * 2);
}

MainWindow::MainWindow(MainWindowOptions options)
    : options_(std::move(options)), memory_(makeCommandMemory()) {
  setObjectName("Veltrix");
  setWindowTitle(kTitle);
  setWindowIcon(style()->standardIcon(QStyle::SP_ComputerIcon));

  if (options_.prompter) {
    prompter_ = options_.prompter;
  } else {
    ownPrompter_ = std::make_unique<QtPrompter>(this);
    prompter_ = ownPrompter_.get();
  }
  if (options_.files) {
    files_ = options_.files;
  } else {
    ownFiles_ = std::make_unique<DialogFileChooser>();
    files_ = ownFiles_.get();
  }

  createActions();
  createMenus();
  createToolBar();

  tree_ = new ReportView(this);
  setCentralWidget(tree_);
  statusBar()->setObjectName("statusBar");
  statusBar()->setSizeGripEnabled(true);
  // What a port reports without failing (a device server that did not confirm a line setting)
  // goes where the command line's stderr would be, from whichever thread opened the port.
  memory_->links.setWarningSink([this](const std::string& text) {
    ui_.post(
        [this, t = QString::fromStdString(text)] { statusBar()->showMessage("Warning: " + t); });
  });

  applyMenuRules();
  rebuildReport();

  const QSize screen = options_.screenSize ? options_.screenSize() : primaryScreenSize();
  // The position is the frame's, as the window's outer corner is what is centred.
  const QRect r = initialGeometry(screen);
  move(r.topLeft());
  resize(r.size());
}

MainWindow::~MainWindow() = default;

QAction* MainWindow::action(int command) const {
  auto it = actions_.find(command);
  return it == actions_.end() ? nullptr : it->second;
}

void MainWindow::createActions() {
  for (const MenuColumn& menu : menuBarTable()) {
    for (const MenuEntry& e : menu.entries) {
      if (e.command == 0) continue;
      auto* a = new QAction(QString::fromLatin1(e.text), this);
      a->setObjectName(QString::number(e.command));
      a->setStatusTip(QString::fromLatin1(e.help));
      a->setData(e.command);
      const int command = e.command;
      connect(a, &QAction::triggered, this, [this, command] { run(command); });
      actions_[e.command] = a;
    }
  }
  // Shortcuts live in their own table (the menu texts already name them), so they are not
  // added to the actions, which would print them a second time.
  for (const Accelerator& acc : kAccelerators) {
    auto* s = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key(acc.key)), this);
    QAction* a = action(acc.command);
    connect(s, &QShortcut::activated, a, [a] { a->trigger(); });
  }
}

void MainWindow::createMenus() {
  for (const MenuColumn& column : menuBarTable()) {
    if (std::string_view(column.title) == "&Help") menuBar()->addSeparator();
    QMenu* menu = menuBar()->addMenu(QString::fromLatin1(column.title));
    menu->setObjectName(QString::fromLatin1(column.title).remove('&'));
    for (const MenuEntry& e : column.entries) {
      if (e.command == 0)
        menu->addSeparator();
      else
        menu->addAction(action(e.command));
    }
  }
  // Made after the menus, so it is destroyed after them.
  auto* style = new MenuStyle;
  style->setParent(this);
  menuBar()->setStyle(style);
  for (QMenu* menu : menuBar()->findChildren<QMenu*>()) menu->setStyle(style);
}

void MainWindow::createToolBar() {
  QToolBar* bar = addToolBar("Toolbar");
  bar->setObjectName("toolBar");
  bar->setMovable(false);
  bar->setFloatable(false);
  bar->setContextMenuPolicy(Qt::PreventContextMenu);
  bar->setIconSize(QSize(16, 16));
  for (const ToolButton& b : kToolButtons) {
    if (b.command == 0) {
      bar->addSeparator();
      continue;
    }
    // The button shares the menu's command but shows its own short tooltip.
    auto* a = new QAction(QIcon::fromTheme(b.themeIcon, style()->standardIcon(b.pixmap)),
                          QString::fromLatin1(b.tip), bar);
    a->setToolTip(QString::fromLatin1(b.tip));
    a->setObjectName(QString("tool%1").arg(b.command));
    QAction* menuAction = action(b.command);
    connect(a, &QAction::triggered, menuAction, [menuAction] { menuAction->trigger(); });
    bar->addAction(a);
  }
  bar->addSeparator();

  combo_ = new QComboBox(bar);
  combo_->setObjectName("modelCombo");
  combo_->setFixedWidth(180);
  combo_->setMaxVisibleItems(22);
  for (const ModelChoice& c : modelChoices())
    combo_->addItem(QString::fromStdString(c.text), c.modelId);
  combo_->setCurrentIndex(0);
  connect(combo_, &QComboBox::activated, this, &MainWindow::onModelChosen);
  bar->addWidget(combo_);

  auto* spacer = new QWidget(bar);
  spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  bar->addWidget(spacer);

  changedOnly_ = new QCheckBox("Show only changed settings", bar);
  changedOnly_->setObjectName("changedOnly");
  changedOnly_->setStatusTip("Shows only the settings that differ from the scanner's defaults");
  connect(changedOnly_, &QCheckBox::toggled, this, [this](bool on) { tree_->setChangedOnly(on); });
  bar->addWidget(changedOnly_);

  search_ = new QLineEdit(bar);
  search_->setObjectName("searchBox");
  search_->setPlaceholderText("Search settings");
  search_->setClearButtonEnabled(true);
  search_->setFixedWidth(200);
  search_->setStatusTip("Shows only the settings whose text contains what you type");
  connect(search_, &QLineEdit::textChanged, this,
          [this](const QString& t) { tree_->setFilterText(t); });
  // Enter ends the search: the tree takes the keys again (and the window's shortcuts with it).
  connect(search_, &QLineEdit::returnPressed, this, [this] { tree_->setFocus(); });
  search_->installEventFilter(new SearchBoxKeys(search_));
  bar->addWidget(search_);
}

void MainWindow::applyMenuRules() {
  for (const MenuRule& r : kMenuRules)
    action(r.command)->setEnabled(r.enabledFor.contains(doc_.modelId));
}

void MainWindow::showModelInCombo() {
  // A model the selector does not list (RX02 from a file) shows no selection.
  combo_->setCurrentIndex(combo_->findData(doc_.modelId) > 0 ? combo_->findData(doc_.modelId) : -1);
}

void MainWindow::onModelChosen(int index) {
  if (index < 0) return;
  const int model = combo_->itemData(index).toInt();
  if (model == doc_.modelId) return;
  // Another model loads its defaults over the edits: ask first, as Open does.
  if (!keepEditsAsked()) {
    showModelInCombo();
    return;
  }
  if (!doc_.selectModel(model)) return;
  rebuildReport();
  applyMenuRules();
}

// "Veltrix v1.97 - plan.RX05*": the program, then the open file and a mark while it has
// unsaved changes, as desktop windows show them.
void MainWindow::updateTitle() {
  QString title = kTitle;
  if (!doc_.currentPath.empty())
    title += " - " + QFileInfo(QString::fromStdString(doc_.currentPath)).fileName();
  if (doc_.modelId != 0 && doc_.modified) title += "*";
  setWindowTitle(title);
}

void MainWindow::rebuildReport() {
  tree_->setLines(reportLines(doc_));
  updateTitle();
}

bool MainWindow::guard() {
  if (doc_.modelId != 0) return true;
  prompter_->message(kWindowTitle, "Please select a scanner!", Icon::Warning);
  combo_->setFocus();
  return false;
}

void MainWindow::run(int command) {
  switch (command) {
    case kNew:
      newDocument();
      break;
    case kOpen:
      openDocument();
      break;
    case kSave:
      if (guard()) saveDocument();
      break;
    case kSaveAs:
      if (guard()) saveDocumentAs();
      break;
    case kExit:
      close();
      break;
    case kConfigure:
      if (guard()) configure();
      break;
    case kReadSettings:
      if (guard()) readSettings();
      break;
    case kPrint:
      if (guard()) print();
      break;
    case kDownload:
      if (guard()) download();
      break;
    case kAbout:
      about();
      break;
    case kImageProcessing:
      processImages(this, doc_, *prompter_, *memory_);
      break;
    case kRtcSetup: {
      // The scanner does not answer a clock setting with anything to show; say it was done.
      QString when;
      if (setScannerClock(this, doc_, *prompter_, *memory_, &when) == Outcome::Done)
        statusBar()->showMessage("Scanner clock set to " + when);
      break;
    }
    case kKeyboardTable:
      downloadKeyboardTable(this, doc_, *prompter_, *memory_);
      break;
    case kReadMemory:
      readMemoryData(this, doc_, *prompter_, *memory_);
      break;
    default:
      break;
  }
}

// Unsaved edits about to be replaced: asks whether to save them first. False when the user
// cancelled or the save did not happen, so the edits must stay.
bool MainWindow::keepEditsAsked() {
  if (doc_.modelId == 0 || !doc_.modified) return true;
  const Answer a =
      prompter_->ask(kWindowTitle, "Save current settings?", Buttons::YesNoCancel, Icon::Warning);
  if (a == Answer::Cancel) return false;
  // A save that did not happen (its dialog cancelled, the disk full) must not lose the edits.
  return a != Answer::Yes || saveDocument();
}

void MainWindow::newDocument() {
  if (!guard() || !keepEditsAsked()) return;
  doc_.firmwareVersion.clear();
  doc_.currentPath.clear();
  doc_.modified = false;
  doc_.applyDefaults();
  configure();
}

void MainWindow::openDocument() {
  if (!keepEditsAsked()) return;
  // From here the shown settings no longer belong to the old file, whether or not another one
  // opens: a later Save must ask for a name rather than overwrite it.
  doc_.currentPath.clear();
  updateTitle();
  const std::string path = files_->openSettingsPath(this, doc_.modelId);
  if (path.empty()) return;
  if (openFile(path)) configure();
}

bool MainWindow::openFile(const std::string& path) {
  if (Status st = openSettings(doc_, path); !st) {
    prompter_->message("Error", st.message, Icon::Warning);
    return false;
  }
  // A file of another length opens as far as it goes; the status bar says so.
  if (const SettingsLength l = checkSettingsLength(path, doc_.modelId); !l.fits)
    statusBar()->showMessage(QString::fromStdString(l.warning));
  applyMenuRules();
  showModelInCombo();
  rebuildReport();
  return true;
}

// A session with firmware too old for the large block clears it, but the identity code it
// holds stays in the document: a save that would leave it out asks first. Yes keeps it (the
// large block is saved), No saves without it, Cancel saves nothing.
bool MainWindow::identityKeptAsked() {
  if (doc_.largeBlock || !caps::largeBlock.contains(doc_.modelId)) return true;
  const std::string identity =
      doc_.block.text(field::kIdentityCode.at, field::kIdentityCode.length);
  if (identity.empty()) return true;
  const Answer a = prompter_->ask(
      kWindowTitle,
      "The identity code \"" + identity +
          "\" is not part of the settings of the scanner's firmware and would not be saved.\n"
          "Keep it in the file?",
      Buttons::YesNoCancel, Icon::Warning);
  if (a == Answer::Cancel) return false;
  if (a == Answer::Yes) doc_.largeBlock = true;
  return true;
}

bool MainWindow::saveDocument() {
  if (doc_.currentPath.empty()) return saveDocumentAs();
  // Another program rewriting the file (veltrix set) finishes first; a file of a length no
  // settings file has is replaced only when the user says so.
  SettingsFileLock lock(doc_.currentPath);
  if (!lock.status()) {
    prompter_->message("Error", lock.status().message, Icon::Warning);
    return false;
  }
  if (const SettingsLength l =
          checkSettingsLength(doc_.currentPath, modelFromPath(doc_.currentPath));
      !l.fits && prompter_->ask(kWindowTitle, l.warning + "\nReplace it with these settings?",
                                Buttons::YesNo, Icon::Warning) != Answer::Yes)
    return false;
  if (!identityKeptAsked()) return false;
  Status st = saveSettings(doc_);
  if (!st) {
    prompter_->message("Error", st.message, Icon::Warning);
    return false;
  }
  doc_.modified = false;
  updateTitle();
  return true;
}

bool MainWindow::saveDocumentAs() {
  const std::string path = files_->saveSettingsPath(this, doc_.modelId);
  if (path.empty() || !identityKeptAsked()) return false;
  Status st = saveSettingsAs(doc_, path);
  if (!st) {
    prompter_->message("Error", st.message, Icon::Warning);
    return false;
  }
  doc_.modified = false;
  updateTitle();
  return true;
}

void MainWindow::configure() {
  openSettingsSheet(this, doc_, *prompter_);
  rebuildReport();
}

void MainWindow::readSettings() {
  const Outcome r = runDeviceSession(this, doc_, *prompter_, DeviceDirection::Read, *memory_);
  rebuildReport();
  if (r != Outcome::Done) return;
  // The scanner restarts after a read; give it time before anything else happens.
  pause(1500);
  configure();
  showModelInCombo();
}

void MainWindow::download() {
  if (runDeviceSession(this, doc_, *prompter_, DeviceDirection::Download, *memory_) ==
      Outcome::Done)
    pause(2000);
  // A download writes the checksums into the block.
  rebuildReport();
}

void MainWindow::print() {
  const QString dir =
      options_.programDir.isEmpty() ? QApplication::applicationDirPath() : options_.programDir;
  printSettings(this, doc_, *prompter_, *memory_, dir);
}

void MainWindow::about() {
  QMessageBox box(this);
  box.setObjectName("AboutBox");
  box.setWindowTitle("The Veltrix");
  box.setIconPixmap(windowIcon().pixmap(32, 32));
  box.setText(QString("Veltrix (v%1)").arg(kProgramVersion));
  box.setStandardButtons(QMessageBox::Ok);
  fitTitle(box);
  box.exec();
}

void MainWindow::pause(int ms) {
  if (options_.pause) {
    options_.pause(ms);
    return;
  }
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec(QEventLoop::ExcludeUserInputEvents);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (doc_.modelId != 0 && doc_.modified) {
    const Answer a =
        prompter_->ask(kWindowTitle, "Save the program?", Buttons::YesNoCancel, Icon::Warning);
    if (a == Answer::Cancel || (a == Answer::Yes && !saveDocument())) {
      event->ignore();
      return;
    }
  }
  event->accept();
}

}  // namespace veltrix::ui
