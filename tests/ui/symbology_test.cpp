// The Symbology page and its dialogs in the window, offscreen: what the user sets there reaches
// the block and the report tree.
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidgetItemIterator>

#include "model/values.h"
#include "sheet/config_sheet.h"
#include "ui/form_view.h"
#include "ui/report_view.h"
#include "ui/settings_sheet.h"
#include "ui_test_support.h"

using namespace veltrix;
using namespace veltrix::ui;
using veltrix::uitest::expectBound;
using veltrix::uitest::Fixture;
using veltrix::uitest::onModal;
using veltrix::uitest::reportHas;

namespace {

// Returns the first FormView found among the dialog's children, or nullptr when the dialog holds
// none.
FormView* viewOf(QWidget* dialog) { return dialog->findChild<FormView*>(); }

template <class W>
W* widget(FormView* v, const char* name) {
  // The cast yields nullptr both when no widget is bound to the name and when the bound widget is
  // of another Qt class; only a warning is printed, and callers here dereference the result
  // directly.
  auto* w = qobject_cast<W*>(v->widget(name));
  if (!w) qWarning("no widget %s", name);
  return w;
}

void typeInto(QSpinBox* spin, const QString& text) {
  // Selecting the spin box's inner text first makes the typed digits replace the current value
  // rather than being inserted beside it.
  spin->findChild<QLineEdit*>()->selectAll();
  QTest::keyClicks(spin, text);
}

}  // namespace

class SymbologyTest : public QObject {
  Q_OBJECT
 private slots:
  void pageAndDialogsReachTheReport_data();
  void pageAndDialogsReachTheReport();
  void gs1DataBarCheckboxOpensItsDialog();
};

void SymbologyTest::pageAndDialogsReachTheReport_data() {
  // Each row runs the test below once, with model 5 and then with model 7, which behave
  // differently for the Code 39 length.
  QTest::addColumn<int>("model");
  QTest::newRow("RX05") << 5;
  QTest::newRow("RX07") << 7;
}

