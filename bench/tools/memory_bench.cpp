// Memory-mode data through rxsim on a pseudo-terminal, without line-rate pacing, against the raw
// throughput of a pseudo-terminal measured in the same run with the same reading link.
// Prints rxsim / raw (target >= 0.5) and CPU seconds per MB of the reader and of rxsim.
//
// Raw: a process writes to the master side as fast as the terminal takes it; the link reads the
// slave side. Through rxsim: rxsim streams generated lines once the port is open; the memory
// reader collects them into a file. Both rates run from the first byte read to the last, so the
// reader's start window and closing quiet time do not count. Best of three interleaved rounds.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "device/link.h"
#include "device/ports.h"
#include "tools/memory_reader.h"

namespace {

using namespace veltrix;
using Steady = std::chrono::steady_clock;

constexpr std::size_t kBytes = 128u << 20;
constexpr int kRounds = 3;
constexpr double kMB = 1024.0 * 1024.0;

double cpuSeconds(int who) {
  rusage u{};
  getrusage(who, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Notes when data first and last arrived.
class TimingLink final : public Link {
 public:
  explicit TimingLink(std::unique_ptr<Link> inner) : inner_(std::move(inner)) {}
  int write(const uint8_t* d, int n) override { return inner_->write(d, n); }
  int read(uint8_t* b, int n) override {
    const int r = inner_->read(b, n);
    if (r > 0) {
      ++reads;
      last = Steady::now();
      if (bytes == 0) first = last;
      bytes += static_cast<std::size_t>(r);
    }
    return r;
  }
  bool waitReadable(int64_t deadline) override { return inner_->waitReadable(deadline); }
  void purge() override { inner_->purge(); }
  int baud() const override { return inner_->baud(); }
  double seconds() const { return std::chrono::duration<double>(last - first).count(); }

  std::size_t bytes = 0, reads = 0;
  Steady::time_point first, last;

 private:
  std::unique_ptr<Link> inner_;
};

struct Quiet final : MemoryWatcher {
  void preview(const std::string&) override {}
  void status(const std::string&) override {}
};

struct Measured {
  double rate = 0;           // MB/s from the first byte read to the last
  double cpuPerMB = 0;       // the reading side
  double rxsimCpuPerMB = 0;  // rxsim's whole life
  double bytesPerRead = 0;
};

// The bare terminal, read as the memory reader reads it.
bool rawThroughput(Measured& m) {
  const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) return false;
  SystemClock clock;
  LinkFactory links(clock);
  PortSettings settings;
  settings.port = ::ptsname(master);
  OpenResult opened = links.open(settings);
  if (!opened) return false;
  TimingLink link(std::move(opened.link));

  // The writer is a process of its own, as rxsim is.
  const pid_t writer = ::fork();
  if (writer == 0) {
    std::vector<uint8_t> chunk(64 * 1024, 'x');
    for (std::size_t i = 99; i < chunk.size(); i += 100) chunk[i] = '\r';
    for (std::size_t sent = 0; sent < kBytes;) {
      const ssize_t w = ::write(master, chunk.data(), std::min(chunk.size(), kBytes - sent));
      if (w <= 0) ::_exit(1);
      sent += static_cast<std::size_t>(w);
    }
    ::_exit(0);
  }
  std::vector<uint8_t> buf(4096);  // a terminal hands out no more per read
  const double cpu0 = cpuSeconds(RUSAGE_SELF);
  while (link.bytes < kBytes) {
    const int n = link.read(buf.data(), static_cast<int>(buf.size()));
    if (n < 0) break;
    if (n == 0) link.waitReadable(clock.nowMs() + 100);
  }
  const double cpu = cpuSeconds(RUSAGE_SELF) - cpu0;
  ::waitpid(writer, nullptr, 0);
  ::close(master);
  m.rate = static_cast<double>(link.bytes) / kMB / link.seconds();
  m.cpuPerMB = cpu / (static_cast<double>(link.bytes) / kMB);
  m.bytesPerRead =
      static_cast<double>(link.bytes) / static_cast<double>(std::max<std::size_t>(link.reads, 1));
  return link.bytes == kBytes;
}

bool rxsimThroughput(Measured& m) {
  int fds[2];
  if (::pipe(fds) != 0) return false;
  const std::string bytes = std::to_string(kBytes);
  const double childCpu0 = cpuSeconds(RUSAGE_CHILDREN);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(fds[1], STDOUT_FILENO);
    ::close(fds[0]);
    ::close(fds[1]);
    ::execl(RXSIM_PATH, "rxsim", "RX09", "--memory-bytes", bytes.c_str(), "--line-length", "99",
            "--send-data-after", "100", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(fds[1]);
  std::string path;
  char c;
  while (::read(fds[0], &c, 1) == 1 && c != '\n') path += c;
  ::close(fds[0]);
  if (path.empty()) {
    std::fprintf(stderr, "rxsim did not start\n");
    return false;
  }

  SystemClock clock;
  LinkFactory links(clock);
  PortSettings settings;
  settings.port = path;
  OpenResult opened = links.open(settings);
  bool ok = false;
  if (opened) {
    TimingLink link(std::move(opened.link));
    const std::string out =
        (std::filesystem::temp_directory_path() / "veltrix-memory-bench.txt").string();
    MemoryReadRequest request;
    request.path = out;
    Quiet quiet;
    const double cpu0 = cpuSeconds(RUSAGE_SELF);
    const MemoryReadResult r = readMemoryData(link, clock, request, quiet);
    const double cpu = cpuSeconds(RUSAGE_SELF) - cpu0;
    std::error_code ec;
    const auto size = std::filesystem::file_size(out, ec);
    std::filesystem::remove(out, ec);
    const double mb = static_cast<double>(link.bytes) / kMB;
    m.rate = mb / link.seconds();
    m.cpuPerMB = cpu / mb;
    m.bytesPerRead =
        static_cast<double>(link.bytes) / static_cast<double>(std::max<std::size_t>(link.reads, 1));
    ok = r.outcome == Outcome::Done && r.bytes == kBytes && size == kBytes;
    if (!ok)
      std::fprintf(stderr, "memory read: %zu of %zu bytes kept (file %llu bytes)\n", r.bytes,
                   kBytes, static_cast<unsigned long long>(size));
  }
  ::kill(pid, SIGTERM);
  ::waitpid(pid, nullptr, 0);
  m.rxsimCpuPerMB = (cpuSeconds(RUSAGE_CHILDREN) - childCpu0) / (static_cast<double>(kBytes) / kMB);
  return ok;
}

}  // namespace

int main() {
  // Interleaved rounds, best of each: the machine may be busy with other work meanwhile.
  Measured raw, through;
  raw.cpuPerMB = through.cpuPerMB = through.rxsimCpuPerMB = 1e9;
  bool ok = true;
  for (int round = 0; round < kRounds; ++round) {
    Measured r, t;
    if (!rawThroughput(r)) {
      std::fprintf(stderr, "raw pseudo-terminal measurement failed\n");
      return 1;
    }
    ok = rxsimThroughput(t) && ok;
    std::printf(
        "round %d: raw %.1f MB/s (%.0f bytes per read), via rxsim %.1f MB/s (%.0f bytes per "
        "read)\n",
        round + 1, r.rate, r.bytesPerRead, t.rate, t.bytesPerRead);
    raw.rate = std::max(raw.rate, r.rate);
    raw.cpuPerMB = std::min(raw.cpuPerMB, r.cpuPerMB);
    through.rate = std::max(through.rate, t.rate);
    through.cpuPerMB = std::min(through.cpuPerMB, t.cpuPerMB);
    through.rxsimCpuPerMB = std::min(through.rxsimCpuPerMB, t.rxsimCpuPerMB);
  }
  std::printf("raw pseudo-terminal   %8.1f MB/s   reading %.4f CPU s/MB\n", raw.rate, raw.cpuPerMB);
  std::printf(
      "memory data via rxsim %8.1f MB/s   reader  %.4f CPU s/MB   rxsim %.4f CPU s/MB   (%zu MB)\n",
      through.rate, through.cpuPerMB, through.rxsimCpuPerMB, kBytes >> 20);
  const double ratio = through.rate / raw.rate;
  std::printf("rxsim / raw = %.3f (target >= 0.5) %s\n", ratio, ratio >= 0.5 ? "ok" : "MISSED");
  return ok && ratio >= 0.5 ? 0 : 1;
}
