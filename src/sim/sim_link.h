// The simulated scanner behind the ordinary link interface, in-process: the "sim:MODEL" port
// of the front ends (the GUI's demo scanner) and the fast tests, which run it on virtual time.
#pragma once

#include <memory>

#include "device/link.h"
#include "device/ports.h"
#include "sim/line.h"
#include "sim/scanner.h"

namespace veltrix::sim {

// How long after the port opens a scanner that waits for its "Send Data" barcode sends its
// memory data (the demo user scanning it), unless the host talks first. Inside the memory
// reader's start window, and later than any device session's first command.
constexpr int64_t kSendDataAfterOpenMs = 1000;

// A link to the scanner. Waits advance the clock to the moment the next byte arrives (a
// virtual clock jumps, a real one sleeps), so nothing spins. Closing it delivers what the host
// sent and drops a half-received command and a memory stream, as a real port would.
class SimLink final : public Link {
 public:
  SimLink(std::shared_ptr<Scanner> scanner, Clock& clock, LineTiming timing = {},
          int baud = 115200);
  ~SimLink() override;

  int write(const uint8_t* data, int n) override;
  int read(uint8_t* buffer, int n) override;
  bool waitReadable(int64_t deadlineMs) override;
  void purge() override;
  int baud() const override { return baud_; }

 private:
  int64_t nowUs();
  std::shared_ptr<Scanner> scanner_;
  Clock& clock_;
  SimulatedLine line_;
  int baud_;
};

// Opens a fresh link to the same scanner every time (the scanner outlives the opens).
LinkOpener simOpener(std::shared_ptr<Scanner> scanner, Clock& clock, LineTiming timing = {});

// Registers "sim:MODEL" with the factory: one simulated scanner per model, with the model's
// factory settings, kept for the factory's lifetime so a read after a download returns what
// was written. Replies are paced at the chosen line rate. The memory-mode models keep a few
// lines of demo data (demoMemoryData), sent a line at a time.
void addSimTransport(LinkFactory& factory);

}  // namespace veltrix::sim
