#include "device/port_access.h"

#ifndef _WIN32
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <vector>
#endif

namespace veltrix {

#ifdef _WIN32

// Windows keeps no owner groups on COM ports; the system's "Access is denied" means another
// program has the port, which its own text says well enough.
std::string portOpenHint(const std::string&, int) { return {}; }
std::string newPortHint(const std::string&) { return {}; }
PortCheck checkPortPermissions(const std::string&) { return {}; }
PortCheck checkPortAccess(const std::string&) { return {}; }

#else

namespace {

// Said for a port another program holds, and for one that falls silent just after it appeared.
constexpr const char* kHeldAdvice =
    "ModemManager probes a new ttyACM port for a few seconds after it appears, or a second "
    "Veltrix may have it open. Wait a moment and try again; if it happens every time, stop "
    "ModemManager (sudo systemctl stop ModemManager) or add the udev rule from the README that "
    "tells it to leave your scanners alone.";

// "crw-rw----", as ls shows it.
std::string modeText(const struct stat& st) {
  std::string s = S_ISCHR(st.st_mode) ? "c" : S_ISDIR(st.st_mode) ? "d" : "-";
  const char* rwx = "rwxrwxrwx";
  for (int i = 0; i < 9; ++i) s += (st.st_mode & (0400 >> i)) ? rwx[i] : '-';
  return s;
}

std::string groupName(gid_t gid) {
  if (const struct group* g = ::getgrgid(gid)) return g->gr_name;
  return std::to_string(gid);
}

std::string userName(uid_t uid) {
  if (const struct passwd* p = ::getpwuid(uid)) return p->pw_name;
  return std::to_string(uid);
}

// The groups this process runs with: what decides whether an open succeeds now.
bool inSessionGroup(gid_t gid) {
  if (::getegid() == gid) return true;
  const int n = ::getgroups(0, nullptr);
  std::vector<gid_t> groups(n > 0 ? n : 0);
  if (n > 0 && ::getgroups(n, groups.data()) < 0) return false;
  return std::find(groups.begin(), groups.end(), gid) != groups.end();
}

// The group database: a user added with usermod is listed at once, but their running login
// gets the group only when they log in again.
bool listedInGroup(gid_t gid, uid_t uid) {
  const struct passwd* p = ::getpwuid(uid);
  if (!p) return false;
  if (p->pw_gid == gid) return true;
  const std::string name = p->pw_name;
  const struct group* g = ::getgrgid(gid);
  if (!g) return false;
  for (char** m = g->gr_mem; m && *m; ++m)
    if (name == *m) return true;
  return false;
}

// A group whose members may read and write the device: joining it is the fix.
bool groupOpensIt(const struct stat& st) { return (st.st_mode & 060) == 060 && st.st_gid != 0; }

std::string permissionHint(const std::string& path, const struct stat& st) {
  const std::string group = groupName(st.st_gid);
  const std::string owner = userName(st.st_uid);
  const std::string user = userName(::geteuid());
  const std::string what = path + " belongs to " + owner + ":" + group + " (" + modeText(st) + ")";
  if (groupOpensIt(st)) {
    if (inSessionGroup(st.st_gid))
      return what + " and you are in group \"" + group +
             "\", yet the device refused you: a site rule (AppArmor, SELinux) may deny it.";
    if (listedInGroup(st.st_gid, ::geteuid()))
      return what + ". You (" + user + ") were added to group \"" + group +
             "\" after this login started: log out and log in again (or run: newgrp " + group +
             ").";
    return what + " and you (" + user + ") are not in group \"" + group +
           "\". Fix: sudo usermod -aG " + group + " $USER, then log out and log in again.";
  }
  return what + ", which keeps you (" + user +
         ") out. Ask your administrator for a udev rule that gives your scanners to group "
         "dialout or to the logged-in user (TAG+=\"uaccess\"); the README shows one.";
}

// ModemManager's probing of a new port takes some seconds; a margin on top.
constexpr long kNewPortSeconds = 20;

bool isPseudoTerminal(const std::string& path) { return path.rfind("/dev/pts/", 0) == 0; }

}  // namespace

std::string portOpenHint(const std::string& path, int err) {
  if (err == EACCES || err == EPERM) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) return {};
    return permissionHint(path, st);
  }
  if (err == EBUSY || err == EWOULDBLOCK)
    return std::string("Another program holds it: ") + kHeldAdvice;
  return {};
}

std::string newPortHint(const std::string& path) {
  // Pseudo-terminals are new by nature and nobody probes them.
  if (isPseudoTerminal(path)) return {};
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return {};
  const long age = static_cast<long>(std::time(nullptr) - st.st_ctime);
  if (age < 0 || age > kNewPortSeconds) return {};
  return path + " appeared " + std::to_string(age) +
         " s ago and another program may be talking to it: " + kHeldAdvice;
}

PortCheck checkPortPermissions(const std::string& path) {
  PortCheck c;
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) {
    const int err = errno;
    c.access = err == ENOENT ? PortAccess::Missing : PortAccess::Unknown;
    c.summary = err == ENOENT ? "missing" : std::strerror(err);
    c.hint = err == ENOENT ? path +
                                 " does not exist: is the scanner plugged in and switched on? "
                                 "`veltrix ports` lists the ports found."
                           : path + ": " + std::strerror(err);
    return c;
  }
  if (!S_ISCHR(st.st_mode)) {
    c.access = PortAccess::NotADevice;
    c.summary = "not a device";
    c.hint = path + " is not a serial device.";
    return c;
  }
  if (::access(path.c_str(), R_OK | W_OK) != 0) {
    const int err = errno;
    if (err == EACCES || err == EPERM || err == EROFS) {
      c.access = PortAccess::NoPermission;
      c.summary =
          groupOpensIt(st) ? "no permission (group " + groupName(st.st_gid) + ")" : "no permission";
      c.hint = permissionHint(path, st);
    } else {
      c.summary = std::strerror(err);
      c.hint = path + ": " + c.summary;
    }
    return c;
  }
  c.access = PortAccess::Ok;
  c.summary = "ok";
  return c;
}

PortCheck checkPortAccess(const std::string& path) {
  PortCheck c = checkPortPermissions(path);
  if (c.access != PortAccess::Ok) return c;
  const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  int err = fd < 0 ? errno : 0;
  if (fd >= 0) {
    // The lock the links take: a Veltrix session on the port holds it.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) err = errno == EWOULDBLOCK ? EBUSY : errno;
    ::close(fd);
  }
  if (err == 0) {
    const std::string fresh = newPortHint(path);
    if (!fresh.empty()) c.hint = fresh;
    return c;
  }
  if (err == EBUSY) {
    c.access = PortAccess::InUse;
    c.summary = "in use";
  } else {
    c.access = err == EACCES || err == EPERM ? PortAccess::NoPermission : PortAccess::Unknown;
    c.summary = std::strerror(err);
  }
  const std::string hint = portOpenHint(path, err);
  c.hint = path + ": " + std::strerror(err) + (hint.empty() ? "" : "\n" + hint);
  return c;
}

#endif  // _WIN32

}  // namespace veltrix
