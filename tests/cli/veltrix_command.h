// Runs the veltrix program built beside the tests.
#pragma once

#include <string>

#include "support/support.h"

namespace veltrix::test {

inline CommandResult veltrix(const std::string& args) {
  return runCommand(std::string(VELTRIX_BIN) + " " + args);
}

}  // namespace veltrix::test
