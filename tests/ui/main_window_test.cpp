// The main window offscreen: model selector, guard, menus, geometry, prompts, files, report.
#include "ui/main_window.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTest>

#include "model/models.h"
#include "model/values.h"
#include "shell/settings_file.h"
#include "support/support.h"
#include "ui/file_dialogs.h"
#include "ui/prompter.h"
#include "ui/report_view.h"
#include "ui_test_support.h"

using namespace veltrix;
using namespace veltrix::ui;
using veltrix::test::ScriptedPrompter;
using veltrix::test::TempDir;
using veltrix::uitest::Fixture;
using veltrix::uitest::ScriptedFiles;

namespace {

QStringList menuTexts(QMenu* menu) {
  QStringList out;
  // Separators are written as "-", so a menu's layout compares as one string list.
  for (QAction* a : menu->actions()) out << (a->isSeparator() ? QString("-") : a->text());
  return out;
}

// A settings file of 562 zero bytes (a block without the optional areas) named `name`.
std::string zeroSettingsFile(const TempDir& dir, const std::string& name) {
  QFile file(QString::fromStdString(dir.file(name)));
  // If the open fails nothing is written, but the path is still returned and the caller's open
  // then fails.
  if (file.open(QIODevice::WriteOnly)) file.write(QByteArray(562, '\0'));
  return dir.file(name);
}

}  // namespace

class MainWindowTest : public QObject {
  Q_OBJECT
 private slots:
  void comboListsEveryModelButRx02();
  void choosingTheSameModelKeepsTheDocument();
  void guardedCommandsWarnWithoutAModel();
  void toolItemsFollowTheModel();
  void geometryIsTwoThirdsCentred();
  void menusHaveTheirTextsAndSeparators();
  void menuHelpShowsInTheStatusBar();
  void toolbarButtonsHaveTooltips();
  void openAsksToSaveUnsavedChanges();
  void newAsksToSaveUnsavedChanges();
  void identityCodeLeftByOldFirmwareIsShownAndKept();
  void shortcutsWorkAfterASearch();
  void closeAsksOnlyWithAModelAndChanges();
  void saveAsAddsTheModelExtensionAndOpenRestores();
  void openingAnRx02FileLeavesTheSelectorEmpty();
  void anOddLengthFileIsToldAndReplacedOnlyWhenAsked();
  void saveWaitsForAnotherWriterThenSaysWhy();
  void aboutBoxNamesTheVersion();
  void messageBoxesAreAsWideAsTheirTitles();
  void fileGivenOnTheCommandLineOpens();
  void reportFilterAndChangedLines();
  void changedViewFollowsTheBlockNotTheText();
  void titleAndTreeKeepTheUsersView();
  void fileDialogsOfferEveryModelButRx02();
};

void MainWindowTest::comboListsEveryModelButRx02() {
  Fixture f;
  QComboBox* c = f.window.modelCombo();
  // The 21 entries are "Select scanner" plus models 1 to 21 without 2.
  QCOMPARE(c->count(), 21);
  QCOMPARE(c->itemText(0), QString("Select scanner"));
  QCOMPARE(c->itemData(0).toInt(), 0);
  QCOMPARE(c->currentIndex(), 0);
  QCOMPARE(c->findData(2), -1);
  QCOMPARE(c->itemText(c->findData(6)), QString("RX06B / RX06"));
  // expected walks 1, 3, 4, …, 21, jumping over 2. Every name is RX with two digits, except model
  // 6, whose text is checked separately.
  int expected = 1;
  for (int i = 1; i < c->count(); ++i, ++expected) {
    if (expected == 2) ++expected;
    QCOMPARE(c->itemData(i).toInt(), expected);
    if (expected != 6) QCOMPARE(c->itemText(i), QString("RX%1").arg(expected, 2, 10, QChar('0')));
  }
}

void MainWindowTest::choosingTheSameModelKeepsTheDocument() {
  Fixture f;
  f.choose(5);
  Document& d = f.window.document();
  QCOMPARE(d.modelId, 5);
  QVERIFY(d.extendedBlock);
  d.block[3] = 77;
  d.modified = true;
  d.currentPath = "/tmp/x.RX05";
  // Choosing the current model again neither reloads the defaults nor asks, so the edit, the flag
  // and the path all survive.
  f.choose(5);
  QCOMPARE(int(d.block[3]), 77);
  QVERIFY(d.modified);
  QCOMPARE(d.currentPath, std::string("/tmp/x.RX05"));

  QVERIFY(f.prompter.shown.empty());

  // Another model would load its defaults over the edits: it asks first, and Cancel keeps the
  // document and shows its model in the selector again.
  f.prompter.answers = {Answer::Cancel};
  f.choose(13);
  QCOMPARE(f.prompter.shown.size(), std::size_t(1));
  QCOMPARE(f.prompter.shown[0].text, std::string("Save current settings?"));
  QCOMPARE(d.modelId, 5);
  QCOMPARE(int(d.block[3]), 77);
  // After Cancel the selector shows model 5 again, not the 13 that was picked.
  QCOMPARE(f.window.modelCombo()->currentData().toInt(), 5);

  // No lets the edits go; "Select scanner" then returns to no model without a question.
  f.prompter.answers = {Answer::No};
  f.choose(13);
  QCOMPARE(d.modelId, 13);
  QVERIFY(d.largeBlock);
  QVERIFY(!d.modified);
  QVERIFY(d.currentPath.empty());
  // The defaults of model 13 left the document unmodified, so returning to no model asks nothing
  // and the count stays at 2.
  f.choose(0);
  QCOMPARE(d.modelId, 0);
  QCOMPARE(f.prompter.shown.size(), std::size_t(2));
}

