// Renders sheets with sheetwright and decodes every barcode of the pages with zbarimg.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "printer/prn_format.h"
#include "support/support.h"

namespace sheetwright {
namespace {

using veltrix::Result;

using veltrix::test::runCommand;
using veltrix::test::TempDir;

// Binary mode keeps the "\r\n" line ends as written; the temporary stream closes, and so flushes,
// at the end of the statement.
void writeFile(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// A sheet of a few dozen tokens of every kind of data the writer produces: setup codes, hex
// letters, the multicode setting, an address and an identity text.
std::string sampleSheet(bool twoD, bool numbered) {
  std::string s = "RX05 Scanner Configuration Sheet\r\n";
  if (twoD) s += "%Print 2D Barcode%\r\n";
  s += "{Warehouse scanners}\r\n";
  s += "1459054425982558<Enter Setup>\r\n109993<Restore Default Settings>\r\n";
  s += "\r\nScanner Settings\r\n100211<Multicode Mode>10980002013B<Multicode Setting>";
  s += "100235<Scanning Timeout>109902<0x02>109905<0x05>109994<Validate>";
  s += "\r\nInterface Settings : Direct USB HID\r\n100009<HID PCAT (Italian)>109906<0x06>"
       "109907<0x07>109994<Validate>";
  s += "\r\n\r\n101230<Prefix Code>109930<Add Shift>109906<0x06>109901<0x01>109910<0x0A>"
       "109915<0x0F>109994<Validate>";
  // Twelve tokens, 100300, 100302 and so on up to 100322, share the caption "Disable", so repeated
  // captions with different data are covered.
  for (int i = 0; i < 12; ++i) s += std::to_string(100300 + 2 * i) + "<Disable>";
  s += "\r\nOutput Sequence Settings\r\n100618<Enforce>100650<Edit Output Sequence>"
       "109915<F>109915<F>109994<Validate>";
  // The identity text "DOCK-7" is data made of letters and a dash, not only digits.
  s += "\r\n109999<Update>\r\nSet Identity Code\r\n80686477169954<Set Identity Code>DOCK-7<DOCK-7>";
  s += "\r\n  \r\n\r\n[Bluetooth SPP Master - Mac Address Input]\r\n"
       "88686471166254<Set Connection>\r\n0x001122AABBCC<Mac Address - 0x001122AABBCC>\r\n";
  // Numbering inserts a zero-padded sequence such as "001." after every "<", counting up through
  // the whole file; parseSheet removes it again, so the token data stays the same.
  if (numbered) {
    std::string out;
    int n = 1;
    for (char c : s) {
      out += c;
      if (c == '<') {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%03d.", n++);
        out += buf;
      }
    }
    s = out;
  }
  return s;
}

// Splits at line feeds and drops empty lines, so a trailing newline adds no entry.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);)
    if (!l.empty()) out.push_back(l);
  return out;
}

// Every symbol zbarimg finds on the pages, one string each.
std::vector<std::string> decodePages(const std::filesystem::path& folder) {
  std::vector<std::string> pages;
  for (const auto& e : std::filesystem::directory_iterator(folder))
    if (e.path().extension() == ".png") pages.push_back(e.path().string());
  // Directory iteration has no fixed order, so the names are sorted to keep the pages in order.
  std::sort(pages.begin(), pages.end());
  std::vector<std::string> symbols;
  for (const auto& page : pages) {
    // With -q --raw, zbarimg prints only each symbol's data, one symbol per line; ZBARIMG and
    // SHEETWRIGHT are macros holding the programs to run.
    const auto r = runCommand(std::string(ZBARIMG) + " -q --raw '" + page + "'");
    EXPECT_EQ(r.exitCode, 0) << page << ": " << r.err;
    for (auto& l : lines(r.out)) symbols.push_back(l);
  }
  return symbols;
}

// zbar reports identical symbols of one image once, and a sheet repeats tokens ("Validate"),
// so each barcode is cut out of the page and decoded on its own: bands of dark rows at least
// 8 mm high are barcode rows; in a band, dark columns closer than 3 mm belong to one code.
std::vector<std::string> decodeEachBarcode(const std::filesystem::path& folder,
                                           const std::filesystem::path& scratch) {
  std::vector<std::string> symbols;
  int crop = 0;
  for (const auto& e : std::filesystem::directory_iterator(folder)) {
    if (e.path().extension() != ".png") continue;
    const QImage page = QImage(QString::fromStdString(e.path().string()))
                            .convertToFormat(QImage::Format_Grayscale8);
    EXPECT_FALSE(page.isNull()) << e.path();
    // Pixels per millimetre, taken from the page resolution: at about 11811 dots per metre (300
    // dpi) mm is 11.8, so a band needs about 95 rows to reach 8 mm.
    const double mm = page.dotsPerMeterX() / 1000.0;
    // Grayscale values below 128 count as ink.
    auto dark = [&](int x, int y) { return page.constScanLine(y)[x] < 128; };
    std::vector<bool> rowDark(static_cast<std::size_t>(page.height()));
    // A row is dark if any of its pixels is dark; the inner loop stops at the first dark pixel.
    for (int y = 0; y < page.height(); ++y)
      for (int x = 0; x < page.width() && !rowDark[static_cast<std::size_t>(y)]; ++x)
        rowDark[static_cast<std::size_t>(y)] = dark(x, y);
    for (int y = 0; y < page.height();) {
      if (!rowDark[static_cast<std::size_t>(y)]) {
        ++y;
        continue;
      }
      // y1 stops at the first light row, so rows y to y1 - 1 form one band of dark rows.
      int y1 = y;
      while (y1 < page.height() && rowDark[static_cast<std::size_t>(y1)]) ++y1;
      // Shorter bands, such as lines of text, are skipped; only bands 8 mm or taller are read as
      // barcodes.
      if (y1 - y >= 8 * mm) {
        // cols lists, in increasing x, every column that has ink somewhere in the band.
        std::vector<int> cols;
        for (int x = 0; x < page.width(); ++x)
          for (int yy = y; yy < y1; ++yy)
            if (dark(x, yy)) {
              cols.push_back(x);
              break;
            }
        // Columns i to j form one barcode as long as each gap to the next dark column stays under
        // 3 mm; a wider gap starts the next code.
        for (std::size_t i = 0; i < cols.size();) {
          std::size_t j = i;
          while (j + 1 < cols.size() && cols[j + 1] - cols[j] < 3 * mm) ++j;
          // A 5 mm margin on every side gives zbarimg white space around the cut symbol.
          const int pad = static_cast<int>(5 * mm);
          const QImage cut =
              page.copy(cols[i] - pad, y - pad, cols[j] - cols[i] + 2 * pad, y1 - y + 2 * pad);
          // crop keeps counting across all pages, so every cut gets a file name of its own.
          const std::string file = (scratch / ("cut-" + std::to_string(++crop) + ".png")).string();
          EXPECT_TRUE(cut.save(QString::fromStdString(file)));
          const auto r = runCommand(std::string(ZBARIMG) + " -q --raw '" + file + "'");
          const auto found = lines(r.out);
          // Each cut must hold exactly one symbol, so a cut holding two barcodes or none fails
          // here.
          EXPECT_EQ(found.size(), 1u) << file << " holds one barcode";
          for (const auto& f : found) symbols.push_back(f);
          i = j + 1;
        }
      }
      // Scanning resumes below the band, whether or not the band held barcodes.
      y = y1;
    }
  }
  return symbols;
}

TEST(Sheetwright, EveryOneDBarcodeDecodesToItsTokensData) {
  // The plain and the numbered sheet must decode to the same data, which shows that sequence
  // prefixes never reach the barcodes.
  for (bool numbered : {false, true}) {
    TempDir dir;
    const std::string prn = dir.file("Barcode.prn");
    const std::string text = sampleSheet(false, numbered);
    writeFile(prn, text);
    // In one run, --png writes the page images into the pages folder and -o writes the PDF.
    const auto r = runCommand(std::string(SHEETWRIGHT) + " '" + prn + "' --png '" +
                              dir.file("pages") + "' -o '" + dir.file("sheet.pdf") + "'");
    ASSERT_EQ(r.exitCode, 0) << r.err;

    const Result<Sheet> parsed = parseSheet(text);
    ASSERT_TRUE(parsed.ok()) << parsed.message();
    std::vector<std::string> expected;
    for (const Token* t : parsed->tokens()) expected.push_back(t->data);
    // The sample sheet has at least 36 tokens, so a parse that stops short fails here, before the
    // comparison.
    ASSERT_GE(expected.size(), 36u);
    std::filesystem::create_directory(dir.path() / "cuts");
    std::vector<std::string> decoded = decodeEachBarcode(dir.path() / "pages", dir.path() / "cuts");
    // Cuts come in page and band order, not token order, so both lists are sorted. Repeated data
    // such as 109994 must still appear as many times as there are tokens holding it.
    std::sort(expected.begin(), expected.end());
    std::sort(decoded.begin(), decoded.end());
    EXPECT_EQ(decoded, expected) << (numbered ? "numbered" : "plain");

    // The PDF must at least begin with the "%PDF-" signature.
    std::ifstream pdf(dir.file("sheet.pdf"), std::ios::binary);
    std::string head(5, '\0');
    pdf.read(head.data(), 5);
    EXPECT_EQ(head, "%PDF-");
  }
}

TEST(Sheetwright, TwoDSheetCarriesTheTokensDataInOrder) {
  TempDir dir;
  const std::string prn = dir.file("Barcode.prn");
  const std::string text = sampleSheet(true, false);
  writeFile(prn, text);
  const auto r = runCommand(std::string(SHEETWRIGHT) + " '" + prn + "' --png '" +
                            dir.file("pages") + "' --paper letter");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::vector<std::string> decoded = decodePages(dir.path() / "pages");
  // The whole sheet fits in one QR Code, and its content must equal allData, so the token order is
  // kept.
  ASSERT_EQ(decoded.size(), 1u) << "one QR Code holds this sheet";
  EXPECT_EQ(decoded[0], parseSheet(text)->allData());
}

TEST(Sheetwright, LongTwoDSheetSplitsOverSeveralCodes) {
  TempDir dir;
  std::string text =
      "RX18 Scanner Configuration Sheet\r\n%Print 2D Barcode%\r\n\r\nScanner Settings\r\n";
  // 300 tokens of six digits (100000 to 102093) give 1800 characters of data, which the program is
  // expected to spread over exactly two codes.
  for (int i = 0; i < 300; ++i) text += std::to_string(100000 + i * 7) + "<Setting>";
  text += "\r\n";
  writeFile(dir.file("Barcode.prn"), text);
  const auto r = runCommand(std::string(SHEETWRIGHT) + " '" + dir.file("Barcode.prn") +
                            "' --png '" + dir.file("pages") + "'");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::vector<std::string> decoded = decodePages(dir.path() / "pages");
  ASSERT_EQ(decoded.size(), 2u);
  // zbarimg reports the symbols of a page in no fixed order; every piece begins a token.
  const std::string all = parseSheet(text)->allData();
  // rfind with position 0 tests for a prefix; if decoded[0] does not start the data, the two
  // pieces are swapped.
  if (all.rfind(decoded[0], 0) != 0) std::swap(decoded[0], decoded[1]);
  EXPECT_EQ(decoded[0] + decoded[1], all);
}

// Dark pixels of every page of a sheet with this title line.
long inkWithTitle(const std::string& title) {
  TempDir dir;
  // The user title line is left out when the title is empty, which gives the baseline ink.
  writeFile(dir.file("Barcode.prn"), "RX01 Scanner Configuration Sheet\r\n" +
                                         (title.empty() ? "" : "{" + title + "}\r\n") +
                                         "100235<Scanning Timeout>\r\n");
  const auto r = runCommand(std::string(SHEETWRIGHT) + " '" + dir.file("Barcode.prn") +
                            "' --png '" + dir.file("pages") + "'");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  long ink = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir.path() / "pages")) {
    const QImage page = QImage(QString::fromStdString(e.path().string()))
                            .convertToFormat(QImage::Format_Grayscale8);
    for (int y = 0; y < page.height(); ++y)
      for (int x = 0; x < page.width(); ++x) ink += page.constScanLine(y)[x] < 128;
  }
  return ink;
}

