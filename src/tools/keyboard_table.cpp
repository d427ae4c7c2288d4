#include "tools/keyboard_table.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace veltrix {

KeyboardTable loadKeyboardTable(const std::string& path) {
  KeyboardTable t;
  std::error_code ec;
  std::ifstream in(path, std::ios::binary);
  // A folder opens as a stream here but is no table file.
  if (path.empty() || !in || std::filesystem::is_directory(path, ec)) {
    t.message = kKeyboardTableMissing;
    return t;
  }
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.size() < static_cast<std::size_t>(kKeyboardTableSize)) {
    t.message = "The keyboard table file \"" + path + "\" holds " + std::to_string(bytes.size()) +
                " bytes; a keyboard table has " + std::to_string(kKeyboardTableSize) + ".";
    return t;
  }
  bytes.resize(static_cast<std::size_t>(kKeyboardTableSize));
  t.ok = true;
  t.bytes = std::move(bytes);
  return t;
}

}  // namespace veltrix
