// JPEG to BMP on arbitrary bytes, with a small size budget: whatever the input declares, the
// conversion stays within the budget, and a BMP that comes out is whole and of the size the
// header declared.
#include <cstdint>
#include <cstring>

#include "fuzz_support.h"
#include "imaging/jpeg.h"

using namespace veltrix;

namespace {
uint32_t le32(const uint8_t* p) {
  return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  imaging::DecodeLimits limits;
  limits.maxPixels = 1u << 20;  // a budget the fuzzer reaches with a few header bytes
  const Result<imaging::Bmp> converted = imaging::convertJpegToBmp(data, size, limits);
  if (!converted) {
    fuzz::check(!converted.message().empty(), "a refusal says why");
    return 0;
  }
  const imaging::Bmp& r = *converted;
  fuzz::check(r.bytes.size() >= 54 && r.bytes[0] == 'B' && r.bytes[1] == 'M', "a BMP file");
  const uint32_t width = le32(&r.bytes[18]), height = le32(&r.bytes[22]);
  fuzz::check(uint64_t{width} * height <= limits.maxPixels, "within the budget");
  fuzz::check(le32(&r.bytes[2]) == r.bytes.size(), "the file size is the file's");
  // The header check before decoding read what libjpeg decoded.
  const Result<imaging::JpegHeader> read = imaging::readJpegHeader(data, size);
  fuzz::check(read.ok(), "a decoded JPEG has a header");
  const imaging::JpegHeader& header = *read;
  fuzz::check(header.width == static_cast<int>(width) && header.height == static_cast<int>(height),
              "the header gives the decoded size");
  // The scanner's limits refuse exactly what passes their width or height.
  imaging::DibFrame frame;
  const bool decoded = imaging::decodeJpegToDib(data, size, frame).ok;
  const bool fits = width <= imaging::kScannerMaxWidth && height <= imaging::kScannerMaxHeight;
  fuzz::check(decoded == fits, "a frame decodes exactly when a scanner could send it");
  return 0;
}
