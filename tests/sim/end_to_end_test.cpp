// veltrix read and download against rxsim on a real pseudo-terminal (real time: a session
// takes a second or two).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "programs.h"
#include "support/support.h"

namespace veltrix {
namespace {

using test::slurp;

// rxsim started from this build.
TEST(EndToEnd, DownloadThenReadReturnsTheIdenticalFile) {
  // For each model: create a default file with "new", download it to a simulator whose state lives
  // in the temporary folder, read it back and compare.
  for (const char* model : {"RX05", "RX13"}) {
    test::TempDir dir;
    const std::string file = dir.file(std::string("a.") + model);
    ASSERT_EQ(veltrix(std::string("new ") + model + " -o " + file).exitCode, 0);
    Rxsim sim(std::string(model) + " --state " + dir.file("state"));
    ASSERT_FALSE(sim.path().empty());
    const auto down = veltrix("download " + file + " --port " + sim.path() + " --verify");
    EXPECT_EQ(down.exitCode, 0) << down.err;
    EXPECT_NE(down.err.find("Download: Downloaded completely!"), std::string::npos) << down.err;
    const auto up =
        veltrix("read --port " + sim.path() + " --model " + model + " -o " + dir.file("b"));
    ASSERT_EQ(up.exitCode, 0) << up.err;
    const std::string original = slurp(file), back = slurp(dir.file(std::string("b.") + model));
    // The download wrote its checksums into what it sent; the read brings them back.
    ASSERT_EQ(back.size(), original.size()) << model;
    // Every byte except the pairs at 510-511 and 766-767 must match, and the length is unchanged.
    for (std::size_t i = 0; i < original.size(); ++i)
      if (i != 510 && i != 511 && i != 766 && i != 767) {
        EXPECT_EQ(back[i], original[i]) << model << " byte " << i;
      }
    // The pair at 510 and 511 must sum to 0xFF modulo 256, for example 0x12 and 0xED.
    EXPECT_EQ((static_cast<uint8_t>(back[510]) + static_cast<uint8_t>(back[511])) & 0xFF, 0xFF);
  }
}

// Each simulator misbehaviour must give exit 1, exactly one line on standard error (its message),
// and no x.RX07 file.
TEST(EndToEnd, FailuresShowTheirMessageOnceAndExitOne) {
  struct Case {
    const char* rxsim;
    const char* command;
    const char* message;
  } cases[] = {
      {"RX07 --answer-as RX08", "read --model RX07",
       "Read Scanner Settings: Scanner type is not match!"},
      {"RX07 --refuse READ_U", "read --user-defined --model RX07", "Error: Failed to read!"},
      {"RX07 --ignore-update", "read --model RX07",
       "Error: Failed to read, would you like to retry? [no]"},
      // Noise that never ends its line: four model queries give up on it, then the message.
      {"RX07 --babble", "read --model RX07", "Read Scanner Settings: Communication error!"},
  };
  int n = 0;
  for (const auto& c : cases) {
    // n numbers the cases from 1 for the failure messages.
    ++n;
    test::TempDir dir;
    Rxsim sim(c.rxsim);
    const auto r =
        veltrix(std::string(c.command) + " --port " + sim.path() + " -o " + dir.file("x"));
    EXPECT_EQ(r.exitCode, 1) << "case " << n << ": " << r.err;
    EXPECT_EQ(r.err, std::string(c.message) + "\n") << "case " << n;
    EXPECT_FALSE(std::ifstream(dir.file("x.RX07")).good())
        << "case " << n << ": no file after a failed read";
  }
}

TEST(EndToEnd, IdentifyAndUsageErrors) {
  // identify prints the model line and the firmware string the simulator was given. The test
  // expects exit 2 for --baud 14400, a port named COM3, and a "sim:" port with --user-defined.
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
