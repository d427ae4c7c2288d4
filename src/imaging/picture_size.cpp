// What a picture declares, read before it is decoded: the size checks need no decoder, so
// they hold in builds without libjpeg too.
#include <algorithm>
#include <cstdint>
#include <string>

#include "imaging/jpeg.h"

namespace veltrix::imaging {

std::string pictureSizeError(uint64_t width, uint64_t height, const DecodeLimits& limits) {
  const std::string size = std::to_string(width) + " x " + std::to_string(height);
  if ((limits.maxWidth > 0 && width > static_cast<uint64_t>(limits.maxWidth)) ||
      (limits.maxHeight > 0 && height > static_cast<uint64_t>(limits.maxHeight)))
    return "a picture of " + size + " pixels is larger than a scanner sends (at most " +
           std::to_string(limits.maxWidth) + " x " + std::to_string(limits.maxHeight) + ")";
  if (width * height > limits.maxPixels)
    return "a picture of " + size + " pixels (" + std::to_string(width * height) +
           ") is more than the limit of " + std::to_string(limits.maxPixels) + " pixels";
  return {};
}

Result<JpegHeader> readJpegHeader(const uint8_t* p, std::size_t n) {
  if (n < 4 || p[0] != 0xFF || p[1] != 0xD8) return Status::failed("not a JPEG file");
  std::size_t i = 2;
  for (;;) {
    // Bytes before a marker are skipped, as decoders do; 0xFF fill bytes likewise.
    while (i < n && p[i] != 0xFF) ++i;
    while (i < n && p[i] == 0xFF) ++i;
    if (i >= n) break;
    const uint8_t marker = p[i++];
    if (marker == 0x00) continue;  // a stuffed 0xFF: garbage between markers, as decoders see it
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) continue;  // no length follows
    if (marker == 0xD9 || marker == 0xDA) break;  // the end, or data before any frame header
    if (i + 2 > n) break;
    const std::size_t length = static_cast<std::size_t>(p[i] << 8 | p[i + 1]);
    // Start of frame: every SOFn but the three codes that share the range (DHT, JPG, DAC).
    const bool frame =
        marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      if (length < 8 || i + 8 > n) break;
      JpegHeader out;
      out.height = p[i + 3] << 8 | p[i + 4];
      out.width = p[i + 5] << 8 | p[i + 6];
      out.components = p[i + 7];
      return out;
    }
    // A length below 2 (which counts itself) skips just the length bytes, as libjpeg does.
    i += std::max<std::size_t>(length, 2);
  }
  return Status::failed("the JPEG file has no frame header");
}

bool passesLimits(const uint8_t* jpeg, std::size_t n, const DecodeLimits& limits) {
  const Result<JpegHeader> header = readJpegHeader(jpeg, n);
  return header && !pictureSizeError(static_cast<uint64_t>(header->width),
                                     static_cast<uint64_t>(header->height), limits)
                        .empty();
}

}  // namespace veltrix::imaging
