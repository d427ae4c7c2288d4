// Settings files: the block (block-length bytes) followed by the 50-byte multicode regions.
// The model is the file's extension; the block flags follow from the file's length.
#pragma once

#include <string>

#include "base/files.h"
#include "model/document.h"

namespace veltrix {

// The model named by the text after the last "." of the file name (case-sensitive), or 0.
int modelFromPath(const std::string& path);

// Opens a settings file into the document. On failure the document is unchanged.
Status openSettings(Document& doc, const std::string& path);

// Writes the document to its current path (a temporary file renamed over the target, so a
// failed save never destroys the previous file). An empty current path is an error here:
// the front end asks for a name and calls saveSettingsAs.
Status saveSettings(Document& doc);

// Appends "." + model name unless the extension already is exactly the model name, makes that
// the current path, then saves.
Status saveSettingsAs(Document& doc, const std::string& path);

// The name Save As stores to for a chosen name.
std::string withModelExtension(const std::string& path, int modelId);

// The length of a file on the disk, beside the lengths a settings file of its model can have.
// A file of another length still opens (what is there, the rest factory settings), but says so,
// and is not rewritten in place without being asked to.
struct SettingsLength {
  unsigned long long length = 0;  // the real length, however large
  bool fits = true;               // one of the lengths a settings file of the model has
  std::string warning;            // naming the length found and those expected; empty if fits
};
SettingsLength checkSettingsLength(const std::string& path, int modelId);

// An advisory lock on a settings file for the whole read-change-write of a command that
// rewrites it in place (set, regions, the GUI's Save). A second writer waits up to `waitMs`,
// then fails with "... is being changed by another program". A file that does not exist yet
// needs no lock.
class SettingsFileLock {
 public:
  static constexpr int kWaitMs = 3000;
  explicit SettingsFileLock(const std::string& path, int waitMs = kWaitMs);
  ~SettingsFileLock();
  SettingsFileLock(const SettingsFileLock&) = delete;
  SettingsFileLock& operator=(const SettingsFileLock&) = delete;
  const Status& status() const { return status_; }

 private:
  long long handle_ = -1;
  Status status_ = Status::done();
};

}  // namespace veltrix
