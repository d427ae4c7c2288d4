#include "tools/keyboard_table.h"

#include <filesystem>

#include "base/files.h"

namespace veltrix {

KeyboardTable loadKeyboardTable(const std::string& path) {
  KeyboardTable t;
  std::string bytes;
  // Only the table's 504 bytes are read: a link to /dev/zero or a FIFO is refused, a longer
  // file gives its head.
  const FileStatus st = path.empty()
                            ? FileStatus{}
                            : readFileLimited(path, kKeyboardTableSize, bytes, Oversize::ReadHead);
  if (!st) {
    std::error_code ec;
    const bool missing = path.empty() || !std::filesystem::exists(path, ec) ||
                         std::filesystem::is_directory(path, ec);
    t.message = missing ? kKeyboardTableMissing : st.message;
    return t;
  }
  if (bytes.size() < static_cast<std::size_t>(kKeyboardTableSize)) {
    t.message = "The keyboard table file \"" + path + "\" holds " + std::to_string(bytes.size()) +
                " bytes; a keyboard table has " + std::to_string(kKeyboardTableSize) + ".";
    return t;
  }
  t.ok = true;
  t.bytes = std::move(bytes);
  return t;
}

}  // namespace veltrix
