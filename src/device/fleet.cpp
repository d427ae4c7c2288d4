/*
 * Spreads count independent jobs over a few threads that pull indexes from one shared counter.
 */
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
    // Each post-increment hands out a distinct index, so every i runs exactly once. The calling
    // thread works too, which is why threads - 1 are spawned.
    for (int i = next++; i < count; i = next++) work(i);
  };
  std::vector<std::thread> pool;
  pool.reserve(static_cast<std::size_t>(threads - 1));
  for (int t = 1; t < threads; ++t) pool.emplace_back(worker);
  worker();
  for (auto& t : pool) t.join();
}

}  // namespace veltrix
