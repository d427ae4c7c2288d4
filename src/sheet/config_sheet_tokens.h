// The pieces a configuration sheet is made of: setup tokens ("109994<Validate>") and the entry
// sequences that spell a number or a run of characters as several tokens.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace veltrix::sheet {

// Setup codes every sheet uses.
namespace code {
constexpr int kDigit = 109900;     // + 0..15: one digit or nibble of an entry
constexpr int kFieldEnd = 109915;  // "F" after each output-sequence entry
constexpr int kAddShift = 109930;  // + modifier bit 0..5
constexpr int kScanCode = 109936;
constexpr int kCodeIdSet = 109960;     // + set 1..5
constexpr int kSelectFormat = 109981;  // + format index 0..4
constexpr int kClearAll = 109991;
constexpr int kApplyToAll = 109992;
constexpr int kRestoreDefaults = 109993;
constexpr int kValidate = 109994;
constexpr int kUpdate = 109999;
}  // namespace code

inline constexpr const char* kEnterSetupLine = "1459054425982558<Enter Setup>\r\n";
inline constexpr const char* kRestoreDefaultsLine = "109993<Restore Default Settings>\r\n";
inline constexpr const char* kValidateToken = "109994<Validate>";
inline constexpr const char* kUpdateToken = "\r\n109999<Update>";

// "%6d" followed by the caption: `captionFormat` is the text after the number, with at most
// one "%s" (or "%c") for `word`, e.g. token(100218, "<Reread Delay:%s>", "0.4 sec").
std::string token(int setupCode, std::string_view captionFormat, std::string_view word = {});

// One digit or nibble token: "109902<0x02>", "109910<0x0A>".
std::string digitToken(unsigned digit);
// The decimal digits of a value, most significant first, no leading zeros (0 gives one digit).
std::string decimalDigits(unsigned value);
// As decimalDigits, but always at least two digits.
std::string twoDigitEntry(unsigned value);
// A byte as two nibble tokens, high nibble first.
std::string hexEntry(uint8_t byte);
// The setting's token, its decimal digits and "109994<Validate>".
std::string decimalEntry(int setupCode, std::string_view caption, unsigned value);

// Bytes of a text field up to the first 0 byte, spelt as tokens. On keyboard interfaces the
// bytes are key codes (modifier prefixes and scan codes get their own tokens); elsewhere each
// byte is a plain hex entry. No setting token and no "Validate".
std::string textBytes(std::span<const uint8_t> bytes, bool keyCodes);
// The setting's token, the text bytes and "109994<Validate>".
std::string textEntry(int setupCode, std::string_view caption, std::span<const uint8_t> bytes,
                      bool keyCodes);

// Puts "%03d." after every "<" of `text`, counting on from `counter`.
std::string numberCaptions(std::string_view text, int& counter);

}  // namespace veltrix::sheet
