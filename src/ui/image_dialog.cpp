/*
 * Runs the 2D image dialog and the captures it starts. The dialog turns each request from the
 * view-model into the COM settings, a capture or closing. A capture opens the port and hands the
 * link to runCaptureUnderWindow, which runs runCapture on a Worker while a CaptureWindow holds its
 * modal loop. WindowProgress and WindowWatcher report from the worker by posting each change to
 * the interface thread through UiThread. Pictures and signatures are saved and shown by keep,
 * using the target CaptureTargets picks; a video's working file is moved into place by keepVideo.
 */
#include "ui/image_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <cstdio>
#include <filesystem>

#include "base/files.h"
#include "imaging/capture.h"
#include "imaging/video.h"
#include "model/models.h"
#include "ui/com_dialog.h"
#include "ui/command_memory.h"
#include "ui/form_view.h"
#include "ui/prompter.h"
#include "ui/ui_thread.h"

namespace veltrix::ui {

using namespace veltrix::imaging;

// The bar and the frame start hidden; showVideo, showFrame and the progress's setRange reveal
// them. Abort is wired to reject, so while a capture runs it only raises the abort flag.
CaptureWindow::CaptureWindow(QWidget* parent)
    : QDialog(parent),
      text_(new QLabel(this)),
      frame_(new QLabel(this)),
      bar_(new QProgressBar(this)),
      abort_(new QPushButton("Abort", this)) {
  setObjectName("Image Processing");
  setWindowTitle("Image Processing");
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  text_->setMinimumWidth(320);
  text_->setAlignment(Qt::AlignCenter);
  bar_->setFixedHeight(22);
  bar_->setTextVisible(false);
  bar_->hide();
  frame_->hide();
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 10, 8, 10);
  layout->addWidget(frame_);
  layout->addWidget(text_);
  layout->addWidget(bar_);
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  row->addWidget(abort_);
  row->addStretch(1);
  layout->addLayout(row);
  connect(abort_, &QPushButton::clicked, this, &CaptureWindow::reject);
}

// The progress bar is hidden either way; in video mode the frame shows only once showFrame has
// sized it, and until then the text says the window is waiting.
void CaptureWindow::showVideo(bool video) {
  setWindowTitle(video ? "Video" : "Image Processing");
  bar_->setVisible(false);
  if (video && !framed_) text_->setText(kWaitInitialText);
  frame_->setVisible(video && framed_);
}

// A frame that did not decode as JPEG arrives here as a null image and is neither counted nor
// shown.
void CaptureWindow::showFrame(const QImage& image) {
  if (image.isNull()) return;
  // The window keeps the first frame's size; the text line under it counts frames and time,
  // so a recording that goes on is seen to go on.
  if (!framed_) {
    framed_ = true;
    recording_.start();
    frame_->setFixedSize(image.size());
    frame_->show();
    adjustSize();
  }
  ++frames_;
  frame_->setPixmap(QPixmap::fromImage(image));
  // For example, the 25th frame at 2400 ms reads "25 frames received, 2.4 s"; the first frame
  // reads "1 frame received", without the "s".
  text_->setText(QString("%1 frame%2 received, %3 s")
                     .arg(frames_)
                     .arg(frames_ == 1 ? "" : "s")
                     .arg(static_cast<double>(recording_.elapsed()) / 1000.0, 0, 'f', 1));
}

// Reached through the worker's completion callback on the interface thread; clearing running_
// makes any later reject close the window normally, and accept ends the exec in
// runCaptureUnderWindow.
void CaptureWindow::finished() {
  running_ = false;
  accept();
}

void CaptureWindow::reject() {
  // While the capture runs, Abort and closing only ask the receive loop to stop; the window
  // goes once it has.
  if (running_) {
    // The exchange lets aborting be emitted only once, even when Abort is pressed and the window
    // is closed as well; the disabled button shows the request was taken.
    if (!aborted_.exchange(true)) emit aborting();
    abort_->setEnabled(false);
    return;
  }
  QDialog::reject();
}

