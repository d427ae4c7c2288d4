/*
 * Names the bytes of text fields and renders a field for the settings report. asciiName and
 * keyName pick a name from fixed tables or from the printable range, bracketedName wraps it or
 * falls back to hex, and renderText walks a field up to its first 0 byte. In key-code form it also
 * decodes the 192 scan-code marker and the modifier prefixes above 192 before the key they apply
 * to.
 */
#include "model/keycodes.h"

#include <array>
#include <cstdio>

namespace veltrix {

namespace {

constexpr const char* kControlNames[32] = {"",    "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL",
                                           "BS",  "HT",  "LF",  "VT",  "FF",  "CR",  "SO",  "SI",
                                           "DLE", "DC1", "DC2", "DC3", "DC4", "NAK", "SYN", "ETB",
                                           "CAN", "EM",  "SUB", "ESC", "FS",  "GS",  "RS",  "US"};

constexpr const char* kKeyControlNames[32] = {
    "",      "Insert", "Delete", "Home", "End", "Up",  "Down", "Left", "BS", "HT", "LF",
    "Right", "PgUp",   "Enter",  "PgDn", "F1",  "F2",  "F3",   "F4",   "F5", "F6", "F7",
    "F8",    "F9",     "F10",    "F11",  "F12", "ESC", "Exec", "Send", "",   ""};

constexpr const char* kKeypadNames[16] = {"0*", "1*", "2*", "3*", "4*", "5*", "6*", "7*",
                                          "8*", "9*", "",   "",   "",   "",   "",   "Enter*"};

// The printable characters 32-126 name themselves; one static string holds them all.
constexpr std::array<char, 2 * 128> makePrintable() {
  // Each character sits at an even index with a zero after it, so a one-character view always has
  // a terminator behind it; index 64 holds '@' and index 65 stays 0.
  std::array<char, 2 * 128> a{};
  for (int c = 33; c < 127; ++c) a[2 * c] = static_cast<char>(c);
  return a;
}
constexpr auto kPrintable = makePrintable();

std::string_view printable(unsigned code) {
  // Code 32 is named "Space", so the table above starts its characters at 33.
  if (code == 32) return "Space";
  return std::string_view(&kPrintable[2 * code], 1);
}

constexpr Modifier kModifiers[kModifierCount] = {
    {1, "Shift"}, {2, "LeftCtrl"}, {4, "LeftAlt"}, {8, "RightCtrl"}, {16, "RightAlt"}};

std::string hexName(unsigned code, bool prefixed) {
  char buf[12];
  // The code is masked to a byte so the output never exceeds the buffer: "[0xFF]" is the longest.
  std::snprintf(buf, sizeof buf, prefixed ? "[0x%02X]" : "[%02X]", code & 0xFFu);
  return buf;
}

}  // namespace

std::string_view asciiName(unsigned code) {
  if (code < 32) return kControlNames[code];
  if (code < 127) return printable(code);
  if (code == 127) return "DEL";
  return {};
}

std::string_view keyName(unsigned code) {
  if (code < 32) return kKeyControlNames[code];
  if (code < 127) return printable(code);
  if (code == 127) return "Delay";
  // Codes 128-143 index the keypad table from 0, so 129 gives "1*" and 138-142 give an empty name.
  if (code < 144) return kKeypadNames[code - 128];
  return {};
}

std::span<const Modifier> modifiers() { return kModifiers; }

std::string modifierText(uint8_t prefix) {
  std::string out;
  for (const auto& m : kModifiers)
    if (prefix & m.bit) out += std::string("[") + m.name + "]";
  return out;
}

std::string bracketedName(unsigned code, TextForm form) {
  std::string_view name = form == TextForm::Character ? asciiName(code) : keyName(code);
  // An empty name, such as a code of 128 or more in character form, falls back to "[0x..]".
  if (name.empty()) return hexName(code, true);
  std::string out;
  out.reserve(name.size() + 2);
  out += '[';
  out += name;
  out += ']';
  return out;
}

std::string renderText(std::span<const uint8_t> bytes, TextForm form) {
  std::string out;
  const std::size_t n = bytes.size();
  if (form == TextForm::Character) {
    for (std::size_t i = 0; i < n && bytes[i] != 0; ++i) out += bracketedName(bytes[i], form);
    return out;
  }
  // With bytes 192, 0x1C, 192, 0x2A, 0 the loop reads indexes 1 and 3 and gives "[1C][2A]".
  if (n > 0 && bytes[0] == kScanCodePrefix) {
    // A field that starts with a scan code holds only scan codes, as (192, code) pairs; like
    // any field it ends at its first 0 byte, whichever half of a pair that is.
    for (std::size_t i = 1; i < n && bytes[i] != 0 && bytes[i - 1] != 0; i += 2)
      out += hexName(bytes[i], false);
    return out;
  }
  for (std::size_t i = 0; i < n && bytes[i] != 0; ++i) {
    const uint8_t b = bytes[i];
    // Key codes below 192 need no prefix handling; 192 starts a scan code and anything above it is
    // a modifier prefix.
    if (b < kScanCodePrefix) {
      out += bracketedName(b, form);
    } else if (b == kScanCodePrefix) {
      // A scan code among keys; the keys after it are still shown.
      if (i + 1 < n && bytes[i + 1] != 0) out += hexName(bytes[++i], false);
    } else {
      // The modifier names come first and the key they apply to follows, unless that byte is 0,
      // which ends the field.
      out += modifierText(b);
      if (i + 1 < n && bytes[i + 1] != 0) out += bracketedName(bytes[++i], form);
    }
  }
  return out;
}

std::string renderText(const uint8_t* bytes, std::size_t maxLen, TextForm form) {
  return renderText(std::span<const uint8_t>(bytes, maxLen), form);
}

}  // namespace veltrix