TEST(Sheetwright, ALongTitlePrintsWhole) {
  // 80 characters without a space are wider than the page: all of them print, on two lines,
  // so they take four times the ink of 20.
  const long none = inkWithTitle("");
  // Subtracting the ink of the sheet with no title leaves only the ink of the title.
  const long quarter = inkWithTitle(std::string(20, 'W')) - none;
  const long whole = inkWithTitle(std::string(80, 'W')) - none;
  ASSERT_GT(quarter, 0);
  // The factor 36/10 allows up to 10 percent below four times the ink, in integer arithmetic: 1000
  // dark pixels for 20 W require more than 3600 for 80 W.
  EXPECT_GT(whole, quarter * 36 / 10) << "ink of 20 W: " << quarter << ", of 80 W: " << whole;
}

TEST(Sheetwright, BadInputStopsNamingTheFileAndLine) {
  TempDir dir;
  const std::string prn = dir.file("Barcode.prn");
  // The fourth line of the sheet holds "<Validate>" with no data before it.
  writeFile(prn, "RX01 Scanner Configuration Sheet\r\n\r\nScanner Settings\r\n<Validate>\r\n");
  auto r = runCommand(std::string(SHEETWRIGHT) + " '" + prn + "' -o '" + dir.file("x.pdf") + "'");
  // Input errors exit with 1 and report "path:line: message", and no PDF may be created.
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find(prn + ":4: a token with empty data"), std::string::npos) << r.err;
  EXPECT_FALSE(std::filesystem::exists(dir.file("x.pdf")));

  r = runCommand(std::string(SHEETWRIGHT) + " '" + dir.file("none.prn") + "' -o '" +
                 dir.file("x.pdf") + "'");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("\"" + dir.file("none.prn") + "\": No such file or directory"),
            std::string::npos)
      << r.err;

  // A device is no sheet: refused before anything is read.
  r = runCommand(std::string(SHEETWRIGHT) + " /dev/zero -o '" + dir.file("x.pdf") + "'");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("\"/dev/zero\": not a regular file"), std::string::npos) << r.err;

  // An unknown --paper value exits with 2.
  r = runCommand(std::string(SHEETWRIGHT) + " '" + prn + "' --paper a5");
  EXPECT_EQ(r.exitCode, 2);
}

