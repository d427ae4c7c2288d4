// veltrix apply on 32 rxsim instances paced at 115200 baud, all at once, against single-port
// references measured in the same run:
//   - every scanner already holds the plan: wall <= 1.2 x one read (an unchanged port costs a
//     read, not a download);
//   - every scanner differs: wall <= 1.3 x (one download + one read).
// Built twice: APPLY_CASE "unchanged" and "changed" (cli_apply_unchanged_bench,
// cli_apply_changed_bench); each runs its own case.
#include <cstdlib>
#include <cstring>
#include <memory>

#include "spawn.h"

namespace {

constexpr int kPorts = 32;

struct Fleet {
  std::vector<std::unique_ptr<bench::Sim>> sims;
  bool start(const std::string& settings) {
    for (int i = 0; i < kPorts; ++i) {
      std::vector<std::string> args = {"RX05", "--pace", "--baud", "115200"};
      if (!settings.empty()) {
        args.push_back("--settings");
        args.push_back(settings);
      }
      sims.push_back(std::make_unique<bench::Sim>(args));
      if (sims.back()->path.empty()) return false;
    }
    return true;
  }
  bench::Run apply(const std::string& file) const {
    std::vector<std::string> argv = {VELTRIX_PATH, "apply", file, "--jobs", "32"};
    for (const auto& s : sims) {
      argv.push_back("--port");
      argv.push_back(s->path);
    }
    return bench::run(argv);
  }
};

bool report(const char* what, const bench::Run& fleet, double reference, const char* refName,
            double target) {
  if (fleet.status != 0) {
    std::fprintf(stderr, "%s: apply failed (status %d)\n%s", what, fleet.status, fleet.out.c_str());
    return false;
  }
  const double ratio = fleet.wall / reference;
  std::printf("apply, %d scanners %s: %.3f s; %s %.3f s: ratio = %.3f (target <= %.1f) %s\n",
              kPorts, what, fleet.wall, refName, reference, ratio, target,
              ratio <= target ? "ok" : "MISSED");
  return ratio <= target;
}

}  // namespace

int main() {
  const bool unchanged = std::strcmp(APPLY_CASE, "unchanged") == 0;
  const bool changed = !unchanged;
  const std::string dir = bench::tempDir();
  const std::string plan = dir + "/plan.RX05";
  if (bench::run({VELTRIX_PATH, "new", "RX05", "-o", dir + "/plan"}).status != 0 ||
      bench::run({VELTRIX_PATH, "set", plan, "Scanner/Beeper Volume=Min"}).status != 0)
    return 1;
  bool ok = true;

  if (unchanged) {
    // The scanners start with the plan, checksums and all (rxsim writes them).
    Fleet fleet;
    if (!fleet.start(plan)) return 1;
    const bench::Run one = bench::run({VELTRIX_PATH, "read", "--model", "RX05", "-o", dir + "/one",
                                       "--port", fleet.sims[0]->path});
    if (one.status != 0) return 1;
    const bench::Run all = fleet.apply(plan);
    ok = report("already at the plan", all, one.wall, "one read", 1.2) && ok;
    if (all.out.find("unchanged") == std::string::npos) {
      std::fprintf(stderr, "expected unchanged ports:\n%s", all.out.c_str());
      ok = false;
    }
  }

  if (changed) {
    Fleet fleet;
    if (!fleet.start("")) return 1;
    const std::string& first = fleet.sims[0]->path;
    const bench::Run download = bench::run({VELTRIX_PATH, "download", plan, "--port", first});
    const bench::Run read =
        bench::run({VELTRIX_PATH, "read", "--model", "RX05", "-o", dir + "/one", "--port", first});
    if (download.status != 0 || read.status != 0) return 1;
    // The reference scanner now holds the plan: a fresh one stands in for it.
    fleet.sims[0] = std::make_unique<bench::Sim>(
        std::vector<std::string>{"RX05", "--pace", "--baud", "115200"});
    const bench::Run all = fleet.apply(plan);
    ok =
        report("that all differ", all, download.wall + read.wall, "one download + one read", 1.3) &&
        ok;
  }
  std::system(("rm -rf " + dir).c_str());
  return ok ? 0 : 1;
}
