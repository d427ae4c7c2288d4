#include <CLI/CLI.hpp>

#include "cli/cli.h"

namespace veltrix::cli {

void addToolCommands(CLI::App&, Context&) {}

}  // namespace veltrix::cli