TEST(Sheetwright, ASheetThatFailsToRenderLeavesThePreviousPdf) {
  // The second token is too long for a Code 128 symbol: the failure comes mid-page.
  TempDir dir;
  const std::string prn = dir.file("Barcode.prn");
  // A valid token is followed by 400 letters, which form one token far too long for a Code 128
  // symbol.
  writeFile(prn, "RX01 Scanner Configuration Sheet\r\n100235<Fine>" + std::string(400, 'A') +
                     "<Too long>\r\n");
  // A PDF already at the output path must survive the failed render unchanged.
  writeFile(dir.file("x.pdf"), "previous");
  const auto r =
      runCommand(std::string(SHEETWRIGHT) + " '" + prn + "' -o '" + dir.file("x.pdf") + "'");
  EXPECT_EQ(r.exitCode, 1) << r.err;
  std::ifstream in(dir.file("x.pdf"), std::ios::binary);
  std::stringstream kept;
  kept << in.rdbuf();
  EXPECT_EQ(kept.str(), "previous") << "no torn PDF in its place";
  int files = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir.path()))
    files += e.is_regular_file();
  // Only the sheet and x.pdf may remain in the folder.
  EXPECT_EQ(files, 2) << "no temporary file left behind";
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(Sheetwright, NeverWritesOverItsOwnInput) {
  TempDir dir;
  const std::string sheet = "RX01 Scanner Configuration Sheet\r\n100235<Fine>\r\n";
  const std::string prn = dir.file("B.prn");
  writeFile(prn, sheet);
  // The hard link gives the input a second name, so writing the PDF there would overwrite the
  // input.
  std::filesystem::create_hard_link(prn, dir.file("linked.pdf"));
  std::filesystem::create_directory(dir.file("pages"));
  // A file named like a rendered page, holding the sheet text, is the input of the third case, so
  // rendering into its folder would replace it.
  writeFile(dir.file("pages/page-1.png"), sheet);
  const struct {
    std::string args;
    int exitCode;
  } cases[] = {
      {"'" + prn + "' -o '" + prn + "'", 2},
      {"'" + prn + "' -o '" + dir.file("linked.pdf") + "'", 2},
      {"'" + dir.file("pages/page-1.png") + "' --png '" + dir.file("pages") + "'", 1},
  };
  // Writing over the input is refused in all three cases, with exit code 2 for -o and 1 for the
  // pages folder, and each message says the target is the input file.
  for (const auto& c : cases) {
    const auto r = runCommand(std::string(SHEETWRIGHT) + " " + c.args);
    EXPECT_EQ(r.exitCode, c.exitCode) << c.args << "\n" << r.err;
    EXPECT_NE(r.err.find("is the input file"), std::string::npos) << r.err;
  }
  // Both input files must be left exactly as they were.
  EXPECT_EQ(readFile(prn), sheet);
  EXPECT_EQ(readFile(dir.file("pages/page-1.png")), sheet);
}

