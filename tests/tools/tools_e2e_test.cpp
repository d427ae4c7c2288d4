// veltrix rtc, keyboard-table and memory against rxsim on a real pseudo-terminal (real time:
// a memory read lasts its 1.5 s start window plus half a second of quiet).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "device/multicode.h"
#include "device/protocol.h"
#include "device/session.h"
#include "shell/settings_file.h"
#include "sim/scanner.h"
#include "support/support.h"

namespace veltrix {
namespace {

using test::slurp;
using test::spit;

// rxsim started from this build.
struct Rxsim : test::RxsimProcess {
  // Starts the rxsim binary built with these tests; the tests that read what it received pass
  // --log together with a log file.
  explicit Rxsim(const std::string& args, const std::string& log = "/dev/null")
      : RxsimProcess(RXSIM_PATH, args, log) {}
};

// The arguments follow the binary path after a space and go through a shell, so values holding
// spaces carry their own quotes, as the --time values do.
test::CommandResult veltrix(const std::string& args) {
  return test::runCommand(std::string(VELTRIX_PATH) + " " + args);
}

// Rebuilds a scanner with the model's default config from the state file rxsim wrote; every caller
// stops rxsim before reading it.
sim::Scanner stateOf(int model, const std::string& stateFile) {
  sim::Scanner s(sim::defaultConfig(model));
  EXPECT_TRUE(s.loadState(slurp(stateFile))) << stateFile;
  return s;
}

// Lines as a scanner keeps them: barcodes of every kind, a NUL of line noise the reader drops.
std::string memoryText(int lines) {
  std::string t;
  for (int i = 0; i < lines; ++i) {
    t += "CODE-" + std::to_string(i * 7919) +
         (i % 3 ? ",EAN13,4006381333931" : ",QR,https://x.example/?a=1&b=2");
    if (i == 17) t += '\0';
    t += '\r';
  }
  return t;
}
std::string withoutNul(std::string s) {
  // std::erase removes every NUL, leaving exactly the bytes the reader writes.
  std::erase(s, '\0');
  return s;
}

TEST(ToolsEndToEnd, Rx12ClockIsSetToTheChosenTime) {
  test::TempDir dir;
  const std::string state = dir.file("state"), log = dir.file("log");
  Rxsim sim("RX12 --log --state " + state, log);
  ASSERT_FALSE(sim.path().empty());
  struct Case {
    const char* time;
    const char* digits;
  } cases[] = {{"2040-02-29 23:59:59", "400229235959"}, {"2026-03-05 14:07:09", "260305140709"}};
  for (const auto& c : cases) {
    // The time holds a space, so it is quoted for the shell.
    const auto r = veltrix("rtc --port " + sim.path() + " --model RX12 --time \"" + c.time + "\"");
    EXPECT_EQ(r.exitCode, 0) << c.time << ": " << r.err;
    EXPECT_EQ(r.out, std::string("Clock set to ") + c.time + "\n");
  }
  sim.stop();
  // The state keeps only the latest clock set, the second case's digits.
  EXPECT_EQ(stateOf(12, state).clock(), "260305140709") << "the last time set";
  const std::string text = slurp(log);
  for (const auto& c : cases) {
    // rxsim logs each received command as "rxsim: < " and then the command with its CR dropped,
    // followed by a line naming the time it set.
    EXPECT_NE(text.find(std::string("rxsim: < WRITE_T") + c.digits + "\n"), std::string::npos)
        << text;
    EXPECT_NE(text.find(std::string("rxsim: clock set to ") + c.time + "\n"), std::string::npos)
        << text;
  }
}

// Ten regions in use, as a user lays them out on a multicode scanner.
ExtraBlock tenRegions() {
  ExtraBlock e;
  // Each region k gets its own left, top, right, bottom and code type bytes, so any region
  // changed, cleared or shifted alters the encoded body.
  for (int k = 0; k < kRegionCount; ++k) {
    const auto at = static_cast<std::size_t>(k);
    e[kRegionLeft + at] = static_cast<uint8_t>(k);
    e[kRegionTop + at] = static_cast<uint8_t>(5 + k);
    e[kRegionRight + at] = static_cast<uint8_t>(50 + k);
    e[kRegionBottom + at] = static_cast<uint8_t>(80 + k);
    e[kRegionCodeType + at] = static_cast<uint8_t>(1 + k);
  }
  return e;
}

// A multicode scanner holding regions: rxsim starts from a settings file that carries them.
struct RegionScanner {
  test::TempDir dir;
  std::string state = dir.file("state");
  ExtraBlock regions = tenRegions();
  int model;
  std::unique_ptr<Rxsim> sim;
  // Saves a document holding the ten regions as a settings file named after the model and starts
  // rxsim from it with multicode on, so the scanner holds those regions before any tool runs.
  explicit RegionScanner(int id) : model(id) {
    Document doc;
    doc.selectModel(model);
    doc.extra = regions;
    const std::string file = dir.file("regions") + "." + std::string(modelName(model));
    EXPECT_TRUE(saveSettingsAs(doc, file).ok);
    sim = std::make_unique<Rxsim>(std::string(modelName(model)) + " --multicode on --settings " +
                                  file + " --state " + state);
  }
  // Stops rxsim, then returns the multicode body from its saved state; the simulator cannot be
  // used afterwards.
  std::string storedBody() {
    sim->stop();
    return stateOf(model, state).multicodeBody();
  }
};

// Ignores every progress call: a SessionEnv needs a Progress, but these tests check only the
// outcome and the stored state.
class NoProgress final : public Progress {
 public:
  void setRange(int, int) override {}
  void setPosition(int) override {}
  void setText(const std::string&) override {}
};

TEST(ToolsEndToEnd, ToolSessionsLeaveAMulticodeScannersRegionsAsTheyWere) {
  // veltrix rtc: its document is fresh, with no regions at all.
  {
    RegionScanner s(14);
    const auto r =
        veltrix("rtc --port " + s.sim->path() + " --model RX14 --time \"2026-03-05 14:07:09\"");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // The stored body must still equal the regions rxsim started with: the fresh rtc document must
    // not write its empty regions over them.
    EXPECT_EQ(s.storedBody(), encodeMulticodeBody(s.regions)) << "veltrix rtc";
  }
  // The GUI runs tool sessions on the open document, whose regions are its own: the clock and
  // the keyboard table over the real serial layer, on a document holding other regions.
  struct Case {
    const char* what;
    SessionRequest request;
  } cases[] = {
      {"clock", clockSession("WRITE_T260305140709\r")},
      {"keyboard table", keyboardTableSession(std::vector<uint8_t>(kKeyboardTableSize, 'k'))},
  };
  for (const auto& c : cases) {
    RegionScanner s(21);
    Document doc;
    doc.selectModel(21);
    // The document's regions differ from the scanner's in one right edge, so a session that sent
    // them would change the stored body.
    doc.extra[kRegionRight] = 33;
    SystemClock clock;
    LinkFactory links(clock);
    PortSettings port;
    port.port = s.sim->path();
    test::ScriptedPrompter prompter;
    NoProgress progress;
    // SystemClock, not a virtual one: rxsim runs on real time behind a real terminal.
    SessionEnv env{openerFor(links, port), clock, prompter, progress};
    EXPECT_EQ(runDeviceSession(doc, c.request, env), Outcome::Done) << c.what;
    EXPECT_EQ(s.storedBody(), encodeMulticodeBody(s.regions)) << c.what;
  }
}

TEST(ToolsEndToEnd, ARefusedClockCommandFails) {
  // rxsim refuses exactly this command, so veltrix exits 1 with the setup error and prints nothing
  // on stdout.
  Rxsim sim("RX13 --refuse WRITE_T260305140709");
  const auto r =
      veltrix("rtc --port " + sim.path() + " --model RX13 --time \"2026-03-05 14:07:09\"");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err, "Error: Failed to setup!\n");
  EXPECT_EQ(r.out, "");
}

TEST(ToolsEndToEnd, Rx07ReceivesAKeyboardTablePieceByPiece) {
  test::TempDir dir;
  // CR, NUL and command text among the bytes: the pieces carry them raw.
  std::string table;
  // The formula gives varied bytes; a command word, CRs and NULs land inside the table so any
  // piece that treated them as text would break.
  for (int i = 0; i < 504; ++i) table += static_cast<char>((i * 37 + 11) % 256);
  table.replace(100, 7, "UPDATE\r");
  table[479] = '\r';
  // The extra bytes after the first 504 are not part of the table and must not reach rxsim.
  spit(dir.file("t.kbt"), table + "trailing bytes are not sent");
  const std::string state = dir.file("state"), log = dir.file("log");
  Rxsim sim("RX07 --log --state " + state, log);
  const auto r =
      veltrix("keyboard-table " + dir.file("t.kbt") + " --port " + sim.path() + " --model RX07");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.err.find("Download: Downloaded completely!"), std::string::npos) << r.err;
  sim.stop();
  const auto stored = stateOf(7, state).keyboardTable();
  EXPECT_EQ(std::string(stored.begin(), stored.end()), table);
  // Sixteen pieces in order: fifteen of 32 bytes ("10"), the last of 24 ("0C"), then UPDATE.
  std::string expected = "rxsim: < SCAN_TBL\n";
  // 15 × 32 + 24 = 504 bytes; each piece is logged as 0, its index in two hex digits, 0 and a
  // length field, so piece 15 reads 00F00C.
  for (int i = 0; i < 16; ++i) {
    const char* hex = "0123456789ABCDEF";
    expected += std::string("rxsim: < 0") + hex[i >> 4] + hex[i & 15] + "0" +
                (i == 15 ? "0C" : "10") + "\n";
  }
  expected += "rxsim: < UPDATE\nrxsim: keyboard table stored (504 bytes)\n";
  const std::string text = slurp(log);
  EXPECT_NE(text.find(expected), std::string::npos) << text;
}

