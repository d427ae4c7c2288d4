// Three measures, each printed as a ratio against its limit:
//  1. JPEG to BMP of a 5-megapixel picture (read, convert, write) against `djpeg -bmp` on the
//     same file, best of five interleaved rounds each (limit 1.2).
//  2. A picture through rxsim --pace at 115200 baud: wall time from the capture command to the
//     last packet against the wire time of the command, the packets and the acknowledgements
//     (limit 1.05).
//  3. Video recording: 300 frames of 640 x 480 queued as fast as they come, against the wire
//     time they take at 115200 baud (limit 1.0), and the peak memory it adds (limit: what two
//     batches of decoded frames and their JPEGs need, plus 32 MB for the libraries).
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/files.h"
#include "base/people.h"
#include "device/ports.h"
#include "imaging/capture.h"
#include "imaging/jpeg.h"
#include "imaging/naming.h"
#include "imaging/video.h"
#include "sim/imaging.h"

namespace {

using namespace veltrix;
using namespace veltrix::imaging;
using Steady = std::chrono::steady_clock;

double since(Steady::time_point t) {
  return std::chrono::duration<double>(Steady::now() - t).count();
}

long maxRssKb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

// A picture with detail everywhere, so the decoder has real work: noise over a gradient.
std::vector<uint8_t> detailedJpeg(int w, int h) {
  std::vector<uint8_t> rgb(static_cast<std::size_t>(w) * h * 3);
  uint32_t seed = 12345;
  for (std::size_t i = 0; i < rgb.size(); ++i) {
    seed = seed * 1103515245u + 12345u;
    const std::size_t px = i / 3;
    rgb[i] = static_cast<uint8_t>((px % w) * 255 / w / 2 + ((seed >> 16) & 0x7F));
  }
  return encodeJpeg(rgb.data(), w, h, 3, 90);
}

bool jpegToBmp(const std::string& dir) {
  const std::string in = dir + "/five.jpg", ours = dir + "/ours.bmp", ref = dir + "/djpeg.bmp";
  const auto jpeg = detailedJpeg(2592, 1944);
  std::ofstream(in, std::ios::binary)
      .write(reinterpret_cast<const char*>(jpeg.data()), static_cast<std::streamsize>(jpeg.size()));
  double best = 1e9, bestRef = 1e9;
  for (int round = 0; round < 5; ++round) {
    auto t = Steady::now();
    std::ifstream f(in, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(f)), {});
    const Result<Bmp> bmp = convertJpegToBmp(bytes);
    const Status written =
        bmp ? writeFileAtomically(ours, std::string(bmp->bytes.begin(), bmp->bytes.end()))
            : bmp.status();
    if (!written) {
      std::printf("jpeg-to-bmp: failed: %s\n", written.message.c_str());
      return false;
    }
    best = std::min(best, since(t));
    t = Steady::now();
    if (std::system(("djpeg -bmp -outfile " + ref + " " + in).c_str()) != 0) {
      std::printf("jpeg-to-bmp: djpeg failed (libjpeg-turbo-progs installed?)\n");
      return false;
    }
    bestRef = std::min(bestRef, since(t));
  }
  const double ratio = best / bestRef;
  std::printf("jpeg-to-bmp 2592x1944: ours %.1f ms, djpeg %.1f ms, ratio %.2f (limit 1.20) %s\n",
              best * 1e3, bestRef * 1e3, ratio, ratio <= 1.2 ? "ok" : "SLOW");
  return ratio <= 1.2;
}

// Counts the bytes of each direction.
class CountingLink final : public Link {
 public:
  explicit CountingLink(std::unique_ptr<Link> inner) : inner_(std::move(inner)) {}
  int write(const uint8_t* d, int n) override {
    const int k = inner_->write(d, n);
    if (k > 0) written += static_cast<std::size_t>(k);
    return k;
  }
  int read(uint8_t* b, int n) override {
    const int k = inner_->read(b, n);
    if (k > 0) {
      readBytes += static_cast<std::size_t>(k);
      last = Steady::now();
    }
    return k;
  }
  bool waitReadable(int64_t deadline) override { return inner_->waitReadable(deadline); }
  void purge() override { inner_->purge(); }
  int baud() const override { return inner_->baud(); }
  std::size_t written = 0, readBytes = 0;
  Steady::time_point last;

