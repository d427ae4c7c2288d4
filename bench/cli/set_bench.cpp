// `veltrix set` with twenty assignments on RX05, whole process: the median of 21 runs against
// the 50 ms limit (ratio <= 1.0).
#include <algorithm>
#include <cstdlib>

#include "spawn.h"

// Times the whole `veltrix set` process, start-up included, so the figure is what a user waits for
// one command with twenty assignments.
int main() {
  const std::string dir = bench::tempDir();
  const std::string file = dir + "/plan.RX05";
  // `new` writes dir/plan with the model's extension added, which is the path held in `file`; if
  // it fails the bench returns 1 before timing anything.
  if (bench::run({VELTRIX_PATH, "new", "RX05", "-o", dir + "/plan"}).status != 0) return 1;
  const std::vector<std::string> assignments = {
      "Scanner/Reading Redundancy=Two times",
      "Scanner/Re-read Delay=1 sec",
      "Scanner/Scanning Timeout=30",
      "Scanner/Good Read Beep Freq=2 KHz",
      "Scanner/Good Read Beep Len=Long",
      "Scanner/Beeper Volume=Min",
      "Scanner/Good Read LED=20",
      "Scanner/Read Negative Barcode=on",
      "Scanner/NO READ Support=on",
      "Scanner/Picklist Mode=on",
      "Scanner/Decode No Wait Sending=on",
      "Scanner/Transmit Buffer=off",
      "Scanner/Low Light Enhancement=Enable",
      "Interface/Keyboard Type=#3",
      "Interface/Alphabets Layout=AZERTY",
      "Interface/Capital Lock State=ON",
      "Interface/Inter-Character Delay=5",
      "Interface/Inter-Function Delay=7",
      "Interface/Laptop Support=on",
      "Interface/Control Character Output for Windows=on",
  };
  // Output goes to dir/out, not back to `file`, so each of the 21 runs starts from the same plan.
  std::vector<std::string> argv = {VELTRIX_PATH, "set", file, "-o", dir + "/out"};
  argv.insert(argv.end(), assignments.begin(), assignments.end());
  std::vector<double> walls;
  for (int i = 0; i < 21; ++i) {
    const bench::Run r = bench::run(argv);
    if (r.status != 0) {
      std::fprintf(stderr, "veltrix set failed (status %d)\n", r.status);
      return 1;
    }
    walls.push_back(r.wall);
  }
  std::sort(walls.begin(), walls.end());
  // Sorted, the 21 times put the median at index 10; seconds become milliseconds, e.g. 0.042 s
  // gives 42 ms and a ratio of 0.84.
  const double median = walls[walls.size() / 2] * 1000.0;
  const double ratio = median / 50.0;
  std::printf(
      "set, 20 assignments on RX05: median %.1f ms  ratio to 50 ms = %.3f (target <= 1.0) %s\n",
      median, ratio, ratio <= 1.0 ? "ok" : "MISSED");
  std::system(("rm -rf " + dir).c_str());
  return ratio <= 1.0 ? 0 : 1;
}
