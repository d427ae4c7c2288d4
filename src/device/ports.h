// Port strings, the transports they select, and the serial ports present on this machine.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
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

// The choices of the COM settings dialog ("COM Port Properties"), for every front end that
// offers them: the GUI's dialog and the CLI's line options.

// Why the dialog is shown.
enum class SessionPurpose { Tool = 0, Read = 1, Download = 2 };

// "ComSettingDlg" (no settings-type group) or "ComSettingDlg1".
enum class ComTemplate { Plain, WithSettingsType };
ComTemplate comTemplateFor(int modelId);
const char* comTemplateName(ComTemplate t);

inline constexpr const char* kComDialogCaption = "COM Port Properties";

// The lists, in index order.
const std::vector<std::string>& baudItems();      // "115200" ... "600"
const std::vector<std::string>& dataBitsItems();  // "7", "8"
const std::vector<std::string>& parityItems();    // "None", "Even", "Odd"
const std::vector<std::string>& stopBitsItems();  // "1 Stop Bit", "2 Stop Bits"
const std::vector<std::string>& flowItems();      // "None", "Hardware", "Xon/Xoff"

// Line options as typed on a command line ("--parity even"); empty for an unknown word.
std::optional<Parity> parityFromText(const std::string& text);     // none, even, odd
std::optional<FlowControl> flowFromText(const std::string& text);  // none, hardware, xonxoff
// Fills the line settings of `out` from command-line values; fails with the reason when one is
// not offered by the dialog (a baud rate outside the list, 9 data bits ...), leaving `out` as
// it was.
Status lineSettingsFromText(int baud, int dataBits, const std::string& parity, int stopBits,
                            const std::string& flow, PortSettings& out);

// The port field takes a serial device path, a listed port, the demo scanner, or a COM number.
// A number is kept within 1..255 as it is typed (above 255 reads 255, 0 or less reads 1); other
// text is left as it is.
std::string clampPortNumber(const std::string& typed);
// The port string a field's text stands for: a COM number n is the n-th serial port
// /dev/ttyS(n-1); other text is taken as it is, without surrounding blanks.
std::string portFromText(const std::string& text);

}  // namespace veltrix
