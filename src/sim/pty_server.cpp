#include "sim/pty_server.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

namespace veltrix::sim {

namespace {

int64_t monotonicUs() {
  timespec ts;
  ::clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
}

int baudOf(speed_t s) {
  switch (s) {
    case B600: return 600;
    case B1200: return 1200;
    case B2400: return 2400;
    case B4800: return 4800;
    case B9600: return 9600;
    case B19200: return 19200;
    case B38400: return 38400;
    case B57600: return 57600;
    case B115200: return 115200;
    case B230400: return 230400;
    default: return 0;
  }
}

}  // namespace

PtyServer::PtyServer(Scanner& scanner, PtyOptions options)
    : scanner_(scanner), options_(std::move(options)) {}

PtyServer::~PtyServer() {
  if (slave_ >= 0) ::close(slave_);
  if (master_ >= 0) ::close(master_);
}

bool PtyServer::open(std::string& error) {
  master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) {
    error = std::string("cannot create a pseudo-terminal: ") + std::strerror(errno);
    return false;
  }
  const char* name = ::ptsname(master_);
  if (name == nullptr) {
    error = std::string("ptsname: ") + std::strerror(errno);
    return false;
  }
  path_ = name;
  slave_ = ::open(path_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (slave_ < 0) {
    error = path_ + ": " + std::strerror(errno);
    return false;
  }
  // Raw from the start: no echo or line editing before a host sets the line up.
  termios t;
  ::tcgetattr(slave_, &t);
  ::cfmakeraw(&t);
  ::cfsetispeed(&t, B115200);
  ::cfsetospeed(&t, B115200);
  ::tcsetattr(slave_, TCSANOW, &t);
  ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
  return true;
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

int PtyServer::run(const std::atomic<bool>& stop) {
  SimulatedLine line(scanner_, timingNow());
  int commits = scanner_.commits();
  std::size_t logged = scanner_.log().size();
  uint8_t buf[4096];
  while (!stop.load()) {
    const int64_t now = monotonicUs();
    line.advance(now);
    if (const std::size_t n = line.take(buf, sizeof buf, now); n > 0) {
      std::size_t off = 0;
      while (off < n) {
        const ssize_t w = ::write(master_, buf + off, n - off);
        if (w > 0) {
          off += static_cast<std::size_t>(w);
        } else if (w < 0 && errno != EAGAIN && errno != EINTR) {
          return 1;
        } else {
          pollfd p{master_, POLLOUT, 0};
          ::poll(&p, 1, 100);
        }
      }
    }
    if (options_.onCommand)
      for (; logged < scanner_.log().size(); ++logged) options_.onCommand(scanner_.log()[logged]);
    if (scanner_.commits() != commits) {
      commits = scanner_.commits();
      if (options_.onCommit) options_.onCommit();
    }

    const int64_t next = line.nextEventUs();
    const int64_t waitUs =
        next == SimulatedLine::kNever ? 200000 : std::max<int64_t>(0, next - monotonicUs());
    const timespec ts{static_cast<time_t>(waitUs / 1000000), static_cast<long>((waitUs % 1000000) * 1000)};
    pollfd p{master_, POLLIN, 0};
    const int r = ::ppoll(&p, 1, &ts, nullptr);
    if (r < 0 && errno != EINTR) return 1;
    if (r > 0 && (p.revents & POLLIN)) {
      const ssize_t n = ::read(master_, buf, sizeof buf);
      if (n > 0) {
        line.setTiming(timingNow());  // the host may have changed the line since
        line.hostWrote(buf, static_cast<std::size_t>(n), monotonicUs());
      } else if (n < 0 && errno != EAGAIN && errno != EINTR && errno != EIO) {
        return 1;
      }
    }
  }
  return 0;
}

}  // namespace veltrix::sim
