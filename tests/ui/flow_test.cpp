// The windows over the core, offscreen: the settings sheet and its bindings, the grid editor,
// the COM dialog, a whole configure-save-open flow, device sessions with the demo scanner and
// printing.
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <climits>
#include <set>
#include <thread>

#include "device/ports.h"
#include "device/protocol.h"
#include "device/session.h"
#include "editor/grid_editor.h"
#include "editor/print_form.h"
#include "model/models.h"
#include "model/values.h"
#include "sim/pty_server.h"
#include "sim/rfc2217_server.h"
#include "sim/sim_link.h"
#include "ui/com_dialog.h"
#include "ui/form_view.h"
#include "ui/memory_dialog.h"
#include "ui/print_dialog.h"
#include "ui/progress_dialog.h"
#include "ui/prompter.h"
#include "ui/report_view.h"
#include "ui/settings_sheet.h"
#include "ui/tool_dialogs.h"
#include "ui_test_support.h"

using namespace veltrix;
using namespace veltrix::ui;
using veltrix::test::ScriptedPrompter;
using veltrix::test::TempDir;
using veltrix::uitest::chooseDemoScanner;
using veltrix::uitest::expectBound;
using veltrix::uitest::Fixture;
using veltrix::uitest::onModal;
using veltrix::uitest::reportHas;

namespace {

// Runs `fn` on the next visible window of that object name, modal or not.
void onWindow(const QString& objectName, std::function<void(QWidget*)> fn, int tries = 3000) {
  QTimer::singleShot(10, [objectName, fn, tries] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible() && w->objectName() == objectName) {
        fn(w);
        return;
      }
    if (tries > 0) onWindow(objectName, fn, tries - 1);
  });
}

void pick(QComboBox* box, const QString& text) {
  const int i = box->findText(text);
  QVERIFY2(i >= 0, qPrintable(text));
  box->setCurrentIndex(i);
  emit box->activated(i);
}

// A form whose one checkbox makes its rules change every property a control has, so that a
// view which paints a property only once shows the stale state.
class EveryPropertyForm final : public editor::Form {
 public:
  EveryPropertyForm() : editor::Form("Every property") {
    addCheck("flip", "Flip");
    addLabel("note", "Before");
    addGroup("frame", "Frame before");
    addCheck("option", "Option before");
    addCombo("choice", "Choice before :", editor::indexItems({"a", "b"})).selection = 0;
    addNumber("count", "Max Length :", 1, 55, 3, "chars").text = "50";
    addText("name", "Name :", 10);
    addButton("go", "Go before");
    addList("rows", "Rows", false).items = editor::indexItems({"one"});
    addCheck("hidden", "Hidden later");
    addCheck("disabled", "Disabled later");
    layoutData().columns = {{{editor::LayoutGroup{"frame", {{"flip"}, {"note"}, {"option"}}},
                              editor::LayoutGroup{"", {{"choice"}, {"count"}, {"name"}}},
                              editor::LayoutGroup{"", {{"rows"}, {"hidden", "disabled"}}}}}};
    layoutData().buttons = {"go"};
  }

 protected:
  void onToggled(editor::Control& c) override {
    if (c.name != "flip") return;
    at("note").caption = "After";
    at("frame").caption = "Frame after";
    at("option").caption = "Option after";
    editor::Control& choice = at("choice");
    choice.caption = "Choice after :";
    choice.items = editor::indexItems({"x", "y", "z"});
    choice.selection = 2;
    editor::Control& count = at("count");
    count.caption = "Fixed Length 1:";
    count.unit = "digits";
    count.minimum = 100;
    count.maximum = 2000;
    count.maxChars = 4;
    count.text = "1999";
    at("name").maxChars = 4;
    at("name").text = "abcd";
    at("go").caption = "Go after";
    at("rows").items = editor::indexItems({"one", "two"});
    at("hidden").visible = false;
    at("disabled").enabled = false;
  }
};

}  // namespace

class FlowTest : public QObject {
  Q_OBJECT
 private slots:
  void configureSaveAndOpenAgain();
  void sheetBuildsPagesOnFirstShowAndNamesTheFirmware();
  void widgetsFollowTheViewModel();
  void everyPropertyTheRulesChangeReachesTheWidget();
  void labelsAndFieldsSitInColumns();
  void sheetKeepsOneSizeOnEveryTab();
  void keyCodeFieldOpensTheGridEditor();
  void interfaceChangeKeepsTheKeyCodeFields();
  void gridEditorTakesEveryQuickClick();
  void emptiedNumberBoxIsWhatTheViewModelSees();
  void comDialogFollowsItsRules();
  void downloadAndReadThroughTheDemoScanner();
  void printWritesTheSheetAndStartsThePrinter();
  void printTitleIsTheSheetsEightBitText();
  void rtcDialogKeepsTheDateValid();
  void clockAndKeyboardTableThroughTheDemoScanner();
  void downloadAfterAToolSessionOffersTheCurrentSettings();
  void memoryDataThroughTheDemoScanner();
  void memoryDialogEnterGetsDataAndPickerAsksNothing();
  void keyboardTableBrowseCancelledKeepsThePath();
  void workersAskThroughTheWindow();
  void progressWindowFollowsTheWorker();
  void progressCancelEndsAStuckSession();
  void progressCancelReachesASessionBeforeAnyRecord();
  void stuckSessionsMessageHasNoWindowBehindIt();
  void deviceServerWarningReachesTheStatusBar();
  void progressWindowShowsOnlyWhileDataMoves();
  // Last: it waits for a sheet that must not open.
  void readThatFailsOpensNoSheet();
};

void FlowTest::configureSaveAndOpenAgain() {
  TempDir dir;
  Fixture f;
  f.window.show();
  f.choose(5);
  QVERIFY(reportHas(f.window.reportView(), "Scanning Mode : Laser"));

  // Cancel writes nothing of the page's edits.
  onModal("SettingsSheet", [](QWidget* w) {
    auto* sheet = qobject_cast<SettingsSheetDialog*>(w);
    QVERIFY(sheet);
    pick(qobject_cast<QComboBox*>(sheet->pageView(0)->widget("scanningMode")), "Presentation");
    sheet->reject();
  });
  f.window.action(kConfigure)->trigger();
  Document& d = f.window.document();
  QVERIFY(!d.modified);
  QVERIFY(reportHas(f.window.reportView(), "Scanning Mode : Laser"));

  onModal("SettingsSheet", [](QWidget* w) {
    auto* sheet = qobject_cast<SettingsSheetDialog*>(w);
    QVERIFY(sheet);
    pick(qobject_cast<QComboBox*>(sheet->pageView(0)->widget("scanningMode")), "Presentation");
    sheet->accept();
  });
  f.window.action(kConfigure)->trigger();
  QVERIFY(d.modified);
  QVERIFY(reportHas(f.window.reportView(), "Scanning Mode : Presentation"));
  QVERIFY(!reportHas(f.window.reportView(), "Scanning Mode : Laser"));

  f.files.saves = {dir.file("counter")};
  f.window.action(kSave)->trigger();
  QVERIFY(!d.modified);
  QCOMPARE(d.currentPath, dir.file("counter.RX05"));
  QCOMPARE(QFile(QString::fromStdString(d.currentPath)).size(), qint64(914));

  f.choose(7);
  QVERIFY(!reportHas(f.window.reportView(), "Scanning Mode : Presentation"));
  f.files.opens = {dir.file("counter.RX05")};
  onModal("SettingsSheet", [](QWidget* w) {
    auto* sheet = qobject_cast<SettingsSheetDialog*>(w);
    auto* mode = qobject_cast<QComboBox*>(sheet->pageView(0)->widget("scanningMode"));
    QCOMPARE(mode->currentText(), QString("Presentation"));
    sheet->reject();
  });
  f.window.action(kOpen)->trigger();
  QCOMPARE(d.modelId, 5);
  QVERIFY(d.extendedBlock);
  QCOMPARE(f.window.modelCombo()->currentText(), QString("RX05"));
  QVERIFY(reportHas(f.window.reportView(), "Scanning Mode : Presentation"));
  QVERIFY(f.prompter.shown.empty());
}

