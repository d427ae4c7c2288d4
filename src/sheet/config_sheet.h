// The configuration sheet: every setting that differs from the model's factory defaults as a
// list of setup barcodes, written to Barcode.prn for the sheet printer.
#pragma once

#include <string>

#include "base/people.h"
#include "model/document.h"
#include "sheet/print_options.h"

namespace veltrix::sheet {

inline constexpr const char* kSheetFileName = "Barcode.prn";
inline constexpr const char* kPrinterProgram = "sheetwright";

inline constexpr const char* kNoDifferenceQuestion = "Set to scanner's default settings?";
inline constexpr const char* kNoDifferenceCaption = "Print";
inline constexpr const char* kCreateFailedText = "File open / create failed !!";
inline constexpr const char* kPrinterInvalidText = "The Sheetwright file is invalid !!";
inline constexpr const char* kIdentityCodeInvalid =
    "The Identity Code cannot be printed: it must start with a character and hold only "
    "printable characters other than \"<\" and \">\". Correct it and print again.";

struct SheetText {
  Outcome outcome = Outcome::Done;  // Cancelled: nothing differed and the user answered No
  std::string text;
};

// Builds the Barcode.prn text of the document (which must have a model). When nothing differs
// from the defaults it asks "Set to scanner's default settings?" through the prompter.
SheetText buildConfigurationSheet(const Document& doc, const PrintOptions& options,
                                  Prompter& prompter);

// Builds the sheet and writes it to `path` (a temporary file renamed over it). A file that
// cannot be written is reported as "File open / create failed !!" followed by a line naming
// the file and the reason (caption "Error") and gives Failed; the previous file stays.
// An identity code a barcode cannot carry is reported (kIdentityCodeInvalid) and gives Failed.
Outcome writeConfigurationSheet(const Document& doc, const PrintOptions& options,
                                const std::string& path, Prompter& prompter);

// The multicode setting of the ten reading regions: the Multicode write command's body
// ("02013B" when no region is in use).
std::string multicodeSettingBody(const ExtraBlock& extra);

}  // namespace veltrix::sheet
