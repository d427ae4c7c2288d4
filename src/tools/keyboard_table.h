// User-defined keyboard tables (*.kbt): 504 bytes sent to the scanner unchanged.
#pragma once

#include <string>

#include "base/result.h"
#include "device/protocol.h"  // kKeyboardTableSize

namespace veltrix {

constexpr const char* kKeyboardTableMissing =
    "The keyboard table file is not found. Please select again !";

// Reads the table file. A missing file gives the dialog's own warning; a file shorter than a
// table is refused before any session starts, since the scanner would get a torn table.
// Longer files send their first 504 bytes, as the scanner expects: the table is exactly
// kKeyboardTableSize bytes.
Result<std::string> loadKeyboardTable(const std::string& path);

}  // namespace veltrix
