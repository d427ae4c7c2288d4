// What the print dialog asks before a configuration sheet is written, and the dialog's rules
// as a small view-model that the GUI's dialog and the command line both follow.
#pragma once

#include <string>
#include <vector>

#include "model/document.h"

namespace veltrix::sheet {

enum class BarcodeType { OneD, TwoD };

// The choices that shape Barcode.prn.
struct PrintOptions {
  std::string title;  // at most kMaxTitleLength characters, one line
  BarcodeType type = BarcodeType::OneD;
  bool sequenceNumbers = false;  // honoured for the 1D type only
};

constexpr std::size_t kMaxTitleLength = 80;

// Barcode.prn is 8-bit text read as Latin-1, one byte per character. Text typed as UTF-8 (a
// command-line argument) becomes that: a character beyond Latin-1 becomes '?'. Text that is not
// UTF-8 is taken as already 8-bit and kept byte for byte.
std::string sheetTextFromUtf8(const std::string& text);

inline constexpr const char* kOneDEntry = "1D (One setting per barcode)";
inline constexpr const char* kTwoDEntry = "2D (All settings in one barcode) QR Code";
inline constexpr const char* kSequenceCaption = "Show sequence number in front of setup barcode.";
inline constexpr const char* kDialogTitle = "Print scanner settings";

// Models whose combo offers the 2D entry.
bool offersTwoD(int modelId);
// Multicode mode on these models forces the 2D entry (the combo is then disabled).
bool forcesTwoD(const Document& doc);

// "Print scanner settings": fill from the document, let the user act, then accept().
class PrintDialogModel {
 public:
  struct Choice {
    std::string text;
    BarcodeType type;
  };

  // Opens on the document's model with the choices kept from the last print.
  PrintDialogModel(const Document& doc, const PrintOptions& last = {});

  const std::vector<Choice>& barcodeTypes() const { return types_; }
  int selectedType() const { return selected_; }
  bool typeEnabled() const { return typeEnabled_; }
  // The check box is shown only while the 1D entry is selected.
  bool sequenceVisible() const {
    return types_[static_cast<std::size_t>(selected_)].type == BarcodeType::OneD;
  }
  bool sequenceChecked() const { return sequence_; }
  const std::string& title() const { return title_; }

  // Selects a combo entry; ignored while the combo is disabled or out of range.
  void selectType(int index);
  void setSequence(bool on) { sequence_ = on; }
  // The edit holds at most 80 characters and one line: longer text is cut, line breaks dropped.
  void setTitle(const std::string& text);

  // OK: what Print is to use. The check box counts only with the 1D type.
  PrintOptions accept() const;

 private:
  std::vector<Choice> types_;
  int selected_ = 0;
  bool typeEnabled_ = true;
  bool sequence_ = false;
  bool storedSequence_ = false;  // the choice the dialog opened with
  std::string title_;
};

}  // namespace veltrix::sheet
