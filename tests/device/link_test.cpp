// Port strings, port enumeration, termios settings, and the POSIX links on a real
// pseudo-terminal and a local TCP socket.
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>

#include "device/fd_link.h"
#include "device/ports.h"
#include "device/protocol.h"
#include "device/session.h"
#include "support/support.h"

namespace veltrix {
namespace {

namespace fs = std::filesystem;

TEST(PortName, PicksTheTransport) {
  struct Case {
    const char* text;
    bool ok;
    const char* scheme;
    const char* address;
  } cases[] = {
      {"/dev/ttyACM0", true, "serial", "/dev/ttyACM0"},
      {"ttyUSB1", true, "serial", "/dev/ttyUSB1"},
      {"./pty-link", true, "serial", "./pty-link"},
      {"tcp:10.0.0.5:4001", true, "tcp", "10.0.0.5:4001"},
      {"tcp:[::1]:65535", true, "tcp", "[::1]:65535"},
      {"tcp:127.0.0.1:1", true, "tcp", "127.0.0.1:1"},
      // Port numbers outside 1..65535 are refused, not wrapped (99999 would reach 34463).
      {"tcp:127.0.0.1:99999", false, "", ""},
      {"tcp:127.0.0.1:65536", false, "", ""},
      {"tcp:127.0.0.1:0", false, "", ""},
      {"tcp:127.0.0.1:-1", false, "", ""},
      {"tcp:127.0.0.1:http", false, "", ""},
      {"tcp:127.0.0.1", false, "", ""},
      {"rfc2217:[::1]:2217", true, "rfc2217", "[::1]:2217"},
      {"rfc2217:server", false, "", ""},
      {"rfc2217:host:65536", false, "", ""},
      {"sim:RX05", true, "sim", "RX05"},
      {"sim:", false, "", ""},
      {"COM3", false, "", ""},
      {"", false, "", ""},
  };
  int n = 0;
  for (const auto& c : cases) {
    ++n;
    const Result<PortName> name = parsePortName(c.text);
    EXPECT_EQ(name.ok(), c.ok) << "case " << n;
    if (!c.ok) {
      EXPECT_FALSE(name.message().empty()) << "case " << n;
      continue;
    }
    EXPECT_EQ(name->scheme, c.scheme) << "case " << n;
    EXPECT_EQ(name->address, c.address) << "case " << n;
  }
}

// What every network transport connects to: the host without an IPv6 address's brackets.
TEST(PortName, HostAndPortAsTheTransportsGetThem) {
  const struct {
    const char* address;
    const char* host;
    const char* port;
  } cases[] = {
      {"10.0.0.5:4001", "10.0.0.5", "4001"},
      {"[::1]:2217", "::1", "2217"},
      {"[fe80::1%eth0]:65535", "fe80::1%eth0", "65535"},
      {"scanner.local:1", "scanner.local", "1"},
      {"[]:80", "[]", "80"},  // nothing between the brackets: left for the resolver to refuse
  };
  for (const auto& c : cases) {
    const Result<HostPort> split = splitHostPort("tcp", c.address);
    ASSERT_TRUE(split.ok()) << c.address << ": " << split.message();
    EXPECT_EQ(split->host, c.host) << c.address;
    EXPECT_EQ(split->port, c.port) << c.address;
  }
  EXPECT_EQ(splitHostPort("rfc2217", "server").message(),
            "\"rfc2217:server\": expected rfc2217:HOST:PORT");
}

TEST(PortName, UnknownSchemeFailsToOpenWithAReason) {
  test::VirtualClock clock;
  LinkFactory links(clock);
  PortSettings s;
  s.port = "sim:RX05";  // nobody registered the simulator here
  const OpenResult r = links.open(s);
  EXPECT_FALSE(r);
  EXPECT_EQ(r.error, OpenError::CannotOpen);
  EXPECT_NE(r.reason.find("sim"), std::string::npos);
  EXPECT_EQ(openFailureMessage(r).text, "Can't open the COM port!\n" + r.reason);
}

TEST(LineSettings, EachFlowChoiceClearsTheOthers) {
  struct Case {
    FlowControl flow;
    bool rtscts, ixon;
  } cases[] = {{FlowControl::None, false, false},
               {FlowControl::Hardware, true, false},
               {FlowControl::XonXoff, false, true}};
  for (const auto& c : cases) {
    PortSettings s;
    s.flow = c.flow;
    s.dataBits = 7;
    s.parity = Parity::Odd;
    s.stopBits = 2;
    s.baudIndex = 4;
    termios t;
    lineSettingsFor(s, t);
    EXPECT_EQ((t.c_cflag & CRTSCTS) != 0, c.rtscts);
    EXPECT_EQ((t.c_iflag & IXON) != 0, c.ixon);
    EXPECT_EQ(t.c_cc[VSTART], 0x11);
    EXPECT_EQ(t.c_cc[VSTOP], 0x13);
    EXPECT_EQ(t.c_cflag & CSIZE, static_cast<tcflag_t>(CS7));
    EXPECT_TRUE((t.c_cflag & PARENB) && (t.c_cflag & PARODD) && (t.c_cflag & CSTOPB));
    EXPECT_EQ(cfgetospeed(&t), static_cast<speed_t>(B9600));
    EXPECT_EQ(s.bitsPerChar(), 11);
  }
}

// A pseudo-terminal whose master side the test plays.
struct Pty {
  Pty() {
    master = posix_openpt(O_RDWR | O_NOCTTY);
    grantpt(master);
    unlockpt(master);
    path = ptsname(master);
  }
  ~Pty() { close(master); }
  int master;
  std::string path;
};

TEST(SerialLink, TalksOverAPseudoTerminalAndIsExclusive) {
  Pty pty;
  SystemClock clock;
  PortSettings s;
  OpenResult first = openSerialLink(pty.path, s, clock);
  ASSERT_TRUE(first) << first.reason;
  uint8_t buf[16];
  EXPECT_EQ(first.link->read(buf, sizeof buf), 0);  // nothing waits: at once
  EXPECT_FALSE(first.link->waitReadable(clock.nowMs() + 20));

  const OpenResult second = openSerialLink(pty.path, s, clock);
  EXPECT_FALSE(second);
  EXPECT_EQ(second.error, OpenError::CannotOpen);

  EXPECT_EQ(first.link->write(std::string("Mr?\r")), 4);
  char got[8] = {};
  ASSERT_EQ(::read(pty.master, got, 4), 4);
  EXPECT_EQ(std::string(got, 4), "Mr?\r");

  ASSERT_EQ(::write(pty.master, "RX05\r", 5), 5);
  ASSERT_TRUE(first.link->waitReadable(clock.nowMs() + 2000));
  int n = 0;
  while (n < 5 && first.link->waitReadable(clock.nowMs() + 2000))
    n += first.link->read(buf + n, 5 - n);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(buf), 5), "RX05\r");

