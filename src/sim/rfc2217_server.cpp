/*
 * Serves the simulated scanner to one TCP client at a time as an RFC 2217 serial device server.
 * run() loops like the pseudo-terminal server: it advances the SimulatedLine, sends arrived
 * scanner bytes Telnet-escaped, and sleeps in ppoll until the next line event, 200 ms at most. A
 * Telnet decoder splits the client's bytes: negotiate() answers option negotiations, COM port
 * subnegotiations set the Host's line settings, and plain data goes to the line. Those settings
 * drive the pacing through timing(), which is refreshed after each command, on connect and on
 * hang-up.
 */
#include "sim/rfc2217_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <set>
#include <vector>

#include "device/ports.h"
#include "device/telnet.h"
#include "sim/line.h"

namespace veltrix::sim {

namespace {

using namespace telnet;

int64_t serverNowUs() {
  timespec ts;
  ::clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
}

// The host connected now, with the Telnet state and line settings it negotiated.
struct Host {
  int fd = -1;
  Decoder decoder;
  std::string out;  // bytes for the host, Telnet framed
  std::size_t outAt = 0;
  std::set<uint8_t> ours, theirs;  // options in force on our side and on the host's
  // The defaults are 115200 8N1 with no flow control until the client sets others; a hang-up
  // restores them.
  int baud = 115200;
  int dataBits = 8;
  uint8_t parity = kParityNone;
  uint8_t stopSize = 1;
  uint8_t control = kControlNoFlow;
  int bitsPerChar() const {
    // Counts a start bit, the data bits, a parity bit if any, and the stop bits, with stop size 3
    // (1.5) counted as one. 7E1 gives 1 + 7 + 1 + 1 = 10.
    return 1 + dataBits + (parity == kParityNone ? 0 : 1) + (stopSize == 2 ? 2 : 1);
  }
};

std::string parityName(uint8_t p) {
  return p == kParityOdd ? "odd" : p == kParityEven ? "even" : p == kParityNone ? "none" : "other";
}

std::string flowName(uint8_t c) {
  return c == kControlXonXoff    ? "Xon/Xoff"
         : c == kControlHardware ? "hardware"
         : c == kControlNoFlow   ? "none"
                                 : "control " + std::to_string(c);
}

}  // namespace

Rfc2217Server::Rfc2217Server(Scanner& scanner, PtyOptions options, Rfc2217Options server)
    : scanner_(scanner), options_(std::move(options)), server_(std::move(server)) {}

Rfc2217Server::~Rfc2217Server() {
  if (listen_ >= 0) ::close(listen_);
}

Status Rfc2217Server::open(const std::string& hostPort) {
  std::string host, port;
  // Port 0 asks the system for a free one; the shared parser takes 1..65535 only.
  const bool anyPort = hostPort.size() > 2 && hostPort.compare(hostPort.size() - 2, 2, ":0") == 0;
  if (anyPort) {
    host = hostPort.substr(0, hostPort.size() - 2);
    port = "0";
  } else if (const auto split = splitHostPort("rfc2217", hostPort); split) {
    host = split->host;
    port = split->port;
  } else {
    return split.status();
  }
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  // The host part must be a numeric IPv4 address; no name is looked up.
  hints.ai_flags = AI_NUMERICHOST;
  addrinfo* list = nullptr;
  if (const int rc = ::getaddrinfo(host.c_str(), port.c_str(), &hints, &list); rc != 0)
    return Status::failed(hostPort + ": " + ::gai_strerror(rc));
  listen_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  const int one = 1;
  ::setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  const bool ok = listen_ >= 0 && ::bind(listen_, list->ai_addr, list->ai_addrlen) == 0 &&
                  ::listen(listen_, 4) == 0;
  ::freeaddrinfo(list);
  if (!ok) return Status::failed(hostPort + ": " + std::strerror(errno));
  sockaddr_in addr{};
  socklen_t len = sizeof addr;
  ::getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len);
  char text[INET_ADDRSTRLEN] = {};
  ::inet_ntop(AF_INET, &addr.sin_addr, text, sizeof text);
  portName_ = "rfc2217:" + std::string(text) + ":" + std::to_string(ntohs(addr.sin_port));
  return Status::done();
}

