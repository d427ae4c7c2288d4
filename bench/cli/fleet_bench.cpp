// One RX05 file downloaded to 32 rxsim instances paced at 115200 baud, all at once, against one
// download alone: wall(fleet) / wall(one) <= 1.3 (the sessions overlap; the line dominates), and
// the CPU the whole fleet run used per session <= 5 % of the run's wall time.
#include <cstdlib>
#include <memory>

#include "spawn.h"

int main() {
  constexpr int kPorts = 32;
  const std::string dir = bench::tempDir();
  const std::string file = dir + "/plan.RX05";
  if (bench::run({VELTRIX_PATH, "new", "RX05", "-o", dir + "/plan"}).status != 0) return 1;
  std::vector<std::unique_ptr<bench::Sim>> sims;
  for (int i = 0; i < kPorts; ++i) {
    sims.push_back(std::make_unique<bench::Sim>(
        std::vector<std::string>{"RX05", "--pace", "--baud", "115200"}));
    if (sims.back()->path.empty()) {
      std::fprintf(stderr, "rxsim did not start\n");
      return 1;
    }
  }
  const bench::Run one = bench::run({VELTRIX_PATH, "download", file, "--port", sims[0]->path});
  std::vector<std::string> argv = {VELTRIX_PATH, "download", file, "--jobs", "32"};
  for (const auto& s : sims) {
    argv.push_back("--port");
    argv.push_back(s->path);
  }
  const bench::Run fleet = bench::run(argv);
  std::system(("rm -rf " + dir).c_str());
  if (one.status != 0 || fleet.status != 0) {
    std::fprintf(stderr, "download failed (one %d, fleet %d)\n%s", one.status, fleet.status,
                 fleet.out.c_str());
    return 1;
  }
  const double ratio = fleet.wall / one.wall;
  const double load = fleet.cpu / kPorts / fleet.wall;
  std::printf("one download %.3f s, %d at once %.3f s: ratio = %.3f (target <= 1.3) %s\n", one.wall,
              kPorts, fleet.wall, ratio, ratio <= 1.3 ? "ok" : "MISSED");
  std::printf("cpu per session / wall = %.4f (target <= 0.05) %s\n", load,
              load <= 0.05 ? "ok" : "MISSED");
  return ratio <= 1.3 && load <= 0.05 ? 0 : 1;
}
