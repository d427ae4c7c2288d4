/*
 * Turns the save settings into file paths: the file type of a capture, names from a title and
 * running number or from the local date and time, and a reserved working file for a video. Names
 * are tried until an existence check says one is free. Callers may pass their own check; otherwise
 * a disk lookup that does not follow symbolic links is used.
 */
#include "imaging/naming.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "base/names.h"
#include "base/os_time.h"

namespace veltrix::imaging {

ImageSaveSettings ImageSaveSettings::startup(const std::string& homeDir) {
  ImageSaveSettings s;
  s.folder = (std::filesystem::path(homeDir) / "DefaultFile").string();
  return s;
}

std::optional<FileType> fileTypeFor(CaptureKind kind, ImageFormat format) {
  // A video is always AVI, whatever the picture format.
  if (kind == CaptureKind::Video) return FileType{"AVI Format (*.avi)", "*.avi", ".avi"};
  switch (format) {
    case ImageFormat::Jpeg:
      return FileType{"JPEG Format (*.jpg)", "*.jpg", ".jpg"};
    case ImageFormat::Bmp:
      return FileType{"BMP Format (*.bmp)", "*.bmp", ".bmp"};
    case ImageFormat::Tiff:
      return FileType{"TIFF Format (*.tif)", "*.tif", ".tif"};
    case ImageFormat::Unknown:
      break;
  }
  return std::nullopt;
}

namespace {
std::string joined(const std::string& folder, const std::string& name) {
  return (std::filesystem::path(folder) / name).string();
}
// A dangling link counts as taken too: writing through it would land elsewhere.
bool fileExists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}
}  // namespace

std::string sequenceName(const std::string& folder, const std::string& title, int& sequence,
                         const std::string& extension,
                         const std::function<bool(const std::string&)>& exists) {
  // An empty check falls back to the disk lookup.
  const auto& taken = exists ? exists : fileExists;
  for (;;) {
    char number[16];
    // The number has at least four digits. Title FILE and sequence 7 try FILE0007; if that is
    // taken, FILE0008 is tried, leaving sequence at 9.
    std::snprintf(number, sizeof number, "%04d", sequence);
    ++sequence;
    std::string path = joined(folder, title + number + extension);
    if (!taken(path)) return path;
  }
}

std::string dateTimeName(const std::string& folder, const std::tm& t,
                         const std::string& extension) {
  char name[64];
  // tm counts years from 1900 and months from 0.
  std::snprintf(name, sizeof name, "%04d%02d%02d_%02d%02d%02d", t.tm_year + 1900, t.tm_mon + 1,
                t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
  return joined(folder, name + extension);
}

std::string automaticName(ImageSaveSettings& settings, const std::string& extension,
                          std::time_t now, const std::function<bool(const std::string&)>& exists) {
  const auto& taken = exists ? exists : fileExists;
  if (settings.naming == ImageSaveSettings::Naming::TitleSequence)
    return sequenceName(settings.folder, settings.title, settings.sequence, extension, taken);
  // Several captures within one second, or a file already there, must not replace each other:
  // a taken name gets "_2", "_3", ... before its extension.
  const std::string first = dateTimeName(settings.folder, os::localTime(now), extension);
  const std::string stem = first.substr(0, first.size() - extension.size());
  std::string path = first;
  // When NAME.jpg and NAME_2.jpg are taken, the loop returns NAME_3.jpg.
  for (int n = 2; taken(path); ++n) path = stem + "_" + std::to_string(n) + extension;
  return path;
}

Result<std::string> reserveVideoWorkingFile(const std::string& folder) {
  std::string path =
      joined(folder.empty() ? "." : folder, std::string(kTempVideoPrefix) + "XXXXXX");
  // mkstemp replaces the six X's in place and creates the file exclusively. The descriptor is
  // closed at once, and the empty file holds the name.
  const int fd = ::mkstemp(path.data());
  if (fd < 0) return Status::failed("\"" + folder + "\": " + std::strerror(errno));
  ::close(fd);
  return path;
}

}  // namespace veltrix::imaging
