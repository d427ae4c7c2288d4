// The output sequence, Code Length and Code ID pages through their widgets, offscreen: one flow
// each on RX05 and RX12, checked in the block, the settings report and the configuration sheet.
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <functional>
#include <memory>

#include "editor/code_id_page.h"
#include "editor/grid_editor.h"
#include "sheet/config_sheet.h"
#include "sheet/report.h"
#include "ui/form_view.h"
#include "ui/settings_sheet.h"
#include "ui_test_support.h"

using namespace veltrix;
using namespace veltrix::ui;
using veltrix::test::ScriptedPrompter;
using veltrix::uitest::onModal;
using veltrix::uitest::showPage;
using veltrix::uitest::typeInto;
using veltrix::uitest::widget;

namespace {

// Qt emits activated only for a user's choice, never for setCurrentIndex, so the helper emits it
// by hand to run the path a click would. A text missing from the box fails the check with that
// text as its message.
void pick(QComboBox* box, const QString& text) {
  const int i = box->findText(text);
  QVERIFY2(i >= 0, qPrintable(text));
  box->setCurrentIndex(i);
  emit box->activated(i);
}

// The report is rebuilt from the document on every call, and only a whole line matches, so "Code
// 39 : " does not match "Code 39 : [Q]".
bool reportHas(const Document& doc, const std::string& line) {
  for (const ReportItem& item : buildReport(doc))
    if (item.text == line) return true;
  return false;
}

// Whether the configuration sheet of the document holds a caption.
bool sheetHas(const Document& doc, const std::string& caption) {
  // The sheet is built with empty options and a fresh prompter. When the caption is missing, the
  // whole text is logged so the failure shows what was there instead.
  ScriptedPrompter prompter;
  const std::string text = sheet::buildConfigurationSheet(doc, {}, prompter).text;
  if (text.find(caption) != std::string::npos) return true;
  qWarning("%s not in the sheet:\n%s", caption.c_str(), text.c_str());
  return false;
}

// A document of one model with its sheet shown on one tab; `prepare` changes the document
// before the sheet opens.
struct OpenSheet {
  // The prompter and the document are declared before the dialog. Members are destroyed in reverse
  // order, so the dialog that refers to them goes first.
  ScriptedPrompter prompter;
  Document doc;
  std::unique_ptr<SettingsSheetDialog> sheet;
  FormView* page = nullptr;
  // The model is selected before `prepare` runs, and the dialog is built after it, so the sheet
  // reads the prepared document. `page` is null when the tab is not found, which each test checks.
  OpenSheet(int model, const QString& tab, const std::function<void(Document&)>& prepare = {}) {
    doc.selectModel(model);
    if (prepare) prepare(doc);
    sheet = std::make_unique<SettingsSheetDialog>(doc, prompter, nullptr);
    sheet->show();
    page = showPage(*sheet, tab);
  }
};

// Clicks a key-code field and builds its new text in the grid editor: cleared, then one cell
// per code.
void editKeyCode(QWidget* field, std::vector<int> codes) {
  // The handler must be registered before the click, because the grid editor opens modally and the
  // click returns only after it closes. `edited` proves the dialog really appeared. Each code maps
  // to row code/16 and column code%16: for example, 'Q' is 81, giving row 5, column 1.
  bool edited = false;
  onModal("The Grid Control", [&](QWidget* w) {
    auto* grid = w->findChild<QTableWidget*>("grid");
    QTest::mouseClick(w->findChild<QPushButton*>("clear"), Qt::LeftButton);
    for (int code : codes) emit grid->cellClicked(code / 16, code % 16);
    static_cast<QDialog*>(w)->accept();
    edited = true;
  });
  QTest::mouseClick(field, Qt::LeftButton);
  QVERIFY(edited);
}

}  // namespace

// QTEST_MAIN runs these private slots in the order they are declared, each on both models.
class CodePagesTest : public QObject {
  Q_OBJECT
 private slots:
  void outputSequenceOfThreeCodes();
  void codeLengthSwitchedOff();
  void codeIdsEditedAndPresetApplied();
  void cancelAfterCodeIdDialogOkChangesNothing();
};

void CodePagesTest::outputSequenceOfThreeCodes() {
  for (int model : {5, 12}) {
    OpenSheet o(model, "Output Seq.");
    FormView* page = o.page;
    QVERIFY(page);
    // The slot's type box stays disabled until the mode allows a sequence.
    QVERIFY(!widget<QComboBox>(page, "codeType1")->isEnabled());
    pick(widget<QComboBox>(page, "mode"), "Enforce");
    QVERIFY(widget<QComboBox>(page, "codeType1")->isEnabled());
    pick(widget<QComboBox>(page, "codeType1"), "Code 39");
    typeInto(page->widget("length1"), "12");
    typeInto(page->widget("match1"), "Xy");
    // The match field keeps one character, so the "y" is dropped.
    QCOMPARE(widget<QLineEdit>(page, "match1")->text(), QString("X"));
    // Slot 2 stays empty: the normaliser moves slots 3 and 4 up.
    pick(widget<QComboBox>(page, "codeType3"), "EAN-13");
    typeInto(page->widget("length3"), "13");
    pick(widget<QComboBox>(page, "codeType4"), "Code 128");
    typeInto(page->widget("length4"), "120");
    o.sheet->accept();
    const Document& doc = o.doc;
    // Each slot is four bytes from offset 36: the type, two length bytes holding two decimal
    // digits each, then the match character. For example, 120 is stored as 0x01, 0x20. Slot 3
    // lands in the second group because slot 2 was left empty, and the last group is all zero.
    const uint8_t want[] = {65, 0x00, 0x12, 'X', 80, 0x00, 0x13, 0, 73, 0x01, 0x20, 0, 0, 0, 0, 0};
    for (std::size_t i = 0; i < sizeof want; ++i) QCOMPARE(int(doc.block[36 + i]), int(want[i]));
    QVERIFY(reportHas(doc, "Output Sequence : Enforce"));
    QVERIFY(reportHas(doc, "Code Type : Code 39"));
    QVERIFY(reportHas(doc, "Code Type : EAN-13"));
    QVERIFY(reportHas(doc, "Code Length : 120"));
    QVERIFY(sheetHas(doc, "<Edit Output Sequence>"));
  }
}

