// Serves a simulated scanner on a pseudo-terminal: the host opens the slave side like any
// serial device. Used by rxsim; tests and benchmarks may run it in a thread as well.
#pragma once

#include <atomic>
#include <csignal>
#include <functional>
#include <string>

#include "base/result.h"
#include "sim/line.h"
#include "sim/scanner.h"

namespace veltrix::sim {

struct PtyOptions {
  bool pace = false;        // send and receive no faster than the line rate
  int paceBaud = 0;         // pace at this rate; 0 = the rate the host set on the line
  int64_t byteDelayUs = 0;  // gap before every byte sent (replies byte by byte)
  // A scanner that waits for its "Send Data" barcode sends its memory data this long after a
  // host opens the port (the user scanning it), unless the host writes first: it then runs
  // a session. Negative: only on request (sendDataNow). The host sets up and flushes the
  // line just after opening, so data sent at once could be lost.
  int sendDataAfterMs = 1000;
  // Set (by a signal handler, say) to send the memory data now, whatever the model.
  std::atomic<bool>* sendDataNow = nullptr;
  std::function<void()> onCommit;                     // after every stored UPDATE
  std::function<void(const std::string&)> onCommand;  // every command received
  // Port opened and closed, the line rate a host set, memory data started and sent.
  std::function<void(const std::string&)> onEvent;
};

// What a server reports about its scanner between steps of the line (commands, stored
// settings, memory streams), and the "Send Data" scans it stands in for. Shared by the
// pseudo-terminal and the device-server front of rxsim.
class ScannerWatch {
 public:
  ScannerWatch(Scanner& scanner, const PtyOptions& options);
  // Before the line advances: a "Send Data" scan asked for now.
  void beforeAdvance(SimulatedLine& line, int64_t nowUs);
  // After it advanced: what the scanner did.
  void afterAdvance();
  // After sending: whether a memory stream has gone out whole.
  void afterSend(const SimulatedLine& line, bool allSent);
  void portOpened(SimulatedLine& line, int64_t nowUs);
  void portClosed();

 private:
  void event(const std::string& text) const {
    if (options_.onEvent) options_.onEvent(text);
  }
  Scanner& scanner_;
  const PtyOptions& options_;
  int commits_;
  std::size_t logged_;
  int streams_;
  bool streaming_ = false;
};

class PtyServer {
 public:
  PtyServer(Scanner& scanner, PtyOptions options);
  ~PtyServer();
  PtyServer(const PtyServer&) = delete;
  PtyServer& operator=(const PtyServer&) = delete;

  // Creates the pseudo-terminal.
  Status open();
  // The device path hosts open (/dev/pts/N).
  const std::string& path() const { return path_; }
  // Serves until `stop` becomes true; returns 0, or 1 on a fault of the terminal.
  int run(const std::atomic<bool>& stop);

 private:
  LineTiming timingNow() const;
  int lineRate() const;  // the rate the host set on the terminal
  void event(const std::string& text) const {
    if (options_.onEvent) options_.onEvent(text);
  }
  Scanner& scanner_;
  PtyOptions options_;
  int master_ = -1;
  int slave_ = -1;   // kept open so the terminal survives hosts closing and reopening it
  int notify_ = -1;  // inotify on the device node: hosts opening and closing it
  std::string path_;
};

}  // namespace veltrix::sim
