// Whole veltrix commands against what the machine needs to do the same job at all, each
// reference measured in the same run and interleaved with the command (the machine is shared):
//  1. veltrix --version and veltrix info FILE against a C++ program that prints a line
//     (limit 3).
//  2. veltrix report over 1,000 files in one run against cat of the same files (limit 3).
//  3. veltrix convert of a 1280 x 1024 JPEG against djpeg -bmp (limit 1.2).
//  4. veltrix capture picture through rxsim --pace at 115200 against a bare replay of the
//     conversation (send the command, acknowledge each packet as it completes, end) on the same
//     line (limit 1.02), and the bytes the receive loop takes per read (at least 64).
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../cli/spawn.h"
#include "base/people.h"
#include "device/ports.h"
#include "imaging/capture.h"
#include "imaging/packet.h"
#include "sim/imaging.h"

namespace {

using namespace veltrix;
using namespace veltrix::imaging;

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

bool verdict(const char* what, double ours, double reference, double limit) {
  const double ratio = ours / reference;
  std::printf("%-34s %9.2f ms  reference %9.2f ms  ratio %.2f (limit %.2f) %s\n", what, ours * 1e3,
              reference * 1e3, ratio, limit, ratio <= limit ? "ok" : "MISSED");
  return ratio <= limit;
}

// Median wall time of each command, run in turn `rounds` times.
std::vector<double> interleaved(const std::vector<std::vector<std::string>>& commands, int rounds) {
  std::vector<std::vector<double>> walls(commands.size());
  for (int i = 0; i < rounds; ++i)
    for (std::size_t c = 0; c < commands.size(); ++c) {
      const bench::Run r = bench::run(commands[c]);
      if (r.status != 0) std::fprintf(stderr, "%s failed\n", commands[c][0].c_str());
      walls[c].push_back(r.wall);
    }
  std::vector<double> out;
  for (auto& w : walls) out.push_back(median(w));
  return out;
}

void spit(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

// Counts the bytes and the reads that brought any.
class CountingLink final : public Link {
 public:
  explicit CountingLink(Link& inner) : inner_(inner) {}
  int write(const uint8_t* d, int n) override { return inner_.write(d, n); }
  int read(uint8_t* b, int n) override {
    const int r = inner_.read(b, n);
    if (r > 0) {
      ++reads;
      bytes += r;
    }
    return r;
  }
  bool waitReadable(int64_t deadline) override { return inner_.waitReadable(deadline); }
  void purge() override { inner_.purge(); }
  int baud() const override { return inner_.baud(); }
  long reads = 0, bytes = 0;

 private:
  Link& inner_;
};

std::unique_ptr<Link> openPort(Clock& clock, const std::string& port) {
  LinkFactory links(clock);
  PortSettings settings;
  settings.port = port;
  OpenResult opened = links.open(settings);
  return std::move(opened.link);
}

// The conversation with nothing around it: the pauses the capture keeps for the scanner (after
// opening, after the command, after the end), waking on every byte, each packet acknowledged
// the moment it is whole. Seconds from opening to the end.
double replay(const std::string& port) {
  SystemClock clock;
  const auto t0 = std::chrono::steady_clock::now();
  auto link = openPort(clock, port);
  if (!link) return -1;
  clock.sleepMs(300);
  link->write(kPictureCommand);
  clock.sleepMs(200);
  std::vector<uint8_t> in;
  uint8_t buf[4096];
  for (bool last = false; !last;) {
    if (!link->waitReadable(clock.nowMs() + 3000)) return -1;
    const int n = link->read(buf, sizeof buf);
    if (n < 0) return -1;
    in.insert(in.end(), buf, buf + n);
    while (!in.empty() && in.size() >= static_cast<std::size_t>(in[0]) + 2u) {
      const std::size_t size = static_cast<std::size_t>(in[0]) + 2;
      last = !(in[3] & kStatusMore);
      link->write(kAckPacket.data(), static_cast<int>(kAckPacket.size()));
      in.erase(in.begin(), in.begin() + static_cast<std::ptrdiff_t>(size));
    }
  }
  link->write(kEndImagingCommand);
  clock.sleepMs(500);
  link.reset();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

}  // namespace

int main() {
  bool ok = true;
  const std::string dir = bench::tempDir();
  const std::string v = VELTRIX_PATH;

  // 1. Start-up.
  const std::string file = dir + "/plan";
  bench::run({v, "new", "RX05", "-o", file});
  const auto starts =
      interleaved({{HELLO_PATH}, {v, "--version"}, {v, "info", file + ".RX05"}}, 41);
  ok &= verdict("veltrix --version", starts[1], starts[0], 3.0);
  ok &= verdict("veltrix info FILE", starts[2], starts[0], 3.0);

  // 2. A thousand reports in one run.
  std::vector<std::string> report{v, "report"}, cat{"/bin/cat"};
  std::filesystem::create_directory(dir + "/many");
  for (int i = 0; i < 1000; ++i) {
    const std::string f = dir + "/many/f" + std::to_string(i) + ".RX05";
    std::filesystem::copy_file(file + ".RX05", f);
    report.push_back(f);
    cat.push_back(f);
  }
  const auto reports = interleaved({cat, report}, 5);
  ok &= verdict("veltrix report over 1000 files", reports[1], reports[0], 3.0);

  // 3. JPEG to BMP.
  const std::string jpeg = dir + "/picture.jpg";
  spit(jpeg, sim::generatedJpeg(1280, 1024, 0));
  const auto converts = interleaved({{"/usr/bin/djpeg", "-bmp", "-outfile", dir + "/d.bmp", jpeg},
                                     {v, "convert", jpeg, "-o", dir + "/v.bmp"}},
                                    15);
  ok &= verdict("veltrix convert 1280x1024", converts[1], converts[0], 1.2);

  // 4. A picture over a paced line.
  {
    bench::Sim sim({"RX15", "--pace"});
    if (sim.path.empty()) {
      std::fprintf(stderr, "rxsim did not start\n");
      return 1;
    }
    std::vector<double> ours, bare;
    for (int i = 0; i < 5; ++i) {
      bare.push_back(replay(sim.path));
      const bench::Run r = bench::run({v, "capture", "picture", "--port", sim.path, "--model",
                                       "RX15", "-q", "-o", dir + "/p.jpg"});
      if (r.status != 0) std::fprintf(stderr, "capture failed\n");
      ours.push_back(r.wall);
    }
    ok &= verdict("veltrix capture picture", median(ours), median(bare), 1.02);

    SystemClock clock;
    auto link = openPort(clock, sim.path);
    CountingLink counting(*link);
    NoProgress progress;
    CaptureWatcher watcher;
    const ReceiveResult r = runCapture(counting, clock, progress, watcher, CaptureRequest{});
    const double perRead =
        counting.reads ? static_cast<double>(counting.bytes) / counting.reads : 0;
    const bool enough = r.status == ReceiveStatus::Done && perRead >= 64;
    std::printf("%-34s %ld bytes in %ld reads: %.1f a read (at least 64) %s\n", "capture reads",
                counting.bytes, counting.reads, perRead, enough ? "ok" : "MISSED");
    ok &= enough;
  }
  std::filesystem::remove_all(dir);
  return ok ? 0 : 1;
}
