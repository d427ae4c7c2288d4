// The wire between host and simulated scanner: when each byte reaches the other side.
// Shared by the in-process link (virtual or real clock) and rxsim's pseudo-terminal server.
#pragma once

#include <cstdint>
#include <deque>
#include <limits>
#include <utility>

namespace veltrix::sim {

class Scanner;

struct LineTiming {
  int64_t charUs = 0;       // time of one character on the wire; 0 = no line-rate pacing
  int64_t byteDelayUs = 0;  // extra gap before every byte the scanner sends (slow replies)
};

// Microseconds one character takes at a baud rate with the given bits per character.
int64_t charTimeUs(int baud, int bitsPerChar);

class SimulatedLine {
 public:
  static constexpr int64_t kNever = std::numeric_limits<int64_t>::max();

  SimulatedLine(Scanner& scanner, LineTiming timing) : scanner_(scanner), timing_(timing) {}
  void setTiming(LineTiming timing) { timing_ = timing; }

  // The host wrote these bytes at nowUs; they reach the scanner one character time apart.
  void hostWrote(const uint8_t* data, std::size_t n, int64_t nowUs);
  // Hands the scanner every host byte that has reached it by nowUs; queues its answers.
  void advance(int64_t nowUs);
  // Scanner bytes that have reached the host by nowUs.
  std::size_t arrived(int64_t nowUs) const;
  std::size_t take(uint8_t* out, std::size_t max, int64_t nowUs);
  void dropArrived(int64_t nowUs);
  // When the next thing happens on the wire (kNever when nothing is under way).
  int64_t nextEventUs() const;
  // Delivers whatever the host sent (a port being closed still drains its output).
  void flushHostBytes();

 private:
  Scanner& scanner_;
  LineTiming timing_;
  std::deque<std::pair<int64_t, uint8_t>> toScanner_, toHost_;
  int64_t toScannerFree_ = 0, toHostFree_ = 0;
};

}  // namespace veltrix::sim
