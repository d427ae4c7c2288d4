#include <CLI/CLI.hpp>

#include "cli/cli.h"

namespace veltrix::cli {

void addReportCommands(CLI::App&, Context&) {}

}  // namespace veltrix::cli