void MainWindowTest::newAsksToSaveUnsavedChanges() {
  Fixture f;
  f.choose(7);
  Document& d = f.window.document();
  d.block[1] = 9;
  d.modified = true;
  f.prompter.answers = {Answer::Cancel};
  f.window.run(kNew);
  QCOMPARE(f.prompter.shown.size(), std::size_t(1));
  QCOMPARE(f.prompter.shown[0].text, std::string("Save current settings?"));
  QCOMPARE(int(d.block[1]), 9);
  QVERIFY(d.modified);

  // Yes whose save dialog is cancelled keeps the edits too.
  f.prompter.answers = {Answer::Yes};
  f.window.run(kNew);
  QCOMPARE(f.files.asked, 1);
  QCOMPARE(int(d.block[1]), 9);
  QVERIFY(d.modified);
}

void MainWindowTest::identityCodeLeftByOldFirmwareIsShownAndKept() {
  TempDir dir;
  Fixture f;
  f.choose(13);
  Document& d = f.window.document();
  d.block.setText(field::kIdentityCode.at, field::kIdentityCode.length, "LINE7");
  // What a download to firmware below UV:1.07 leaves: the large block cleared, the code kept.
  d.largeBlock = false;
  d.modified = true;
  f.window.rebuildReport();
  QVERIFY(uitest::reportHas(f.window.reportView(), "Identity Code : LINE7"));
  // small is the size expected of a file saved without the code. The later saves compare against
  // it in each direction.
  const std::size_t small = static_cast<std::size_t>(d.blockLength()) + 50;

  // Answer, then whether the file holds the code. Cancel writes nothing.
  f.prompter.answers = {Answer::Cancel, Answer::No, Answer::Yes};
  f.files.saves = {dir.file("cancelled"), dir.file("without"), dir.file("with")};
  f.window.run(kSaveAs);
  QCOMPARE(f.prompter.shown.size(), std::size_t(1));
  QVERIFY2(f.prompter.shown[0].text.find("LINE7") != std::string::npos,
           f.prompter.shown[0].text.c_str());
  // The path is given without an extension and gets ".RX13" appended. Cancel leaves no file at
  // all.
  QVERIFY(!QFile::exists(QString::fromStdString(dir.file("cancelled.RX13"))));
  QVERIFY(d.modified);

  f.window.run(kSaveAs);
  const std::string without = test::slurp(dir.file("without.RX13"));
  QCOMPARE(without.size(), small);
  QVERIFY(without.find("LINE7") == std::string::npos);

  f.window.run(kSaveAs);
  const std::string with = test::slurp(dir.file("with.RX13"));
  QVERIFY(with.size() > small);
  // The comparison takes 6 bytes, so it checks "LINE7" followed by a zero byte.
  QCOMPARE(with.substr(field::kIdentityCode.at, 6), std::string("LINE7", 6));
  // Saving with the code sets largeBlock again.
  QVERIFY(d.largeBlock);
  QCOMPARE(f.prompter.shown.size(), std::size_t(3));
}

void MainWindowTest::shortcutsWorkAfterASearch() {
  Fixture f;
  f.window.show();
  // Shortcuts reach the window only when it is active, so each step waits for activation.
  QVERIFY(QTest::qWaitForWindowActive(&f.window));
  f.choose(5);
  QLineEdit* search = f.window.searchBox();
  search->setFocus();
  QVERIFY(search->hasFocus());

  // With nothing typed, Ctrl+A has nothing to select: it is About's.
  QString title;
  uitest::onNextModal([&](QWidget* w) {
    title = w->windowTitle();
    w->close();
  });
  // Ctrl+A goes to About when the search box has no text to select.
  QTest::keyClick(search, Qt::Key_A, Qt::ControlModifier);
  QCOMPARE(title, QString("The Veltrix"));

  // Enter ends the search and gives the keys back to the tree, where Ctrl+C configures.
  f.window.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&f.window));
  QTest::keyClicks(search, "scan");
  QTest::keyClick(search, Qt::Key_Return);
  // Return moves the focus from the search box to the report tree.
  QCOMPARE(f.window.focusWidget(), static_cast<QWidget*>(f.window.reportView()));
  QString sheet;
  uitest::onNextModal([&](QWidget* w) {
    sheet = w->objectName();
    w->close();
  });
  // In the tree Ctrl+C opens the settings sheet, whose objectName is "SettingsSheet", instead of
  // copying.
  QTest::keyClick(f.window.reportView(), Qt::Key_C, Qt::ControlModifier);
  QCOMPARE(sheet, QString("SettingsSheet"));

  // Back in the box with text that is not selected: Ctrl+C has nothing to copy either.
  f.window.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&f.window));
  search->setFocus();
  // With the text unselected, Ctrl+C in the search box has nothing to copy and falls through to
  // Configure.
  search->deselect();
  sheet.clear();
  uitest::onNextModal([&](QWidget* w) {
    sheet = w->objectName();
    w->close();
  });
  QTest::keyClick(search, Qt::Key_C, Qt::ControlModifier);
  QCOMPARE(sheet, QString("SettingsSheet"));
}

