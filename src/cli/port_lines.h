// The text lines of a fleet run: one line per port, kept current by the ports' threads and
// repainted on the terminal.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "base/people.h"

namespace veltrix::cli {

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

}  // namespace veltrix::cli
