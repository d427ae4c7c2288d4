// Windows port names and the Windows links (run under Wine here). The serial conversation
// itself is checked end to end against rxsim by scripts/windows-e2e.
#include <winsock2.h>
#include <ws2tcpip.h>
// after winsock2.h
#include <gtest/gtest.h>
#include <windows.h>

#include "device/ports.h"
#include "device/system_links.h"
#include "support/support.h"

namespace veltrix {
namespace {

// COM names are case-insensitive and become the \\.\COMn device path, including names already in
// that form. Only COM1 to COM255 are accepted, Unix device paths are refused, and tcp: and sim:
// prefixes split into a scheme and an address.
TEST(PortName, WindowsNamesComPorts) {
  struct Case {
    const char* text;
    bool ok;
    const char* scheme;
    const char* address;
  } cases[] = {
      {"COM5", true, "serial", "\\\\.\\COM5"},
      {"com12", true, "serial", "\\\\.\\COM12"},
      {"\\\\.\\COM12", true, "serial", "\\\\.\\COM12"},
      {"COM255", true, "serial", "\\\\.\\COM255"},
      {"COM0", false, "", ""},
      {"COM256", false, "", ""},
      {"COMX", false, "", ""},
      {"/dev/ttyACM0", false, "", ""},
      {"tcp:127.0.0.1:4001", true, "tcp", "127.0.0.1:4001"},
      {"sim:RX05", true, "sim", "RX05"},
      {"", false, "", ""},
  };
  // The 1-based case number goes into each failure message.
  int n = 0;
  for (const auto& c : cases) {
    ++n;
    const Result<PortName> name = parsePortName(c.text);
    EXPECT_EQ(name.ok(), c.ok) << "case " << n;
    // Every refused name must carry a non-empty message.
    if (!c.ok) {
      EXPECT_FALSE(name.message().empty()) << "case " << n;
      continue;
    }
    EXPECT_EQ(name->scheme, c.scheme) << "case " << n;
    EXPECT_EQ(name->address, c.address) << "case " << n;
  }
}

// Opening a COM port that is not expected to exist must fail as CannotOpen.
TEST(SerialLink, MissingComPortCannotBeOpened) {
  SystemClock clock;
  const OpenResult r = openSerialLink("\\\\.\\COM249", PortSettings{}, clock);
  EXPECT_FALSE(r);
  EXPECT_EQ(r.error, OpenError::CannotOpen);
  // rfind with position 0 is a prefix test: the message starts with the fixed text and then the
  // device path.
  EXPECT_EQ(openFailureMessage(r).text.rfind("Can't open the COM port!\n\\\\.\\COM249: ", 0), 0u)
      << openFailureMessage(r).text;
}

// A listening socket on a free loopback port, and the peer once one connects.
struct Server {
  SOCKET listening = INVALID_SOCKET;
  int port = 0;
  // WSAStartup must run before any socket call. Because addr is zero-initialised, bind gets port
  // 0, the system picks a free loopback port, and getsockname reads that port back.
  Server() {
    WSADATA data;
    ::WSAStartup(MAKEWORD(2, 2), &data);
    listening = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listening, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(listening, 1);
    int len = sizeof addr;
    ::getsockname(listening, reinterpret_cast<sockaddr*>(&addr), &len);
    port = ntohs(addr.sin_port);
  }
  // Only the listening socket is closed here; the test closes the accepted peer itself.
  ~Server() { ::closesocket(listening); }
};

TEST(TcpLink, CarriesBytesBothWaysAndWaitsEndAtTheirDeadline) {
  Server server;
  ASSERT_NE(server.listening, INVALID_SOCKET);
  SystemClock clock;
  LinkFactory links(clock);
  PortSettings s;
  s.port = "tcp:127.0.0.1:" + std::to_string(server.port);
  OpenResult r = links.open(s);
  ASSERT_TRUE(r) << r.reason;
  const SOCKET peer = ::accept(server.listening, nullptr, nullptr);
  ASSERT_NE(peer, INVALID_SOCKET);

  // Nothing sent yet: the wait ends at its deadline, and a read finds nothing.
  const int64_t start = clock.nowMs();
  // With nothing sent, the wait must return false and last about its 200 ms, allowing 10 ms of
  // slack.
  EXPECT_FALSE(r.link->waitReadable(start + 200));
  EXPECT_GE(clock.nowMs() - start, 190);
  uint8_t buf[8];
  // A read with nothing pending returns 0 rather than blocking or failing.
  EXPECT_EQ(r.link->read(buf, 8), 0);

  EXPECT_EQ(r.link->write(std::string("VERSION\r")), 8);
  char got[8];
  int have = 0;
  // recv may return fewer bytes than asked for, so the loop gathers all 8.
  while (have < 8) {
    const int k = ::recv(peer, got + have, 8 - have, 0);
    ASSERT_GT(k, 0);
    have += k;
  }
  EXPECT_EQ(std::string(got, 8), "VERSION\r");
  ASSERT_EQ(::send(peer, "OK\r", 3, 0), 3);
  int n = 0;
  while (n < 3 && r.link->waitReadable(clock.nowMs() + 2000)) n += r.link->read(buf + n, 3 - n);
  EXPECT_EQ(n, 3);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(buf), 3), "OK\r");

  ::closesocket(peer);
  // Closing the peer makes the link readable, and the read must then report -1.
  EXPECT_TRUE(r.link->waitReadable(clock.nowMs() + 2000));
  EXPECT_EQ(r.link->read(buf, 3), -1) << "a closed stream is a fault, not silence";
}

TEST(TcpLink, RefusedConnectionSaysWhy) {
  int port = 0;
  {
    // The server is closed at the end of this scope, so connecting to its port is expected to be
    // refused.
    Server server;  // a port that was free a moment ago, closed again
    port = server.port;
  }
  SystemClock clock;
  const OpenResult r = openTcpLink("127.0.0.1:" + std::to_string(port), clock);
  EXPECT_FALSE(r);
  EXPECT_EQ(r.error, OpenError::CannotOpen);
  EXPECT_FALSE(r.reason.empty());
}

}  // namespace
}  // namespace veltrix
