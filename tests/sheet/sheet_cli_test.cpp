// veltrix sheet, run as a black box.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "shell/settings_file.h"
#include "support/support.h"

namespace veltrix {
namespace {

using test::runCommand;
using test::TempDir;

using test::slurp;

// A settings file of the model, changed by `change`.
template <class F>
std::string settingsFile(const TempDir& dir, int model, F change) {
  // Starts from the model's defaults through selectModel, lets the caller's lambda change the
  // document, then saves it. The returned path is the one saveSettingsAs stored in currentPath,
  // which carries the model extension rather than the bare "scanner" name passed in.
  Document doc;
  doc.selectModel(model);
  change(doc);
  EXPECT_TRUE(saveSettingsAs(doc, dir.file("scanner")).ok);
  return doc.currentPath;
}

test::CommandResult veltrix(const std::string& args) {
  // Standard input comes from /dev/null, so any prompt reads end of input and takes its bracketed
  // default instead of blocking the test; this is how the unchanged document below gets "[no]".
  return runCommand(std::string(VELTRIX_BIN) + " " + args + " < /dev/null");
}

// An unchanged document gives the factory sheet. Without --yes the prompt falls to no, the command
// exits 3 and creates no .prn file. With --yes the exact bytes are checked: CRLF between lines and
// no line ending after the last entry.
TEST(SheetCommand, DefaultsNeedAYes) {
  TempDir dir;
  const std::string file = settingsFile(dir, 1, [](Document&) {});
  const std::string prn = dir.file("Barcode.prn");
  auto r = veltrix("sheet '" + file + "' -o '" + prn + "'");
  EXPECT_EQ(r.exitCode, 3);
  EXPECT_NE(r.err.find("Print: Set to scanner's default settings? [no]"), std::string::npos)
      << r.err;
  EXPECT_FALSE(std::filesystem::exists(prn));

  r = veltrix("sheet '" + file + "' -o '" + prn + "' --yes");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(slurp(prn),
            "RX01 Scanner Configuration Sheet\r\n1459054425982558<Enter Setup>\r\n"
            "109993<Restore Default Settings>\r\n\r\n109999<Update>");
}

TEST(SheetCommand, TitleNumbersAndTwoD) {
  TempDir dir;
  // Model 5 with one block byte changed, so the sheet differs from the defaults and the run needs
  // no --yes.
  const std::string file = settingsFile(dir, 5, [](Document& d) { d.block[3] = 25; });
  const std::string prn = dir.file("out.prn");
  auto r = veltrix("sheet '" + file + "' -o '" + prn + "' --title 'Dock 4' --numbered");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // Standard output carries only the path of the written sheet and a newline.
  EXPECT_EQ(r.out, prn + "\n");
  const std::string one = slurp(prn);
  // rfind with start position 0 only matches at the beginning, so this checks the prefix; the
  // title sits in braces on the line after the heading.
  EXPECT_EQ(one.rfind("RX05 Scanner Configuration Sheet\r\n{Dock 4}\r\n", 0), 0u) << one;
  // With --numbered each entry gets a three-digit counter and a dot, so the restore entry is the
  // second one.
  EXPECT_NE(one.find("<002.Restore Default Settings>"), std::string::npos);

  // A UTF-8 title is written as the GUI writes it: one Latin-1 byte per character, '?' for what
  // Latin-1 cannot hold; 80 two-byte characters are 80 characters.
  std::string accented;
  // 80 copies of a two-byte UTF-8 character make 160 bytes, but the title limit counts characters,
  // so it passes; the 81-character title in the refusal test is the case just over the limit.
  for (int i = 0; i < 80; ++i) accented += "\xc3\xa9";
  const struct {
    std::string typed, written;
  } titles[] = {
      {"Lot \xc3\xa4", "Lot \xe4"}, {"5 \xe2\x82\xac", "5 ?"}, {accented, std::string(80, '\xe9')}};
  for (const auto& t : titles) {
    r = veltrix("sheet '" + file + "' -o '" + prn + "' --title '" + t.typed + "'");
    ASSERT_EQ(r.exitCode, 0) << t.typed << "\n" << r.err;
    EXPECT_EQ(slurp(prn).rfind("RX05 Scanner Configuration Sheet\r\n{" + t.written + "}\r\n", 0),
              0u)
        << t.typed;
  }

  // With --2d the second line is the 2D marker instead of a title, and no "001." appears anywhere
  // even though --numbered is given.
  r = veltrix("sheet '" + file + "' -o '" + prn + "' --2d --numbered");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::string two = slurp(prn);
  EXPECT_EQ(two.rfind("RX05 Scanner Configuration Sheet\r\n%Print 2D Barcode%\r\n", 0), 0u);
  EXPECT_EQ(two.find("001."), std::string::npos);
}

TEST(SheetCommand, MulticodeModeGivesATwoDSheet) {
  TempDir dir;
  // The value written through bits(1, 0, 3) alone makes the command produce the 2D form without
  // --2d being passed.
  const std::string file =
      settingsFile(dir, 18, [](Document& d) { d.block.set(bits(1, 0, 3), 11); });
  const auto r = veltrix("sheet '" + file + "' -o '" + dir.file("b.prn") + "'");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(slurp(dir.file("b.prn")).find("%Print 2D Barcode%"), std::string::npos);
}

// Usage errors exit 2: --2d on model 1, which offers no 2D sheet, and an 81-character title. An
// output folder that does not exist is a different failure, exit 1 with the GUI's error text.
TEST(SheetCommand, RefusesWhatTheDialogWouldNotAllow) {
  TempDir dir;
  const std::string file = settingsFile(dir, 1, [](Document& d) { d.block[3] = 25; });
  EXPECT_EQ(veltrix("sheet '" + file + "' --2d -o '" + dir.file("b.prn") + "'").exitCode, 2);
  EXPECT_EQ(veltrix("sheet '" + file + "' --title " + std::string(81, 'x') + " -o '" +
                    dir.file("b.prn") + "'")
                .exitCode,
            2);
  const auto r = veltrix("sheet '" + file + "' -o '" + dir.file("no/such/b.prn") + "'");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("Error: File open / create failed !!"), std::string::npos) << r.err;
}

// The output is compared with the input by name and after following a symlink, and --render is
// checked the same way; each case exits 2 naming the input file, and the settings file's bytes
// stay as they were.
TEST(SheetCommand, NeverWritesOverTheSettingsFile) {
  TempDir dir;
  const std::string file = settingsFile(dir, 5, [](Document& d) { d.block[3] = 25; });
  const std::string before = slurp(file);
  std::filesystem::create_symlink(file, dir.file("alias.prn"));
  for (const std::string& args :
       {"-o '" + file + "' --yes", "-o '" + dir.file("alias.prn") + "' --yes",
        "-o '" + dir.file("b.prn") + "' --render '" + file + "'"}) {
    const auto r = veltrix("sheet '" + file + "' " + args);
    EXPECT_EQ(r.exitCode, 2) << args << "\n" << r.err;
    EXPECT_NE(r.err.find("is the input file"), std::string::npos) << r.err;
  }
  EXPECT_EQ(slurp(file), before);
}

// With more than one input, -o names a folder and each sheet is named after its input's stem with
// ".prn".
TEST(SheetCommand, SeveralFilesWriteOneSheetEachIntoTheFolder) {
  TempDir dir;
  auto save = [&](const std::string& folder, int model) {
    std::filesystem::create_directories(dir.file(folder));
    Document doc;
    doc.selectModel(model);
    doc.block[3] = 25;
    EXPECT_TRUE(saveSettingsAs(doc, dir.file(folder + "/plan")).ok);
    return doc.currentPath;
  };
  const std::string a = save("a", 5), b = save("b", 7), c = save("c", 5);
  const std::string out = dir.file("sheets/new");

  // a and b were both saved as "plan" in different folders, so their sheets would share plan.prn:
  // exit 2, the message names it, and the output folder is not even created.
  auto r = veltrix("sheet '" + a + "' '" + b + "' -o '" + out + "'");
  // Both are named plan: one sheet would overwrite the other, so nothing is written.
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.err.find("plan.prn"), std::string::npos) << r.err;
  EXPECT_FALSE(std::filesystem::exists(out));