TEST(ToolsEndToEnd, AnUnusableTableFileIsRefusedBeforeAnySession) {
  test::TempDir dir;
  spit(dir.file("short.kbt"), std::string(503, 'k'));
  struct Case {
    std::string file, message;
  } cases[] = {
      {dir.file("short.kbt"), "Error: The keyboard table file \"" + dir.file("short.kbt") +
                                  "\" holds 503 bytes; a keyboard table has 504.\n"},
      {dir.file("none.kbt"),
       "Warning: The keyboard table file is not found. Please select again !\n"},
  };
  for (const auto& c : cases) {
    Rxsim sim("RX07 --log", dir.file("log"));
    const auto r = veltrix("keyboard-table " + c.file + " --port " + sim.path() + " --model RX07");
    EXPECT_EQ(r.exitCode, 1) << c.file;
    EXPECT_EQ(r.err, c.message);
    sim.stop();
    // An empty log shows rxsim never saw the port opened: the file is checked before any session
    // starts.
    EXPECT_EQ(slurp(dir.file("log")), "") << c.file << ": the port was never even opened";
  }
}

// A sanitized simulator on a busy machine can pause longer than the default half second, which
// would end a read early: the tests that compare whole streams allow two seconds.
TEST(ToolsEndToEnd, Rx09MemoryDataLandsWholeInTheChosenFile) {
  test::TempDir dir;
  // 3000 lines, one with a NUL; kept is what the file must hold after the reader drops it.
  const std::string data = memoryText(3000), kept = withoutNul(data);
  spit(dir.file("memory"), data);
  // rxsim sends 200 ms after the port opens, well inside the 1.5 s start window.
  Rxsim sim("RX09 --send-data-after 200 --memory-data " + dir.file("memory"));
  const std::string out = dir.file("out.txt");
  const std::string port = " --port " + sim.path() + " --model RX09 --quiet-ms 2000 ";

  auto r = veltrix("memory" + port + "-o " + out);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  // stdout carries only the file path; the prompt and both statuses go to stderr.
  EXPECT_EQ(r.out, out + "\n");
  EXPECT_EQ(r.err,
            "Please scan the \"Send Data\" barcode to read memory data...\n"
            "Memory data reading...\nMemory data reading...Finished.\n");
  EXPECT_EQ(slurp(out), kept);

  // The same data again with --append doubles the file, and the next run without it overwrites the
  // file back to one copy.
  r = veltrix("memory" + port + "-q --append -o " + out);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(slurp(out), kept + kept) << "appended";
  r = veltrix("memory" + port + "-q -o " + out);
  EXPECT_EQ(slurp(out), kept) << "overwritten";

  // Auto Save: the date and time at UTC+8 name the file, in a folder made for it.
  const std::time_t before = std::time(nullptr);
  r = veltrix("memory" + port + "-q --auto-dir " + dir.file("lots/today") + " --title LOT");
  const std::time_t after = std::time(nullptr);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  ASSERT_FALSE(r.out.empty());
  const std::string path = r.out.substr(0, r.out.size() - 1);
  bool named = false;
  // The name is taken from the clock while veltrix runs, so every second between before and after
  // is tried, each shifted eight hours and formatted as the name would be.
  for (std::time_t t = before; t <= after; ++t) {
    const std::time_t shifted = t + 8 * 3600;
    std::tm tm{};
    gmtime_r(&shifted, &tm);
    char name[64];
    std::strftime(name, sizeof name, "LOT_%Y%m%d_%H%M%S.txt", &tm);
    // Comparing filesystem paths rather than strings lets a different separator still match.
    named = named ||
            std::filesystem::path(path) == std::filesystem::path(dir.file("lots/today")) / name;
  }
  EXPECT_TRUE(named) << path;
  EXPECT_EQ(slurp(path), kept);
}