void MainWindowTest::guardedCommandsWarnWithoutAModel() {
  Fixture f;
  f.window.show();
  QVERIFY(QTest::qWaitForWindowActive(&f.window));
  const int guarded[] = {kNew, kSave, kSaveAs, kConfigure, kReadSettings, kPrint, kDownload};
  for (int command : guarded) {
    f.prompter.shown.clear();
    // The focus starts in the search box, so the check that it moves to the model selector is
    // meaningful.
    f.window.searchBox()->setFocus();
    f.window.action(command)->trigger();
    QVERIFY2(f.prompter.shown.size() == 1, qPrintable(QString::number(command)));
    const auto& m = f.prompter.shown.front();
    QCOMPARE(m.text, std::string("Please select a scanner!"));
    // The caption is the window title, and the warning is a message rather than a question.
    QCOMPARE(m.caption, std::string("Veltrix v1.97"));
    QVERIFY(m.icon == Icon::Warning);
    QVERIFY(!m.question);
    QVERIFY2(f.window.modelCombo()->hasFocus(), qPrintable(QString::number(command)));
  }
  QCOMPARE(f.files.asked, 0);
  // The same through the keyboard.
  f.prompter.shown.clear();
  QTest::keyClick(&f.window, Qt::Key_S, Qt::ControlModifier);
  QCOMPARE(f.prompter.texts(), std::vector<std::string>{"Please select a scanner!"});
  // The accelerator of a grayed Tools item does nothing.
  f.prompter.shown.clear();
  QTest::keyClick(&f.window, Qt::Key_I, Qt::ControlModifier);
  QVERIFY(f.prompter.shown.empty());
  // Every guarded accelerator, typed where the focus usually is: in the report tree, which
  // would otherwise take Ctrl+C as Copy.
  for (Qt::Key key : {Qt::Key_N, Qt::Key_S, Qt::Key_C, Qt::Key_R, Qt::Key_P, Qt::Key_D}) {
    f.prompter.shown.clear();
    f.window.reportView()->setFocus();
    QTest::keyClick(f.window.reportView(), key, Qt::ControlModifier);
    QVERIFY2(f.prompter.texts() == std::vector<std::string>{"Please select a scanner!"},
             qPrintable(QKeySequence(key).toString()));
  }
}

void MainWindowTest::toolItemsFollowTheModel() {
  Fixture f;
  struct Case {
    int model;
    bool image, rtc, keyboard, memory;
  };
  // For each model the table lists whether image processing, RTC setup, keyboard table and read
  // memory are enabled. The order steps back from 21 to 18 and then to 0, so items must also turn
  // off, not just on.
  const Case cases[] = {
      {0, false, false, false, false}, {1, false, false, false, false},
      {7, false, false, true, true},   {8, false, false, true, true},
      {9, false, false, false, true},  {11, false, false, false, true},
      {12, false, true, false, true},  {13, false, true, false, true},
      {14, false, true, false, true},  {15, true, false, false, false},
      {19, false, false, true, true},  {20, false, false, false, true},
      {21, false, false, false, true}, {18, false, false, false, false},
      {0, false, false, false, false},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    f.choose(c.model);
    const QByteArray where = "case " + QByteArray::number(int(i));
    QVERIFY2(f.window.action(kImageProcessing)->isEnabled() == c.image, where);
    QVERIFY2(f.window.action(kRtcSetup)->isEnabled() == c.rtc, where);
    QVERIFY2(f.window.action(kKeyboardTable)->isEnabled() == c.keyboard, where);
    QVERIFY2(f.window.action(kReadMemory)->isEnabled() == c.memory, where);
    // These commands stay enabled even without a model. The guard answers them instead.
    for (int always :
         {kNew, kOpen, kSave, kSaveAs, kExit, kConfigure, kReadSettings, kPrint, kDownload, kAbout})
      QVERIFY2(f.window.action(always)->isEnabled(), where);
  }
}

