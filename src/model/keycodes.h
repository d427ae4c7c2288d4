// Names of the bytes of text fields (prefix, suffix, code IDs, separators, PIN...): the ASCII
// name table, the key-name table of keyboard interfaces, the modifier prefixes, and the
// settings report's rendering of a byte field.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace veltrix {

constexpr int kAsciiNameCount = 128;  // codes 0-127
constexpr int kKeyNameCount = 144;    // codes 0-143

// Name of a character code in the ASCII table ("SOH" ... "US", "Space", "A", "DEL"); empty for
// 0 and for codes 128 and above. '&' is named "&" (a widget that treats '&' as a mnemonic
// marker must escape it itself).
std::string_view asciiName(unsigned code);
// Name of a key code on keyboard interfaces ("Insert", "F1", "Space", "A", "Delay", "0*",
// "Enter*"); empty for codes without a key (0, 30, 31, 138-142) and for 144 and above.
std::string_view keyName(unsigned code);

// A byte of 192 marks a scan code: the next byte is sent as it stands.
constexpr uint8_t kScanCodePrefix = 192;
// A byte above 192 is a modifier prefix: 192 plus the sum of these bits, then the key byte.
constexpr int kModifierCount = 5;
struct Modifier {
  uint8_t bit;
  const char* name;
};
std::span<const Modifier> modifiers();  // Shift, LeftCtrl, LeftAlt, RightCtrl, RightAlt
// "[Shift][LeftAlt]" for the modifier bits of a prefix byte (bits 0-4).
std::string modifierText(uint8_t prefix);

// How the report shows a field's bytes: each character by its ASCII name, or (on keyboard
// interfaces) each key by its key name with modifiers and scan codes.
enum class TextForm { Character, KeyCode };

// Renders up to maxLen bytes, stopping at the first 0 byte. Every name is bracketed
// ("[A][Space]"); a code without a name is shown as its hexadecimal value ("[0x9A]"); a scan
// code as its two hexadecimal digits ("[1C]").
std::string renderText(std::span<const uint8_t> bytes, TextForm form);
std::string renderText(const uint8_t* bytes, std::size_t maxLen, TextForm form);

// "[name]" for one code of the table, or "[0x%02X]" when the code has no name.
std::string bracketedName(unsigned code, TextForm form);

}  // namespace veltrix
