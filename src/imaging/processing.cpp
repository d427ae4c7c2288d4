#include "imaging/processing.h"

#include "base/names.h"

namespace veltrix::imaging {

void ImageProcessingModel::setMode(ReceiveMode mode) {
  s_.mode = mode;
  if (mode == ReceiveMode::Passive) s_.keepCapture = false;
}

void ImageProcessingModel::setTexts(const std::string& title, const std::string& folder) {
  s_.title = title.substr(0, kMaxText);
  s_.folder = folder.substr(0, kMaxText);
}

std::string ImageProcessingModel::saveProblem() const {
  if (!s_.autoSave) return {};
  std::string why = folderNameProblem(s_.folder);
  if (why.empty() && s_.naming == ImageSaveSettings::Naming::TitleSequence)
    why = fileTitleProblem(s_.title, kMaxText);
  return why;
}

ImageProcessingModel::Target ImageProcessingModel::targetFor(
    CaptureKind kind, ImageFormat format, std::time_t now,
    const std::function<bool(const std::string&)>& exists) {
  Target t;
  t.type = fileTypeFor(kind, format);
  if (!s_.autoSave) {
    t.how =
        s_.showReceived && kind != CaptureKind::Video ? Destination::ShowOnly : Destination::Ask;
    return t;
  }
  // A format nobody knows has no extension to name it by: the user names the file.
  if (!t.type) return t;
  t.how = Destination::AutoName;
  t.path = automaticName(s_, t.type->extension, now, exists);
  return t;
}

}  // namespace veltrix::imaging
