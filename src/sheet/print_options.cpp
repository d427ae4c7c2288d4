#include "sheet/print_options.h"

#include "model/caps.h"
#include "model/values.h"

namespace veltrix::sheet {

bool offersTwoD(int modelId) { return caps::printIn2D.contains(modelId); }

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
