/*
 * Spells configuration-sheet content as setup tokens: a setup code printed as a six-character
 * number followed by a caption. Values become runs of digit tokens counted from code::kDigit:
 * numbers in decimal, bytes as two nibble tokens, and text fields as hex bytes or, for key codes,
 * with modifier and scan-code tokens in front. decimalEntry and textEntry put such a run between
 * the setting's own token and the Validate token. numberCaptions works on finished text and
 * numbers each caption's opening bracket with a running counter.
 */
#include "sheet/config_sheet_tokens.h"

#include <cstdio>

namespace veltrix::sheet {

std::string token(int setupCode, std::string_view captionFormat, std::string_view word) {
  char number[16];
  std::snprintf(number, sizeof number, "%6d", setupCode);
  std::string out = number;
  // Only the first '%' is looked at, and only a following 's' or 'c' makes it a placeholder; any
  // other '%' is kept as written by the else branch.
  const auto at = captionFormat.find('%');
  if (at != std::string_view::npos && at + 1 < captionFormat.size() &&
      (captionFormat[at + 1] == 's' || captionFormat[at + 1] == 'c')) {
    out.append(captionFormat.substr(0, at));
    out.append(captionFormat[at + 1] == 'c' ? word.substr(0, 1) : word);
    out.append(captionFormat.substr(at + 2));
  } else {
    out.append(captionFormat);
  }
  return out;
}

std::string digitToken(unsigned digit) {
  char buf[32];
  if (digit < 10)
    std::snprintf(buf, sizeof buf, "%6d<0x0%u>", code::kDigit + static_cast<int>(digit), digit);
  else
    std::snprintf(buf, sizeof buf, "%6d<0x0%c>", code::kDigit + static_cast<int>(digit & 15),
                  static_cast<char>('A' + (digit & 15) - 10));
  return buf;
}

std::string decimalDigits(unsigned value) {
  const std::string digits = std::to_string(value);
  std::string out;
  for (char c : digits) out += digitToken(static_cast<unsigned>(c - '0'));
  return out;
}

std::string twoDigitEntry(unsigned value) {
  // 7 gives digitToken(0) then digitToken(7), "109900<0x00>109907<0x07>"; 42 needs no padding.
  return (value < 10 ? digitToken(0) : std::string()) + decimalDigits(value);
}

std::string hexEntry(uint8_t byte) { return digitToken(byte >> 4) + digitToken(byte & 15u); }

std::string decimalEntry(int setupCode, std::string_view caption, unsigned value) {
  return token(setupCode, caption) + decimalDigits(value) + kValidateToken;
}

namespace {
constexpr const char* kModifierCaptions[] = {"<Add Shift>",         "<Add Control (L)>",
                                             "<Add Alternate (L)>", "<Add Control (R)>",
                                             "<Add Alternate (R)>", "<Add Break>"};
constexpr uint8_t kScanCodeMark = 192;
}  // namespace

std::string textBytes(std::span<const uint8_t> bytes, bool keyCodes) {
  std::size_t n = 0;
  while (n < bytes.size() && bytes[n] != 0) ++n;
  const auto run = bytes.first(n);
  std::string out;
  if (!keyCodes) {
    for (uint8_t b : run) out += hexEntry(b);
    return out;
  }
  if (!run.empty() && run[0] == kScanCodeMark) {
    // Scan-code fields hold pairs: the mark, then the code sent as it stands. A 3-byte field
    // has room for one pair only.
    for (std::size_t i = 1; i < run.size(); i += 2)
      out += token(code::kScanCode, "<Scan Code>") + hexEntry(run[i]);
    return out;
  }
  for (std::size_t i = 0; i < run.size(); ++i) {
    const uint8_t b = run[i];
    if (b <= kScanCodeMark) {
      out += hexEntry(b);
      continue;
    }
    // A byte above kScanCodeMark is a modifier prefix: each of its low six bits adds one modifier
    // token, e.g. 195 (bits 0 and 1) gives Add Shift then Add Control (L); the byte after it is
    // spelt as hex, and a prefix at the end of the run has nothing after it.
    for (int bit = 0; bit < 6; ++bit)
      if (b & (1u << bit)) out += token(code::kAddShift + bit, kModifierCaptions[bit]);
    if (i + 1 < run.size()) out += hexEntry(run[++i]);
  }
  return out;
}

std::string textEntry(int setupCode, std::string_view caption, std::span<const uint8_t> bytes,
                      bool keyCodes) {
  return token(setupCode, caption) + textBytes(bytes, keyCodes) + kValidateToken;
}

std::string numberCaptions(std::string_view text, int& counter) {
  std::string out;
  out.reserve(text.size() + text.size() / 4);
  for (char c : text) {
    out += c;
    if (c == '<') {
      char buf[16];
      // Counter 5 turns "<A><B>" into "<005.A><006.B>" and leaves counter at 7, so later calls
      // keep numbering on.
      std::snprintf(buf, sizeof buf, "%03d.", counter++);
      out += buf;
    }
  }
  return out;
}

}  // namespace veltrix::sheet
