// The Scanner page's "2D Decode..." and "Multicode..." dialogs through their widgets, offscreen.
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include "editor/multicode_dialog.h"
#include "model/values.h"
#include "ui/form_view.h"
#include "ui/multicode_dialog.h"
#include "ui/settings_sheet.h"
#include "ui_test_support.h"

using namespace veltrix;
using namespace veltrix::ui;
using veltrix::test::ScriptedPrompter;
using veltrix::uitest::onModal;
using veltrix::uitest::typeInto;

namespace {

// Drives the settings sheet's 2D Decode and Multicode dialogs, and the multicode window built on
// editor::MulticodeDialog, through their widgets and the mouse, then checks the values written
// into the document. OpenScanner selects a model, builds the sheet and keeps its first page; sheet
// is declared after doc and prompter, so it is destroyed before them. drag presses, moves and
// releases over a RegionPicture in picture pixels, offset by kPictureX/kPictureY. Its move event
// is built by hand with LeftButton in the buttons mask, so the widget sees a drag rather than a
// hover. Each dialog's onModal handler is registered before the page button that opens it.
struct OpenScanner {
  ScriptedPrompter prompter;
  Document doc;
  std::unique_ptr<SettingsSheetDialog> sheet;
  FormView* page = nullptr;
  explicit OpenScanner(int model) {
    doc.selectModel(model);
    sheet = std::make_unique<SettingsSheetDialog>(doc, prompter, nullptr);
    sheet->show();
    // Page 0 is the page that holds the decode2D, scanningMode and multicode controls the tests
    // click.
    page = sheet->pageView(0);
  }
};

// Drags over the picture area from one point to another, in picture pixels.
void drag(RegionPicture* picture, QPoint from, QPoint to) {
  // Picture pixels are offset by the picture's position inside the widget. Point (0,0) is the
  // picture's top-left corner, not the widget's.
  const QPoint origin(RegionPicture::kPictureX, RegionPicture::kPictureY);
  QTest::mousePress(picture, Qt::LeftButton, {}, origin + from);
  QMouseEvent move(QEvent::MouseMove, QPointF(origin + to), picture->mapToGlobal(origin + to),
                   Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(picture, &move);
  QTest::mouseRelease(picture, Qt::LeftButton, {}, origin + to);
}

}  // namespace

class Imaging2DDialogsTest : public QObject {
  Q_OBJECT
 private slots:
  void tabbedDecodeDialogOfTheImageCaptureModel();
  void threeRegionsDrawnWithTheMouse();
  void selectImageKeepsThePictureWhenTheFileDoesNotDecode();
  void captureImageFromTheDemoScanner();
};

void Imaging2DDialogsTest::tabbedDecodeDialogOfTheImageCaptureModel() {
  OpenScanner o(15);
  bool shown = false;
  onModal("2D Decode Setting", [&](QWidget* w) {
    auto* dialog = static_cast<FormDialog*>(w);
    QTabWidget* tabs = dialog->tabs();
    QVERIFY(tabs);
    QCOMPARE(tabs->count(), 2);
    QCOMPARE(tabs->tabText(1), QString("Video Mode"));
    // Image Mode sits in a tab widget nested inside the first outer tab. Video Mode is the second
    // outer tab.
    auto* inner = tabs->widget(0)->findChild<QTabWidget*>();
    QVERIFY(inner);
    QCOMPARE(inner->tabText(0), QString("Image Mode"));
    auto* image = qobject_cast<FormView*>(inner->widget(0)->findChild<FormView*>());
    QVERIFY(image);
    auto* cropping = qobject_cast<QCheckBox*>(image->widget("imageCropping"));
    QVERIFY(!image->widget("cropTop")->isEnabled());
    cropping->click();
    QVERIFY(image->widget("cropTop")->isEnabled());
    // The value 2000 is clamped to 1023, and that clamped value is what reaches the block as a
    // 16-bit field at kCropTopAt.
    typeInto(image->widget("cropTop"), "2000");
    QCOMPARE(image->widget("cropTop")->findChild<QLineEdit*>()->text(), QString("1023"));
    dialog->accept();
    shown = true;
  });
  QTest::mouseClick(qobject_cast<QPushButton*>(o.page->widget("decode2D")), Qt::LeftButton);
  QVERIFY(shown);
  QCOMPARE(int(o.doc.block.u16(field::kCropTopAt)), 1023);
  QCOMPARE(int(o.doc.block.get(field::kImageCropping)), 1);
}

void Imaging2DDialogsTest::threeRegionsDrawnWithTheMouse() {
  OpenScanner o(5);
  auto* mode = qobject_cast<QComboBox*>(o.page->widget("scanningMode"));
  const int multicode = mode->findText("Multicode");
  mode->setCurrentIndex(multicode);
  // setCurrentIndex does not emit activated, which Qt emits only for user choices. The signal is
  // emitted by hand so the page reacts as it would to a real selection.
  emit mode->activated(multicode);
  bool shown = false;
  onModal("Multicode Settings", [&](QWidget* w) {
    auto* window = static_cast<MulticodeWindow*>(w);
    FormView* view = window->view();
    const QPoint corners[3][2] = {
        {{0, 0}, {93, 60}}, {{186, 120}, {279, 180}}, {{300, 200}, {370, 239}}};
    for (int k = 0; k < 3; ++k) {
      // The click makes row k the region that the next drag and modify edit.
      emit window->list()->cellClicked(k, 0);
      drag(window->picture(), corners[k][0], corners[k][1]);
      QTest::mouseClick(qobject_cast<QPushButton*>(view->widget("modify")), Qt::LeftButton);
    }
    // Row 1 holds the second drag, from (186,120) to (279,180), stored as 50 and 75. These match
    // the stored corners {50, 50, 75, 75}.
    QCOMPARE(window->list()->item(1, 1)->text(), QString("50"));
    QCOMPARE(window->list()->item(1, 4)->text(), QString("75"));
    // A fourth region over the first is refused, naming it.
    emit window->list()->cellClicked(3, 0);
    drag(window->picture(), {10, 10}, {50, 50});
    QTest::mouseClick(qobject_cast<QPushButton*>(view->widget("modify")), Qt::LeftButton);
    QCOMPARE(o.prompter.texts().back(),
             std::string("This setting of region overlaid with <1> item"));
    window->accept();
    shown = true;
  });
  QTest::mouseClick(qobject_cast<QPushButton*>(o.page->widget("multicode")), Qt::LeftButton);
  QVERIFY(shown);
  // Coordinate e of region k is stored at extra[e*10 + k]. extra[3] is coordinate 0 of the refused
  // fourth region, and it stays 0.
  const int want[3][4] = {{0, 0, 25, 25}, {50, 50, 75, 75}, {80, 83, 99, 99}};
  for (int k = 0; k < 3; ++k)
    for (int e = 0; e < 4; ++e) QCOMPARE(int(o.doc.extra[std::size_t(e * 10 + k)]), want[k][e]);
  QCOMPARE(int(o.doc.extra[3]), 0);
}

void Imaging2DDialogsTest::selectImageKeepsThePictureWhenTheFileDoesNotDecode() {
  test::TempDir dir;
  QImage img(752, 480, QImage::Format_RGB32);
  img.fill(Qt::gray);
  // A real 752x480 JPEG and a broken.jpg whose few bytes do not decode are the two inputs for
  // loadPictureFile.
  const QString jpeg = QString::fromStdString(dir.file("shot.jpg"));
  QVERIFY(img.save(jpeg, "JPG"));
  QFile broken(QString::fromStdString(dir.file("broken.jpg")));
  QVERIFY(broken.open(QIODevice::WriteOnly));
  broken.write("\xFF\xD8 not a picture");
  broken.close();

  ScriptedPrompter prompter;
  Document doc;
  doc.selectModel(5);
  editor::MulticodeDialog model(doc, prompter);
  MulticodeWindow w(model, prompter, nullptr);
  QVERIFY(w.loadPictureFile(jpeg));
  // A successful load stores the picture bytes in doc.multicodePicture. That copy is kept to
  // compare after the failed load.
  const std::string picture = doc.multicodePicture;
  QVERIFY(!picture.empty());
  // A failed load returns false and leaves the earlier picture in place.
  QVERIFY(!w.loadPictureFile(broken.fileName()));
  QCOMPARE(doc.multicodePicture, picture);
  // Reset forgets it; a new model forgets it too.
  QTest::mouseClick(qobject_cast<QPushButton*>(w.view()->widget("reset")), Qt::LeftButton);
  QVERIFY(doc.multicodePicture.empty());
  QVERIFY(w.loadPictureFile(jpeg));
  // Selecting another model clears the stored picture as well.
  doc.selectModel(9);
  QVERIFY(doc.multicodePicture.empty());
}

void Imaging2DDialogsTest::captureImageFromTheDemoScanner() {
  ScriptedPrompter prompter;
  Document doc;
  doc.selectModel(5);
  editor::MulticodeDialog model(doc, prompter);
  MulticodeWindow w(model, prompter, nullptr);
  w.show();
  bool asked = false;
  // Capturing first asks for port properties, and the handler picks the demo scanner there.
  onModal("COM Port Properties", [&](QWidget* d) {
    veltrix::uitest::chooseDemoScanner(d);
    asked = true;
  });
  QTest::mouseClick(qobject_cast<QPushButton*>(w.view()->widget("captureImage")), Qt::LeftButton);
  QVERIFY(asked);
  QVERIFY2(prompter.texts().empty(), prompter.texts().empty() ? "" : prompter.texts()[0].c_str());
  // The demo scanner's JPEG arrives as a BMP picture.
  QVERIFY(doc.multicodePicture.size() > 54);
  QCOMPARE(QByteArray::fromStdString(doc.multicodePicture.substr(0, 2)), QByteArray("BM"));
}

QTEST_MAIN(Imaging2DDialogsTest)
#include "imaging2d_dialogs_test.moc"
