// The simulated scanner's side of the protocol.
#include "sim/scanner.h"

#include <gtest/gtest.h>

#include "device/protocol.h"
#include "feed.h"

namespace veltrix::sim {
namespace {

using test::feed;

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
  EXPECT_EQ(feed(s, "R001010\r").substr(2, 2), "99");
  EXPECT_EQ(feed(s, "0010100Z\r"), "NAK\r");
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
  EXPECT_EQ(c.block(), a.block());
  EXPECT_EQ(c.userBlock(), a.block());
  EXPECT_EQ(c.multicodeBody(), "0602430200543B");
  EXPECT_FALSE(c.loadState("junk"));
}

}  // namespace
}  // namespace veltrix::sim
