// Where received pictures, signatures and videos go: the save settings of the run, file types
// by capture kind and format, automatic names, the default folder, and writing the file.
#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <optional>
#include <string>

#include "base/files.h"  // createFolder: the folder of automatic names
#include "base/result.h"
#include "imaging/receiver.h"

namespace veltrix::imaging {

constexpr const char* kFailedImage = "Failed to process image!";  // caption "NG"
constexpr const char* kFailedSaveImage = "Failed to save image file!";
constexpr const char* kFailedSaveVideo = "Failed to save video file!";
constexpr const char* kTempVideoPrefix = "_norvalink_";

// One of the messages above with the reason behind it, as both front ends show it:
// "Failed to process image! (no data for 2000 ms)".
inline std::string withReason(const char* message, const std::string& reason) {
  return reason.empty() ? std::string(message) : std::string(message) + " (" + reason + ")";
}

// The choices of the "2D Image Processing" dialog, kept for the run.
struct ImageSaveSettings {
  enum class Naming { DateTime, TitleSequence };
  std::string folder;  // "Default File Location"
  std::string title = "FILE";
  int sequence = 1;
  bool showReceived = false;
  ReceiveMode mode = ReceiveMode::Active;
  bool keepCapture = false;
  bool autoSave = false;
  Naming naming = Naming::DateTime;

  // The start-up values; the default folder is "DefaultFile" in the user's home folder.
  static ImageSaveSettings startup(const std::string& homeDir);
};

// What a save dialog offers for a capture, and the extension an automatic name gets.
struct FileType {
  const char* filter;     // "JPEG Format (*.jpg)"
  const char* pattern;    // "*.jpg"
  const char* extension;  // ".jpg"
};
// Nothing for a picture or signature whose format code is none of JPEG, BMP, TIFF.
std::optional<FileType> fileTypeFor(CaptureKind kind, ImageFormat format);

// "FOLDER/TITLE0001.jpg": the sequence number counts up past names that exist already and
// ends one past the name returned.
std::string sequenceName(const std::string& folder, const std::string& title, int& sequence,
                         const std::string& extension,
                         const std::function<bool(const std::string&)>& exists);
// "FOLDER/20250101_043005.jpg" from a broken-down local time.
std::string dateTimeName(const std::string& folder, const std::tm& local,
                         const std::string& extension);
// The automatic name for the settings' naming; date and time in the computer's own zone. A
// date-and-time name that is taken gets "_2", "_3", ... ("20250101_043005_2.jpg").
std::string automaticName(ImageSaveSettings& settings, const std::string& extension,
                          std::time_t now,
                          const std::function<bool(const std::string&)>& exists = {});

// A working file of its own for one video recording in `folder` ("_norvalink_" and a unique
// ending), created empty so that no other recording can take the name; renamed into place when
// the recording is complete and removed otherwise. Fails when it cannot be created: the folder
// is missing or not writable, found before anything is recorded.
Result<std::string> reserveVideoWorkingFile(const std::string& folder);

}  // namespace veltrix::imaging
