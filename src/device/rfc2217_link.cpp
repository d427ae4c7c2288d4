#include "device/rfc2217_link.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "base/people.h"

namespace veltrix {

namespace {

using namespace telnet;

// Bytes taken from the stream at a time; a purge takes at most kPurgeLimit (link.h), so a
// server that never stops sending cannot hold it.
constexpr int kChunk = 4096;
// Answers nobody claims (a late one, a server answering twice) are dropped beyond this.
constexpr std::size_t kMaxAnswers = 16;

// One line setting as asked of the server, and how to name what it answered.
struct Ask {
  uint8_t command;
  std::string value;
  const char* setting;
  std::string (*show)(const std::string& value);
};

std::string showBaud(const std::string& v) {
  return v.size() == 4 ? std::to_string(readBigEndian32(v)) : "an unreadable value";
}

std::string byteOf(const std::string& v) {
  return v.size() == 1 ? std::to_string(static_cast<uint8_t>(v[0])) : "an unreadable value";
}

std::string showNamed(const std::string& v, const std::vector<const char*>& names) {
  if (v.size() == 1 && static_cast<uint8_t>(v[0]) < names.size() &&
      names[static_cast<uint8_t>(v[0])] != nullptr)
    return names[static_cast<uint8_t>(v[0])];
  return byteOf(v);
}

std::string showDataSize(const std::string& v) { return byteOf(v) + " bits"; }
std::string showParity(const std::string& v) {
  return showNamed(v, {nullptr, "none", "odd", "even", "mark", "space"});
}
std::string showStopSize(const std::string& v) { return showNamed(v, {nullptr, "1", "2", "1.5"}); }
std::string showFlow(const std::string& v) {
  return showNamed(v, {nullptr, "none", "Xon/Xoff", "hardware"});
}

std::string singleByte(uint8_t b) { return std::string(1, static_cast<char>(b)); }

// The line settings as SET-* commands. DTR and RTS are left to the server: the protocol needs
// no change of them, and servers in front of pseudo-terminals cannot set them.
std::vector<Ask> asksFor(const PortSettings& s) {
  const uint8_t parity = s.parity == Parity::Even  ? kParityEven
                         : s.parity == Parity::Odd ? kParityOdd
                                                   : kParityNone;
  const uint8_t flow = s.flow == FlowControl::Hardware  ? kControlHardware
                       : s.flow == FlowControl::XonXoff ? kControlXonXoff
                                                        : kControlNoFlow;
  return {
      {kSetBaudRate, bigEndian32(static_cast<uint32_t>(s.baud())), "baud rate", showBaud},
      {kSetDataSize, singleByte(s.dataBits == 7 ? 7 : 8), "data bits", showDataSize},
      {kSetParity, singleByte(parity), "parity", showParity},
      {kSetStopSize, singleByte(s.stopBits == 2 ? 2 : 1), "stop bits", showStopSize},
      {kSetControl, singleByte(flow), "flow control", showFlow},
  };
}

}  // namespace

Rfc2217Link::Rfc2217Link(std::unique_ptr<Link> stream, Clock& clock, std::string name,
                         WarningSink warn)
    : stream_(std::move(stream)), clock_(clock), name_(std::move(name)), warn_(std::move(warn)) {}

void Rfc2217Link::send(const std::string& wire) {
  if (stream_->write(wire) < 0) fault_ = true;
}

int Rfc2217Link::pump() {
  uint8_t raw[kChunk];
  const int r = stream_->read(raw, kChunk);
  if (r <= 0) return r;
  std::vector<Event> events;
  decoder_.feed(raw, static_cast<std::size_t>(r), data_, events);
  for (const Event& e : events) handle(e);
  return r;
}

void Rfc2217Link::handle(const Event& e) {
  if (e.kind == Event::Kind::Negotiation) {
    // Agree to what we asked for or can do, refuse the rest; answer only a change of state,
    // so that two sides never echo each other's answers for ever.
    const uint8_t o = e.option;
    Side* ours = o == kComPort           ? &comPort_
                 : o == kBinary          ? &weBinary_
                 : o == kSuppressGoAhead ? &weSga_
                                         : nullptr;
    // The server offering the COM port option too is harmless; echo and anything else would
    // change the data, so they are declined.
    Side* theirs = o == kComPort           ? &theyComPort_
                   : o == kBinary          ? &theyBinary_
                   : o == kSuppressGoAhead ? &theySga_
                                           : nullptr;
    switch (e.verb) {
      case kDo:
        if (ours == nullptr) {
          send(negotiation(kWont, o));
        } else {
          if (*ours == Side::Off) send(negotiation(kWill, o));
          *ours = Side::On;
        }
        break;
      case kDont:
        if (ours != nullptr && *ours == Side::On) send(negotiation(kWont, o));
        if (ours != nullptr) *ours = Side::Off;
        if (o == kComPort) comPortRefused_ = true;
        break;
      case kWill:
        if (theirs == nullptr) {
          send(negotiation(kDont, o));
        } else {
          if (*theirs == Side::Off) send(negotiation(kDo, o));
          *theirs = Side::On;
        }
        break;
      case kWont:
        if (theirs != nullptr && *theirs == Side::On) send(negotiation(kDont, o));
        if (theirs != nullptr) *theirs = Side::Off;
        break;
      default:
        break;
    }
    return;
  }
  if (e.kind != Event::Kind::Subnegotiation || e.option != kComPort || e.payload.empty()) return;
  // Answers to our settings are kept for whoever waits for them; line and modem state
  // notifications, flow-control suspends, purge answers and signatures are taken out of the
  // data and otherwise ignored.
  const uint8_t code = static_cast<uint8_t>(e.payload[0]);
  if (code < kServerReply + kSetBaudRate || code > kServerReply + kSetControl) return;
  if (answers_.size() >= kMaxAnswers) answers_.pop_front();
  answers_.push_back({static_cast<uint8_t>(code - kServerReply), e.payload.substr(1)});
}

bool Rfc2217Link::awaitAnswer(uint8_t command, int64_t deadlineMs, std::string& value) {
  for (;;) {
    const auto it = std::find_if(answers_.begin(), answers_.end(),
                                 [command](const Answer& a) { return a.command == command; });
    if (it != answers_.end()) {
      value = it->value;
      answers_.erase(it);
      return true;
    }
    if (fault_ || !stream_->waitReadable(deadlineMs)) return false;
    if (pump() < 0) fault_ = true;
  }
}

bool Rfc2217Link::applyLine(const PortSettings& settings, std::string& error) {
  const std::vector<Ask> asks = asksFor(settings);
  std::string wire;
  for (const Ask& a : asks) wire += comPort(a.command, a.value);
  send(wire);
  // Servers answer in order; each answer gets its own wait from the one before, and once one
  // has not come the rest are taken only if they are already there.
  int64_t deadline = clock_.nowMs() + kAnswerWaitMs;
  for (const Ask& a : asks) {
    std::string got;
    const bool answered = awaitAnswer(a.command, deadline, got);
    if (answered) deadline = clock_.nowMs() + kAnswerWaitMs;
    if (!answered) {
      if (fault_) {
        error = name_ + ": the device server closed the connection";
        return false;
      }
      if (warn_)
        warn_(name_ + ": the device server did not confirm the " + a.setting + " (" +
              a.show(a.value) + ")");
      continue;
    }
    if (got != a.value) {
      error = name_ + ": the device server set the " + a.setting + " to " + a.show(got) +
              " instead of " + a.show(a.value);
      return false;
    }
  }
  baud_ = settings.baud();
  return true;
}

OpenError Rfc2217Link::start(const PortSettings& settings, std::string& error) {
  baud_ = settings.baud();
  // We ask for the option (a server such as ser2net does not offer it but accepts it), and
  // for 8-bit data without go-ahead both ways: without BINARY a server may turn CR into CR NUL.
  comPort_ = weBinary_ = theyBinary_ = weSga_ = theySga_ = Side::Requested;
  send(negotiation(kWill, kComPort) + negotiation(kWill, kBinary) + negotiation(kDo, kBinary) +
       negotiation(kWill, kSuppressGoAhead) + negotiation(kDo, kSuppressGoAhead));
  const int64_t deadline = clock_.nowMs() + kAnswerWaitMs;
  while (comPort_ == Side::Requested && !comPortRefused_ && !fault_) {
    if (!stream_->waitReadable(deadline)) break;
    if (pump() < 0) fault_ = true;
  }
  if (!fault_ && comPortRefused_) {
    error = name_ + ": the device server refuses the COM port option (RFC 2217)";
    return OpenError::SettingsRefused;
  }
  if (!fault_ && comPort_ != Side::On) {
    if (warn_)
      warn_(name_ + ": the device server did not answer the COM port option; the line " +
            "settings were not sent");
    return OpenError::None;
  }
  if (!fault_ && applyLine(settings, error)) return OpenError::None;
  if (!fault_) return OpenError::SettingsRefused;
  error = name_ + ": the device server closed the connection";
  return OpenError::CannotOpen;
}

bool Rfc2217Link::setLine(const PortSettings& settings, std::string& error) {
  if (comPort_ != Side::On) {
    error = name_ + ": the device server does not take line settings";
    return false;
  }
  answers_.clear();  // late answers to earlier settings must not pass for these
  return applyLine(settings, error);
}

int Rfc2217Link::write(const uint8_t* data, int n) {
  if (n <= 0 || data == nullptr) return 0;
  const std::string wire = escape(data, static_cast<std::size_t>(n));
  const int w = stream_->write(wire);
  if (w < 0) return -1;
  if (w == static_cast<int>(wire.size())) return n;
  // The time-out cut the write short: count the data bytes that went out whole, and finish a
  // doubled 0xFF cut in half, or the server would read the next byte as a command.
  int sent = 0;
  for (int at = 0; at < w; ++sent) {
    if (data[sent] != kIac) {
      ++at;
      continue;
    }
    if (at + 1 == w) {
      const uint8_t iac = kIac;
      if (stream_->write(&iac, 1) != 1) fault_ = true;
    }
    at += 2;
  }
  return sent;
}

int Rfc2217Link::read(uint8_t* buffer, int n) {
  if (n <= 0 || buffer == nullptr) return 0;
  if (dataAt_ == data_.size()) {
    data_.clear();
    dataAt_ = 0;
    if (!fault_ && pump() < 0) fault_ = true;
  }
  const std::size_t k = std::min(data_.size() - dataAt_, static_cast<std::size_t>(n));
  if (k == 0) return fault_ ? -1 : 0;
  std::memcpy(buffer, data_.data() + dataAt_, k);
  dataAt_ += k;
  return static_cast<int>(k);
}

bool Rfc2217Link::waitReadable(int64_t deadlineMs) {
  for (;;) {
    if (dataAt_ < data_.size() || fault_) return true;
    // What woke us may have been Telnet commands only: then wait on.
    if (!stream_->waitReadable(deadlineMs)) return false;
    const int r = pump();
    if (r < 0) fault_ = true;
    if (r == 0 && clock_.nowMs() >= deadlineMs) return false;
  }
}

void Rfc2217Link::purge() {
  // The server drops what it got from the scanner and has not sent yet; we drop what it did
  // send. Its commands in there are still handled.
  send(comPort(kPurgeData, singleByte(kPurgeReceived)));
  for (std::size_t taken = 0; taken < kPurgeLimit && !fault_;) {
    const int r = pump();
    if (r < 0) fault_ = true;
    if (r <= 0) break;
    taken += static_cast<std::size_t>(r);
  }
  data_.clear();
  dataAt_ = 0;
}

OpenResult startRfc2217(std::unique_ptr<Link> stream, const PortSettings& settings, Clock& clock,
                        const std::string& name, const WarningSink& warn) {
  OpenResult result;
  auto link = std::make_unique<Rfc2217Link>(std::move(stream), clock, name, warn);
  std::string error;
  result.error = link->start(settings, error);
  if (result.error != OpenError::None) {
    result.reason = error;
    return result;
  }
  result.link = std::move(link);
  return result;
}

}  // namespace veltrix
