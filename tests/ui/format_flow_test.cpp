// The format editing and driver licence pages offscreen: a format configured through the
// tabbed editing format sheet and its field dialog, and a licence sequence built in the lists.
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "model/format_record.h"
#include "model/values.h"
#include "ui/form_view.h"
#include "ui/settings_sheet.h"
#include "ui/tabbed_dialog.h"
#include "ui_test_support.h"

using namespace veltrix;
using namespace veltrix::ui;
using veltrix::test::ScriptedPrompter;
using veltrix::uitest::onModal;
using veltrix::uitest::showPage;
using veltrix::uitest::widget;

namespace {

// Drives two pages of the settings sheet offscreen and then checks the bytes they leave in the
// document's block: Format Editing with its tabbed "Configure Editing Format" dialog and nested
// field dialog, and Driver License Parsing with its element and sequence lists. typeInto replaces
// a spin box's whole text by selecting the inner line edit first, so the keystrokes overwrite the
// old value instead of being appended to it. Each modal handler is registered with onModal before
// the click that opens its dialog, and the Field1 handler is registered inside the outer one.
// Results are read only after sheet.accept(), through FormatRecord::load and through raw offsets
// into the block.
void typeInto(QSpinBox* spin, const QString& text) {
  spin->findChild<QLineEdit*>()->selectAll();
  QTest::keyClicks(spin, text);
}

}  // namespace

class FormatFlowTest : public QObject {
  Q_OBJECT
 private slots:
  void formatConfiguredThroughTheSheet();
  void licenceSequenceFromTheLists();
};

void FormatFlowTest::formatConfiguredThroughTheSheet() {
  ScriptedPrompter prompter;
  Document doc;
  doc.selectModel(12);
  SettingsSheetDialog sheet(doc, prompter, nullptr);
  sheet.show();
  FormView* page = showPage(sheet, "Format Editing");
  QVERIFY(page);
  widget<QCheckBox>(page, "enableFormat1")->click();
  widget<QRadioButton>(page, "stampEnd")->click();
  QCOMPARE(doc.block.get(field::kTimeStamp), 2u);  // written at once
  QVERIFY(page->widget("stampMore")->isEnabled());

  QString sequenceShown;
  bool refusedKeptOpen = false;
  // The handler runs when the dialog opened by the configure1 click appears. QVERIFY inside a
  // lambda only returns from the lambda, so its outcomes are copied into sequenceShown and
  // refusedKeptOpen and checked after the click returns.
  onModal("Configure Editing Format", [&](QWidget* w) {
    auto* d = qobject_cast<TabbedFormDialog*>(w);
    QVERIFY(d);
    QCOMPARE(d->tabs()->count(), 3);
    QCOMPARE(d->tabs()->tabText(2), QString("Transmission Sequence"));
    FormView* cond = d->view(0);
    // Clearing every code type makes the accept below fail, which is the refusal this block
    // checks.
    QTest::mouseClick(widget<QPushButton>(cond, "clearAll"), Qt::LeftButton);
    // No code type: the sheet says so and stays open.
    d->accept();
    // This records two things: the dialog is still visible after accept, and code39 is still
    // unchecked, so the refusal changed nothing.
    refusedKeptOpen = d->isVisible() && !widget<QCheckBox>(cond, "code39")->isChecked();
    widget<QCheckBox>(cond, "code128")->click();
    typeInto(widget<QSpinBox>(cond, "minLength"), "10");
    typeInto(widget<QSpinBox>(cond, "maxLength"), "300");
    // Typing 300 is clamped by the spin box's maximum, so cleanText reads 254. The 20 typed next
    // gives the 10..20 range that is read back from the record.
    QCOMPARE(widget<QSpinBox>(cond, "maxLength")->cleanText(), QString("254"));
    typeInto(widget<QSpinBox>(cond, "maxLength"), "20");

    d->tabs()->setCurrentIndex(1);
    FormView* fields = d->view(1);
    typeInto(widget<QSpinBox>(fields, "fieldCount"), "2");
    QVERIFY(fields->widget("field1")->isEnabled());
    QVERIFY(!fields->widget("field2")->isEnabled());
    // This handler is registered before the field1 click below. It runs inside the outer handler
    // while the Field1 dialog is modal over the tabbed dialog.
    onModal("Field1 Parameters", [](QWidget* f) {
      auto* byLength = f->findChild<QRadioButton*>("byLength");
      QVERIFY(byLength);
      // Choosing byLength is what enables the length spin box, so the click has to come before the
      // enabled check.
      byLength->click();
      auto* length = f->findChild<QSpinBox*>("length");
      QVERIFY(length && length->isEnabled());
      typeInto(length, "5");
      static_cast<QDialog*>(f)->accept();
    });
    QTest::mouseClick(widget<QPushButton>(fields, "field1"), Qt::LeftButton);

    d->tabs()->setCurrentIndex(2);
    FormView* seq = d->view(2);
    // A long sequence wraps in its box: the sheet keeps its width, and the tooltip the text.
    QApplication::processEvents();
    const int width = d->width();
    QString longest;
    QTest::mouseClick(widget<QPushButton>(seq, "seqClear"), Qt::LeftButton);
    // Even i clicks seqAdditional5 and odd i clicks seqNull. The tooltip must therefore hold
    // "[A5][Null]" six times over, even though the label wraps it inside the fixed width.
    for (int i = 0; i < 12; ++i) {
      QTest::mouseClick(widget<QPushButton>(seq, i % 2 ? "seqNull" : "seqAdditional5"),
                        Qt::LeftButton);
      longest += i % 2 ? "[Null]" : "[A5]";
    }
    QApplication::processEvents();
    QCOMPARE(d->width(), width);
    QCOMPARE(widget<QLabel>(seq, "sequence")->toolTip(), longest);
    // seqClear empties the sequence, and the three clicks build "[F1][A1][F2]". The same order is
    // stored as the bytes 1, 7, 2.
    for (const char* b : {"seqClear", "seqField1", "seqAdditional1", "seqField2"})
      QTest::mouseClick(widget<QPushButton>(seq, b), Qt::LeftButton);
    // U+200B (zero-width space) characters are stripped, so only the visible tokens are compared.
    sequenceShown = widget<QLabel>(seq, "sequence")->text().remove(QChar(0x200B));
    d->accept();
  });
  // The click returns only after the handler's final accept has closed the dialog.
  QTest::mouseClick(widget<QPushButton>(page, "configure1"), Qt::LeftButton);
  QVERIFY(refusedKeptOpen);
  // The first prompter message is the refusal triggered by the empty code-type accept.
  QCOMPARE(prompter.texts().front(), std::string("You must select one code type at least."));
  QCOMPARE(sequenceShown, QString("[F1][A1][F2]"));
  sheet.accept();

  // Format record 0 is read back from the block after the sheet's accept has committed the
  // dialog's edits.
  const auto f = format::FormatRecord::load(doc.block, 0, 768);
  QVERIFY(doc.block.on(field::formatEnable(0)));
  QCOMPARE(int(f.record[1]), 0x01);
  QCOMPARE(f.minLength(), 10u);
  QCOMPARE(f.maxLength(), 20u);
  QCOMPARE(f.fieldCount(), 2u);
  QCOMPARE(f.fieldLength(1), 5u);
  QCOMPARE(f.sequence(), (std::vector<uint8_t>{1, 7, 2}));
}

