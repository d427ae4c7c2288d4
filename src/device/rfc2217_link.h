// "rfc2217:HOST:PORT": a serial device server that takes the line settings through the Telnet
// COM port control option (RFC 2217), so the scanner behind it is talked to at the rate the
// user picked, not at whatever the server was set up with.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "device/link.h"
#include "device/telnet.h"

namespace veltrix {

class Clock;

// Where a link says what went wrong without failing (a setting the server never confirmed).
using WarningSink = std::function<void(const std::string&)>;

// Serial data over a Telnet stream: data bytes 0xFF doubled on the way out and undoubled on the
// way in, the server's commands and notifications taken out of what the protocol reads.
// Time-outs and a dropped connection look exactly like a local port's.
class Rfc2217Link final : public Link {
 public:
  // How long each answer of the server is waited for.
  static constexpr int64_t kAnswerWaitMs = 3000;

  // `stream` is the raw connection to the server; `name` the port string, for messages.
  Rfc2217Link(std::unique_ptr<Link> stream, Clock& clock, std::string name, WarningSink warn);

  // Negotiates the option and sets the line. SettingsRefused, with the reason, when the server
  // refuses the option or a setting; CannotOpen when it drops the connection. A server that
  // answers nothing is warned about and used as it is: it then times out like a dead port.
  OpenError start(const PortSettings& settings, std::string& error);

  int write(const uint8_t* data, int n) override;
  int read(uint8_t* buffer, int n) override;
  bool waitReadable(int64_t deadlineMs) override;
  void purge() override;
  int baud() const override { return baud_; }
  bool setLine(const PortSettings& settings, std::string& error) override;

  // Whether the server accepted the COM port option.
  bool comPortAccepted() const { return comPort_ == Side::On; }

 private:
  enum class Side { Off, Requested, On };
  struct Answer {
    uint8_t command;
    std::string value;
  };
  int pump();  // takes what waits on the stream: bytes read, 0 none, -1 fault
  void handle(const telnet::Event& e);
  void send(const std::string& wire);
  bool awaitAnswer(uint8_t command, int64_t deadlineMs, std::string& value);
  bool applyLine(const PortSettings& settings, std::string& error);

  std::unique_ptr<Link> stream_;
  Clock& clock_;
  std::string name_;
  WarningSink warn_;
  telnet::Decoder decoder_;
  std::string data_;  // serial data received and not read yet
  std::size_t dataAt_ = 0;
  bool fault_ = false;
  std::deque<Answer> answers_;  // the server's answers to SET-* not claimed yet
  Side comPort_ = Side::Off;    // ours: we WILL the COM port option
  bool comPortRefused_ = false;
  Side weBinary_ = Side::Off, theyBinary_ = Side::Off;
  Side weSga_ = Side::Off, theySga_ = Side::Off;
  Side theyComPort_ = Side::Off;  // a server may offer the option as well
  int baud_ = 115200;
};

// Opens the option on a connected stream and sets the line up: the whole open of an rfc2217:
// port once its TCP connection stands. Refusals fail with SettingsRefused, a connection the
// server drops with CannotOpen.
OpenResult startRfc2217(std::unique_ptr<Link> stream, const PortSettings& settings, Clock& clock,
                        const std::string& name, const WarningSink& warn);

}  // namespace veltrix