  first.link.reset();
  EXPECT_TRUE(openSerialLink(pty.path, s, clock)) << "closing frees the port";
}

TEST(SerialLink, CommandWrittenBeforePurgeAndCloseStillGoesOut) {
  // A failed session writes "EXIT" and closes the port at once, purging it first. On a
  // pseudo-terminal an output flush lost that command about one time in three.
  for (int round = 0; round < 100; ++round) {
    Pty pty;
    SystemClock clock;
    OpenResult r = openSerialLink(pty.path, PortSettings{}, clock);
    ASSERT_TRUE(r) << r.reason;
    ASSERT_EQ(r.link->write(std::string("EXIT\r")), 5);
    r.link->purge();
    r.link.reset();
    char got[8] = {};
    int n = 0;
    pollfd p{pty.master, POLLIN, 0};
    while (n < 5 && ::poll(&p, 1, 2000) > 0) {
      const ssize_t k = ::read(pty.master, got + n, sizeof got - static_cast<std::size_t>(n));
      if (k <= 0) break;
      n += static_cast<int>(k);
    }
    ASSERT_EQ(std::string(got, static_cast<std::size_t>(n)), "EXIT\r") << "round " << round;
  }
}

TEST(SerialLink, HungUpTerminalIsAFaultNotSilence) {
  // A USB adapter pulled out hangs its terminal up: poll() then reports it readable for good
  // and every read returns 0. Read as silence, a reply wait would spin without end.
  Pty pty;
  SystemClock clock;
  OpenResult r = openSerialLink(pty.path, PortSettings{}, clock);
  ASSERT_TRUE(r) << r.reason;
  const int other = ::open(pty.path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
  ASSERT_GE(other, 0);
  const int hung = ::ioctl(other, TIOCVHANGUP);
  ::close(other);
  if (hung != 0) GTEST_SKIP() << "hanging a terminal up needs CAP_SYS_ADMIN";
  ASSERT_TRUE(r.link->waitReadable(clock.nowMs() + 2000));
  uint8_t buf[4];
  EXPECT_EQ(r.link->read(buf, sizeof buf), -1);
}

TEST(SerialLink, MissingDeviceCannotBeOpened) {
  SystemClock clock;
  const OpenResult r = openSerialLink("/dev/veltrix-no-such-tty", PortSettings{}, clock);
  EXPECT_EQ(r.error, OpenError::CannotOpen);
  const OpenMessage m = openFailureMessageForMemoryData(r);
  EXPECT_EQ(m.caption, "Setting Error");
  EXPECT_EQ(m.text.rfind("Can't open the COM port. Please confirm that \r\n\r\n 1. Scan the \"Send "
                         "Data\" barcode.",
                         0),
            0u);
}

TEST(SerialLink, FileThatIsNoTerminalRefusesTheLineSettings) {
  test::TempDir dir;
  std::ofstream(dir.file("plain")) << "x";
  SystemClock clock;
  const OpenResult r = openSerialLink(dir.file("plain"), PortSettings{}, clock);
  EXPECT_EQ(r.error, OpenError::SettingsRefused);
  EXPECT_EQ(openFailureMessage(r).text.rfind("Error on setting communication state\n", 0), 0u);
}

// A listening socket on a free loopback port, and the port string that reaches it.
int listenOnLoopback(std::string& port) {
  const int server = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::bind(server, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      ::listen(server, 4) != 0)
    return -1;
  socklen_t len = sizeof addr;
  ::getsockname(server, reinterpret_cast<sockaddr*>(&addr), &len);
  port = "tcp:127.0.0.1:" + std::to_string(ntohs(addr.sin_port));
  return server;
}

TEST(TcpLink, CarriesBytesBothWays) {
  SystemClock clock;
  LinkFactory links(clock);
  PortSettings s;
  const int server = listenOnLoopback(s.port);
  ASSERT_GE(server, 0);
  OpenResult r = links.open(s);
  ASSERT_TRUE(r) << r.reason;
  const int peer = ::accept(server, nullptr, nullptr);
  EXPECT_EQ(r.link->write(std::string("VERSION\r")), 8);
  char got[8];
  ASSERT_EQ(::read(peer, got, 8), 8);
  ASSERT_EQ(::write(peer, "OK\r", 3), 3);
  uint8_t buf[3];
  int n = 0;
  while (n < 3 && r.link->waitReadable(clock.nowMs() + 2000)) n += r.link->read(buf + n, 3 - n);
  EXPECT_EQ(n, 3);
  ::close(peer);
  EXPECT_TRUE(r.link->waitReadable(clock.nowMs() + 2000));
  EXPECT_EQ(r.link->read(buf, 3), -1) << "a closed stream is a fault, not silence";
  // Writing to a stream the device server dropped fails the write; it must not raise
  // SIGPIPE, which would end the whole program without a word.
  int w = 0;
  for (int k = 0; k < 100 && w >= 0; ++k) {
    w = r.link->write(std::string("EXIT\r"));
    r.link->waitReadable(clock.nowMs() + 5);
  }
  EXPECT_EQ(w, -1);
  ::close(server);
}

TEST(FdLink, PurgeEmptiesWhatWaitsButIsNotHeldByAnEndlessSender) {
  // A pipe holding far more than any receive buffer stands for a sender faster than the purge:
  // it takes a bounded amount and returns, where reading to the end would never end.
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  ASSERT_GE(::fcntl(fds[0], F_SETPIPE_SZ, 1 << 20), 1 << 20);
  ASSERT_EQ(::fcntl(fds[0], F_SETFL, O_NONBLOCK), 0);
  const std::string noise(1 << 20, '~');
  ASSERT_EQ(::write(fds[1], noise.data(), noise.size()), static_cast<ssize_t>(noise.size()));
  SystemClock clock;
  FdLink link(fds[0], clock, 115200);
  link.purge();
  uint8_t byte = 0;
  EXPECT_EQ(link.read(&byte, 1), 1) << "the purge stopped short of the endless stream";
  ::close(fds[1]);

  int small[2];
  ASSERT_EQ(::pipe(small), 0);
  ASSERT_EQ(::fcntl(small[0], F_SETFL, O_NONBLOCK), 0);
  ASSERT_EQ(::write(small[1], "OK\rnoise", 8), 8);
  FdLink quiet(small[0], clock, 115200);
  quiet.purge();
  EXPECT_EQ(quiet.read(&byte, 1), 0) << "what waited is gone";
  ::close(small[1]);
}

TEST(TcpLink, ADeviceServerSendingEndlessNoiseCannotHoldASession) {
  PortSettings s;
  const int server = listenOnLoopback(s.port);
  ASSERT_GE(server, 0);
  // The connection gets noise without a line end until the session hangs up.
  std::thread peer([server] {
    const int fd = ::accept(server, nullptr, nullptr);
    if (fd < 0) return;
    const std::string noise(4096, '~');
    while (::send(fd, noise.data(), noise.size(), MSG_NOSIGNAL) > 0) {
    }
    ::close(fd);
  });
  // On virtual time the session's own waits are what counts, whatever the machine's load: a
  // run of noise past the longest reply ends the exchange at once, so the session gives up
  // before a single reply wait could have run out. (The wall-clock figure is a benchmark.)
  VirtualClock clock;
  LinkFactory links(clock);
  test::ScriptedPrompter prompter;
  NoProgress progress;
  SessionEnv env{openerFor(links, s), clock, prompter, progress};
  ScannerIdentity who;
  EXPECT_EQ(identifyScanner(env, who), Outcome::Failed);
  EXPECT_LT(clock.now, kReplyWaitMs);
  EXPECT_EQ(prompter.texts(), std::vector<std::string>{msg::kCommError});
  peer.join();
  ::close(server);
}

TEST(Ports, EnumeratesDevicesWithDescriptions) {
  test::TempDir root;
  const fs::path sys = root.path() / "sys", dev = root.path() / "dev";
  const fs::path usb = sys / "devices" / "usb1" / "1-1";
  fs::create_directories(usb / "1-1:1.0" / "ttyUSB0");
  std::ofstream(usb / "idVendor") << "1a2b\n";
  std::ofstream(usb / "idProduct") << "3c4d\n";
  std::ofstream(usb / "manufacturer") << "Norvalink\n";
  std::ofstream(usb / "product") << "RX05 Cradle\n";
  fs::create_directories(sys / "class" / "tty" / "ttyUSB0");
  fs::create_directory_symlink(usb / "1-1:1.0", sys / "class" / "tty" / "ttyUSB0" / "device");
  fs::create_directories(sys / "class" / "tty" / "tty1");  // a console: no device
  fs::create_directories(sys / "devices" / "platform" / "serial8250");
  fs::create_directories(sys / "class" / "tty" / "ttyS3");
  fs::create_directory_symlink(sys / "devices" / "platform" / "serial8250",
                               sys / "class" / "tty" / "ttyS3" / "device");
  std::ofstream(sys / "class" / "tty" / "ttyS3" / "type") << "0\n";  // no UART behind it
  fs::create_directories(dev);
  for (const char* n : {"ttyUSB0", "tty1", "ttyS3", "rfcomm0"}) std::ofstream(dev / n) << "";

  const auto ports = enumeratePorts(sys.string(), dev.string());
  ASSERT_EQ(ports.size(), 2u);
  EXPECT_EQ(ports[0].path, (dev / "rfcomm0").string());
  EXPECT_EQ(ports[0].description, "Bluetooth serial port");
  EXPECT_EQ(ports[1].path, (dev / "ttyUSB0").string());
  EXPECT_EQ(ports[1].description, "Norvalink RX05 Cradle (USB 1a2b:3c4d)");
}

}  // namespace
}  // namespace veltrix
