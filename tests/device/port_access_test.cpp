// What a user is told when a serial port will not open for them, or falls silent right after it
// appeared: the permission checks on a real pseudo-terminal, opened by an unprivileged user.
#include "device/port_access.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "device/fd_link.h"
#include "device/session.h"
#include "harness.h"
#include "support/support.h"

namespace veltrix {
namespace {

bool has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// A pseudo-terminal whose device file is given an owner group and mode, as udev does for
// /dev/ttyACM0.
class OwnedPty {
 public:
  OwnedPty() {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ >= 0 && ::grantpt(master_) == 0 && ::unlockpt(master_) == 0)
      path_ = ::ptsname(master_);
  }
  ~OwnedPty() {
    if (master_ >= 0) ::close(master_);
  }
  const std::string& path() const { return path_; }
  bool give(gid_t group, mode_t mode) const {
    return ::chown(path_.c_str(), 0, group) == 0 && ::chmod(path_.c_str(), mode) == 0;
  }

 private:
  int master_ = -1;
  std::string path_;
};

// Runs `body` in a child process as user nobody, without supplementary groups, and returns
// what it returned.
std::string asNobody(const std::function<std::string()>& body) {
  int fds[2];
  if (::pipe(fds) != 0) return "pipe failed";
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    std::string out = "could not become nobody";
    if (::setgroups(0, nullptr) == 0 && ::setgid(65534) == 0 && ::setuid(65534) == 0) out = body();
    (void)!::write(fds[1], out.data(), out.size());
    ::_exit(0);
  }
  ::close(fds[1]);
  std::string out;
  char buf[512];
  for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) out.append(buf, n);
  ::close(fds[0]);
  ::waitpid(pid, nullptr, 0);
  return out;
}

