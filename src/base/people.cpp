/*
 * Implements SystemClock on std::chrono's steady clock, which never jumps with wall-clock changes;
 * a zero or negative sleep returns at once.
 */
#include "base/people.h"

#include <chrono>
#include <thread>

namespace veltrix {

int64_t SystemClock::nowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void SystemClock::sleepMs(int64_t ms) {
  if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void SystemClock::sleepUs(int64_t us) {
  if (us > 0) std::this_thread::sleep_for(std::chrono::microseconds(us));
}

}  // namespace veltrix
