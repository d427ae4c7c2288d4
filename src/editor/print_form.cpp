/*
 * Holds the print dialog's choices: a title kept as one line of sheet text, a barcode type list
 * that offers 2D only on models that have it, and a sequence checkbox shown only for 1D. Every
 * title edit goes through showTitle, so the edit always shows what will be printed. choice()
 * assembles the options, and accept copies them into the kept options of the caller.
 */
#include "editor/print_form.h"

namespace veltrix::editor {

using sheet::BarcodeType;

PrintForm::PrintForm(const Document& doc, sheet::PrintOptions& kept)
    : Dialog(sheet::kDialogTitle), kept_(kept) {
  addText("title", "Title :", static_cast<int>(sheet::kMaxTitleLength));
  std::vector<ComboItem> types{{sheet::kOneDEntry, static_cast<int>(BarcodeType::OneD)}};
  if (sheet::offersTwoD(doc.modelId))
    types.push_back({sheet::kTwoDEntry, static_cast<int>(BarcodeType::TwoD)});
  Control& type = addCombo("barcodeType", "Barcode type :", std::move(types));
  type.selection = 0;
  // The list is locked on its second entry.
  if (sheet::forcesTwoD(doc)) {
    type.selection = 1;
    type.enabled = false;
  }
  addCheck("sequence", sheet::kSequenceCaption).checked = kept.sequenceNumbers;
  layoutData().columns = {{{{"", {{"title"}, {"barcodeType"}, {"sequence"}}}}}};
  showTitle(kept.title);
  showSequence();
  takeChanges();
}

// CR and LF are dropped rather than ending the title, and text beyond kMaxTitleLength bytes is cut
// off.
void PrintForm::showTitle(const std::string& text) {
  title_.clear();
  for (char ch : text) {
    if (ch == '\r' || ch == '\n') continue;
    if (title_.size() == sheet::kMaxTitleLength) break;
    title_ += ch;
  }
  at("title").text = sheet::sheetTextToUtf8(title_);
}

void PrintForm::showSequence() {
  at("sequence").visible =
      control("barcodeType").selectedData() == static_cast<int>(BarcodeType::OneD);
}

void PrintForm::onSelected(Control& c, bool) {
  if (c.name == "barcodeType") showSequence();
}

void PrintForm::onTextChanged(Control& c) {
  // Barcode.prn is 8-bit text: the title is one line of at most 80 of its bytes, and what
  // Latin-1 cannot hold shows as "?" at once, as it will be printed.
  if (c.name == "title") showTitle(sheet::sheetTextFromUtf8(c.text));
}

sheet::PrintOptions PrintForm::choice() const {
  sheet::PrintOptions o;
  o.title = title_;
  o.type = static_cast<BarcodeType>(control("barcodeType").selectedData());
  // With 2D chosen, the kept value passes through unchanged, so a checkbox state left hidden under
  // 2D is not saved.
  o.sequenceNumbers =
      o.type == BarcodeType::OneD ? control("sequence").checked : kept_.sequenceNumbers;
  return o;
}

bool PrintForm::accept() {
  kept_ = choice();
  return true;
}

}  // namespace veltrix::editor
