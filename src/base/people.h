// How the core reaches people: messages, questions, progress and time.
// Front ends implement these; the core never talks to a terminal or a window itself.
#pragma once

#include <cstdint>
#include <string>

namespace veltrix {

// Device operations end in one of three ways; Failed means the user was already told.
enum class Outcome { Done = 1, Cancelled = 0, Failed = -1 };

enum class Icon { None, Information, Warning, Error, Question };
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
enum class Answer { Ok, Cancel, Yes, No, Retry };

class Prompter {
 public:
  virtual ~Prompter() = default;
  virtual void message(const std::string& caption, const std::string& text, Icon icon) = 0;
  virtual Answer ask(const std::string& caption, const std::string& text, Buttons buttons,
                     Icon icon) = 0;
};

class Progress {
 public:
  virtual ~Progress() = default;
  virtual void setRange(int low, int high) = 0;
  virtual void setPosition(int position) = 0;
  virtual void setText(const std::string& text) = 0;
  // The measured work is over, done or abandoned; what follows (messages, questions) is no
  // longer part of it, so a window showing the progress closes now.
  virtual void finished() {}
  // The user asked to stop (a Cancel button, Ctrl+C); long work checks it between steps.
  virtual bool cancelRequested() const { return false; }
};

// A progress nobody watches.
class NoProgress final : public Progress {
 public:
  void setRange(int, int) override {}
  void setPosition(int) override {}
  void setText(const std::string&) override {}
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual int64_t nowMs() = 0;
  virtual void sleepMs(int64_t ms) = 0;
  // For waits shorter than a millisecond is fine (the rest of a packet on the line); clocks
  // that count whole milliseconds round up.
  virtual void sleepUs(int64_t us) { sleepMs((us + 999) / 1000); }
};

// Time that moves only when slept: the protocol's waits in fast tests, fuzzing and benchmarks.
class VirtualClock final : public Clock {
 public:
  int64_t now = 0;
  int64_t nowMs() override { return now; }
  void sleepMs(int64_t ms) override {
    if (ms > 0) now += ms;
  }
};

// Monotonic wall time for the product.
class SystemClock final : public Clock {
 public:
  int64_t nowMs() override;
  void sleepMs(int64_t ms) override;
  void sleepUs(int64_t us) override;
};

}  // namespace veltrix