void SymbologyTest::pageAndDialogsReachTheReport() {
  QFETCH(int, model);
  Fixture f;
  f.window.show();
  f.choose(model);
  bool code39Seen = false, ean13Seen = false;
  // The handler is queued before the Configure action is triggered further down, because the sheet
  // opens modally and blocks; the handler then runs from the sheet's own event loop.
  onModal("SettingsSheet", [&](QWidget* w) {
    auto* sheet = qobject_cast<SettingsSheetDialog*>(w);
    QVERIFY(sheet);
    // Tab 2 is confirmed to be the Symbology page before the index is relied on for the page view.
    QCOMPARE(sheet->tabs()->tabText(2), QString("Symbology"));
    sheet->tabs()->setCurrentIndex(2);
    FormView* page = sheet->pageView(2);
    QVERIFY(page);
    expectBound(page, "filled");

    // Code 39: Max Length 40 and Verify Check Digit.
    onModal("Code 39 Parameters", [&](QWidget* d) {
      FormView* v = viewOf(d);
      QVERIFY(v);
      // RX07 keeps its Code 39 lengths fixed: the group is grayed.
      auto* length = widget<QSpinBox>(v, "length1");
      // The length spin box is enabled only for model 5, so only that model selects the max/min
      // mode and types 40.
      QCOMPARE(length->isEnabled(), model == 5);
      if (model == 5) {
        widget<QRadioButton>(v, "maxMinLength")->click();
        typeInto(length, "40");
      }
      widget<QCheckBox>(v, "verify")->click();
      expectBound(v, "code 39 edited");
      code39Seen = true;
      // Accepting the dialog keeps its edits, which the block checks after the sheet closes rely
      // on.
      static_cast<QDialog*>(d)->accept();
    });
    QTest::mouseClick(widget<QPushButton>(page, "code39Configure"), Qt::LeftButton);
    QVERIFY(code39Seen);

    // EAN 13 with the Addon 2 variant.
    onModal("EAN 13 Parameters", [&](QWidget* d) {
      FormView* v = viewOf(d);
      widget<QCheckBox>(v, "addon2")->click();
      ean13Seen = true;
      static_cast<QDialog*>(d)->accept();
    });
    QTest::mouseClick(widget<QPushButton>(page, "ean13Configure"), Qt::LeftButton);
    QVERIFY(ean13Seen);

    // The click flips the UPCA box off, which must also disable its Configure button; the block
    // check below expects kEnableUpca to be 0.
    widget<QCheckBox>(page, "upca")->click();
    QVERIFY(!widget<QPushButton>(page, "upcaConfigure")->isEnabled());
    auto* letterCase = widget<QComboBox>(page, "letterCase");
    letterCase->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, the user-only signal, so it is emitted here as a
    // real pick would be; index 1 is reported as Upper Case.
    emit letterCase->activated(1);
    expectBound(page, "edited");
    sheet->accept();
  });
  // Returns only after the handler above has accepted the sheet, so the document holds the edits
  // from here on.
  f.window.action(kConfigure)->trigger();

  const Document& d = f.window.document();
  if (model == 5) QCOMPARE(d.block.codeLength(field::kLengthCode39At).first, 40u);
  QVERIFY(d.block.on(field::kCode39Verify));
  QCOMPARE(d.block.get(field::kEnableUpca), 0u);
  QCOMPARE(d.block.get(field::kLetterCase), 1u);
  QVERIFY(d.block.on(field::kEnableEan13Addon2));
  ReportView* tree = f.window.reportView();
  QVERIFY(reportHas(tree, "Letter Case : Upper Case"));
  QVERIFY(reportHas(tree, "Disable UPCA"));
  // The Max Length line appears in the report only for model 5, the only model where a length was
  // typed.
  QCOMPARE(reportHas(tree, "Max Length : 40"), model == 5);
  QVERIFY(reportHas(tree, "Verify Check Digit : Enable"));
  QVERIFY(reportHas(tree, "EAN 13 Addon 2 : Enable"));

  // The configuration sheet prints the same changes.
  const sheet::SheetText prn = sheet::buildConfigurationSheet(d, {}, f.prompter);
  const QString text = QString::fromStdString(prn.text);
  // The failure message carries the whole sheet text to show what was printed instead.
  for (const char* token : {"<Letter Case:Upper Case>", "<Verify Check Digit Enable>",
                            "100338<Disable No Addon>", "<Enable Addon 2>"})
    QVERIFY2(text.contains(token), qPrintable(QString(token) + " not in\n" + text));
  // Max Length 40 as its two digit barcodes.
  QCOMPARE(text.contains("102219<Max Length>109904<0x04>109900<0x00>"), model == 5);
}

void SymbologyTest::gs1DataBarCheckboxOpensItsDialog() {
  Fixture f;
  f.window.show();
  f.choose(7);
  // Starting with DataBar off makes the click below check the box and open its dialog.
  f.window.document().block.set(field::kEnableDataBar, 0);
  bool opened = false;
  onModal("SettingsSheet", [&](QWidget* w) {
    auto* sheet = qobject_cast<SettingsSheetDialog*>(w);
    sheet->tabs()->setCurrentIndex(2);
    FormView* page = sheet->pageView(2);
    auto* box = widget<QCheckBox>(page, "gs1DataBar");
    // Cancel in the dialog: the box stays unchecked.
    onModal("GS1 DataBar Parameters", [&](QWidget* d) {
      opened = true;
      static_cast<QDialog*>(d)->reject();
    });
    // Rejecting the dialog leaves the box unchecked, so the same click can be tried again.
    box->click();
    QVERIFY(opened);
    QVERIFY(!box->isChecked());
    // A fresh handler is needed because each onModal call serves one dialog only.
    onModal("GS1 DataBar Parameters", [&](QWidget* d) {
      widget<QCheckBox>(viewOf(d), "limited")->click();
      static_cast<QDialog*>(d)->accept();
    });
    box->click();
    QVERIFY(box->isChecked());
    QVERIFY(widget<QPushButton>(page, "gs1DataBarConfigure")->isEnabled());
    expectBound(page, "after the dialog");
    sheet->reject();
  });
  // The sheet is rejected, yet the block still holds 2 afterwards: the dialog's accept wrote the
  // value without waiting for the sheet.
  f.window.action(kConfigure)->trigger();
  // The dialog wrote at once: Cancel of the sheet keeps it.
  QCOMPARE(f.window.document().block.get(field::kEnableDataBar), 2u);
}

// Creates the application and runs every private slot, including both rows of the data-driven
// test.
QTEST_MAIN(SymbologyTest)
#include "symbology_test.moc"
