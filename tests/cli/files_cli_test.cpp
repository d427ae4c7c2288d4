// The veltrix tool as a black box: arguments in, output and exit code out.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "model/caps.h"
#include "model/models.h"
#include "shell/settings_file.h"
#include "support/support.h"
#include "veltrix_command.h"

namespace veltrix {
namespace {

using test::veltrix;

// The -o name gets the model appended as its extension ("x" becomes "x.RX05"). By default the file
// is 914 bytes; with --no-extended it is 818 bytes, which info reports as a 768-byte block inside
// an 818-byte file.
TEST(FilesCli, NewWritesTheFactoryBlock) {
  test::TempDir dir;
  auto r = veltrix("new RX05 -o " + dir.file("x"));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(std::filesystem::file_size(dir.file("x.RX05")), 914u);
  Document d;
  ASSERT_TRUE(openSettings(d, dir.file("x.RX05")));
  // A new file's block must equal the model's defaults byte for byte, so "new" writes nothing but
  // the factory values.
  EXPECT_EQ(d.block, d.defaults);

  r = veltrix("new RX05 --no-extended -o " + dir.file("y"));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(std::filesystem::file_size(dir.file("y.RX05")), 818u);

  r = veltrix("info " + dir.file("y.RX05"));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("block length: 768"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("file length: 818"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("bytes differing from defaults: 0"), std::string::npos) << r.out;
}

// In these cases, failures of the request itself (unknown model, a model without the asked block,
// an unreadable file, a name without a model) exit 1. Usage errors (no -o, an unknown command, no
// arguments) exit 2.
TEST(FilesCli, ErrorsAndExitCodes) {
  test::TempDir dir;
  struct Case {
    std::string args;
    int exitCode;
    std::string inErr;
  } cases[] = {
      {"new RX99 -o " + dir.file("a"), 1, "unknown scanner model \"RX99\""},
      {"new RX01 --large -o " + dir.file("a"), 1, "RX01 has no large block"},
      {"info " + dir.file("missing.RX01"), 1, "missing.RX01"},
      {"info " + dir.file("plan.txt"), 1, "names no scanner model"},
      {"new RX01", 2, "--output"},
      {"frobnicate", 2, ""},
      {"", 2, ""},
  };
  for (const auto& c : cases) {
    auto r = veltrix(c.args);
    EXPECT_EQ(r.exitCode, c.exitCode) << c.args << "\n" << r.err;
    // An empty inErr matches any stderr, because find("") returns 0, so the last two cases check
    // only the exit code.
    EXPECT_NE(r.err.find(c.inErr), std::string::npos) << c.args << "\n" << r.err;
  }
}

TEST(FilesCli, ModelsAndDump) {
  auto r = veltrix("models");
  ASSERT_EQ(r.exitCode, 0);
  // The listing row for model 13 gives its number, its name and its two block lengths separated by
  // a slash.
  EXPECT_NE(r.out.find("13  RX13  768/1152"), std::string::npos) << r.out;
  test::TempDir dir;
  ASSERT_EQ(veltrix("new RX01 -o " + dir.file("d")).exitCode, 0);
  r = veltrix("dump " + dir.file("d.RX01"));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("0000: 01 26 01 0a"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("01f0:"), std::string::npos);
  // The block is 512 bytes (0x200), so the last hex row of 16 bytes starts at 01f0 and no row may
  // start at 0200.
  EXPECT_EQ(r.out.find("0200:"), std::string::npos) << "only 512 block bytes";
}

// The capability matrix: a header of model numbers, then a line per row with "x" under each
// model the row holds; as JSON each row with its models and what it gates.
TEST(FilesCli, ModelsCapsPrintsEveryRowAgainstEveryModel) {
  auto r = veltrix("models --caps");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::istringstream lines(r.out);
  std::string header, line;
  std::getline(lines, header);
  EXPECT_NE(header.find("capability"), std::string::npos) << header;
  EXPECT_NE(header.find(" 01 02 03"), std::string::npos) << header;
  // The header ends with the last model number, 21, the same count that "models --json" returns
  // below.
  EXPECT_EQ(header.substr(header.size() - 3), " 21") << header;
  std::map<std::string, std::string> cells;  // row name -> one mark per model
  while (std::getline(lines, line)) {
    // Every row is padded to the header's width, so each mark sits in its model's column.
    EXPECT_EQ(line.size(), header.size()) << line;
    std::istringstream words(line);
    std::string name, mark, marks;
    words >> name;
    while (words >> mark) marks += mark;
    // Marks are joined with no spaces, one character per model, "x" where the row holds it. In
    // "....x...x....x...x..x" the x's fall at positions 5, 9, 14, 18 and 21, so multicode belongs
    // to RX05, RX09, RX14, RX18 and RX21.
    cells[name] = marks;
  }
  // The map is keyed by row name, so two rows with one name would collapse and fail this count.
  EXPECT_EQ(cells.size(), std::size(caps::kCapabilities));
  EXPECT_EQ(cells["multicode"], "....x...x....x...x..x");
  // Twelve dots, then the x: only RX13 has a large block, which agrees with its "768/1152" and
  // with the "RX01 has no large block" error.
  EXPECT_EQ(cells["largeBlock"], "............x........");

  r = veltrix("models --caps --json");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto rows = nlohmann::json::parse(r.out);
  ASSERT_EQ(rows.size(), std::size(caps::kCapabilities));
  const auto row = std::find_if(rows.begin(), rows.end(),
                                [](const auto& j) { return j["name"] == "keyboardTableDownload"; });
  ASSERT_NE(row, rows.end());
  EXPECT_EQ((*row)["models"], nlohmann::json({"RX07", "RX08", "RX19"}));
  EXPECT_NE((*row)["gates"].get<std::string>().find("keyboard table"), std::string::npos);

  r = veltrix("models --json");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto all = nlohmann::json::parse(r.out);
  ASSERT_EQ(all.size(), 21u);
  // Index 12 is the thirteenth model, RX13, so its lengths and groups match the text listing
  // above.
  EXPECT_EQ(all[12]["block_lengths"], nlohmann::json({768, 1152}));
  EXPECT_EQ(all[12]["groups"], nlohmann::json({"date-time", "large-block", "memory-mode"}));
}

// A file of a length no settings file has (a JPEG renamed, a huge file) opens with a warning
// naming the lengths, reports its real length, and is not rewritten in place unless forced.
TEST(FilesCli, AnOddLengthIsToldAndNotRewrittenInPlace) {
  test::TempDir dir;
  const std::string photo = dir.file("photo.RX05");
  const std::string junk(13594, '\x5a');
  test::spit(photo, junk);
  // info still exits 0 on an odd length. The report goes to stdout and the warning to stderr.
  auto r = veltrix("info " + photo);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("file length: 13594\n"), std::string::npos) << r.out;
  EXPECT_NE(r.err.find("Warning: \"" + photo +
                       "\" is 13594 bytes long; a RX05 settings file has "
                       "818 or 914 bytes."),
            std::string::npos)
      << r.err;

  // Without -o, set would rewrite the file in place, so it is refused with exit 1 and the file
  // keeps every byte.
  r = veltrix("set " + photo + " 'Scanner/Beeper Volume=Min'");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("is not rewritten in place"), std::string::npos) << r.err;
  EXPECT_EQ(test::slurp(photo), junk);
  r = veltrix("regions " + photo + " --clear 1");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(test::slurp(photo), junk);
  // Writing elsewhere is allowed and produces a full 914-byte file.
  ASSERT_EQ(veltrix("set " + photo + " -o " + dir.file("fixed") + " 'Scanner/Beeper Volume=Min'")
                .exitCode,
            0);
  EXPECT_EQ(std::filesystem::file_size(dir.file("fixed.RX05")), 914u);
  // --force allows the in-place rewrite, which replaces the odd content with a 914-byte file.
  ASSERT_EQ(veltrix("set " + photo + " --force 'Scanner/Beeper Volume=Min'").exitCode, 0);
  EXPECT_EQ(std::filesystem::file_size(photo), 914u);

