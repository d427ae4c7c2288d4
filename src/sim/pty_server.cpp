#include "sim/pty_server.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace veltrix::sim {

namespace {

int64_t monotonicUs() {
  timespec ts;
  ::clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
}

int baudOf(speed_t s) {
  switch (s) {
    case B600:
      return 600;
    case B1200:
      return 1200;
    case B2400:
      return 2400;
    case B4800:
      return 4800;
    case B9600:
      return 9600;
    case B19200:
      return 19200;
    case B38400:
      return 38400;
    case B57600:
      return 57600;
    case B115200:
      return 115200;
    case B230400:
      return 230400;
    default:
      return 0;
  }
}

}  // namespace

PtyServer::PtyServer(Scanner& scanner, PtyOptions options)
    : scanner_(scanner), options_(std::move(options)) {}

PtyServer::~PtyServer() {
  if (notify_ >= 0) ::close(notify_);
  if (slave_ >= 0) ::close(slave_);
  if (master_ >= 0) ::close(master_);
}

Status PtyServer::open() {
  master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0)
    return Status::failed(std::string("cannot create a pseudo-terminal: ") + std::strerror(errno));
  const char* name = ::ptsname(master_);
  if (name == nullptr) return Status::failed(std::string("ptsname: ") + std::strerror(errno));
  path_ = name;
  slave_ = ::open(path_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (slave_ < 0) return Status::failed(path_ + ": " + std::strerror(errno));
  // Raw from the start: no echo or line editing before a host sets the line up.
  termios t;
  ::tcgetattr(slave_, &t);
  ::cfmakeraw(&t);
  ::cfsetispeed(&t, B115200);
  ::cfsetospeed(&t, B115200);
  ::tcsetattr(slave_, TCSANOW, &t);
  ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
  // The master side is told of no host opening or closing the slave: watch the device node,
  // from before anyone learns its path. Without inotify only the signal starts a stream.
  notify_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (notify_ >= 0 && ::inotify_add_watch(notify_, path_.c_str(), IN_OPEN | IN_CLOSE) < 0) {
    ::close(notify_);
    notify_ = -1;
  }
  return Status::done();
}

int PtyServer::lineRate() const {
  termios t;
  return ::tcgetattr(slave_, &t) == 0 ? baudOf(::cfgetospeed(&t)) : 0;
}

LineTiming PtyServer::timingNow() const {
  LineTiming timing{0, options_.byteDelayUs};
  if (!options_.pace) return timing;
  termios t;
  int baud = options_.paceBaud;
  int bits = 10;
  if (::tcgetattr(slave_, &t) == 0) {
    if (baud == 0) baud = baudOf(::cfgetospeed(&t));
    bits = 1 + ((t.c_cflag & CSIZE) == CS7 ? 7 : 8) + ((t.c_cflag & PARENB) ? 1 : 0) +
           ((t.c_cflag & CSTOPB) ? 2 : 1);
  }
  timing.charUs = charTimeUs(baud > 0 ? baud : 115200, bits);
  return timing;
}

namespace {

// Adds the opens and closes of the device node read from an inotify descriptor.
void readOpens(int fd, int& opens, int& closes) {
  alignas(inotify_event) char buf[4096];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n <= 0) return;
    for (ssize_t at = 0; at < n;) {
      const auto* e = reinterpret_cast<const inotify_event*>(buf + at);
      if (e->mask & IN_OPEN) ++opens;
      if (e->mask & IN_CLOSE) ++closes;
      at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
    }
  }
}

}  // namespace

ScannerWatch::ScannerWatch(Scanner& scanner, const PtyOptions& options)
    : scanner_(scanner),
      options_(options),
      commits_(scanner.commits()),
      logged_(scanner.log().size()),
      streams_(scanner.memoryStreams()) {}

void ScannerWatch::beforeAdvance(SimulatedLine& line, int64_t nowUs) {
  if (options_.sendDataNow && options_.sendDataNow->exchange(false)) {
    if (scanner_.hasMemoryData() || scanner_.imaging().triggers())
      line.scheduleSendData(nowUs, false);
    else
      event("no memory data to send");
  }
}

