#include "device/fd_link.h"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "base/people.h"
#include "device/port_access.h"
#include "device/ports.h"

namespace veltrix {

namespace {

// The write time-out of the line: 5 ms per byte plus 50 ms.
int64_t writeTimeoutMs(int n) { return 5LL * n + 50; }

std::string systemReason(int err) { return std::strerror(err); }

// A socket whose peer went away must fail the write, not raise SIGPIPE and end the program.
ssize_t writeSome(int fd, const uint8_t* data, std::size_t n) {
  const ssize_t r = ::send(fd, data, n, MSG_NOSIGNAL);
  if (r < 0 && errno == ENOTSOCK) return ::write(fd, data, n);
  return r;
}

speed_t speedFor(int baud) {
  switch (baud) {
    case 57600:
      return B57600;
    case 38400:
      return B38400;
    case 19200:
      return B19200;
    case 9600:
      return B9600;
    case 4800:
      return B4800;
    case 2400:
      return B2400;
    case 1200:
      return B1200;
    case 600:
      return B600;
    default:
      return B115200;
  }
}

class SerialLink final : public FdLink {
 public:
  using FdLink::FdLink;
  // A terminal with VMIN = VTIME = 0 reads 0 bytes when nothing waits; only after a hang-up
  // does 0 mean the device went away.
  int read(uint8_t* buffer, int n) override {
    if (n <= 0 || buffer == nullptr) return 0;
    for (;;) {
      const ssize_t r = ::read(fd_, buffer, static_cast<size_t>(n));
      if (r > 0) return static_cast<int>(r);
      if (r == 0) return hungUp_ ? -1 : 0;
      if (errno == EINTR) continue;
      if (errno == EAGAIN || errno == EWOULDBLOCK) return 0;
      return -1;
    }
  }
  // Drops what came in, not what we wrote: write() returns before the bytes are on the wire
  // here, so flushing output would lose the command written just before (the "EXIT" that
  // precedes closing the port). There is no error state to clear on POSIX.
  void purge() override { ::tcflush(fd_, TCIFLUSH); }
  // Bytes still going out leave at the old rate first.
  bool setLine(const PortSettings& s, std::string& error) override {
    termios t;
    lineSettingsFor(s, t);
    if (::tcsetattr(fd_, TCSADRAIN, &t) != 0) {
      error = systemReason(errno);
      return false;
    }
    baud_ = s.baud();
    return true;
  }
  ~SerialLink() override {
    // Output that flow control still holds would keep close() waiting for half a minute:
    // give it its time on the wire, then drop it.
    int pending = 0;
    if (::ioctl(fd_, TIOCOUTQ, &pending) == 0 && pending > 0) {
      clock_.sleepMs((pending * 11LL * 1000 + baud_ - 1) / baud_ + 50);
      ::tcflush(fd_, TCOFLUSH);
    }
    // TIOCEXCL outlives this descriptor while the other end of a pseudo-terminal (rxsim)
    // stays open: give the port back, or the next session of anyone but root finds it busy.
    (void)::ioctl(fd_, TIOCNXCL);
  }
};

void raiseModemLines(int fd) {
  // Pseudo-terminals and some adapters refuse these; the line works without them.
  int bits = TIOCM_RTS | TIOCM_DTR;
  (void)::ioctl(fd, TIOCMBIS, &bits);
}

}  // namespace

FdLink::FdLink(int fd, Clock& clock, int baud) : fd_(fd), clock_(clock), baud_(baud) {}

FdLink::~FdLink() {
  if (fd_ >= 0) ::close(fd_);
}

int FdLink::write(const uint8_t* data, int n) {
  if (n <= 0 || data == nullptr) return 0;
  const int64_t deadline = clock_.nowMs() + writeTimeoutMs(n);
  int written = 0;
  while (written < n) {
    const ssize_t r = writeSome(fd_, data + written, static_cast<size_t>(n - written));
    if (r > 0) {
      written += static_cast<int>(r);
      continue;
    }
    if (r < 0 && errno == EINTR) continue;
    if (r < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return written > 0 ? written : -1;
    const int64_t left = deadline - clock_.nowMs();
    if (left <= 0) break;
    pollfd p{fd_, POLLOUT, 0};
    const int pr = ::poll(&p, 1, static_cast<int>(left));
    if (pr < 0 && errno != EINTR) return written > 0 ? written : -1;
    if (pr > 0 && (p.revents & (POLLERR | POLLHUP | POLLNVAL)) && !(p.revents & POLLOUT))
      return written > 0 ? written : -1;
  }
  return written;
}

int FdLink::read(uint8_t* buffer, int n) {
  if (n <= 0 || buffer == nullptr) return 0;
  for (;;) {
    const ssize_t r = ::read(fd_, buffer, static_cast<size_t>(n));
    if (r > 0) return static_cast<int>(r);
    if (r == 0) return -1;  // the other end hung up
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) return 0;
    return -1;
  }
}

bool FdLink::waitReadable(int64_t deadlineMs) {
  for (;;) {
    const int64_t left = deadlineMs - clock_.nowMs();
    pollfd p{fd_, POLLIN, 0};
    const int r = ::poll(&p, 1, left > 0 ? static_cast<int>(left) : 0);
    if (r > 0) {
      // Data, or a hang-up that the next read reports as a fault. A terminal that was hung up
      // (a USB adapter pulled out) reports POLLIN with POLLHUP and then reads 0 for good.
      hungUp_ = (p.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
      return true;
    }
    if (r < 0 && errno != EINTR) return true;
    if (r == 0 && clock_.nowMs() >= deadlineMs) return false;
  }
}

void FdLink::purge() { purgeStream(*this); }

void lineSettingsFor(const PortSettings& s, termios& t) {
  std::memset(&t, 0, sizeof t);
  ::cfmakeraw(&t);
  t.c_cflag |= CLOCAL | CREAD;
  t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS);
  t.c_cflag |= s.dataBits == 7 ? CS7 : CS8;
  if (s.parity == Parity::Even) t.c_cflag |= PARENB;
  if (s.parity == Parity::Odd) t.c_cflag |= PARENB | PARODD;
  if (s.stopBits == 2) t.c_cflag |= CSTOPB;
  t.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
  if (s.flow == FlowControl::Hardware) t.c_cflag |= CRTSCTS;
  if (s.flow == FlowControl::XonXoff) t.c_iflag |= IXON;  // we stop sending on XOFF
  t.c_cc[VSTART] = kXon;
  t.c_cc[VSTOP] = kXoff;
  t.c_cc[VMIN] = 0;
  t.c_cc[VTIME] = 0;
  ::cfsetispeed(&t, speedFor(s.baud()));
  ::cfsetospeed(&t, speedFor(s.baud()));
}

OpenResult openSerialLink(const std::string& path, const PortSettings& settings, Clock& clock) {
  OpenResult result;
  const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    const int err = errno;
    result.error = OpenError::CannotOpen;
    result.reason = path + ": " + systemReason(err);
    if (const std::string hint = portOpenHint(path, err); !hint.empty())
      result.reason += "\n" + hint;
    return result;
  }
  // Exclusive: an advisory lock for programs that honour it, TIOCEXCL for those that do not.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int err = errno;
    ::close(fd);
    result.error = OpenError::CannotOpen;
    result.reason = path + ": " +
                    (err == EWOULDBLOCK ? std::string("the port is in use by another program")
                                        : systemReason(err));
    if (const std::string hint = portOpenHint(path, err); !hint.empty())
      result.reason += "\n" + hint;
    return result;
  }
  (void)::ioctl(fd, TIOCEXCL);
  raiseModemLines(fd);

  termios t;
  if (::tcgetattr(fd, &t) != 0) {
    result.error = OpenError::SettingsRefused;
    result.reason = path + ": " + systemReason(errno);
    ::close(fd);
    return result;
  }
  lineSettingsFor(settings, t);
  if (::tcsetattr(fd, TCSANOW, &t) != 0) {
    result.error = OpenError::SettingsRefused;
    result.reason = path + ": " + systemReason(errno);
    ::close(fd);
    return result;
  }
  raiseModemLines(fd);
  ::tcflush(fd, TCIOFLUSH);
  result.link = std::make_unique<SerialLink>(fd, clock, settings.baud());
  result.quietHint = newPortHint(path);
  return result;
}

