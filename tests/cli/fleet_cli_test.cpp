// Several scanners at once: eight rxsim instances on pseudo-terminals, one answering as another
// model and one falling silent mid-transfer. The others succeed; the summary names the two.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <regex>
#include <set>

#include "support/support.h"
#include "veltrix_command.h"

namespace veltrix {
namespace {

using test::slurp;

using test::veltrix;

TEST(FleetCli, EightScannersAtOnceTwoOfThemFailing) {
  test::TempDir dir;
  ASSERT_EQ(veltrix("new RX05 -o " + dir.file("plan")).exitCode, 0);
  ASSERT_EQ(veltrix("set " + dir.file("plan.RX05") + " 'Scanner/Beeper Volume=Min'").exitCode, 0);
  std::vector<std::unique_ptr<test::RxsimProcess>> sims;
  std::string args = "download " + dir.file("plan.RX05") + " --jobs 8 --json";
  std::string listed = "# the rest of the floor\n", good;
  for (int i = 0; i < 8; ++i) {
    std::string sim = "RX05";
    if (i == 2) sim += " --answer-as RX09";
    if (i == 5) sim += " --stop-after 20";
    sims.push_back(std::make_unique<test::RxsimProcess>(RXSIM_BIN, sim));
    const std::string& path = sims.back()->path();
    ASSERT_FALSE(path.empty());
    // Four ports on the command line, four in a list.
    if (i < 4)
      args += " --port " + path;
    else
      listed += path + "\n";
    if (i != 2 && i != 5) good += " --port " + path;
  }
  test::spit(dir.file("ports"), listed);
  args += " --ports-from " + dir.file("ports");
  const auto r = veltrix(args);
  EXPECT_EQ(r.exitCode, 1) << r.err;
  for (int i = 0; i < 8; ++i) {
    const std::string& path = sims[static_cast<std::size_t>(i)]->path();
    const auto at = r.out.find("{\"event\":\"port-end\",\"port\":\"" + path + "\"");
    ASSERT_NE(at, std::string::npos) << path << "\n" << r.out;
    const std::string row = r.out.substr(at, r.out.find('\n', at) - at);
    if (i == 2) {
      EXPECT_NE(row.find("\"result\":\"failed\""), std::string::npos) << row;
      EXPECT_NE(row.find("Scanner type is not match!"), std::string::npos) << row;
    } else if (i == 5) {
      EXPECT_NE(row.find("\"result\":\"failed\""), std::string::npos) << row;
    } else {
      EXPECT_NE(row.find("\"result\":\"done\""), std::string::npos) << row;
      EXPECT_NE(row.find("\"firmware\":\"RX05 UV:1.50\""), std::string::npos) << row;
    }
  }

  // What the six hold reads back, one file per port; the table names each port.
  const auto back = veltrix("read --model RX05 -o " + dir.file("back") + good);
  ASSERT_EQ(back.exitCode, 0) << back.err << back.out;
  EXPECT_EQ(back.out.rfind("port", 0), 0u) << back.out;
  const std::string plan = slurp(dir.file("plan.RX05"));
  for (int i : {0, 1, 3, 4, 6, 7}) {
    std::string name = sims[static_cast<std::size_t>(i)]->path().substr(5);
    for (char& c : name)
      if (c == '/') c = '-';
    const std::string got = slurp(dir.file("back/" + name + ".RX05"));
    ASSERT_EQ(got.size(), plan.size()) << name;
    // The beeper byte travelled; the checksums at 510-511 are the download's own.
    EXPECT_EQ(got.substr(95, 1), plan.substr(95, 1)) << name;
    EXPECT_EQ(got.substr(0, 510), plan.substr(0, 510)) << name;
  }
}

TEST(FleetCli, IdentifyOnSeveralPortsAndUsage) {
  test::RxsimProcess a(RXSIM_BIN, "RX07"), b(RXSIM_BIN, "RX12 --firmware \"RX12 UV:1.31\"");
  const auto r = veltrix("identify --port " + a.path() + " --port " + b.path());
  EXPECT_EQ(r.exitCode, 0) << r.err;
  // The columns are as wide as the longest port name ("/dev/pts/9" beside "/dev/pts/10").
  EXPECT_TRUE(std::regex_search(r.out, std::regex(a.path() + " +RX07 +RX07 UV:1\\.50 "))) << r.out;
  EXPECT_TRUE(std::regex_search(r.out, std::regex(b.path() + " +RX12 +RX12 UV:1\\.31 "))) << r.out;
  EXPECT_EQ(veltrix("identify").exitCode, 2);
  EXPECT_EQ(veltrix("identify --port " + a.path() + " --port COM3").exitCode, 2);
  // A port number past 65535 is a usage error, not a connection to the wrapped number.
  const auto wrapped = veltrix("identify --port tcp:127.0.0.1:99999");
  EXPECT_EQ(wrapped.exitCode, 2) << wrapped.err;
  EXPECT_NE(wrapped.err.find("1 to 65535"), std::string::npos) << wrapped.err;
}

// Ports whose names map to one file name ("a b/x" and "a-b/x" are both "a-b-x") are read into
// files of their own; a port named twice is refused before any session starts.
TEST(FleetCli, ReadGivesEveryPortItsOwnFile) {
  test::TempDir dir;
  test::RxsimProcess a(RXSIM_BIN, "RX05"), b(RXSIM_BIN, "RX05"), c(RXSIM_BIN, "RX05");
  std::filesystem::create_directories(dir.file("a b"));
  std::filesystem::create_directories(dir.file("a-b"));
  std::filesystem::create_symlink(a.path(), dir.file("a b/x"));
  std::filesystem::create_symlink(b.path(), dir.file("a-b/x"));
  std::filesystem::create_symlink(c.path(), dir.file("abs"));
  const auto r = test::runCommand("cd '" + dir.path().string() + "' && " + VELTRIX_BIN +
                                  " read --model RX05 -o out --port 'a b/x' --port a-b/x --port '" +
                                  dir.file("abs") + "'");
  ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
  std::set<std::string> files;
  for (const auto& e : std::filesystem::directory_iterator(dir.file("out")))
    files.insert(e.path().filename().string());
  std::string abs = dir.file("abs");
  for (char& ch : abs)
    if (ch == '/') ch = '-';
  abs[0] = '_';  // never "-": the name would read as an option
  EXPECT_EQ(files, (std::set<std::string>{"a-b-x.RX05", "a-b-x_2.RX05", abs + ".RX05"}));

  for (const char* twice : {"--port sim:RX05 --port sim:RX05", "--port ttyS9 --port /dev/ttyS9"}) {
    const auto again =
        veltrix("read --model RX05 -o " + dir.file("out2") + " " + std::string(twice));
    EXPECT_EQ(again.exitCode, 2) << twice;
    EXPECT_NE(again.err.find("is named twice"), std::string::npos) << again.err;
  }
  EXPECT_FALSE(std::filesystem::exists(dir.file("out2")));
}

// A message with a line break stays on its port's row of the table; the JSON keeps it.
TEST(FleetCli, TheSummaryHasOneRowPerPort) {
  test::TempDir dir;
  const std::string odd = dir.file("no\nsuch");
  const std::string args = "identify --port '" + odd + "' --port " + dir.file("none");
  auto r = veltrix(args);
  EXPECT_EQ(r.exitCode, 1);
  ASSERT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 3) << r.out;
  EXPECT_NE(r.out.find(dir.file("no such")), std::string::npos) << r.out;
  r = veltrix(args + " --json");
  EXPECT_NE(r.out.find(dir.file("no\\nsuch")), std::string::npos) << r.out;
}

}  // namespace
}  // namespace veltrix