  // Past 32 bits (a sparse file: nothing is written to the disk).
  const std::string huge = dir.file("huge.RX05");
  test::spit(huge, "");
  // The size is 5 << 30 = 5368709120. Truncated to 32 bits it would read 1073741824, so the exact
  // figure shows the length is kept in full.
  std::filesystem::resize_file(huge, 5ull << 30);
  r = veltrix("info " + huge);
  EXPECT_NE(r.out.find("file length: 5368709120\n"), std::string::npos) << r.out;
}

// Two writers of one file: the second waits for the first and then starts from its result,
// so neither change is lost; a writer that waits too long fails and writes nothing.
TEST(FilesCli, ConcurrentSetsKeepBothChanges) {
  test::TempDir dir;
  const std::string file = dir.file("p.RX05"), both = dir.file("both.RX05");
  const std::string a = "'Scanner/Beeper Volume=Min'", b = "'Interface/Laptop Support=on'";
  ASSERT_EQ(veltrix("new RX05 -o " + dir.file("p")).exitCode, 0);
  const std::string factory = test::slurp(file);
  // Both changes are made in one sequential run into a separate file, which gives the byte-exact
  // result the concurrent runs must reach.
  ASSERT_EQ(veltrix("set " + file + " -o " + both + " " + a + " " + b).exitCode, 0);
  const std::string expected = test::slurp(both);
  // Several rounds give the two background processes more than one chance to overlap. Each round
  // starts again from the factory content.
  for (int round = 0; round < 6; ++round) {
    test::spit(file, factory);
    const std::string set = std::string(VELTRIX_BIN) + " set " + file + " ";
    const auto r =
        test::runCommand("( " + set + a + " > /dev/null & " + set + b + " > /dev/null & wait )");
    EXPECT_EQ(test::slurp(file), expected) << "round " << round << ": " << r.err;
  }

  test::spit(file, factory);
  {
    // The lock is held in this process while the tool runs, so the set must give up with exit 1
    // and the message, not wait without end.
    SettingsFileLock holder(file);
    ASSERT_TRUE(holder.status()) << holder.status().message;
    const auto r = veltrix("set " + file + " " + a);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("Error: \"" + file + "\" is being changed by another program"),
              std::string::npos)
        << r.err;
  }
  // The lock ends with the scope; the refused set must not have written anything.
  EXPECT_EQ(test::slurp(file), factory);
}

}  // namespace
}  // namespace veltrix
