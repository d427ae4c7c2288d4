#include <CLI/CLI.hpp>

#include "cli/cli.h"

namespace veltrix::cli {

void addSheetCommands(CLI::App&, Context&) {}

}  // namespace veltrix::cli