void CodePagesTest::codeLengthSwitchedOff() {
  for (int model : {5, 12}) {
    OpenSheet o(model, "Code Length", [](Document& doc) {
      // The same block is copied into the defaults, so the switched-on bit is also the starting
      // default that the later switch-off is measured against.
      doc.block.set(bit(100, 0), 1);
      doc.defaults = doc.block;
    });
    FormView* page = o.page;
    QVERIFY(page);
    auto* code39 = widget<QCheckBox>(page, "code39");
    QVERIFY(code39->isChecked());
    code39->click();
    QVERIFY(!page->form().control("code39").checked);
    QCOMPARE(widget<QCheckBox>(page, "telepen")->isEnabled(), false);
    o.sheet->accept();
    const Document& doc = o.doc;
    QCOMPARE(doc.block.get(bit(100, 0)), 0u);
    QVERIFY(reportHas(doc, "Code 39 : Disable"));
    QVERIFY(sheetHas(doc, "<Disable Code 39>"));
  }
}

void CodePagesTest::codeIdsEditedAndPresetApplied() {
  for (int model : {5, 12}) {
    OpenSheet o(model, "Code ID");
    FormView* page = o.page;
    QVERIFY(page);
    // The 2D dialog button is disabled on RX12 only.
    QCOMPARE(widget<QPushButton>(page, "more2D")->isEnabled(), model != 12);
    QTest::mouseClick(widget<QPushButton>(page, "set3"), Qt::LeftButton);
    // Applying set 3 rewrites the fields at once, before any edit is made.
    QCOMPARE(widget<QLineEdit>(page, "id0")->text(), QString("[Y]"));
    editKeyCode(page->widget("id0"), {'Q'});
    // Two codes in one field take two consecutive bytes: 119 and 120.
    editKeyCode(page->widget("id8"), {'K', '1'});
    QCOMPARE(widget<QLineEdit>(page, "id8")->text(), QString("[K][1]"));
    o.sheet->accept();
    const Document& doc = o.doc;
    QCOMPARE(int(doc.block[103]), int('Q'));
    QCOMPARE(int(doc.block[119]), int('K'));
    QCOMPARE(int(doc.block[120]), int('1'));
    QCOMPARE(int(doc.block[125]), int('A'));  // EAN 13 of Set 3
    QCOMPARE(doc.codeIdSet, 3);
    QVERIFY(reportHas(doc, "Select Code ID Set 3"));
    QVERIFY(reportHas(doc, "Code 39 : [Q]"));
    QVERIFY(reportHas(doc, "Code 128 : [K][1]"));
    QVERIFY(sheetHas(doc, "<Set 3>"));
    QVERIFY(sheetHas(doc, "<Code 128>"));
  }
}

void CodePagesTest::cancelAfterCodeIdDialogOkChangesNothing() {
  for (int model : {5, 12}) {
    OpenSheet o(model, "Code ID");
    FormView* page = o.page;
    Document& doc = o.doc;
    const SettingsBlock before = doc.block;
    QTest::mouseClick(widget<QPushButton>(page, "set1"), Qt::LeftButton);
    // The set's identifiers reach the document at once. This is why the cancel below must restore
    // the earlier block, not merely skip a write.
    QVERIFY(doc.block != before);  // the set's dialog identifiers are written at once
    bool shown = false;
    // The title must match exactly, including its trailing space. The handler is registered before
    // "more1D" is clicked, for the same reason as in editKeyCode.
    onModal("1D - Code ID ", [&](QWidget* w) {
      auto* view = w->findChild<FormView*>();
      QVERIFY(view);
      QCOMPARE(qobject_cast<QLineEdit*>(view->widget("id17"))->text(), QString("[G]"));
      editKeyCode(view->widget("id19"), {'E'});
      static_cast<QDialog*>(w)->accept();
      shown = true;
    });
    QTest::mouseClick(widget<QPushButton>(page, "more1D"), Qt::LeftButton);
    QVERIFY(shown);
    QCOMPARE(int(doc.block[588]), int('E'));
    QCOMPARE(doc.codeIdSet, 1);
    // Rejecting the sheet restores both the block and codeIdSet, undoing the edits made through
    // the nested dialog as well.
    o.sheet->reject();
    QVERIFY(doc.block == before);
    QCOMPARE(doc.codeIdSet, 0);
    QVERIFY(reportHas(doc, "Code 39 : "));
    QVERIFY(!reportHas(doc, "Select Code ID Set 1"));
  }
}

// The moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(CodePagesTest)
#include "code_pages_test.moc"