// The window deletes itself when closed; as a child of the dialog it also goes when the dialog
// does.
ImageWindow::ImageWindow(const QImage& image, const QString& title, QWidget* parent)
    : QDialog(parent) {
  setObjectName("Received Image");
  setWindowTitle(title);
  setAttribute(Qt::WA_DeleteOnClose);
  auto* label = new QLabel(this);
  label->setPixmap(QPixmap::fromImage(image));
  auto* layout = new QVBoxLayout(this);
  // With no margins the window is exactly the size of the picture.
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(label);
}

namespace {

// The capture window's side of the core's progress and watcher, reached from the worker.
class WindowProgress final : public Progress {
 public:
  // Its methods are called on the worker thread; each posts a lambda that holds the window
  // pointer, so widgets are touched only on the interface thread.
  WindowProgress(UiThread& ui, CaptureWindow* w) : ui_(ui), w_(w) {}
  void setRange(int low, int high) override {
    ui_.post([w = w_, low, high] {
      w->bar()->setRange(low, high);
      w->bar()->setValue(low);
      // The bar shows only for a range with room in it: setRange(0, 100) shows it at 0, while
      // setRange(5, 5) hides it.
      w->bar()->setVisible(high > low);
    });
  }
  void setPosition(int position) override {
    ui_.post([w = w_, position] { w->bar()->setValue(position); });
  }
  // The progress text is dropped; the window's text line is set through WindowWatcher::status.
  void setText(const std::string&) override {}

 private:
  UiThread& ui_;
  CaptureWindow* w_;
};

class WindowWatcher final : public CaptureWatcher {
 public:
  WindowWatcher(UiThread& ui, CaptureWindow* w, VideoRecorder* recorder)
      : ui_(ui), w_(w), recorder_(recorder) {}
  void status(const std::string& text) override {
    ui_.post([w = w_, t = QString::fromStdString(text)] { w->text()->setText(t); });
  }
  void videoWindow(bool shown) override {
    ui_.post([w = w_, shown] { w->showVideo(shown); });
  }
  // The recorder gets the raw bytes rather than the decoded image, so a frame that fails to decode
  // is still recorded.
  bool frame(const ReceivedImage& f) override {
    // Decoded here, drawn there: the interface thread only paints.
    QImage image = QImage::fromData(f.bytes.data(), static_cast<int>(f.bytes.size()), "JPEG");
    ui_.post([w = w_, image = std::move(image)] { w->showFrame(image); });
    if (recorder_) recorder_->add(f.bytes);
    return true;
  }

 private:
  UiThread& ui_;
  CaptureWindow* w_;
  VideoRecorder* recorder_;
};

// With no known file type the save dialog offers every file.
QString filterFor(const std::optional<imaging::FileType>& type) {
  return type ? QString::fromUtf8(type->filter) : QString("All Files (*)");
}

}  // namespace

ReceiveResult runCaptureUnderWindow(QWidget* parent, Link& link, Clock& clock,
                                    CaptureRequest request, VideoRecorder* recorder) {
  CaptureWindow window(parent);
  window.text()->setText(kReceivingText);
  // Declared after the window, so that what is still queued for it goes first.
  UiThread ui;
  WindowProgress progress(ui, &window);
  WindowWatcher watcher(ui, &window, recorder);
  // The caller's own abort check is kept and either it or the window's flag stops the loop; when
  // the caller gave none, only the window's flag counts.
  auto asked = std::move(request.aborted);
  request.aborted = [&window, asked] { return window.abortRequested() || (asked && asked()); };
  // Whether to take another signature is the person's answer: asked on the interface thread.
  // An Abort pressed while it was being asked (the save dialog up) ends the run all the same.
  if (request.another)
    request.another = [&ui, &window,
                       another = std::move(request.another)](const ReceivedImage& image) {
      bool again = false;
      // The flag is checked before asking, so an aborted run asks nothing, and again after, so an
      // Abort pressed during the save dialog gives false even when the answer was yes.
      ui.call([&] { again = !window.abortRequested() && another(image); });
      return again && !window.abortRequested();
    };
  ReceiveResult result;
  {
    // The worker runs the capture; its second callback accepts the window, which ends exec. The
    // inner block ends the worker's lifetime before result is returned.
    Worker worker(
        ui, [&] { result = runCapture(link, clock, progress, watcher, request); },
        [&window] { window.finished(); });
    window.exec();
  }
  return result;
}

