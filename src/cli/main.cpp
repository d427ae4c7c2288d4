// veltrix: every non-interactive job of the configuration utility, for scripts and fleets.
#include "base/os_process.h"
#include "cli/cli.h"

int main(int argc, char** argv) {
  veltrix::os::binaryStdout();
  return veltrix::cli::run(argc, argv);
}