TEST(PortAccess, PermissionDeniedNamesTheGroupAndTheFix) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to hand the device to another group";
  const struct group* dialout = ::getgrnam("dialout");
  if (!dialout) GTEST_SKIP() << "no dialout group";
  const gid_t gid = dialout->gr_gid;
  struct Case {
    const char* name;
    gid_t group;
    mode_t mode;
    PortAccess access;
    std::vector<std::string> said, notSaid;
  } cases[] = {
      {"group dialout, 0660",
       gid,
       0660,
       PortAccess::NoPermission,
       {"root:dialout (crw-rw----)", "you (nobody) are not in group \"dialout\"",
        "sudo usermod -aG dialout $USER", "log out and log in again"},
       {}},
      // Nobody to join: only the administrator can help.
      {"root only, 0600",
       0,
       0600,
       PortAccess::NoPermission,
       {"root:root (crw-------)", "udev rule"},
       {"usermod"}},
      {"open to all, 0666", gid, 0666, PortAccess::Ok, {}, {"usermod"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OwnedPty pty;
    ASSERT_FALSE(pty.path().empty());
    ASSERT_TRUE(pty.give(c.group, c.mode));
    const std::string path = pty.path();
    // What the check says, what a session's open says, and what `ports --check` says.
    const char sep = '\x1f';
    const std::string out = asNobody([&] {
      const PortCheck check = checkPortPermissions(path);
      std::string opened;
      {  // closed again before the full check, which a link holding the port would fail
        test::VirtualClock clock;
        const OpenResult open = openSerialLink(path, PortSettings{}, clock);
        opened = open ? "opened" : open.reason;
      }
      const PortCheck full = checkPortAccess(path);
      return std::to_string(static_cast<int>(check.access)) + sep +
             std::to_string(static_cast<int>(full.access)) + sep + check.hint + sep + opened + sep +
             full.hint;
    });
    std::vector<std::string> f;
    for (std::size_t at = 0;;) {
      const auto end = out.find(sep, at);
      f.push_back(out.substr(at, end - at));
      if (end == std::string::npos) break;
      at = end + 1;
    }
    ASSERT_EQ(f.size(), 5u) << out;
    const std::string access = std::to_string(static_cast<int>(c.access));
    EXPECT_EQ(f[0], access) << "permissions: " << f[2];
    EXPECT_EQ(f[1], access) << "full check: " << f[4];
    if (c.access == PortAccess::Ok) {
      EXPECT_EQ(f[3], "opened");
    }
    // The check, the session's open and `ports --check` say the same.
    for (const std::string& said : {f[2], f[3], f[4]}) {
      for (const std::string& s : c.said) EXPECT_TRUE(has(said, s)) << s << " in: " << said;
      for (const std::string& s : c.notSaid) EXPECT_FALSE(has(said, s)) << s << " in: " << said;
    }
  }
}

TEST(PortAccess, APortHeldByAnotherProgramPointsAtModemManagerAndASecondVeltrix) {
  OwnedPty pty;
  ASSERT_FALSE(pty.path().empty());
  test::VirtualClock clock;
  const OpenResult first = openSerialLink(pty.path(), PortSettings{}, clock);
  ASSERT_TRUE(first) << first.reason;
  const OpenResult second = openSerialLink(pty.path(), PortSettings{}, clock);
  ASSERT_FALSE(second);
  for (const char* s : {"in use by another program", "ModemManager", "second Veltrix"})
    EXPECT_TRUE(has(second.reason, s)) << s << " in: " << second.reason;
  const PortCheck check = checkPortAccess(pty.path());
  EXPECT_EQ(check.access, PortAccess::InUse);
  EXPECT_TRUE(has(check.hint, "ModemManager")) << check.hint;
}

TEST(PortAccess, MissingPathsAndFilesThatAreNoDevice) {
  test::TempDir dir;
  const std::string file = dir.file("plan.RX05");
  std::ofstream(file) << "x";
  const PortCheck missing = checkPortAccess(dir.file("ttyACM9"));
  EXPECT_EQ(missing.access, PortAccess::Missing);
  EXPECT_TRUE(has(missing.hint, "plugged in")) << missing.hint;
  EXPECT_EQ(checkPortAccess(file).access, PortAccess::NotADevice);
}

TEST(PortAccess, OnlyAPortThatJustAppearedIsSuspectedOfBeingProbed) {
  test::TempDir dir;
  const std::string fresh = dir.file("ttyACM0");
  std::ofstream(fresh) << "";
  EXPECT_TRUE(has(newPortHint(fresh), "ModemManager"));
  EXPECT_EQ(newPortHint(dir.file("gone")), "");
  // Pseudo-terminals are always new and nobody probes them.
  OwnedPty pty;
  ASSERT_FALSE(pty.path().empty());
  EXPECT_EQ(newPortHint(pty.path()), "");
}

// A scanner that does not answer on a port that appeared moments ago: "Communication error!"
// says who may be holding it; on any other port the message stays as it was.
TEST(PortAccess, CommunicationErrorOnANewPortSaysWhoMayHoldIt) {
  for (const bool fresh : {true, false}) {
    SCOPED_TRACE(fresh ? "new port" : "old port");
    test::SimHarness h(5);
    h.config.faults.silent = true;
    auto scanner = std::make_shared<sim::Scanner>(h.config);
    LinkOpener base = sim::simOpener(scanner, h.clock);
    LinkOpener opener = [base, fresh] {
      OpenResult r = base();
      if (fresh) r.quietHint = "ModemManager may be probing it";
      return r;
    };
    const std::string expected =
        std::string(msg::kCommError) + (fresh ? "\nModemManager may be probing it" : "");
    NoProgress progress;
    SessionEnv env{opener, h.clock, h.prompter, progress};
    SessionRequest read;
    read.direction = Direction::Read;
    EXPECT_EQ(runDeviceSession(h.doc, read, env), Outcome::Failed);
    ScannerIdentity who;
    EXPECT_EQ(identifyScanner(env, who), Outcome::Failed);
    EXPECT_EQ(h.prompter.texts(), (std::vector<std::string>{expected, expected}));
  }
}

}  // namespace
}  // namespace veltrix
