// The three transfers on an open link: byte-exact records, checksums, skipped lines, progress.
#include "device/transfer.h"

#include <gtest/gtest.h>

#include "device/protocol.h"
#include "harness.h"

namespace veltrix {
namespace {

// Builds a simulated scanner from the model's default config, selects the same model in the
// document and opens a link and protocol on the shared virtual clock. It then sends the session
// start, so every transfer below begins on an open session. Because clock is declared before link
// and p, it exists before they take it, and p is destroyed before the link it refers to.
struct Open {
  explicit Open(int model) : scanner(std::make_shared<sim::Scanner>(sim::defaultConfig(model))) {
    doc.selectModel(model);
    link = std::make_unique<sim::SimLink>(scanner, clock);
    p = std::make_unique<Protocol>(*link, clock);
    p->writeRaw(cmd::kSessionStart);
  }
  test::VirtualClock clock;
  Document doc;
  test::RecordingProgress progress;
  std::shared_ptr<sim::Scanner> scanner;
  std::unique_ptr<sim::SimLink> link;
  std::unique_ptr<Protocol> p;
};

TEST(Transfer, DownloadWritesChecksumsFirstAndSendsExactRecords) {
  Open o(12);  // 768 bytes
  // Each byte holds its index mod 256, so 510/511 start as 254 and 255: their sum 509 & 0xFF is
  // 253, not 0xFF. The checks below therefore pass only if the download rewrote the checksum
  // bytes.
  for (int i = 0; i < 768; ++i) o.doc.block[static_cast<std::size_t>(i)] = static_cast<uint8_t>(i);
  ASSERT_TRUE(downloadSettings(*o.p, o.doc, o.progress));
  const SettingsBlock& b = o.doc.block;
  // The bytes at 510/511 and at 766/767 each sum to 0xFF, and 766 is the low byte of the sum of
  // bytes 512 to 765.
  EXPECT_EQ((b[510] + b[511]) & 0xFF, 0xFF);
  EXPECT_EQ((b[766] + b[767]) & 0xFF, 0xFF);
  unsigned sum = 0;
  for (int i = 512; i < 766; ++i) sum += b[static_cast<std::size_t>(i)];
  EXPECT_EQ(b[766], sum & 0xFF);

  // The scanner logs the header, then each of the 48 records (16 bytes each, 768 in all) without
  // its final character, then the UPDATE commit.
  std::vector<std::string> expected = {"#@285501"};
  for (int line = 0; line < 48; ++line) {
    const std::string r = settingsRecord(b, line);
    expected.push_back(r.substr(0, r.size() - 1));
  }
  expected.push_back("UPDATE");
  EXPECT_EQ(o.scanner->log(), expected);
  EXPECT_EQ(o.progress.text, kDownloadingText);
  EXPECT_EQ(o.progress.last, 768);
}

TEST(Transfer, ExtendedBlockSendsDriverLicenceLinesAndLargeBlockSkipsThem) {
  struct Case {
    int model;
    bool extended, large;
    int records;
  } cases[] = {
      {5, true, false, 54}, {5, false, false, 48}, {13, false, true, 56}, {1, false, false, 32}};
  // Model 5 sends 54 records with the extended block and 48 without it, the large model 13 block
  // sends 56, and model 1 sends 32.
  for (const auto& c : cases) {
    Open o(c.model);
    o.doc.extendedBlock = c.extended;
    o.doc.largeBlock = c.large;
    ASSERT_TRUE(downloadSettings(*o.p, o.doc, o.progress)) << c.model;
    int records = 0;
    bool sawSkipped = false;
    for (const auto& l : o.scanner->log()) {
      // Only 38-character log entries are records, so the header and the commit are not counted.
      if (l.size() != 38) continue;
      ++records;
      // The record's line number is the two hex digits after its first character.
      const int line = static_cast<int>(hexValue(static_cast<uint8_t>(l[1])) * 16 +
                                        hexValue(static_cast<uint8_t>(l[2])));
      sawSkipped |= !lineTransferred(line, c.extended);
    }
    EXPECT_EQ(records, c.records) << c.model;
    EXPECT_FALSE(sawSkipped) << c.model;
  }
}

// The large model 13 block is 1152 bytes. After the read, bytes 768 to 1023 keep the document's
// 0xEE filler, and every other byte equals the scanner's stored block.
TEST(Transfer, ReadKeepsTheDocumentsBytesOfSkippedLinesAndCommits) {
  Open o(13);
  o.doc.largeBlock = true;
  for (int i = 0; i < 1152; ++i) o.doc.block[static_cast<std::size_t>(i)] = 0xEE;
  SettingsBlock stored = o.scanner->block();
  ASSERT_TRUE(readSettings(*o.p, o.doc, o.progress));
  for (int i = 0; i < 1152; ++i) {
    const bool skipped = i >= 768 && i < 1024;
    EXPECT_EQ(o.doc.block[static_cast<std::size_t>(i)],
              skipped ? 0xEE : stored[static_cast<std::size_t>(i)])
        << i;
  }
  EXPECT_EQ(o.scanner->log().back(), "UPDATE");
  EXPECT_EQ(o.progress.text, kUploadingText);
  EXPECT_EQ(o.progress.high, 1152);
  EXPECT_EQ(o.progress.last, 1152);
}

// Builds the link by hand so that the scanner can stop answering after 10 records. The failed
// download must send EXIT and never commit.
TEST(Transfer, UnansweredRecordAbandonsWithExit) {
  sim::ScannerConfig config = sim::defaultConfig(3);
  config.faults.stopAfterRecords = 10;
  auto scanner = std::make_shared<sim::Scanner>(config);
  test::VirtualClock clock;
  sim::SimLink link(scanner, clock);
  Protocol p(link, clock);
  p.writeRaw(cmd::kSessionStart);
  Document doc;
  doc.selectModel(3);
  NoProgress progress;
  EXPECT_FALSE(downloadSettings(p, doc, progress));
  EXPECT_EQ(scanner->log().back(), "EXIT");
  EXPECT_EQ(scanner->commits(), 0);
}

}  // namespace
}  // namespace veltrix
