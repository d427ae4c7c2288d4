// Factory defaults, field by field, for all 21 models.
#include "model/defaults.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "model/models.h"
#include "model/values.h"

namespace veltrix {
namespace {

// The listed models take value instead of the row's usual default; ids are the model numbers 1 to
// 21 used by the tests below.
struct Exception {
  std::vector<int> models;
  unsigned value;
};

// One expected factory default: where the field sits in the block and the value most models get.
// Field is built with wholeByte(n) for all of byte n, bits(n, lo, hi) for an inclusive bit range,
// or bit(n, b) for a single bit.
struct Row {
  const char* name;
  Field field;
  unsigned value;  // for every model not named in an exception
  std::vector<Exception> exceptions;
};

// The first exception listing the id wins, so a model named in two exceptions of one row gets the
// earlier value. For add-on security, model 5 gets 10, model 1 gets 0, and model 2, in neither
// list, gets 2.
unsigned expected(const Row& r, int id) {
  for (const auto& e : r.exceptions)
    for (int m : e.models)
      if (m == id) return e.value;
  return r.value;
}

// Inclusive at both ends, so span(15, 18) is 15, 16, 17, 18; the list is empty when a is greater
// than b.
std::vector<int> span(int a, int b) {
  std::vector<int> v;
  for (int i = a; i <= b; ++i) v.push_back(i);
  return v;
}
// Concatenates in order and keeps duplicates; join({span(1, 6), span(15, 18)}) gives the ten ids
// 1-6 and 15-18.
std::vector<int> join(std::initializer_list<std::vector<int>> parts) {
  std::vector<int> v;
  for (const auto& p : parts) v.insert(v.end(), p.begin(), p.end());
  return v;
}

const std::vector<Row>& rows() {
  // Built once on first use and shared afterwards. Some values are written the way the block
  // stores them: 0x80 | 55 sets the flag bit above a seven-bit length, as the code-length pairs
  // do; '0' is character code 48; and 400 & 0xFF and 400 >> 8 split 400 into 0x90 and 0x01, low
  // byte first. Offsets written as sums are plain byte numbers, so 173 + 240 + 1 is byte 414 and
  // 663 + 68 + 2 is byte 733.
  static const std::vector<Row> table = {
      {"interface", wholeByte(0), 64, {{join({span(1, 6), span(15, 18)}), 1}}},
      {"scanning mode", bits(1, 0, 3), 6, {}},
      {"re-read delay", bits(1, 4, 6), 2, {}},
      {"read negative", bit(1, 7), 0, {}},
      {"aiming timeout", bits(2, 0, 3), 1, {}},
      {"continuous decoding delay", bits(2, 4, 5), 0, {}},
      {"scanning timeout", wholeByte(3), 10, {}},
      {"memory mode", bit(4, 0), 0, {}},
      {"CCD always active", bit(5, 3), 0, {{{3, 7, 16, 19}, 1}}},
      {"auto sense", bit(5, 4), 0, {{join({{3, 5, 6, 7, 9}, span(16, 21)}), 1}}},
      {"centering right half", bits(6, 4, 6), 4, {}},
      {"add-on security",
       bits(11, 0, 4),
       2,
       {{{5, 9, 12, 14, 18, 21}, 10}, {{1, 3, 13, 16, 19}, 0}}},
      {"auto sense level", bits(11, 5, 7), 0, {{{3, 7, 16, 19}, 4}}},
      {"pager beep", bits(92, 4, 7), 5, {}},
      {"send data timeout", bits(92, 0, 3), 0, {}},
      {"power saving", wholeByte(93), 2, {}},
      {"auto power off", wholeByte(94), 10, {}},
      {"beep frequency", bits(95, 0, 1), 1, {}},
      {"beep length", bits(95, 2, 3), 0, {{{1}, 2}}},
      {"beeper volume", bits(95, 4, 5), 3, {{{2}, 1}}},
      {"good read LED", bit(95, 6), 1, {}},
      {"byte 95 bit 7", bit(95, 7), 0, {{{5, 6, 9, 14, 17, 18, 20, 21}, 1}}},
      {"low battery", bits(96, 0, 1), 1, {}},
      {"fast keypad", bit(96, 2), 1, {{{12, 13, 14}, 0}}},
      {"LED duration", wholeByte(97), 4, {{{1}, 30}}},
      {"transmit buffer", bit(98, 0), 0, {{{1}, 1}}},
      {"vibrator", wholeByte(557), 10, {}},
      {"concatenation redundancy", wholeByte(558), 10, {}},
      {"brightness", wholeByte(560), 10, {}},
      {"cable auto-detection", bit(67, 1), 0, {{join({{3, 5}, span(15, 21)}), 1}}},
      {"special keyboard", bit(67, 2), 0, {{{5, 9, 12, 14, 18, 20, 21}, 1}}},
      {"character transmit", bit(69, 4), 1, {{{1, 4, 8, 10, 11, 15}, 0}}},
      {"baud rate", bits(70, 0, 2), 0, {{{1, 3, 4}, 4}}},
      {"data bit", bit(70, 5), 1, {}},
      {"parity", bits(70, 3, 4), 0, {}},
      {"wand", wholeByte(72), 146, {}},
      {"PIN 1", wholeByte(73), '0', {}},
      {"PIN 4", wholeByte(76), '0', {}},
      {"PIN 5", wholeByte(77), 0, {}},
      {"PIN 16", wholeByte(88), 0, {}},
      {"bluetooth options", wholeByte(89), 0x35, {}},
      {"second interface", bits(90, 0, 4), 0, {{span(11, 14), 1}}},
      {"polling interval", bits(91, 0, 3), 10, {}},
      {"prefix", wholeByte(139), 0, {}},
      {"suffix", wholeByte(147), 13, {}},
      {"suffix 2", wholeByte(148), 0, {}},
      {"serial separator", bits(484, 0, 6), 0, {{{7, 9, 12, 13, 14, 20, 21}, 44}}},
      {"date/time separator", wholeByte(473), 0x80 | 45, {}},
      {"date separator", wholeByte(474), 47, {}},
      {"time separator", wholeByte(475), 0x80 | 58, {}},
      {"time stamp", wholeByte(476), 0xF4, {}},
      {"enables 7", wholeByte(7), 0xD9, {}},
      {"enables 8", wholeByte(8), 0x27, {{{1}, 0x25}}},
      {"enables 9", wholeByte(9), 0x09, {}},
      {"enables 10", bits(10, 0, 6), 0x08, {}},
      {"code 11 check digit", bit(12, 2), 1, {}},
      {"byte 14", wholeByte(14), 0x38, {}},
      {"byte 15", wholeByte(15), 0xA9, {}},
      {"byte 16", wholeByte(16), 0x42, {}},
      {"byte 17", wholeByte(17), 0, {}},
      {"byte 18", wholeByte(18), 0x5E, {}},
      {"byte 19 low", bits(19, 0, 3), 0x0B, {}},
      {"security levels", bits(19, 4, 6), 7, {{{5, 6, 9, 12, 14, 15, 18, 21}, 0}}},
      {"code 11 security", bit(19, 7), 0, {}},
      {"byte 20", wholeByte(20), 0xF8, {}},
      {"code 128 high bit", bit(21, 3), 0, {{{3, 16, 19}, 1}}},
      {"I25 max", wholeByte(25), 0x80 | 127, {{{5, 9, 12, 14, 15, 18, 21}, 0x80 | 55}}},
      {"I25 min", wholeByte(26), 4, {}},
      {"Interleaved min", wholeByte(28), 4, {}},
      {"Matrix min", wholeByte(30), 4, {}},
      {"Interleaved max", wholeByte(27), 0x80 | 126, {{{5, 9, 12, 14, 15, 18, 21}, 0x80 | 55}}},
      {"Matrix max", wholeByte(29), 0x80 | 127, {{{5, 9, 12, 14, 15, 18, 21}, 0x80 | 55}}},
      {"MSI max", wholeByte(31), 0x80 | 127, {{{5, 9, 12, 14, 15, 18, 21}, 0x80 | 55}}},
      {"MSI min", wholeByte(32), 4, {}},
      {"postal", wholeByte(513), 0x3F, {}},
      {"2D enables", wholeByte(514), 0x7D, {{{6}, 0x35}}},
      {"517 postal check", bits(517, 4, 5), 3, {}},
      {"UPC composite", bits(517, 6, 7), 1, {{{17, 20}, 0}}},
      {"518", wholeByte(518), 225, {}},
      {"519", wholeByte(519), 211, {}},
      {"file format", bits(520, 5, 7), 1, {}},
      {"520 low", bits(520, 0, 4), 0, {}},
      {"521", wholeByte(521), 138, {}},
      {"macro PDF", bits(522, 1, 3), 4, {}},
      {"picklist", bit(522, 7), 0, {}},
      {"fixed exposure lo", wholeByte(523), 100, {}},
      {"fixed exposure hi", wholeByte(524), 0, {}},
      {"fixed gain", wholeByte(525), 50, {{{5, 6, 9, 12, 13, 14, 17, 18, 20, 21}, 100}}},
      {"crop bottom lo", wholeByte(531), 0xFF, {}},
      {"crop bottom hi", wholeByte(532), 0x03, {}},
      {"crop right lo", wholeByte(533), 0xFF, {}},
      {"crop right hi", wholeByte(534), 0x04, {}},
      {"image brightness", wholeByte(535), 180, {}},
      {"jpeg size", wholeByte(536), 0, {{{15}, 160}, {{5, 6, 9, 17, 18, 20, 21}, 40}}},
      {"jpeg quality", wholeByte(538), 65, {}},
      {"sig width lo", wholeByte(539), 400 & 0xFF, {}},
      {"sig width hi", wholeByte(540), 400 >> 8, {}},
      {"sig height", wholeByte(541), 100, {}},
      {"sig height hi", wholeByte(542), 0, {}},
      {"jpeg size hi", wholeByte(537), 0, {}},
      {"capture timeout", wholeByte(526), 0, {}},
      {"sig quality", wholeByte(543), 65, {}},
      {"video frame", wholeByte(544), 22, {}},
      {"preview size", wholeByte(545), 17, {}},
      {"code 39 max", wholeByte(546), 0x80 | 127, {{{5, 9, 12, 14, 15, 18, 21}, 0x80 | 55}}},
      {"code 11 max", wholeByte(554), 0x80 | 127, {{{5, 9, 12, 14, 15, 18, 21}, 0x80 | 55}}},
      {"codabar max", wholeByte(548), 0x80 | 127, {{{5, 9, 12, 14, 15, 18, 21}, 0x80 | 55}}},
      {"code 93 max", wholeByte(550), 0x80 | 127, {{{5, 9, 12, 14, 15, 18, 21}, 0x80 | 55}}},
      {"code 39 min", wholeByte(547), 4, {}},
      {"codabar min", wholeByte(549), 4, {}},
      {"code 93 min", wholeByte(551), 4, {}},
      {"code 11 min", wholeByte(555), 4, {}},
      {"552", wholeByte(552), 255, {}},
      {"553", wholeByte(553), 1, {}},
      {"576", wholeByte(576), 1, {}},
      {"ISBT concatenation", bits(556, 0, 1), 2, {{{6, 17, 20}, 0}}},
      {"check file type", bit(556, 7), 1, {}},
      {"driver licence parsing", bit(556, 6), 0, {}},
      {"subst 167", wholeByte(167), 255, {}},
      {"subst 168", wholeByte(168), 255, {}},
      {"subst 169", wholeByte(169), 255, {}},
      {"subst 659", wholeByte(659), 255, {}},
      {"subst 170", wholeByte(170), 0x37, {}},
      {"subst 658", wholeByte(658), 254, {}},
      {"subst 660", wholeByte(660), 255, {}},
      {"format 1 byte 0", wholeByte(173), 255, {{{12}, 219}}},
      {"format 1 byte 2", wholeByte(175), 255, {{{12}, 127}}},
      {"format 5 byte 1", wholeByte(173 + 240 + 1), 255, {}},
      {"format 5 byte 0", wholeByte(173 + 240), 255, {{{12}, 219}}},
      {"format 1 field 1", wholeByte(173 + 11), 128, {}},
      {"format 5 field 5", wholeByte(173 + 240 + 23), 128, {}},
      {"format 1 byte 4", wholeByte(173 + 4), 0, {}},
      {"extension 1 byte 0", wholeByte(663), 255, {}},
      {"extension 1 byte 16", wholeByte(663 + 16), 0, {}},
      {"format 3 byte 3",
       wholeByte(173 + 120 + 3),
       5,
       {{{12}, 4}, {{6, 17, 20}, 21}, {{1, 3, 7, 13, 16, 19}, 53}}},
      {"format 5 byte 5", wholeByte(173 + 240 + 5), 127, {}},
      {"format 2 field 3", wholeByte(173 + 60 + 17), 128, {}},
      {"format 4 sequence", wholeByte(173 + 180 + 46), 16, {}},
      {"format 4 byte 47", wholeByte(173 + 180 + 47), 0, {}},
      {"extension 5 byte 2", wholeByte(663 + 68 + 2), 255, {}},
      {"extension 5 byte 3", wholeByte(663 + 68 + 3), 0, {}},
      {"769", wholeByte(769), 255, {}},
      {"separator 1", wholeByte(790), 32, {}},
      {"separator 2", wholeByte(791), 13, {}},
      {"separator 3", wholeByte(792), 44, {}},
      {"separator 4", wholeByte(793), 46, {}},
      {"separator 5", wholeByte(794), 45, {}},
      {"separator 6", wholeByte(795), 0, {}},
      {"sequence", wholeByte(800), 0, {}},
      {"byte 509", wholeByte(509), 0, {{{1, 3, 4, 7, 8, 10, 11}, 49}}},
  };
  // Every call returns the same vector, so the rows are not rebuilt for each model.
  return table;
}

// Writes each model's defaults into a fresh block and compares every row through get, which reads
// only that field's own bits; bits outside all rows are left to the tests that follow. A failure
// names the row and the model as RX plus its id.
TEST(Defaults, EveryModelFieldByField) {
  for (int id = 1; id <= 21; ++id) {
    SettingsBlock b;
    writeFactoryDefaults(id, b);
    for (const auto& r : rows())
      EXPECT_EQ(b.get(r.field), expected(r, id)) << r.name << " on RX" << id;
  }
}

// Prefilling with 0xFF makes any byte the defaults leave alone read as 0xFF, so a zero proves a
// write took place. Named fields missing from the table must become 0 while reserved bits in the
// same byte stay set: byte 4 keeps its high nibble, giving 0xF0, and byte 35 keeps bits 2-7,
// giving 0xFC.
TEST(Defaults, ReservedBitsKeepTheirValueAndNamedFieldsAreWritten) {
  for (int id : {1, 5, 13, 15}) {
    SettingsBlock b;
    b.fill(0xFF);
    writeFactoryDefaults(id, b);
    // Named fields not in the defaults table become 0.
    EXPECT_EQ(b[4], 0xF0) << "memory mode bits cleared, bits 4-7 reserved, RX" << id;
    EXPECT_EQ(b[64], 0) << id;
    EXPECT_EQ(b[35], 0xFC) << "output sequence mode cleared, reserved bits kept, RX" << id;
    EXPECT_EQ(b[1025], 0) << "identity code, RX" << id;
    // Reserved bits and bytes stay as they were.
    EXPECT_EQ(b[5] & 0x20, 0x20) << id;
    EXPECT_EQ(b[13], 0xFF) << id;
    EXPECT_EQ(b[24], 0xFF) << id;
    EXPECT_EQ(b[57], 0xFF) << id;
    EXPECT_EQ(b[516], 0xFC) << "Data Matrix inverse cleared, bits 2-7 reserved, RX" << id;
    EXPECT_EQ(b[559], 0xFF) << "between ISBT redundancy and brightness, RX" << id;
    // Each of these bytes keeps the 0xFF fill, since the defaults write nothing there.
    for (int at : {137, 138, 166, 172, 477, 485, 491, 563, 580, 630, 636, 661, 748})
      EXPECT_EQ(b[at], 0xFF) << "reserved byte " << at << ", RX" << id;
    // The defaults do not write the checksum byte, so it keeps the fill.
    EXPECT_EQ(b[510], 0xFF) << "checksum untouched, RX" << id;
    EXPECT_EQ(b[768], 0xFF) << "written by the page's Reset All only, RX" << id;
    EXPECT_EQ(b[1100], 0xFF) << id;
  }
}

// Reserved bits that share a byte with factory-set fields: writing the field values must not
// write the whole byte over them.
TEST(Defaults, ReservedBitsBesideFactoryValuesAreKept) {
  // factory is the value the named bits take, and reserved marks the bits the defaults must not
  // write. The two masks never overlap in these cases, so the expected byte is just their union:
  // byte 89 gives 0x08 | 0x35 = 0x3D, byte 521 gives 0x04 | 0x8A = 0x8E, and bytes 170 and 658
  // both come to 0xFF.
  struct Case {
    int at;
    uint8_t reserved;
    uint8_t factory;  // the named bits' factory value
  };
  const Case cases[] = {
      {89, 0x08, 0x35},   // Bluetooth options
      {170, 0xC8, 0x37},  // substitution code types, first set
      {521, 0x04, 0x8A},  // bits per pixel and signature format
      {658, 0x01, 0xFE},  // substitution code types, second set
  };
  for (int id : {1, 5, 13, 15}) {
    SettingsBlock b;
    b.fill(0xFF);
    writeFactoryDefaults(id, b);
    // Writing the factory value as a whole byte would clear the reserved bits to 0 and fail this
    // check.
    for (const auto& c : cases)
      EXPECT_EQ(b[c.at], c.reserved | c.factory) << "byte " << c.at << ", RX" << id;
  }
}

// The reserved bits are what the field registry leaves unnamed.
TEST(Defaults, NamedBitsComeFromTheFieldRegistry) {
  // namedBits gives, for each block byte, a mask of the bits that some registered field covers;
  // the reserved bits kept above are its zero bits. Byte 4 has only its low nibble named, bytes
  // 1025 and 1057 are fully named, and bytes such as 13, 24 or the checksum byte 510 are not named
  // at all.
  const BitMap named = namedBits();
  EXPECT_EQ(named[field::kScanningMode.byte] & field::kScanningMode.mask(),
            field::kScanningMode.mask());
  EXPECT_EQ(named[4], 0x0F) << "memory mode and data delay";
  EXPECT_EQ(named[35], 0x03) << "output sequence mode";
  EXPECT_EQ(named[516], 0x03) << "Data Matrix inverse";
  EXPECT_EQ(named[487], 0xFF) << "EAN 13 add-on mode: beep and its seven prefixes";
  for (int at : {13, 24, 57, 137, 510, 768}) EXPECT_EQ(named[at], 0) << "byte " << at;
  for (int at : {1025, 1057}) EXPECT_EQ(named[at], 0xFF) << "byte " << at;
  // Byte 95 counts as fully named once its bit 7, which the table sets for some models, is
  // included.
  EXPECT_EQ(named[field::kImagerMarker.byte], 0xFF) << "byte 95 down to its factory-set bit 7";
}

// Model 0 lies outside 1-21 and must leave the block as it was, even bytes 0 and 509, which the
// table expects to be written for every model from 1 to 21.
TEST(Defaults, Model0DoesNothing) {
  SettingsBlock b;
  b.fill(0x11);
  writeFactoryDefaults(0, b);
  EXPECT_EQ(b[0], 0x11);
  EXPECT_EQ(b[509], 0x11);
}

}  // namespace
}  // namespace veltrix
