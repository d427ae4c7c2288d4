// veltrix: every non-interactive job of the configuration utility, for scripts and fleets.
#include "cli/cli.h"

int main(int argc, char** argv) { return veltrix::cli::run(argc, argv); }
