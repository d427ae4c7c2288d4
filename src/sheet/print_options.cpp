/*
 * Converts text between UTF-8 and the one-byte-per-character sheet form, and answers the two
 * 2D-barcode checks from model capability sets and the scanning mode.
 */
#include "sheet/print_options.h"

#include "model/caps.h"
#include "model/values.h"

namespace veltrix::sheet {

bool offersTwoD(int modelId) { return caps::decodeOnlyImager.contains(modelId); }

bool forcesTwoD(const Document& doc) {
  return caps::printIn2DForced.contains(doc.modelId) &&
         doc.block.get(field::kScanningMode) == scanmode::kMulticode;
}

std::string sheetTextFromUtf8(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = lead < 0x80           ? 1
                               : (lead >> 5) == 0x6  ? 2
                               : (lead >> 4) == 0xE  ? 3
                               : (lead >> 3) == 0x1E ? 4
                                                     : 0;
    // A bad lead byte or a truncated sequence hands back the whole input unchanged, not just the
    // rest of it.
    if (length == 0 || i + length > text.size()) return text;
    // The lead keeps only its payload bits: 0x7F >> 2 is 0x1F for two-byte forms, so C3 A9 gives
    // 0x03 here and 0xE9 after the loop.
    char32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return text;
      code = (code << 6) | (next & 0x3F);
    }
    // Overlong forms are no UTF-8 either.
    static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kLeast[length]) return text;
    out += code <= 0xFF ? static_cast<char>(code) : '?';
    i += length;
  }
  return out;
}

std::string sheetTextToUtf8(const std::string& text) {
  std::string out;
  for (char ch : text) {
    const auto byte = static_cast<unsigned char>(ch);
    if (byte < 0x80) {
      out += ch;
    } else {
      // A byte of 0x80 or above becomes two bytes, e.g. 0xE9 gives C3 A9.
      out += static_cast<char>(0xC0 | (byte >> 6));
      out += static_cast<char>(0x80 | (byte & 0x3F));
    }
  }
  return out;
}

}  // namespace veltrix::sheet