void ScannerWatch::afterAdvance() {
  // Reported before the answer goes out, so whoever waits for the answer finds them done.
  if (options_.onCommand)
    for (; logged_ < scanner_.log().size(); ++logged_) options_.onCommand(scanner_.log()[logged_]);
  if (scanner_.commits() != commits_) {
    commits_ = scanner_.commits();
    if (options_.onCommit) options_.onCommit();
  }
  if (scanner_.memoryStreams() != streams_) {
    streams_ = scanner_.memoryStreams();
    streaming_ = true;
    event("sending memory data (" + std::to_string(scanner_.memorySize()) + " bytes)");
  }
}

void ScannerWatch::afterSend(const SimulatedLine& line, bool allSent) {
  if (streaming_ && !scanner_.memoryPending() && line.pendingToHost() == 0 && allSent) {
    streaming_ = false;
    event("memory data sent");
  }
}

void ScannerWatch::portOpened(SimulatedLine& line, int64_t nowUs) {
  if (options_.sendDataAfterMs >= 0 && scanner_.actsAfterOpen())
    line.scheduleSendData(nowUs + static_cast<int64_t>(options_.sendDataAfterMs) * 1000, true);
}

void ScannerWatch::portClosed() {
  if (streaming_) event("memory data cut off: the port was closed");
  streaming_ = false;
}

int PtyServer::run(const std::atomic<bool>& stop) {
  SimulatedLine line(scanner_, timingNow());
  ScannerWatch watch(scanner_, options_);
  int hosts = 0;  // hosts that have the port open
  int reportedRate = 0;
  // Scanner bytes taken from the line and not yet accepted by the terminal: written as the
  // host reads, so a host that stops reading never blocks the server.
  std::vector<uint8_t> out(64 * 1024);
  std::size_t outBegin = 0, outEnd = 0;
  uint8_t in[4096];

  while (!stop.load()) {
    // The host sets the line up after opening it, and a stream may start with no host
    // byte to notice that by.
    if (options_.pace) line.setTiming(timingNow());
    int64_t now = monotonicUs();
    watch.beforeAdvance(line, now);
    line.advance(now);
    watch.afterAdvance();

    if (outBegin == outEnd) {
      outBegin = 0;
      outEnd = line.take(out.data(), out.size(), now);
    }
    while (outBegin < outEnd) {
      const ssize_t w = ::write(master_, out.data() + outBegin, outEnd - outBegin);
      if (w > 0) {
        outBegin += static_cast<std::size_t>(w);
      } else if (w < 0 && errno == EINTR) {
        continue;
      } else if (w < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
        return 1;
      } else {
        break;
      }
    }
    watch.afterSend(line, outBegin == outEnd);

    const bool blocked = outBegin < outEnd;
    const int64_t next = blocked ? SimulatedLine::kNever : line.nextEventUs();
    const int64_t waitUs = next == SimulatedLine::kNever
                               ? 200000
                               : std::clamp<int64_t>(next - monotonicUs(), 0, 200000);
    const timespec ts{static_cast<time_t>(waitUs / 1000000),
                      static_cast<long>((waitUs % 1000000) * 1000)};
    pollfd p[2] = {{master_, static_cast<short>(POLLIN | (blocked ? POLLOUT : 0)), 0},
                   {notify_, POLLIN, 0}};
    const int r = ::ppoll(p, notify_ >= 0 ? 2 : 1, &ts, nullptr);
    if (r < 0 && errno != EINTR) return 1;
    if (r <= 0) continue;
    if (p[0].revents & POLLIN) {
      const ssize_t n = ::read(master_, in, sizeof in);
      if (n > 0) {
        line.setTiming(timingNow());  // the host may have changed the line since
        // What the host set, as a device server in front of the terminal would set it.
        if (const int rate = lineRate(); rate != reportedRate) {
          reportedRate = rate;
          event("line at " + std::to_string(rate) + " baud");
        }
        line.hostWrote(in, static_cast<std::size_t>(n), monotonicUs());
      } else if (n < 0 && errno != EAGAIN && errno != EINTR && errno != EIO) {
        return 1;
      }
    }
    if (notify_ >= 0 && (p[1].revents & POLLIN)) {
      int opens = 0, closes = 0;
      readOpens(notify_, opens, closes);
      now = monotonicUs();
      for (; opens > 0; --opens) {
        ++hosts;
        event("port opened");
        watch.portOpened(line, now);
      }
      for (; closes > 0 && hosts > 0; --closes) {
        if (--hosts > 0) continue;
        event("port closed");
        watch.portClosed();
        line.hostClosed();
        outBegin = outEnd = 0;
      }
    }
  }
  return 0;
}

}  // namespace veltrix::sim
