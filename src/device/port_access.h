// Whether this user can open a serial device, and what to do when not. "Permission denied" on
// /dev/ttyACM0 the first time, and a port that ModemManager holds while it probes a new
// ttyACM, are the commonest first-run failures of a serial tool on Linux: the messages say
// which group owns the device and the command that fixes it, not only the system's word.
#pragma once

#include <string>

namespace veltrix {

enum class PortAccess {
  Ok,            // this user can open it
  Missing,       // no such device
  NotADevice,    // the path is not a character device
  NoPermission,  // the device's owner, group and mode keep this user out
  InUse,         // another program holds it
  Unknown        // not checked on this system, or an error the checks do not explain
};

struct PortCheck {
  PortAccess access = PortAccess::Unknown;
  std::string summary;  // one line for a port list: "ok", "no permission (group dialout)" ...
  std::string hint;     // what to do about it; empty when there is nothing to do
};

// Advice for an open of `path` that failed with the system error `err` (errno): for a
// permission error the group that owns the device, that this user is not in it, and the
// command that adds them; for a busy port the programs that may hold it. Empty when there is
// nothing to add to the system's own text.
std::string portOpenHint(const std::string& path, int err);

// Advice for a port that did not answer: when its device node appeared moments ago,
// ModemManager may still be probing it. Empty otherwise.
std::string newPortHint(const std::string& path);

// The checks that need no open: the device exists, is a terminal device and this user may read
// and write it. Safe for a list of every port (opening a port can reset what is behind it).
PortCheck checkPortPermissions(const std::string& path);

// checkPortPermissions, then opens the port and closes it at once, to find a program holding
// it.
PortCheck checkPortAccess(const std::string& path);

}  // namespace veltrix
