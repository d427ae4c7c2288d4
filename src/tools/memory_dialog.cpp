#include "tools/memory_dialog.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>

#include "model/caps.h"
#include "model/models.h"

namespace veltrix {

namespace {

std::tm utcPlus8(int64_t utcSeconds) {
  const std::time_t t = static_cast<std::time_t>(utcSeconds + 8 * 3600);
  std::tm tm{};
  gmtime_r(&t, &tm);
  return tm;
}

std::string stamp(int64_t utcSeconds) {
  const std::tm tm = utcPlus8(utcSeconds);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d%02d%02d_%02d%02d%02d", tm.tm_year + 1900, tm.tm_mon + 1,
                tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
  return buf;
}

}  // namespace

std::string memoryFileName(const std::string& directory, const std::string& title,
                           int64_t utcSeconds) {
  std::string dir = directory;
  if (!dir.empty() && dir.back() == '/') dir.pop_back();
  return dir + "/" + (title.empty() ? "" : title + "_") + stamp(utcSeconds) + ".txt";
}

MemoryDialogModel::MemoryDialogModel(const std::string& homeDir)
    : filePath(homeDir + "/MemoryOutput.txt"), directory(homeDir) {}

std::string MemoryDialogModel::sample(int64_t utcSeconds) const {
  const std::string prefix = naming == Naming::TitleDatetime ? title + "_" : "";
  return "[" + prefix + stamp(utcSeconds) + ".txt]";
}

MemoryDialogModel::Target MemoryDialogModel::prepare(int64_t utcSeconds) const {
  Target t;
  if (saveMode == SaveMode::SpecificFile) {
    if (filePath.empty()) {
      t.error = "Please select the file to save!!";
      return t;
    }
    t.path = filePath;
  } else {
    if (directory.empty()) {
      t.error = "Please select the directory to save!!";
      return t;
    }
    // The title and its "_" go in front as the sample shows them, even for an empty title.
    std::string dir = directory;
    if (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    if (dir != "/") dir += "/";
    t.path =
        dir + (naming == Naming::TitleDatetime ? title + "_" : "") + stamp(utcSeconds) + ".txt";
  }
  const int fd = ::open(t.path.c_str(), O_WRONLY | O_CREAT, 0644);
  if (fd < 0) {
    t.error = "File open/create failed!!";
    return t;
  }
  ::close(fd);
  t.ok = true;
  return t;
}

bool MemoryDialogModel::sendsDataCommand(int modelId) {
  return caps::sendsDataOnCommand.contains(modelId);
}

std::string MemoryDialogModel::promptText(int modelId) {
  if (sendsDataCommand(modelId)) return "Please connect to PC via Bluetooth or USB...";
  return "Please scan the \"Send Data\" barcode to read memory data...";
}

}  // namespace veltrix