void MainWindowTest::geometryIsTwoThirdsCentred() {
  // The width is the screen width divided by 3 and then doubled, and the window is centred:
  // 1920x1080 gives 1280x720 at ((1920-1280)/2, (1080-720)/2) = (320, 180).
  QCOMPARE(initialGeometry(QSize(1920, 1080)), QRect(320, 180, 1280, 720));
  // Integer division at every step.
  QCOMPARE(initialGeometry(QSize(1366, 768)), QRect(228, 128, 910, 512));
  // Dividing before multiplying matters here: 1001/3 = 333, times 2 is 666, not 667; x =
  // (1001-666)/2 = 167. Likewise 701/3*2 = 466 and y = 117.
  QCOMPARE(initialGeometry(QSize(1001, 701)), QRect(167, 117, 666, 466));
  Fixture f;
  QCOMPARE(f.window.geometry(), QRect(320, 180, 1280, 720));
  QCOMPARE(f.window.windowTitle(), QString("Veltrix v1.97"));
}

void MainWindowTest::menusHaveTheirTextsAndSeparators() {
  Fixture f;
  QList<QAction*> tops = f.window.menuBar()->actions();
  // Help sits at the right end of the menu bar, behind a separator.
  QCOMPARE(tops.size(), 5);
  QVERIFY(tops[3]->isSeparator());
  f.window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&f.window));
  const QRect help = f.window.menuBar()->actionGeometry(tops[4]);
  // Help's right edge must lie within 20 pixels of the bar's right end and more than 100 pixels
  // past Tools.
  QVERIFY2(help.right() > f.window.menuBar()->width() - 20,
           qPrintable(QString::number(help.right())));
  QVERIFY(help.left() > f.window.menuBar()->actionGeometry(tops[2]).right() + 100);
  // Removing the separator makes indexes 0 to 3 line up with the four menus.
  tops.removeAt(3);
  QCOMPARE(tops[0]->text(), QString("&File"));
  QCOMPARE(tops[1]->text(), QString("&Configure"));
  QCOMPARE(tops[2]->text(), QString("&Tools"));
  QCOMPARE(tops[3]->text(), QString("&Help"));
  QCOMPARE(menuTexts(tops[0]->menu()),
           QStringList({"&New\tCtrl+N", "&Open...\tCtrl+O", "&Save\tCtrl+S", "Save &As...", "-",
                        "&Exit\tAlt+F4"}));
  QCOMPARE(menuTexts(tops[1]->menu()), QStringList({"&Configure scanner...\tCtrl+C"}));
  QCOMPARE(menuTexts(tops[2]->menu()),
           QStringList({"&Read scanner settings...\tCtrl+R", "-", "2D &image processing...\tCtrl+I",
                        "-", "&Download scanner settings...\tCtrl+D", "-",
                        "&Print scanner settings...\tCtrl+P", "-", "Scanner R&TC setup \tCtrl+T",
                        "-", "Download user-defined &keyboard table \tCtrl+K", "-",
                        "Read &memroy data \tCtrl+M"}));
  QCOMPARE(menuTexts(tops[3]->menu()), QStringList({"&About Veltrix..."}));
}

void MainWindowTest::menuHelpShowsInTheStatusBar() {
  Fixture f;
  f.window.show();
  const std::pair<int, const char*> cases[] = {
      {kNew, "Creates a new document"},
      {kSaveAs, "Saves the active document with a new name"},
      {kExit, "Quites the application"},
      {kDownload, "Download the current settings to the device"},
      {kReadMemory, "Read memory data to file from device"},
      {kAbout, "Owner's information"},
      {kRtcSetup, ""},
  };
  for (const auto& [command, text] : cases) {
    // The message is preset, so a showStatusText that does nothing would fail the compare.
    f.window.statusBar()->showMessage("something else");
    f.window.action(command)->showStatusText(&f.window);
    QCOMPARE(f.window.statusBar()->currentMessage(), QString(text));
  }

  // Pointing at an item shows its help, grayed or not (no model: the Tools items are grayed).
  QVERIFY(QTest::qWaitForWindowExposed(&f.window));
  QMenu* tools = f.window.menuBar()->actions()[2]->menu();
  tools->popup(QPoint(0, 0));
  QVERIFY(QTest::qWaitForWindowExposed(tools));
  for (const auto& [command, text] :
       {std::pair<int, const char*>{kDownload, cases[3].second},
        {kReadMemory, cases[4].second},
        {kKeyboardTable, "Download User-defined keyboard table to device"}}) {
    QAction* a = f.window.action(command);
    // Without a model, only Download is enabled among these three.
    QVERIFY(command == kDownload || !a->isEnabled());
    f.window.statusBar()->showMessage("something else");
    QTest::mouseMove(tools, tools->actionGeometry(a).center());
    // Hover reaches the status bar through events, so QTRY_COMPARE polls until the message
    // appears.
    QTRY_COMPARE(f.window.statusBar()->currentMessage(), QString(text));
  }
  tools->close();
}

void MainWindowTest::toolbarButtonsHaveTooltips() {
  Fixture f;
  const std::pair<int, const char*> cases[] = {{kNew, "New"},     {kOpen, "Open"},
                                               {kSave, "Save"},   {kConfigure, "Configure"},
                                               {kPrint, "Print"}, {kDownload, "Download"}};
  for (const auto& [command, tip] : cases) {
    // Toolbar actions are found by the object name "tool" followed by the command number.
    auto* a = f.window.findChild<QAction*>(QString("tool%1").arg(command));
    QVERIFY(a);
    QCOMPARE(a->toolTip(), QString(tip));
    // The button runs the command: without a model, the guard answers.
    f.prompter.shown.clear();
    // Open is not guarded and would go on to its file dialog, so it is only checked for its
    // tooltip.
    if (command != kOpen) {
      a->trigger();
      QCOMPARE(f.prompter.texts(), std::vector<std::string>{"Please select a scanner!"});
    }
  }
}

