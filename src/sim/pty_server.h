// Serves a simulated scanner on a pseudo-terminal: the host opens the slave side like any
// serial device. Used by rxsim; tests and benchmarks may run it in a thread as well.
#pragma once

#include <atomic>
#include <csignal>
#include <functional>
#include <string>

#include "sim/line.h"
#include "sim/scanner.h"

namespace veltrix::sim {

struct PtyOptions {
  bool pace = false;          // send and receive no faster than the line rate
  int paceBaud = 0;           // pace at this rate; 0 = the rate the host set on the line
  int64_t byteDelayUs = 0;    // gap before every byte sent (replies byte by byte)
  std::function<void()> onCommit;                     // after every stored UPDATE
  std::function<void(const std::string&)> onCommand;  // every command received
};

class PtyServer {
 public:
  PtyServer(Scanner& scanner, PtyOptions options);
  ~PtyServer();
  PtyServer(const PtyServer&) = delete;
  PtyServer& operator=(const PtyServer&) = delete;

  // Creates the pseudo-terminal; false with the reason on failure.
  bool open(std::string& error);
  // The device path hosts open (/dev/pts/N).
  const std::string& path() const { return path_; }
  // Serves until `stop` becomes true; returns 0, or 1 on a fault of the terminal.
  int run(const std::atomic<bool>& stop);

 private:
  LineTiming timingNow() const;
  Scanner& scanner_;
  PtyOptions options_;
  int master_ = -1;
  int slave_ = -1;  // kept open so the terminal survives hosts closing and reopening it
  std::string path_;
};

}  // namespace veltrix::sim
