/*
 * Turns the dialog's choices into an output path. stamp formats a UTC time shifted by eight hours
 * as YYYYMMDD_hhmmss, used both for the sample and for Auto Save names. prepare checks the folder
 * and title, makes the folder, and opens the file for appending only to make it exist, returning
 * the path. The model helpers choose between a send command and a scanned barcode by
 * caps::dualInterface.
 */
#include "tools/memory_dialog.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "base/files.h"
#include "base/names.h"
#include "base/os_time.h"
#include "model/caps.h"
#include "model/models.h"

namespace veltrix {

namespace {

std::tm utcPlus8(int64_t utcSeconds) {
  // Shifted before a UTC conversion, so the local zone plays no part; e.g. utcSeconds 0 becomes
  // 08:00:00 on the first day of 1970.
  const std::time_t t = static_cast<std::time_t>(utcSeconds + 8 * 3600);
  return os::utcTime(t);
}

std::string stamp(int64_t utcSeconds) {
  const std::tm tm = utcPlus8(utcSeconds);
  char buf[32];
  // tm_year counts from 1900 and tm_mon from 0, hence the adjustments; the result is always 15
  // characters.
  std::snprintf(buf, sizeof buf, "%04d%02d%02d_%02d%02d%02d", tm.tm_year + 1900, tm.tm_mon + 1,
                tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
  return buf;
}

}  // namespace

std::string memoryFileName(const std::string& directory, const std::string& title,
                           int64_t utcSeconds) {
  // The system's own separator: "C:\\data\\LOT_....txt" on Windows.
  return (std::filesystem::path(directory) /
          ((title.empty() ? "" : title + "_") + stamp(utcSeconds) + ".txt"))
      .string();
}

MemoryDialogModel::MemoryDialogModel(const std::string& homeDir)
    : filePath((std::filesystem::path(homeDir) / "MemoryOutput.txt").string()),
      directory(homeDir) {}

std::string MemoryDialogModel::sample(int64_t utcSeconds) const {
  // Follows the naming choice alone, so an empty title still shows its "_".
  const std::string prefix = naming == Naming::TitleDatetime ? title + "_" : "";
  return "[" + prefix + stamp(utcSeconds) + ".txt]";
}

Result<std::string> MemoryDialogModel::prepare(int64_t utcSeconds) const {
  std::string path;
  if (saveMode == SaveMode::SpecificFile) {
    if (filePath.empty()) return Result<std::string>::failed("Please select the file to save!!");
    path = filePath;
  } else {
    if (directory.empty())
      return Result<std::string>::failed("Please select the directory to save!!");
    // The folder is checked first; the title is checked only when it is part of the name.
    std::string why = folderNameProblem(directory);
    if (why.empty() && naming == Naming::TitleDatetime) why = titleProblem(title);
    if (!why.empty()) return Result<std::string>::failed(why);
    // A folder that is not there yet is made, with its parents, as captures make theirs.
    if (Status made = createFolder(directory); !made) return made;
    // The title and its "_" go in front as the sample shows them, even for an empty title.
    path = (std::filesystem::path(directory) /
            ((naming == Naming::TitleDatetime ? title + "_" : "") + stamp(utcSeconds) + ".txt"))
               .string();
  }
  // Created when missing, never truncated here: Overwrite happens when the first byte comes.
  std::FILE* f = std::fopen(path.c_str(), "ab");
  if (!f)
    return Result<std::string>::failed(std::string(kOpenFailed) + "\n\"" + path +
                                       "\": " + std::strerror(errno));
  // Closed at once: the file only has to exist, and its contents are untouched.
  std::fclose(f);
  return path;
}

std::string MemoryDialogModel::titleProblem(const std::string& title) {
  return fileTitleProblem(title, kMaxTitle);
}

bool MemoryDialogModel::sendsDataCommand(int modelId) {
  // True only for the models in caps::dualInterface.
  return caps::dualInterface.contains(modelId);
}

std::string MemoryDialogModel::promptText(int modelId) {
  if (sendsDataCommand(modelId)) return "Please connect to PC via Bluetooth or USB...";
  return "Please scan the \"Send Data\" barcode to read memory data...";
}

}  // namespace veltrix