// form_ and targets_ both read the same save settings kept in memory, which processImages creates
// before the dialog, so the dereference has something to point at.
ImageProcessingDialog::ImageProcessingDialog(CommandMemory& memory, int modelId, Prompter& prompter,
                                             QWidget* parent)
    : QDialog(parent),
      memory_(memory),
      modelId_(modelId),
      prompter_(prompter),
      form_(*memory.imageSave),
      targets_(*memory.imageSave),
      view_(new FormView(form_, prompter, this)) {
  setObjectName("2D Image Processing");
  setWindowTitle(QString::fromStdString(form_.caption()));
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(view_);
  // Every action in the view leads here; handleRequest takes whatever request the form has
  // pending.
  connect(view_, &FormView::acted, this, [this] { handleRequest(); });

  askSaveName = [this](const QString& filter, const QString& suffix) {
    // During a capture the save dialog belongs to the capture window and leaves it usable: its
    // Abort must stay in reach (a modal dialog would block it) and closes this dialog too.
    auto* capture = qobject_cast<CaptureWindow*>(QApplication::activeModalWidget());
    QFileDialog d(capture ? static_cast<QWidget*>(capture) : this, "Save As");
    d.setAcceptMode(QFileDialog::AcceptSave);
    d.setFileMode(QFileDialog::AnyFile);
    d.setNameFilter(filter);
    if (!suffix.isEmpty()) d.setDefaultSuffix(suffix);
    if (!capture)
      return d.exec() == QDialog::Accepted && !d.selectedFiles().isEmpty()
                 ? d.selectedFiles().first()
                 : QString();
    // An Abort already pressed asks nothing and returns an empty name.
    if (capture->abortRequested()) return QString();
    // A local loop waits for the non-modal dialog; an Abort rejects the dialog, which finishes it,
    // ends the loop and returns an empty name.
    QEventLoop loop;
    connect(&d, &QDialog::finished, &loop, &QEventLoop::quit);
    connect(capture, &CaptureWindow::aborting, &d, &QDialog::reject);
    d.setWindowModality(Qt::NonModal);
    d.show();
    loop.exec();
    return d.result() == QDialog::Accepted && !d.selectedFiles().isEmpty()
               ? d.selectedFiles().first()
               : QString();
  };
}

ImageProcessingDialog::~ImageProcessingDialog() = default;

// Null when the view has no widget of that name or it is of another type.
template <class W>
W* ImageProcessingDialog::bound(const char* name) const {
  return qobject_cast<W*>(view_->widget(name));
}
QPushButton* ImageProcessingDialog::captureButton() const { return bound<QPushButton>("picture"); }
QPushButton* ImageProcessingDialog::videoButton() const { return bound<QPushButton>("video"); }
QPushButton* ImageProcessingDialog::signatureButton() const {
  return bound<QPushButton>("signature");
}
QCheckBox* ImageProcessingDialog::autoSaveBox() const { return bound<QCheckBox>("autoSave"); }
QCheckBox* ImageProcessingDialog::showBox() const { return bound<QCheckBox>("show"); }
QCheckBox* ImageProcessingDialog::keepBox() const { return bound<QCheckBox>("keep"); }
QRadioButton* ImageProcessingDialog::activeRadio() const { return bound<QRadioButton>("active"); }
QRadioButton* ImageProcessingDialog::passiveRadio() const { return bound<QRadioButton>("passive"); }
QRadioButton* ImageProcessingDialog::dateTimeRadio() const {
  return bound<QRadioButton>("dateTime");
}
QRadioButton* ImageProcessingDialog::sequenceRadio() const {
  return bound<QRadioButton>("sequence");
}
QLineEdit* ImageProcessingDialog::titleEdit() const { return bound<QLineEdit>("title"); }
QLineEdit* ImageProcessingDialog::folderEdit() const { return bound<QLineEdit>("folder"); }

