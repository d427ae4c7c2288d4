#include "sim/line.h"

#include <algorithm>

#include "sim/scanner.h"

namespace veltrix::sim {

int64_t charTimeUs(int baud, int bitsPerChar) {
  if (baud <= 0) return 0;
  return (static_cast<int64_t>(bitsPerChar) * 1000000 + baud - 1) / baud;
}

void SimulatedLine::hostWrote(const uint8_t* data, std::size_t n, int64_t nowUs) {
  for (std::size_t i = 0; i < n; ++i) {
    const int64_t at = std::max(nowUs, toScannerFree_) + timing_.charUs;
    toScannerFree_ = at;
    toScanner_.emplace_back(at, data[i]);
  }
}

void SimulatedLine::advance(int64_t nowUs) {
  while (!toScanner_.empty() && toScanner_.front().first <= nowUs) {
    const auto [at, byte] = toScanner_.front();
    toScanner_.pop_front();
    const std::string answer = scanner_.receive(byte);
    for (char c : answer) {
      const int64_t out = std::max(at, toHostFree_) + timing_.byteDelayUs + timing_.charUs;
      toHostFree_ = out;
      toHost_.emplace_back(out, static_cast<uint8_t>(c));
    }
  }
}

std::size_t SimulatedLine::arrived(int64_t nowUs) const {
  std::size_t n = 0;
  while (n < toHost_.size() && toHost_[n].first <= nowUs) ++n;
  return n;
}

std::size_t SimulatedLine::take(uint8_t* out, std::size_t max, int64_t nowUs) {
  advance(nowUs);
  std::size_t n = 0;
  while (n < max && !toHost_.empty() && toHost_.front().first <= nowUs) {
    out[n++] = toHost_.front().second;
    toHost_.pop_front();
  }
  return n;
}

void SimulatedLine::dropArrived(int64_t nowUs) {
  advance(nowUs);
  while (!toHost_.empty() && toHost_.front().first <= nowUs) toHost_.pop_front();
}

int64_t SimulatedLine::nextEventUs() const {
  int64_t next = kNever;
  if (!toScanner_.empty()) next = std::min(next, toScanner_.front().first);
  if (!toHost_.empty()) next = std::min(next, toHost_.front().first);
  return next;
}

void SimulatedLine::flushHostBytes() {
  advance(kNever);
  toHost_.clear();
}

}  // namespace veltrix::sim
