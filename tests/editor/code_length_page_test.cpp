/*
 * Tests the code-length page, which the editor shows at page index 4. They cover which check boxes
 * each scanner model enables and how filling and applying the page maps boxes to bits of the
 * settings block. They also check that Reset clears only the page's own bits. Each test builds a
 * Harness for one model, opens the sheet, shows the page, then inspects its controls or the bytes
 * in the harness document's block.
 */
#include "editor/code_length_page.h"

#include <gtest/gtest.h>

#include "actions.h"
#include "cases.h"
#include "harness.h"

namespace veltrix::editor::test {
namespace {

// Index passed to show() to reach the code-length page.
constexpr int kCodeLengthPage = 4;

// Collects the names of check boxes whose enabled flag equals the argument and skips other control
// kinds. Names come in the form's control order, which the exact vector comparisons below rely on.
std::vector<std::string> boxesWhere(const Form& f, bool enabled) {
  std::vector<std::string> out;
  for (const Control* c : f.controls())
    if (c->kind == ControlKind::CheckBox && c->enabled == enabled) out.push_back(c->name);
  return out;
}

// The base list of eighteen symbologies, in control order, that model 2 enables exactly and the
// other cases extend or trim. The bit expectations below follow this order: entries 0-7 map to
// byte 100, 8-15 to byte 101, and 16-17 to bits 0-1 of byte 102.
const std::vector<std::string> kFirstSet = {"code39",
                                            "italianPharmacode",
                                            "frenchPharmacode",
                                            "industrial25",
                                            "interleaved25",
                                            "matrix25",
                                            "codabar",
                                            "code93",
                                            "code128",
                                            "gs1128",
                                            "upce",
                                            "ean8",
                                            "ean13",
                                            "upca",
                                            "msi",
                                            "plessey",
                                            "telepen",
                                            "isbt128"};

TEST(CodeLengthPage, EnabledBoxesByModel) {
  // Keeps kFirstSet's order while dropping names in less, then appends more at the end. For model
  // 12 it drops four and appends four, giving 18 names. This assumes every extra box comes after
  // the base ones in control order.
  auto firstSetPlus = [](std::vector<std::string> more, std::vector<std::string> less = {}) {
    std::vector<std::string> out;
    for (const auto& n : kFirstSet)
      if (std::find(less.begin(), less.end(), n) == less.end()) out.push_back(n);
    out.insert(out.end(), more.begin(), more.end());
    return out;
  };
  struct Case {
    int model;
    std::vector<std::string> enabled;  // in control order
  } cases[] = {
      {2, kFirstSet},
      {7, firstSetPlus({"trioptic", "code11"})},
      {12, firstSetPlus({"trioptic", "uccCoupon", "code11", "chinese25"},
                        {"frenchPharmacode", "matrix25", "plessey", "telepen"})},
      {6, firstSetPlus({"code11", "pdf417", "microPdf417", "dataMatrix", "qrCode", "microQr"})},
      {20, firstSetPlus({"code11", "compositeCcAb", "compositeCcC", "pdf417", "microPdf417",
                         "dataMatrix", "maxicode", "qrCode", "microQr", "aztec", "hanXin"})},
  };
  // A fresh Harness per case, because the model is fixed when the harness is built.
  for (const Case& c : cases) {
    Harness h(c.model);
    Page& p = *h.open().show(kCodeLengthPage);
    EXPECT_EQ(boxesWhere(p, true), c.enabled) << "model " << c.model;
  }
  // The full imagers: everything but French Pharmacode, Plessey, Telepen and HanXin.
  Harness h(15);
  // Model 15 is checked from the other side: exactly these four boxes stay disabled.
  EXPECT_EQ(boxesWhere(*h.open().show(kCodeLengthPage), false),
            (std::vector<std::string>{"frenchPharmacode", "plessey", "telepen", "hanXin"}));
}

// With the bit order of kFirstSet, case 7's 0xFB in byte 100 is every bit but bit 2
// (frenchPharmacode, entry 2). Its 0x7F in byte 101 leaves off bit 7 (plessey, entry 15), and bit
// 0 of byte 102 is telepen (entry 16).
TEST(CodeLengthPage, FillApplyByModel) {
  const std::vector<Case> cases = {
      // 0: Trioptic Code 39 lives in byte 102 on RX07 and in byte 577 on RX15.
      {7, {{bit(577, 2), 1}}, {check("trioptic")}, {}, {{bit(102, 4), 1}, {bit(577, 2), 1}}},
      {15, {{bit(102, 4), 1}}, {check("trioptic")}, {}, {{bit(577, 2), 1}, {bit(102, 4), 1}}},
      // 2: Code 11 in byte 102 on RX06, in byte 577 on RX12; the other byte is left alone.
      {6,
       {{bit(102, 3), 1}, {bit(577, 3), 1}},
       {uncheck("code11")},
       {{"code11", 1, 1, 0}},
       {{bit(102, 3), 0}, {bit(577, 3), 1}}},
      {12, {{bit(577, 3), 1}}, {}, {{"code11", 1, 1, 1}}, {{bit(577, 3), 1}}},
      // 4: a disabled box shows its bit and is written back as it stands.
      {2, {{bit(578, 0), 1}, {bit(579, 7), 0}}, {}, {{"usPostnet", 1, 0, 1}}, {{bit(578, 0), 1}}},
      // 5: RX02: "Select All" checks the first 18 only; "Clear All" clears all, disabled too.
      {2,
       {{wholeByte(100), 0}, {bit(578, 0), 0}},
       {click("selectAll")},
       {{"code39", -1, 1, 1}, {"isbt128", -1, 1, 1}, {"usPostnet", -1, 0, 0}, {"aztec", -1, 0, 0}},
       {{wholeByte(100), 0xFF}, {wholeByte(101), 0xFF}, {bit(102, 1), 1}, {bit(578, 0), 0}}},
      {2,
       {{wholeByte(100), 0xFF}, {bit(578, 0), 1}, {bit(579, 6), 1}},
       {click("clearAll")},
       {{"usPostnet", -1, 0, 0}},
       {{wholeByte(100), 0}, {bit(578, 0), 0}, {bit(579, 6), 0}}},
      // 7: RX05 "Select All" leaves French Pharmacode, Plessey, Telepen and HanXin off.
      {5,
       {{wholeByte(100), 0}, {wholeByte(101), 0}, {bit(102, 0), 0}, {bit(579, 7), 0}},
       {click("selectAll")},
       {},
       {{wholeByte(100), 0xFB},
        {wholeByte(101), 0x7F},
        {bit(102, 0), 0},
        {bit(579, 7), 0},
        {wholeByte(578), 0xFF},
        {bits(577, 1, 7), 0x7F}}},
  };
  // runCases drives every case through the page at kCodeLengthPage.
  runCases(cases, kCodeLengthPage);
}

TEST(CodeLengthPage, ResetClearsOnlyThePagesBits) {
  Harness h(17);
  // Sets all six bytes the page touches to 0xFF, so any bit Reset wrongly keeps or clears shows
  // up.
  for (int at : {100, 101, 102, 577, 578, 579}) h.doc.block[static_cast<std::size_t>(at)] = 0xFF;
  Page& p = *h.open().show(kCodeLengthPage);
  EXPECT_TRUE(p.control("hanXin").checked);
  p.click("reset");
  for (int at : {100, 101, 578, 579}) EXPECT_EQ(h.doc.block[static_cast<std::size_t>(at)], 0);
  // 0xE4 is 0x80+0x40+0x20+0x04, that is, bits 7, 6, 5 and 2 kept.
  EXPECT_EQ(h.doc.block[102], 0xE4);  // bits 2 and 5-7 belong to other pages
  // Only bit 0 survives; bits 1-7 of byte 577 are the page's, matching bits(577, 1, 7) in
  // FillApplyByModel case 7.
  EXPECT_EQ(h.doc.block[577], 0x01);
  EXPECT_FALSE(p.control("hanXin").checked);
  EXPECT_FALSE(p.control("code11").checked);
  // Reset writes to the document at once, so cancelling the sheet afterwards does not restore the
  // bytes.
  h.sheet->cancel();  // Reset stays
  EXPECT_EQ(h.doc.block[100], 0);
}

}  // namespace
}  // namespace veltrix::editor::test
