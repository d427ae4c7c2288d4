/*
 * The region-picking window of the multicode dialog, drawn over an editor::MulticodeDialog model
 * that holds every value. RegionPicture paints the model's picture, or a grey placeholder, at
 * kPictureX/kPictureY with percentage rulers and a coloured, numbered frame per marker, and passes
 * left-button press, drag and release to the model in picture coordinates. MulticodeWindow sets
 * that picture beside a six-column region table, with a FormView below. Table clicks, form actions
 * and picture drags each change the model first; the window then redraws the table and picture
 * from it. Pictures from a file or a capture both pass pictureBytes, so the model only receives
 * bytes Qt can decode.
 */
#include "ui/multicode_dialog.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QTableWidget>
#include <QVBoxLayout>

#include "device/ports.h"
#include "imaging/capture.h"
#include "imaging/jpeg.h"
#include "imaging/naming.h"
#include "model/models.h"
#include "ui/com_dialog.h"
#include "ui/command_memory.h"
#include "ui/form_view.h"
#include "ui/image_dialog.h"

namespace veltrix::ui {

using editor::MulticodeDialog;

namespace {

constexpr int kRulerTicks = 11;

QColor colour(editor::Rgb c) { return QColor(c.r, c.g, c.b); }

// The picture the dialog keeps: a JPEG becomes a BMP (the layout the multicode picture has always
// had); anything else stays as it is. Empty when it does not decode.
std::string pictureBytes(std::string bytes, bool jpeg) {
  // JPEG is converted before the decode check, so the check covers converted output and non-JPEG
  // input alike.
  if (jpeg) {
    const auto bmp =
        imaging::convertJpegToBmp(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    if (!bmp) return {};
    bytes.assign(bmp->bytes.begin(), bmp->bytes.end());
  }
  // The probe only validates; the bytes returned are the input or the converted BMP, never
  // re-encoded by Qt.
  QImage probe;
  if (!probe.loadFromData(reinterpret_cast<const uchar*>(bytes.data()),
                          static_cast<int>(bytes.size())))
    return {};
  return bytes;
}

// What the area shows without a picture: a neutral card with the best picture size.
QImage defaultPicture() {
  // Made at the picture area's own size, so reload's scaling leaves it as drawn.
  QImage img(MulticodeDialog::kPictureWidth, MulticodeDialog::kPictureHeight, QImage::Format_RGB32);
  img.fill(QColor(64, 64, 64));
  QPainter p(&img);
  p.setPen(QColor(160, 160, 160));
  p.drawText(img.rect(), Qt::AlignCenter, "752 x 480");
  return img;
}

}  // namespace

RegionPicture::RegionPicture(MulticodeDialog& model, QWidget* parent)
    : QWidget(parent), model_(model) {
  setObjectName("regionPicture");
  // Fixed size: the picture plus room left and above for the rulers (kPictureX/kPictureY) and a 32
  // by 8 pixel margin right and below.
  setFixedSize(sizeHint());
  reload();
}

QSize RegionPicture::sizeHint() const {
  return QSize(kPictureX + MulticodeDialog::kPictureWidth + 32,
               kPictureY + MulticodeDialog::kPictureHeight + 8);
}

void RegionPicture::reload() {
  const std::string& bytes = model_.picture();
  QImage img;
  // An empty or undecodable picture falls back to the placeholder instead of leaving the area
  // blank.
  if (bytes.empty() || !img.loadFromData(reinterpret_cast<const uchar*>(bytes.data()),
                                         static_cast<int>(bytes.size())))
    img = defaultPicture();
  // Aspect ratio is ignored so every picture fills exactly the area that marker and mouse
  // coordinates are measured in.
  picture_ = img.scaled(MulticodeDialog::kPictureWidth, MulticodeDialog::kPictureHeight,
                        Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  update();
}

void RegionPicture::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawImage(kPictureX, kPictureY, picture_);

  // Rulers: ten steps of 10 % over the picture's width and height.
  p.setPen(palette().color(QPalette::WindowText));
  QFont small = font();
  small.setPointSizeF(small.pointSizeF() * 0.8);
  p.setFont(small);
  // Ruler positions are fixed pixels: x runs from 63 in steps of 37.5 up to 438 at k = 10, y from
  // 49 in steps of 24 up to 289; k = 4 gives a tick at x = 213 and y = 145, both labelled " 40".
  p.drawLine(63, 38, 438, 38);
  p.drawLine(47, 49, 47, 289);
  for (int k = 0; k < kRulerTicks; ++k) {
    // "%2i" pads 0 to " 0" so one-digit labels align with two-digit ones; 100 takes three
    // characters.
    const QString label = QString::asprintf("%2i", 10 * k);
    const int x = 63 + static_cast<int>(37.5 * k);
    p.drawLine(x, 25, x, 50);
    p.drawText(QRect(x + 2, 22, 30, 14), Qt::AlignLeft | Qt::AlignVCenter, label);
    const int y = 49 + 24 * k;
    p.drawLine(35, y, 64, y);
    p.drawText(QRect(0, y - 14, 33, 14), Qt::AlignRight | Qt::AlignVCenter, label);
  }

  for (const editor::Marker& m : model_.markers()) {
    // Marker coordinates are picture coordinates, shifted by the same offset the mouse handlers
    // subtract.
    const QRect frame(kPictureX + m.x, kPictureY + m.y, m.width, m.height);
    p.setPen(QPen(colour(editor::regionMarkerColour(m.region)), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(frame);
    // White numbers, with a dark edge so they read over light pictures too.
    const QString number = QString("<%1>").arg(m.region + 1);
    p.setPen(Qt::black);
    p.drawText(frame.translated(1, 1), Qt::AlignCenter, number);
    p.setPen(Qt::white);
    p.drawText(frame, Qt::AlignCenter, number);
  }
}

void RegionPicture::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  // Removing the picture offset gives the model the same coordinates the markers are drawn in.
  const QPoint at = e->position().toPoint() - QPoint(kPictureX, kPictureY);
  model_.press(at.x(), at.y());
  // The cross cursor appears only when the model reports that the press began a drag.
  if (model_.dragging()) setCursor(Qt::CrossCursor);
}

void RegionPicture::mouseMoveEvent(QMouseEvent* e) {
  // Each drag step repaints and emits edited, so the form's four edge fields follow the frame
  // live.
  if (!model_.dragging()) return;
  const QPoint at = e->position().toPoint() - QPoint(kPictureX, kPictureY);
  model_.moveTo(at.x(), at.y());
  update();
  emit edited();
}

void RegionPicture::mouseReleaseEvent(QMouseEvent*) {
  // Release reaches the model for any button, and the cursor is reset even if no drag was running.
  model_.release();
  unsetCursor();
}

MulticodeWindow::MulticodeWindow(MulticodeDialog& model, Prompter& prompter, QWidget* parent)
    : QDialog(parent),
      model_(model),
      prompter_(prompter),
      picture_(new RegionPicture(model, this)),
      list_(new QTableWidget(editor::kMulticodeRegions, 6, this)),
      view_(new FormView(model, prompter, this)) {
  setObjectName("MulticodeWindow");
  setWindowTitle(QString::fromStdString(model.caption()));
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

  list_->setObjectName("regionList");
  QStringList titles;
  // columnTitle's text is read through data() as a UTF-8 C string.
  for (int c = 0; c < 6; ++c) titles << QString::fromUtf8(MulticodeDialog::columnTitle(c).data());
  list_->setHorizontalHeaderLabels(titles);
  list_->verticalHeader()->hide();
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list_->setSelectionBehavior(QAbstractItemView::SelectRows);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->horizontalHeader()->setStretchLastSection(true);
  for (int r = 0; r < editor::kMulticodeRegions; ++r)
    for (int c = 0; c < 6; ++c) list_->setItem(r, c, new QTableWidgetItem);
  const QFontMetrics fm(list_->font());
  // The first column is sized for the widest region label, the next four for "Bottom"; the sixth
  // stretches.
  for (int c = 0; c < 5; ++c)
    list_->setColumnWidth(c, fm.horizontalAdvance(c == 0 ? "    <10>   " : "Bottom") + 14);
  list_->setMinimumWidth(fm.horizontalAdvance("Composite CC-A/B") + 5 * 60 + 40);
  // All ten rows at once, as the list shows them beside the picture.
  const int rowHeight = fm.height() + 6;
  for (int r = 0; r < editor::kMulticodeRegions; ++r) list_->setRowHeight(r, rowHeight);
  list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list_->setFixedHeight(list_->horizontalHeader()->sizeHint().height() +
                        editor::kMulticodeRegions * rowHeight + 4);
  connect(list_, &QTableWidget::cellClicked, this, [this](int row, int column) {
    // What the model returns for the click is handed to the form view's refresh; the table and
    // picture then redraw from the model.
    view_->refresh(model_.clickGridCell(row, column));
    refresh();
  });

  auto* top = new QHBoxLayout;
  top->addWidget(picture_);
  top->addWidget(list_, 1, Qt::AlignTop);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(view_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &MulticodeWindow::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &MulticodeWindow::reject);
  layout->addWidget(buttons);

  connect(view_, &FormView::acted, this, [this] {
    // A form action may leave a request pending, so it is handled before the redraw and a new
    // picture shows at once.
    handleRequest();
    refresh();
  });
  connect(picture_, &RegionPicture::edited, this, [this] {
    view_->refresh({"left", "top", "right", "bottom"});
  });
  refresh();
}

void MulticodeWindow::refresh() {
  for (int r = 0; r < editor::kMulticodeRegions; ++r) {
    for (int c = 0; c < 6; ++c)
      list_->item(r, c)->setText(QString::fromStdString(model_.gridCell(r, c)));
    list_->item(r, 0)->setBackground(colour(editor::regionListColour(r)));
    // Row 9 gets black text and the others white, over each region's list colour.
    list_->item(r, 0)->setForeground(r == 9 ? Qt::black : Qt::white);
  }
  // A negative chosen() means no region is chosen, so the selection is cleared.
  if (model_.chosen() >= 0)
    list_->selectRow(model_.chosen());
  else
    list_->clearSelection();
  picture_->reload();
}

void MulticodeWindow::handleRequest() {
  switch (model_.takeRequest()) {
    case MulticodeDialog::Request::None:
      break;
    case MulticodeDialog::Request::SelectImage: {
      const QString path = QFileDialog::getOpenFileName(
          this, "Select Image", QString(),
          "All Supported File (*.bmp *.jpg);;Bitmap File (*.bmp);;JPG File (*.jpg)");
      // A cancelled picker leaves the picture as it was; a file that fails to load changes nothing
      // and is not reported.
      if (!path.isEmpty()) loadPictureFile(path);
      break;
    }
    case MulticodeDialog::Request::CaptureImage:
      captureMulticodePicture(model_, prompter_, this);
      break;
  }
}

bool MulticodeWindow::loadPictureFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  // Only the suffix picks the JPEG path, case-insensitively "jpg" or "jpeg"; any other file goes
  // straight to Qt's loader.
  const QString suffix = QFileInfo(path).suffix().toLower();
  std::string picture =
      pictureBytes(file.readAll().toStdString(), suffix == "jpg" || suffix == "jpeg");
  if (picture.empty()) return false;
  model_.setPicture(std::move(picture));
  refresh();
  return true;
}

void MulticodeWindow::accept() {
  // The model may refuse, and then the window stays open.
  if (model_.accept()) QDialog::accept();
}

void MulticodeWindow::reject() {
  // The model hears of the cancel before the window closes.
  model_.reject();
  QDialog::reject();
}

bool runMulticodeDialog(MulticodeDialog& model, Prompter& prompter, QWidget* parent) {
  MulticodeWindow w(model, prompter, parent);
  return w.exec() == QDialog::Accepted;
}

bool captureMulticodePicture(MulticodeDialog& model, Prompter& prompter, QWidget* parent) {
  // The sheet is modal over the main window: the capture keeps its own port choice.
  CommandMemory memory;
  // A fresh CommandMemory keeps this capture's port choice and links apart from any other
  // command's.
  if (!choosePort(memory.port, memory.links, model.modelId(), prompter, parent)) return false;
  model.captureStarted();
  OpenResult opened = memory.links.open(memory.port);
  if (!opened) {
    const OpenMessage m = openFailureMessage(opened);
    prompter.message(m.caption, m.text, Icon::Warning);
    return false;
  }
  imaging::CaptureRequest request;
  request.kind = imaging::CaptureKind::Picture;
  const imaging::ReceiveResult result =
      runCaptureUnderWindow(parent, *opened.link, memory.clock, request);
  // The port is closed before any message box appears.
  opened.link.reset();
  if (!result.ok()) {
    // A user abort ends quietly; every other failure is shown as "NG" with its reason.
    if (result.status != imaging::ReceiveStatus::Aborted)
      prompter.message("NG", imaging::withReason(imaging::kFailedImage, result.detail),
                       Icon::Error);
    return false;
  }
  const auto& raw = result.image.bytes;
  // A picture that does not decode is not shown (the old one is already forgotten).
  std::string picture = pictureBytes(std::string(raw.begin(), raw.end()),
                                     result.image.format == imaging::ImageFormat::Jpeg);
  if (picture.empty()) return false;
  model.setPicture(std::move(picture));
  return true;
}

}  // namespace veltrix::ui
