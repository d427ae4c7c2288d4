// JPEG decoding and encoding through libjpeg-turbo: the BMP conversion of a picture, the 24-bit
// frames a video is recorded from, and the pictures the simulator makes up.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/result.h"

namespace veltrix::imaging {

// The largest picture a scanner sends is 1280 x 1024: a captured picture or video frame more than
// twice that in either direction is no scanner's, and is refused before anything is decoded.
constexpr int kScannerMaxWidth = 2560, kScannerMaxHeight = 2048;
// What a JPEG from anywhere may decode to unless the user raises it (256 megapixels: 768 MB
// of colour rows).
constexpr uint64_t kDefaultMaxPixels = 256'000'000;

// Bounds checked against the header before a byte of the picture is allocated.
struct DecodeLimits {
  uint64_t maxPixels = kDefaultMaxPixels;
  int maxWidth = 0, maxHeight = 0;  // 0: only maxPixels applies
};
// The bounds of a picture that came from a scanner.
constexpr DecodeLimits kScannerLimits{uint64_t{kScannerMaxWidth} * kScannerMaxHeight,
                                      kScannerMaxWidth, kScannerMaxHeight};

// Why a picture of this size passes the limits; empty when it does not.
std::string pictureSizeError(uint64_t width, uint64_t height, const DecodeLimits& limits);

struct JpegHeader {
  int width = 0, height = 0, components = 0;
};
// Reads only the header of a JPEG (nothing of the picture is decoded); fails when it is no
// JPEG.
Result<JpegHeader> readJpegHeader(const uint8_t* jpeg, std::size_t n);
// True when the JPEG's header declares a picture that passes `limits`: what a failed
// conversion was refused for, so a front end can say which option raises the limit.
bool passesLimits(const uint8_t* jpeg, std::size_t n, const DecodeLimits& limits);

struct Bmp {
  std::vector<uint8_t> bytes;  // the whole BMP file
  // libjpeg's first complaint about a damaged or truncated stream, which it decodes as far as
  // it goes (the rest of the picture grey); empty for a sound file.
  std::string warning;
};

// A JPEG (one or three components) as a BMP file: "BM", file size, data offset 54 (1078 with
// the grey palette of a one-component picture), a 40-byte header with the image size
// width x height x components, then the rows bottom-up, padded to 4 bytes, colour as BGR.
// A picture that passes `limits`, or that memory cannot hold, is an error.
Result<Bmp> convertJpegToBmp(const uint8_t* jpeg, std::size_t n, const DecodeLimits& limits = {});
inline Result<Bmp> convertJpegToBmp(const std::vector<uint8_t>& jpeg,
                                    const DecodeLimits& limits = {}) {
  return convertJpegToBmp(jpeg.data(), jpeg.size(), limits);
}

// A picture as 24-bit rows, the layout of an uncompressed DIB: bottom-up, blue-green-red,
// each row padded to a multiple of 4 bytes.
struct DibFrame {
  int width = 0, height = 0;
  std::size_t stride = 0;  // bytes per row, padding included
  std::vector<uint8_t> pixels;
};
// Decodes a JPEG into `out` (its buffer is reused). Fails when it cannot, when it passes
// `limits` (a scanner's by default: frames come from one) or memory is short.
Status decodeJpegToDib(const uint8_t* jpeg, std::size_t n, DibFrame& out,
                       const DecodeLimits& limits = kScannerLimits);

// Encodes top-down RGB rows (3 bytes a pixel, no padding) or grey rows (1 byte) as a JPEG.
std::vector<uint8_t> encodeJpeg(const uint8_t* pixels, int width, int height, int components,
                                int quality = 85);

}  // namespace veltrix::imaging
