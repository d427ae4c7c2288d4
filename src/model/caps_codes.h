// Model sets of the output sequence, code length and code ID rules.
#pragma once

#include "model/models.h"

namespace veltrix::caps {

// 2D imagers with every postal, composite and 2D code but HanXin: longest code-type list,
// every code-ID dialog field, French Pharmacode, Plessey and Telepen left out.
constexpr ModelSet fullSymbologyImager = models({5, 9, 14, 15, 18, 21});
// The second-set laser scanner: its own code-type list and code-ID fields, no 2D codes.
constexpr ModelSet secondSetLaser = group::kSecondSet - group::kImager2D;
// RX06 family members that also read composite codes, Maxicode, Aztec and HanXin.
constexpr ModelSet rx06FamilyFull = models({17, 20});
// The RX06 family member without those codes.
constexpr ModelSet rx06FamilyBasic = group::kRx06Family - rx06FamilyFull;
// Models whose only codes beyond the first set are Trioptic Code 39 and Code 11.
constexpr ModelSet triopticAndCode11Only = group::kTriopticFirstSet;
// Models with the 17 basic code identifiers only: no "1D More..." or "2D Code ID..." dialog.
constexpr ModelSet basicCodeIdsOnly = allModels() - group::kSecondSet - group::kTriopticFirstSet;
// Models that have the "AIM Code ID" switch.
constexpr ModelSet hasAimCodeId = group::kAimSwitchByte102 | group::kSecondSet;
// Models whose Set 5 gives the composite codes two-character identifiers ("La", "Lc", "L2").
constexpr ModelSet twoCharCompositeIds = group::kImager2D;

}  // namespace veltrix::caps
