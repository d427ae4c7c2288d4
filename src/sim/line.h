// The wire between host and simulated scanner: when each byte reaches the other side.
// Shared by the in-process link (virtual or real clock) and rxsim's pseudo-terminal server.
#pragma once

#include <cstdint>
#include <deque>
#include <limits>
#include <string>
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
  // Memory data is taken from the scanner no further ahead of the host than this: a stream
  // of any length needs no more memory than a UART's worth of buffering.
  static constexpr std::size_t kStreamAhead = 64 * 1024;

  SimulatedLine(Scanner& scanner, LineTiming timing) : scanner_(scanner), timing_(timing) {}
  void setTiming(LineTiming timing) { timing_ = timing; }

  // The host wrote these bytes at nowUs; they reach the scanner one character time apart.
  void hostWrote(const uint8_t* data, std::size_t n, int64_t nowUs);
  // Hands the scanner every host byte that has reached it by nowUs; queues its answers and
  // the memory data it streams.
  void advance(int64_t nowUs);
  // Scanner bytes that have reached the host by nowUs.
  std::size_t arrived(int64_t nowUs) const;
  std::size_t take(uint8_t* out, std::size_t max, int64_t nowUs);
  void dropArrived(int64_t nowUs);
  // When the next thing happens on the wire (kNever when nothing is under way).
  int64_t nextEventUs() const;
  // Delivers whatever the host sent (a port being closed still drains its output).
  void flushHostBytes();

  // The user scans the "Send Data" barcode at atUs: the scanner starts sending its memory
  // data. With `unlessHostWrites`, the host writing anything first calls it off: a host that
  // talks is running a session, not waiting for data (used for the scan after a port opens).
  void scheduleSendData(int64_t atUs, bool unlessHostWrites);
  // The host closed the port: its bytes still reach the scanner, what was on its way to the
  // host is lost, and a stream or a pending scan ends.
  void hostClosed();
  // Scanner bytes queued that the host has not taken yet.
  std::size_t pendingToHost() const { return toHostBytes_; }

 private:
  // A run of scanner bytes: byte k reaches the host at startUs + (k + 1) * stepUs.
  struct Run {
    int64_t startUs;
    int64_t stepUs;
    std::string bytes;
    std::size_t taken = 0;
    std::size_t arrivedBy(int64_t nowUs) const;
  };
  void deliverHostBytes(int64_t nowUs);
  void queueToHost(std::string bytes, int64_t atUs);
  void noticeStream(int64_t atUs);
  void pullStream(int64_t nowUs);

  Scanner& scanner_;
  LineTiming timing_;
  std::deque<std::pair<int64_t, uint8_t>> toScanner_;
  std::deque<Run> toHost_;
  std::size_t toHostBytes_ = 0;
  int64_t toScannerFree_ = 0, toHostFree_ = 0;
  int64_t sendDataAtUs_ = kNever;
  bool sendDataUnlessHostWrites_ = false;
  int streamsSeen_ = 0;
  int64_t streamNextUs_ = kNever;
};

}  // namespace veltrix::sim
