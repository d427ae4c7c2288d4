// A link that delivers scripted bytes at scripted virtual times and records what was written:
// for receive loops tested on virtual time without a simulated scanner.
#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "device/link.h"
#include "support/support.h"

namespace veltrix::test {

class ScriptedLink final : public Link {
 public:
  explicit ScriptedLink(VirtualClock& clock) : clock_(clock) {}
  void at(int64_t ms, const std::string& bytes) { events_.emplace(ms, bytes); }
  void at(int64_t ms, const std::vector<uint8_t>& bytes) {
    events_.emplace(ms, std::string(bytes.begin(), bytes.end()));
  }

  int write(const uint8_t* data, int n) override {
    const std::string bytes(reinterpret_cast<const char*>(data), static_cast<std::size_t>(n));
    written += bytes;
    writes.push_back(bytes);
    return n;
  }
  int read(uint8_t* buffer, int n) override {
    release();
    const int k = std::min<int>(n, static_cast<int>(pending_.size()));
    std::copy_n(pending_.begin(), k, buffer);
    pending_.erase(0, static_cast<std::size_t>(k));
    return k;
  }
  bool waitReadable(int64_t deadlineMs) override {
    release();
    if (!pending_.empty()) return true;
    const int64_t next =
        events_.empty() ? deadlineMs : std::min(deadlineMs, events_.begin()->first);
    if (next > clock_.now) clock_.now = next;
    release();
    return !pending_.empty();
  }
  void purge() override { pending_.clear(); }
  int baud() const override { return 115200; }

  std::string written;              // everything written, in one
  std::vector<std::string> writes;  // each write on its own

 private:
  void release() {
    while (!events_.empty() && events_.begin()->first <= clock_.now) {
      pending_ += events_.begin()->second;
      events_.erase(events_.begin());
    }
  }
  VirtualClock& clock_;
  std::multimap<int64_t, std::string> events_;
  std::string pending_;
};

}  // namespace veltrix::test
