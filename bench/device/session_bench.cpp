// Download and read of RX05's and RX13's blocks through rxsim paced at 115200 baud.
// Prints wall time / protocol minimum (target <= 1.05) and CPU / wall (target <= 0.05) of the
// session in this process, then the wall time of the same session as a whole veltrix command,
// start-up included, against the same minimum (target <= 1.03).
// The minimum is what the protocol cannot avoid: the pauses it mandates (every sleep the
// session asks of its clock) plus every byte on the wire in both directions at the line rate.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "../cli/spawn.h"
#include "device/link.h"
#include "device/ports.h"
#include "device/session.h"

namespace {

using namespace veltrix;

class CountingClock final : public Clock {
 public:
  int64_t slept = 0;
  int64_t nowMs() override { return real_.nowMs(); }
  void sleepMs(int64_t ms) override {
    if (ms > 0) slept += ms;
    real_.sleepMs(ms);
  }

 private:
  SystemClock real_;
};

class CountingLink final : public Link {
 public:
  CountingLink(std::unique_ptr<Link> inner, int64_t& bytes)
      : inner_(std::move(inner)), bytes_(bytes) {}
  int write(const uint8_t* d, int n) override { return count(inner_->write(d, n)); }
  int read(uint8_t* b, int n) override { return count(inner_->read(b, n)); }
  bool waitReadable(int64_t deadline) override { return inner_->waitReadable(deadline); }
  void purge() override { inner_->purge(); }
  int baud() const override { return inner_->baud(); }

 private:
  int count(int n) {
    if (n > 0) bytes_ += n;
    return n;
  }
  std::unique_ptr<Link> inner_;
  int64_t& bytes_;
};

class Quiet final : public Prompter {
 public:
  void message(const std::string& c, const std::string& t, Icon) override {
    if (std::string(t) != msg::kDownloaded) std::fprintf(stderr, "%s: %s\n", c.c_str(), t.c_str());
  }
  Answer ask(const std::string&, const std::string&, Buttons, Icon) override { return Answer::No; }
};

double cpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// The same session as a whole veltrix command: wall time against the minimum measured in this
// process, the best of three (the machine is shared; the minimum does not move).
void runCommand(const std::string& name, const std::vector<std::string>& argv, double minimum,
                bool& ok) {
  double best = 1e9;
  for (int i = 0; i < 3; ++i) {
    const bench::Run r = bench::run(argv);
    if (r.status != 0) {
      std::printf("%-14s command FAILED (status %d)\n", name.c_str(), r.status);
      ok = false;
      return;
    }
    best = std::min(best, r.wall);
  }
  const double ratio = best / minimum;
  std::printf("%-14s veltrix command %.3f s; wall / minimum = %.3f (target <= 1.03) %s\n",
              name.c_str(), best, ratio, ratio <= 1.03 ? "ok" : "MISSED");
  ok = ok && ratio <= 1.03;
}

double runOne(const std::string& name, const std::string& port, int model, Direction direction,
              bool& ok) {
  CountingClock clock;
  LinkFactory links(clock);
  PortSettings settings;
  settings.port = port;
  int64_t bytes = 0;
  LinkOpener open = [&] {
    OpenResult r = links.open(settings);
    if (r) r.link = std::make_unique<CountingLink>(std::move(r.link), bytes);
    return r;
  };
  Quiet prompter;
  NoProgress progress;
  SessionEnv env{open, clock, prompter, progress};
  Document doc;
  doc.selectModel(model);
  SessionRequest request;
  request.direction = direction;

  const double cpu0 = cpuSeconds();
  const auto t0 = std::chrono::steady_clock::now();
  const Outcome r = runDeviceSession(doc, request, env);
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  const double cpu = cpuSeconds() - cpu0;
  const double minimum = static_cast<double>(clock.slept) / 1000.0 +
                         static_cast<double>(bytes) * settings.bitsPerChar() / settings.baud();
  std::printf(
      "%-14s %s  block %d bytes  wire %lld bytes  pauses %.3f s  minimum %.3f s  wall %.3f s\n",
      name.c_str(), r == Outcome::Done ? "done  " : "FAILED", doc.blockLength(),
      static_cast<long long>(bytes), clock.slept / 1000.0, minimum, wall);
  const double ratio = wall / minimum, load = cpu / wall;
  std::printf(
      "%-14s wall / minimum = %.3f (target <= 1.05) %s;  cpu / wall = %.4f (target <= 0.05) %s\n",
      name.c_str(), ratio, ratio <= 1.05 ? "ok" : "MISSED", load, load <= 0.05 ? "ok" : "MISSED");
  ok = ok && r == Outcome::Done && ratio <= 1.05 && load <= 0.05;
  return minimum;
}

}  // namespace

int main() {
  bool ok = true;
  const std::string dir = bench::tempDir();
  for (const int model : {5, 13}) {
    const std::string name = "RX" + std::string(model < 10 ? "0" : "") + std::to_string(model);
    bench::Sim sim({name, "--pace"});
    if (sim.path.empty()) {
      std::fprintf(stderr, "rxsim did not start\n");
      return 1;
    }
    const std::string file = dir + "/" + name;
    bench::run({VELTRIX_PATH, "new", name, "-o", file});
    const double down = runOne(name + " download", sim.path, model, Direction::Download, ok);
    runCommand(name + " download",
               {VELTRIX_PATH, "download", file + "." + name, "--port", sim.path}, down, ok);
    const double read = runOne(name + " read", sim.path, model, Direction::Read, ok);
    runCommand(name + " read",
               {VELTRIX_PATH, "read", "--port", sim.path, "--model", name, "-o", dir + "/read"},
               read, ok);
  }
  std::filesystem::remove_all(dir);
  return ok ? 0 : 1;
}
