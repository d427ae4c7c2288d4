// Programs and the terminal on this system: where our own program lives, starting the printer
// program, and whether a stream is a terminal.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace veltrix::os {

// The folder of the running program, with a trailing separator; empty when unknown.
std::string programDir();
// A program's file name on this system: "sheetwright" here, "sheetwright.exe" on Windows.
std::string programFile(const std::string& name);
// Runs argv[0] with the arguments and waits; its exit code, or -1 when it cannot be started.
int runAndWait(const std::vector<std::string>& argv);
bool isTerminal(std::FILE* stream);
// Byte-exact output: Windows would otherwise turn every "\n" written to stdout into "\r\n".
void binaryStdout();

}  // namespace veltrix::os
