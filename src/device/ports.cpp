/*
 * Turns port strings into a scheme and an address, opens links through a table of opener functions
 * keyed by scheme, lists this machine's serial devices from sysfs and /dev outside Windows, and
 * checks the COM dialog's line settings and port field. LinkFactory::open parses settings.port
 * with parsePortName, finds the scheme in transports_, and passes the parsed name, the settings
 * and the factory's clock to that opener. parsePortName has already run splitHostPort on "tcp" and
 * "rfc2217" addresses, so a malformed HOST:PORT fails before any opener runs. The rfc2217 opener
 * holds the same WarningSink object as the factory, so setWarningSink also reaches it.
 */
#include "device/ports.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>

#include "device/system_links.h"
#include "model/caps.h"
#include "model/models.h"

namespace veltrix {

namespace fs = std::filesystem;

namespace {

// "COM" (any case) followed by a port number 1..255.
bool isComName(const std::string& text) {
  // Four to six characters allows "COM" plus one to three digits, so "COM1000" is refused before
  // stoi and stoi stays well inside int.
  if (text.size() < 4 || text.size() > 6) return false;
  for (int i = 0; i < 3; ++i)
    if (std::toupper(static_cast<unsigned char>(text[i])) != "COM"[i]) return false;
  // Only digits may follow, so stoi cannot throw here; a sign or a blank after "COM" is refused.
  if (!std::all_of(text.begin() + 3, text.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return false;
  // Leading zeros count: "com007" gives 7 and is accepted, "COM000" gives 0 and "COM256" gives
  // 256, both refused.
  const int n = std::stoi(text.substr(3));
  return n >= 1 && n <= 255;
}

}  // namespace

Result<HostPort> splitHostPort(const std::string& scheme, const std::string& address) {
  // The last colon splits, so "[::1]:4001" gives host "[::1]" and port "4001"; a colon first
  // (empty host) or last (empty port) is refused.
  const auto colon = address.rfind(':');
  if (colon == std::string::npos || colon == 0 || colon + 1 == address.size())
    return Status::failed("\"" + scheme + ":" + address + "\": expected " + scheme + ":HOST:PORT");
  HostPort out{address.substr(0, colon), address.substr(colon + 1)};
  std::string& host = out.host;
  // Brackets are stripped only around at least one character, so the host "[]" stays as it is.
  if (host.size() > 2 && host.front() == '[' && host.back() == ']')
    host = host.substr(1, host.size() - 2);
  const std::string& port = out.port;
  // At most five digits keeps stoi within int before the range test: "00080" reads as 80, "65536"
  // and "0" are refused.
  const bool digits = port.size() <= 5 && std::all_of(port.begin(), port.end(),
                                                      [](char c) { return c >= '0' && c <= '9'; });
  if (!digits || std::stoi(port) < 1 || std::stoi(port) > 65535)
    return Status::failed("\"" + scheme + ":" + address +
                          "\": the TCP port must be a number from 1 to 65535");
  return out;
}

Result<PortName> parsePortName(const std::string& text) {
  if (text.empty()) return Status::failed("no port given");
  // The scheme ends at the first colon: "tcp:host:4001" gives scheme "tcp" and address
  // "host:4001".
  const auto colon = text.find(':');
  // A leading '/' always means a device path, so "/dev/x:y" is never split into a scheme.
  if (text[0] != '/' && colon != std::string::npos && colon > 0) {
    const std::string scheme = text.substr(0, colon);
    // A lower-case word that may end in digits ("rfc2217"); never a drive letter's "C:".
    const bool word = scheme[0] >= 'a' && scheme[0] <= 'z' &&
                      std::all_of(scheme.begin(), scheme.end(), [](char c) {
                        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
                      });
    if (word) {
      // Any lower-case word is accepted as a scheme here; an unregistered one is refused only by
      // LinkFactory::open.
      PortName out{scheme, text.substr(colon + 1)};
      if (out.address.empty())
        return Status::failed("\"" + text + "\": nothing after \"" + scheme + ":\"");
      if (scheme == "tcp" || scheme == "rfc2217") {
        // This only validates: the split is dropped and the opener receives the whole address.
        if (auto split = splitHostPort(scheme, out.address); !split) return split.status();
      }
      return out;
    }
  }
#ifdef _WIN32
  // Windows names serial ports COM1..COM255 and opens every one of them, COM10 and above
  // included, through the device namespace "\\.\COMn".
  std::string com = text;
  // The device-namespace prefix is removed first so "\\.\COM12" and "COM12" both reach the same
  // test; the digits are kept as typed, "com007" becoming "\\.\COM007".
  if (com.compare(0, 4, "\\\\.\\") == 0) com = com.substr(4);
  if (isComName(com)) return PortName{"serial", "\\\\.\\COM" + com.substr(3)};
  return Status::failed("\"" + text + "\" is not a port name; give a COM port, e.g. COM5");
#else
  // A Windows name given on Linux fails with the path to use instead, and is never taken as a
  // relative file name.
  if (isComName(text))
    return Status::failed("\"" + text +
                          "\" is a Windows port name; give the device path, e.g. /dev/ttyACM0");
  // A bare device name ("ttyUSB0") means the device node of that name.
  if (text.find('/') == std::string::npos) return PortName{"serial", "/dev/" + text};
  return PortName{"serial", text};
#endif
}

LinkFactory::LinkFactory(Clock& clock)
    : clock_(clock), warn_(std::make_shared<WarningSink>([](const std::string& text) {
        std::cerr << "warning: " << text << "\n";
      })) {
  transports_["serial"] = [](const PortName& n, const PortSettings& s, Clock& c) {
    return openSerialLink(n.address, s, c);
  };
  // Raw TCP ignores PortSettings: no line settings reach the far end.
  transports_["tcp"] = [](const PortName& n, const PortSettings&, Clock& c) {
    return openTcpLink(n.address, c);
  };
  // The lambda copies warn_, the shared pointer, so it keeps the factory's sink object alive and
  // sees a later setWarningSink.
  transports_["rfc2217"] = [warn = warn_](const PortName& n, const PortSettings& s, Clock& c) {
    // A failed TCP open is returned as it is; only a connected stream goes on to the RFC 2217
    // negotiation, labelled "rfc2217:HOST:PORT" in its messages.
    OpenResult r = openTcpLink(n.address, c, "rfc2217");
    if (!r) return r;
    return startRfc2217(std::move(r.link), s, c, "rfc2217:" + n.address, *warn);
  };
}

void LinkFactory::addTransport(const std::string& scheme, TransportOpener opener) {
  // A scheme already present, built-in ones included, is replaced.
  transports_[scheme] = std::move(opener);
}

bool LinkFactory::hasTransport(const std::string& scheme) const {
  return transports_.count(scheme) != 0;
}

OpenResult LinkFactory::open(const PortSettings& settings) {
  OpenResult result;
  // Both early failures below return this result, so they carry CannotOpen with a reason; an
  // opener's result is returned unchanged.
  result.error = OpenError::CannotOpen;
  const Result<PortName> name = parsePortName(settings.port);
  if (!name) {
    result.reason = name.message();
    return result;
  }
  const auto it = transports_.find(name->scheme);
  if (it == transports_.end()) {
    result.reason = "\"" + settings.port + "\": unknown port type \"" + name->scheme + ":\"";
    return result;
  }
  return it->second(*name, settings, clock_);
}

#ifndef _WIN32
// Windows lists its ports from the registry (win_link.cpp).
namespace {

std::string readLine(const fs::path& p) {
  std::ifstream in(p);
  std::string s;
  std::getline(in, s);
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' ')) s.pop_back();
  return s;
}

// The USB device above a tty's sysfs device: the first ancestor with idVendor.
std::string usbDescription(const fs::path& device, const fs::path& sysRoot) {
  std::error_code ec;
  // Resolving the sysfs link gives the real bus path, so walking parent_path climbs through the
  // USB device tree.
  fs::path p = fs::canonical(device, ec);
  if (ec) return {};
  const fs::path root = fs::canonical(sysRoot, ec);
  // The climb stops after eight levels, at the sysfs root or at the filesystem root.
  for (int depth = 0; depth < 8 && !p.empty() && p != root && p != p.root_path(); ++depth) {
    if (fs::exists(p / "idVendor", ec)) {
      std::string text = readLine(p / "manufacturer");
      const std::string product = readLine(p / "product");
      if (!product.empty()) text += (text.empty() ? "" : " ") + product;
      const std::string ids = readLine(p / "idVendor") + ":" + readLine(p / "idProduct");
      // Manufacturer "M", product "P", ids "1a2b:3c4d" give "M P (USB 1a2b:3c4d)"; with neither
      // text the result is "USB serial (USB 1a2b:3c4d)".
      return (text.empty() ? "USB serial" : text) + " (USB " + ids + ")";
    }
    p = p.parent_path();
  }
  return {};
}

}  // namespace

std::vector<PortInfo> enumeratePorts(const std::string& sysRootText,
                                     const std::string& devRootText) {
  const fs::path sysRoot(sysRootText), devRoot(devRootText);
  std::error_code ec;

  // /dev/serial/by-id names the device nodes after their USB descriptors.
  std::map<std::string, std::string> byId;
  // byId maps a node's file name, such as "ttyACM0", to its by-id link name; a missing directory
  // leaves the map empty.
  for (const auto& e : fs::directory_iterator(devRoot / "serial" / "by-id", ec)) {
    // A link that cannot be resolved is skipped.
    const fs::path target = fs::canonical(e.path(), ec);
    if (!ec) byId[target.filename().string()] = e.path().filename().string();
  }

  std::vector<PortInfo> out;
  std::set<std::string> seen;
  // A tty class entry is listed only when a node of the same name exists under devRoot.
  for (const auto& e : fs::directory_iterator(sysRoot / "class" / "tty", ec)) {
    const std::string name = e.path().filename().string();
    const fs::path node = devRoot / name;
    if (!fs::exists(node, ec)) continue;
    const fs::path device = e.path() / "device";
    std::string description;
    // The description falls back from USB descriptors to the by-id name to the driver name.
    if (fs::exists(device, ec)) {
      // On-board UART slots without hardware behind them report type 0.
      if (fs::exists(e.path() / "type", ec) && readLine(e.path() / "type") == "0") continue;
      description = usbDescription(device, sysRoot);
      if (description.empty() && byId.count(name)) description = byId[name];
      if (description.empty()) {
        const fs::path driver = fs::read_symlink(device / "driver", ec);
        const std::string d = ec ? std::string() : driver.filename().string();
        // No driver, "port" or "serial8250" reads "on-board serial port"; driver "pl011" reads
        // "serial port (pl011)".
        description = d.empty() || d == "port" || d == "serial8250" ? "on-board serial port"
                                                                    : "serial port (" + d + ")";
      }
    } else if (name.rfind("rfcomm", 0) == 0) {
      description = "Bluetooth serial port";
    } else {
      continue;  // consoles and pseudo-terminals
    }
    // Names listed here are remembered so the /dev scan below does not add them a second time.
    seen.insert(name);
    out.push_back({node.string(), description});
  }
  // Bluetooth ports bound by rfcomm may have no sysfs entry.
  for (const auto& e : fs::directory_iterator(devRoot, ec)) {
    const std::string name = e.path().filename().string();
    if (name.rfind("rfcomm", 0) == 0 && !seen.count(name))
      out.push_back({e.path().string(), "Bluetooth serial port"});
  }
  // Sorting compares path strings, so "/dev/ttyUSB10" comes before "/dev/ttyUSB2".
  std::sort(out.begin(), out.end(),
            [](const PortInfo& a, const PortInfo& b) { return a.path < b.path; });
  return out;
}

#endif  // _WIN32

std::string demoPort(const LinkFactory& links, int modelId) {
  // Empty when nothing registered "sim" or the model id is not valid; otherwise "sim:" followed by
  // the model's name.
  if (!links.hasTransport("sim") || !isValidModel(modelId)) return "";
  return "sim:" + std::string(modelName(modelId));
}

ComTemplate comTemplateFor(int modelId) {
  // Models in caps::noFirmwareVersion get the dialog without the settings-type group.
  return caps::noFirmwareVersion.contains(modelId) ? ComTemplate::Plain
                                                   : ComTemplate::WithSettingsType;
}

const char* comTemplateName(ComTemplate t) {
  return t == ComTemplate::Plain ? "ComSettingDlg" : "ComSettingDlg1";
}

// Built once on first call; lineSettingsFromText's message repeats this list of rates.
const std::vector<std::string>& baudItems() {
  static const std::vector<std::string> items = {"115200", "57600", "38400", "19200", "9600",
                                                 "4800",   "2400",  "1200",  "600"};
  return items;
}
const std::vector<std::string>& dataBitsItems() {
  static const std::vector<std::string> items = {"7", "8"};
  return items;
}
const std::vector<std::string>& parityItems() {
  static const std::vector<std::string> items = {"None", "Even", "Odd"};
  return items;
}
const std::vector<std::string>& stopBitsItems() {
  static const std::vector<std::string> items = {"1 Stop Bit", "2 Stop Bits"};
  return items;
}
const std::vector<std::string>& flowItems() {
  static const std::vector<std::string> items = {"None", "Hardware", "Xon/Xoff"};
  return items;
}

std::optional<Parity> parityFromText(const std::string& text) {
  // Only lower-case words match: "Even" gives nullopt.
  if (text == "none") return Parity::None;
  if (text == "even") return Parity::Even;
  if (text == "odd") return Parity::Odd;
  return std::nullopt;
}

std::optional<FlowControl> flowFromText(const std::string& text) {
  if (text == "none") return FlowControl::None;
  if (text == "hardware") return FlowControl::Hardware;
  if (text == "xonxoff") return FlowControl::XonXoff;
  return std::nullopt;
}

Status lineSettingsFromText(int baud, int dataBits, const std::string& parity, int stopBits,
                            const std::string& flow, PortSettings& out) {
  // A negative index from baudIndexOf means the rate is not offered.
  const int index = baudIndexOf(baud);
  if (index < 0)
    return Status::failed("baud rate " + std::to_string(baud) +
                          " is not offered (115200, 57600, 38400, 19200, 9600, 4800, 2400, "
                          "1200, 600)");
  if (dataBits != 7 && dataBits != 8) return Status::failed("data bits must be 7 or 8");
  if (stopBits != 1 && stopBits != 2) return Status::failed("stop bits must be 1 or 2");
  const std::optional<Parity> p = parityFromText(parity);
  if (!p) return Status::failed("parity must be none, even or odd");
  const std::optional<FlowControl> f = flowFromText(flow);
  if (!f) return Status::failed("flow control must be none, hardware or xonxoff");
  // Every check comes before any write, so a failure leaves `out` untouched; only these five
  // fields change.
  out.baudIndex = index;
  out.dataBits = dataBits;
  out.stopBits = stopBits;
  out.parity = *p;
  out.flow = *f;
  return Status::done();
}

namespace {

std::string trimmed(const std::string& text) {
  const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  auto from = std::find_if_not(text.begin(), text.end(), blank);
  // base() turns the reverse iterator into one past the last non-blank; all-blank text leaves from
  // at or after to, giving an empty string.
  auto to = std::find_if_not(text.rbegin(), text.rend(), blank).base();
  return from < to ? std::string(from, to) : std::string();
}

// An optional minus and at least one digit, blanks around allowed.
bool isPortNumber(const std::string& text) {
  const std::string t = trimmed(text);
  // digits is where the digits start: "-" alone fails because the size must exceed one, "  42 "
  // passes, "+5" fails.
  const std::size_t digits = !t.empty() && t[0] == '-' ? 1 : 0;
  return t.size() > digits && std::all_of(t.begin() + static_cast<std::ptrdiff_t>(digits), t.end(),
                                          [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::string clampPortNumber(const std::string& typed) {
  // Text that is not a number, blanks included, is returned unchanged.
  if (!isPortNumber(typed)) return typed;
  const std::string t = trimmed(typed);
  const bool negative = t[0] == '-';
  // Leading zeros aside, more than three digits is beyond 255 whatever follows.
  const std::string digits = t.substr(negative ? 1 : 0);
  const std::size_t first = std::min(digits.find_first_not_of('0'), digits.size());
  const std::string significant = digits.substr(first);
  // Any negative number and an all-zero number both read 1: "-3" and "000" give "1".
  if (negative || significant.empty()) return "1";
  // More than three significant digits is returned without stoi, so long input cannot overflow:
  // "0001000" gives "255".
  if (significant.size() > 3) return "255";
  return std::to_string(std::clamp(std::stoi(significant), 1, 255));
}

std::string portFromText(const std::string& text) {
  const std::string t = trimmed(text);
  // "5" gives "/dev/ttyS4", "0" is clamped to 1 and gives "/dev/ttyS0", "999" gives
  // "/dev/ttyS254".
  if (isPortNumber(t)) return "/dev/ttyS" + std::to_string(std::stoi(clampPortNumber(t)) - 1);
  return t;
}

}  // namespace veltrix
