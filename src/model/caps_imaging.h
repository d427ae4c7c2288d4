// Model sets of the 2D imaging features.
#pragma once

#include "model/models.h"

namespace veltrix::caps {

// Models a picture can be captured from over the image link: the 2D imager, and the multicode
// models, whose region dialog lays regions over a captured picture.
constexpr ModelSet capturesImages = group::kImageCapture | group::kMulticode;

}  // namespace veltrix::caps