void FlowTest::sheetBuildsPagesOnFirstShowAndNamesTheFirmware() {
  ScriptedPrompter prompter;
  Document doc;
  doc.selectModel(9);
  doc.firmwareVersion = "RX09 UV:1.20 AB";  // 15 characters
  {
    SettingsSheetDialog sheet(doc, prompter, nullptr);
    QCOMPARE(sheet.windowTitle(), QString("Scanner Settings (Firmware Version : RX09 UV:1.20 AB)"));
    QCOMPARE(sheet.tabs()->tabText(0), QString("Scanner"));
    QCOMPARE(sheet.tabs()->tabText(1), QString("Interface"));
    QVERIFY(sheet.pageView(0));
    QVERIFY(!sheet.pageView(1));
    sheet.tabs()->setCurrentIndex(1);
    QVERIFY(sheet.pageView(1));
    sheet.reject();
  }
  doc.firmwareVersion.resize(14);
  SettingsSheetDialog plain(doc, prompter, nullptr);
  QCOMPARE(plain.windowTitle(), QString("Scanner Settings"));

  // Ctrl+PageDown / Ctrl+PageUp change tabs as Ctrl+Tab does, from a field that has focus too.
  plain.show();
  QVERIFY(QTest::qWaitForWindowActive(&plain));
  QWidget* field = plain.pageView(0)->widget("scanningTimeout");
  field->setFocus();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown, Qt::ControlModifier);
  QCOMPARE(plain.tabs()->currentIndex(), 1);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageUp, Qt::ControlModifier);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageUp, Qt::ControlModifier);
  QCOMPARE(plain.tabs()->currentIndex(), plain.tabs()->count() - 1);
  plain.reject();
}

void FlowTest::widgetsFollowTheViewModel() {
  ScriptedPrompter prompter;
  Document doc;
  doc.selectModel(7);
  SettingsSheetDialog sheet(doc, prompter, nullptr);
  sheet.show();
  FormView* scanner = sheet.pageView(0);
  expectBound(scanner, "filled");

  // A typed number above the range shows the maximum at once.
  auto* timeout = qobject_cast<QSpinBox*>(scanner->widget("scanningTimeout"));
  QVERIFY(timeout);
  const editor::Control& c = scanner->form().control("scanningTimeout");
  timeout->findChild<QLineEdit*>()->selectAll();
  QTest::keyClicks(timeout, "999");
  QCOMPARE(timeout->cleanText(), QString::number(c.maximum));

  // Modes switch dependent controls on and off; the widgets follow every step.
  auto* mode = qobject_cast<QComboBox*>(scanner->widget("scanningMode"));
  for (int i = 0; i < mode->count(); ++i) {
    mode->setCurrentIndex(i);
    emit mode->activated(i);
    expectBound(scanner, qPrintable("mode " + mode->itemText(i)));
  }
  qobject_cast<QCheckBox*>(scanner->widget("goodReadLed"))->click();
  expectBound(scanner, "LED toggled");

  sheet.tabs()->setCurrentIndex(1);
  FormView* iface = sheet.pageView(1);
  auto* interfaces = qobject_cast<QComboBox*>(iface->widget("interface"));
  for (int i = 0; i < interfaces->count(); ++i) {
    interfaces->setCurrentIndex(i);
    emit interfaces->activated(i);
    expectBound(iface, qPrintable("interface " + interfaces->itemText(i)));
  }
  sheet.reject();
}

void FlowTest::everyPropertyTheRulesChangeReachesTheWidget() {
  ScriptedPrompter prompter;
  EveryPropertyForm form;
  FormView view(form, prompter);
  view.setVisible(true);
  expectBound(&view, "built");
  qobject_cast<QCheckBox*>(view.widget("flip"))->click();
  expectBound(&view, "after the rules ran");

  // The arrows step within the range the rules set last, not the one the box was built with.
  auto* count = qobject_cast<QSpinBox*>(view.widget("count"));
  count->stepBy(5);
  QCOMPARE(count->cleanText(), QString("2000"));
  QCOMPARE(form.control("count").text, std::string("2000"));
}

void FlowTest::labelsAndFieldsSitInColumns() {
  ScriptedPrompter prompter;
  Document doc;
  doc.selectModel(5);  // Keyboard Wedge: a long run of keyboard rows
  SettingsSheetDialog sheet(doc, prompter, nullptr);
  sheet.show();
  sheet.tabs()->setCurrentIndex(1);
  FormView* iface = sheet.pageView(1);
  QApplication::processEvents();
  // The fields of one column start at one x, whatever their captions' lengths.
  auto left = [&](const char* name) { return iface->widget(name)->mapTo(iface, QPoint()).x(); };
  const int x = left("interface");
  for (const char* name : {"keyboardType", "alphabetsTransmission", "capitalLockType",
                           "digitsLayout", "specialKeyboardWedge"})
    QCOMPARE(left(name), x);
  QCOMPARE(left("interCharacterDelay"), left("interFunctionDelay"));
  QVERIFY(left("interCharacterDelay") > x);  // the second column
  sheet.reject();
}

void FlowTest::sheetKeepsOneSizeOnEveryTab() {
  for (int model : {5, 13, 15, 20}) {
    ScriptedPrompter prompter;
    Document doc;
    doc.selectModel(model);
    SettingsSheetDialog sheet(doc, prompter, nullptr);
    sheet.show();
    QApplication::processEvents();
    const QSize first = sheet.size();
    QWidget* ok = sheet.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
    const QPoint okAt = ok->mapTo(&sheet, QPoint());
    for (int i = 0; i < sheet.tabs()->count(); ++i) {
      sheet.tabs()->setCurrentIndex(i);
      QApplication::processEvents();
      const QByteArray at =
          "RX" + QByteArray::number(model) + " " + sheet.tabs()->tabText(i).toUtf8();
      QVERIFY2(sheet.size() == first, at);
      QVERIFY2(ok->mapTo(&sheet, QPoint()) == okAt, at);
    }
    sheet.reject();
  }

  // The Interface page's second column stays where it is whichever interface is chosen.
  ScriptedPrompter prompter;
  Document doc;
  doc.selectModel(5);
  SettingsSheetDialog sheet(doc, prompter, nullptr);
  sheet.show();
  FormView* iface = uitest::showPage(sheet, "Interface");
  auto* interfaces = qobject_cast<QComboBox*>(iface->widget("interface"));
  std::set<int> starts;
  for (int i = 0; i < interfaces->count(); ++i) {
    interfaces->setCurrentIndex(i);
    emit interfaces->activated(i);
    QApplication::processEvents();
    int left = INT_MAX;
    for (const char* name : {"interCharacterDelay", "interFunctionDelay", "ackNakTimeout"}) {
      QWidget* w = iface->captionLabel(name) ? iface->captionLabel(name) : iface->widget(name);
      if (w && w->isVisible()) left = std::min(left, w->mapTo(iface, QPoint()).x());
    }
    if (left != INT_MAX) starts.insert(left);
  }
  QVERIFY(!starts.empty());
  QCOMPARE(starts.size(), std::size_t(1));
  sheet.reject();
}

