// veltrix apply against rxsim: writes only where the scanner differs, never in check mode, and
// reports each port on its own; the JSON Lines stream of several ports at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

#include "support/support.h"
#include "veltrix_command.h"

namespace veltrix {
namespace {

using test::slurp;
using test::veltrix;

// The JSON Lines of a run: every line must be one whole object.
std::vector<nlohmann::json> jsonLines(const std::string& out) {
  std::vector<nlohmann::json> all;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    nlohmann::json e = nlohmann::json::parse(line, nullptr, false);
    EXPECT_TRUE(e.is_object()) << line;
    if (e.is_object()) all.push_back(std::move(e));
  }
  return all;
}

nlohmann::json portEnd(const std::vector<nlohmann::json>& all, const std::string& port) {
  for (const auto& e : all)
    if (e["event"] == "port-end" && e["port"] == port) return e;
  ADD_FAILURE() << "no port-end for " << port;
  return {};
}

int writeCount(const std::string& counter) { return std::stoi(slurp(counter)); }

// A plan with one setting off the factory value.
std::string beeperPlan(test::TempDir& dir) {
  EXPECT_EQ(veltrix("new RX05 -o " + dir.file("plan")).exitCode, 0);
  EXPECT_EQ(veltrix("set " + dir.file("plan.RX05") + " 'Scanner/Beeper Volume=Min'").exitCode, 0);
  return dir.file("plan.RX05");
}

TEST(ApplyCli, CheckThenChangeThenNothingToWrite) {
  test::TempDir dir;
  const std::string file = beeperPlan(dir);
  const std::string state = dir.file("scanner.state"), counter = dir.file("writes");
  auto sim = std::make_unique<test::RxsimProcess>(
      RXSIM_BIN, "RX05 --state " + state + " --count-writes " + counter);
  const std::string port = sim->path();
  ASSERT_EQ(veltrix("read --model RX05 -o " + dir.file("before") + " --port " + port).exitCode, 0);
  const std::string before = slurp(state);

  // Check mode: reads, says what would change, writes nothing.
  auto r = veltrix("apply " + file + " --port " + port + " --check --diff");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("would change"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("- Scanner > Beeper Volume : Max\n+ Scanner > Beeper Volume : Min\n"),
            std::string::npos)
      << r.out;
  EXPECT_EQ(writeCount(counter), 0);
  EXPECT_EQ(slurp(state), before);

  r = veltrix("apply " + file + " --port " + port + " --check --json");
  auto end = portEnd(jsonLines(r.out), port);
  EXPECT_EQ(end["result"], "would-change") << r.out;
  EXPECT_EQ(end["changed"], false);
  EXPECT_EQ(end["diff"],
            nlohmann::json::parse(
                R"([{"path":"Scanner > Beeper Volume","before":"Max","after":"Min"}])"));

  // The real run writes and verifies; the scanner then holds the plan.
  r = veltrix("apply " + file + " --port " + port);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find(" changed\n"), std::string::npos) << r.out;
  const int written = writeCount(counter);
  EXPECT_GT(written, 0);
  ASSERT_EQ(veltrix("read --model RX05 -o " + dir.file("after") + " --port " + port).exitCode, 0);
  EXPECT_EQ(slurp(dir.file("after.RX05")).substr(0, 510), slurp(file).substr(0, 510));

  // A second run has nothing to do and sends no write command.
  r = veltrix("apply " + file + " --port " + port + " --json");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  end = portEnd(jsonLines(r.out), port);
  EXPECT_EQ(end["result"], "unchanged") << r.out;
  EXPECT_EQ(end["changed"], false);
  EXPECT_TRUE(end["diff"].empty());
  EXPECT_EQ(writeCount(counter), written);
}

