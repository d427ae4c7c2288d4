// What the print dialog asks before a configuration sheet is written, and the sheet-side rules
// its view-model (editor/print_form.h) and the command line both follow.
#pragma once

#include <string>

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
// The 8-bit sheet text as UTF-8, for showing it.
std::string sheetTextToUtf8(const std::string& text);

inline constexpr const char* kOneDEntry = "1D (One setting per barcode)";
inline constexpr const char* kTwoDEntry = "2D (All settings in one barcode) QR Code";
inline constexpr const char* kSequenceCaption = "Show sequence number in front of setup barcode.";
inline constexpr const char* kDialogTitle = "Print scanner settings";

// Models whose combo offers the 2D entry.
bool offersTwoD(int modelId);
// Multicode mode on these models forces the 2D entry (the combo is then disabled).
bool forcesTwoD(const Document& doc);

}  // namespace veltrix::sheet
