/*
 * Splits a Telnet byte stream into plain data and events with a byte-at-a-time state machine, and
 * builds the outgoing frames: escaped data, three-byte negotiations, subnegotiations and COM port
 * commands. feed and afterIac share state_, verb_ and sb_, which persist between calls so that a
 * sequence cut by a read boundary resumes with the next feed. afterIac handles the byte after IAC
 * both from plain data and from a subnegotiation that ended without SE.
 */
#include "device/telnet.h"

namespace veltrix::telnet {

void Decoder::feed(const uint8_t* in, std::size_t n, std::string& data,
                   std::vector<Event>& events) {
  for (std::size_t i = 0; i < n; ++i) {
    const uint8_t b = in[i];
    switch (state_) {
      case State::Data:
        if (b == kIac)
          state_ = State::Iac;
        else
          data.push_back(static_cast<char>(b));
        break;
      case State::Iac:
        afterIac(b, data, events);
        break;
      case State::Verb:
        events.push_back({Event::Kind::Negotiation, verb_, b, {}});
        state_ = State::Data;
        break;
      case State::SbOption:
        sb_ = {Event::Kind::Subnegotiation, kSb, b, {}};
        state_ = State::SbData;
        break;
      case State::SbData:
        // Payload bytes past kMaxPayload are dropped but still consumed up to the next IAC, so the
        // decoder stays in step with the stream.
        if (b == kIac)
          state_ = State::SbIac;
        else if (sb_.payload.size() < kMaxPayload)
          sb_.payload.push_back(static_cast<char>(b));
        break;
      case State::SbIac:
        // Inside a subnegotiation IAC IAC is one literal 0xFF payload byte.
        if (b == kIac) {
          if (sb_.payload.size() < kMaxPayload) sb_.payload.push_back(static_cast<char>(b));
          state_ = State::SbData;
        } else {
          // IAC SE ends it; any other command ends it too (a server that forgot SE) and
          // counts as a command of its own.
          events.push_back(std::move(sb_));
          sb_ = {};
          if (b == kSe)
            state_ = State::Data;
          else
            afterIac(b, data, events);
        }
        break;
    }
  }
}

void Decoder::afterIac(uint8_t b, std::string& data, std::vector<Event>& events) {
  // Doubled 0xFF in data: FF FF yields a single 0xFF data byte.
  if (b == kIac) {
    data.push_back(static_cast<char>(b));
    state_ = State::Data;
  } else if (b == kWill || b == kWont || b == kDo || b == kDont) {
    verb_ = b;
    state_ = State::Verb;
  } else if (b == kSb) {
    state_ = State::SbOption;
  } else {
    // Any other command byte, such as NOP or GA, becomes a Command event with option 0.
    events.push_back({Event::Kind::Command, b, 0, {}});
    state_ = State::Data;
  }
}

std::string escape(const uint8_t* data, std::size_t n) {
  std::string out;
  out.reserve(n + 8);
  for (std::size_t i = 0; i < n; ++i) {
    out.push_back(static_cast<char>(data[i]));
    if (data[i] == kIac) out.push_back(static_cast<char>(kIac));
  }
  return out;
}

std::string negotiation(uint8_t verb, uint8_t option) {
  return {static_cast<char>(kIac), static_cast<char>(verb), static_cast<char>(option)};
}

std::string subnegotiation(uint8_t option, const std::string& payload) {
  std::string out{static_cast<char>(kIac), static_cast<char>(kSb), static_cast<char>(option)};
  // The payload is escaped so that a 0xFF in it cannot be read as the closing IAC SE.
  out += escape(payload);
  out += static_cast<char>(kIac);
  out += static_cast<char>(kSe);
  return out;
}

std::string comPort(uint8_t command, const std::string& value) {
  // Example: comPort(kSetBaudRate, bigEndian32(9600)) gives IAC SB 44 1 00 00 25 80 IAC SE, since
  // 9600 is 0x2580.
  return subnegotiation(kComPort, std::string(1, static_cast<char>(command)) + value);
}

std::string bigEndian32(uint32_t v) {
  return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
          static_cast<char>(v)};
}

uint32_t readBigEndian32(const std::string& s) {
  if (s.size() != 4) return 0;
  uint32_t v = 0;
  // Example: bytes 00 01 C2 00 give 0x1C200, that is 115200.
  for (char c : s) v = v << 8 | static_cast<uint8_t>(c);
  return v;
}

}  // namespace veltrix::telnet
