// The "2D Image Processing" dialog's rules: which controls are enabled, and where a received
// picture, signature or video goes.
#pragma once

#include <ctime>
#include <functional>
#include <optional>
#include <string>

#include "imaging/naming.h"

namespace veltrix::imaging {

class ImageProcessingModel {
 public:
  static constexpr std::size_t kMaxText = 255;  // the edits' limit

  explicit ImageProcessingModel(ImageSaveSettings& settings) : s_(settings) {}
  ImageSaveSettings& settings() { return s_; }

  bool namingEnabled() const { return s_.autoSave; }
  bool folderEnabled() const { return s_.autoSave; }
  bool titleEnabled() const {
    return s_.autoSave && s_.naming == ImageSaveSettings::Naming::TitleSequence;
  }
  bool keepCaptureEnabled() const { return s_.mode == ReceiveMode::Active; }

  // "Passive" unchecks "Keep Image Capture": nobody sends the next command.
  void setMode(ReceiveMode mode);
  // The edits as typed, cut to their limit.
  void setTexts(const std::string& title, const std::string& folder);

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
  // Why the automatic names cannot be made (the folder or title rule of base/names.h), or
  // empty; asked before a capture starts.
  std::string saveProblem() const;

  // Where a received capture goes. An automatic name counts the sequence on.
  Target targetFor(CaptureKind kind, ImageFormat format, std::time_t now,
                   const std::function<bool(const std::string&)>& exists = {});

 private:
  ImageSaveSettings& s_;
};

}  // namespace veltrix::imaging
