#include "editor/symbology_page.h"

#include <gtest/gtest.h>

#include "actions.h"
#include "cases.h"
#include "editor/param_dialog.h"
#include "harness.h"
#include "model/values.h"

namespace veltrix::editor::test {
namespace {

constexpr int kSymbologyPage = 2;

TEST(SymbologyPage, FillApplyAndLiveRules) {
  namespace f = field;
  std::vector<Case> cases = {
      // 0-1: "UPCE" checked keeps an add-on variant; with all three bits clear it sets "No
      // Addon"; unchecked clears all three.
      {7, {{f::kEnableUpce, 4}}, {}, {{"upce", -1, 1, 1}}, {{f::kEnableUpce, 4}}},
      {7,
       {{f::kEnableUpce, 0}, {f::kEnableEan13, 6}},
       {check("upce"), uncheck("ean13")},
       {{"upceConfigure", -1, 1}, {"ean13Configure", -1, 0}},
       {{f::kEnableUpce, 1}, {f::kEnableEan13, 0}}},
      // 2: model 12 shows French Pharmacode, Matrix 25 and Telepen disabled; no 2D dialog.
      {12,
       {{f::kEnableMatrix25, 1}},
       {},
       {{"frenchPharmacode", -1, 0, 0},
        {"matrix25", -1, 0, 1},
        {"telepen", -1, 0, 0},
        {"twoD", -1, 0},
        {"oneDMore", -1, 1}},
       {{f::kEnableMatrix25, 1}}},
      // 3: Set K: French Pharmacode, Plessey, Telepen are forced off; Code 39 gates Italian
      // Pharmacode, whose "Configure..." stays disabled.
      {5,
       {{f::kEnablePlessey, 1}, {f::kEnableTelepen, 1}, {f::kEnableCode39, 0}},
       {},
       {{"plessey", -1, 0, 0},
        {"plesseyConfigure", -1, 0},
        {"telepen", -1, 0, 0},
        {"italianPharmacode", -1, 0},
        {"twoD", -1, 1}},
       {{f::kEnablePlessey, 0}, {f::kEnableTelepen, 0}}},
      {5,
       {{f::kEnableCode39, 0}, {f::kEnableItalianPharmacode, 0}},
       {check("code39"), check("italianPharmacode")},
       {{"italianPharmacode", -1, 1, 1}, {"italianPharmacodeConfigure", -1, 0}},
       {{f::kEnableCode39, 1}, {f::kEnableItalianPharmacode, 1}}},
      // 5: other models: Code 93 has no "Configure..." (RX06 family excepted); Code 128's
      // follows its check; ISBT's too.
      {7,
       {{f::kEnableCode93, 0},
        {f::kEnableCode128, 0},
        {f::kEnableIsbt128, 0},
        {f::kEnableItalianPharmacode, 0}},
       {check("code93"), check("code128"), check("isbt128"), check("italianPharmacode")},
       {{"code93Configure", -1, 0},
        {"code128Configure", -1, 1},
        {"isbt128Configure", -1, 1},
        {"italianPharmacodeConfigure", -1, 1}},
       {{f::kEnableCode93, 1}, {f::kEnableCode128, 1}}},
      {6,
       {{f::kEnableCode93, 0}},
       {check("code93")},
       {{"code93Configure", -1, 1}, {"twoD", -1, 1}},
       {}},
      // 7: models 15, 18, 21 never open the Code 128 dialog; ISBT's opens when on.
      {15,
       {{f::kEnableCode128, 1}, {f::kEnableIsbt128, 1}},
       {},
       {{"code128Configure", -1, 0}, {"isbt128Configure", -1, 1}, {"gs1Formatting", -1, 0}},
       {}},
      // 8: model 2: ISBT never configurable; model 13: set on opening, kept while clicking.
      {2, {{f::kEnableIsbt128, 1}}, {}, {{"isbt128Configure", -1, 0}, {"oneDMore", -1, 0}}, {}},
      {13,
       {{f::kEnableIsbt128, 1}},
       {uncheck("isbt128")},
       {{"isbt128Configure", -1, 1}},
       {{f::kEnableIsbt128, 0}}},
      // 10-12: "Letter Case :" and the add-on security level's typing clamp by model.
      {5,
       {},
       {pick("letterCase", "Upper Case"), type("addonSecurity", "20")},
       {{"addonSecurity", -1, 1, -1, "16"}},
       {{f::kLetterCase, 1}, {f::kAddonSecurityLevel, 16}}},
      {7,
       {},
       {pick("letterCase", "Lower Case"), type("addonSecurity", "1")},
       {{"addonSecurity", -1, 1, -1, "2"}},
       {{f::kLetterCase, 2}, {f::kAddonSecurityLevel, 2}}},
      {1, {}, {type("addonSecurity", "0")}, {}, {{f::kAddonSecurityLevel, 0}}},
      // 13: serial number and separator on the models that have them.
      {7,
       {{f::kAddSerial, 0}},
       {check("addSerial")},
       {{"addSerial", 1, 1, 1}, {"separator", 1, 1}},
       {{f::kAddSerial, 1}}},
      {5, {}, {}, {{"addSerial", 0}, {"separator", 0}, {"identity", 0}}, {}},
      // 15: GS1-128 and the GS1 DataBar check that its bits are on.
      {7,
       {{f::kEnableDataBar, 2}, {f::kEnableGs1128, 0}},
       {check("gs1128")},
       {{"gs1DataBar", -1, 1, 1}, {"gs1DataBarConfigure", -1, 1}},
       {{f::kEnableDataBar, 2}, {f::kEnableGs1128, 1}}},
  };
  runCases(cases, kSymbologyPage);
}

TEST(SymbologyPage, EmptiedAddonSecurityTakesTheFactoryValue) {
  Harness h(7);
  h.open();
  Page& p = h.symbology();
  p.setText("addonSecurity", "");
  h.sheet->ok();
  EXPECT_EQ(h.doc.block.get(field::kAddonSecurityLevel),
            h.doc.defaults.get(field::kAddonSecurityLevel));
  EXPECT_TRUE(h.doc.modified);
}

TEST(SymbologyPage, Gs1DataBarWritesAtOnceAndCancelKeepsIt) {
  Harness h(7);
  h.doc.block.set(field::kEnableDataBar, 3);
  SettingsSheet& s = h.open();
  Page& p = h.symbology();
  // Clicking the checked box clears both bits in the block at once.
  EXPECT_EQ(p.click("gs1DataBar").kind, ClickResult::Kind::Handled);
  EXPECT_EQ(h.doc.block.get(field::kEnableDataBar), 0u);
  EXPECT_FALSE(p.control("gs1DataBar").checked);
  EXPECT_FALSE(p.control("gs1DataBarConfigure").enabled);

  // Clicking it unchecked opens the dialog; Cancel leaves it unchecked.
  ClickResult r = p.click("gs1DataBar");
  ASSERT_EQ(r.kind, ClickResult::Kind::OpenDialog);
  EXPECT_EQ(r.dialog->caption(), "GS1 DataBar Parameters");
  r.dialog->toggle("limited");
  r.dialog->reject();
  p.dialogClosed("gs1DataBar", false);
  EXPECT_FALSE(p.control("gs1DataBar").checked);

  // OK with "GS1 DataBar Limited" checks the box; its configure follows.
  r = p.click("gs1DataBar");
  r.dialog->toggle("limited");
  ASSERT_TRUE(r.dialog->accept());
  p.dialogClosed("gs1DataBar", true);
  EXPECT_TRUE(p.control("gs1DataBar").checked);
  EXPECT_TRUE(p.control("gs1DataBarConfigure").enabled);
  EXPECT_EQ(h.doc.block.get(field::kEnableDataBar), 2u);

  // Unchecked once more, then the sheet cancelled: the bits stay cleared.
  p.setChecked("gs1DataBar", false);
  s.cancel();
  EXPECT_EQ(h.doc.block.get(field::kEnableDataBar), 0u);
  EXPECT_FALSE(h.doc.modified);
}

TEST(SymbologyPage, IdentityCodeDropsForbiddenCharacters) {
  Harness h(13);
  ASSERT_TRUE(h.doc.largeBlock);
  h.doc.block[1057] = 0x55;
  h.open();
  Page& p = h.symbology();
  ASSERT_TRUE(p.control("identity").visible);
  p.setText("identity", "a/b:c");
  EXPECT_EQ(p.control("identity").text, "abc");
  p.setText("identity", "x\\y*z?\"<>|0123456789012345678901234567890123");
  EXPECT_EQ(p.control("identity").text, "xyz0123456789012345678901");
  p.setText("identity", "abc");
  h.sheet->ok();
  EXPECT_EQ(h.doc.block.text(1025, 32), "abc");
  EXPECT_EQ(h.doc.block[1028], 0);
  EXPECT_EQ(h.doc.block[1057], 0);  // the whole area is zero-filled first
}

TEST(SymbologyPage, KeyCodeFieldsGoThroughTheGridEditor) {
  Harness h(7);
  h.doc.block.set(field::kAddSerial, 1);
  SettingsSheet& s = h.open();
  Page& p = h.symbology();
  EXPECT_EQ(p.control("suffix").bytes, (std::vector<uint8_t>{13}));
  // "A" (code 65: row 4, column 1) after the suffix's [Enter]; "~" (126) in place of the
  // separator's ",".
  for (auto [name, row, column] : {std::tuple{"suffix", 4, 1}, std::tuple{"separator", 7, 14}}) {
    ClickResult r = p.click(name);
    ASSERT_EQ(r.kind, ClickResult::Kind::OpenDialog) << name;
    if (std::string(name) == "separator") r.dialog->click("clear");
    r.dialog->clickGridCell(row, column);
    ASSERT_TRUE(r.dialog->accept());
    p.dialogClosed(name, true);
  }
  EXPECT_EQ(p.control("suffix").bytes, (std::vector<uint8_t>{13, 65}));
  // Nothing reaches the block before OK.
  EXPECT_EQ(h.doc.block[field::kSuffix.at + 1], 0);
  s.ok();
  EXPECT_EQ(h.doc.block[field::kSuffix.at], 13);
  EXPECT_EQ(h.doc.block[field::kSuffix.at + 1], 65);
  EXPECT_EQ(h.doc.block.get(field::kSerialSeparator), 126u);
}

TEST(SymbologyPage, ResetAllWritesFactoryValuesByModel) {
  struct Expect {
    int model;
    std::vector<std::pair<int, unsigned>> bytes;  // whole bytes after "Reset All"
  } cases[] = {
      // Bits the reset does not name keep the 1s the block was filled with.
      {1,
       {{7, 0xD9},
        {8, 0x25},  // GS1-128 off on model 1
        {9, 0x09},
        {10, 0x98},
        {11, 0xE0},
        {14, 56},
        {19, 123},
        {20, 0xFC},
        {21, 0xF0},
        {25, 0x80 | 127},
        {26, 4},
        {27, 0x80 | 126},
        {147, 13},
        {148, 0},
        {484, 0x80},
        {514, 125},
        {517, 112},
        {556, 0xE6},
        {558, 10}}},
      {5,
       {{8, 0x27},
        {11, 0xEA},
        {19, 11},
        {27, 0x80 | 55},
        {546, 0x80 | 55},
        {547, 4},
        {522, (4 << 1) | 1}}},
      {6, {{514, 53}, {556, 0xE4}, {21, 0xF0}}},
      {3, {{21, 0xF8}}},
      {7, {{484, 0x80 | 44}, {12, 0xFC}}},
      {20, {{517, 48}, {512, 0x01}, {513, 63}, {531, 0xFF}, {532, 0x03}}},
  };
  for (const Expect& e : cases) {
    Harness h(e.model);
    h.doc.block.fill(0xFF);
    h.open();
    h.symbology().click("resetAll");
    for (auto [byte, value] : e.bytes)
      EXPECT_EQ(h.doc.block[static_cast<std::size_t>(byte)], value)
          << "model " << e.model << " byte " << byte;
    // The page shows the reset values at once, and Cancel does not bring the old ones back.
    EXPECT_TRUE(h.symbology().control("code39").checked);
    EXPECT_FALSE(h.symbology().control("msi").checked);
    h.sheet->cancel();
    EXPECT_EQ(h.doc.block[7], 0xD9) << "model " << e.model;
  }
  // DataBar security comes out on, where the factory block has it off; the models that fix it
  // keep what they held.
  for (auto [model, expected] : {std::pair{1, 1u}, {17, 1u}, {5, 0u}, {12, 0u}}) {
    Harness h(model);
    h.doc.block.set(field::kDataBarSecurity, 0);
    h.open();
    h.symbology().click("resetAll");
    EXPECT_EQ(h.doc.block.get(field::kDataBarSecurity), expected) << "model " << model;
  }
}

// Parameter dialogs: (model, block bits, the buttons that lead to the dialog, actions) ->
// control states, and the block after OK (or Cancel).
struct DialogCase {
  int model;
  std::vector<Bits> before;
  std::vector<std::string> path;  // page control, then buttons inside the dialogs
  std::vector<Action> actions;
  std::vector<State> states;
  std::vector<Bits> after;
  bool ok = true;
};

void runDialogCases(const std::vector<DialogCase>& cases) {
  for (std::size_t n = 0; n < cases.size(); ++n) {
    const DialogCase& k = cases[n];
    Harness h(k.model);
    for (const Bits& b : k.before) h.doc.block.set(b.field, b.value);
    h.open();
    Page& page = h.symbology();
    Form* on = &page;
    // A symbology's "Configure..." opens once its checkbox is on.
    const std::string& first = k.path.front();
    const std::string suffix = "Configure";
    if (first.size() > suffix.size() && first.ends_with(suffix))
      page.setChecked(first.substr(0, first.size() - suffix.size()), true);
    std::vector<std::unique_ptr<Dialog>> open;
    for (const std::string& button : k.path) {
      ClickResult r = on->click(button);
      ASSERT_EQ(r.kind, ClickResult::Kind::OpenDialog) << "case " << n << " " << button;
      open.push_back(std::move(r.dialog));
      on = open.back().get();
    }
    std::string why;
    EXPECT_TRUE(run(*on, k.actions, &why)) << "case " << n << ": " << why;
    checkStates(*on, k.states, n);
    if (k.ok)
      EXPECT_TRUE(open.back()->accept());
    else
      open.back()->reject();
    for (const Bits& b : k.after)
      EXPECT_EQ(h.doc.block.get(b.field), b.value)
          << "case " << n << " byte " << b.field.byte << " bit " << int(b.field.firstBit);
  }
}

TEST(SymbologyDialogs, LengthPattern) {
  const Field code39First = bits(546, 0, 6), code39Mode = bit(546, 7);
  const Field code39Second = wholeByte(547);
  const Field i25First = bits(25, 0, 6), i25Second = wholeByte(26);
  std::vector<DialogCase> cases = {
      // 0: the larger value always lands in the first byte.
      {5,
       {{code39Mode, 1}},
       {"code39Configure"},
       {type("length1", "10"), type("length2", "20")},
       {{"length1", 1, 1, -1, "10"}},
       {{code39First, 20}, {code39Second, 10}, {code39Mode, 1}}},
      // 1: fixed lengths relabel the edits and clear the mode bit.
      {5,
       {{code39Mode, 1}},
       {"code39Configure"},
       {check("fixedLength"), type("length1", "12"), type("length2", "8")},
       {},
       {{code39First, 12}, {code39Second, 8}, {code39Mode, 0}}},
      // 2: Industrial 25: an emptied maximum becomes the model's limit, an emptied minimum 4.
      {7,
       {},
       {"industrial25Configure"},
       {type("length1", ""), type("length2", "")},
       {},
       {{i25First, 127}, {i25Second, 4}}},
      // 3: model 14 caps Industrial 25 at 55 while typing; 0 turns into 1.
      {14,
       {},
       {"industrial25Configure"},
       {type("length1", "60"), type("length2", "0")},
       {{"length1", -1, -1, -1, "55"}, {"length2", -1, -1, -1, "1"}},
       {{i25First, 55}, {i25Second, 1}}},
      // 4: Set F locks the Code 39 and Codabar length groups.
      {7,
       {},
       {"code39Configure"},
       {},
       {{"length1", -1, 0}, {"fixedLength", -1, 0}, {"security", -1, 1}},
       {}},
      {7, {}, {"codabarConfigure"}, {}, {{"length2", -1, 0}}, {}},
      // 6: Cancel writes nothing.
      {5,
       {{code39First, 30}, {code39Second, 5}},
       {"code39Configure"},
       {type("length1", "3")},
       {},
       {{code39First, 30}, {code39Second, 5}},
       false},
      // 7: Matrix 25 on model 12 keeps the 127 limit; on model 14 it is 55.
      {12,
       {{field::kEnableMatrix25, 1}},
       {"matrix25Configure"},
       {type("length1", "99")},
       {},
       {{bits(29, 0, 6), 99}}},
  };
  runDialogCases(cases);

  // A Code 39 length of 0 on OK becomes the DefaultBlock value of that byte.
  Harness h(5);
  h.open();
  ClickResult r = h.symbology().click("code39Configure");
  r.dialog->setText("length1", "");
  r.dialog->setText("length2", "");
  r.dialog->accept();
  EXPECT_EQ(h.doc.block.get(code39First), h.doc.defaults.get(code39First));
  EXPECT_EQ(h.doc.block.get(code39Second), h.doc.defaults.get(code39Second));
  EXPECT_EQ(r.dialog->control("length1").caption, "Max Length :");
  r.dialog->setChecked("fixedLength", true);
  EXPECT_EQ(r.dialog->control("length1").caption, "Fixed Length 1:");
  EXPECT_EQ(r.dialog->control("length2").caption, "Fixed Length 2:");
}

TEST(SymbologyDialogs, ControlsByModel) {
  namespace f = field;
  std::vector<DialogCase> cases = {
      // 0-1: Full ASCII clears Trioptic Code 39 where the model keeps it.
      {7,
       {{f::kEnableTriopticFirstSet, 1}, {f::kEnableTriopticSecondSet, 1}},
       {"code39Configure"},
       {check("fullAscii"), check("verify")},
       {{"transmitStartStop", -1, 1}, {"asterisk", -1, 1}},
       {{f::kCode39FullAscii, 1},
        {f::kCode39Verify, 1},
        {f::kEnableTriopticFirstSet, 0},
        {f::kEnableTriopticSecondSet, 1}}},
      {5,
       {{f::kEnableTriopticSecondSet, 1},
        {f::kCode39TransmitStartStop, 1},
        {f::kCode39Security, 1}},
       {"code39Configure"},
       {check("fullAscii")},
       {{"transmitStartStop", -1, 0, 0}, {"asterisk", -1, 0}, {"security", -1, 0}},
       {{f::kEnableTriopticSecondSet, 0},
        {f::kCode39TransmitStartStop, 0},
        {f::kCode39Security, 1}}},
      // 2: Trioptic in the 1D dialog clears Full ASCII.
      {7,
       {{f::kCode39FullAscii, 1}},
       {"oneDMore"},
       {check("trioptic")},
       {{"coupon", -1, 0}, {"usPostnet", -1, 0}},
       {{f::kEnableTriopticFirstSet, 1}, {f::kCode39FullAscii, 0}}},
      // 3: postal check digits follow their codes.
      {5,
       {{f::kEnableUsPostnet, 1}, {f::kEnableUsPlanet, 0}, {f::kUsPostalTransmit, 1}},
       {"oneDMore"},
       {uncheck("usPostnet")},
       {{"usPostalCheckDigit", -1, 0, 0}, {"configureCode11", -1, -1}},
       {{f::kUsPostalTransmit, 0}, {f::kEnableUsPostnet, 0}}},
      // 4: model 12: the composite and postal groups are not loaded, OK stores 0.
      {12,
       {{f::kEnableJapanPostal, 1}, {f::kCompositeEmulation, 1}, {f::kUpcCompositeMode, 1}},
       {"oneDMore"},
       {},
       {{"japanPostal", -1, 0, 0}, {"chinese25", -1, 1}},
       {{f::kEnableJapanPostal, 0}, {f::kCompositeEmulation, 0}, {f::kUpcCompositeMode, 0}}},
      // 5: Code 11 through the 1D dialog, second-set fields on model 5.
      {5,
       {{f::kEnableCode11SecondSet, 1}},
       {"oneDMore", "configureCode11"},
       {check("transmit"), pick("verify", "Two")},
       {{"security", -1, 0}},
       {{f::kCode11TransmitSecondSet, 1}, {f::kCode11VerifySecondSet, 2}}},
      {7,
       {{f::kEnableCode11FirstSet, 1}},
       {"oneDMore", "configureCode11"},
       {pick("verify", "None"), pick("security", "Normal")},
       {{"length1", -1, 0}},
       {{f::kCode11VerifyFirstSet, 3}, {f::kCode11Security, 1}}},
      // 7: Code 128 security: disabled on Set K, three levels on models 3, 16, 19.
      {12,
       {{f::kCode128Security, 1}, {f::kCode128SecurityHigh, 1}},
       {"code128Configure"},
       {},
       {{"security", -1, 0}, {"ignoreFnc4", -1, 1}},
       {{f::kCode128Security, 1}, {f::kCode128SecurityHigh, 1}}},
      {3,
       {{f::kCode128Security, 0}, {f::kCode128SecurityHigh, 1}},
       {"code128Configure"},
       {},
       {{"security", -1, 1, -1, "Normal"}, {"ignoreFnc4", -1, 0}},
       {{f::kCode128Security, 1}, {f::kCode128SecurityHigh, 1}}},
      {3,
       {},
       {"code128Configure"},
       {pick("security", "Ultra High")},
       {},
       {{f::kCode128Security, 0}, {f::kCode128SecurityHigh, 0}}},
      {7,
       {{f::kCode128SecurityHigh, 1}},
       {"code128Configure"},
       {pick("security", "Normal")},
       {},
       {{f::kCode128Security, 1}, {f::kCode128SecurityHigh, 0}}},
      // 11: add-ons need "No Addon" on models 5, 9, 12, 14, 18, 21.
      {5,
       {{f::kEnableUpce, 7}},
       {"upceConfigure"},
       {uncheck("noAddon")},
       {{"addon2", -1, 0, 0}, {"addon5", -1, 0, 0}},
       {{f::kEnableUpce, 0}}},
      {7,
       {{f::kEnableUpce, 7}},
       {"upceConfigure"},
       {uncheck("noAddon")},
       {{"addon2", -1, 1, 1}},
       {{f::kEnableUpce, 6}}},
      // 13: EAN 8 "GTIN-13 Format" follows "Convert to EAN 13"; off stores 0.
      {7,
       {{f::kEan8ToEan13, 1}, {f::kEan8Gtin13, 1}},
       {"ean8Configure"},
       {uncheck("toEan13")},
       {{"gtin13", -1, 0}},
       {{f::kEan8ToEan13, 0}, {f::kEan8Gtin13, 0}}},
      {5,
       {{f::kEan8ToEan13, 1}, {f::kEan8Gtin13, 1}},
       {"ean8Configure"},
       {},
       {{"toEan13", -1, 0, 0}, {"gtin13", -1, 0}},
       {{f::kEan8ToEan13, 0}, {f::kEan8Gtin13, 0}}},
      // 15: EAN 13 add-on modes follow the add-ons; the security list is empty on Set K.
      {7,
       {{f::kEnableEan13, 1}},
       {"ean13Configure"},
       {check("addon5"), check("addonMode3")},
       {{"addonBuzzer", -1, 1}},
       {{f::kEnableEan13Addon5, 1}, {f::ean13AddonPrefix(3), 1}}},
      // 17: unchecking "No Addon" on model 5 takes the add-ons and their modes with it.
      {5,
       {{f::kEnableEan13, 7}},
       {"ean13Configure"},
       {uncheck("noAddon")},
       {{"addon5", -1, 0, 0}, {"addonMode2", -1, 0}},
       {{f::kEnableEan13, 0}}},
      {5,
       {{f::kEnableEan13, 1}, {f::kEan13Security, 1}},
       {"ean13Configure"},
       {},
       {{"addonMode0", -1, 0}, {"security", -1, 0}},
       {{f::kEan13Security, 1}}},
      // 18: Interleaved 25: the check digit list replaces the checkbox on Set K.
      {5,
       {},
       {"interleaved25Configure"},
       {pick("verifyList", "OPCC Check Digit"), check("toEan13")},
       {{"verify", 0}, {"startStop0", -1, 0}, {"code25Security", -1, 0}},
       {{f::kInterleaved25VerifySecondSet, 2}, {f::kInterleaved25ToEan13, 1}}},
      {7,
       {{f::kInterleaved25StartStop, 0}},
       {"interleaved25Configure"},
       {check("startStop2"), pick("code25Security", "Normal")},
       {{"verifyList", 0}, {"toEan13", -1, 0}},
       {{f::kInterleaved25StartStop, 2}, {f::kCode25Security, 1}}},
      // 20: GS1 DataBar on Set K: no check digits, "Convert to UPC/EAN" offered.
      {5,
       {{f::kEnableDataBar, 0}, {f::kDataBarOmniTransmit, 1}, {f::kDataBarSecurity, 1}},
       {"gs1DataBar"},
       {check("toUpcEan"), check("codeIdSelection1")},
       {{"omniCheckDigit", -1, 0, 0}, {"security", -1, 0}},
       {{f::kDataBarOmniTransmit, 0}, {f::kDataBarToUpcEan, 1}, {f::kDataBarCodeIdSelection, 1}}},
      // 21: ISBT 128: concatenation list and redundancy by model.
      {5,
       {{f::kEnableIsbt128, 1}},
       {"isbt128Configure"},
       {pick("concatenation", "Autodiscriminate"), type("redundancy", "25")},
       {{"redundancy", -1, 1, -1, "20"}},
       {{f::kIsbtConcatenationSecondSet, 2}, {f::kIsbtConcatenationRedundancy, 20}}},
      {7,
       {{f::kEnableIsbt128, 1}},
       {"isbt128Configure"},
       {pick("concatenation", "Disable")},
       {{"redundancy", -1, 0}},
       {{f::kIsbtConcatenationFirstSet, 2}}},
      // 23: MSI radios; GS1 formatting offers the code types by model.
      {7,
       {{f::kEnableMsi, 1}},
       {"msiConfigure"},
       {check("verification2"), check("transmission1")},
       {},
       {{f::kMsiVerification, 2}, {f::kMsiTransmission, 1}}},
      {7,
       {{f::kGs1FormatDataBarLimited, 1}},
       {"gs1Formatting"},
       {check("gs1128"), check("dataBarFamily")},
       {{"dataBarLimited", -1, 0}, {"dataMatrix", -1, 0}, {"ccAb", -1, 0}},
       {{f::kGs1FormatGs1128, 1}, {f::kGs1FormatDataBarOmni, 1}, {f::kGs1FormatDataBarLimited, 1}}},
      {5,
       {},
       {"gs1Formatting"},
       {check("dataBarLimited"), check("qrCode")},
       {{"dataBarFamily", -1, 0}},
       {{f::kGs1FormatDataBarLimited, 1}, {f::kGs1FormatQrCode, 1}}},
  };
  runDialogCases(cases);
}

TEST(SymbologyDialogs, TwoDSymbologies) {
  namespace f = field;
  std::vector<DialogCase> cases = {
      // 0-1: the Macro PDF code and its bit 4.
      {5,
       {{f::kMacroPdfMode, 1}, {f::kMacroPdfControlHeader, 1}},
       {"twoD"},
       {pick("macroPdf", "Passthrough All Symbols")},
       {},
       {{f::kMacroPdfMode, 4}, {f::kMacroPdfControlHeader, 0}}},
      {5,
       {{f::kMacroPdfMode, 0}},
       {"twoD"},
       {pick("macroPdf", "Transmit All Symbols in Set/No Particular Order"), check("escape1")},
       {},
       {{f::kMacroPdfMode, 1}, {f::kMacroPdfControlHeader, 1}, {f::kPdfEscapeCharacters, 2}}},
      // 2: a stored code of 3 shows "Passthrough All Symbols" and is stored as 4.
      {9,
       {{f::kMacroPdfMode, 3}, {f::kPdfEscapeCharacters, 3}},
       {"twoD"},
       {},
       {{"macroPdf", -1, 1, -1, "Passthrough All Symbols"}, {"escape1", -1, 1, 1}},
       {{f::kMacroPdfMode, 4}, {f::kPdfEscapeCharacters, 2}}},
      // 3: model 20: "Micro QR  " follows "QR Code"; the Macro PDF group is disabled but stored.
      {20,
       {{f::kEnableQrCode, 1}, {f::kEnableMicroQr, 0}, {f::kMacroPdfMode, 3}},
       {"twoD"},
       {uncheck("qrCode")},
       {{"microQr", -1, 0, 0},
        {"configureQr", 1, 0},
        {"configureAztec", 1},
        {"hanXin", -1, 1},
        {"macroPdf", -1, 0}},
       {{f::kEnableQrCode, 0}, {f::kEnableMicroQr, 0}, {f::kMacroPdfMode, 4}}},
      {20,
       {{f::kEnableQrCode, 1}},
       {"twoD"},
       {},
       {{"microQr", -1, 0, 1}},
       {{f::kEnableMicroQr, 1}}},
      // 5: driver-licence parsing keeps PDF417 on.
      {5,
       {{f::kDriverLicenseParsing, 1}, {f::kEnablePdf417, 0}},
       {"twoD"},
       {uncheck("pdf417")},
       {{"pdf417", -1, 1, 1}},
       {{f::kEnablePdf417, 1}}},
      // 6: model 6: no Maxicode or Aztec; model 5: no QR or Aztec dialogs.
      {6,
       {},
       {"twoD"},
       {},
       {{"maxicode", -1, 0}, {"aztec", -1, 0}, {"configureAztec", 0}, {"hanXin", -1, 0}},
       {}},
      {5,
       {{f::kEnableDataMatrix, 0}},
       {"twoD"},
       {},
       {{"configureQr", 0}, {"configureAztec", 0}, {"configureDataMatrix", 1, 0}},
       {}},
      // 8: the mirror/inverse dialogs write at once on their own OK.
      {5,
       {{f::kEnableDataMatrix, 1}},
       {"twoD", "configureDataMatrix"},
       {pick("mirror", "Auto")},
       {{"inverse", -1, 0}},
       {{f::kDataMatrixMirror, 2}}},
      {17,
       {{f::kEnableAztec, 1}},
       {"twoD", "configureAztec"},
       {pick("mirror", "Always"), pick("inverse", "Auto")},
       {},
       {{f::kAztecMirror, 1}, {f::kAztecInverse, 2}}},
  };
  runDialogCases(cases);
}

TEST(SymbologyDialogs, CouponDialogsSetThePageAndGs1128) {
  Harness h(5);
  h.doc.block.set(field::kEnableGs1128, 0);
  h.doc.block.set(field::kEnableUccCoupon, 1);
  h.doc.block.set(field::kEnableUpca, 1);
  h.doc.block.set(field::kEnableEan13, 1);
  h.open();
  Page& p = h.symbology();
  ClickResult more = p.click("oneDMore");
  ASSERT_EQ(more.kind, ClickResult::Kind::OpenDialog);
  // GS1-128 off: the coupon bit was cleared before the dialog opened.
  EXPECT_FALSE(more.dialog->control("coupon").checked);
  more.dialog->setChecked("coupon", true);
  ClickResult coupon = more.dialog->click("configureCoupon");
  ASSERT_EQ(coupon.kind, ClickResult::Kind::OpenDialog);
  EXPECT_EQ(coupon.dialog->caption(), "Coupon Code Parameters");
  EXPECT_FALSE(coupon.dialog->control("upcaCoupon").checked);  // GS1-128 is off
  coupon.dialog->setChecked("upcaCoupon", true);
  ASSERT_TRUE(coupon.dialog->accept());
  std::unique_ptr<Dialog> content = coupon.dialog->next();
  ASSERT_TRUE(content);
  EXPECT_EQ(content->caption(), "Coupon Code Content");
  EXPECT_EQ(content->okCaption(), "Proceed");
  ASSERT_TRUE(content->accept());
  // Proceed: the page's UPCA and EAN 13 take the choices; GS1-128 is set at once.
  EXPECT_TRUE(p.control("upca").checked);
  EXPECT_FALSE(p.control("ean13").checked);
  EXPECT_TRUE(p.control("gs1128").checked);
  EXPECT_EQ(h.doc.block.get(field::kEnableGs1128), 1u);

  // Neither chosen: the 1D dialog's coupon box goes off with its button.
  ClickResult again = more.dialog->click("configureCoupon");
  EXPECT_TRUE(again.dialog->control("upcaCoupon").checked);  // UPCA on, GS1-128 on
  again.dialog->setChecked("upcaCoupon", false);
  ASSERT_TRUE(again.dialog->accept());
  auto none = again.dialog->next();
  ASSERT_TRUE(none->accept());
  EXPECT_FALSE(more.dialog->control("coupon").checked);
  EXPECT_FALSE(more.dialog->control("configureCoupon").enabled);
}

TEST(SymbologyPage, EveryDialogOpensOnEveryModel) {
  for (int m = 1; m <= kModelCount; ++m) {
    Harness h(m);
    h.doc.block.fill(0xFF);
    h.open();
    Page& p = h.symbology();
    for (const Control* c : p.controls()) {
      if (c->kind != ControlKind::Button || c->name == "resetAll" || !c->enabled) continue;
      ClickResult r = p.click(c->name);
      ASSERT_EQ(r.kind, ClickResult::Kind::OpenDialog) << "model " << m << " " << c->name;
      EXPECT_FALSE(r.dialog->caption().empty());
      EXPECT_FALSE(r.dialog->layout().columns.empty() && r.dialog->layout().buttons.empty())
          << "model " << m << " " << c->name;
      r.dialog->reject();
    }
  }
}

}  // namespace
}  // namespace veltrix::editor::test
