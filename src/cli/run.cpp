// The veltrix command line: every command file adds its commands to one CLI11 app.
#include <CLI/CLI.hpp>

#include "cli/cli.h"

namespace veltrix::cli {

// Each command group registers its subcommands on app with the shared ctx. Their callbacks run
// during parse and set ctx.exitCode, which is returned when parsing succeeds. Exactly one
// subcommand is required.
int run(int argc, char** argv) {
  Context ctx;
  CLI::App app{"Veltrix: configuration utility for RX01-RX21 barcode scanners", "veltrix"};
  app.require_subcommand(1);
  app.set_version_flag("--version", std::string("Veltrix ") + kProgramVersion);
  addFileCommands(app, ctx);
  addReportCommands(app, ctx);
  addDeviceCommands(app, ctx);
  addSheetCommands(app, ctx);
  addToolCommands(app, ctx);
  addImagingCommands(app, ctx);
  addScriptCommands(app, ctx);
  addRegionsCommands(app, ctx);
  addApplyCommands(app, ctx);
  addCompletionCommands(app, ctx);
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForAllHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForVersion& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    // app.exit prints the parse error, but the usage code is returned instead of the code app.exit
    // gives.
    app.exit(e);
    return kUsage;
  }
  return ctx.exitCode;
}

}  // namespace veltrix::cli
