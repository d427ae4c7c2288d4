/*
 * CaptureTargets decides where each received capture goes, using the ImageSaveSettings it
 * references. checkNaming is asked once before capture, and targetFor is asked for each capture
 * that arrives.
 */
#include "imaging/processing.h"

#include "base/names.h"

namespace veltrix::imaging {

Status CaptureTargets::checkNaming() const {
  // Without auto-save, no automatic names are made, so there is nothing to check.
  if (!s_.autoSave) return Status::done();
  std::string why = folderNameProblem(s_.folder);
  if (why.empty() && s_.naming == ImageSaveSettings::Naming::TitleSequence)
    why = fileTitleProblem(s_.title, kMaxText);
  return why.empty() ? Status::done() : Status::failed(why);
}

CaptureTargets::Target CaptureTargets::targetFor(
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