TEST(ApplyCli, RecipeMergesOnTopOfWhatTheScannerHolds) {
  test::TempDir dir;
  // The scanner holds a layout the recipe does not mention.
  ASSERT_EQ(veltrix("new RX05 -o " + dir.file("held")).exitCode, 0);
  ASSERT_EQ(
      veltrix("set " + dir.file("held.RX05") + " 'Interface/Alphabets Layout=AZERTY'").exitCode, 0);
  test::spit(dir.file("shop.recipe"), "# the shop's beeper\nScanner/Beeper Volume=Min\n");
  test::RxsimProcess sim(RXSIM_BIN, "RX05 --settings " + dir.file("held.RX05"));
  auto r = veltrix("apply --from " + dir.file("shop.recipe") + " --model RX05 --port " +
                   sim.path() + " --diff");
  ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
  EXPECT_NE(r.out.find("+ Scanner > Beeper Volume : Min"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("Alphabets Layout"), std::string::npos) << r.out;
  ASSERT_EQ(veltrix("read --model RX05 -o " + dir.file("back") + " --port " + sim.path()).exitCode,
            0);
  r = veltrix("settings " + dir.file("back.RX05") + " --page Interface");
  EXPECT_NE(r.out.find("Interface/Alphabets Layout = AZERTY\n"), std::string::npos) << r.out;
  r = veltrix("settings " + dir.file("back.RX05") + " --page Scanner");
  EXPECT_NE(r.out.find("Scanner/Beeper Volume = Min\n"), std::string::npos) << r.out;

  // A recipe the sheet refuses fails the port before anything is written.
  test::spit(dir.file("bad.recipe"), "Scanner/Aiming Timeout=5\n");
  const std::string counter = dir.file("writes");
  test::RxsimProcess other(RXSIM_BIN, "RX05 --count-writes " + counter);
  r = veltrix("apply --from " + dir.file("bad.recipe") + " --model RX05 --json --port " +
              other.path());
  EXPECT_EQ(r.exitCode, 1);
  const auto end = portEnd(jsonLines(r.out), other.path());
  EXPECT_EQ(end["error"]["class"], "refused-setting") << r.out;
  EXPECT_NE(end["error"]["message"].get<std::string>().find("disabled"), std::string::npos);
  EXPECT_EQ(writeCount(counter), 0);
}

// Eight ports at once, one of another model and one that dies in the middle of the download:
// those two fail alone, the others change; the stream stays whole lines in order per port.
TEST(ApplyCli, EightPortsAsJsonLines) {
  test::TempDir dir;
  const std::string file = beeperPlan(dir);
  std::vector<std::unique_ptr<test::RxsimProcess>> sims;
  std::string ports;
  for (int i = 0; i < 8; ++i) {
    std::string args = "RX05";
    if (i == 3) args += " --answer-as RX09";
    // An RX05 read moves 48 lines: this one falls silent twelve records into the download.
    if (i == 6) args += " --stop-after 60";
    sims.push_back(std::make_unique<test::RxsimProcess>(RXSIM_BIN, args));
    ports += " --port " + sims.back()->path();
  }
  const auto r = veltrix("apply " + file + " --jobs 8 --json" + ports);
  EXPECT_EQ(r.exitCode, 1) << r.err;
  const auto all = jsonLines(r.out);
  ASSERT_GE(all.size(), 2u);
  EXPECT_EQ(all.front()["event"], "start");
  EXPECT_EQ(all.back(), nlohmann::json::parse(R"({"event":"end","ok":6,"changed":6,"failed":2})"));

  std::map<std::string, std::vector<std::string>> seen;  // each port's events and phases
  for (const auto& e : all)
    if (e.contains("port"))
      seen[e["port"]].push_back(e["event"].get<std::string>() +
                                (e.contains("phase") ? ":" + e["phase"].get<std::string>() : ""));
  for (int i = 0; i < 8; ++i) {
    const std::string& port = sims[static_cast<std::size_t>(i)]->path();
    const auto& order = seen[port];
    ASSERT_GE(order.size(), 2u) << port;
    EXPECT_EQ(order.front(), "port-start");
    EXPECT_EQ(order.back(), "port-end");
    // Phases never go back.
    const std::vector<std::string> phases = {"read", "compare", "download", "verify"};
    std::size_t at = 0;
    for (const auto& ev : order) {
      if (ev.rfind("progress:", 0) != 0) continue;
      const auto p = std::find(phases.begin(), phases.end(), ev.substr(9)) - phases.begin();
      EXPECT_GE(static_cast<std::size_t>(p), at) << port << " " << ev;
      at = static_cast<std::size_t>(p);
    }
    const auto end = portEnd(all, port);
    if (i == 3) {
      EXPECT_EQ(end["result"], "failed");
      EXPECT_EQ(end["error"]["class"], "model-mismatch");
      EXPECT_EQ(end["error"]["message"],
                "Read Scanner Settings: Scanner type is not match! (the scanner is RX09, the "
                "settings are for RX05)");
    } else if (i == 6) {
      EXPECT_EQ(end["result"], "failed") << end;
      EXPECT_EQ(end["changed"], false);
      EXPECT_EQ(end["error"]["class"], "timeout") << end;
    } else {
      EXPECT_EQ(end["result"], "changed") << end;
      EXPECT_EQ(end["model"], "RX05");
      EXPECT_EQ(end["firmware"], "RX05 UV:1.50");
    }
  }
}

TEST(ApplyCli, IdentifyJsonInventoryWithHash) {
  test::TempDir dir;
  const std::string file = beeperPlan(dir);
  test::RxsimProcess a(RXSIM_BIN, "RX05"), b(RXSIM_BIN, "RX05 --settings " + file);
  const auto r = veltrix("identify --json --hash --port " + a.path() + " --port " + b.path());
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto all = jsonLines(r.out);
  const auto ea = portEnd(all, a.path()), eb = portEnd(all, b.path());
  EXPECT_EQ(ea["model"], "RX05");
  EXPECT_EQ(ea["firmware"], "RX05 UV:1.50");
  ASSERT_TRUE(ea["settings_sha256"].is_string());
  EXPECT_EQ(ea["settings_sha256"].get<std::string>().size(), 64u);
  // A scanner that drifted hashes differently.
  EXPECT_NE(ea["settings_sha256"], eb["settings_sha256"]);
  EXPECT_EQ(veltrix("identify --json --port " + a.path()).out.find("settings_sha256"),
            std::string::npos);

  // One port named twice is refused; two runs on one port at once: one finds it taken.
  EXPECT_EQ(veltrix("identify --json --port " + a.path() + " --port " + a.path()).exitCode, 2);
  const std::string run = std::string(VELTRIX_BIN) + " identify --json --port " + a.path();
  const auto both = test::runCommand("( " + run + " & " + run + "; wait )");
  std::vector<std::string> classes;
  for (const auto& e : jsonLines(both.out))
    if (e["event"] == "port-end") classes.push_back(e.contains("error") ? e["error"]["class"] : "");
  EXPECT_EQ(std::count(classes.begin(), classes.end(), "busy"), 1) << both.out;
  EXPECT_EQ(std::count(classes.begin(), classes.end(), ""), 1);

  // A firmware text that is not UTF-8 still makes a valid line: the stray byte becomes U+FFFD.
  test::RxsimProcess c(RXSIM_BIN, "RX05 --firmware \"$(printf 'RX05 UV:1.50 \\265')\"");
  const auto odd = veltrix("identify --json --port " + c.path());
  EXPECT_EQ(odd.exitCode, 0) << odd.err;
  EXPECT_EQ(portEnd(jsonLines(odd.out), c.path())["firmware"], "RX05 UV:1.50 \xEF\xBF\xBD")
      << odd.out;
}

// A scanner that acknowledges the multicode regions but keeps its own: apply and download
// --verify read back and compare what a download sends the same way, and both say so.
TEST(ApplyCli, VerifyOfApplyAndDownloadSeesRegionsTheScannerDidNotKeep) {
  test::TempDir dir;
  const std::string file = beeperPlan(dir);
  ASSERT_EQ(veltrix("regions " + file + " --set 1=10,10,40,40").exitCode, 0);
  for (const std::string command : {"apply ", "download --verify "}) {
    test::RxsimProcess sim(RXSIM_BIN, "RX05 --forget-regions");
    const auto r = veltrix(command + file + " --port " + sim.path());
    EXPECT_EQ(r.exitCode, 1) << command << r.err;
    // apply reports on its port's row, download on stderr.
    const std::string said = r.out + r.err;
    EXPECT_NE(said.find("Verify: the multicode regions differ"), std::string::npos)
        << command << said;
  }
}

// A polite kill in the middle of a download: the port is cancelled (exit 3), not changed, and
// the scanner keeps what it held.
TEST(ApplyCli, StoppedMidDownloadIsCancelled) {
  test::TempDir dir;
  const std::string file = beeperPlan(dir);
  test::RxsimProcess sim(RXSIM_BIN, "RX05 --pace --baud 9600");
  const std::string out = dir.file("events");
  const auto r = test::runCommand(
      std::string(VELTRIX_BIN) + " apply " + file + " --baud 9600 --json --port " + sim.path() +
      " >" + out + " & p=$!; while ! grep -q '\"phase\":\"download\",\"percent\":10' " + out +
      "; do kill -0 $p 2>/dev/null || break; sleep 0.05; done; kill -TERM $p; wait $p");
  EXPECT_EQ(r.exitCode, 3) << r.err;
  const auto end = portEnd(jsonLines(slurp(out)), sim.path());
  EXPECT_EQ(end["result"], "cancelled") << slurp(out);
  EXPECT_EQ(end["changed"], false);
  const auto check = veltrix("apply " + file + " --baud 9600 --check --json --port " + sim.path());
  EXPECT_EQ(portEnd(jsonLines(check.out), sim.path())["result"], "would-change") << check.out;
}

TEST(ApplyCli, Usage) {
  test::TempDir dir;
  const std::string file = beeperPlan(dir);
  const std::vector<std::string> cases = {
      "apply --port sim:RX05",                                     // nothing to apply
      "apply " + file,                                             // no port
      "apply " + file + " --from x --model RX05 --port sim:RX05",  // a file and a recipe
      "apply --from x --port sim:RX05",                            // a recipe without its model
      "apply " + file + " --port sim:RX05 --settings none",
  };
  for (const auto& args : cases) EXPECT_EQ(veltrix(args).exitCode, 2) << args;
}

}  // namespace
}  // namespace veltrix
