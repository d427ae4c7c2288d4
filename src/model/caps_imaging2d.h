// Model sets of the 2D decode settings dialogs and the multicode regions dialog.
#pragma once

#include "model/models.h"

namespace veltrix::caps {

// 2D imagers whose "2D Decode..." opens the single-panel dialog (every imager but the one
// with image capture, which gets the tabbed dialog).
constexpr ModelSet singlePanelDecode2D = group::kImager2D - group::kImageCapture;
// The 2D imager with the tabbed decode dialog: image capture, signature and video panels.
constexpr ModelSet tabbedDecode2D = group::kImageCapture;
// Imagers whose illumination brightness is fixed: the dialog shows it disabled.
constexpr ModelSet fixedIlluminationBrightness = group::kRx06Family;
// Models that read multicode regions: the "Multicode..." dialog and `veltrix regions` edit them.
constexpr ModelSet hasMulticodeRegions = group::kMulticode;

}  // namespace veltrix::caps
