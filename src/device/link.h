// The byte link to a scanner and the line settings the user picks for it.
//
// Every conversation with a scanner (settings sessions, clock and keyboard-table sessions,
// memory reads, image capture) goes through a `Link`. The transport behind it is chosen by the
// port string (see ports.h): a serial device, a TCP stream, a device server that takes the line
// settings (RFC 2217) or the built-in simulator. Protocol code never knows which one it talks to.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

namespace veltrix {

class Clock;

// Line settings as the COM settings dialog offers them: indexes into the choice lists.
enum class Parity { None = 0, Even = 1, Odd = 2 };
enum class FlowControl { None = 0, Hardware = 1, XonXoff = 2 };

constexpr std::array<int, 9> kBaudRates = {115200, 57600, 38400, 19200, 9600,
                                           4800,   2400,  1200,  600};
constexpr uint8_t kXon = 0x11;
constexpr uint8_t kXoff = 0x13;

struct PortSettings {
  // Which port: a device path (/dev/ttyACM0), "tcp:HOST:PORT", "rfc2217:HOST:PORT" or
  // "sim:MODEL".
  std::string port;
  int baudIndex = 0;  // into kBaudRates; 0 = 115200
  int dataBits = 8;   // 7 or 8
  Parity parity = Parity::None;
  int stopBits = 1;  // 1 or 2
  FlowControl flow = FlowControl::None;

  int baud() const;
  // Bits on the wire per character: start bit, data bits, parity bit, stop bits.
  int bitsPerChar() const;
};

// Index of a baud rate in kBaudRates, or -1.
int baudIndexOf(int baud);

// A byte stream to the scanner. Reads never block; waiting is done by waitReadable() against
// a deadline on the injected Clock, so that fast tests run on virtual time.
class Link {
 public:
  virtual ~Link() = default;

  // Writes up to n bytes within the write time-out (5 ms per byte + 50 ms). Returns the count
  // written (fewer than n when the time-out ran out), 0 for n == 0, -1 when the write faults.
  virtual int write(const uint8_t* data, int n) = 0;
  int write(const std::string& bytes) {
    return write(reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<int>(bytes.size()));
  }

  // Reads at most n bytes that are already waiting. Returns the count, 0 when none waits,
  // -1 when the read faults. Never blocks.
  virtual int read(uint8_t* buffer, int n) = 0;

  // Blocks until at least one byte waits or the clock reaches deadlineMs (Clock::nowMs()).
  // Returns true when a byte waits. Implementations sleep in poll() or on the clock, never spin.
  virtual bool waitReadable(int64_t deadlineMs) = 0;

  // Discards what has arrived and not been read. Bytes already written still go out: a
  // write returns before they are on the wire, and the last command before closing the port
  // ("EXIT") must reach the scanner. A stream is emptied of what waits now, never read for as
  // long as it keeps sending: a device server pouring out noise cannot hold the purge.
  virtual void purge() = 0;

  // The line rate the protocol paces itself by (the configured baud; transports without a
  // line rate report 115200, the rate that needs no pacing).
  virtual int baud() const = 0;

  // Changes the line settings of the open port (the scanner was told to switch its rate).
  // False, with the reason, when the port refuses them or cannot change them while open.
  virtual bool setLine(const PortSettings& settings, std::string& error) {
    (void)settings;
    error = "this port cannot change its line settings while open";
    return false;
  }
};

// A stream link's purge: reads and drops what waits now. What waits is at most a receive
// buffer; more than kPurgeLimit came after the purge began, and a sender faster than this loop
// would otherwise hold it for good.
inline constexpr std::size_t kPurgeLimit = 256 * 1024;
void purgeStream(Link& link);

// Why opening a port failed.
enum class OpenError {
  None,
  CannotOpen,      // the device is missing, busy or refused
  SettingsRefused  // the device refused the line settings
};

struct OpenResult {
  std::unique_ptr<Link> link;
  OpenError error = OpenError::None;
  std::string reason;  // the system's explanation, for the second line of the message
  // Opened, but said after "Communication error!" if nothing answers: the port appeared moments
  // ago and another program may be probing it.
  std::string quietHint;
  explicit operator bool() const { return link != nullptr; }
};
inline OpenResult openFailure(OpenError error, std::string reason) {
  OpenResult r;
  r.error = error;
  r.reason = std::move(reason);
  return r;
}

// Message texts for a failed open, as the device sessions show them ("Error" caption), and
// as the memory-data reader shows them ("Setting Error" caption).
struct OpenMessage {
  std::string caption, text;
};
OpenMessage openFailureMessage(const OpenResult& result);
OpenMessage openFailureMessageForMemoryData(const OpenResult& result);

}  // namespace veltrix
