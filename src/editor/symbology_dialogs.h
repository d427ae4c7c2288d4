// The tables of the 1D parameter dialogs ("Configure...", "1D More...", the coupon dialogs)
// over the shared ParamDialog.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "editor/param_dialog.h"

namespace veltrix::editor {

// The parameter dialog of a page symbology by its checkbox name ("code39", "upce", ...);
// an empty caption for a name without one.
DialogSpec symbologySpec(std::string_view symbology, const Document& doc);

// What the "1D More..." dialog and the coupon dialogs see of the Symbology page.
struct PageLink {
  std::function<bool(std::string_view)> checked;           // a page checkbox
  std::function<void(std::string_view, bool)> setChecked;  // sets one and runs its rules
};

// "1D Symbology" behind "1D More...".
DialogSpec oneDMoreSpec(const Document& doc, PageLink page);

// "Code 11 Parameters" of the 1D dialog.
DialogSpec code11Spec(int model);
// "GS1 Formatting Parameters".
DialogSpec gs1FormattingSpec(int model);

// "2D Symbology " and its Data Matrix, QR Code and Aztec mirror/inverse dialogs.
DialogSpec twoDSymbologySpec(const Document& doc);
DialogSpec dataMatrixSpec(int model);
DialogSpec qrCodeSpec(int model);
DialogSpec aztecSpec(int model);

// "Coupon Code Parameters", whose OK leads on to "Coupon Code Content".
std::unique_ptr<Dialog> couponDialog(ParamDialog& oneDMore, PageLink page);

}  // namespace veltrix::editor
