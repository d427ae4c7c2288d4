// veltrix settings and set as a black box: recipes in, settings files and diffs out.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>

#include "support/support.h"
#include "veltrix_command.h"

namespace veltrix {
namespace {

using test::slurp;
using test::spit;

using test::veltrix;

TEST(ScriptCli, AFiveLineRecipeChangesExactlyThoseSettings) {
  test::TempDir dir;
  ASSERT_EQ(veltrix("new RX12 -o " + dir.file("plan")).exitCode, 0);
  // Comment and blank lines are skipped, so five assignments remain.
  spit(dir.file("recipe"),
       "# the shop floor\n"
       "Scanner/Beeper Volume=Min\n"
       "Scanner/Good Read LED=20\n"
       "\n"
       "Scanner/More/Good Read Vibrator=on\n"
       "Interface/Alphabets Layout=QWERTZ\n"
       "Interface/Inter-Character Delay=5\n");
  auto r = veltrix("set " + dir.file("plan.RX12") + " --from " + dir.file("recipe") + " -o " +
                   dir.file("out"));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // With -o, stdout is only the written file's name, with the model extension appended.
  EXPECT_EQ(r.out, dir.file("out.RX12") + "\n");
  r = veltrix("diff " + dir.file("plan.RX12") + " " + dir.file("out.RX12"));
  // The settings the diff names, each once (the report prints the vibrator's duration only
  // while the vibrator is on, and the delay under two headings).
  std::set<std::string> changed;
  // The first "+ " may start the output; after it, only "+ " at the start of a line counts. The
  // name is the text between "> " and " :". The set drops repeated names.
  for (std::size_t at = r.out.find("+ "); at != std::string::npos;
       at = r.out.find("\n+ ", at + 1)) {
    const auto from = r.out.find("> ", at) + 2;
    changed.insert(r.out.substr(from, r.out.find(" :", from) - from));
  }
  EXPECT_EQ(changed, (std::set<std::string>{"Alphabets Layout", "Beeper Volume",
                                            "Good Read LED Duration", "Good Read Vibrator",
                                            "Inter-Character Delay", "Vibrator for Good Read"}))
      << r.out;

  // The listing shows the new values.
  r = veltrix("settings " + dir.file("out.RX12") + " --page Scanner");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("Scanner/Beeper Volume = Min\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Scanner/More/Good Read Vibrator = on\n"), std::string::npos) << r.out;
  // A control that is off because of another setting is listed with "(disabled)".
  EXPECT_NE(r.out.find("Scanner/Auto Sense = off (disabled)\n"), std::string::npos) << r.out;
  // --page Scanner leaves out every other page.
  EXPECT_EQ(r.out.find("Interface/"), std::string::npos);
  r = veltrix("settings " + dir.file("out.RX12") + " --json");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto pages = nlohmann::json::parse(r.out);
  ASSERT_EQ(pages.at(0)["page"], "Scanner");
  bool found = false;
  for (const auto& c : pages.at(0)["controls"])
    if (c["name"] == "beeperVolume") {
      found = true;
      // A combo control's JSON carries its full path, internal name, caption, kind, current value,
      // enabled and visible flags, and every item.
      EXPECT_EQ(c, nlohmann::json::parse(R"({"path": "Scanner/Beeper Volume",
          "name": "beeperVolume", "caption": "Beeper Volume", "kind": "combo", "value": "Min",
          "enabled": true, "visible": true, "items": ["Mute", "Min", "Med", "Max"]})"));
    }
  EXPECT_TRUE(found) << r.out;
}

// Captions outside ASCII come out as UTF-8, not one escape per byte.
TEST(ScriptCli, JsonKeepsUtf8Captions) {
  test::TempDir dir;
  ASSERT_EQ(veltrix("new RX15 -o " + dir.file("p")).exitCode, 0);
  const auto r = veltrix("settings " + dir.file("p.RX15") + " --json");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("(unit: 100 \xCE\xBCsec)"), std::string::npos);
  EXPECT_EQ(r.out.find("\\u00"), std::string::npos);
  bool found = false;
  for (const auto& page : nlohmann::json::parse(r.out))
    for (const auto& c : page["controls"])
      found |= c["caption"] == "Fixed Exposure\n(unit: 100 \xCE\xBCsec)";
  EXPECT_TRUE(found);
}