void MainWindowTest::openAsksToSaveUnsavedChanges() {
  Fixture f;
  f.choose(7);
  Document& d = f.window.document();
  d.block[1] = 9;
  d.modified = true;
  d.currentPath = "/nowhere/a.RX07";

  f.prompter.answers = {Answer::Cancel};
  f.window.run(kOpen);
  QCOMPARE(f.prompter.shown.size(), std::size_t(1));
  QCOMPARE(f.prompter.shown[0].text, std::string("Save current settings?"));
  QCOMPARE(f.prompter.shown[0].caption, std::string("Veltrix v1.97"));
  QVERIFY(f.prompter.shown[0].question);
  QVERIFY(f.prompter.shown[0].icon == Icon::Warning);
  // Cancel stops before the open dialog, so the edits and the path stay unchanged.
  QCOMPARE(f.files.asked, 0);
  QCOMPARE(int(d.block[1]), 9);
  QVERIFY(d.modified);
  QCOMPARE(d.currentPath, std::string("/nowhere/a.RX07"));

  // No goes on to the dialog; cancelling it keeps the unsaved edits marked as such, but not
  // the old file's name: the next Save must not overwrite that file with these settings.
  f.prompter.shown.clear();
  f.prompter.answers = {Answer::No};
  f.window.run(kOpen);
  QCOMPARE(f.files.asked, 1);
  QVERIFY(d.modified);
  QCOMPARE(int(d.block[1]), 9);
  // The path is dropped, so the title shows the modified mark with no file name.
  QVERIFY(d.currentPath.empty());
  QCOMPARE(f.window.windowTitle(), QString("Veltrix v1.97*"));
  // With no path, Save asks for a name. The empty saves queue cancels it, and asked becomes 2.
  f.window.run(kSave);
  QCOMPARE(f.files.asked, 2);  // Save asks for a name
  // The path now points into a folder that does not exist, so the next Yes makes the save fail.
  d.currentPath = "/nowhere/a.RX07";

  // Yes whose save fails (the folder does not exist) does not go on to the open dialog.
  f.prompter.shown.clear();
  f.prompter.answers = {Answer::Yes};
  f.window.run(kOpen);
  // The failed save stops the command before the open dialog, so asked stays 2. The shown list
  // holds the question and then the error.
  QCOMPARE(f.files.asked, 2);
  QVERIFY(d.modified);
  QCOMPARE(f.prompter.shown.size(), std::size_t(2));
  QCOMPARE(f.prompter.shown[1].caption, std::string("Error"));
}

void MainWindowTest::closeAsksOnlyWithAModelAndChanges() {
  {
    Fixture f;
    f.window.show();
    // Without a model, modified is ignored on close.
    f.window.document().modified = true;  // no model: never asks
    QVERIFY(f.window.close());
    QVERIFY(f.prompter.shown.empty());
  }
  {
    Fixture f;
    f.window.show();
    f.choose(3);
    QVERIFY(f.window.close());  // nothing changed
    QVERIFY(f.prompter.shown.empty());
  }
  {
    Fixture f;
    f.window.show();
    f.choose(3);
    f.window.document().modified = true;
    // The three closes use one answer each: Cancel keeps the window open, Yes with no save path
    // cancels the dialog and keeps it open, and No closes without saving.
    f.prompter.answers = {Answer::Cancel, Answer::Yes, Answer::No};
    QVERIFY(!f.window.close());
    QCOMPARE(f.prompter.shown[0].text, std::string("Save the program?"));
    QCOMPARE(f.prompter.shown[0].caption, std::string("Veltrix v1.97"));
    QVERIFY(f.prompter.shown[0].icon == Icon::Warning);
    // Yes, but the save dialog is cancelled: the window stays.
    QVERIFY(!f.window.close());
    QCOMPARE(f.files.asked, 1);
    QVERIFY(f.window.close());
  }
  {
    TempDir dir;
    Fixture f;
    f.window.show();
    f.choose(3);
    f.window.document().modified = true;
    f.prompter.answers = {Answer::Yes};
    f.files.saves = {dir.file("kept")};
    QVERIFY(f.window.close());
    // Yes with a save path writes the file, appending the model's extension, and the close then
    // goes through.
    QVERIFY(QFile::exists(QString::fromStdString(dir.file("kept.RX03"))));
  }
}