void FlowTest::keyCodeFieldOpensTheGridEditor() {
  ScriptedPrompter prompter;
  Document doc;
  doc.selectModel(7);  // Bluetooth HID by default: PIN code field on the Interface page
  SettingsSheetDialog sheet(doc, prompter, nullptr);
  sheet.show();
  sheet.tabs()->setCurrentIndex(1);
  FormView* iface = sheet.pageView(1);
  QWidget* pin = iface->widget("pinHid");
  QVERIFY(pin && !pin->isHidden());

  int rows = 0;
  QString shown;
  onModal("The Grid Control", [&](QWidget* w) {
    auto* grid = w->findChild<QTableWidget*>("grid");
    QVERIFY(grid);
    rows = grid->rowCount();
    auto* clear = w->findChild<QPushButton*>("clear");
    QTest::mouseClick(clear, Qt::LeftButton);
    // "1" is code 49: row 3, column 1; "2" the cell beside it.
    emit grid->cellClicked(3, 1);
    emit grid->cellClicked(3, 2);
    shown = w->findChild<QLabel*>("resultText")->text();
    static_cast<QDialog*>(w)->accept();
  });
  QTest::mouseClick(pin, Qt::LeftButton);
  QCOMPARE(rows, 9);  // a keyboard interface: the key-name table
  QCOMPARE(shown, QString("[1][2]"));
  QCOMPARE(qobject_cast<QLineEdit*>(pin)->text(),
           QString::fromStdString(iface->form().control("pinHid").text));
  QCOMPARE(qobject_cast<QLineEdit*>(pin)->text(), QString("[1][2]"));
  expectBound(iface, "after the grid editor");
  sheet.accept();
  QCOMPARE(int(doc.block[73]), int('1'));
  QCOMPARE(int(doc.block[74]), int('2'));
  QCOMPARE(int(doc.block[75]), 0);
}

void FlowTest::interfaceChangeKeepsTheKeyCodeFields() {
  struct Row {
    int model;
    const char* to;
  };
  for (const Row& row : {Row{7, "Bluetooth SPP Slave"}, Row{5, "RS-232"}}) {
    ScriptedPrompter prompter;
    Document doc;
    doc.selectModel(row.model);
    doc.block.setText(field::kPinCode.at, field::kPinCode.length, "0000");
    doc.block.setText(field::kDeviceName.at, field::kDeviceName.length, "Dock");
    doc.remoteMac = "00A0C9112233";
    SettingsSheetDialog sheet(doc, prompter, nullptr);
    sheet.show();
    sheet.tabs()->setCurrentIndex(1);
    FormView* iface = sheet.pageView(1);
    pick(qobject_cast<QComboBox*>(iface->widget("interface")), row.to);
    expectBound(iface, row.to);
    QCOMPARE(qobject_cast<QLineEdit*>(iface->widget("pinSpp"))->text(), QString("[0][0][0][0]"));
    sheet.accept();
    QCOMPARE(QString::fromStdString(doc.block.text(field::kPinCode.at, field::kPinCode.length)),
             QString("0000"));
    QCOMPARE(
        QString::fromStdString(doc.block.text(field::kDeviceName.at, field::kDeviceName.length)),
        QString("Dock"));
    QCOMPARE(QString::fromStdString(doc.remoteMac), QString("00A0C9112233"));
  }
}

void FlowTest::gridEditorTakesEveryQuickClick() {
  ScriptedPrompter prompter;
  Document doc;
  doc.selectModel(7);
  SettingsSheetDialog sheet(doc, prompter, nullptr);
  sheet.show();
  sheet.tabs()->setCurrentIndex(1);
  FormView* iface = sheet.pageView(1);
  QString shown;
  onModal("The Grid Control", [&](QWidget* w) {
    auto* grid = w->findChild<QTableWidget*>("grid");
    QTest::mouseClick(w->findChild<QPushButton*>("clear"), Qt::LeftButton);
    // Four clicks on "1" (row 3, column 1) in quick succession: what the window system
    // delivers for two double-clicks, the second press of each pair as a double-click.
    QWidget* cells = grid->viewport();
    const QPoint at = grid->visualRect(grid->model()->index(3, 1)).center();
    for (int pair = 0; pair < 2; ++pair) {
      QTest::mousePress(cells, Qt::LeftButton, {}, at);
      QTest::mouseRelease(cells, Qt::LeftButton, {}, at);
      QTest::mousePress(cells, Qt::LeftButton, {}, at);
      QTest::mouseDClick(cells, Qt::LeftButton, {}, at);
      QTest::mouseRelease(cells, Qt::LeftButton, {}, at);
    }
    shown = w->findChild<QLabel*>("resultText")->text();
    static_cast<QDialog*>(w)->accept();
  });
  QTest::mouseClick(iface->widget("pinHid"), Qt::LeftButton);
  QCOMPARE(shown, QString("[1][1][1][1]"));
  sheet.accept();
  QCOMPARE(QString::fromStdString(doc.block.text(field::kPinCode.at, field::kPinCode.length)),
           QString("1111"));
}

void FlowTest::emptiedNumberBoxIsWhatTheViewModelSees() {
  ScriptedPrompter prompter;
  Document doc;
  doc.selectModel(7);  // a model with a power saving duration
  doc.block.set(field::kPowerSavingDuration, 30);
  SettingsSheetDialog sheet(doc, prompter, nullptr);
  sheet.show();
  FormView* scanner = sheet.pageView(0);
  for (const char* name : {"scanningTimeout", "powerSaving"}) {
    auto* box = qobject_cast<QSpinBox*>(scanner->widget(name));
    QVERIFY2(box && box->isEnabled(), name);
    box->setFocus();
    auto* edit = box->findChild<QLineEdit*>();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QCOMPARE(box->cleanText(), QString());
    QCOMPARE(QString::fromStdString(scanner->form().control(name).text), QString());
    // Leaving the box keeps it empty: the box does not put a number of its own back.
    sheet.tabs()->setFocus();
    QCOMPARE(box->cleanText(), QString());
    expectBound(scanner, name);
  }
  sheet.accept();
  QCOMPARE(doc.block.get(field::kScanningTimeout), 0u);       // an empty timeout is none
  QCOMPARE(doc.block.get(field::kPowerSavingDuration), 30u);  // an empty duration is kept
}

