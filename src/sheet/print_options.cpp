#include "sheet/print_options.h"

#include "model/caps.h"
#include "model/values.h"

namespace veltrix::sheet {

bool offersTwoD(int modelId) { return caps::decodeOnlyImager.contains(modelId); }

bool forcesTwoD(const Document& doc) {
  return caps::printIn2DForced.contains(doc.modelId) &&
         doc.block.get(field::kScanningMode) == scanmode::kMulticode;
}

PrintDialogModel::PrintDialogModel(const Document& doc, const PrintOptions& last)
    : sequence_(last.sequenceNumbers), storedSequence_(last.sequenceNumbers) {
  types_.push_back({kOneDEntry, BarcodeType::OneD});
  if (offersTwoD(doc.modelId)) types_.push_back({kTwoDEntry, BarcodeType::TwoD});
  if (forcesTwoD(doc)) {
    selected_ = 1;
    typeEnabled_ = false;
  }
  setTitle(last.title);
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
    if (length == 0 || i + length > text.size()) return text;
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

void PrintDialogModel::selectType(int index) {
  if (!typeEnabled_ || index < 0 || index >= static_cast<int>(types_.size())) return;
  selected_ = index;
}

void PrintDialogModel::setTitle(const std::string& text) {
  title_.clear();
  for (char c : text) {
    if (c == '\r' || c == '\n') continue;
    if (title_.size() == kMaxTitleLength) break;
    title_ += c;
  }
}

PrintOptions PrintDialogModel::accept() const {
  PrintOptions o;
  o.title = title_;
  o.type = types_[static_cast<std::size_t>(selected_)].type;
  // The box is stored only when it was shown (1D); a 2D print keeps the earlier choice for the
  // next dialog. The sheet writer numbers 1D sheets only.
  o.sequenceNumbers = o.type == BarcodeType::OneD ? sequence_ : storedSequence_;
  return o;
}

}  // namespace veltrix::sheet
