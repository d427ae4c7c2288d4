// A serial device server on loopback that sends endless noise without a line end, against one
// that accepts the connection and stays silent, for identify on the wall clock. Silence is the
// slowest an honest failure can be (every wait runs to its deadline); noise must end no later
// (noise / silence, target <= 1.00). The tests check the same on virtual time; this is the
// figure on a real socket.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "device/ports.h"
#include "device/session.h"

namespace {

using namespace veltrix;

class Quiet final : public Prompter {
 public:
  void message(const std::string&, const std::string&, Icon) override {}
  Answer ask(const std::string&, const std::string&, Buttons, Icon) override { return Answer::No; }
};

// Serves every connection until the session hangs up: with noise, or with nothing.
double identifySeconds(bool noise) {
  const int server = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::bind(server, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      ::listen(server, 8) != 0)
    return -1;
  socklen_t len = sizeof addr;
  ::getsockname(server, reinterpret_cast<sockaddr*>(&addr), &len);
  PortSettings s;
  s.port = "tcp:127.0.0.1:" + std::to_string(ntohs(addr.sin_port));

  std::thread peer([server, noise] {
    for (;;) {
      const int fd = ::accept(server, nullptr, nullptr);
      if (fd < 0) return;
      const std::string bytes(4096, '~');
      char sink[256];
      if (noise)
        while (::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) > 0) {
        }
      else
        while (::recv(fd, sink, sizeof sink, 0) > 0) {
        }
      ::close(fd);
    }
  });
  SystemClock clock;
  LinkFactory links(clock);
  Quiet prompter;
  NoProgress progress;
  SessionEnv env{openerFor(links, s), clock, prompter, progress};
  ScannerIdentity who;
  const auto start = std::chrono::steady_clock::now();
  identifyScanner(env, who);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  ::shutdown(server, SHUT_RDWR);
  ::close(server);
  peer.join();
  return seconds;
}

}  // namespace

int main() {
  const double silent = identifySeconds(false);
  const double noisy = identifySeconds(true);
  if (silent <= 0 || noisy < 0) {
    std::printf("cannot listen on loopback\n");
    return 1;
  }
  const double ratio = noisy / silent;
  std::printf("identify over tcp: noise %.2f s, silence %.2f s, ratio %.2f (target <= 1.00)\n",
              noisy, silent, ratio);
  return ratio <= 1.0 ? 0 : 1;
}
