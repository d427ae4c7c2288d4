// "2D Image Processing": the window of the dialog's view-model and the captures it starts; the
// status window a capture runs under, and our own window that shows a received picture.
#pragma once

#include <QDialog>
#include <QElapsedTimer>
#include <QImage>
#include <atomic>
#include <functional>

#include "base/people.h"
#include "editor/image_form.h"
#include "imaging/capture.h"
#include "imaging/processing.h"
#include "imaging/video.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace veltrix::ui {

struct CommandMemory;
class FormView;

// The receive window ("Image Processing") and, once video frames come, the video window
// ("Video"), in one: a text, a progress bar, the frames, and "Abort".
class CaptureWindow final : public QDialog {
  Q_OBJECT
 public:
  explicit CaptureWindow(QWidget* parent);
  QLabel* text() const { return text_; }
  QProgressBar* bar() const { return bar_; }
  QLabel* frame() const { return frame_; }
  QPushButton* abortButton() const { return abort_; }
  bool abortRequested() const { return aborted_; }
  void showVideo(bool video);
  void showFrame(const QImage& image);
  void finished();
  void reject() override;

 signals:
  // Abort was pressed (or the window closed) while the capture runs.
  void aborting();

 private:
  QLabel *text_, *frame_;
  QProgressBar* bar_;
  QPushButton* abort_;
  bool running_ = true;
  bool framed_ = false;
  int frames_ = 0;
  QElapsedTimer recording_;
  std::atomic<bool> aborted_{false};
};

// Runs one capture on an open link under the capture window, the receive loop on a worker
// thread: "Abort" (or the request's own flag) stops it. Video frames are shown and go to
// `recorder` when there is one. The multicode dialog's "Capture Image" uses it as well.
imaging::ReceiveResult runCaptureUnderWindow(QWidget* parent, Link& link, Clock& clock,
                                             imaging::CaptureRequest request,
                                             imaging::VideoRecorder* recorder = nullptr);

// A received picture, shown from memory (nothing written to a temporary file).
class ImageWindow final : public QDialog {
  Q_OBJECT
 public:
  ImageWindow(const QImage& image, const QString& title, QWidget* parent);
};

// The dialog's controls are the view-model's (editor/image_form.h), laid out by a FormView; this
// window runs what its buttons ask for: the COM settings, the captures and their saving.
class ImageProcessingDialog final : public QDialog {
  Q_OBJECT
 public:
  ImageProcessingDialog(CommandMemory& memory, int modelId, Prompter& prompter, QWidget* parent);
  ~ImageProcessingDialog() override;

  // The save dialog: returns the chosen name, empty when cancelled (or when the capture it
  // asks for is aborted meanwhile). Replaceable for tests.
  std::function<QString(const QString& filter, const QString& suffix)> askSaveName;

  editor::ImageForm& form() { return form_; }
  FormView* view() const { return view_; }
  QPushButton* captureButton() const;
  QPushButton* videoButton() const;
  QPushButton* signatureButton() const;
  QCheckBox* autoSaveBox() const;
  QCheckBox* showBox() const;
  QCheckBox* keepBox() const;
  QRadioButton* activeRadio() const;
  QRadioButton* passiveRadio() const;
  QRadioButton* dateTimeRadio() const;
  QRadioButton* sequenceRadio() const;
  QLineEdit* titleEdit() const;
  QLineEdit* folderEdit() const;
  bool capturing() const { return form_.capturing(); }
  // The last picture window opened (tests and screenshots).
  ImageWindow* lastImageWindow() const { return lastImage_; }

 private:
  template <class W>
  W* bound(const char* name) const;
  void handleRequest();
  void settings();
  void capture(imaging::CaptureKind kind);
  // Saves and shows one received picture or signature; false when it was not saved (the save
  // dialog cancelled, or the file could not be written).
  bool keep(imaging::CaptureKind kind, const imaging::ReceivedImage& image);
  void keepVideo(const std::string& workingFile);
  QString saveName(const std::optional<imaging::FileType>& type);

  CommandMemory& memory_;
  int modelId_;
  Prompter& prompter_;
  editor::ImageForm form_;
  imaging::CaptureTargets targets_;
  FormView* view_;
  ImageWindow* lastImage_ = nullptr;
};

}  // namespace veltrix::ui
