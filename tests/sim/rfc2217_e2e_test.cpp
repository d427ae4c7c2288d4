// veltrix through rfc2217: ports end to end: against rxsim serving as a device server, and
// against ser2net (a server we did not write) in front of rxsim's pseudo-terminal. Real time.
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <thread>

#include "programs.h"
#include "support/support.h"

namespace veltrix {
namespace {

using test::slurp;

// A loopback socket bound to a free port; listening (and then never accepting) when asked.
int boundSocket(int& port, bool listening) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      (listening && ::listen(fd, 4) != 0))
    return -1;
  socklen_t len = sizeof addr;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  port = ntohs(addr.sin_port);
  return fd;
}

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST(Rfc2217EndToEnd, ReadDownloadAndMemoryDataAtTheAskedRate) {
  for (const char* baud : {"9600", "115200"}) {
    SCOPED_TRACE(baud);
    test::TempDir dir;
    const std::string file = dir.file("plan.RX05");
    ASSERT_EQ(veltrix("new RX05 -o " + file).exitCode, 0);
    ASSERT_EQ(veltrix("set " + file + " 'Scanner/Beeper Volume=Min'").exitCode, 0);
    // Paced at the rate the host asked for: the wrong rate would not show, a slow one would.
    Rxsim sim("RX05 --pace --rfc2217 127.0.0.1:0", dir.file("sim.log"));
    ASSERT_EQ(sim.path().rfind("rfc2217:127.0.0.1:", 0), 0u) << sim.path();
    const std::string port = " --port " + sim.path() + " --baud " + baud;
    const auto down = veltrix("download " + file + port + " --verify");
    EXPECT_EQ(down.exitCode, 0) << down.err;
    EXPECT_TRUE(contains(down.err, "Download: Downloaded completely!")) << down.err;
    const auto up = veltrix("read" + port + " --model RX05 -o " + dir.file("back"));
    ASSERT_EQ(up.exitCode, 0) << up.err;
    EXPECT_EQ(veltrix("diff " + file + " " + dir.file("back.RX05")).out, "");
    sim.stop();
    const std::string log = slurp(dir.file("sim.log"));
    EXPECT_TRUE(contains(log, std::string("rxsim: asked for baud rate ") + baud + "\n")) << log;
    EXPECT_TRUE(contains(log, "rxsim: asked for flow control none\n")) << log;
    EXPECT_FALSE(contains(log, std::string("rxsim: asked for baud rate ") +
                                   (std::string(baud) == "9600" ? "115200" : "9600")))
        << log;

    // Memory data: 0xFF bytes in it arrive once, not doubled.
    std::string data;
    for (int i = 0; i < 200; ++i) data += "LOT" + std::to_string(i) + "\xFF\r";
    test::spit(dir.file("memory"), data);
    Rxsim memory("RX09 --pace --send-data-after 200 --memory-data " + dir.file("memory") +
                 " --rfc2217 127.0.0.1:0");
    const auto r = veltrix("memory --port " + memory.path() + " --baud " + baud +
                           " --model RX09 -q --quiet-ms 2000 -o " + dir.file("out.txt"));
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(slurp(dir.file("out.txt")), data);
  }
}

TEST(Rfc2217EndToEnd, RefusedRateAndSilentServers) {
  {
    Rxsim sim("RX05 --rfc2217 127.0.0.1:0 --refuse-baud 57600");
    const auto r = veltrix("identify --port " + sim.path() + " --baud 57600");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "Error: Error on setting communication state\n" + sim.path() +
                         ": the device server set the baud rate to 115200 instead of 57600\n");
  }
  {
    // A server that never answers flow control still serves the session, with a warning.
    Rxsim sim("RX05 --rfc2217 127.0.0.1:0 --silent-control");
    const auto r = veltrix("identify --port " + sim.path() + " --flow xonxoff");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "Model: RX05\nFirmware: RX05 UV:1.50\n");
    EXPECT_EQ(r.err, "warning: " + sim.path() +
                         ": the device server did not confirm the flow control (Xon/Xoff)\n");
  }
  // A server that answers nothing at all ends the session as a dead local port does.
  Rxsim dead("RX05 --silent");
  const auto local = veltrix("identify --port " + dead.path());
  EXPECT_EQ(local.exitCode, 1);
  int port = 0;
  const int silent = boundSocket(port, true);
  ASSERT_GE(silent, 0);
  const std::string name = "rfc2217:127.0.0.1:" + std::to_string(port);
  const auto r = veltrix("identify --port " + name);
  EXPECT_EQ(r.exitCode, local.exitCode);
  EXPECT_EQ(r.err, "warning: " + name +
                       ": the device server did not answer the COM port option; the line "
                       "settings were not sent\n" +
                       local.err);
  ::close(silent);
}

