#include "editor/output_sequence_page.h"

#include <gtest/gtest.h>

#include <array>

#include "actions.h"
#include "cases.h"
#include "harness.h"
#include "model/values.h"

namespace veltrix::editor::test {
namespace {

constexpr int kOutputPage = 3;
using Slots = std::array<uint8_t, 20>;  // bytes 36-55: five (type, length high, low, match)

Page& open(Harness& h) { return *h.open().show(kOutputPage); }

Slots slotsOf(const SettingsBlock& b) {
  Slots s{};
  for (std::size_t i = 0; i < s.size(); ++i) s[i] = b[36 + i];
  return s;
}

TEST(OutputSequencePage, CodeTypeListsByModel) {
  struct Case {
    int model;
    std::size_t count;
    std::vector<std::string> has, lacks;
  } cases[] = {
      {2, 28, {"--Please Select--", "Telepen", "GS1 DataBar"}, {"TLC-39", "Code 11"}},
      {5, 49, {"Aztec", "UCC Coupon Code"}, {"French Pharma", "Plessey", "Telepen", "HanXin"}},
      {15, 49, {"Composite CC-A/B"}, {"HanXin"}},
      {12, 28, {"Trioptic (Code 39)", "Chinese 25", "UCC Coupon Code"}, {"Matrix 25", "PDF417"}},
      {17, 39, {"HanXin", "Composite CC-A/B", "Maxicode", "Aztec"}, {"TLC-39", "US Postnet"}},
      {6, 34, {"PDF417", "Micro QR Code", "Code 11"}, {"Maxicode", "Aztec", "HanXin"}},
      {7, 30, {"Trioptic (Code 39)", "Code 11"}, {"TLC-39", "PDF417"}},
  };
  for (const Case& c : cases) {
    Harness h(c.model);
    Page& p = open(h);
    for (int k = 0; k < OutputSequencePage::kSlots; ++k) {
      const auto texts = itemTexts(p, OutputSequencePage::codeTypeName(k));
      EXPECT_EQ(texts.size(), c.count) << "model " << c.model;
      for (const auto& t : c.has)
        EXPECT_NE(std::find(texts.begin(), texts.end(), t), texts.end()) << c.model << " " << t;
      for (const auto& t : c.lacks)
        EXPECT_EQ(std::find(texts.begin(), texts.end(), t), texts.end()) << c.model << " " << t;
    }
    // Items carry their position in the code-type table, and keep its order.
    const auto& items = p.control("codeType1").items;
    for (std::size_t i = 0; i < items.size(); ++i) {
      EXPECT_EQ(items[i].text, codeTypeTable()[static_cast<std::size_t>(items[i].data)].name);
      if (i > 0) {
        EXPECT_LT(items[i - 1].data, items[i].data);
      }
    }
  }
}

struct SeqCase {
  int model;
  unsigned mode;  // byte 35 bits 0-1 before the sheet opens
  Slots before;
  std::vector<Action> actions;
  std::vector<State> states;
  Slots after;  // after OK
};

TEST(OutputSequencePage, FillApplyAndNormalise) {
  const uint8_t c39 = 65, ean13 = 80, c128 = 73, pdf = 107, aus = 116;
  const std::vector<SeqCase> cases = {
      // 0: Enforce: a later duplicate and the gaps go, the used slots move up.
      {5,
       1,
       {c39, 0x00, 0x10, 'A', 0, 0, 0, 0, c39, 0x00, 0x10, 'A', ean13, 0x00, 0x13, 0, 0, 0, 0, 0},
       {},
       {{"codeType1", -1, 1, -1, "Code 39"},
        {"length1", -1, 1, -1, "10"},
        {"match1", -1, 1, -1, "A"}},
       {c39, 0x00, 0x10, 'A', ean13, 0x00, 0x13, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      // 1: Apply: a slot without code type loses its length and match; duplicates differing
      // in one byte both stay.
      {5,
       2,
       {0, 0x00, 0x07, 'x', c128, 0x00, 0x05, 0, c128, 0x00, 0x06, 0, 0, 0, 0, 0, c39, 0, 1, 0},
       {},
       {{"codeType1", -1, 1, -1, "--Please Select--"}},
       {c128, 0x00, 0x05, 0, c128, 0x00, 0x06, 0, c39, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      // 2: Ignore: the slot controls are off and the slots are stored as they stand.
      {5,
       0,
       {0, 0x00, 0x07, 'x', 0, 0, 0, 0, c39, 0x01, 0x23, 'B', c39, 0x01, 0x23, 'B', 0, 0, 0, 0},
       {},
       {{"codeType1", -1, 0}, {"length3", -1, 0, -1, "123"}, {"match3", -1, 0, -1, "B"}},
       {0, 0x00, 0x07, 'x', 0, 0, 0, 0, c39, 0x01, 0x23, 'B', c39, 0x01, 0x23, 'B', 0, 0, 0, 0}},
      // 3: three codes typed on RX05 in Enforce mode; lengths stored as packed BCD by digits.
      {5,
       0,
       {},
       {pick("mode", "Enforce"), pick("codeType1", "Code 39"), type("length1", "7"),
        type("match1", "ab"), pick("codeType2", "QR Code"), type("length2", "42"),
        pick("codeType3", "EAN-13"), type("length3", "123"), pick("codeType5", "Code 128"),
        type("length5", "12345")},
       {{"match1", -1, 1, -1, "a"}, {"length5", -1, 1, -1, "1234"}},
       {c39,  0x00, 0x07, 'a',  111,  0x00, 0x42, 0, ean13, 0x01,
        0x23, 0,    c128, 0x12, 0x34, 0,    0,    0, 0,     0}},
      // 4: the same on RX12, whose list has no QR Code but has Chinese 25.
      {12,
       0,
       {},
       {pick("mode", "Apply"), pick("codeType1", "Chinese 25"), type("length1", "9999"),
        pick("codeType3", "Code 39")},
       {{"codeType2", -1, 1, -1, "--Please Select--"}},
       {121, 0x99, 0x99, 0, c39, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      // 5: a stored type the model does not offer shows "--Please Select--" and is stored
      // empty; Australian Postal shows as itself on a model that has it.
      {2,
       1,
       {pdf, 0x00, 0x10, 0, c39, 0, 0x10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
       {},
       {{"codeType1", -1, 1, -1, "--Please Select--"}},
       {c39, 0, 0x10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {5,
       1,
       {aus, 0, 0x13, 0},
       {},
       {{"codeType1", -1, 1, -1, "Australian Postal"}},
       {aus, 0, 0x13, 0}},
      // 7: a code no table entry has, and a length that is not BCD, stay as stored.
      {5, 0, {63, 0xFF, 0x1A, 0}, {}, {{"codeType1", -1, 0, -1, ""}}, {63, 0xFF, 0x1A, 0}},
      // 8: an emptied length keeps its bytes; a new one replaces them.
      {5,
       0,
       {c39, 0x01, 0x23, 0, c39, 0x01, 0x23, 0},
       {pick("mode", "Enforce"), type("length1", ""), type("length2", "8")},
       {},
       {c39, 0x01, 0x23, 0, c39, 0x00, 0x08, 0}},
      // 9: a Latin-1 match character is one byte.
      {5, 1, {c39, 0, 1, 0}, {type("match1", "\xC3\xA9")}, {}, {c39, 0, 1, 0xE9}},
  };
  for (std::size_t n = 0; n < cases.size(); ++n) {
    const SeqCase& k = cases[n];
    Harness h(k.model);
    h.doc.block.set(field::kOutputSequence, k.mode);
    h.doc.block[35] |= 0xA4;  // other pages' bits
    for (std::size_t i = 0; i < k.before.size(); ++i) h.doc.block[36 + i] = k.before[i];
    h.doc.modified = false;
    Page& p = open(h);
    std::string why;
    EXPECT_TRUE(run(p, k.actions, &why)) << "case " << n << ": " << why;
    checkStates(p, k.states, n);
    h.sheet->ok();
    EXPECT_EQ(slotsOf(h.doc.block), k.after) << "case " << n;
    EXPECT_EQ(h.doc.block[35] & 0xFC, 0xA4) << "case " << n;
    EXPECT_TRUE(h.doc.modified) << "case " << n;
  }
}

TEST(OutputSequencePage, LengthsShowBackAsTyped) {
  for (const char* typed : {"7", "42", "123", "9999", "0"}) {
    Harness h(9);
    h.doc.block.set(field::kOutputSequence, 1);
    h.doc.block[36] = 65;
    run(open(h), {type("length1", typed)});
    h.sheet->ok();
    EXPECT_EQ(open(h).control("length1").text, typed);
  }
}

TEST(OutputSequencePage, ResetWritesAtOnceAndCancelKeepsIt) {
  Harness h(5);
  h.doc.block.set(field::kOutputSequence, 2);
  for (int i = 36; i < 56; ++i) h.doc.block[static_cast<std::size_t>(i)] = 0x41;
  h.doc.block[35] |= 0x80;
  Page& p = open(h);
  p.click("reset");
  EXPECT_EQ(h.doc.block.get(field::kOutputSequence), 0u);
  EXPECT_EQ(slotsOf(h.doc.block), Slots{});
  EXPECT_EQ(selectedText(p, "mode"), "Ignore");
  EXPECT_EQ(selectedText(p, "codeType4"), "--Please Select--");
  EXPECT_EQ(p.control("length4").text, "0");
  EXPECT_FALSE(p.control("match4").enabled);
  h.sheet->cancel();
  EXPECT_EQ(h.doc.block.get(field::kOutputSequence), 0u);
  EXPECT_EQ(slotsOf(h.doc.block), Slots{});
  EXPECT_EQ(h.doc.block[35] & 0x80, 0x80);
}

}  // namespace
}  // namespace veltrix::editor::test
