// A read of RX05 through ser2net at 115200 baud: over rfc2217: (Telnet, line settings sent and
// confirmed at every open) against the raw tcp: socket of the same server, each in front of its
// own rxsim paced at the line rate. Runs alternate; the medians are compared.
// Prints rfc2217 / tcp wall time (target <= 1.05): the option costs nothing once negotiated.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "base/people.h"
#include "device/ports.h"
#include "device/session.h"

namespace {

using namespace veltrix;

// Reports each message on stderr so a failed read shows why, and answers No to every question so
// the session never waits for input.
class Silent final : public Prompter {
 public:
  void message(const std::string& c, const std::string& t, Icon) override {
    std::fprintf(stderr, "%s: %s\n", c.c_str(), t.c_str());
  }
  Answer ask(const std::string&, const std::string&, Buttons, Icon) override { return Answer::No; }
};

// A child process; its first stdout line is returned when `firstLine` is set.
pid_t spawn(const std::vector<std::string>& argv, std::string* firstLine) {
  int fds[2];
  if (pipe(fds) != 0) return -1;
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(fds[1], STDOUT_FILENO);
    close(fds[0]);
    close(fds[1]);
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    // execvp searches PATH, which lets main start ser2net by name; a failed exec leaves the child
    // with status 127.
    execvp(args[0], args.data());
    _exit(127);
  }
  close(fds[1]);
  // Only the first line is read, up to a newline or the end of output; the child is not waited for
  // here, since main kills and reaps it.
  if (firstLine != nullptr) {
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n') *firstLine += c;
  }
  close(fds[0]);
  return pid;
}

// Binding to port 0 (addr is zeroed) lets the kernel choose an unused loopback port, read back by
// getsockname; the socket is then closed, so the port is only known to be free at that moment,
// before ser2net binds it.
int freePort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  socklen_t len = sizeof addr;
  getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  close(fd);
  return ntohs(addr.sin_port);
}

// Tries to connect up to 100 times, 50 ms apart, which gives ser2net about 5 s to start listening.
bool accepting(int port) {
  for (int tries = 0; tries < 100; ++tries) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<uint16_t>(port));
    const bool ok = connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    close(fd);
    if (ok) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

// Wall seconds of one read of RX05's settings; negative when it failed.
double readOnce(const std::string& port) {
  SystemClock clock;
  LinkFactory links(clock);
  PortSettings settings;
  settings.port = port;
  Silent prompter;
  NoProgress progress;
  SessionEnv env{openerFor(links, settings), clock, prompter, progress};
  Document doc;
  doc.selectModel(5);
  SessionRequest request;
  request.direction = Direction::Read;
  const auto t0 = std::chrono::steady_clock::now();
  const Outcome r = runDeviceSession(doc, request, env);
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  // A failed session returns -1, which main's t > 0 && r > 0 test turns into a failed run.
  return r == Outcome::Done ? wall : -1;
}

// Takes the vector by copy so sorting leaves the caller's order; with five rounds it returns the
// third smallest.
double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main() {
  if (std::system("command -v ser2net >/dev/null 2>&1") != 0) {
    std::fprintf(stderr, "ser2net is not installed (scripts/deps installs it)\n");
    return 1;
  }
  std::string ptyTelnet, ptyRaw;
  // Each rxsim prints its pty path as its first line; an empty path means it did not start.
  const pid_t simTelnet = spawn({RXSIM_PATH, "RX05", "--pace"}, &ptyTelnet);
  const pid_t simRaw = spawn({RXSIM_PATH, "RX05", "--pace"}, &ptyRaw);
  const int telnetPort = freePort(), rawPort = freePort();
  char dir[] = "/tmp/rfc2217-bench-XXXXXX";
  if (ptyTelnet.empty() || ptyRaw.empty() || mkdtemp(dir) == nullptr) return 1;
  const std::string config = std::string(dir) + "/ser2net.yaml";
  // Two connections on one server: a telnet(rfc2217) accepter and a plain tcp accepter, each to
  // its own pty at 115200n81, so only the accepter differs.
  std::ofstream(config) << "connection: &telnet\n"
                        << "  accepter: telnet(rfc2217),tcp,127.0.0.1," << telnetPort << "\n"
                        << "  connector: serialdev," << ptyTelnet << ",115200n81,local\n"
                        << "connection: &raw\n"
                        << "  accepter: tcp,127.0.0.1," << rawPort << "\n"
                        << "  connector: serialdev," << ptyRaw << ",115200n81,local\n";
  const pid_t server = spawn({"ser2net", "-n", "-d", "-c", config}, nullptr);
  bool ok = accepting(telnetPort) && accepting(rawPort);
  std::vector<double> telnet, raw;
  // Telnet and raw reads alternate within each round so load changes on the machine fall on both;
  // the loop ends after the first round in which either read fails.
  for (int round = 0; ok && round < 5; ++round) {
    const double t = readOnce("rfc2217:127.0.0.1:" + std::to_string(telnetPort));
    const double r = readOnce("tcp:127.0.0.1:" + std::to_string(rawPort));
    ok = t > 0 && r > 0;
    telnet.push_back(t);
    raw.push_back(r);
  }
  // The children are stopped and reaped before the result is checked, so a failed run does not
  // leave them running.
  for (pid_t p : {server, simTelnet, simRaw}) {
    kill(p, SIGTERM);
    waitpid(p, nullptr, 0);
  }
  std::remove(config.c_str());
  rmdir(dir);
  if (!ok) {
    std::fprintf(stderr, "a read through ser2net failed\n");
    return 1;
  }
  // For example, medians of 1.000 s over rfc2217 and 0.980 s over tcp give 1.020, within 1.05.
  const double ratio = median(telnet) / median(raw);
  std::printf("read RX05 at 115200 through ser2net: rfc2217 %.3f s, tcp %.3f s (medians of %zu)\n",
              median(telnet), median(raw), telnet.size());
  std::printf("rfc2217 / tcp = %.3f (target <= 1.05) %s\n", ratio, ratio <= 1.05 ? "ok" : "MISSED");
  return ratio <= 1.05 ? 0 : 1;
}