TEST(Rfc2217EndToEnd, ADroppedConnectionEndsLikeAPulledPort) {
  // The scanner goes away in the middle of a read at 9600 (a read takes seconds there): over
  // a pseudo-terminal and over a device server the session ends the same way.
  std::string messages[2];
  for (int server = 0; server < 2; ++server) {
    test::TempDir dir;
    Rxsim sim(server == 1 ? "RX05 --pace --rfc2217 127.0.0.1:0" : "RX05 --pace");
    ASSERT_FALSE(sim.path().empty());
    std::thread pull([&sim] {
      std::this_thread::sleep_for(std::chrono::milliseconds(1500));
      sim.stop();
    });
    const auto r =
        veltrix("read --port " + sim.path() + " --baud 9600 --model RX05 -o " + dir.file("x"));
    pull.join();
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_FALSE(std::ifstream(dir.file("x.RX05")).good());
    messages[server] = r.err.substr(0, r.err.find('\n'));
  }
  EXPECT_EQ(messages[1], messages[0]);
  EXPECT_EQ(messages[0], "Error: Can't open the COM port!");
}

// ser2net as a child process, serving one pseudo-terminal on a loopback port.
class Ser2net {
 public:
  Ser2net(const std::string& config, const std::string& log) {
    pid_ = ::fork();
    if (pid_ == 0) {
      const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      ::dup2(fd, STDOUT_FILENO);
      ::dup2(fd, STDERR_FILENO);
      ::execlp("ser2net", "ser2net", "-n", "-d", "-c", config.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
  }
  ~Ser2net() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
  }
  Ser2net(const Ser2net&) = delete;
  Ser2net& operator=(const Ser2net&) = delete;

  // Whether it accepts connections on the port within a few seconds.
  static bool listening(int port) {
    for (int tries = 0; tries < 100; ++tries) {
      const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
      sockaddr_in addr{};
      addr.sin_family = AF_INET;
      addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
      addr.sin_port = htons(static_cast<uint16_t>(port));
      const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
      ::close(fd);
      if (ok) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }

 private:
  pid_t pid_ = -1;
};

bool haveSer2net() { return std::system("command -v ser2net >/dev/null 2>&1") == 0; }

TEST(Ser2netInterop, SessionsRunAtTheAskedRateNotTheServersOwn) {
  if (!haveSer2net()) GTEST_SKIP() << "ser2net is not installed (scripts/deps installs it)";
  test::TempDir dir;
  Rxsim sim("RX05 --pace --log --state " + dir.file("state"), dir.file("sim.log"));
  ASSERT_FALSE(sim.path().empty());
  int port = 0;
  const int reserved = boundSocket(port, false);
  ASSERT_GE(reserved, 0);
  ::close(reserved);
  // The server's own line is 9600; the sessions ask for 57600.
  std::ofstream(dir.file("ser2net.yaml"))
      << "connection: &scanner\n"
      << "  accepter: telnet(rfc2217),tcp,127.0.0.1," << port << "\n"
      << "  connector: serialdev," << sim.path() << ",9600n81,local\n"
      << "  options:\n"
      << "    kickolduser: true\n";
  Ser2net server(dir.file("ser2net.yaml"), dir.file("ser2net.log"));
  ASSERT_TRUE(Ser2net::listening(port)) << slurp(dir.file("ser2net.log"));
  const std::string at = " --port rfc2217:127.0.0.1:" + std::to_string(port) + " --baud 57600";

  const auto who = veltrix("identify" + at);
  EXPECT_EQ(who.exitCode, 0) << who.err;
  EXPECT_EQ(who.out, "Model: RX05\nFirmware: RX05 UV:1.50\n");
  const std::string file = dir.file("plan.RX05");
  ASSERT_EQ(veltrix("new RX05 -o " + file).exitCode, 0);
  ASSERT_EQ(veltrix("set " + file + " 'Scanner/Beeper Volume=Min'").exitCode, 0);
  const auto down = veltrix("download " + file + at + " --verify");
  EXPECT_EQ(down.exitCode, 0) << down.err;
  const auto up = veltrix("read" + at + " --model RX05 -o " + dir.file("back"));
  EXPECT_EQ(up.exitCode, 0) << up.err;
  EXPECT_EQ(veltrix("diff " + file + " " + dir.file("back.RX05")).out, "");

  // The pseudo-terminal saw the line at the asked rate, never at the server's own.
  sim.stop();
  const std::string log = slurp(dir.file("sim.log"));
  EXPECT_TRUE(contains(log, "rxsim: line at 57600 baud\n")) << log;
  EXPECT_FALSE(contains(log, "rxsim: line at 9600 baud\n")) << log;
}

}  // namespace
}  // namespace veltrix
