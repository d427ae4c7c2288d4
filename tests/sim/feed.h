// Bytes into a simulated scanner one at a time, as a line delivers them.
#pragma once

#include <string>
#include <string_view>

#include "sim/scanner.h"

namespace veltrix::sim::test {

// What the scanner answers to `bytes`.
inline std::string feed(Scanner& s, std::string_view bytes) {
  std::string out;
  for (char c : bytes) out += s.receive(static_cast<uint8_t>(c));
  return out;
}

}  // namespace veltrix::sim::test