TEST(ToolsEndToEnd, LongStreamsAndTheCommandModels) {
  test::TempDir dir;
  {
    // 5 MB of generated lines, as fast as the terminal carries them.
    Rxsim sim("RX10 --send-data-after 200 --memory-bytes 5000000 --line-length 99");
    const auto r = veltrix("memory -q --port " + sim.path() + " --model RX10 --quiet-ms 2000 -o " +
                           dir.file("big.txt"));
    EXPECT_EQ(r.exitCode, 0) << r.err;
    const std::string got = slurp(dir.file("big.txt"));
    EXPECT_EQ(got.size(), 5'000'000u);
    // The whole 5 MB must equal the generator's output for the same start, line length and size,
    // byte for byte.
    EXPECT_TRUE(got == sim::generatedMemoryData({0, 99, 5'000'000})) << "the stream differs";
  }
  {
    // More than the limit: stopped there, what arrived kept, and a failure.
    Rxsim sim("RX10 --send-data-after 200 --memory-bytes 500000 --line-length 99");
    const auto r = veltrix("memory -q --port " + sim.path() +
                           " --model RX10 --max-bytes 100000 -o " + dir.file("cut.txt"));
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_NE(r.err.find("more than a scanner's memory holds: stopped, 100000 bytes kept"),
              std::string::npos)
        << r.err;
    // The kept file is exactly the first 100000 bytes of what rxsim would have sent.
    EXPECT_EQ(slurp(dir.file("cut.txt")),
              sim::generatedMemoryData({0, 99, 500'000}).substr(0, 100'000));
  }
  {
    // RX13 is told to send; lines come 300 ms apart.
    spit(dir.file("memory"), "first\rsecond\rthird\r");
    const std::string log = dir.file("log");
    Rxsim sim("RX13 --log --line-gap 300 --memory-data " + dir.file("memory"), log);
    const auto r = veltrix("memory --port " + sim.path() + " --model RX13 --quiet-ms 2000 -o " +
                           dir.file("cmd.txt"));
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.err.find("Please connect to PC via Bluetooth or USB..."), std::string::npos)
        << r.err;
    EXPECT_EQ(slurp(dir.file("cmd.txt")), "first\rsecond\rthird\r");
    sim.stop();
    // "first\r", "second\r" and "third\r" are 6 + 7 + 6 = 19 bytes, sent only after rxsim received
    // #@SendData.
    EXPECT_NE(slurp(log).find("rxsim: < #@SendData\nrxsim: sending memory data (19 bytes)\n"),
              std::string::npos)
        << slurp(log);
  }
}

