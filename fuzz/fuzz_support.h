// What the fuzz targets share: a virtual clock, a prompter with fixed answers, a link that
// hands out the fuzzer's bytes, and a way to stop on a broken property.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "base/people.h"
#include "device/link.h"

namespace veltrix::fuzz {

// A property that must hold for every input; a failure is a finding.
inline void check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "property broken: %s\n", what);
  std::abort();
}

class FixedPrompter final : public Prompter {
 public:
  explicit FixedPrompter(Answer answer) : answer_(answer) {}
  void message(const std::string&, const std::string&, Icon) override { ++messages; }
  Answer ask(const std::string&, const std::string&, Buttons, Icon) override {
    ++questions;
    return answer_;
  }
  int messages = 0, questions = 0;

 private:
  Answer answer_;
};

// Reads the fuzzer's input as a script: a byte giving the length of the next piece (0-31) and
// the delay before it (in 100 ms steps, 0-7), then the piece. Writes are taken whole. When the
// script is used up the link is silent, or (with `faultAtEnd`) hung up.
class ScriptLink final : public Link {
 public:
  ScriptLink(std::string_view script, VirtualClock& clock, bool faultAtEnd)
      : script_(script), clock_(clock), faultAtEnd_(faultAtEnd) {
    next();
  }
  int write(const uint8_t*, int n) override { return n; }
  int read(uint8_t* out, int n) override {
    if (n <= 0 || out == nullptr) return 0;
    if (pieceLeft_ == 0 && done_) return faultAtEnd_ ? -1 : 0;
    if (pieceLeft_ == 0 || clock_.now < readyAt_) return 0;
    const int k = static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(n), pieceLeft_));
    std::memcpy(out, piece_, static_cast<std::size_t>(k));
    piece_ += k;
    pieceLeft_ -= static_cast<std::size_t>(k);
    delivered += static_cast<std::size_t>(k);
    if (pieceLeft_ == 0) next();
    return k;
  }
  bool waitReadable(int64_t deadlineMs) override {
    if (pieceLeft_ == 0 && done_) {
      if (faultAtEnd_) return true;
      clock_.now = std::max(clock_.now, deadlineMs);
      return false;
    }
    if (readyAt_ <= clock_.now) return true;
    if (readyAt_ > deadlineMs) {
      clock_.now = std::max(clock_.now, deadlineMs);
      return false;
    }
    clock_.now = readyAt_;
    return true;
  }
  void purge() override {}
  int baud() const override { return 115200; }

  std::size_t delivered = 0;

 private:
  void next() {
    while (!script_.empty()) {
      const auto head = static_cast<uint8_t>(script_[0]);
      script_.remove_prefix(1);
      const std::size_t want = head & 31u;
      const std::size_t n = std::min(want, script_.size());
      readyAt_ = clock_.now + 100 * (head >> 5);
      piece_ = reinterpret_cast<const uint8_t*>(script_.data());
      pieceLeft_ = n;
      script_.remove_prefix(n);
      if (n > 0) return;
    }
    done_ = true;
  }
  std::string_view script_;
  VirtualClock& clock_;
  bool faultAtEnd_;
  const uint8_t* piece_ = nullptr;
  std::size_t pieceLeft_ = 0;
  int64_t readyAt_ = 0;
  bool done_ = false;
};

// A private scratch file for targets that go through the file system.
inline std::string scratchPath(const char* name) {
  return "/tmp/veltrix-fuzz-" + std::to_string(::getpid()) + "-" + name;
}

}  // namespace veltrix::fuzz
