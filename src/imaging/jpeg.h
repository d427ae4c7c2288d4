// JPEG decoding and encoding through libjpeg-turbo: the BMP conversion of a picture, the 24-bit
// frames a video is recorded from, and the pictures the simulator makes up.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace veltrix::imaging {

struct BmpResult {
  bool ok = false;
  std::vector<uint8_t> bytes;  // the whole BMP file
  std::string error;           // why the JPEG could not be converted
};

// A JPEG (one or three components) as a BMP file: "BM", file size, data offset 54 (1078 with
// the grey palette of a one-component picture), a 40-byte header with the image size
// width x height x components, then the rows bottom-up, padded to 4 bytes, colour as BGR.
BmpResult convertJpegToBmp(const uint8_t* jpeg, std::size_t n);
inline BmpResult convertJpegToBmp(const std::vector<uint8_t>& jpeg) {
  return convertJpegToBmp(jpeg.data(), jpeg.size());
}

// A picture as 24-bit rows, the layout of an uncompressed DIB: bottom-up, blue-green-red,
// each row padded to a multiple of 4 bytes.
struct DibFrame {
  int width = 0, height = 0;
  std::size_t stride = 0;  // bytes per row, padding included
  std::vector<uint8_t> pixels;
};
// Decodes a JPEG into `out` (its buffer is reused). False with `error` set when it cannot.
bool decodeJpegToDib(const uint8_t* jpeg, std::size_t n, DibFrame& out, std::string& error);

// Encodes top-down RGB rows (3 bytes a pixel, no padding) or grey rows (1 byte) as a JPEG.
std::vector<uint8_t> encodeJpeg(const uint8_t* pixels, int width, int height, int components,
                                int quality = 85);

}  // namespace veltrix::imaging
