// The Telnet framing that serial device servers speak (the COM port control option of
// RFC 2217): commands and subnegotiations are cut out of the byte stream, 0xFF data bytes
// travel doubled. Shared by the rfc2217: link and the simulator's device server.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace veltrix::telnet {

constexpr uint8_t kIac = 255;
constexpr uint8_t kDont = 254;
constexpr uint8_t kDo = 253;
constexpr uint8_t kWont = 252;
constexpr uint8_t kWill = 251;
constexpr uint8_t kSb = 250;
constexpr uint8_t kSe = 240;

// Options.
constexpr uint8_t kBinary = 0;
constexpr uint8_t kSuppressGoAhead = 3;
constexpr uint8_t kComPort = 44;

// COM port commands as the client sends them; the server answers with the same code + 100.
enum ComCommand : uint8_t {
  kSignature = 0,
  kSetBaudRate = 1,
  kSetDataSize = 2,
  kSetParity = 3,
  kSetStopSize = 4,
  kSetControl = 5,
  kNotifyLineState = 6,
  kNotifyModemState = 7,
  kFlowControlSuspend = 8,
  kFlowControlResume = 9,
  kSetLineStateMask = 10,
  kSetModemStateMask = 11,
  kPurgeData = 12,
};
constexpr uint8_t kServerReply = 100;

// Values of SET-PARITY, SET-STOPSIZE, SET-CONTROL and PURGE-DATA.
constexpr uint8_t kParityNone = 1, kParityOdd = 2, kParityEven = 3;
constexpr uint8_t kControlNoFlow = 1, kControlXonXoff = 2, kControlHardware = 3;
constexpr uint8_t kPurgeReceived = 1;  // what the server got from the serial line

// What the decoder found besides data.
struct Event {
  enum class Kind { Negotiation, Subnegotiation, Command };
  Kind kind = Kind::Command;
  uint8_t verb = 0;     // WILL, WONT, DO, DONT; or the command byte (NOP, GA, ...)
  uint8_t option = 0;   // negotiations and subnegotiations
  std::string payload;  // a subnegotiation's bytes between the option and IAC SE, undoubled
};

// Splits a received byte stream into data and Telnet events. A command cut by a read boundary
// is kept until its remaining bytes arrive.
class Decoder {
 public:
  // A subnegotiation longer than this is cut: no server message needs more.
  static constexpr std::size_t kMaxPayload = 256;

  void feed(const uint8_t* in, std::size_t n, std::string& data, std::vector<Event>& events);

 private:
  enum class State { Data, Iac, Verb, SbOption, SbData, SbIac };
  void afterIac(uint8_t b, std::string& data, std::vector<Event>& events);
  State state_ = State::Data;
  uint8_t verb_ = 0;
  Event sb_;
};

// Data with every 0xFF doubled.
std::string escape(const uint8_t* data, std::size_t n);
inline std::string escape(const std::string& s) {
  return escape(reinterpret_cast<const uint8_t*>(s.data()), s.size());
}
// IAC verb option.
std::string negotiation(uint8_t verb, uint8_t option);
// IAC SB option payload IAC SE, with 0xFF in the payload doubled.
std::string subnegotiation(uint8_t option, const std::string& payload);
// A COM port command (or answer) with its value.
std::string comPort(uint8_t command, const std::string& value);

// Four bytes, most significant first (the baud rate's encoding).
std::string bigEndian32(uint32_t v);
uint32_t readBigEndian32(const std::string& s);  // 0 unless s holds exactly four bytes

}  // namespace veltrix::telnet
