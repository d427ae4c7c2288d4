/*
 * Frames the scanner's CR-ended exchange over a Link, timing every wait by a Clock: hex-encoded
 * settings lines, raw keyboard-table pieces, and single-line replies. Protocol shares two buffers
 * between its calls: sendAcknowledged sends command's first n bytes and reads the answer into
 * receive, readReplyLine writes a reply line into receive at an offset, and replyIs then tests
 * what landed there. Every read goes through readChunk, driven by a Wait whose deadline moves on
 * after each chunk while its overall limit stays fixed from the start. Acknowledged sends, block
 * reads and model queries each make up to four attempts.
 */
#include "device/protocol.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "base/people.h"
#include "device/link.h"
#include "model/models.h"

namespace veltrix {

// Lower rates wait longer before each acknowledged send: 9600 baud pauses 15 ms, 115200 none.
int pacingDelayMs(int baud) {
  if (baud <= 600) return 50;
  if (baud <= 1200) return 25;
  if (baud <= 4800) return 20;
  if (baud <= 9600) return 15;
  if (baud <= 19200) return 5;
  if (baud <= 57600) return 1;
  return 0;
}

char hexDigit(unsigned v) { return "0123456789ABCDEF"[v & 15u]; }

// Characters that are not hex digits read as 0 instead of failing.
unsigned hexValue(uint8_t c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10u;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10u;
  return 0;
}

std::string lineAddress(int line) {
  const unsigned i = static_cast<unsigned>(line) & 0xFF;
  return {'0', hexDigit(i >> 4), hexDigit(i), '0'};
}

std::string readRequest(int line) { return "R" + lineAddress(line) + "10\r"; }

// Line k's 16 bytes start at block offset k*16 and go out as 32 upper-case hex digits, 39
// characters with address, "10" and CR.
std::string settingsRecord(const SettingsBlock& block, int line) {
  std::string r = lineAddress(line) + "10";
  for (int k = 0; k < 16; ++k) {
    const uint8_t b = block[static_cast<std::size_t>(line * 16 + k)];
    r += hexDigit(b >> 4);
    r += hexDigit(b);
  }
  r += '\r';
  return r;
}

// Pieces 0..15 carry raw table bytes, 32 each and 24 in the last, 504 bytes in all; the count
// field is half the bytes sent, "10" for 32 and "0C" for 24.
std::string keyboardRecord(const uint8_t* table, int piece) {
  const bool last = piece == 15;
  std::string r = lineAddress(piece) + (last ? "0C" : "10");
  r.append(reinterpret_cast<const char*>(table + piece * 32), last ? 24 : 32);
  r += '\r';
  return r;
}

bool lineTransferred(int line, bool extendedBlock) {
  return extendedBlock || line < 48 || line > 63;
}

Protocol::Protocol(Link& link, Clock& clock) : link_(link), clock_(clock) {}

void Protocol::pause(int ms) { clock_.sleepMs(ms); }

void Protocol::clearBuffers() {
  command.fill(0);
  receive.fill(0);
}

int Protocol::writeRaw(std::string_view bytes) {
  return link_.write(reinterpret_cast<const uint8_t*>(bytes.data()),
                     static_cast<int>(bytes.size()));
}

Protocol::Wait Protocol::startWait(int firstMs, int renewMs) {
  const int64_t now = clock_.nowMs();
  return {now + firstMs, now + kReplyLimitMs, renewMs};
}

// Returns the bytes read, 0 when the deadline or limit passes, -1 on cancellation or a read error.
int Protocol::readChunk(uint8_t* out, int chunk, Wait& wait) {
  for (;;) {
    if (isCancelled()) return -1;
    const int64_t now = clock_.nowMs();
    const int64_t until = std::min(wait.deadline, wait.limit);
    // Past the fixed limit it gives up even if bytes are still arriving.
    if (now >= wait.limit) return 0;
    // While someone may cancel, wait in slices so the request is seen promptly.
    const int64_t slice = cancelled ? std::min(until, now + kCancelPollMs) : until;
    if (!link_.waitReadable(slice)) {
      // A slice ended without data before the real deadline: loop to look at cancellation again.
      if (slice < until) continue;
      return 0;
    }
    const int r = link_.read(out, chunk);
    if (r < 0) return -1;
    if (r > 0) {
      // Each chunk pushes the deadline renewMs ahead, but until takes the minimum with limit, so
      // the limit still caps the whole reply.
      wait.deadline = clock_.nowMs() + wait.renewMs;
      return r;
    }
    // Readable yet nothing to read: the deadline still holds.
    if (clock_.nowMs() >= until) return 0;
  }
}

bool Protocol::sendAcknowledged(std::string_view bytes) {
  // Bytes beyond command's size are dropped, and the rest of command is zeroed before the copy.
  const std::size_t n = std::min(bytes.size(), command.size());
  std::fill(command.begin(), command.end(), 0);
  std::memcpy(command.data(), bytes.data(), n);
  return sendAcknowledged(static_cast<int>(n));
}

bool Protocol::sendAcknowledged(int n) {
  n = std::clamp(n, 0, static_cast<int>(command.size()));
  for (int attempt = 0; attempt < 4; ++attempt) {
    pause(pacingDelayMs(link_.baud()));
    int sent = 0;
    int stalled = 0;
    while (sent < n) {
      const int w = link_.write(command.data() + sent, n - sent);
      // A write error returns at once, with no further attempt.
      if (w < 0) return false;
      // A line that takes nothing twice in a row (flow control held for good) is dead.
      stalled = w == 0 ? stalled + 1 : 0;
      if (stalled >= 2) return false;
      sent += w;
      if (sent < n) pause(kPartialWritePauseMs);
    }

    int count = 0;
    Wait wait = startWait(kReplyWaitMs, kReplyWaitMs);
    for (;;) {
      // Noise that never ends its line is no answer: give up instead of reading it forever.
      if (count >= kShortReplyCap) return false;
      // The answer is read four bytes at a time until a chunk ends in CR.
      const int r = readChunk(receive.data() + count, 4, wait);
      if (r <= 0) return false;
      count += r;
      if (receive[static_cast<std::size_t>(count - 1)] == '\r') break;
    }
    // The CR becomes a NUL so receive holds the answer as a C string.
    receive[static_cast<std::size_t>(count - 1)] = 0;
    const std::string_view line(reinterpret_cast<const char*>(receive.data()),
                                static_cast<std::size_t>(count - 1));
    // Any other answer, a NAK for one, leads to a fresh send after the pacing pause.
    if (line == "ACK" || line == "DONE") return true;
  }
  return false;
}

// With a request it resends it on each attempt and wants exactly kReadReplyLength bytes ending in
// CR, retrying only on "NAK\r"; with an empty request it reads one CR-ended line of any length, at
// most kShortReplyCap bytes, at `offset`.
bool Protocol::readReplyLine(int offset, std::string_view request) {
  const bool withRequest = !request.empty();
  const std::size_t size = receive.size();
  for (int attempt = 0; attempt < 4; ++attempt) {
    uint8_t collection[128] = {};
    int count = 0;
    if (withRequest && writeRaw(request) < 0) return false;
    Wait wait = startWait(kReplyWaitMs, kReplyWaitMs);
    // A block line is 33 bytes; once that many came without one, none will.
    const int cap = withRequest ? kReadReplyLength : kShortReplyCap;
    bool nak = false;
    for (;;) {
      if (count >= cap) return false;
      uint8_t chunk[4];
      // The chunk size is cut so count never passes cap.
      const int r = readChunk(chunk, std::min(4, cap - count), wait);
      if (r <= 0) return false;
      for (int k = 0; k < r; ++k) {
        if (count < 128) collection[count] = chunk[k];
        const std::size_t at = static_cast<std::size_t>(offset + count);
        // Bytes past receive's end are counted but dropped.
        if (at < size) receive[at] = chunk[k];
        ++count;
      }
      if (chunk[r - 1] != '\r') continue;
      if (!withRequest || count == kReadReplyLength) {
        const std::size_t end = static_cast<std::size_t>(offset + count);
        if (end < size) receive[end] = 0;
        return true;
      }
      // A NAK counts only as the whole four-byte reply; other short CR-ended lines keep the loop
      // reading toward the cap.
      if (withRequest && count == 4 && std::memcmp(collection, "NAK\r", 4) == 0) {
        nak = true;
        break;
      }
    }
    if (!nak) return false;
  }
  return false;
}

bool Protocol::replyIs(int offset, std::string_view text) const {
  const std::size_t at = static_cast<std::size_t>(offset);
  // The test needs room for the NUL after the text, so a match means the whole stored line equals
  // `text`.
  if (at + text.size() >= receive.size()) return false;
  return std::memcmp(receive.data() + at, text.data(), text.size()) == 0 &&
         receive[at + text.size()] == 0;
}

// An answer naming no known model leads to another attempt; four such answers return Other, while
// a timeout, cancellation or overlong reply returns NoAnswer at once.
ModelAnswer Protocol::queryModel(int modelId, bool& plainModelName, std::string* name) {
  for (int attempt = 0; attempt < 4; ++attempt) {
    clearBuffers();
    pause(200);
    writeRaw(cmd::kModelQuery);
    std::string raw;
    std::size_t cut = std::string::npos;
    std::size_t underscore = std::string::npos;
    Wait wait = startWait(kReplyWaitMs, kReplyWaitMs);
    for (;;) {
      if (static_cast<int>(raw.size()) >= kModelReplyCap) return ModelAnswer::NoAnswer;
      uint8_t chunk[13];
      const int r =
          readChunk(chunk, std::min(13, kModelReplyCap - static_cast<int>(raw.size())), wait);
      if (r <= 0) return ModelAnswer::NoAnswer;
      const std::size_t before = raw.size();
      raw.append(reinterpret_cast<const char*>(chunk), static_cast<std::size_t>(r));
      // Newer firmware appends "_newHB20" to the name; the bare name marks the plain one.
      // Only the new bytes are searched: the first "_" stays the first.
      if (underscore == std::string::npos) underscore = raw.find('_', before);
      if (underscore == std::string::npos) {
        plainModelName = true;
      } else if (cut == std::string::npos && raw.compare(underscore, 8, "_newHB20") == 0) {
        plainModelName = false;
        cut = underscore;
      }
      if (chunk[r - 1] == '\r') break;
    }
    std::string answer =
        cut != std::string::npos ? raw.substr(0, cut) : raw.substr(0, raw.size() - 1);
    if (const auto nul = answer.find('\0'); nul != std::string::npos) answer.resize(nul);
    const int id = answer.empty() ? 0 : modelIdByAnswer(answer);
    // The known model's own name is reported, or the raw answer when no model matched.
    if (name) *name = id != 0 ? std::string(modelName(id)) : answer;
    if (id != 0) return id == modelId ? ModelAnswer::Match : ModelAnswer::Other;
  }
  return ModelAnswer::Other;
}

std::optional<std::string> Protocol::queryVersion() {
  // Only the first 2046 bytes of receive are zeroed.
  std::fill(receive.begin(), receive.begin() + 2046, 0);
  writeRaw(cmd::kVersionQuery);
  std::string raw;
  Wait wait = startWait(kReplyWaitMs, kReplyWaitMs);
  for (;;) {
    if (static_cast<int>(raw.size()) >= kVersionReplyCap) return std::nullopt;
    uint8_t chunk[10];
    const int r =
        readChunk(chunk, std::min(10, kVersionReplyCap - static_cast<int>(raw.size())), wait);
    if (r <= 0) return std::nullopt;
    raw.append(reinterpret_cast<const char*>(chunk), static_cast<std::size_t>(r));
    if (chunk[r - 1] == '\r') break;
  }
  // A single attempt: the CR is dropped and the text cut at its first NUL.
  raw.pop_back();
  if (const auto nul = raw.find('\0'); nul != std::string::npos) raw.resize(nul);
  return raw;
}

// Reads exactly n bytes, with no terminator; the first chunk may take firstWaitMs, each later one
// nextWaitMs. A failure leaves the bytes received so far in `out`, and n of zero or less returns
// true at once.
bool Protocol::collect(int n, int firstWaitMs, int nextWaitMs, std::string& out) {
  out.clear();
  Wait wait = startWait(firstWaitMs, nextWaitMs);
  std::vector<uint8_t> chunk(static_cast<std::size_t>(std::max(n, 1)));
  while (static_cast<int>(out.size()) < n) {
    const int r = readChunk(chunk.data(), n - static_cast<int>(out.size()), wait);
    if (r <= 0) return false;
    out.append(reinterpret_cast<const char*>(chunk.data()), static_cast<std::size_t>(r));
  }
  return true;
}

void Protocol::discardWaiting(int max) {
  uint8_t sink[256];
  while (max > 0) {
    const int r = link_.read(sink, std::min(max, static_cast<int>(sizeof sink)));
    // Stops at the first read that returns nothing or fails, or once max bytes are gone.
    if (r <= 0) return;
    max -= r;
  }
}

}  // namespace veltrix