 private:
  std::unique_ptr<Link> inner_;
};

bool transfer() {
  int out[2];
  if (pipe(out) != 0) return false;
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], 1);
    close(out[0]);
    execl(RXSIM_PATH, "rxsim", "RX15", "--pace", "--image-size", "800x600", nullptr);
    _exit(127);
  }
  close(out[1]);
  std::string path;
  char c;
  while (read(out[0], &c, 1) == 1 && c != '\n') path += c;
  SystemClock clock;
  LinkFactory links(clock);
  PortSettings settings;
  settings.port = path;
  OpenResult opened = links.open(settings);
  bool ok = false;
  if (opened) {
    CountingLink link(std::move(opened.link));
    clock.sleepMs(300);  // the line settles as a capture lets it
    link.purge();
    NoProgress progress;
    CaptureWatcher watcher;
    const auto t0 = Steady::now();
    static_cast<Link&>(link).write(kPictureCommand);
    const ReceiveResult r = receiveImage(link, clock, progress, watcher, {});
    const double wall = std::chrono::duration<double>(link.last - t0).count();
    // The last acknowledgement goes out after the last byte came: not part of the transfer.
    const double wire =
        static_cast<double>(link.written - kAckPacket.size() + link.readBytes) * 10 / 115200;
    static_cast<Link&>(link).write(kEndImagingCommand);
    const double ratio = wall / wire;
    ok = r.ok() && ratio <= 1.05;
    std::printf(
        "picture transfer %zu bytes at 115200: wall %.3f s, wire %.3f s, ratio %.3f "
        "(limit 1.05) %s\n",
        r.image.bytes.size(), wall, wire, ratio,
        ok       ? "ok"
        : r.ok() ? "SLOW"
                 : "FAILED");
  } else {
    std::printf("picture transfer: cannot open %s\n", path.c_str());
  }
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
  close(out[0]);
  return ok;
}

bool video(const std::string& dir) {
  constexpr int kFrames = 300, kDistinct = 20;
  std::vector<std::vector<uint8_t>> frames;
  std::size_t jpegBytes = 0, biggest = 0;
  for (int i = 0; i < kDistinct; ++i) {
    frames.push_back(sim::generatedJpeg(640, 480, i));
    biggest = std::max(biggest, frames.back().size());
  }
  for (int i = 0; i < kFrames; ++i)
    jpegBytes += frames[static_cast<std::size_t>(i % kDistinct)].size();
  const long before = maxRssKb();
  const auto t = Steady::now();
  VideoRecorder rec(dir + "/v.avi");
  for (int i = 0; i < kFrames; ++i) rec.add(frames[static_cast<std::size_t>(i % kDistinct)]);
  const bool finished = rec.finish().ok;
  const double wall = since(t);
  const long grown = (maxRssKb() - before) / 1024;
  // Each frame's packets: 251 data bytes a packet, 6 bytes of overhead and a 6-byte ACK.
  const double wire = static_cast<double>(jpegBytes) * (263.0 / 251.0) * 10 / 115200;
  const long limitMb = static_cast<long>((2 * kVideoBatch * (640 * 480 * 3 + biggest)) >> 20) + 32;
  const double ratio = wall / wire;
  const bool ok = finished && ratio <= 1.0 && grown <= limitMb;
  std::printf(
      "video %d frames 640x480: recording %.2f s, wire %.1f s, ratio %.3f (limit 1.00); "
      "peak memory +%ld MB (limit %ld MB) %s\n",
      kFrames, wall, wire, ratio, grown, limitMb, ok ? "ok" : "OVER");
  return ok;
}

}  // namespace

int main() {
  const std::string dir =
      std::filesystem::temp_directory_path() / ("imaging_bench." + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  // Memory first, while the process is small.
  const bool v = video(dir);
  const bool j = jpegToBmp(dir);
  const bool t = transfer();
  std::filesystem::remove_all(dir);
  return v && j && t ? 0 : 1;
}
