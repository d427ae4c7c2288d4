// Whole device sessions against the simulated scanner, on virtual time.
#include <gtest/gtest.h>

#include "device/multicode.h"
#include "device/protocol.h"
#include "device/session.h"
#include "harness.h"
#include "model/models.h"

namespace veltrix {
namespace {

using test::SimHarness;

// A block that differs from the factory one in every transferred line.
void scribble(Document& doc) {
  for (int i = 0; i < doc.blockLength(); ++i)
    doc.block[static_cast<std::size_t>(i)] = static_cast<uint8_t>(i * 7 + 3);
}

[[maybe_unused]] int countOf(const std::vector<std::string>& log, const std::string& line) {
  int n = 0;
  for (const auto& l : log) n += l == line;
  return n;
}

TEST(Session, DownloadThenReadReturnsTheSameBlockForEveryModel) {
  for (int model = 1; model <= kModelCount; ++model) {
    SimHarness h(model);
    scribble(h.doc);
    h.doc.block.set(bits(1, 0, 3), 6);  // not multicode mode
    ASSERT_EQ(h.download(), Outcome::Done) << "model " << model;
    const SettingsBlock sent = h.doc.block;  // checksums written in
    const int length = h.doc.blockLength();

    h.doc.block = h.doc.defaults;
    ASSERT_EQ(h.read(), Outcome::Done) << "model " << model;
    for (int i = 0; i < length; ++i) {
      const bool skipped = !lineTransferred(i / 16, h.doc.extendedBlock);
      EXPECT_EQ(h.doc.block[i], skipped ? 0 : sent[i]) << "model " << model << " byte " << i;
    }
    EXPECT_EQ((h.doc.block[510] + h.doc.block[511]) & 0xFF, 0xFF) << "model " << model;
    EXPECT_EQ(h.prompter.texts(), std::vector<std::string>{msg::kDownloaded}) << "model " << model;
  }
}

TEST(Session, Model13MovesLargeBlockOnlyWhenFirmwarePassesTheGate) {
  struct Case {
    const char* firmware;
    int length, records;
    bool warned;
  } cases[] = {{"RX13 UV:1.07", 1152, 56, false}, {"RX13 UV:1.06", 768, 48, true}};
  for (const auto& c : cases) {
    SimHarness h(13);
    h.config.firmware = c.firmware;
    ASSERT_EQ(h.download(), Outcome::Done) << c.firmware;
    EXPECT_EQ(h.doc.blockLength(), c.length) << c.firmware;
    int records = 0;
    for (const auto& l : h.scanner().log()) records += l.size() == 38;
    EXPECT_EQ(records, c.records) << c.firmware;
    EXPECT_EQ(h.progress.high, c.length) << c.firmware;
    EXPECT_EQ(h.progress.last, c.length) << c.firmware;
    const auto texts = h.prompter.texts();
    EXPECT_EQ(texts.front() == msg::kGateLargeBlock, c.warned) << c.firmware;
  }
}

}  // namespace
}  // namespace veltrix
