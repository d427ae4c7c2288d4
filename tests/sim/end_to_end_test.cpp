// veltrix read and download against rxsim on a real pseudo-terminal (real time: a session
// takes a second or two).
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

#include "support/support.h"

namespace veltrix {
namespace {

// rxsim as a child process; the device path is its first output line.
class Rxsim {
 public:
  explicit Rxsim(const std::string& args) {
    int fds[2];
    if (::pipe(fds) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(fds[1], STDOUT_FILENO);
      ::close(fds[0]);
      ::close(fds[1]);
      const std::string cmd = std::string("exec ") + RXSIM_PATH + " " + args;
      ::execl("/bin/sh", "sh", "-c", cmd.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(fds[1]);
    char c;
    while (::read(fds[0], &c, 1) == 1 && c != '\n') path_ += c;
    ::close(fds[0]);
  }
  ~Rxsim() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  const std::string& path() const { return path_; }

 private:
  pid_t pid_ = -1;
  std::string path_;
};

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

test::CommandResult veltrix(const std::string& args) {
  return test::runCommand(std::string(VELTRIX_PATH) + " " + args);
}

TEST(EndToEnd, DownloadThenReadReturnsTheIdenticalFile) {
  for (const char* model : {"RX05", "RX13"}) {
    test::TempDir dir;
    const std::string file = dir.file(std::string("a.") + model);
    ASSERT_EQ(veltrix(std::string("new ") + model + " -o " + file).exitCode, 0);
    Rxsim sim(std::string(model) + " --state " + dir.file("state"));
    ASSERT_FALSE(sim.path().empty());
    const auto down = veltrix("download " + file + " --port " + sim.path() + " --verify");
    EXPECT_EQ(down.exitCode, 0) << down.err;
    EXPECT_NE(down.err.find("Download: Downloaded completely!"), std::string::npos) << down.err;
    const auto up = veltrix("read --port " + sim.path() + " --model " + model + " -o " + dir.file("b"));
    ASSERT_EQ(up.exitCode, 0) << up.err;
    const std::string original = slurp(file), back = slurp(dir.file(std::string("b.") + model));
    // The download wrote its checksums into what it sent; the read brings them back.
    ASSERT_EQ(back.size(), original.size()) << model;
    for (std::size_t i = 0; i < original.size(); ++i)
      if (i != 510 && i != 511 && i != 766 && i != 767) {
        EXPECT_EQ(back[i], original[i]) << model << " byte " << i;
      }
    EXPECT_EQ((static_cast<uint8_t>(back[510]) + static_cast<uint8_t>(back[511])) & 0xFF, 0xFF);
  }
}

TEST(EndToEnd, FailuresShowTheirMessageOnceAndExitOne) {
  struct Case {
    const char* rxsim;
    const char* command;
    const char* message;
  } cases[] = {
      {"RX07 --answer-as RX08", "read --model RX07", "Read Scanner Settings: Scanner type is not match!"},
      {"RX07 --refuse READ_U", "read --user-defined --model RX07", "Error: Failed to read!"},
      {"RX07 --ignore-update", "read --model RX07", "Error: Failed to read, would you like to retry? [no]"},
  };
  int n = 0;
  for (const auto& c : cases) {
    ++n;
    test::TempDir dir;
    Rxsim sim(c.rxsim);
    const auto r = veltrix(std::string(c.command) + " --port " + sim.path() + " -o " + dir.file("x"));
    EXPECT_EQ(r.exitCode, 1) << "case " << n << ": " << r.err;
    EXPECT_EQ(r.err, std::string(c.message) + "\n") << "case " << n;
    EXPECT_FALSE(std::ifstream(dir.file("x.RX07")).good()) << "case " << n << ": no file after a failed read";
  }
}

TEST(EndToEnd, IdentifyAndUsageErrors) {
  Rxsim sim("RX06 --firmware \"RX06 UV:1.20\"");
  const auto who = veltrix("identify --port " + sim.path());
  EXPECT_EQ(who.exitCode, 0) << who.err;
  EXPECT_EQ(who.out, "Model: RX06B / RX06\nFirmware: RX06 UV:1.20\n");
  EXPECT_EQ(veltrix("identify --port " + sim.path() + " --baud 14400").exitCode, 2);
  EXPECT_EQ(veltrix("read --port COM3 --model RX06 -o x").exitCode, 2);
  EXPECT_EQ(veltrix("read --port sim:RX03 --model RX03 --user-defined -o x").exitCode, 2);
}

}  // namespace
}  // namespace veltrix
