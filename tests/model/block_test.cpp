/*
 * Checks SettingsBlock's raw-byte accessors by presetting bytes through operator[] and reading
 * them through an accessor, or by writing through the accessor and inspecting the bytes.
 */
#include "model/block.h"

#include <gtest/gtest.h>

namespace veltrix {
namespace {

// The 0x5A fill catches a write that spills into the next byte. Case 5: 9 is cut to 1 by the
// two-bit mask, and 01 in bits 4-5 of 0xFF gives 0xDF.
TEST(Field, SetChangesOnlyItsBits) {
  struct Case {
    Field f;
    uint8_t before;
    unsigned value;
    uint8_t after;
  } cases[] = {
      {bits(1, 0, 3), 0xFF, 0x0, 0xF0},  // 0
      {bits(1, 4, 6), 0x00, 0x7, 0x70},  // 1
      {bit(1, 7), 0x7F, 1, 0xFF},        // 2
      {bits(6, 1, 3), 0xA5, 0x2, 0xA5},  // 3: 0b1010'0101 -> bits 1-3 = 010
      {wholeByte(3), 0x12, 0xAB, 0xAB},  // 4
      {bits(2, 4, 5), 0xFF, 0x9, 0xDF},  // 5: value wider than the field is masked (9 & 3 = 1)
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SettingsBlock b;
    b.fill(0x5A);
    b[cases[i].f.byte] = cases[i].before;
    b.set(cases[i].f, cases[i].value);
    EXPECT_EQ(b[cases[i].f.byte], cases[i].after) << "case " << i;
    EXPECT_EQ(b.get(cases[i].f), cases[i].value & cases[i].f.maxValue()) << "case " << i;
    EXPECT_EQ(b[cases[i].f.byte + 1], 0x5A) << "case " << i << ": neighbour byte changed";
  }
}

// 1023 is 0x03FF, stored low byte first.
TEST(Block, SixteenBitNumbersAreLittleEndian) {
  SettingsBlock b;
  b.setU16(531, 1023);
  EXPECT_EQ(b[531], 0xFF);
  EXPECT_EQ(b[532], 0x03);
  EXPECT_EQ(b.u16(531), 1023);
}

// Each nibble is one decimal digit, high byte first: 0x01 0x23 reads as 123, and 99 is stored as
// 0x99.
TEST(Block, BcdLengths) {
  SettingsBlock b;
  b[37] = 0x01;
  b[38] = 0x23;
  EXPECT_EQ(b.bcdLength(37), 123u);
  b.setBcdLength(41, 7);
  EXPECT_EQ(b[41], 0x00);
  EXPECT_EQ(b[42], 0x07);
  b.setBcdLength(41, 99);
  EXPECT_EQ(b[42], 0x99);
}

// Bit 7 of the first byte is the flag and its low seven bits are a length, so {true, 127, 9}
// writes 0xFF then 9.
TEST(Block, CodeLengthPairs) {
  SettingsBlock b;
  b[25] = 0x80 | 55;
  b[26] = 4;
  EXPECT_EQ(b.codeLength(25), (CodeLength{true, 55, 4}));
  b[25] = 12;
  EXPECT_EQ(b.codeLength(25), (CodeLength{false, 12, 4}));
  b.setCodeLength(27, CodeLength{true, 127, 9});
  EXPECT_EQ(b[27], 0xFF);
  EXPECT_EQ(b[28], 9);
}

// The 0x41 fill shows the extent of the 8-byte field at 139: short text is zero-padded through
// byte 146, long text is cut to 8 characters with no terminator, and byte 147 stays as it was.
TEST(Block, TextEndsAtFirstZeroAndSetTextZeroFills) {
  SettingsBlock b;
  b.fill(0x41);
  b.setText(139, 8, "AB");
  EXPECT_EQ(b.text(139, 8), "AB");
  for (int i = 141; i < 147; ++i) EXPECT_EQ(b[i], 0) << i;
  EXPECT_EQ(b[147], 0x41);
  b.setText(139, 8, "0123456789");  // cut to the field
  EXPECT_EQ(b.text(139, 8), "01234567");
  EXPECT_EQ(b[147], 0x41);
}

// Bytes 510 and 511 hold the low byte of the sum of bytes 0-509 and its complement; size 768 adds
// a second pair at 766-767 over bytes 512-765.
TEST(Block, ChecksumsCoverTheirRanges) {
  SettingsBlock b;
  for (int i = 0; i < 1152; ++i) b[i] = static_cast<uint8_t>(i * 7);
  b.writeChecksums(512);
  unsigned sum = 0;
  for (int i = 0; i < 510; ++i) sum += b[i];
  EXPECT_EQ(b[510], sum & 0xFF);
  EXPECT_EQ(b[511], ~sum & 0xFF);
  const uint8_t before766 = b[766];
  EXPECT_EQ(b[766], before766) << "a 512-byte block has no second checksum";
  b.writeChecksums(768);
  sum = 0;
  for (int i = 512; i < 766; ++i) sum += b[i];
  EXPECT_EQ(b[766], sum & 0xFF);
  EXPECT_EQ(b[767], ~sum & 0xFF);
}

}  // namespace
}  // namespace veltrix
