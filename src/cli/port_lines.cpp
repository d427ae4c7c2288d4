/*
 * Keeps one text line per port behind a mutex and counts each change, so port threads can write
 * while a painter polls generation() and reads snapshot(). PortLineProgress shows a session's
 * range and position as "text N%" on its line.
 */
#include "cli/port_lines.h"

#include <algorithm>

namespace veltrix::cli {

void PortLines::set(int port, std::string text) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto& line = lines_.at(static_cast<std::size_t>(port));
  // Setting the same text leaves the generation alone, so the painter skips that repaint.
  if (line == text) return;
  line = std::move(text);
  ++generation_;
}

std::vector<std::string> PortLines::snapshot() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return lines_;
}

unsigned PortLines::generation() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return generation_;
}

void PortLineProgress::setRange(int low, int high) {
  low_ = low;
  high_ = high > low ? high : low + 1;
}

void PortLineProgress::setPosition(int position) {
  const int pct = std::clamp((position - low_) * 100 / (high_ - low_), 0, 100);
  if (pct == percent_) return;
  percent_ = pct;
  lines_.set(port_, prefix_ + text_ + " " + std::to_string(pct) + "%");
}

void PortLineProgress::setText(const std::string& text) {
  text_ = text;
  lines_.set(port_, prefix_ + text_);
}

}  // namespace veltrix::cli
