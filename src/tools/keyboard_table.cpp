#include "tools/keyboard_table.h"

#include <fstream>
#include <iterator>

namespace veltrix {

KeyboardTable loadKeyboardTable(const std::string& path) {
  KeyboardTable t;
  std::ifstream in(path, std::ios::binary);
  if (path.empty() || !in) {
    t.message = kKeyboardTableMissing;
    return t;
  }
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.size() < kKeyboardTableSize) {
    t.message = "The keyboard table file \"" + path + "\" holds " + std::to_string(bytes.size()) +
                " bytes; a keyboard table has " + std::to_string(kKeyboardTableSize) + ".";
    return t;
  }
  bytes.resize(kKeyboardTableSize);
  t.ok = true;
  t.bytes = std::move(bytes);
  return t;
}

}  // namespace veltrix
