/*
 * Reads and writes settings files, which hold the block of blockLength bytes followed by
 * kExtraBlockSize extra bytes. The model comes from the file's extension, and the extended and
 * large block flags come from the file's length. openSettings reads a capped head of the file,
 * resets the document to the model's defaults and copies over whatever bytes the file holds.
 * saveSettings writes block then extra to the current path through writeFileAtomically, and
 * saveSettingsAs first settles the extension. checkSettingsLength compares the size on disk with
 * each length the model allows, and SettingsFileLock keeps an OS lock for the lifetime of the
 * object.
 */
#include "shell/settings_file.h"

#include <filesystem>
#include <vector>

#include "base/os_files.h"
#include "model/models.h"

namespace veltrix {

namespace {

std::string fileName(const std::string& path) {
#ifdef _WIN32
  // On Windows a backslash or a drive colon also ends the directory part, so "C:a.RX01" gives
  // "a.RX01".
  const auto slash = path.find_last_of("/\\:");
#else
  const auto slash = path.find_last_of('/');
#endif
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string extensionOf(const std::string& path) {
  const std::string name = fileName(path);
  // Only the file name is searched, so a dot in a directory name never counts. A name with no dot
  // gives an empty extension.
  const auto dot = name.find_last_of('.');
  return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

Status fail(const std::string& path, const std::string& what) {
  return Status::failed("\"" + path + "\": " + what);
}

// Files longer than a bare 768-byte block plus its regions carry the driver-licence area;
// files longer than 1024 bytes carry the 1152-byte block.
constexpr std::size_t kExtendedThreshold = 768 + kExtraBlockSize;
constexpr std::size_t kLargeThreshold = 1024;

// The longest settings file. Open reads one byte more than that, enough for the length tests
// above, so a huge file or a device given a settings-file name cannot exhaust memory.
constexpr std::size_t kLongestFile = kBlockCapacity + kExtraBlockSize;

}  // namespace

int modelFromPath(const std::string& path) { return modelIdByName(extensionOf(path)); }

Status openSettings(Document& doc, const std::string& path) {
  const int id = modelFromPath(path);
  if (id == 0) return fail(path, "the extension names no scanner model (expected .RX01 ... .RX21)");
  std::string bytes;
  // At most kLongestFile + 1 bytes are read. ReadHead keeps the head of a longer file, which is
  // enough to exceed every length threshold.
  if (Status st = readFileLimited(path, kLongestFile + 1, bytes, Oversize::ReadHead); !st)
    return st;

  // Up to here nothing in doc has changed, so a failed name or read leaves it as it was.
  doc.currentPath.clear();
  doc.modified = false;
  doc.modelId = id;
  // A flag is set only when the model allows that block and the file is longer than its threshold.
  doc.extendedBlock = defaultExtendedBlock(id) && bytes.size() > kExtendedThreshold;
  doc.largeBlock = defaultLargeBlock(id) && bytes.size() > kLargeThreshold;
  // Defaults are applied after the flags, so blockLength and the defaults agree. The file's bytes
  // then overwrite them, and a short file leaves defaults in the tail.
  doc.applyDefaults();

  const std::size_t len = static_cast<std::size_t>(doc.blockLength());
  for (std::size_t i = 0; i < len && i < bytes.size(); ++i)
    doc.block[i] = static_cast<uint8_t>(bytes[i]);
  // The extra bytes start right after the block, at offset len. A file that ends sooner leaves the
  // remaining extra bytes at their defaults.
  for (std::size_t i = 0; i < kExtraBlockSize && len + i < bytes.size(); ++i)
    doc.extra[i] = static_cast<uint8_t>(bytes[len + i]);
  doc.currentPath = path;
  return Status::done();
}

Status saveSettings(Document& doc) {
  if (!isValidModel(doc.modelId)) return Status::failed("Please select a scanner!");
  if (doc.currentPath.empty()) return Status::failed("The settings have no file name yet.");
  const std::size_t len = static_cast<std::size_t>(doc.blockLength());
  std::string bytes(reinterpret_cast<const char*>(doc.block.data()), len);
  bytes.append(reinterpret_cast<const char*>(doc.extra.data()), kExtraBlockSize);
  Status st = writeFileAtomically(doc.currentPath, bytes);
  // The modified flag is cleared only when the write succeeded.
  if (st) doc.modified = false;
  return st;
}

std::string withModelExtension(const std::string& path, int modelId) {
  const std::string name(modelName(modelId));
  // The comparison is case-sensitive, so any other extension gets the name appended: "a.b" with
  // name N becomes "a.b.N".
  if (extensionOf(path) == name) return path;
  return path + "." + name;
}

SettingsLength checkSettingsLength(const std::string& path, int modelId) {
  SettingsLength r;
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);  // 64 bits on every system
  // An invalid model or an unreadable size returns length 0, fits true and no warning.
  if (!isValidModel(modelId) || ec) return r;
  r.length = static_cast<unsigned long long>(size);
  std::vector<unsigned long long> lengths{
      static_cast<unsigned long long>(blockLength(modelId, false, false))};
  if (defaultExtendedBlock(modelId)) lengths.push_back(blockLength(modelId, true, false));
  if (defaultLargeBlock(modelId)) lengths.push_back(blockLength(modelId, false, true));
  std::string expected;
  // Each candidate grows by the extra bytes before it is compared. Three lengths A, B and C are
  // listed as "A, B or C", and two as "A or B".
  for (std::size_t i = 0; i < lengths.size(); ++i) {
    lengths[i] += kExtraBlockSize;
    if (lengths[i] == r.length) return r;
    expected += (i == 0                    ? ""
                 : i + 1 == lengths.size() ? " or "
                                           : ", ") +
                std::to_string(lengths[i]);
  }
  r.fits = false;
  r.warning = "\"" + path + "\" is " + std::to_string(r.length) + " bytes long; a " +
              std::string(modelName(modelId)) + " settings file has " + expected +
              " bytes. What it holds was read, the rest are factory settings.";
  return r;
}

SettingsFileLock::SettingsFileLock(const std::string& path, int waitMs) {
  std::error_code ec;
  // An empty or missing path leaves handle_ at -1 and the status done.
  if (path.empty() || !std::filesystem::exists(path, ec)) return;
  bool busy = false;
  std::string error;
  handle_ = os::lockFile(path, waitMs, busy, error);
  if (handle_ >= 0) return;
  status_ = busy ? Status::failed("\"" + path + "\" is being changed by another program")
                 : fail(path, error);
}

// Runs on every instance, including those where no lock was taken and handle_ is still -1.
SettingsFileLock::~SettingsFileLock() { os::unlockFile(handle_); }

Status saveSettingsAs(Document& doc, const std::string& path) {
  if (!isValidModel(doc.modelId)) return Status::failed("Please select a scanner!");
  // The new path is stored before saving, so it stays even if the save fails.
  doc.currentPath = withModelExtension(path, doc.modelId);
  return saveSettings(doc);
}

}  // namespace veltrix
