#include "device/fleet.h"

#include <algorithm>
#include <atomic>
#include <thread>

namespace veltrix {

void runEach(int count, int jobs, const std::function<void(int)>& work) {
  if (count <= 0) return;
  const int threads = std::clamp(jobs, 1, count);
  std::atomic<int> next{0};
  auto worker = [&] {
    for (int i = next++; i < count; i = next++) work(i);
  };
  std::vector<std::thread> pool;
  pool.reserve(static_cast<std::size_t>(threads - 1));
  for (int t = 1; t < threads; ++t) pool.emplace_back(worker);
  worker();
  for (auto& t : pool) t.join();
}

Answer UnattendedPrompter::ask(const std::string& caption, const std::string& text, Buttons buttons,
                               Icon) {
  const bool yes = yesLeft_-- > 0;
  messages.push_back(caption + ": " + text + (yes ? " [yes]" : " [no]"));
  if (yes)
    return buttons == Buttons::RetryCancel                          ? Answer::Retry
           : buttons == Buttons::Ok || buttons == Buttons::OkCancel ? Answer::Ok
                                                                    : Answer::Yes;
  return buttons == Buttons::YesNo || buttons == Buttons::YesNoCancel ? Answer::No : Answer::Cancel;
}

void PortLines::set(int port, std::string text) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto& line = lines_.at(static_cast<std::size_t>(port));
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

}  // namespace veltrix
