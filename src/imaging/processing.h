// Where a received picture, signature or video goes under the "2D Image Processing" choices,
// and whether the automatic names can be made. The dialog's controls are editor/image_form.h.
#pragma once

#include <ctime>
#include <functional>
#include <optional>
#include <string>

#include "base/result.h"
#include "imaging/naming.h"

namespace veltrix::imaging {

class CaptureTargets {
 public:
  static constexpr std::size_t kMaxText = 255;  // the title and folder edits' limit

  explicit CaptureTargets(ImageSaveSettings& settings) : s_(settings) {}

  enum class Destination {
    AutoName,  // `path` is the automatic name
    Ask,       // the save dialog, with `type`'s filter (none: the plain dialog)
    ShowOnly,  // not saved: only shown
  };
  struct Target {
    Destination how = Destination::Ask;
    std::string path;
    std::optional<FileType> type;
  };
  // Fails with the reason the automatic names cannot be made (the folder or title rule of
  // base/names.h); asked before a capture starts.
  Status checkNaming() const;

  // Where a received capture goes. An automatic name counts the sequence on.
  Target targetFor(CaptureKind kind, ImageFormat format, std::time_t now,
                   const std::function<bool(const std::string&)>& exists = {});

 private:
  ImageSaveSettings& s_;
};

}  // namespace veltrix::imaging
