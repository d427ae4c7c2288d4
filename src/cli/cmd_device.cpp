#include <CLI/CLI.hpp>

#include "cli/cli.h"

namespace veltrix::cli {

void addDeviceCommands(CLI::App&, Context&) {}

}  // namespace veltrix::cli
