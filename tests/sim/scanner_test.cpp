// The simulated scanner's side of the protocol.
#include "sim/scanner.h"

#include <gtest/gtest.h>

#include "device/protocol.h"
#include "feed.h"

namespace veltrix::sim {
namespace {

using test::feed;

// Before the session opens, Mr? gets no reply, and after EXIT closes it Mr? is ignored again. The
// line with noise in front is answered with nothing, yet the Mr? after it is answered, so the
// noise did not stop the session opening.
TEST(Scanner, ListensOnlyInsideASession) {
  Scanner s(defaultConfig(5));
  EXPECT_EQ(feed(s, "Mr?\r"), "");
  EXPECT_EQ(feed(s, "#@940561\r"), "ACK\r");  // the multicode probe comes before the session
  EXPECT_EQ(feed(s, "noise#@285501\r"), "");
  EXPECT_EQ(feed(s, "Mr?\r"), "RX05\r");
  EXPECT_EQ(feed(s, "VERSION\r"), "RX05 UV:1.50\r");
  EXPECT_EQ(feed(s, "EXIT\r"), "ACK\r");
  EXPECT_EQ(feed(s, "Mr?\r"), "");
}

// A record is ACKed but only staged. EXIT drops it, so byte 17 keeps its factory value, while
// UPDATE in a later session copies it into the block.
TEST(Scanner, RecordsAreStagedUntilUpdate) {
  Scanner s(defaultConfig(3));
  SettingsBlock b = s.block();
  b[17] = 0x99;
  feed(s, "#@285501\r");
  EXPECT_EQ(feed(s, settingsRecord(b, 1)), "ACK\r");
  EXPECT_EQ(s.block()[17], defaultConfig(3).block[17]);
  EXPECT_EQ(feed(s, "EXIT\r"), "ACK\r");
  EXPECT_EQ(s.block()[17], defaultConfig(3).block[17]);
  feed(s, "#@285501\r");
  feed(s, settingsRecord(b, 1));
  EXPECT_EQ(feed(s, "UPDATE\r"), "ACK\r");
  EXPECT_EQ(s.block()[17], 0x99);
  feed(s, "#@285501\r");
  // The read-back answer carries the stored 0x99 at characters 2 and 3.
  EXPECT_EQ(feed(s, "R001010\r").substr(2, 2), "99");
  // This malformed record-shaped line is refused with NAK rather than staged.
  EXPECT_EQ(feed(s, "0010100Z\r"), "NAK\r");
}

TEST(Scanner, TellsWriteCommandsFromTheRest) {
  Scanner s(defaultConfig(13));
  const SettingsBlock b = s.block();
  // A read session stores nothing, UPDATE included; a download's records, the multicode
  // regions, WRITE_U/B/T and keyboard-table pieces do.
  for (const std::string c : {"#@940561\r", "#@250312\r", "#@285501\r", "Mr?\r", "VERSION\r",
                              "READ_U\r", "R001010\r", "UPDATE\r", "EXIT\r"})
    feed(s, c);
  // Every command of the read-only run reaches the log, yet none counts as a write, and reads
  // marks where the writing commands begin.
  for (const auto& c : s.log()) EXPECT_FALSE(isWriteCommand(c)) << c;
  const std::size_t reads = s.log().size();
  feed(s, "#@Yiyqevoaf632752" + std::string("02013B") + "\r");
  feed(s, "#@285501\r");
  for (const std::string c : {"WRITE_U\r", "WRITE_B\r", "WRITE_T260305140709\r"}) feed(s, c);
  feed(s, settingsRecord(b, 0));
  feed(s, settingsRecord(b, 31));
  feed(s, "SCAN_TBL\r");
  const std::vector<uint8_t> table(504, 'k');
  feed(s, keyboardRecord(table.data(), 0));
  feed(s, keyboardRecord(table.data(), 15));
  std::vector<std::string> writes(s.log().begin() + static_cast<std::ptrdiff_t>(reads),
                                  s.log().end());
  writes.erase(writes.begin() + 1);  // the session start
  // Nine remain: the region line, three WRITE commands, two settings records, SCAN_TBL and two
  // keyboard pieces.
  ASSERT_EQ(writes.size(), 9u);
  for (const auto& c : writes) EXPECT_TRUE(isWriteCommand(c)) << c;
}

TEST(Scanner, StateSurvivesSaveAndLoad) {
  Scanner a(defaultConfig(18));
  feed(a,
       "#@Yiyqevoaf632752"
       "0602"
       "430200543B"
       "\r");
  feed(a, "#@285501\r");
  SettingsBlock b = a.block();
  b[40] = 1;
  feed(a, "WRITE_B\r");
  feed(a, settingsRecord(b, 2));
  feed(a, "UPDATE\r");
  Scanner c(defaultConfig(18));
  ASSERT_TRUE(c.loadState(a.saveState()));
  // The loaded state restores the updated block into both block() and userBlock(), and
  // multicodeBody() is the text fed after the region line's first literal.
  EXPECT_EQ(c.block(), a.block());
  EXPECT_EQ(c.userBlock(), a.block());
  EXPECT_EQ(c.multicodeBody(), "0602430200543B");
  EXPECT_FALSE(c.loadState("junk"));
}

}  // namespace
}  // namespace veltrix::sim
