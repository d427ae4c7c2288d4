// Builds without libjpeg (the Windows build): pictures are saved as the scanner sends them, but
// nothing is decoded or converted, and every caller is told why.
#include "imaging/jpeg.h"

namespace veltrix::imaging {

namespace {
const char* const kNoJpeg = "JPEG decoding is not part of this build (it needs libjpeg)";
}

Result<Bmp> convertJpegToBmp(const uint8_t*, std::size_t, const DecodeLimits&) {
  return Status::failed(kNoJpeg);
}

Status decodeJpegToDib(const uint8_t*, std::size_t, DibFrame&, const DecodeLimits&) {
  return Status::failed(kNoJpeg);
}

std::vector<uint8_t> encodeJpeg(const uint8_t*, int, int, int, int) { return {}; }

}  // namespace veltrix::imaging
