// veltrix-gui from start to its first painted window (offscreen) against a Qt Widgets window
// built with the same flags (hello_window.cpp), interleaved in one run: wall time (limit 1.3)
// and peak memory (limit 1.5), medians of 15 runs each.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

struct Start {
  double ms = 0, peakMb = 0;
  bool ok = false;
};

Start start(const char* program, const char* arg) {
  Start s;
  const auto t0 = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    // The offscreen platform's warnings are no measure.
    if (FILE* quiet = std::freopen("/dev/null", "w", stderr); !quiet) _exit(126);
    execl(program, program, arg, static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  rusage u{};
  wait4(pid, &status, 0, &u);
  s.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  s.peakMb = static_cast<double>(u.ru_maxrss) / 1024.0;
  s.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return s;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

bool verdict(const char* what, double ours, double reference, double limit, const char* unit) {
  const double ratio = ours / reference;
  std::printf("%-28s %8.1f %s  reference %8.1f %s  ratio %.2f (limit %.2f) %s\n", what, ours, unit,
              reference, unit, ratio, limit, ratio <= limit ? "ok" : "MISSED");
  return ratio <= limit;
}

}  // namespace

int main() {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  std::vector<double> ours, theirs, oursMb, theirsMb;
  for (int i = 0; i < 15; ++i) {
    const Start hello = start(HELLO_WINDOW_PATH, nullptr);
    const Start gui = start(GUI_PATH, "--quit-after-show");
    if (!hello.ok || !gui.ok) {
      std::fprintf(stderr, "a window did not start\n");
      return 1;
    }
    theirs.push_back(hello.ms);
    theirsMb.push_back(hello.peakMb);
    ours.push_back(gui.ms);
    oursMb.push_back(gui.peakMb);
  }
  bool ok = verdict("start to first paint", median(ours), median(theirs), 1.3, "ms");
  ok &= verdict("peak memory", median(oursMb), median(theirsMb), 1.5, "MB");
  return ok ? 0 : 1;
}
