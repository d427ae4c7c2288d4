// veltrix report and veltrix diff as a black box.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "model/document.h"
#include "model/values.h"
#include "sheet/report.h"
#include "shell/settings_file.h"
#include "support/support.h"

namespace veltrix {
namespace {

// Runs the built binary through the shell with the arguments pasted in unquoted, so paths with
// spaces would split; arguments that need to stay one word, like the firmware text below, are
// quoted for the shell by the caller.
test::CommandResult veltrix(const std::string& args) {
  return test::runCommand(std::string(VELTRIX_BIN) + " " + args);
}

// Saves a copy so the caller's document is left as it was, and returns the path the copy records
// after saving rather than the requested name, so later commands open the file that was really
// written.
std::string saved(const test::TempDir& dir, const std::string& name, const Document& doc) {
  Document copy = doc;
  EXPECT_TRUE(saveSettingsAs(copy, dir.file(name)));
  return copy.currentPath;
}

using test::fresh;

// The CLI's text output must equal the in-process report rendered with two spaces per depth level,
// so the binary and buildReport cannot drift apart.
TEST(ReportCli, TextIndentsTwoSpacesPerDepth) {
  test::TempDir dir;
  const Document d = fresh(7);
  const std::string path = saved(dir, "a", d);
  auto r = veltrix("report " + path);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::string expected;
  for (const auto& item : buildReport(d))
    expected += std::string(2 * static_cast<std::size_t>(item.depth), ' ') + item.text + "\n";
  EXPECT_EQ(r.out, expected);
  // rfind with position 0 is a prefix test: the report must open with the Information section and
  // the model line.
  EXPECT_EQ(r.out.rfind("Information\n  Scanner Model : Norvalink RX07\n", 0), 0u) << r.out;

  // A firmware string given on the command line fills the Firmware Version line; the file alone
  // leaves it as a bare label.
  r = veltrix("report " + path + " --firmware 'RX07 V2.04 2019'");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("\n  Firmware Version : RX07 V2.04 2019\n"), std::string::npos);
}

// The JSON form mirrors reportTree: an array of nodes, each with "text" and "children", compared
// level by level.
TEST(ReportCli, JsonIsTheNestedTree) {
  test::TempDir dir;
  Document d = fresh(15);
  // A quote and a backslash in the prefix force the JSON writer to escape both.
  d.block.setText(field::kPrefix.at, 8, "\"q\\");
  const std::string path = saved(dir, "a", d);
  auto r = veltrix("report --json " + path);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto json = nlohmann::json::parse(r.out);
  const auto tree = reportTree(buildReport(d));
  ASSERT_TRUE(json.is_array());
  ASSERT_EQ(json.size(), tree.size());
  // std::function lets the lambda call itself; ASSERT inside it returns only from that call, so a
  // size mismatch stops one subtree's comparison.
  std::function<void(const nlohmann::json&, const std::vector<ReportNode>&)> same =
      [&](const nlohmann::json& j, const std::vector<ReportNode>& nodes) {
        ASSERT_EQ(j.size(), nodes.size());
        for (std::size_t i = 0; i < nodes.size(); ++i) {
          EXPECT_EQ(j[i]["text"].get<std::string>(), nodes[i].text);
          same(j[i]["children"], nodes[i].children);
        }
      };
  same(json, tree);
  EXPECT_NE(r.out.find(R"(Prefix Code : [\"][q][\\])"), std::string::npos);
}

// Only the one changed field is printed: "- " for the first file's line, "+ " for the second's,
// with the heading path joined by " > ".
TEST(ReportCli, DiffPrintsDifferingLinesWithTheirPath) {
  test::TempDir dir;
  Document a = fresh(5);
  a.block.set(field::kCode39Verify, 0);
  Document b = a;
  b.block.set(field::kCode39Verify, 1);
  const std::string pa = saved(dir, "a", a), pb = saved(dir, "b", b);
  auto r = veltrix("diff " + pa + " " + pb);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out,
            "- Symbology > Enable Code 39 > Verify Check Digit : Disable\n"
            "+ Symbology > Enable Code 39 > Verify Check Digit : Enable\n");
  // A file compared with itself prints nothing and still succeeds.
  r = veltrix("diff " + pa + " " + pa);
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out, "");

  const std::string other = saved(dir, "c", fresh(7));
  // Files of different models are refused with exit code 1, an error on stderr and nothing on
  // stdout.
  r = veltrix("diff " + pa + " " + other);
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err, "Error: cannot compare settings of different models (RX05 and RX07)\n");
  EXPECT_EQ(r.out, "");
}

TEST(ReportCli, ChangedPrintsWhatDiffersFromTheFactorySettings) {
  test::TempDir dir;
  Document d = fresh(5);
  d.block[0] = 0;  // RS-232: the suffix now reads "[CR]", but its bytes are the factory ones
  const std::string path = saved(dir, "a", d);
  auto r = veltrix("report --changed " + path);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // Only the interface line counts as changed; the suffix now reads differently but its stored
  // bytes did not change.
  EXPECT_EQ(r.out, "Interface\n  Scanner Interface : RS-232\n");
  r = veltrix("report --changed --json " + saved(dir, "b", fresh(5)));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // A factory file has no changes, and the JSON form of an empty report is an empty array.
  EXPECT_EQ(r.out, "[]\n");
}

// Several files are reported one after another, each preceded by a "==> path <==" header.
TEST(ReportCli, SeveralFilesInOneRunEachUnderItsHeader) {
  test::TempDir dir;
  const std::string a = saved(dir, "a", fresh(5)), b = saved(dir, "b", fresh(13));
  const std::string missing = dir.file("missing.RX05");
  // Single-file outputs captured first serve as the expected body under each header.
  const std::string ra = veltrix("report " + a).out, rb = veltrix("report " + b).out;

  // A file that cannot be read is said on stderr; the ones after it are still reported.
  auto r = veltrix("report " + a + " " + missing + " " + b);
  // One unreadable file makes the whole run exit 1, yet the files after it are still printed.
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("missing.RX05"), std::string::npos) << r.err;
  // A blank line separates consecutive reports, and the missing file contributes nothing to
  // stdout.
  EXPECT_EQ(r.out, "==> " + a + " <==\n" + ra + "\n==> " + b + " <==\n" + rb);

  // With --json and several files the output is one array of {"file", "report"} objects, in
  // argument order.
  r = veltrix("report --json --changed " + a + " " + b);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto json = nlohmann::json::parse(r.out);
  ASSERT_EQ(json.size(), 2u);
  EXPECT_EQ(json[1]["file"], b);
  // The per-file report inside the combined array equals what a single-file run prints.
  EXPECT_EQ(json[1]["report"], nlohmann::json::parse(veltrix("report --json --changed " + b).out));
}

TEST(ReportCli, Errors) {
  test::TempDir dir;
  auto r = veltrix("report " + dir.file("missing.RX05"));
  // A missing file is exit code 1 and names the file on stderr.
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("missing.RX05"), std::string::npos);
  // Exit code 2 is for bad usage: report with no file, or diff with only one.
  EXPECT_EQ(veltrix("report").exitCode, 2);
  EXPECT_EQ(veltrix("diff " + dir.file("a.RX05")).exitCode, 2);
}

}  // namespace
}  // namespace veltrix
