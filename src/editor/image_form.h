// "2D Image Processing": the receive mode, the capture buttons and where received pictures,
// signatures and videos are saved. The choices live in the run's ImageSaveSettings: the check
// boxes and radios write there at once, the two edits when a capture starts or on "Exit"
// (accept). The captures themselves, the COM settings dialog and the picture windows are
// the front end's: a button click leaves a request for it (takeRequest).
#pragma once

#include "editor/form.h"
#include "imaging/naming.h"

namespace veltrix::editor {

class ImageForm : public Dialog {
 public:
  enum class Request { None, ComSettings, Picture, Video, Signature, Exit };

  explicit ImageForm(imaging::ImageSaveSettings& settings);

  imaging::ImageSaveSettings& settings() { return s_; }
  // The title and folder edits into the settings.
  void readTexts();
  // While a capture runs the capture buttons ask for nothing.
  void setCapturing(bool on) { capturing_ = on; }
  bool capturing() const { return capturing_; }
  // The request of the last click (and forgets it).
  Request takeRequest();

  // "Exit": reads the edits as a capture does; it always closes.
  bool accept() override;

 protected:
  void onToggled(Control& c) override;
  ClickResult onClicked(Control& c) override;

 private:
  void showRules();

  imaging::ImageSaveSettings& s_;
  bool capturing_ = false;
  Request request_ = Request::None;
};

}  // namespace veltrix::editor
