// The scanner's command protocol: command bytes, record formats and the acknowledged-exchange
// primitives every device session is built from.
//
// The protocol is line-oriented ASCII: every command and every awaited reply ends with CR.
// Replies are waited for with deadlines that each arriving byte renews; the waits block on the
// link (poll()) or on the clock, never spin.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "model/block.h"

namespace veltrix {

class Clock;
class Link;

namespace cmd {
inline constexpr std::string_view kSessionStart = "#@285501\r";
inline constexpr std::string_view kModelQuery = "Mr?\r";
inline constexpr std::string_view kVersionQuery = "VERSION\r";
inline constexpr std::string_view kMulticodeProbe = "#@940561\r";
inline constexpr std::string_view kMulticodeRead = "#@250312\r";
inline constexpr std::string_view kMulticodeWriteHead = "#@Yiyqevoaf632752";
inline constexpr std::string_view kWriteUser = "WRITE_U\r";
inline constexpr std::string_view kWriteBoth = "WRITE_B\r";
inline constexpr std::string_view kReadUser = "READ_U\r";
inline constexpr std::string_view kKeyboardTable = "SCAN_TBL\r";
inline constexpr std::string_view kUpdate = "UPDATE\r";
inline constexpr std::string_view kExit = "EXIT\r";
inline constexpr std::string_view kSendData = "#@SendData\r";
inline constexpr std::string_view kOk = "OK\r";
inline constexpr std::string_view kNak = "NAK\r";
}  // namespace cmd

// Waits of the protocol, in milliseconds.
inline constexpr int kReplyWaitMs = 2000;     // any reply, renewed by every byte
inline constexpr int kProbeWaitMs = 500;      // the multicode probe's answer
inline constexpr int kBulkNextWaitMs = 5000;  // between pieces of the 514-byte multicode reply
inline constexpr int kPartialWritePauseMs = 30;
// No reply may take longer than this from its request, however its bytes trickle in: each byte
// renews the waits above, so a link sending one byte every second would otherwise hold a
// session for good. The slowest honest reply (514 bytes at 600 baud, or a line whose bytes
// come 1.5 s apart) needs well under it.
inline constexpr int kReplyLimitMs = 30000;
// How often a wait looks at the cancel request of the person watching.
inline constexpr int kCancelPollMs = 50;

// The longest reply the protocol can send, by kind: a longer run of bytes without its CR is
// not a reply but noise, and ends the exchange at once instead of filling memory.
inline constexpr int kShortReplyCap = 64;     // "OK", "ACK", "DONE", "NAK" (noise before them)
inline constexpr int kModelReplyCap = 64;     // "RX12_newHB20"
inline constexpr int kVersionReplyCap = 256;  // model and firmware version (63 kept)

inline constexpr int kRecordLength = 39;      // settings DataRecord
inline constexpr int kReadRequestLength = 8;  // "R0hl010\r"
inline constexpr int kReadReplyLength = 33;   // 32 hex digits + CR
inline constexpr int kMulticodeReplyLength = 514;
inline constexpr int kKeyboardTableSize = 504;  // bytes of a table file that are sent
inline constexpr int kRtcCommandLength = 20;    // "WRITE_T" + 12 digits + CR

// Pause before each acknowledged send, by line rate: slow lines need the scanner to keep up.
int pacingDelayMs(int baud);

// "0123456789ABCDEF"[v & 15]; value of a hex digit in either case, 0 for any other byte.
char hexDigit(unsigned v);
unsigned hexValue(uint8_t c);

// Address field of line i: "0", hi, lo, "0" (i x 16 as four upper-case hex digits).
std::string lineAddress(int line);
// "R" + address + "10\r".
std::string readRequest(int line);
// Address + "10" + the 16 block bytes of the line as 32 upper-case hex digits + CR (39 bytes).
std::string settingsRecord(const SettingsBlock& block, int line);
// Address + count + raw table bytes + CR: pieces 0..14 carry 32 bytes ("10"), piece 15 carries
// 24 bytes ("0C"). `table` holds at least 504 bytes.
std::string keyboardRecord(const uint8_t* table, int piece);

// Lines 48..63 (block bytes 768..1023) belong to the driver-licence area and travel only while
// the extended-block flag is set.
bool lineTransferred(int line, bool extendedBlock);

// What the scanner answered to the model query.
enum class ModelAnswer { Match = 1, Other = -1, NoAnswer = -2 };

// The primitives, bound to one open link. Holds the command and receive buffers of the
// conversation (one Protocol per open port; nothing is shared between conversations).
class Protocol {
 public:
  static constexpr std::size_t kCommandSize = 1024;
  static constexpr std::size_t kReceiveSize = 4096;

  Protocol(Link& link, Clock& clock);

  Link& link() { return link_; }
  Clock& clock() { return clock_; }
  void pause(int ms);

  // Polled while waiting for a reply; true ends the wait as a failure (the user cancelled).
  std::function<bool()> cancelled;
  bool isCancelled() const { return cancelled && cancelled(); }

  std::array<uint8_t, kCommandSize> command{};
  std::array<uint8_t, kReceiveSize> receive{};
  void clearBuffers();

  // Writes the bytes as they are, no reply awaited; returns the count written or -1.
  int writeRaw(std::string_view bytes);

  // Sends the first n bytes of the command buffer and waits for "ACK" or "DONE": up to four
  // attempts, each after the line's pacing delay; any other reply starts the next attempt, a
  // reply that never ends (2000 ms after the last byte, or kShortReplyCap bytes without CR)
  // ends the exchange at once.
  bool sendAcknowledged(int n);
  // Copies the bytes into the command buffer, then sends them acknowledged.
  bool sendAcknowledged(std::string_view bytes);

  // Collects one reply line at the receive-buffer offset. With a request (8 bytes), first sends
  // it and insists on a 33-byte line; "NAK\r" repeats the request, up to four times in all,
  // and 33 bytes without a fitting line fail. Without a request the CR stays in the buffer
  // (compare with "OK\r") and the line may be at most kShortReplyCap bytes.
  bool readReplyLine(int offset, std::string_view request = {});
  // The reply line at an offset equals the text (CR included).
  bool replyIs(int offset, std::string_view text) const;

  // Asks "Mr?\r" up to four times until the answer names a model of the table. Updates
  // plainModelName from the answer's "_" suffix. `name` receives the last answer, with
  // "RX0" read as RX01 and "RX06B" as RX06.
  ModelAnswer queryModel(int modelId, bool& plainModelName, std::string* name = nullptr);

  // Asks "VERSION\r" once; the reply without its CR, or nothing when none came in 2000 ms.
  std::optional<std::string> queryVersion();

  // Collects exactly n bytes: the first must come within firstWaitMs, each later read within
  // nextWaitMs of the previous one, all within kReplyLimitMs.
  bool collect(int n, int firstWaitMs, int nextWaitMs, std::string& out);

  // Reads and discards up to max bytes already waiting.
  void discardWaiting(int max);

 private:
  // The waits of one reply: `deadline` is renewed by every arrival, `limit` by none.
  struct Wait {
    int64_t deadline, limit;
    int renewMs;
  };
  Wait startWait(int firstMs, int renewMs);
  // Reads up to chunk bytes into `out` when a byte arrives before the deadline, which the
  // arrival renews; returns the count, 0 on time-out, -1 on a fault or a cancel.
  int readChunk(uint8_t* out, int chunk, Wait& wait);

  Link& link_;
  Clock& clock_;
};

}  // namespace veltrix
