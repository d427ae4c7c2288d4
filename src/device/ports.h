// Port strings, the transports they select, and the serial ports present on this machine.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/result.h"
#include "device/link.h"
#include "device/rfc2217_link.h"

namespace veltrix {

class Clock;

// A port string split into its transport and address:
//   "/dev/ttyACM0"     serial device (any path; "COM3" and bare names are refused)
//   "tcp:HOST:PORT"    raw TCP stream to a serial device server (line settings do not apply)
//   "rfc2217:HOST:PORT" a device server that takes the line settings (Telnet, RFC 2217)
//   "sim:RX05"         the built-in simulated scanner of that model
struct PortName {
  std::string scheme;   // "serial", "tcp", "sim" or another registered scheme
  std::string address;  // device path, "HOST:PORT", model name ...
};

// Splits a port string; a malformed one fails saying why.
Result<PortName> parsePortName(const std::string& text);

struct HostPort {
  std::string host;  // without the brackets of an IPv6 address
  std::string port;  // digits, 1..65535
};
// Splits the "HOST:PORT" of a network port ("[::1]:4001" for IPv6): the one parser of every
// transport that takes one. `scheme` names the port in the error.
Result<HostPort> splitHostPort(const std::string& scheme, const std::string& address);

// Opens a link from a port name, its settings and the clock waits run on.
using TransportOpener =
    std::function<OpenResult(const PortName& name, const PortSettings& settings, Clock& clock)>;

// Opens links by port string. Serial devices and TCP are built in; other schemes (the
// simulator's "sim") are registered by whoever links them, so this layer depends on none.
// One factory lives as long as the front end: registered transports may keep state between
// opens (a simulated scanner remembers what was downloaded to it).
class LinkFactory {
 public:
  explicit LinkFactory(Clock& clock);
  void addTransport(const std::string& scheme, TransportOpener opener);
  bool hasTransport(const std::string& scheme) const;

  // Opens settings.port. A malformed or unknown port string fails with CannotOpen.
  OpenResult open(const PortSettings& settings);

  // Where links send what went wrong without failing the open (a device server that did
  // not confirm a setting). Standard error unless set.
  void setWarningSink(WarningSink sink) { *warn_ = std::move(sink); }

  Clock& clock() { return clock_; }

 private:
  Clock& clock_;
  std::map<std::string, TransportOpener> transports_;
  std::shared_ptr<WarningSink> warn_;
};

// The demo scanner's port for a model ("sim:RX05") when the simulator is registered with the
// factory; empty otherwise.
std::string demoPort(const LinkFactory& links, int modelId);

// Something that opens the session's port afresh: a device session closes and reopens it
// between attempts.
using LinkOpener = std::function<OpenResult()>;
inline LinkOpener openerFor(LinkFactory& factory, PortSettings settings) {
  return [&factory, settings] { return factory.open(settings); };
}

// A serial device found on this machine.
struct PortInfo {
  std::string path;         // /dev/ttyUSB0
  std::string description;  // "Norvalink RX05 (USB 1a2b:3c4d)", the by-id name, or the driver
};

// Every serial device with a readable description: USB and ACM devices (vendor and product
// from sysfs), Bluetooth rfcomm devices, and on-board ports that have a real driver. The roots
// are parameters so tests can hand in a fake tree.
std::vector<PortInfo> enumeratePorts(const std::string& sysRoot = "/sys",
                                     const std::string& devRoot = "/dev");

}  // namespace veltrix