void FlowTest::comDialogFollowsItsRules() {
  ScriptedPrompter prompter;
  {  // Download: unchecking both boxes disables OK.
    editor::ComForm form(ComTemplate::WithSettingsType, SessionPurpose::Download, {},
                         SessionKind::Current, false, {{"/dev/ttyACM0", "Scanner"}}, "sim:RX05");
    FormDialog d(form, prompter, nullptr);
    d.show();
    auto* currentBox = d.findChild<QCheckBox*>("currentBox");
    auto* userBox = d.findChild<QCheckBox*>("userBox");
    QVERIFY(d.findChild<QRadioButton*>("currentRadio")->isHidden());
    QVERIFY(!currentBox->isHidden());
    QVERIFY(currentBox->isChecked());
    QVERIFY(!userBox->isChecked());
    currentBox->click();
    QVERIFY(!d.okButton()->isEnabled());
    d.accept();  // refused while no settings type is chosen
    QVERIFY(d.isVisible());
    userBox->click();
    QVERIFY(d.okButton()->isEnabled());
    currentBox->click();
    // The typed port number is kept in range while typing.
    auto* port = d.findChild<QComboBox*>("port");
    QCOMPARE(port->currentText(), QString("Scanner  \u2014  /dev/ttyACM0"));
    port->lineEdit()->clear();
    QTest::keyClicks(port->lineEdit(), "300");
    QCOMPARE(port->currentText(), QString("255"));
    auto* baud = d.findChild<QComboBox*>("baud");
    baud->setCurrentIndex(4);
    emit baud->activated(4);
    d.accept();
    QCOMPARE(d.result(), int(QDialog::Accepted));
    QCOMPARE(form.settings().port, std::string("/dev/ttyS254"));
    QCOMPARE(form.settings().baudIndex, 4);
    QVERIFY(form.choice().kind == SessionKind::Both);
  }
  {  // Read: the radios, following the last choice.
    editor::ComForm form(ComTemplate::WithSettingsType, SessionPurpose::Read, {},
                         SessionKind::Current, true, {}, "sim:RX05");
    FormDialog d(form, prompter, nullptr);
    d.show();
    auto* userRadio = d.findChild<QRadioButton*>("userRadio");
    QVERIFY(!userRadio->isHidden());
    QVERIFY(userRadio->isChecked());
    QVERIFY(d.findChild<QCheckBox*>("currentBox")->isHidden());
    d.findChild<QRadioButton*>("currentRadio")->click();
    d.accept();
    QVERIFY(!form.choice().readUserDefined);
    // Only the demo scanner is offered when no port was found; it is the default.
    QCOMPARE(form.settings().port, std::string("sim:RX05"));
    // After a change of model the demo scanner is that model's.
    editor::ComForm again(ComTemplate::WithSettingsType, SessionPurpose::Read, form.settings(),
                          SessionKind::Current, false, {}, "sim:RX07");
    FormDialog second(again, prompter, nullptr);
    QCOMPARE(second.findChild<QComboBox*>("port")->currentText(),
             QString("Demo scanner (simulated RX07)"));
  }
  {  // The plain template has no settings-type group.
    editor::ComForm form(ComTemplate::Plain, SessionPurpose::Download, {}, SessionKind::Both, false,
                         {}, "sim:RX03");
    FormDialog d(form, prompter, nullptr);
    QVERIFY(!d.findChild<QGroupBox*>("settingsType"));
    QCOMPARE(d.windowTitle(), QString("COM Port Properties"));
  }
}

