// Serves a simulated scanner as a serial device server that takes the line settings (Telnet
// COM port control, RFC 2217): the rfc2217: ports tested without a real server. One host at a
// time, like a serial port.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

#include "sim/pty_server.h"
#include "sim/scanner.h"

namespace veltrix::sim {

struct Rfc2217Options {
  int refuseBaud = 0;          // answer a SET-BAUDRATE of this rate with the rate in use
  bool silentControl = false;  // never answer SET-CONTROL, as some servers do
  // Every line setting a host asked for, as "baud rate 9600", "data bits 8", "parity none",
  // "stop bits 1", "flow control none", "purge".
  std::function<void(const std::string&)> onLine;
};

class Rfc2217Server {
 public:
  Rfc2217Server(Scanner& scanner, PtyOptions options, Rfc2217Options server);
  ~Rfc2217Server();
  Rfc2217Server(const Rfc2217Server&) = delete;
  Rfc2217Server& operator=(const Rfc2217Server&) = delete;

  // Listens on "HOST:PORT" (port 0: any free one).
  Status open(const std::string& hostPort);
  // The port string hosts use: "rfc2217:127.0.0.1:PORT".
  const std::string& portName() const { return portName_; }
  // Serves until `stop` becomes true; returns 0, or 1 on a fault of the listening socket.
  int run(const std::atomic<bool>& stop);

 private:
  Scanner& scanner_;
  PtyOptions options_;
  Rfc2217Options server_;
  int listen_ = -1;
  std::string portName_;
};

}  // namespace veltrix::sim
