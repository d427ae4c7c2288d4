// The model sets of the Symbology page, its 1D parameter dialogs and the 2D symbology dialogs.
#pragma once

#include "model/models.h"

namespace veltrix::caps {

// Models of the second 1D decoder: length limit 55 instead of 127.
constexpr ModelSet lengthLimit55 = models({5, 9, 12, 14, 15, 18, 21});
// No French Pharmacode, Plessey or Telepen; Italian Pharmacode needs Code 39 on the page.
constexpr ModelSet noPharmaPlesseyTelepen = lengthLimit55;
// Every symbology's "Configure..." follows its check (Italian Pharmacode excepted).
constexpr ModelSet configureFollowsAll = lengthLimit55;
// The "Security Level" lists of Code 39, Codabar and the Code 11 first set are offered.
constexpr ModelSet securityLevelList = allModels() - lengthLimit55;
// The length group of the Code 39 and Codabar dialogs is locked.
constexpr ModelSet lengthLocked = models({1, 2, 3, 4, 7, 8, 10, 11, 13, 16, 19});
// "Code25 security level: " in the Industrial, Interleaved and Matrix 25 dialogs.
constexpr ModelSet code25SecurityList = models({3, 7, 13, 16, 19});
// Start/stop selection of Industrial and Interleaved 25 fixed; Industrial 25 check digit off.
constexpr ModelSet fixedTwoOfFive = lengthLimit55;
// Matrix 25 start/stop fixed and lengths limited to 55.
constexpr ModelSet matrix25Fixed = models({5, 9, 14, 15, 18, 21});
// Interleaved 25: check digit list (USS/OPCC) and "Convert to EAN 13"; GS1 DataBar:
// "Convert to UPC/EAN" and no check digit switches; EAN 8: no "Convert to EAN 13".
constexpr ModelSet secondDecoder = lengthLimit55;
// "Code 93" has its "Configure..." (besides the second decoder's models).
constexpr ModelSet code93Configurable = lengthLimit55 | group::kRx06Family;
// "2D Symbology..." is enabled.
constexpr ModelSet twoDSymbologyDialog = group::kImager2D;
// "1D More..." is enabled (besides the second decoder's models).
constexpr ModelSet oneDMoreDialog = lengthLimit55 | models({1, 3, 6, 7, 13, 16, 17, 19, 20});
// The ISBT 128 "Configure..." may be enabled on opening the page.
constexpr ModelSet isbtConfigurable = allModels() - models({2, 12});
// The ISBT 128 "Configure..." follows "ISBT 128" as it is clicked.
constexpr ModelSet isbtConfigureFollows = allModels() - models({2, 12, 13});
// The Code 128 "Configure..." stays disabled.
constexpr ModelSet noCode128Dialog = models({15, 18, 21});
// "Add Serial Number in front of data" and its "Separator :" (reset to ',').
constexpr ModelSet serialNumberPrefix = models({7, 9, 12, 13, 14, 20, 21});
// "GS1 Formatting..." stays disabled.
constexpr ModelSet noGs1Formatting = models({2, 15});
// Model 12 has no French Pharmacode, Matrix 25 or Telepen and no 2D symbology dialog.
constexpr ModelSet noMatrix25 = models({12});
// "Add-on Security Level :" at most 16 (30 otherwise).
constexpr ModelSet addonSecurityMax16 = models({5, 9, 18, 21});
// "Add-on Security Level :" from 0 (2 otherwise).
constexpr ModelSet addonSecurityMin0 = models({1, 3, 13, 16, 19});
// "Add-on Security Level :" resets to 10 (0 for addonSecurityMin0, 2 otherwise).
constexpr ModelSet addonSecurityReset10 = models({5, 9, 12, 14, 18, 21});
// GS1-128 resets to off.
constexpr ModelSet gs1128ResetOff = models({1});
// Code 11 check digit and security in byte 12 and byte 19 bit 7 (first-set bytes).
constexpr ModelSet code11FirstSet = group::kCode11FirstSet;
// Trioptic Code 39 in byte 10, bit 6; its Code 11 length group is locked.
constexpr ModelSet triopticFirstSet = group::kTriopticFirstSet;
// Byte 19 resets to 123 (11 for the others: their security levels start "High").
constexpr ModelSet securityNormalReset = models({1, 2, 3, 4, 7, 8, 10, 11, 13, 16, 17, 19, 20});
// Code 128 "Security Level" of three levels across byte 19 bit 6 and byte 21 bit 3.
constexpr ModelSet code128ThreeLevels = models({3, 16, 19});
// Code 128 "Ignore FNC4".
constexpr ModelSet code128IgnoreFnc4 = models({5, 9, 12, 14});
// GS1 DataBar "Security Level" is fixed (and keeps byte 23 bit 6 on reset).
constexpr ModelSet dataBarSecurityFixed = models({5, 9, 12, 14, 18, 21});
// Unchecking "No Addon" unchecks and disables "Addon 2" and "Addon 5".
constexpr ModelSet addonNeedsNoAddon = dataBarSecurityFixed;
// GS1 Formatting: Omnidirectional, Limited and Expanded instead of "GS1 DataBar Family".
constexpr ModelSet gs1FormatDataBarKinds = dataBarSecurityFixed;
// GS1 Formatting: "Composite CC-A/B" and "Composite CC-C".
constexpr ModelSet gs1FormatComposites = models({5, 9, 12, 14, 17, 18, 20, 21});
// GS1 Formatting: "GS1 DataMatrix" and "GS1 QR Code".
constexpr ModelSet gs1Format2D = models({5, 6, 9, 14, 17, 18, 20, 21});
// Code 39 and Codabar: transmitted start/stop characters fixed.
constexpr ModelSet startStopFixed = models({5, 8, 9, 12, 14, 15, 18, 21});
// Code 39 "Asterisks(*) as data characters" fixed.
constexpr ModelSet code39AsteriskFixed = models({1, 2, 4, 5, 9, 10, 11, 12, 14, 15, 18, 21});
// EAN 8 "GTIN-13 Format" (while "Convert to EAN 13" is checked).
constexpr ModelSet ean8Gtin13 = models({1, 3, 4, 6, 7, 8, 10, 11, 13, 16, 17, 19, 20});
// EAN 8 and EAN 13 "Transmit Check Digit" fixed off.
constexpr ModelSet eanCheckDigitFixed = models({15});
// EAN 13 "ISSN Conversion" fixed.
constexpr ModelSet noIssn = models({12});
// ISBT 128 concatenation in byte 21 (Autodiscriminate, Enable, Disable).
constexpr ModelSet isbtConcatenationFirstSet = models({1, 3, 4, 7, 8, 10, 11, 13, 16, 19});
// ISBT 128 "Concatenation Redundancy" fixed.
constexpr ModelSet isbtRedundancyFixed = isbtConcatenationFirstSet | group::kRx06Family;
// 1D More: no Trioptic Code 39, Coupon, Chinese 25, emulation, TLC-39 or postal codes.
constexpr ModelSet oneDMoreReduced = group::kRx06Family | triopticFirstSet;
// 1D More: no "Composite CC-A/B", "Composite CC-C" or "UPC Composite Mode :".
constexpr ModelSet noComposites = models({6}) | triopticFirstSet;
// 1D More: composite and postal groups neither loaded nor offered (OK stores 0).
constexpr ModelSet noCompositePostal = models({2, 4, 8, 10, 11, 12});
// ISBT 128 concatenation in byte 556 resets to "Disable" (0; "Autodiscriminate" otherwise).
constexpr ModelSet isbtResetDisable = group::kRx06Family;
// 2D: Maxicode and Aztec fixed; Maxicode and Aztec reset off; Data Matrix inverse offered.
constexpr ModelSet noMaxicodeAztec = models({6});
// 2D: Macro PDF fixed, Micro QR follows QR Code, QR Code has its mirror/inverse dialog.
constexpr ModelSet qrConfigurable = group::kRx06Family;
// 2D: Aztec has its mirror/inverse dialog, HanXin is offered, "UPC Never Linked" on reset.
constexpr ModelSet aztecConfigurable = models({17, 20});

}  // namespace veltrix::caps