void MainWindowTest::saveAsAddsTheModelExtensionAndOpenRestores() {
  TempDir dir;
  Fixture f;
  f.choose(7);
  Document& d = f.window.document();
  d.block[1] = 0x23;
  d.extra[4] = 9;
  d.modified = true;
  // The first name gets ".RX07". The second already ends in ".rx07", but a different case does not
  // count, so it gets ".RX07" appended as well.
  f.files.saves = {dir.file("plan"), dir.file("plan.rx07")};
  f.window.run(kSaveAs);
  // lastModel shows the save dialog was set up for the current model.
  QCOMPARE(f.files.lastModel, 7);
  QCOMPARE(d.currentPath, dir.file("plan.RX07"));
  QVERIFY(!d.modified);
  QCOMPARE(QFile(QString::fromStdString(dir.file("plan.RX07"))).size(), qint64(562));
  f.window.run(kSaveAs);
  QCOMPARE(d.currentPath, dir.file("plan.rx07.RX07"));

  // Save writes silently to the current path.
  d.block[1] = 0x24;
  d.modified = true;
  // With a current path, Save writes without a dialog, so asked stays at 2.
  f.window.run(kSave);
  QCOMPARE(f.files.asked, 2);
  QVERIFY(!d.modified);

  // Model 15 is chosen first, so opening the RX07 file has to switch the model, the selector and
  // the Tools items back.
  f.choose(15);
  QVERIFY(f.window.action(kImageProcessing)->isEnabled());
  f.files.opens = {dir.file("plan.RX07")};
  f.prompter.shown.clear();
  QString sheetTitle;
  uitest::onNextModal([&](QWidget* w) {
    sheetTitle = w->windowTitle();
    static_cast<QDialog*>(w)->reject();
  });
  f.window.run(kOpen);
  // Open goes on to the settings sheet.
  QCOMPARE(sheetTitle, QString("Scanner Settings"));
  // The model comes from the file's extension, and block and extra are restored from its bytes.
  QCOMPARE(d.modelId, 7);
  QCOMPARE(int(d.block[1]), 0x23);
  QCOMPARE(int(d.extra[4]), 9);
  QCOMPARE(d.currentPath, dir.file("plan.RX07"));
  QCOMPARE(f.window.modelCombo()->currentData().toInt(), 7);
  QVERIFY(!f.window.action(kImageProcessing)->isEnabled());
  QVERIFY(f.window.action(kKeyboardTable)->isEnabled());

  // A file that names no model is refused with a message and changes nothing.
  f.files.opens = {dir.file("plan.txt")};
  // An empty plan.txt is created, so the refusal comes from the name and not from a missing file.
  QFile(QString::fromStdString(dir.file("plan.txt"))).open(QIODevice::WriteOnly);
  f.prompter.shown.clear();
  f.window.run(kOpen);
  QCOMPARE(d.modelId, 7);
  QCOMPARE(f.prompter.shown.front().caption, std::string("Error"));
}