void FlowTest::downloadAndReadThroughTheDemoScanner() {
  Fixture f;
  f.window.show();
  f.choose(5);
  Document& d = f.window.document();
  d.block[3] = 42;  // scanning timeout
  onModal("ComSettingDlg1", chooseDemoScanner);
  f.window.action(kDownload)->trigger();
  QCOMPARE(f.prompter.texts(), std::vector<std::string>{"Downloaded completely!"});

  // Change the document, then read back what the demo scanner kept.
  d.block[3] = 7;
  f.prompter.shown.clear();
  bool sheetOpened = false;
  onModal("ComSettingDlg1", [&](QWidget* w) {
    chooseDemoScanner(w);
    onModal("SettingsSheet", [&](QWidget* s) {
      sheetOpened = true;
      static_cast<QDialog*>(s)->reject();
    });
  });
  f.window.action(kReadSettings)->trigger();
  QVERIFY(f.prompter.shown.empty());
  QVERIFY(sheetOpened);
  QCOMPARE(int(d.block[3]), 42);
  QVERIFY(reportHas(f.window.reportView(), "Scanning Timeout : 42 sec"));

  // Cancelling the COM dialog ends the command quietly and opens no sheet.
  onModal("ComSettingDlg1", [](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
  f.window.action(kReadSettings)->trigger();
  QVERIFY(f.prompter.shown.empty());
}

void FlowTest::printWritesTheSheetAndStartsThePrinter() {
  TempDir work, programs, empty;
  const QString before = QDir::currentPath();
  QDir::setCurrent(QString::fromStdString(work.path().string()));
  // A stand-in printer that notes where it ran and what it was given.
  const QString fake = QString::fromStdString(programs.file("sheetwright"));
  {
    QFile script(fake);
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\ncp \"$1\" seen.prn\necho \"$PWD $*\" > printed.txt\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
  {
    Fixture f(QSize(1920, 1080), QString::fromStdString(programs.path().string()));
    f.choose(5);
    f.window.document().block[3] = 25;
    onModal("PRINT_DLG", [](QWidget* w) {
      QCOMPARE(w->windowTitle(), QString("Print scanner settings"));
      static_cast<QDialog*>(w)->accept();
    });
    f.window.action(kPrint)->trigger();
    QVERIFY(f.prompter.shown.empty());
    QFile sheet("Barcode.prn");
    QVERIFY(sheet.open(QIODevice::ReadOnly));
    QVERIFY(sheet.readAll().contains("100235<Scanning Timeout>"));
    // The printer runs on its own; wait for its note.
    auto note = [] {
      QFile printed("printed.txt");
      return printed.open(QIODevice::ReadOnly) ? QString(printed.readAll()).trimmed() : QString();
    };
    // It reads its own copy of the sheet, so a second Print cannot change it under it, and
    // writes the PDF beside Barcode.prn.
    QTRY_VERIFY(!note().isEmpty());
    const QStringList args = note().split(' ');
    QCOMPARE(args.size(), 5);
    QCOMPARE(args[0], QDir::currentPath());
    QVERIFY(args[1].endsWith("/Barcode.prn") && args[1] != QDir::current().filePath("Barcode.prn"));
    QFile seen("seen.prn");
    QVERIFY(seen.open(QIODevice::ReadOnly));
    QVERIFY(seen.readAll().contains("100235<Scanning Timeout>"));
    QCOMPARE(args.mid(2),
             (QStringList{"-o", QDir::current().absoluteFilePath("Barcode.pdf"), "--view"}));
    // Once the printer has ended its copy is gone, folder and all.
    QTRY_VERIFY(!QFileInfo::exists(QFileInfo(args[1]).path()));
  }
  {
    Fixture f(QSize(1920, 1080), QString::fromStdString(empty.path().string()));
    f.choose(5);
    f.window.document().block[3] = 25;
    onModal("PRINT_DLG", [](QWidget* w) { static_cast<QDialog*>(w)->accept(); });
    f.window.action(kPrint)->trigger();
    QCOMPARE(f.prompter.texts(), std::vector<std::string>{"The Sheetwright file is invalid !!"});
    QCOMPARE(f.prompter.shown[0].caption, std::string("Error"));
    QVERIFY(QFile::exists("Barcode.prn"));
  }
  {
    // A printer that cannot show the sheet: the user learns why and where the files are, and
    // the toolkit's own chatter stays in the printer's log.
    QFile script(fake);
    QVERIFY(script.open(QIODevice::WriteOnly | QIODevice::Truncate));
    script.write(
        "#!/bin/sh\necho 'QStandardPaths: XDG_RUNTIME_DIR not set' >&2\n"
        "echo 'sheetwright: Barcode.pdf: written, but no viewer could be started' >&2\nexit 1\n");
    script.close();
    Fixture f(QSize(1920, 1080), QString::fromStdString(programs.path().string()));
    f.choose(5);
    f.window.document().block[3] = 25;
    onModal("PRINT_DLG", [](QWidget* w) { static_cast<QDialog*>(w)->accept(); });
    f.window.action(kPrint)->trigger();
    QVERIFY(
        f.window.statusBar()->currentMessage().endsWith(QDir::current().filePath("Barcode.prn")));
    QTRY_COMPARE(f.prompter.shown.size(), std::size_t{1});
    const QString text = QString::fromStdString(f.prompter.shown[0].text);
    QCOMPARE(f.prompter.shown[0].caption, std::string("Print"));
    QVERIFY2(text.contains(": Barcode.pdf: written, but no viewer could be started."),
             qPrintable(text));
    QVERIFY2(!text.contains("XDG_RUNTIME_DIR") && !text.contains("sheetwright:"), qPrintable(text));
    QVERIFY2(text.contains(QDir::current().filePath("Barcode.pdf")), qPrintable(text));
    QFile log("sheetwright.log");
    QVERIFY(log.open(QIODevice::ReadOnly));
    QVERIFY(log.readAll().contains("XDG_RUNTIME_DIR not set"));
    QVERIFY(f.prompter.shown[0].question);  // open the folder? (answered No)
  }
  QDir::setCurrent(before);
}

// Types any text, one key press per character (QTest's key clicks know only ASCII).
static void typeText(QWidget* w, const QString& text) {
  for (const QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(w, &press);
  }
}

void FlowTest::printTitleIsTheSheetsEightBitText() {
  // The sheet printer reads Barcode.prn as Latin-1: "é" must be one byte there, not two.
  Document doc;
  doc.selectModel(5);
  sheet::PrintOptions kept;
  editor::PrintForm form(doc, kept);
  test::ScriptedPrompter prompter;
  FormDialog d(form, prompter, nullptr);
  d.show();
  auto* title = qobject_cast<QLineEdit*>(d.view()->widget("title"));
  QVERIFY(title);
  typeText(title, QString::fromUtf8("Caf\u00e9 \u03a9"));
  QCOMPARE(form.choice().title, std::string("Caf\xe9 ?"));
  QCOMPARE(title->text(), QString::fromUtf8("Caf\u00e9 ?"));
  expectBound(d.view(), "typed");
  // 80 characters of one byte each fit, whatever they are.
  const QString accented(90, QChar(0xe9));
  title->clear();
  typeText(title, accented);
  d.accept();
  QCOMPARE(kept.title, std::string(80, '\xe9'));
  // The title kept from the last print shows as it was typed.
  editor::PrintForm again(doc, kept);
  FormDialog second(again, prompter, nullptr);
  QCOMPARE(qobject_cast<QLineEdit*>(second.view()->widget("title"))->text(), accented.left(80));
}

void FlowTest::rtcDialogKeepsTheDateValid() {
  test::ScriptedPrompter prompter;
  editor::RtcForm model({2024, 1, 31, 14, 7, 9}, prompter);
  FormDialog d(model, prompter, nullptr);
  d.show();
  auto field = [](FormDialog& dialog, const char* name) {
    return qobject_cast<QAbstractSpinBox*>(dialog.view()->widget(name));
  };
  auto type = [&](const char* name, const char* text) {
    QLineEdit* edit = field(d, name)->findChild<QLineEdit*>();
    edit->selectAll();
    QTest::keyClicks(edit, text);
  };
  // Update is the only button.
  QCOMPARE(d.findChildren<QPushButton*>().size(), qsizetype(1));
  QCOMPARE(d.okButton()->text(), QString("Update"));
  type("month", "2");
  QCOMPARE(field(d, "day")->text(), QString("29"));  // 2024 is a leap year
  type("minute", "99");
  QCOMPARE(field(d, "minute")->text(), QString("59"));
  // A half-typed year is refused with a word, not sent as 2099.
  type("year", "199");
  QTest::mouseClick(d.okButton(), Qt::LeftButton);
  QVERIFY(d.isVisible());
  QCOMPARE(model.command(), std::string());
  QCOMPARE(prompter.shown.size(), std::size_t(1));
  QVERIFY(prompter.shown[0].text.find("four digits") != std::string::npos);
  type("year", "2024");
  QTest::mouseClick(d.okButton(), Qt::LeftButton);
  QCOMPARE(d.result(), int(QDialog::Accepted));
  QCOMPARE(model.command(), std::string("WRITE_T240229145909\r"));

  // The arrows step within the view-model's ranges, not the box's own.
  editor::RtcForm second({2023, 2, 28, 23, 59, 0}, prompter);
  FormDialog e(second, prompter, nullptr);
  e.show();
  auto arrow = [&](const char* name, Qt::Key key) {
    QTest::keyClick(field(e, name)->findChild<QLineEdit*>(), key);
    return field(e, name)->text();
  };
  QCOMPARE(arrow("day", Qt::Key_Up), QString("28"));  // 2023 is no leap year
  QCOMPARE(arrow("hour", Qt::Key_Up), QString("23"));
  QCOMPARE(arrow("minute", Qt::Key_Up), QString("59"));
  QCOMPARE(arrow("month", Qt::Key_Down).toInt(), 1);
  QLineEdit* year = field(e, "year")->findChild<QLineEdit*>();
  year->selectAll();
  QTest::keyClicks(year, "20");  // short while typing: left alone
  QCOMPARE(field(e, "year")->text(), QString("20"));
  QCOMPARE(arrow("year", Qt::Key_Up), QString("2000"));
}

void FlowTest::clockAndKeyboardTableThroughTheDemoScanner() {
  {
    Fixture f;
    f.window.show();
    f.choose(13);
    bool groupDisabled = false;
    onModal("RtcDialog", [&](QWidget* w) {
      onModal("ComSettingDlg1", [&](QWidget* c) {
        auto* group = c->findChild<QGroupBox*>("settingsType");
        groupDisabled = group && !group->isEnabled();
        chooseDemoScanner(c);
      });
      QTest::mouseClick(qobject_cast<FormDialog*>(w)->okButton(), Qt::LeftButton);
    });
    f.window.action(kRtcSetup)->trigger();
    QVERIFY(groupDisabled);
    QVERIFY(f.prompter.shown.empty());  // the clock session ends without a message box...
    // ... and says in the status bar what it set.
    const QString bar = f.window.statusBar()->currentMessage();
    QVERIFY2(bar.startsWith("Scanner clock set to "), qPrintable(bar));
    QVERIFY2(bar.size() == QString("Scanner clock set to 2026-03-05 14:07:09").size(),
             qPrintable(bar));
  }
  {
    TempDir dir;
    QFile table(QString::fromStdString(dir.file("de.kbt")));
    QVERIFY(table.open(QIODevice::WriteOnly));
    table.write(QByteArray(504, 'k'));
    table.close();
    Fixture f;
    f.window.show();
    f.choose(7);
    std::vector<std::string> warnings;
    onModal("KeyboardTableDialog", [&](QWidget* w) {
      auto* d = qobject_cast<FormDialog*>(w);
      uitest::typeInto(d->view()->widget("path"), QString::fromStdString(dir.file("missing.kbt")));
      d->accept();  // refused: the dialog stays open
      warnings = f.prompter.texts();
      QVERIFY(d->isVisible());
      uitest::typeInto(d->view()->widget("path"), QString::fromStdString(dir.file("de.kbt")));
      onModal("ComSettingDlg1", chooseDemoScanner);
      d->accept();
    });
    f.window.action(kKeyboardTable)->trigger();
    QCOMPARE(warnings, std::vector<std::string>{
                           "The keyboard table file is not found. Please select again !"});
    QCOMPARE(f.prompter.shown[0].caption, std::string("Warning"));
    QCOMPARE(f.prompter.shown.back().text, std::string("Downloaded completely!"));
  }
}

void FlowTest::downloadAfterAToolSessionOffersTheCurrentSettings() {
  Fixture f;
  f.window.show();
  f.choose(13);
  QStringList notes;
  connect(f.window.statusBar(), &QStatusBar::messageChanged, &f.window,
          [&](const QString& m) { notes << m; });

  // A download of the user-defined settings only...
  onModal("ComSettingDlg1", [](QWidget* c) {
    c->findChild<QCheckBox*>("currentBox")->click();
    auto* userBox = c->findChild<QCheckBox*>("userBox");
    if (!userBox->isChecked()) userBox->click();
    chooseDemoScanner(c);
  });
  f.window.action(kDownload)->trigger();
  // ...says where it connects at once, before any window of the transfer.
  QVERIFY2(notes.contains(QString("Connecting to sim:RX13\u2026")), qPrintable(notes.join('|')));

  // ...then the clock, a session of its own kind...
  onModal("RtcDialog", [](QWidget* w) {
    onModal("ComSettingDlg1", chooseDemoScanner);
    QTest::mouseClick(qobject_cast<FormDialog*>(w)->okButton(), Qt::LeftButton);
  });
  f.window.action(kRtcSetup)->trigger();

  // ...and the next download offers the current settings only, not the user-defined set.
  bool current = false, user = true;
  onModal("ComSettingDlg1", [&](QWidget* c) {
    current = c->findChild<QCheckBox*>("currentBox")->isChecked();
    user = c->findChild<QCheckBox*>("userBox")->isChecked();
    qobject_cast<QDialog*>(c)->reject();
  });
  f.window.action(kDownload)->trigger();
  QVERIFY(current);
  QVERIFY(!user);
}

void FlowTest::memoryDataThroughTheDemoScanner() {
  TempDir dir;
  const QString out = QString::fromStdString(dir.file("memory.txt"));
  Fixture f;
  f.window.show();
  f.choose(12);  // sends its memory when told to with "#@SendData"
  f.prompter.answers = {Answer::Ok};
  QString status, preview;
  bool emptyRefused = false, grayedWhileReading = false, enabledAfterReading = false;
  onModal("MemoryDialog", [&](QWidget* w) {
    auto* d = qobject_cast<MemoryDialog*>(w);
    QVERIFY(d);
    QCOMPARE(d->windowTitle(), QString("Read Memory Data Properties"));
    auto* pathEdit = d->findChild<QLineEdit*>("path");
    QVERIFY(!d->findChild<QLineEdit*>("directory")->isVisibleTo(d));
    // Without a file the dialog says so and goes no further.
    pathEdit->clear();
    emit pathEdit->textEdited("");
    d->getButton()->click();
    emptyRefused =
        f.prompter.texts() == std::vector<std::string>{"Please select the file to save!!"};
    f.prompter.shown.clear();

    pathEdit->setText(out);
    emit pathEdit->textEdited(out);
    onModal("ComSettingDlg", [&](QWidget* c) {
      onWindow("Status", [&](QWidget* s) {
        QPointer<StatusDialog> st = qobject_cast<StatusDialog*>(s);
        grayedWhileReading = !d->getButton()->isEnabled();  // no second run meanwhile
        QTRY_VERIFY_WITH_TIMEOUT(!st->button()->isHidden(), 20000);
        status = st->text()->text();
        preview = d->preview()->toPlainText();
        // Once the reader's end is handled, the dialog takes input again while the result
        // stays shown until its OK.
        QTimer::singleShot(100, d, [&, st, d] {
          enabledAfterReading = d->getButton()->isEnabled() && st && st->isVisible();
          if (st) st->button()->click();
          d->reject();
        });
      });
      chooseDemoScanner(c);
    });
    d->getButton()->click();
  });
  f.window.action(kReadMemory)->trigger();
  QVERIFY(emptyRefused);
  QVERIFY(grayedWhileReading);
  QVERIFY(enabledAfterReading);
  QCOMPARE(f.prompter.shown.size(), std::size_t(1));
  QCOMPARE(f.prompter.shown[0].caption, std::string("Prepare to Read Data"));
  QCOMPARE(f.prompter.shown[0].text, std::string("Please connect to PC via Bluetooth or USB..."));
  QCOMPARE(status, QString("Memory data reading...Finished."));
  QFile file(out);
  QVERIFY(file.open(QIODevice::ReadOnly));
  const QByteArray data = file.readAll();
  QVERIFY(!data.isEmpty());
  // The file keeps the scanner's CR line ends; the preview shows the same lines.
  QVERIFY(!data.contains('\n'));
  QCOMPARE(preview.count('\n'), data.count('\r'));
}

void FlowTest::memoryDialogEnterGetsDataAndPickerAsksNothing() {
  TempDir dir;
  MemoryDialogModel model(dir.path().string());
  ScriptedPrompter prompter;
  editor::MemoryForm form(model, prompter, [] { return int64_t{1772672523}; });
  int reads = 0;
  std::string target;
  MemoryDialog d(
      form, prompter,
      [&](MemoryDialog&, const std::string& t) {
        ++reads;
        target = t;
      },
      nullptr);
  d.show();
  QVERIFY(QTest::qWaitForWindowExposed(&d));
  // Enter in the path field is "Get Memory Data", not a Browse.
  QVERIFY(d.getButton()->isDefault());
  auto* pathEdit = d.findChild<QLineEdit*>("path");
  pathEdit->setFocus();
  QTest::keyClick(pathEdit, Qt::Key_Return);
  QCOMPARE(reads, 1);
  QCOMPARE(target, dir.file("MemoryOutput.txt"));
  QVERIFY(d.isVisible());
  // A refusal puts the caret where the fix goes: the directory of Auto Save.
  qobject_cast<QRadioButton*>(d.view()->widget("autoSave"))->click();
  uitest::typeInto(d.view()->widget("directory"), "");
  QTest::keyClick(d.view()->widget("directory"), Qt::Key_Backspace);
  d.getButton()->click();
  QCOMPARE(reads, 1);
  QCOMPARE(prompter.texts(), std::vector<std::string>{"Please select the directory to save!!"});
  QTRY_COMPARE(QApplication::focusWidget(), d.view()->widget("directory"));
  qobject_cast<QRadioButton*>(d.view()->widget("specificFile"))->click();

  // A run that ends leaves its Status window up with "Finished.": the naming controls of Auto
  // Save stay grayed for a specific file, and the next Enter is the Status window's OK, not a
  // second read.
  QPointer<StatusDialog> status;
  auto finishing = [&](MemoryDialog& dialog, const std::string&) {
    ++reads;
    status = new StatusDialog(&dialog);
    status->setAttribute(Qt::WA_DeleteOnClose);
    status->show();
    status->finished();
  };
  MemoryDialog run(form, prompter, finishing, nullptr);
  run.show();
  QVERIFY(QTest::qWaitForWindowExposed(&run));
  QTest::keyClick(run.findChild<QLineEdit*>("path"), Qt::Key_Return);
  QCOMPARE(reads, 2);
  for (QRadioButton* r : run.findChildren<QRadioButton*>())
    if (r->text().startsWith("Datetime") || r->text().startsWith("File Title"))
      QVERIFY2(!r->isEnabled(), qPrintable(r->text()));
  QVERIFY(status && status->isVisible());
  QTRY_VERIFY(QApplication::focusWidget() && QApplication::focusWidget()->window() == status);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  QCOMPARE(reads, 2);
  QTRY_VERIFY(!status);

  // The picker only names the file: Append must be able to pick an existing one unasked.
  QFileDialog picker;
  picker.setOption(QFileDialog::DontUseNativeDialog);
  setUpMemoryFileDialog(picker);
  QCOMPARE(picker.nameFilters(), QStringList{"Text file (*.txt)"});
  QCOMPARE(picker.defaultSuffix(), QString("txt"));
  QVERIFY(picker.acceptMode() == QFileDialog::AcceptSave);
  QVERIFY(picker.testOption(QFileDialog::DontConfirmOverwrite));
}

void FlowTest::keyboardTableBrowseCancelledKeepsThePath() {
  ScriptedPrompter prompter;
  editor::KeyboardTableForm form(prompter);
  QString filter;
  bool picked = false;
  QString path;
  uitest::onNextModal([&](QWidget* w) {
    auto* d = qobject_cast<FormDialog*>(w);
    QVERIFY(d);
    uitest::typeInto(d->view()->widget("path"), "/tables/de.kbt");
    uitest::onNextModal([&](QWidget* p) {
      auto* picker = qobject_cast<QFileDialog*>(p);
      QVERIFY(picker);
      picked = true;
      filter = picker->nameFilters().join(";");
      picker->reject();
    });
    qobject_cast<QPushButton*>(d->view()->widget("browse"))->click();
    path = qobject_cast<QLineEdit*>(d->view()->widget("path"))->text();
    d->reject();
  });
  QVERIFY(!runKeyboardTableDialog(form, prompter, nullptr));
  QVERIFY(picked);
  QCOMPARE(filter, QString("Keyboard table file (*.kbt)"));
  QCOMPARE(path, QString("/tables/de.kbt"));
  QCOMPARE(form.control("path").text, std::string("/tables/de.kbt"));
}

void FlowTest::workersAskThroughTheWindow() {
  QWidget owner;
  QtPrompter prompter(&owner);
  QString caption, text;
  onModal("Error", [&](QWidget* w) {
    auto* box = qobject_cast<QMessageBox*>(w);
    QVERIFY(box);
    caption = box->windowTitle();
    text = box->text();
    QVERIFY(box->button(QMessageBox::Yes) && box->button(QMessageBox::No));
    QVERIFY(!box->button(QMessageBox::Cancel));
    box->button(QMessageBox::Yes)->click();
  });
  std::atomic<int> answer{-1};
  bool sameThread = true;
  QThread* worker = QThread::create([&] {
    sameThread = QThread::currentThread() == owner.thread();
    answer = static_cast<int>(prompter.ask("Error", "Failed to read, would you like to retry?",
                                           Buttons::YesNo, Icon::Question));
  });
  worker->start();
  QTRY_VERIFY(worker->isFinished());
  delete worker;
  QVERIFY(!sameThread);
  QCOMPARE(answer.load(), static_cast<int>(Answer::Yes));
  QCOMPARE(caption, QString("Error"));
  QCOMPARE(text, QString("Failed to read, would you like to retry?"));
}

void FlowTest::progressWindowFollowsTheWorker() {
  std::atomic<bool> seen{false};
  QString text;
  int maximum = 0, value = 0;
  onModal("ProgressDlg", [&](QWidget* w) {
    auto* d = qobject_cast<ProgressDialog*>(w);
    QVERIFY(d);
    QCOMPARE(d->windowTitle(), QString("Progress"));
    QTRY_COMPARE(d->bar()->value(), 480);
    text = d->textLabel()->text();
    maximum = d->bar()->maximum();
    value = d->bar()->value();
    d->reject();  // no Cancel: the transfer goes on
    seen = true;
  });
  const Outcome r = runWithProgress(nullptr, "Uploading...", 768, [&](Progress& p) {
    p.setPosition(480);
    while (!seen) QThread::msleep(5);  // the window answers while the worker is busy
    return Outcome::Done;
  });
  QVERIFY(r == Outcome::Done);
  QCOMPARE(text, QString("Uploading..."));
  QCOMPARE(maximum, 768);
  QCOMPARE(value, 480);
}

namespace {
// Time that passes at the real pace, so that the window can come up and be clicked while the
// worker waits, but counts only what the session asked to wait: a loaded machine's late
// wake-ups never show in it.
class PacedClock final : public Clock {
 public:
  int64_t nowMs() override { return now_; }
  void sleepMs(int64_t ms) override {
    if (ms <= 0) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    now_ += ms;
  }

 private:
  std::atomic<int64_t> now_{0};
};

// A read of `doc`'s settings from `scanner` under the progress window.
Outcome readUnderProgress(const std::shared_ptr<sim::Scanner>& scanner, Document& doc,
                          Prompter& prompter, Clock& clock) {
  return runWithProgress(nullptr, "Uploading...", 768, [&](Progress& p) {
    SessionEnv env{sim::simOpener(scanner, clock), clock, prompter, p};
    SessionRequest request;
    return veltrix::runDeviceSession(doc, request, env);
  });
}
}  // namespace

// A transfer stuck on a scanner that stopped answering: Cancel reaches the session through its
// progress, which ends it (EXIT sent, port closed, document as it was) and closes the window.
void FlowTest::progressCancelEndsAStuckSession() {
  // The Cancel button, Esc and the close box all cancel.
  const std::vector<std::function<void(ProgressDialog*)>> ways = {
      [](ProgressDialog* d) { QTest::mouseClick(d->cancelButton(), Qt::LeftButton); },
      [](ProgressDialog* d) { QTest::keyClick(d, Qt::Key_Escape); },
      [](ProgressDialog* d) { d->close(); },
  };
  for (std::size_t way = 0; way < ways.size(); ++way) {
    const QByteArray at = "way " + QByteArray::number(static_cast<int>(way));
    auto scanner = std::make_shared<sim::Scanner>(sim::defaultConfig(5));
    scanner->config().faults.stopAfterRecords = 5;
    Document doc;
    doc.selectModel(5);
    const Document before = doc;
    ScriptedPrompter prompter;
    PacedClock clock;
    std::atomic<int64_t> cancelledAt{-1};
    onModal("ProgressDlg", [&](QWidget* w) {
      auto* d = qobject_cast<ProgressDialog*>(w);
      QVERIFY(d);
      QVERIFY(d->cancelButton()->isVisible());
      // The sixth record, which the scanner never answers.
      QTRY_COMPARE(d->bar()->value(), 5 * 16);
      cancelledAt = clock.nowMs();
      ways[way](d);
      QVERIFY2(d->cancelRequested(), at);
      QVERIFY2(!d->cancelButton()->isEnabled(), at);
    });
    const Outcome r = readUnderProgress(scanner, doc, prompter, clock);
    QVERIFY2(r == Outcome::Cancelled, at);
    QVERIFY2(cancelledAt >= 0, at);
    // Neither the stuck reply's wait nor one for the answer to "EXIT" ran its course after
    // the Cancel: the session polls for it while it waits, and "EXIT"'s answer no longer matters.
    QVERIFY2(clock.nowMs() - cancelledAt < kReplyWaitMs, at);
    QVERIFY2(prompter.shown.empty(), at);
    QCOMPARE(scanner->log().back(), std::string("EXIT"));
    QVERIFY2(doc.block == before.block, at);
  }
}

// A scanner that babbles without a line end never lets the first record move; the window still
// comes up after a few seconds, and its Cancel ends the session before its own deadlines do.
void FlowTest::progressCancelReachesASessionBeforeAnyRecord() {
  auto scanner = std::make_shared<sim::Scanner>(sim::defaultConfig(5));
  scanner->config().faults.babble = true;
  Document doc;
  doc.selectModel(5);
  const Document before = doc;
  ScriptedPrompter prompter;
  bool shown = false;
  onModal("ProgressDlg", [&](QWidget* w) {
    shown = true;
    auto* d = qobject_cast<ProgressDialog*>(w);
    QVERIFY(d);
    QCOMPARE(d->bar()->value(), 0);
    QTest::mouseClick(d->cancelButton(), Qt::LeftButton);
  });
  SystemClock clock;
  const Outcome r = readUnderProgress(scanner, doc, prompter, clock);
  // Ended by the Cancel, before the session's own "Communication error!" some seconds later.
  QVERIFY(r == Outcome::Cancelled);
  QVERIFY(shown);
  QVERIFY(prompter.shown.empty());
  QVERIFY(doc.block == before.block);
}

namespace {
// Whether the progress window is up, asked from a worker thread of the UI thread.
bool progressShown() {
  bool shown = false;
  QMetaObject::invokeMethod(
      qApp,
      [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
          if (w->objectName() == "ProgressDlg" && w->isVisible()) shown = true;
      },
      Qt::BlockingQueuedConnection);
  return shown;
}

// Answers as scripted and notes, for each message, whether the progress window was up behind it.
class WatchingPrompter final : public Prompter {
 public:
  ScriptedPrompter script;
  std::vector<std::pair<std::string, bool>> seen;
  void message(const std::string& caption, const std::string& text, Icon icon) override {
    seen.push_back({text, progressShown()});
    script.message(caption, text, icon);
  }
  Answer ask(const std::string& caption, const std::string& text, Buttons buttons,
             Icon icon) override {
    seen.push_back({text, progressShown()});
    return script.ask(caption, text, buttons, icon);
  }
};

// The main window on RX05, its messages watched.
struct WatchedWindow {
  WatchedWindow() {
    window.show();
    const int i = window.modelCombo()->findData(5);
    window.modelCombo()->setCurrentIndex(i);
    emit window.modelCombo()->activated(i);
  }
  WatchingPrompter prompter;
  uitest::ScriptedFiles files;
  MainWindow window{
      MainWindowOptions{[] { return QSize(1920, 1080); }, &prompter, &files, [](int) {}, {}}};
};
}  // namespace

void FlowTest::progressWindowShowsOnlyWhileDataMoves() {
  QWidget owner;
  owner.show();
  std::vector<bool> seen;
  runWithProgress(&owner, "Downloading...", 512, [&](Progress& p) {
    seen.push_back(progressShown());  // opening the port, the commands: no window
    p.setRange(0, 512);
    p.setPosition(0);
    seen.push_back(progressShown());  // the first record moves
    p.setPosition(256);
    p.finished();
    seen.push_back(progressShown());  // the transfer is over
    return Outcome::Done;
  });
  QCOMPARE(seen, (std::vector<bool>{false, true, false}));

  // A whole download: the window is gone before "Downloaded completely!".
  WatchedWindow watched;
  WatchingPrompter& prompter = watched.prompter;
  MainWindow& window = watched.window;
  onModal("ComSettingDlg1", chooseDemoScanner);
  window.action(kDownload)->trigger();
  QCOMPARE(prompter.seen.size(), std::size_t{1});
  QCOMPARE(QString::fromStdString(prompter.seen[0].first), QString("Downloaded completely!"));
  QVERIFY(!prompter.seen[0].second);
}

// A device server that never confirms the flow control: the session goes on (as on the command
// line, where the same warning goes to stderr) and the main window's status bar says it.
void FlowTest::deviceServerWarningReachesTheStatusBar() {
  sim::Scanner scanner(sim::defaultConfig(5));
  sim::Rfc2217Options quiet;
  quiet.silentControl = true;
  sim::Rfc2217Server server(scanner, {}, quiet);
  const Status opened = server.open("127.0.0.1:0");
  QVERIFY2(opened.ok, opened.message.c_str());
  std::atomic<bool> stop{false};
  std::thread serving([&] { server.run(stop); });

  WatchedWindow watched;
  const QString port = QString::fromStdString(server.portName());
  onModal("ComSettingDlg1", [port](QWidget* w) {
    w->findChild<QComboBox*>("port")->setEditText(port);
    qobject_cast<QDialog*>(w)->accept();
  });
  watched.window.action(kDownload)->trigger();
  stop = true;
  serving.join();

  QCOMPARE(watched.prompter.seen.size(), std::size_t{1});
  QCOMPARE(QString::fromStdString(watched.prompter.seen[0].first),
           QString("Downloaded completely!"));
  QCOMPARE(watched.window.statusBar()->currentMessage(),
           "Warning: " + port + ": the device server did not confirm the flow control (none)");
}

// A scanner on a real terminal that babbles: the window comes up for its Cancel while the
// session is stuck, and is gone again before the session's own "Communication error!".
void FlowTest::stuckSessionsMessageHasNoWindowBehindIt() {
  sim::Scanner scanner(sim::defaultConfig(5));
  scanner.config().faults.babble = true;
  sim::PtyServer server(scanner, {});
  const Status opened = server.open();
  QVERIFY2(opened.ok, opened.message.c_str());
  std::atomic<bool> stop{false};
  std::thread serving([&] { server.run(stop); });

  WatchedWindow watched;
  WatchingPrompter& prompter = watched.prompter;
  MainWindow& window = watched.window;
  const QString path = QString::fromStdString(server.path());
  onModal("ComSettingDlg1", [path](QWidget* w) {
    w->findChild<QComboBox*>("port")->setEditText(path);
    qobject_cast<QDialog*>(w)->accept();
  });
  bool shown = false;
  QTimer watch;
  connect(&watch, &QTimer::timeout, [&] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == "ProgressDlg" && w->isVisible()) shown = true;
  });
  watch.start(100);
  window.action(kReadSettings)->trigger();
  watch.stop();
  stop = true;
  serving.join();

  QVERIFY(shown);
  QCOMPARE(prompter.seen.size(), std::size_t{1});
  QCOMPARE(QString::fromStdString(prompter.seen[0].first), QString("Communication error!"));
  QVERIFY(!prompter.seen[0].second);
}

void FlowTest::readThatFailsOpensNoSheet() {
  Fixture f;
  f.window.show();
  f.choose(5);
  const SettingsBlock before = f.window.document().block;
  onModal("ComSettingDlg1", [](QWidget* w) {
    w->findChild<QComboBox*>("port")->setEditText("/dev/no-such-scanner");
    qobject_cast<QDialog*>(w)->accept();
  });
  bool sheetOpened = false;
  onModal("SettingsSheet", [&](QWidget* s) {
    sheetOpened = true;
    static_cast<QDialog*>(s)->reject();
  });
  f.window.action(kReadSettings)->trigger();
  QVERIFY(!sheetOpened);
  QVERIFY(!f.prompter.shown.empty());
  QCOMPARE(f.prompter.shown.front().caption, std::string("Error"));
  QVERIFY(f.window.document().block == before);
}

QTEST_MAIN(FlowTest)
#include "flow_test.moc"