TEST(ToolsEndToEnd, AScannerThatSendsNothing) {
  test::TempDir dir;
  spit(dir.file("memory"), "late\r");
  struct Case {
    const char* rxsim;
    const char* why;
  } cases[] = {
      {"RX09", "no data kept"},
      {"RX20 --send-data-after -1 --memory-data MEM", "the barcode is never scanned"},
      {"RX08 --send-data-after 2500 --memory-data MEM", "scanned after the start window"},
  };
  for (const auto& c : cases) {
    // MEM in the arguments becomes the memory file's path, and the first four characters name the
    // model for veltrix.
    const std::string args = std::regex_replace(c.rxsim, std::regex("MEM"), dir.file("memory"));
    const std::string model = std::string(c.rxsim).substr(0, 4);
    Rxsim sim(args);
    const std::string out = dir.file("out.txt");
    const auto r = veltrix("memory --port " + sim.path() + " --model " + model + " -o " + out);
    // RX09 has no memory data, RX20 never sends, and RX08 sends at 2.5 s, past the 1.5 s start
    // window; each is a read with no data and exit code 1.
    EXPECT_EQ(r.exitCode, 1) << c.why;
    EXPECT_NE(r.err.find("Memory data reading...No Data Read.\n"), std::string::npos)
        << c.why << ": " << r.err;
    EXPECT_EQ(r.out, "") << c.why;
    EXPECT_FALSE(std::filesystem::exists(out)) << c.why << ": the empty file is deleted";
  }
}

