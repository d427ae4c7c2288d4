// Links over a POSIX file descriptor: serial devices (termios) and TCP streams.
#pragma once

#include <termios.h>

#include <string>

#include "device/link.h"
#include "device/system_links.h"

namespace veltrix {

class Clock;

// A non-blocking descriptor: reads return what waits, waits block in poll(), writes poll for
// room until the write time-out runs out. Owns and closes the descriptor.
class FdLink : public Link {
 public:
  FdLink(int fd, Clock& clock, int baud);
  ~FdLink() override;
  FdLink(const FdLink&) = delete;
  FdLink& operator=(const FdLink&) = delete;

  int write(const uint8_t* data, int n) override;
  int read(uint8_t* buffer, int n) override;
  bool waitReadable(int64_t deadlineMs) override;
  void purge() override;
  int baud() const override { return baud_; }

 protected:
  int fd_;
  Clock& clock_;
  int baud_;
  bool hungUp_ = false;  // the last wait saw a hang-up or an error (data may still wait)
};

// Builds the line settings from scratch: raw mode, the chosen rate, character size, parity,
// stop bits and one flow control (each choice clears the other two).
void lineSettingsFor(const PortSettings& settings, termios& t);

}  // namespace veltrix