// The request is taken from the form, so each one runs once; Exit closes the dialog only when the
// form accepts.
void ImageProcessingDialog::handleRequest() {
  using Request = editor::ImageForm::Request;
  switch (form_.takeRequest()) {
    case Request::None:
      break;
    case Request::ComSettings:
      settings();
      break;
    case Request::Picture:
      capture(CaptureKind::Picture);
      break;
    case Request::Video:
      capture(CaptureKind::Video);
      break;
    case Request::Signature:
      capture(CaptureKind::Signature);
      break;
    case Request::Exit:
      if (form_.accept()) accept();
      break;
  }
}

void ImageProcessingDialog::settings() {
  choosePort(memory_.port, memory_.links, modelId_, prompter_, this);
}

QString ImageProcessingDialog::saveName(const std::optional<imaging::FileType>& type) {
  // The default suffix drops the extension's first character: an extension of ".jpg" gives "jpg".
  const QString suffix = type ? QString::fromUtf8(type->extension).mid(1) : QString();
  return askSaveName(filterFor(type), suffix);
}

bool ImageProcessingDialog::keep(CaptureKind kind, const ReceivedImage& image) {
  const auto target = targets_.targetFor(kind, image.format, std::time(nullptr));
  QString path;
  // AutoName writes to the target's path and Ask prompts for one; any other destination leaves the
  // path empty, so nothing is written but the picture may still be shown and true is returned.
  if (target.how == CaptureTargets::Destination::AutoName)
    path = QString::fromStdString(target.path);
  else if (target.how == CaptureTargets::Destination::Ask) {
    path = saveName(target.type);
    // Cancelled: nothing saved, and no further signature asked for; Cancel ends the run as
    // Abort does, or the next "Save As" would follow at once.
    if (path.isEmpty()) return false;
  }
  if (!path.isEmpty()) {
    const std::string bytes(image.bytes.begin(), image.bytes.end());
    if (const Status st = veltrix::writeFileAtomically(path.toStdString(), bytes); !st) {
      prompter_.message("Error", withReason(kFailedSaveImage, st.message), Icon::Error);
      return false;
    }
  }
  if (form_.settings().showReceived) {
    // No format is given, so the data is read as whatever image type it turns out to be, unlike
    // the JPEG-only decoding of video frames.
    const QImage shown = QImage::fromData(image.bytes.data(), static_cast<int>(image.bytes.size()));
    if (!shown.isNull()) {
      const QString title = path.isEmpty() ? QString("Received Image") : QFileInfo(path).fileName();
      lastImage_ = new ImageWindow(shown, title, this);
      lastImage_->show();
    } else if (!path.isEmpty()) {
      // A format this program cannot draw (TIFF without the plugin): the desktop's viewer.
      QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    }
  }
  return true;
}

void ImageProcessingDialog::keepVideo(const std::string& workingFile) {
  const auto target =
      targets_.targetFor(CaptureKind::Video, ImageFormat::Unknown, std::time(nullptr));
  QString path = QString::fromStdString(target.path);
  // Any destination other than AutoName asks for a name; a cancelled dialog deletes the working
  // file.
  if (target.how != CaptureTargets::Destination::AutoName) path = saveName(target.type);
  std::error_code ec;
  if (path.isEmpty()) {
    std::filesystem::remove(workingFile, ec);
    return;
  }
  std::filesystem::rename(workingFile, path.toStdString(), ec);
  if (ec) {
    // The message is built before remove, which reuses ec and would overwrite the rename's error.
    const std::string why = path.toStdString() + ": " + ec.message();
    std::filesystem::remove(workingFile, ec);
    prompter_.message("Error", withReason(kFailedSaveVideo, why), Icon::Error);
  }
}

