#include "tools/keyboard_table.h"

#include <filesystem>

#include "base/files.h"

namespace veltrix {

Result<std::string> loadKeyboardTable(const std::string& path) {
  std::string bytes;
  // Only the table's 504 bytes are read: a link to /dev/zero or a FIFO is refused, a longer
  // file gives its head.
  const Status st = path.empty()
                        ? Status{}
                        : readFileLimited(path, kKeyboardTableSize, bytes, Oversize::ReadHead);
  if (!st) {
    std::error_code ec;
    const bool missing = path.empty() || !std::filesystem::exists(path, ec) ||
                         std::filesystem::is_directory(path, ec);
    return Status::failed(missing ? kKeyboardTableMissing : st.message);
  }
  if (bytes.size() < static_cast<std::size_t>(kKeyboardTableSize))
    return Status::failed("The keyboard table file \"" + path + "\" holds " +
                          std::to_string(bytes.size()) + " bytes; a keyboard table has " +
                          std::to_string(kKeyboardTableSize) + ".");
  return bytes;
}

}  // namespace veltrix
