/*
 * Checks how Document::selectModel switches models. A new model id returns true, clears per-file
 * state, sets the extended and large block flags to the model's defaults and applies its defaults,
 * so block equals defaults afterwards. Selecting the current model again returns false and changes
 * nothing. Bytes that the new defaults do not write survive a switch, and model 0 writes no
 * defaults.
 */
#include "model/document.h"

#include <gtest/gtest.h>

namespace veltrix {
namespace {

TEST(Document, SelectingAModelSetsFlagsAndDefaults) {
  struct Case {
    int id;
    bool extended, large;
    int length;
  } cases[] = {{1, false, false, 512},  {5, true, false, 864},  {9, true, false, 864},
               {13, false, true, 1152}, {14, true, false, 864}, {15, false, false, 768}};
  for (const auto& c : cases) {
    // A fresh Document for each case, with every field set to a non-default value first so that
    // its reset by selectModel is visible.
    Document d;
    d.firmwareVersion = "old";
    d.currentPath = "/tmp/x.RX01";
    d.modified = true;
    d.plainModelName = true;
    d.extra[3] = 9;
    d.codeIdSet = 2;
    EXPECT_TRUE(d.selectModel(c.id));
    EXPECT_EQ(d.extendedBlock, c.extended) << c.id;
    EXPECT_EQ(d.largeBlock, c.large) << c.id;
    // The length follows the flags: model 13 sets only the large flag and gets 1152, and models 5,
    // 9 and 14 set the extended flag and get 864, while 1 and 15 keep their unflagged 512 and 768.
    EXPECT_EQ(d.blockLength(), c.length) << c.id;
    EXPECT_TRUE(d.firmwareVersion.empty());
    EXPECT_TRUE(d.currentPath.empty());
    EXPECT_FALSE(d.modified);
    EXPECT_FALSE(d.plainModelName);
    EXPECT_EQ(d.extra[3], 0);
    EXPECT_EQ(d.codeIdSet, 0);
    EXPECT_EQ(d.block, d.defaults) << "defaults equal the block right after they are applied";
  }
}

TEST(Document, SameModelChangesNothing) {
  Document d;
  d.selectModel(7);
  d.block[3] = 99;
  d.modified = true;
  d.currentPath = "keep.RX07";
  EXPECT_FALSE(d.selectModel(7));
  EXPECT_EQ(d.block[3], 99);
  EXPECT_TRUE(d.modified);
  EXPECT_EQ(d.currentPath, "keep.RX07");
}

TEST(Document, Rx13ThenRx01KeepsReservedBytesAndShrinks) {
  Document d;
  d.selectModel(13);
  d.block[13] = 0x5C;    // reserved byte
  d.block[1100] = 0x77;  // beyond RX01's length
  d.block[5] |= 0x20;    // reserved bit
  // Only the length shrinks to 512; the reserved byte 13, the reserved bit of byte 5 and byte
  // 1100, past RX01's end, keep what was written under RX13.
  d.selectModel(1);
  EXPECT_EQ(d.blockLength(), 512);
  EXPECT_EQ(d.block[509], '1');
  EXPECT_EQ(d.block[13], 0x5C);
  EXPECT_EQ(d.block[1100], 0x77);
  EXPECT_EQ(d.block[5] & 0x20, 0x20);
  EXPECT_EQ(d.block[0], 1);
}

TEST(Document, NoScannerSelected) {
  Document d;
  d.selectModel(4);
  d.block[3] = 42;
  // Switching to 0 still counts as a change and returns true, but leaves every block byte as it
  // was.
  EXPECT_TRUE(d.selectModel(0));
  EXPECT_EQ(d.modelId, 0);
  EXPECT_FALSE(d.extendedBlock);
  EXPECT_EQ(d.block[3], 42) << "defaults of model 0 write nothing";
  EXPECT_EQ(d.differingBytes(), 0);
}

}  // namespace
}  // namespace veltrix