// Every case must exit with its code, print nothing on stdout and leave the file unchanged. In the
// first case a valid argument 1 is still not applied when argument 2 fails.
TEST(ScriptCli, ErrorsExitWithTheirCodeAndWriteNothing) {
  test::TempDir dir;
  ASSERT_EQ(veltrix("new RX05 -o " + dir.file("p")).exitCode, 0);
  const std::string file = dir.file("p.RX05");
  const std::string before = slurp(file);
  struct Case {
    std::string args;
    int exitCode;
    std::string err;
  } cases[] = {
      {"'Scanner/Beeper Volume=Min' 'Scanner/Beeper Volum=Max'", 2,
       "Error: argument 2: no control \"Beeper Volum\" in Scanner; nearest: \"Beeper Volume\""},
      {"'Scanner/Aiming Timeout=5'", 1,
       "Error: argument 1: Scanner/Aiming Timeout is disabled on RX05 while Scanning Mode is "
       "Laser\n"},
      {"'Interface/Sniff Mode=on'", 2, "ambiguous"},
      {"'Scanner/Beeper Volume'", 2, "is not PATH=VALUE"},
      {"", 2, "no assignment"},
      {"--from " + dir.file("missing"), 1, "missing"},
      // An empty output name is refused, not taken as "no -o" (which rewrote the input).
      {"-o '' 'Scanner/Beeper Volume=Min'", 2, "an empty name"},
  };
  for (const auto& c : cases) {
    const auto r = veltrix("set " + file + " " + c.args);
    EXPECT_EQ(r.exitCode, c.exitCode) << c.args << "\n" << r.err;
    EXPECT_NE(r.err.find(c.err), std::string::npos) << c.args << "\n" << r.err;
    EXPECT_EQ(r.out, "") << c.args;
    // The byte comparison covers the "-o ''" case, where the input must not be rewritten.
    EXPECT_EQ(slurp(file), before) << c.args;
  }
}

// The listing from "settings --changed" on an edited file is fed back as a recipe to a fresh file
// of the same model. Both files must then match byte for byte, including settings that only take
// effect once another setting enables them.
TEST(ScriptCli, ChangedRecipeRebuildsThePageEditedBytes) {
  struct Case {
    const char* model;
    const char* recipe;
  } cases[] = {
      {"RX05",
       "Scanner/Scanning Mode=Presentation\nScanner/Low Light Enhancement=Enable\n"
       "Interface/Keyboard Type=#4\nInterface/Inter-Function Delay=12\n"},
      {"RX03",
       "Scanner/Detection by=Motion\nScanner/Detection Level=2\nScanner/Reading "
       "Redundancy=Three times\n"},
      {"RX13",
       "Scanner/More/Good Read Vibrator=on\nScanner/More/Vibrator for Good Read=9\nScanner/Pager "
       "Beep Duration=3\n"
       "Interface/Scanner Interface=Bluetooth SPP Master\n"
       "Interface/MAC Address of Remote Device=30 30 31 31 32 32 33 33 34 34 35 35\n"},
  };
  for (const auto& c : cases) {
    test::TempDir dir;
    const std::string m = c.model;
    ASSERT_EQ(veltrix("new " + m + " -o " + dir.file("g")).exitCode, 0);
    spit(dir.file("recipe"), c.recipe);
    auto r = veltrix("set " + dir.file("g." + m) + " --from " + dir.file("recipe"));
    ASSERT_EQ(r.exitCode, 0) << m << " " << r.err;
    r = veltrix("settings " + dir.file("g." + m) + " --changed");
    ASSERT_EQ(r.exitCode, 0) << m << " " << r.err;
    spit(dir.file("changed"), r.out);
    ASSERT_EQ(veltrix("new " + m + " -o " + dir.file("f")).exitCode, 0);
    r = veltrix("set " + dir.file("f." + m) + " --from " + dir.file("changed"));
    // The changed listing is printed on failure, so the line that did not apply back can be seen.
    ASSERT_EQ(r.exitCode, 0) << m << " " << r.err << "\n" << slurp(dir.file("changed"));
    EXPECT_EQ(slurp(dir.file("f." + m)), slurp(dir.file("g." + m))) << m << "\n"
                                                                    << slurp(dir.file("changed"));
  }
}

}  // namespace
}  // namespace veltrix
