// The simulator and the command-line tool as the end-to-end tests of this folder start them.
#pragma once

#include <string>

#include "support/support.h"

namespace veltrix {
namespace {

struct Rxsim : test::RxsimProcess {
  explicit Rxsim(const std::string& args, const std::string& log = "/dev/null")
      : RxsimProcess(RXSIM_PATH, args, log) {}
};

test::CommandResult veltrix(const std::string& args) {
  return test::runCommand(std::string(VELTRIX_PATH) + " " + args);
}

}  // namespace
}  // namespace veltrix
