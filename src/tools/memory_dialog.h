// The "Read Memory Data Properties" dialog's rules: where the data goes and how files are named.
#pragma once

#include <cstdint>
#include <string>

#include "base/result.h"

namespace veltrix {

// Auto Save names use the time at UTC+8, whatever the computer's zone.
// "DIR/[TITLE_]YYYYMMDD_hhmmss.txt"; an empty title gives the plain date-time name.
std::string memoryFileName(const std::string& directory, const std::string& title,
                           int64_t utcSeconds);

class MemoryDialogModel {
 public:
  enum class SaveMode { SpecificFile, AutoSave };
  enum class WriteMode { Overwrite, Append };
  enum class Naming { Datetime, TitleDatetime };
  static constexpr std::size_t kMaxPath = 260, kMaxTitle = 50;

  // Starts with "MemoryOutput.txt" in the home folder and the home folder for Auto Save.
  explicit MemoryDialogModel(const std::string& homeDir);

  SaveMode saveMode = SaveMode::SpecificFile;
  WriteMode writeMode = WriteMode::Overwrite;
  Naming naming = Naming::Datetime;
  std::string filePath;
  std::string directory;
  std::string title = "TITLE";

  // What the dialog shows for the current choices.
  bool filePathVisible() const { return saveMode == SaveMode::SpecificFile; }
  bool directoryVisible() const { return saveMode == SaveMode::AutoSave; }
  bool namingEnabled() const { return saveMode == SaveMode::AutoSave; }
  // "[20260305_090203.txt]" or "[LOT_20260305_090203.txt]".
  std::string sample(int64_t utcSeconds) const;

  // "Get Memory Data": the output path, created when absent (not truncated: Append must find
  // what was there). On failure the message is the dialog's (caption "Error").
  Result<std::string> prepare(int64_t utcSeconds) const;
  // Why a title cannot name a file in the chosen folder (the rule of every file title, with
  // at most 50 characters), or empty when it can.
  static std::string titleProblem(const std::string& title);
  // The start of the message when the output file cannot be made; the path and the reason
  // follow on the next line.
  static constexpr const char* kOpenFailed = "File open/create failed!!";

  // The text of the "Prepare to Read Data" prompt for a model.
  static std::string promptText(int modelId);
  // Models 11 to 14 are told to send with "#@SendData\r"; the others wait for a scanned barcode.
  static bool sendsDataCommand(int modelId);
};

}  // namespace veltrix