// A small file system that fills up: the pages and the PDF fail with the system's reason and
// leave no short file behind. Mounting needs root; elsewhere the test is skipped.
TEST(Sheetwright, AFullDiskFailsWithTheReasonAndLeavesNoPartialPage) {
  TempDir dir;
  const std::string prn = dir.file("Barcode.prn");
  std::string text = "RX01 Scanner Configuration Sheet\r\n";
  // Sixty one-token lines are expected to need more room than the 8 KB tmpfs has, for the pages
  // and for the PDF alike.
  for (int i = 0; i < 60; ++i) text += "1002" + std::to_string(10 + i) + "<Setting>\r\n";
  writeFile(prn, text);
  const std::string small = dir.file("small");
  std::filesystem::create_directory(small);
  // Only root can mount; elsewhere mount fails and the test is skipped before anything is written.
  if (runCommand("mount -t tmpfs -o size=8k tmpfs '" + small + "' 2>/dev/null").exitCode != 0)
    GTEST_SKIP() << "cannot mount a small file system here";
  struct Unmount {
    std::string path;
    // The destructor unmounts even when an expectation fails; after a skip no Unmount exists, so
    // nothing is unmounted.
    ~Unmount() { runCommand("umount '" + path + "'"); }
  } unmount{small};
  for (const std::string& args : {"--png '" + small + "'", "-o '" + small + "/s.pdf'"}) {
    const auto r = runCommand(std::string(SHEETWRIGHT) + " '" + prn + "' " + args);
    EXPECT_EQ(r.exitCode, 1) << args;
    EXPECT_NE(r.err.find("No space left on device"), std::string::npos) << args << "\n" << r.err;
    // Each run must remove its partial output, leaving the small file system empty.
    EXPECT_TRUE(std::filesystem::is_empty(small)) << args << ": nothing half-written";
  }
}

}  // namespace
}  // namespace sheetwright