void MainWindowTest::openingAnRx02FileLeavesTheSelectorEmpty() {
  TempDir dir;
  Fixture f;
  f.choose(4);
  f.files.opens = {zeroSettingsFile(dir, "old.RX02")};
  uitest::onNextModal([](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
  f.window.run(kOpen);
  // The model 2 file loads, but the selector has no entry for it and shows nothing, so
  // currentIndex is -1.
  QCOMPARE(f.window.document().modelId, 2);
  QCOMPARE(f.window.modelCombo()->currentIndex(), -1);
}

void MainWindowTest::anOddLengthFileIsToldAndReplacedOnlyWhenAsked() {
  TempDir dir;
  const std::string path = dir.file("photo.RX07");
  const std::string junk(13594, 'Z');
  veltrix::test::spit(path, junk);
  Fixture f;
  f.files.opens = {path};
  uitest::onNextModal([](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
  f.window.run(kOpen);
  // The status bar reports the odd length after opening.
  QVERIFY(f.window.statusBar()->currentMessage().contains("is 13594 bytes long"));
  Document& d = f.window.document();
  d.modified = true;
  // Saving over a file of the wrong length asks first. No leaves the file untouched and the
  // document still modified.
  f.prompter.answers = {Answer::No};
  f.window.run(kSave);
  QCOMPARE(veltrix::test::slurp(path), junk);
  QVERIFY(d.modified);
  QVERIFY(f.prompter.shown.back().question);
  f.prompter.answers = {Answer::Yes};
  f.window.run(kSave);
  // Yes replaces the junk with a 562-byte block.
  QCOMPARE(QFile(QString::fromStdString(path)).size(), qint64(562));
  QVERIFY(!d.modified);
}

void MainWindowTest::saveWaitsForAnotherWriterThenSaysWhy() {
  TempDir dir;
  Fixture f;
  f.choose(7);
  f.files.saves = {dir.file("plan")};
  f.window.run(kSaveAs);
  const std::string path = dir.file("plan.RX07");
  const std::string before = veltrix::test::slurp(path);
  Document& d = f.window.document();
  d.block[1] = 0x24;
  d.modified = true;
  {
    // While this lock holds the file, Save reports the message below and leaves both the file and
    // the modified flag as they were.
    SettingsFileLock other(path, 0);
    QVERIFY(other.status().ok);
    f.prompter.shown.clear();
    f.window.run(kSave);
    QCOMPARE(f.prompter.shown.size(), std::size_t(1));
    QCOMPARE(f.prompter.shown[0].text, "\"" + path + "\" is being changed by another program");
    QCOMPARE(veltrix::test::slurp(path), before);
    QVERIFY(d.modified);
  }
  // Once the lock's scope has ended, the same Save succeeds.
  f.window.run(kSave);
  QVERIFY(!d.modified);
}

void MainWindowTest::aboutBoxNamesTheVersion() {
  Fixture f;
  f.window.show();
  QVERIFY(QTest::qWaitForWindowActive(&f.window));
  QString title, text;
  uitest::onNextModal([&](QWidget* w) {
    title = w->windowTitle();
    // The version is taken from the label whose text begins with "Veltrix".
    for (QLabel* l : w->findChildren<QLabel*>())
      if (l->text().startsWith("Veltrix")) text = l->text();
    w->close();
  });
  QTest::keyClick(&f.window, Qt::Key_A, Qt::ControlModifier);
  QCOMPARE(title, QString("The Veltrix"));
  QCOMPARE(text, QString("Veltrix (v1.97b)"));
}

void MainWindowTest::messageBoxesAreAsWideAsTheirTitles() {
  QWidget owner;
  owner.show();
  // QtPrompter shows real message boxes, so their widths can be measured.
  QtPrompter prompter(&owner);
  QFont bold = QApplication::font();
  bold.setBold(true);
  // Title, text: a short text under a long title, as "Read Scanner Settings" shows.
  for (const auto& [title, text] :
       {std::pair{"Read Scanner Settings", "OK."}, std::pair{"Prepare to Read Data", "Go"}}) {
    int width = 0;
    uitest::onNextModal([&](QWidget* w) {
      width = w->width();
      w->close();
    });
    prompter.message(title, text, Icon::Information);
    // The frame draws the title in bold beside its icon and buttons (about 100 pixels).
    QVERIFY2(width >= QFontMetrics(bold).horizontalAdvance(title) + 100, title);
  }
  Fixture f;
  f.window.show();
  int width = 0;
  uitest::onNextModal([&](QWidget* w) {
    width = w->width();
    w->close();
  });
  f.window.run(kAbout);
  QVERIFY(width >= QFontMetrics(bold).horizontalAdvance("The Veltrix") + 100);
}

// A double click in the file manager starts the window with the file: its model, its report,
// no sheet over it; a file that cannot be read says why and leaves the window as it was.
void MainWindowTest::fileGivenOnTheCommandLineOpens() {
  TempDir dir;
  Fixture f;
  // openFile returns true and shows no sheet. Model, path, selector and report are all filled from
  // the file.
  QVERIFY(f.window.openFile(zeroSettingsFile(dir, "plan.RX07")));
  QCOMPARE(f.window.document().modelId, 7);
  QCOMPARE(f.window.document().currentPath, dir.file("plan.RX07"));
  QCOMPARE(f.window.modelCombo()->currentData().toInt(), 7);
  QVERIFY(f.window.reportView()->topLevelItemCount() > 0);
  QVERIFY(f.prompter.shown.empty());

  // A missing file returns false, shows one Error, and keeps the earlier file's path.
  QVERIFY(!f.window.openFile(dir.file("gone.RX07")));
  QCOMPARE(f.prompter.shown.size(), std::size_t(1));
  QCOMPARE(f.prompter.shown[0].caption, std::string("Error"));
  QCOMPARE(f.window.document().currentPath, dir.file("plan.RX07"));
}

void MainWindowTest::reportFilterAndChangedLines() {
  // Each line has its text, its depth and whether it differs from the factory value. Depth 0 lines
  // are groups, and the leaves are Scanning Mode, Reread Delay and Baud Rate, three in all.
  const std::vector<ReportLine> current = {{"Scanner", 0, false},
                                           {"Scanning Mode : Continue", 1, true},
                                           {"Reread Delay : 0.4 sec", 1, false},
                                           {"Interface", 0, false},
                                           {"USB HID", 1, true},
                                           {"Baud Rate : 9600", 2, true}};
  ReportView view;
  view.setLines(current);
  QCOMPARE(view.topLevelItemCount(), 2);
  QVERIFY(!view.topLevelItem(0)->isExpanded());
  QCOMPARE(view.visibleLeafCount(), 3);
  // The filter keeps only the Reread Delay leaf, expands its group, and hides the Interface group.
  view.setFilterText("reread");
  QCOMPARE(view.visibleLeafCount(), 1);
  QVERIFY(view.topLevelItem(0)->isExpanded());
  QVERIFY(view.topLevelItem(1)->isHidden());
  // A matching group shows what it holds.
  view.setFilterText("interface");
  QCOMPARE(view.visibleLeafCount(), 1);
  QVERIFY(!view.topLevelItem(1)->child(0)->child(0)->isHidden());
  view.setFilterText("");
  // Changed-only keeps Scanning Mode and Baud Rate, the two flagged leaves, and hides Reread
  // Delay.
  view.setChangedOnly(true);
  QCOMPARE(view.visibleLeafCount(), 2);
  QVERIFY(view.topLevelItem(0)->child(1)->isHidden());
  view.setChangedOnly(false);
  QCOMPARE(view.visibleLeafCount(), 3);
}

void MainWindowTest::changedViewFollowsTheBlockNotTheText() {
  Fixture f;
  f.choose(5);
  Document& doc = f.window.document();
  doc.block[0] = 0;  // RS-232: the suffix now reads "[CR]", its lines are at factory values
  doc.block.set(field::kScanningMode, 1);  // Continuous
  doc.block.set(field::kReReadDelay, 7);
  f.window.rebuildReport();
  // The changed view compares block values with the defaults. The suffix lines whose text now
  // reads "[CR]" are still at factory values, so they are not listed.
  f.window.changedOnlyBox()->setChecked(true);
  QStringList shown;
  // The iterator walks every item. Only visible items without children are collected.
  for (QTreeWidgetItemIterator it(f.window.reportView()); *it; ++it)
    if (!(*it)->isHidden() && (*it)->childCount() == 0) shown << (*it)->text(0);
  QCOMPARE(shown, QStringList({"Scanning Mode : Continuous", "Re-read Delay : 5 sec",
                               "Scanner Interface : RS-232"}));
}

void MainWindowTest::titleAndTreeKeepTheUsersView() {
  TempDir dir;
  Fixture f;
  f.choose(5);
  Document& d = f.window.document();
  d.modified = true;
  f.window.rebuildReport();
  QCOMPARE(f.window.windowTitle(), QString("Veltrix v1.97*"));
  f.files.saves = {dir.file("plan")};
  f.window.run(kSaveAs);
  // After Save As the title names the file. Marking the document modified again appends "*".
  QCOMPARE(f.window.windowTitle(), QString("Veltrix v1.97 - plan.RX05"));
  d.modified = true;
  f.window.rebuildReport();  // what Configure OK does
  QCOMPARE(f.window.windowTitle(), QString("Veltrix v1.97 - plan.RX05*"));

  // The branches the user opened stay open across a rebuild and a filter.
  ReportView* tree = f.window.reportView();
  // open lists the texts of the expanded top-level items.
  auto open = [&] {
    QStringList out;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
      if (tree->topLevelItem(i)->isExpanded()) out << tree->topLevelItem(i)->text(0);
    return out;
  };
  tree->topLevelItem(1)->setExpanded(true);  // Scanner
  f.window.rebuildReport();
  QCOMPARE(open(), QStringList{"Scanner"});
  f.window.searchBox()->setText("suffix");
  // The filter expands the Symbology branch that holds the match, and the empty note stays hidden.
  QVERIFY(open().contains("Symbology"));
  QVERIFY(tree->emptyNote()->isHidden());
  f.window.searchBox()->setText("no such setting");
  QVERIFY(!tree->emptyNote()->isHidden());
  QCOMPARE(tree->emptyNote()->text(), QString("No setting matches \"no such setting\"."));
  // After a rebuild under a filter, clearing the filter restores only the branch the user had
  // opened.
  f.window.rebuildReport();  // a rebuild under a filter keeps the user's branches aside
  f.window.searchBox()->clear();
  QVERIFY(tree->emptyNote()->isHidden());
  QCOMPARE(open(), QStringList{"Scanner"});
}

void MainWindowTest::fileDialogsOfferEveryModelButRx02() {
  const QStringList filters = settingsFilters();
  // The 20 filters cover every model except 2, so index 1 is RX03.
  QCOMPARE(filters.size(), 20);
  QCOMPARE(filters[0], QString("Scanner RX01 settings (*.RX01)"));
  QCOMPARE(filters[1], QString("Scanner RX03 settings (*.RX03)"));
  QCOMPARE(filters[19], QString("Scanner RX21 settings (*.RX21)"));
  // Model 0 has no filter of its own, so the first one is used.
  QCOMPARE(initialFilter(0), filters[0]);
  QCOMPARE(initialFilter(7), QString("Scanner RX07 settings (*.RX07)"));

  QFileDialog save;
  // A non-native dialog lets the test read back its filters, suffix and options.
  save.setOption(QFileDialog::DontUseNativeDialog);
  setUpSettingsDialog(save, 7, true);
  QCOMPARE(save.nameFilters(), filters);
  QCOMPARE(save.selectedNameFilter(), QString("Scanner RX07 settings (*.RX07)"));
  QCOMPARE(save.defaultSuffix(), QString("RX07"));
  QVERIFY(save.acceptMode() == QFileDialog::AcceptSave);
  // Overwrite confirmation stays on for the save dialog.
  QVERIFY(!save.testOption(QFileDialog::DontConfirmOverwrite));

  QFileDialog open;
  open.setOption(QFileDialog::DontUseNativeDialog);
  setUpSettingsDialog(open, 0, false);
  QVERIFY(open.fileMode() == QFileDialog::ExistingFile);
  QCOMPARE(open.selectedNameFilter(), filters[0]);
}

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