void FormatFlowTest::licenceSequenceFromTheLists() {
  ScriptedPrompter prompter;
  Document doc;
  doc.selectModel(5);
  SettingsSheetDialog sheet(doc, prompter, nullptr);
  sheet.show();
  FormView* page = showPage(sheet, "Driver License Parsing");
  QVERIFY(page);
  // Enabling parsing alone leaves the elements list hidden. The list appears only once the
  // sequence tab is chosen.
  widget<QCheckBox>(page, "enableParsing")->click();
  QVERIFY(page->widget("elements")->isHidden());
  // The two views are the tabs of a tab control.
  auto* tabs = widget<QTabBar>(page, "tabSequence");
  QVERIFY(tabs);
  QCOMPARE(tabs->count(), 2);
  QCOMPARE(tabs->tabText(0), QString("Field Settings"));
  QCOMPARE(tabs->tabText(1), QString("Transmission Sequence"));
  QCOMPARE(tabs->currentIndex(), 0);
  // The click lands on the centre of tab 1's rectangle. The page's form then records the tab
  // choice as the tabSequence control being checked.
  QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
  QVERIFY(page->form().control("tabSequence").checked);
  auto* elements = widget<QListWidget>(page, "elements");
  QVERIFY(elements && !elements->isHidden());
  QVERIFY(page->widget("separator1")->isHidden());
  // With the sequence tab shown, separator1 is hidden and the elements list offers 69 entries.
  QCOMPARE(elements->count(), 69);
  // The list takes the height of the page rather than a few rows above an empty half.
  QApplication::processEvents();
  // The list's bottom edge is mapped into page coordinates. On a 400-pixel page it must lie below
  // 300.
  const int listBottom = elements->mapTo(page, QPoint(0, elements->height())).y();
  QVERIFY2(listBottom > page->height() * 3 / 4,
           qPrintable(QString("%1 of %2").arg(listBottom).arg(page->height())));
  // Add, move up and move down are arrow buttons that still say what they do.
  for (const char* name : {"add", "moveUp", "moveDown"}) {
    auto* b = widget<QPushButton>(page, name);
    // Each arrow button has no text but has an icon, and its accessible name equals its tooltip.
    QVERIFY2(b->text().isEmpty() && !b->icon().isNull(), name);
    QVERIFY2(!b->toolTip().isEmpty() && b->accessibleName() == b->toolTip(), name);
  }
  // Six elements: the names, then the licence number, class and expiry.
  for (int code : {2, 3, 4, 17, 18, 27}) elements->item(code - 1)->setSelected(true);
  QTest::mouseClick(widget<QPushButton>(page, "add"), Qt::LeftButton);
  auto* sequence = widget<QListWidget>(page, "sequence");
  QCOMPARE(sequence->count(), 6);
  QCOMPARE(sequence->item(5)->text(), QString("License Expiration Date"));
  // After an add, the last appended item is selected, so moveUp acts on it.
  QVERIFY(sequence->item(5)->isSelected());
  // moveUp swaps the selected item with the one above it and keeps it selected. The stored order
  // therefore ends 27, 18, followed by a 0 byte.
  QTest::mouseClick(widget<QPushButton>(page, "moveUp"), Qt::LeftButton);
  QCOMPARE(sequence->item(4)->text(), QString("License Expiration Date"));
  QVERIFY(sequence->item(4)->isSelected());
  sheet.accept();
  const uint8_t* at = doc.block.data() + field::kLicenceSequenceAt;
  QCOMPARE(std::vector<uint8_t>(at, at + 7), (std::vector<uint8_t>{2, 3, 4, 17, 27, 18, 0}));
  QVERIFY(doc.block.on(field::kDriverLicenseParsing));
}

QTEST_MAIN(FormatFlowTest)
#include "format_flow_test.moc"
