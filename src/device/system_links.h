// The links this system's own devices give: serial ports and TCP streams. POSIX builds them on
// file descriptors (fd_link.cpp), Windows on its communications and socket APIs (win_link.cpp);
// both keep the deadline and failure semantics of the Link interface.
#pragma once

#include <string>

#include "device/link.h"

namespace veltrix {

class Clock;

// Opens a serial device exclusively, applies the line settings and raises RTS and DTR (ports
// that refuse the modem lines, such as pseudo-terminals, still work). `path` is a device path
// on POSIX ("/dev/ttyACM0") and a device name on Windows ("\\.\COM7").
OpenResult openSerialLink(const std::string& path, const PortSettings& settings, Clock& clock);

// Connects a raw TCP stream to "HOST:PORT" (line settings do not apply). `scheme` names the
// port in messages ("rfc2217" when the stream carries Telnet).
OpenResult openTcpLink(const std::string& hostPort, Clock& clock,
                       const std::string& scheme = "tcp");

}  // namespace veltrix