OpenResult openTcpLink(const std::string& hostPort, Clock& clock, const std::string& scheme) {
  const Result<HostPort> split = splitHostPort(scheme, hostPort);
  if (!split) return openFailure(OpenError::CannotOpen, split.message());
  const std::string& host = split->host;
  const std::string& port = split->port;
  OpenResult result;
  result.error = OpenError::CannotOpen;
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* list = nullptr;
  if (const int rc = ::getaddrinfo(host.c_str(), port.c_str(), &hints, &list); rc != 0) {
    result.reason = scheme + ":" + hostPort + ": " + ::gai_strerror(rc);
    return result;
  }
  int fd = -1;
  int lastErr = ECONNREFUSED;
  for (addrinfo* a = list; a != nullptr && fd < 0; a = a->ai_next) {
    fd = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
    if (fd < 0) {
      lastErr = errno;
      continue;
    }
    const int rc = ::connect(fd, a->ai_addr, a->ai_addrlen);
    int err = rc == 0 ? 0 : errno;
    if (err == EINPROGRESS) {
      // A device server that does not answer in 5 s is as good as absent.
      pollfd p{fd, POLLOUT, 0};
      err = ETIMEDOUT;
      if (::poll(&p, 1, 5000) > 0) {
        socklen_t len = sizeof err;
        ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len);
      }
    }
    if (err != 0) {
      lastErr = err;
      ::close(fd);
      fd = -1;
    }
  }
  ::freeaddrinfo(list);
  if (fd < 0) {
    result.reason = scheme + ":" + hostPort + ": " + systemReason(lastErr);
    return result;
  }
  int one = 1;
  ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  result.error = OpenError::None;
  result.link = std::make_unique<FdLink>(fd, clock, kBaudRates[0]);
  return result;
}

}  // namespace veltrix