  // Renamed to dock, b no longer collides. The missing file in between is reported and makes the
  // exit code 1, yet the other two sheets are still written and listed in input order.
  std::filesystem::rename(b, dir.file("b/dock.RX07"));
  r = veltrix("sheet '" + a + "' '" + dir.file("missing.RX05") + "' '" + dir.file("b/dock.RX07") +
              "' -o '" + out + "' --title T");
  EXPECT_EQ(r.exitCode, 1) << "the missing file fails the run";
  EXPECT_NE(r.err.find("missing.RX05"), std::string::npos) << r.err;
  ASSERT_EQ(r.out, out + "/plan.prn\n" + out + "/dock.prn\n");
  const std::string single = dir.file("single.prn");
  ASSERT_EQ(veltrix("sheet '" + a + "' --title T -o '" + single + "'").exitCode, 0);
  // A sheet written into the folder must be byte-identical to the one written for the same input
  // alone with the same title.
  EXPECT_EQ(slurp(out + "/plan.prn"), slurp(single));
  EXPECT_EQ(slurp(out + "/dock.prn").rfind("RX07 Scanner Configuration Sheet\r\n{T}", 0), 0u);

  // Two inputs with no -o leave no folder to write into, which is a usage error.
  EXPECT_EQ(veltrix("sheet '" + a + "' '" + c + "'").exitCode, 2) << "no folder given";
}

#ifdef SHEETWRIGHT_BUILT
// Compiled only when SHEETWRIGHT_BUILT is defined; the rendered file must begin with the "%PDF-"
// signature.
TEST(SheetCommand, RendersThePdfWithThePrinterBesideIt) {
  TempDir dir;
  const std::string file = settingsFile(dir, 7, [](Document& d) { d.block[3] = 25; });
  const auto r = veltrix("sheet '" + file + "' -o '" + dir.file("b.prn") + "' --render '" +
                         dir.file("b.pdf") + "'");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(slurp(dir.file("b.pdf")).rfind("%PDF-", 0), 0u);
}
#endif

}  // namespace
}  // namespace veltrix