int Rfc2217Server::run(const std::atomic<bool>& stop) {
  const auto event = [this](const std::string& text) {
    if (options_.onEvent) options_.onEvent(text);
  };
  const auto asked = [this](const std::string& text) {
    if (server_.onLine) server_.onLine(text);
  };
  Host host;
  // A paceBaud above 0 overrides the client's rate; the character size always comes from the
  // client's settings.
  const auto timing = [&] {
    LineTiming t{0, options_.byteDelayUs};
    if (options_.pace)
      t.charUs =
          charTimeUs(options_.paceBaud > 0 ? options_.paceBaud : host.baud, host.bitsPerChar());
    return t;
  };
  SimulatedLine line(scanner_, timing());
  ScannerWatch watch(scanner_, options_);

  // Agrees to the options a serial device server uses, declines the others; answers a change
  // of state only.
  const auto negotiate = [&](uint8_t verb, uint8_t option) {
    // Binary and suppress-go-ahead are agreed on both sides; the COM port option is agreed only on
    // the client's side.
    const bool known = option == kBinary || option == kSuppressGoAhead || option == kComPort;
    if (verb == kDo || verb == kDont) {
      // The server does not offer the COM port option itself (the host does).
      const bool take = verb == kDo && known && option != kComPort;
      // insert() reports a change, so a repeated DO gets no second WILL and the two sides never
      // loop.
      if (take && host.ours.insert(option).second) host.out += negotiation(kWill, option);
      // A refusal goes out when an option in force is turned off, or when the client asks for one
      // that is declined. A DONT for an option already off gets no answer.
      if (!take && (host.ours.erase(option) > 0 || verb == kDo))
        host.out += negotiation(kWont, option);
    } else {
      const bool take = verb == kWill && known;
      // On the client's side, WILL COM-PORT is accepted with a single DO, and unknown options get
      // DONT.
      if (take && host.theirs.insert(option).second) host.out += negotiation(kDo, option);
      if (!take && (host.theirs.erase(option) > 0 || verb == kWill))
        host.out += negotiation(kDont, option);
    }
  };
  const auto answer = [&](uint8_t command, const std::string& value) {
    // Server replies carry the command code plus kServerReply.
    host.out += comPort(static_cast<uint8_t>(command + kServerReply), value);
  };
  const auto comPortCommand = [&](const std::string& p) {
    // COM port commands sent before the client has announced the option are ignored.
    if (p.empty() || !host.theirs.count(kComPort)) return;
    const uint8_t command = static_cast<uint8_t>(p[0]);
    const std::string value = p.substr(1);
    // A value longer or shorter than one byte reads as 0, which leaves the setting alone; the
    // answer then reports the current one.
    const uint8_t v = value.size() == 1 ? static_cast<uint8_t>(value[0]) : 0;
    switch (command) {
      case kSetBaudRate: {
        // A rate of 0 only asks. A refused rate keeps the old one: with refuseBaud 230400 and the
        // client at 115200, a request for 230400 is answered with 115200.
        const uint32_t baud = readBigEndian32(value);
        if (baud != 0) asked("baud rate " + std::to_string(baud));
        // A rate the line cannot take is answered with the rate it keeps.
        if (baud != 0 && static_cast<int>(baud) != server_.refuseBaud)
          host.baud = static_cast<int>(baud);
        answer(command, bigEndian32(static_cast<uint32_t>(host.baud)));
        break;
      }
      case kSetDataSize:
        // An out-of-range size, 0 included, changes nothing and is answered with the current size.
        if (v >= 5 && v <= 8) {
          asked("data bits " + std::to_string(v));
          host.dataBits = v;
        }
        answer(command, std::string(1, static_cast<char>(host.dataBits)));
        break;
      case kSetParity:
        if (v >= 1 && v <= 5) {
          asked("parity " + parityName(v));
          host.parity = v;
        }
        answer(command, std::string(1, static_cast<char>(host.parity)));
        break;
      case kSetStopSize:
        if (v >= 1 && v <= 3) {
          // Stop size 3 stands for 1.5 bits.
          asked("stop bits " + std::string(v == 3 ? "1.5" : std::to_string(v)));
          host.stopSize = v;
        }
        answer(command, std::string(1, static_cast<char>(host.stopSize)));
        break;
      case kSetControl:
        if (v != 0) asked("flow control " + flowName(v));
        // Only codes from no flow up to hardware are stored; any other nonzero code is still
        // echoed back as asked.
        if (v >= kControlNoFlow && v <= kControlHardware) host.control = v;
        // With silentControl, the client gets no reply to a flow-control command.
        if (server_.silentControl) break;
        answer(command, std::string(1, static_cast<char>(v == 0 ? host.control : v)));
        break;
      case kPurgeData:
        asked("purge");
        // Code 3 purges both directions. Either way, only bytes that have already reached the
        // client are dropped; bytes still on the wire are kept.
        if (v == kPurgeReceived || v == 3) line.dropArrived(serverNowUs());
        answer(command, value);
        break;
      default:
        break;  // notification masks, flow suspends: nothing to simulate
    }
    // Every COM port command refreshes the pacing, even one that changed nothing.
    line.setTiming(timing());
  };
  const auto hangUp = [&] {
    ::close(host.fd);
    // A fresh Host drops the decoder state, the unsent output and the negotiated options and
    // settings, so the next client starts from the defaults.
    host = Host{};
    event("port closed");
    watch.portClosed();
    // The line delivers what the client sent, drops what was on its way to the client and resets
    // the scanner.
    line.hostClosed();
    line.setTiming(timing());
  };

  std::vector<uint8_t> chunk(4096);
  while (!stop.load()) {
    int64_t now = serverNowUs();
    watch.beforeAdvance(line, now);
    line.advance(now);
    watch.afterAdvance();
    // New data is taken only once the last batch is fully sent. A slow client therefore leaves the
    // scanner's bytes queued in the line, where kStreamAhead bounds the stream.
    if (host.fd >= 0 && host.outAt == host.out.size()) {
      host.out.clear();
      host.outAt = 0;
      const std::size_t n = line.take(chunk.data(), chunk.size(), now);
      // Negotiation replies appended to host.out later go out after these bytes.
      host.out = escape(chunk.data(), n);
    }
    while (host.fd >= 0 && host.outAt < host.out.size()) {
      const ssize_t w =
          ::send(host.fd, host.out.data() + host.outAt, host.out.size() - host.outAt, MSG_NOSIGNAL);
      if (w > 0) {
        host.outAt += static_cast<std::size_t>(w);
      } else if (w < 0 && errno == EINTR) {
        continue;
      } else if (w < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
        // hangUp() sets host.fd to -1, which ends this loop.
        hangUp();
      } else {
        break;
      }
    }
    watch.afterSend(line, host.outAt == host.out.size());

    // While blocked, the wait is for POLLOUT rather than for line events that could not be sent
    // anyway. The 200 ms cap on every wait lets the stop flag be seen.
    const bool blocked = host.fd >= 0 && host.outAt < host.out.size();
    const int64_t next = blocked ? SimulatedLine::kNever : line.nextEventUs();
    const int64_t waitUs = next == SimulatedLine::kNever
                               ? 200000
                               : std::clamp<int64_t>(next - serverNowUs(), 0, 200000);
    const timespec ts{static_cast<time_t>(waitUs / 1000000),
                      static_cast<long>((waitUs % 1000000) * 1000)};
    // ppoll ignores a negative fd, so the listener is watched only when no client is connected,
    // and the client slot only when one is.
    pollfd p[2] = {{host.fd >= 0 ? -1 : listen_, POLLIN, 0},
                   {host.fd, static_cast<short>(POLLIN | (blocked ? POLLOUT : 0)), 0}};
    const int r = ::ppoll(p, 2, &ts, nullptr);
    if (r < 0 && errno != EINTR) return 1;
    if (r <= 0) continue;
    // POLLHUP and POLLERR also lead to recv(), whose 0 or error return hangs up.
    if (host.fd >= 0 && (p[1].revents & (POLLIN | POLLHUP | POLLERR))) {
      const ssize_t n = ::recv(host.fd, chunk.data(), chunk.size(), 0);
      if (n > 0) {
        std::string data;
        std::vector<Event> events;
        // Negotiations and COM port commands in a chunk take effect before its data reaches the
        // line, so new settings already pace that data.
        host.decoder.feed(chunk.data(), static_cast<std::size_t>(n), data, events);
        for (const Event& e : events) {
          if (e.kind == Event::Kind::Negotiation) negotiate(e.verb, e.option);
          if (e.kind == Event::Kind::Subnegotiation && e.option == kComPort)
            comPortCommand(e.payload);
        }
        if (!data.empty())
          line.hostWrote(reinterpret_cast<const uint8_t*>(data.data()), data.size(), serverNowUs());
      } else if (n == 0 || (errno != EAGAIN && errno != EINTR)) {
        hangUp();
      }
    }
    // One host at a time: a second waits in the backlog until the first has gone.
    if (host.fd < 0 && (p[0].revents & POLLIN)) {
      host.fd = ::accept4(listen_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
      if (host.fd >= 0) {
        const int one = 1;
        ::setsockopt(host.fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        line.setTiming(timing());
        event("port opened");
        // May schedule a Send Data scan sendDataAfterMs later, which is called off if the client
        // writes first.
        watch.portOpened(line, serverNowUs());
      }
    }
  }
  // A client still connected at stop is closed here; the destructor closes the listener.
  if (host.fd >= 0) ::close(host.fd);
  return 0;
}

}  // namespace veltrix::sim
