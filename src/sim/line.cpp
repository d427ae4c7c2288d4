/*
 * Times both directions of a serial line against a microsecond clock. Host bytes wait in
 * toScanner_ with arrival times one character apart, and advance() hands them to the scanner. The
 * scanner's answers and memory-stream pieces become Runs in toHost_, each starting once the
 * previous one has finished. take() and dropArrived() consume the bytes that have arrived by the
 * time given, and nextEventUs() tells a server loop how long it may sleep.
 */
#include "sim/line.h"

#include <algorithm>
#include <cstring>

#include "sim/scanner.h"

namespace veltrix::sim {

namespace {
// Memory data is taken from the scanner in pieces of this size.
constexpr std::size_t kStreamPiece = 16 * 1024;
}

int64_t charTimeUs(int baud, int bitsPerChar) {
  if (baud <= 0) return 0;
  // Rounded up: 10 bits at 9600 baud gives (10000000 + 9599) / 9600 = 1042 us. A rate of 0 or less
  // means no pacing.
  return (static_cast<int64_t>(bitsPerChar) * 1000000 + baud - 1) / baud;
}

std::size_t SimulatedLine::Run::arrivedBy(int64_t nowUs) const {
  if (nowUs < startUs) return 0;
  // With no step, the whole run arrives at startUs. Otherwise, for example, start 1000, step 100
  // and now 1350 gives 3 bytes.
  if (stepUs == 0) return bytes.size();
  return static_cast<std::size_t>(
      std::min<int64_t>(static_cast<int64_t>(bytes.size()), (nowUs - startUs) / stepUs));
}

void SimulatedLine::hostWrote(const uint8_t* data, std::size_t n, int64_t nowUs) {
  // Any host byte calls off a conditional Send Data scan.
  if (n > 0 && sendDataUnlessHostWrites_) sendDataAtUs_ = kNever;
  for (std::size_t i = 0; i < n; ++i) {
    // Bytes go back to back: with charUs 1042, two bytes written at 0 arrive at 1042 and 2084.
    const int64_t at = std::max(nowUs, toScannerFree_) + timing_.charUs;
    toScannerFree_ = at;
    toScanner_.emplace_back(at, data[i]);
  }
}

void SimulatedLine::queueToHost(std::string bytes, int64_t atUs) {
  if (bytes.empty()) return;
  // A run waits for the one before it to finish; toHostFree_ becomes the arrival time of its last
  // byte.
  Run run{std::max(atUs, toHostFree_), timing_.byteDelayUs + timing_.charUs, std::move(bytes)};
  toHostFree_ = run.startUs + static_cast<int64_t>(run.bytes.size()) * run.stepUs;
  toHostBytes_ += run.bytes.size();
  toHost_.push_back(std::move(run));
}

// A stream the scanner began (on a command or a scan) starts on the wire at that moment.
void SimulatedLine::noticeStream(int64_t atUs) {
  if (scanner_.memoryStreams() == streamsSeen_) return;
  streamsSeen_ = scanner_.memoryStreams();
  streamNextUs_ = atUs;
}

void SimulatedLine::deliverHostBytes(int64_t nowUs) {
  while (!toScanner_.empty() && toScanner_.front().first <= nowUs) {
    const auto [at, byte] = toScanner_.front();
    toScanner_.pop_front();
    queueToHost(scanner_.receive(byte), at);
    // Queued after the reply, so it starts after the reply's last byte plus the gap.
    queueToHost(scanner_.takeAfterReply(), std::max(at, toHostFree_) + Scanner::kAfterReplyGapUs);
    noticeStream(at);
  }
}

void SimulatedLine::pullStream(int64_t nowUs) {
  // Stops while kStreamAhead bytes wait for the host; take() makes room, and a later call goes on.
  while (scanner_.memoryPending() && streamNextUs_ <= nowUs && toHostBytes_ < kStreamAhead) {
    queueToHost(scanner_.takeMemoryData(kStreamPiece), streamNextUs_);
    // The next piece follows this piece's last byte by the scanner's memory gap.
    streamNextUs_ = toHostFree_ + scanner_.memoryGapUs();
  }
}

void SimulatedLine::advance(int64_t nowUs) {
  // The order matters: a scan that is due goes before host bytes, and a stream just begun by
  // either is pulled last.
  if (sendDataAtUs_ <= nowUs) {
    const int64_t at = sendDataAtUs_;
    sendDataAtUs_ = kNever;
    queueToHost(scanner_.pressTrigger(), at);
    noticeStream(at);
  }
  deliverHostBytes(nowUs);
  pullStream(nowUs);
}

std::size_t SimulatedLine::arrived(int64_t nowUs) const {
  std::size_t n = 0;
  for (const Run& run : toHost_) {
    const std::size_t by = run.arrivedBy(nowUs);
    n += by - run.taken;
    // Later runs start after this one ends, so none of their bytes can have arrived yet.
    if (by < run.bytes.size()) break;
  }
  return n;
}

std::size_t SimulatedLine::take(uint8_t* out, std::size_t max, int64_t nowUs) {
  // Advancing first includes the answers to host bytes that have reached the scanner by now.
  advance(nowUs);
  std::size_t n = 0;
  while (n < max && !toHost_.empty()) {
    Run& run = toHost_.front();
    const std::size_t by = run.arrivedBy(nowUs);
    const std::size_t k = std::min(max - n, by - run.taken);
    std::memcpy(out + n, run.bytes.data() + run.taken, k);
    run.taken += k;
    n += k;
    toHostBytes_ -= k;
    if (run.taken < run.bytes.size()) break;
    toHost_.pop_front();
  }
  return n;
}

void SimulatedLine::dropArrived(int64_t nowUs) {
  advance(nowUs);
  while (!toHost_.empty()) {
    Run& run = toHost_.front();
    const std::size_t by = run.arrivedBy(nowUs);
    toHostBytes_ -= by - run.taken;
    run.taken = by;
    if (run.taken < run.bytes.size()) break;
    toHost_.pop_front();
  }
}

int64_t SimulatedLine::nextEventUs() const {
  int64_t next = sendDataAtUs_;
  if (!toScanner_.empty()) next = std::min(next, toScanner_.front().first);
  if (!toHost_.empty()) {
    const Run& run = toHost_.front();
    // The next byte of the front run is the first of any run to arrive.
    next = std::min(next, run.startUs + static_cast<int64_t>(run.taken + 1) * run.stepUs);
  }
  if (scanner_.memoryPending() && toHostBytes_ < kStreamAhead) next = std::min(next, streamNextUs_);
  return next;
}

void SimulatedLine::flushHostBytes() {
  // Passing kNever as the time delivers every pending host byte; whatever the scanner answers is
  // then dropped with the rest.
  deliverHostBytes(kNever);
  toHost_.clear();
  toHostBytes_ = 0;
}

void SimulatedLine::scheduleSendData(int64_t atUs, bool unlessHostWrites) {
  sendDataAtUs_ = atUs;
  sendDataUnlessHostWrites_ = unlessHostWrites;
}

void SimulatedLine::hostClosed() {
  sendDataAtUs_ = kNever;
  flushHostBytes();
  scanner_.lineReset();
}

}  // namespace veltrix::sim
