// A JPEG that declares another picture size than it holds: its frame header rewritten, the
// data left as it is (a decoder reads the size before anything else).
#pragma once

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace veltrix::test {

inline std::vector<uint8_t> declaringSize(std::vector<uint8_t> jpeg, int width, int height) {
  for (std::size_t i = 2; i + 9 < jpeg.size(); ++i) {
    if (jpeg[i] == 0xFF && (jpeg[i + 1] == 0xC0 || jpeg[i + 1] == 0xC2)) {
      jpeg[i + 5] = static_cast<uint8_t>(height >> 8);
      jpeg[i + 6] = static_cast<uint8_t>(height);
      jpeg[i + 7] = static_cast<uint8_t>(width >> 8);
      jpeg[i + 8] = static_cast<uint8_t>(width);
      return jpeg;
    }
  }
  throw std::runtime_error("no frame header");
}

}  // namespace veltrix::test