TEST(ToolsEndToEnd, SigusrStandsForScanningSendData) {
  test::TempDir dir;
  spit(dir.file("memory"), "scanned\rtwice\r");
  Rxsim sim("RX19 --send-data-after -1 --memory-data " + dir.file("memory"));
  // With --send-data-after -1 rxsim never sends on its own; USR1 after 0.7 s, inside the start
  // window, makes it send as a Send Data scan would.
  const auto r = test::runCommand("(sleep 0.7; kill -USR1 " + std::to_string(sim.pid()) + ") & " +
                                  VELTRIX_PATH + " memory -q --port " + sim.path() +
                                  " --model RX19 -o " + dir.file("out.txt") + "; wait");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(slurp(dir.file("out.txt")), "scanned\rtwice\r");
}

// The scanner goes away mid-stream, or veltrix is told to stop: what arrived is in the file,
// and the exit code says the read did not finish.
TEST(ToolsEndToEnd, ALostLinkAndSigtermKeepWhatArrived) {
  test::TempDir dir;
  {
    Rxsim sim("RX09 --send-data-after 200 --line-gap 200 --memory-lines 40");
    const auto r =
        test::runCommand("(sleep 2.2; kill " + std::to_string(sim.pid()) + ") & " + VELTRIX_PATH +
                         " memory --port " + sim.path() + " --model RX09 -o " +
                         dir.file("lost.txt") + "; rc=$?; wait; exit $rc");
    EXPECT_EQ(r.exitCode, 1) << r.err;
    const std::string kept = slurp(dir.file("lost.txt"));
    EXPECT_GT(kept.size(), 0u);
    // The status names exactly the number of bytes found in the file.
    EXPECT_NE(r.err.find("Memory data reading...Connection lost, " + std::to_string(kept.size()) +
                         " bytes kept.\n"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(r.err.find("Finished"), std::string::npos) << r.err;
  }
  {
    Rxsim sim("RX09 --send-data-after 200 --line-gap 200 --memory-lines 40");
    // SIGTERM goes to veltrix itself: it exits with 3, still prints the file path and keeps what
    // arrived.
    const auto r = test::runCommand(std::string(VELTRIX_PATH) + " memory -q --port " + sim.path() +
                                    " --model RX09 -o " + dir.file("term.txt") +
                                    " & v=$!; sleep 2.2; kill -TERM $v; wait $v");
    EXPECT_EQ(r.exitCode, 3) << r.err;
    EXPECT_EQ(r.out, dir.file("term.txt") + "\n");
    const std::string kept = slurp(dir.file("term.txt"));
    EXPECT_GT(kept.size(), 0u);
    EXPECT_EQ(kept.back(), '\r') << "the scanner sends whole lines";
  }
}

// The CLI's demo scanner (sim:MODEL, in-process) answers all three tools.
TEST(ToolsEndToEnd, TheDemoScannerAnswersEveryTool) {
  test::TempDir dir;
  spit(dir.file("t.kbt"), std::string(504, 'k'));
  // sim:MODEL selects the in-process demo scanner, so none of the three tools needs rxsim or a
  // terminal.
  EXPECT_EQ(veltrix("rtc --port sim:RX14 --model RX14 --time \"2024-02-29 12:00:00\"").out,
            "Clock set to 2024-02-29 12:00:00\n");
  const auto table =
      veltrix("keyboard-table " + dir.file("t.kbt") + " --port sim:RX19 --model RX19");
  EXPECT_EQ(table.exitCode, 0) << table.err;
  const auto r = veltrix("memory -q --port sim:RX07 --model RX07 -o " + dir.file("demo.txt"));
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(slurp(dir.file("demo.txt")), sim::demoMemoryData(7));
}

}  // namespace
}  // namespace veltrix
