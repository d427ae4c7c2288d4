// Several scanners at once: one device session per port, each on its own thread with its own
// link, clock, document copy, prompter and progress, so that nothing is shared between them and
// a failing port never stops the others.
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "base/people.h"

namespace veltrix {

// What one port's session came to, for the summary.
struct PortRun {
  std::string port;
  std::string model;     // the model the session worked with (or that answered, for identify)
  std::string firmware;  // the version text the scanner reported
  Outcome outcome = Outcome::Failed;
  std::string message;  // the session's last message ("Caption: text"), why it failed
  double seconds = 0;
  std::string result;  // what a Done port came to when "done" says too little ("unchanged")
};

// Runs work(i) for every i in [0, count) on at most `jobs` threads at once and returns when all
// have finished. Each call must touch only its own state.
void runEach(int count, int jobs, const std::function<void(int)>& work);

// The prompter of an unattended port: keeps the messages, answers questions Yes up to `yes`
// times (the retry question of a script that must end), No after that.
class UnattendedPrompter final : public Prompter {
 public:
  explicit UnattendedPrompter(int yes) : yesLeft_(yes) {}
  void message(const std::string& caption, const std::string& text, Icon) override {
    messages.push_back(caption + ": " + text);
  }
  Answer ask(const std::string& caption, const std::string& text, Buttons buttons, Icon) override;
  std::vector<std::string> messages;

 private:
  int yesLeft_;
};

// One text line per port, kept current by the ports' threads; the front end repaints them.
class PortLines {
 public:
  explicit PortLines(int count) : lines_(static_cast<std::size_t>(count)) {}
  void set(int port, std::string text);
  std::vector<std::string> snapshot() const;
  // Counts every change, so a painter knows when to repaint.
  unsigned generation() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> lines_;
  unsigned generation_ = 0;
};

// A port's progress as a percentage on its line.
class PortLineProgress final : public Progress {
 public:
  PortLineProgress(PortLines& lines, int port, std::string prefix)
      : lines_(lines), port_(port), prefix_(std::move(prefix)) {}
  void setRange(int low, int high) override;
  void setPosition(int position) override;
  void setText(const std::string& text) override;

 private:
  PortLines& lines_;
  int port_;
  std::string prefix_, text_;
  int low_ = 0, high_ = 100, percent_ = -1;
};

}  // namespace veltrix
