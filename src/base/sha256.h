// SHA-256 (FIPS 180-4) of a byte string, for fingerprints of what a scanner holds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace veltrix {

// The digest as 64 lower-case hex digits.
std::string sha256Hex(const uint8_t* data, std::size_t size);

}  // namespace veltrix