void ImageProcessingDialog::capture(CaptureKind kind) {
  // Ignores a second capture while one runs, including one queued by the keep-capture timer.
  if (form_.capturing()) return;
  form_.readTexts();
  const ImageSaveSettings& s = form_.settings();
  if (const Status naming = targets_.checkNaming(); !naming) {
    prompter_.message("Error", naming.message, Icon::Warning);
    return;
  }
  if (s.autoSave) createFolder(s.folder);  // a failure shows when the file cannot be saved
  // Without a port the COM settings are offered once; if still none is chosen, no capture starts.
  if (memory_.port.port.empty()) settings();
  if (memory_.port.port.empty()) return;
  // A video's working file is its own (two recordings into one folder must not share one), and
  // a folder that cannot take it is reported before the scanner records anything.
  std::string working;
  if (kind == CaptureKind::Video) {
    const std::string folder = s.autoSave ? s.folder : QDir::currentPath().toStdString();
    const Result<std::string> reserved = reserveVideoWorkingFile(folder);
    if (!reserved) {
      prompter_.message("Error", withReason(kFailedSaveVideo, reserved.message()), Icon::Error);
      return;
    }
    working = *reserved;
  }
  OpenResult opened = memory_.links.open(memory_.port);
  if (!opened) {
    // The working file reserved above is removed when the port cannot be opened.
    if (!working.empty()) std::remove(working.c_str());
    const OpenMessage m = openFailureMessage(opened);
    prompter_.message(m.caption, m.text, Icon::Warning);
    return;
  }
  // From here until the end of the method the dialog is disabled and the form marked as capturing.
  form_.setCapturing(true);
  setEnabled(false);

  std::unique_ptr<VideoRecorder> recorder;
  if (kind == CaptureKind::Video) recorder = std::make_unique<VideoRecorder>(working);
  CaptureRequest request;
  request.kind = kind;
  request.mode = s.mode;
  // Only a signature run gets this callback: each signature is kept as it arrives, and the run
  // goes on while keep returns true. A picture is kept once, after the run.
  if (kind == CaptureKind::Signature)
    request.another = [this, kind](const ReceivedImage& image) { return keep(kind, image); };
  const ReceiveResult result =
      runCaptureUnderWindow(this, *opened.link, memory_.clock, request, recorder.get());
  opened.link.reset();  // the port closes before anything else happens

  // A failed run discards the recording; an aborted one ends without a message.
  if (!result.ok()) {
    if (recorder) recorder->discard();
    // The reason goes with the message, as on the command line.
    if (result.status != ReceiveStatus::Aborted)
      prompter_.message("NG", withReason(kFailedImage, result.detail), Icon::Error);
  } else if (recorder) {
    // When finishing the recording fails, the working file is not moved and the error is shown.
    if (const Status st = recorder->finish(); st)
      keepVideo(working);
    else
      prompter_.message("Error", withReason(kFailedSaveVideo, st.message), Icon::Error);
  } else if (kind == CaptureKind::Picture) {
    keep(kind, result.image);
  }
  form_.setCapturing(false);
  setEnabled(true);
  // The next capture is queued with a zero timer, so it starts after this call has returned
  // instead of nesting in it; a failed or aborted capture, or keepCapture switched off, ends the
  // series.
  if (kind == CaptureKind::Picture && result.ok() && form_.settings().keepCapture)
    QTimer::singleShot(0, this, [this] { capture(CaptureKind::Picture); });
}

}  // namespace veltrix::ui
