/*
 * Builds configuration sheets from model documents and checks the exact token text. The builder
 * compares each setting with the model's defaults and emits one caption token per change, grouped
 * under section headings, between the setup-entry lines and the update token. Digit and nibble
 * entries use the helpers tested at the end. When nothing differs, the builder asks through the
 * prompter before producing a restore-only sheet. writeConfigurationSheet adds file output and
 * reports failures, including an identity code that cannot be printed, through the same prompter.
 */
#include "sheet/config_sheet.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "model/models.h"
#include "sheet/config_sheet_tokens.h"
#include "support/support.h"

namespace veltrix::sheet {
namespace {

using test::ScriptedPrompter;

// The two setup-entry lines that follow the title lines; settingsOf finds them by exact text, so
// on a sheet with sequence numbers ("<001.Enter Setup>") it returns "<malformed>".
const std::string kHead = "1459054425982558<Enter Setup>\r\n109993<Restore Default Settings>\r\n";
// The update token that closes the settings; identity-code and MAC sections come after it and fall
// outside settingsOf.
const std::string kUpdate = "\r\n109999<Update>";

using test::fresh;

// The fallback Yes answers the default-settings question, if it is asked, so a sheet is always
// produced; only the text is returned.
std::string build(const Document& doc, const PrintOptions& options = {}) {
  ScriptedPrompter prompter;
  prompter.fallback = Answer::Yes;
  return buildConfigurationSheet(doc, options, prompter).text;
}

// What lies between the setup-entry lines and the update token.
std::string settingsOf(const std::string& sheet) {
  // The first occurrence of each marker is used; a sheet with no changed settings yields "".
  const auto from = sheet.find(kHead);
  const auto to = sheet.find(kUpdate);
  if (from == std::string::npos || to == std::string::npos) return "<malformed>";
  return sheet.substr(from + kHead.size(), to - from - kHead.size());
}

// An unchanged document gets exactly one Warning question, and a prompter holding no answers leads
// to Cancelled; answering Yes yields title, head and update with nothing between them.
TEST(ConfigSheet, DefaultsAskBeforePrintingARestoreOnlySheet) {
  const Document doc = fresh(1);
  ScriptedPrompter no;
  const SheetText cancelled = buildConfigurationSheet(doc, {}, no);
  EXPECT_EQ(cancelled.outcome, Outcome::Cancelled);
  ASSERT_EQ(no.shown.size(), 1u);
  EXPECT_EQ(no.shown[0].caption, "Print");
  EXPECT_EQ(no.shown[0].text, "Set to scanner's default settings?");
  EXPECT_EQ(no.shown[0].icon, Icon::Warning);
  EXPECT_TRUE(no.shown[0].question);

  ScriptedPrompter yes;
  yes.answers.push_back(Answer::Yes);
  const SheetText sheet = buildConfigurationSheet(doc, {}, yes);
  EXPECT_EQ(sheet.outcome, Outcome::Done);
  EXPECT_EQ(sheet.text, "RX01 Scanner Configuration Sheet\r\n" + kHead + kUpdate);
}

// fresh(id) holds each model's own defaults, so no model may report a difference against itself.
TEST(ConfigSheet, EveryModelsDefaultsGiveNoSettingTokens) {
  for (int id = 1; id <= kModelCount; ++id) {
    Document doc = fresh(id);
    EXPECT_EQ(settingsOf(build(doc)), "") << "model " << id;
  }
}

TEST(ConfigSheet, ReReadDelayAloneGivesOneScannerGroup) {
  Document doc = fresh(1);
  // The value 7 in this field renders as "Reread Delay:5 sec" in a single token under "Scanner
  // Settings".
  doc.block.set(bits(1, 4, 6), 7);
  EXPECT_EQ(build(doc), "RX01 Scanner Configuration Sheet\r\n" + kHead +
                            "\r\nScanner Settings\r\n100223<Reread Delay:5 sec>" + kUpdate);
}

TEST(ConfigSheet, ScanningTimeoutIsADecimalEntry) {
  Document doc = fresh(5);
  // 25 is spelled one decimal digit per token (2, then 5), followed by Validate.
  doc.block[3] = 25;
  EXPECT_EQ(
      settingsOf(build(doc)),
      "\r\nScanner Settings\r\n100235<Scanning Timeout>109902<0x02>109905<0x05>109994<Validate>");
}

TEST(ConfigSheet, TitleDirectiveAndUserTitle) {
  Document doc = fresh(6);
  doc.block[3] = 9;
  // The options give the user title, the barcode type and whether to number captions; TwoD adds
  // the "%Print 2D Barcode%" line and the title goes in braces.
  const std::string sheet = build(doc, {"Front desk", BarcodeType::TwoD, true});
  EXPECT_EQ(sheet.rfind("RX06B / RX06 Scanner Configuration Sheet\r\n%Print 2D Barcode%\r\n"
                        "{Front desk}\r\n1459054425982558<Enter Setup>",
                        0),
            0u)
      << sheet;
  // A 2D sheet ignores the numbering request.
  EXPECT_EQ(sheet.find("001."), std::string::npos) << "2D sheets carry no sequence numbers";
  // Brackets would turn the title line into a line of broken tokens.
  EXPECT_NE(build(doc, {"Bay <4>", BarcodeType::OneD, false}).find("\r\n{Bay 4}\r\n"),
            std::string::npos);
}

// Numbers run across every caption in order, including head, digit entries, Validate and Update:
// here 001 through 007.
TEST(ConfigSheet, SequenceNumbersFollowEveryCaption) {
  Document doc = fresh(1);
  doc.block[3] = 25;
  const std::string sheet = build(doc, {"", BarcodeType::OneD, true});
  EXPECT_NE(sheet.find("<001.Enter Setup>"), std::string::npos) << sheet;
  EXPECT_NE(sheet.find("<002.Restore Default Settings>"), std::string::npos);
  EXPECT_NE(sheet.find("100235<003.Scanning Timeout>109902<004.0x02>109905<005.0x05>"
                       "109994<006.Validate>"),
            std::string::npos);
  EXPECT_NE(sheet.find("109999<007.Update>"), std::string::npos);
  // Default options carry no numbering.
  EXPECT_EQ(build(doc).find("001."), std::string::npos) << "numbers only when asked for";
}

TEST(ConfigSheet, MulticodeModeWithNoRegionsCarriesTheEmptySetting) {
  Document doc = fresh(5);
  // Mode value 11 emits the mode token, then "109800" joined to the empty-region body "02013B"
  // from multicodeSettingBody.
  doc.block.set(bits(1, 0, 3), 11);
  EXPECT_EQ(settingsOf(build(doc)),
            "\r\nScanner Settings\r\n100211<Multicode Mode>10980002013B<Multicode Setting>");
}

// The extra block is read in rows of ten, with region r at offset r in each: left 0–9, top 10–19,
// right 20–29, bottom 30–39, code type 40–49.
TEST(ConfigSheet, MulticodeSettingListsTheRegionsInUse) {
  ExtraBlock extra;
  EXPECT_EQ(multicodeSettingBody(extra), "02013B");
  // Region 2: edges 10, 20, 90, 80 (left, top, right, bottom), code type 2 ("Code 39").
  extra[2] = 10, extra[12] = 20, extra[22] = 90, extra[32] = 80, extra[42] = 2;
  // Region 5: code type only.
  extra[45] = 40;
  // Region 2's edges 10, 20, 90, 80 appear as the hex pairs 0A, 14, 5A, 50; region 5, which has
  // only a code type, contributes no edge bytes.
  EXPECT_EQ(multicodeSettingBody(extra),
            "1102"
            "43020000"
            "5204"
            "0A"
            "14"
            "5A"
            "50"
            "3B"
            "43020055"
            "3B");
}

// Bytes 514 and 1025 lie past RX01's 512-byte block, so the document still counts as defaults and
// the question is asked, which an empty prompter cancels.
TEST(ConfigSheet, SettingsBeyondTheBlockLengthAreNotCompared) {
  Document doc = fresh(1);  // a 512-byte block
  doc.block[514] ^= 0xFF;
  doc.block[1025] = 'X';
  ScriptedPrompter no;
  EXPECT_EQ(buildConfigurationSheet(doc, {}, no).outcome, Outcome::Cancelled);
}

// One changed setting per row, covering each family of tokens; the expectation is the whole
// text between the setup-entry lines and the update token.
struct Case {
  // Printed with the row index when the row fails.
  const char* name;
  int model;
  // Applied to a fresh document of the row's model before building.
  std::function<void(Document&)> change;
  // The settingsOf text; "" means the change is not shown for that model.
  std::string expected;
};

// Writes the bytes at consecutive offsets and adds no terminator, so a row lists its own 0 where
// the text must end.
void setText(Document& d, std::size_t at, std::initializer_list<uint8_t> bytes) {
  for (uint8_t b : bytes) d.block[at++] = b;
}

const Case kCases[] = {
    {"on/off field", 1, [](Document& d) { d.block.set(bit(5, 2), 1); },
     "\r\nScanner Settings\r\n100267<Enable NO READ Support>"},
    {"multi-bit value", 5, [](Document& d) { d.block.set(bits(95, 2, 3), 3); },
     "\r\nScanner Settings\r\n101008<Beep Length:longest>"},
    {"decimal entry", 5, [](Document& d) { d.block[97] = 120; },
     "\r\nScanner Settings\r\n101020<Good Read LED Duration>109901<0x01>109902<0x02>"
     "109900<0x00>109994<Validate>"},
    {"decimal entry of zero", 5, [](Document& d) { d.block[3] = 0; },
     "\r\nScanner Settings\r\n100235<Scanning Timeout>109900<0x00>109994<Validate>"},
    {"dependent field hidden by its switch", 5,
     [](Document& d) { d.block[97] = 120, d.block.set(bit(95, 6), 0); },
     "\r\nScanner Settings\r\n101013<Disable Good Read LED>"},
    {"suffix on RS-232 as hex entry", 1,
     [](Document& d) {
       // Byte 0 set to 0 selects RS-232 (character form); 'A' is 0x41 and becomes the nibble
       // entries 4 and 1, while the 0 ends the suffix.
       d.block[0] = 0, setText(d, 147, {'A', 0});
     },
     "\r\nInterface Settings\r\n100001<RS232 Interface>"
     "\r\n101231<Suffix Code>109904<0x04>109901<0x01>109994<Validate>"},
    {"prefix on a keyboard interface with a modifier", 1,
     [](Document& d) {
       // In key-code form, 193 is the Shift modifier ("Add Shift"), then 'a' = 0x61 gives 6, 1 and
       // 'B' = 0x42 gives 4, 2.
       setText(d, 139, {193, 'a', 'B'});
     },
     "\r\n101230<Prefix Code>109930<Add Shift>109906<0x06>109901<0x01>109904<0x04>"
     "109902<0x02>109994<Validate>"},
    {"prefix of scan codes", 1,
     [](Document& d) {
       // Each 192 pair becomes a "Scan Code" token followed by the two nibbles of the next byte:
       // 0x1C gives 1, C and 0x32 gives 3, 2.
       setText(d, 139, {192, 0x1C, 192, 0x32});
     },
     "\r\n101230<Prefix Code>109936<Scan Code>109901<0x01>109912<0x0C>109936<Scan Code>"
     "109903<0x03>109902<0x02>109994<Validate>"},
    {"all modifier bits", 1,
     [](Document& d) {
       // 255 is 192 + 63: the five modifier bits (31) plus 32, which appears as "Add Break"; 'Z' =
       // 0x5A gives 5, A.
       setText(d, 139, {255, 'Z'});
     },
     "\r\n101230<Prefix Code>109930<Add Shift>109931<Add Control (L)>109932<Add Alternate (L)>"
     "109933<Add Control (R)>109934<Add Alternate (R)>109935<Add Break>109905<0x05>"
     "109910<0x0A>109994<Validate>"},
    {"keyboard interface selection", 5, [](Document& d) { d.block[0] = 129 + 3; },
     "\r\nInterface Settings : Direct USB HID\r\n100009<HID PCAT (Italian)>109906<0x06>"
     "109907<0x07>109994<Validate>"},
    {"RS-232 baud rate 4800", 1,
     [](Document& d) { d.block[0] = 0, d.block.set(bits(71, 1, 2), 1); },
     "\r\nInterface Settings\r\n100001<RS232 Interface>100100<Baud Rate:4800 bps>"},
    {"code-length pair, same mode", 1,
     [](Document& d) {
       // Mode unchanged: only the first length differs, so only "Max Length" with 20 is emitted.
       d.block.setCodeLength(25, CodeLength{true, 20, 4});
     },
     "\r\nIndustrial 25 Settings\r\n100602<Max Length>109902<0x02>109900<0x00>109994<Validate>"},
    {"code-length pair, mode changed", 1,
     [](Document& d) {
       // A changed mode emits the qualifier token, then both lengths as separate decimal entries
       // (10 and 12).
       d.block.setCodeLength(25, CodeLength{false, 10, 12});
     },
     "\r\nIndustrial 25 Settings\r\n100600<Fixed Length Qual.>100602<Fixed Length 1>"
     "109901<0x01>109900<0x00>109994<Validate>100603<Fixed Length 2>109901<0x01>109902<0x02>"
     "109994<Validate>"},
    {"parameters of a disabled symbology", 1,
     [](Document& d) {
       // With the symbology disabled, only "Disable" appears; the length change made below is not
       // emitted.
       d.block.set(bit(7, 3), 0);
       d.block.setCodeLength(25, CodeLength{true, 20, 4});
     },
     "\r\nIndustrial 25 Settings\r\n100306<Disable>"},
    {"add-on variant", 1, [](Document& d) { d.block.set(bit(9, 1), 1); },
     "\r\nEAN 13 Settings\r\n100335<Enable Addon 2>"},
    {"second-set enable", 5, [](Document& d) { d.block.set(bit(514, 7), 1); },
     "\r\nHanXin Settings\r\n102047<Enable>"},
    {"composite code", 17, [](Document& d) { d.block.set(bit(512, 4), 1); },
     "\r\nComposite CC-A/B Settings\r\n102009<Enable>"},
    {"composite code on a second-set model without it", 6,
     [](Document& d) { d.block.set(bit(512, 4), 1); }, ""},
    {"composite TLC-39", 5, [](Document& d) { d.block.set(bit(512, 6), 1); },
     "\r\nComposite TLC-39 Settings\r\n102013<Enable>"},
    {"composite TLC-39 where only CC-A/B and CC-C exist", 17,
     [](Document& d) { d.block.set(bit(512, 6), 1); }, ""},
    {"PDF417", 5, [](Document& d) { d.block.set(bit(514, 0), 0); },
     "\r\nPDF417 Settings\r\n102032<Disable>"},
    {"PDF417 on the one second-set model without 2D codes", 12,
     [](Document& d) { d.block.set(bit(514, 0), 0); }, ""},
    {"Data Matrix mirror image", 5, [](Document& d) { d.block.set(bits(518, 1, 2), 1); },
     "\r\nData Matrix Settings\r\n102119<Mirror Image : Always>"},
    {"Data Matrix mirror image without 2D decoding", 12,
     [](Document& d) { d.block.set(bits(518, 1, 2), 1); }, ""},
    {"cable auto-detection on RX16", 16, [](Document& d) { d.block.set(bit(67, 1), 0); },
     "\r\nInterface Settings : Keyboard Wedge\r\n100016<Disable Cable Auto-Detection>"},
    {"output sequence", 1,
     [](Document& d) {
       // Mode 1 is Enforce; the four bytes are spelled as nibbles 4,1 0,1 2,3 4,1 and then two F
       // tokens.
       d.block.set(bits(35, 0, 1), 1);
       setText(d, 36, {65, 0x01, 0x23, 'A'});
     },
     "\r\nOutput Sequence Settings\r\n100618<Enforce>100650<Edit Output Sequence>"
     "109904<0x04>109901<0x01>109900<0x00>109901<0x01>109902<0x02>109903<0x03>"
     "109904<0x04>109901<0x01>109915<F>109915<F>109994<Validate>"},
    {"output-sequence entries in Ignore mode", 1,
     [](Document& d) {
       // In the default mode the sequence bytes are not shown at all.
       setText(d, 36, {65, 0x01, 0x23, 'A'});
     },
     ""},
    {"output-sequence entries in Apply mode", 1,
     [](Document& d) {
       // Mode 2 is Apply; here 0 bytes are spelled as 0,0 instead of ending the sequence, as rows
       // 414–415 show.
       d.block.set(bits(35, 0, 1), 2);
       setText(d, 36, {65, 0x00, 0x12, 0});
     },
     "\r\nOutput Sequence Settings\r\n100619<Apply>100650<Edit Output Sequence>"
     "109904<0x04>109901<0x01>109900<0x00>109900<0x00>109901<0x01>109902<0x02>"
     "109900<0x00>109900<0x00>109915<F>109915<F>109994<Validate>"},
    {"code-length selection", 1, [](Document& d) { d.block.set(bit(101, 0), 1); },
     "\r\nCode Length Settings\r\n101417<Enable Code 128>"},
    {"code-length selection, second set", 5, [](Document& d) { d.block.set(bit(577, 1), 1); },
     "\r\nCode Length Settings\r\n102503<Enable UCC Coupon>"},
    {"code-length selection of a composite code where it has none", 6,
     [](Document& d) { d.block.set(bit(577, 4), 1); }, ""},
    {"code-length selection of PDF417 where it has none", 12,
     [](Document& d) { d.block.set(bit(579, 0), 1); }, ""},
    {"code identifier", 1, [](Document& d) { setText(d, 103, {'A'}); },
     "\r\nCode ID Settings\r\n101450<Code 39>109904<0x04>109901<0x01>109994<Validate>"},
    {"code-ID set and AIM switch", 5,
     [](Document& d) {
       // The code-ID set and the AIM switch each add one token in the same section.
       d.codeIdSet = 3;
       d.block.set(bit(561, 5), 1);
     },
     "\r\nCode ID Settings\r\n102270<Enable AIM Code ID>\n109963<Set 3>"},
    {"character substitution code type", 1, [](Document& d) { d.block.set(bit(167, 0), 0); },
     "\r\nCharacter Substitution Applicable Code Types\r\n101240<Disable Code 39>"},
    {"character substitution code type, second set", 5,
     [](Document& d) { d.block.set(bit(658, 4), 0); },
     "\r\nCharacter Substitution Applicable Code Types\r\n102610<Disable Comp. CC-A/B>"},
    {"character substitution set", 1, [](Document& d) { setText(d, 158, {'x'}); },
     "\r\nCharacter Substitution Applicable Code Types\r\n101234<Set 2>109907<0x07>"
     "109908<0x08>109994<Validate>"},
    {"format editing", 1,
     [](Document& d) {
       // Format 1 enabled; byte 178 (173 + 5) set to 50 becomes the "Max Length" condition.
       d.block.set(bit(171, 0), 1);
       d.block[173 + 5] = 50;
     },
     "\r\nData Editing Settings\r\n101301<Enable Format 1>"
     "\r\nEditing Format 1 Settings\r\n109981<Select Format 1>\r\n"
     "\r\nApplicable Conditions Settings\r\n101561<Max Length>109905<0x05>109900<0x00>"
     "109994<Validate>"},
    {"format editing, removed code types and sequence", 1,
     [](Document& d) {
       d.block.set(bit(171, 1), 1);
       // Format 2's bytes start 60 after format 1's, at 233.
       const std::size_t r = 173 + 60;
       // This row's change gives "Apply to All" and then "No Code 39".
       d.block[r] = 0xFE;       // Code 39 removed
       // Offset 46 in a format holds the field list, written between Start and End.
       d.block[r + 46] = 0x1C;  // field 1, pause
     },
     "\r\nData Editing Settings\r\n101303<Enable Format 2>"
     "\r\nEditing Format 2 Settings\r\n109982<Select Format 2>\r\n"
     "\r\nApplicable Conditions Settings\r\n109992<Apply to All>101500<No Code 39>"
     "\r\nFields Settings\r\n101589<Start>109901<Field 1>109912<Pause>109994<End>"},
    {"format that is not enabled", 1, [](Document& d) { d.block[173 + 5] = 50; }, ""},
    {"date and time stamp", 13, [](Document& d) { d.block.set(bits(476, 0, 1), 1); },
     "\r\nDate & Time Stamp\r\n101316<Time Stamp:Add to front of data>\r\n"},
    {"time stamp separator", 12,
     [](Document& d) {
       // Value 2 is "Append to end of data" (value 1 in the row above is "Add to front").
       d.block.set(bits(476, 0, 1), 2);
       // '.' is 0x2E, entered as the nibbles 2 and E.
       d.block.set(bits(474, 0, 6), '.');
     },
     "\r\nDate & Time Stamp\r\n101317<Time Stamp:Append to end of data>\r\n"
     "101311<Date Separator>109902<0x02>109914<0x0E>109994<Validate>"},
    {"driver-licence sequence", 5,
     [](Document& d) {
       // Each byte selects one element, emitted in order after the clearing token: here 2, 118, 3.
       setText(d, 800, {2, 118, 3});
     },
     "\r\nTransmission Sequence Settings of Driver License Parsing\r\n"
     "103002<Clear Transmission Sequence Fields>\r\n103012<Last Name>103128<Separator 1>"
     "103013<First Name>"},
    {"driver-licence switch", 9, [](Document& d) { d.block.set(bit(556, 6), 1); },
     "\r\nTransmission Sequence Settings of Driver License Parsing\r\n"
     "103001<Enable Driver License Parsing>\r\n"},
    {"2D decode", 17, [](Document& d) { d.block.setU16(523, 250); },
     "\r\n2D Decode Settings\r\n102202<Fixed Exposure>109902<0x02>109905<0x05>109900<0x00>"
     "109994<Validate>"},
    {"low-light enhancement", 5, [](Document& d) { d.block.set(bit(556, 5), 1); },
     "\r\n2D Decode Settings\r\n102247<Enable Low Light Enhancement>"},
    {"low-light enhancement on an imager without it", 14,
     [](Document& d) { d.block.set(bit(556, 5), 1); }, ""},
    {"second interface changed to HID", 12, [](Document& d) { d.block.set(bits(90, 0, 4), 3 + 2); },
     "\r\nSecond Interface Settings : Direct USB HID\r\n100009<HID PCAT (German)>109906<0x06>"
     "109906<0x06>109994<Validate>"},
    {"second interface parameter", 13, [](Document& d) { d.block[66] = 5; },
     "\r\nSecond Interface Settings : Direct USB VCOM\r\n100013<ACK/NAK Timeout>109905<0x05>"
     "109994<Validate>"},
};

// Every row starts from a fresh document, so no change leaks into the next row.
TEST(ConfigSheet, SingleSettingChanges) {
  for (std::size_t i = 0; i < std::size(kCases); ++i) {
    const Case& k = kCases[i];
    Document doc = fresh(k.model);
    k.change(doc);
    EXPECT_EQ(settingsOf(build(doc)), k.expected) << "case " << i << ": " << k.name;
  }
}

// A 32-byte identity code at 1025 on RX13 is emitted after the update token as its own section.
TEST(ConfigSheet, IdentityCodeAndSppMasterAddressFollowTheUpdate) {
  Document rx13 = fresh(13);
  rx13.block.setText(1025, 32, "DOCK-7");
  const std::string a = build(rx13);
  EXPECT_EQ(a.substr(a.find(kUpdate)),
            kUpdate + "\r\nSet Identity Code\r\n80686477169954<Set Identity Code>DOCK-7<DOCK-7>");
  // The identity code alone is a change: no "Set to scanner's default settings?" first.
  ScriptedPrompter asked;
  // The identity code alone counts as a change, so the prompter is never consulted.
  EXPECT_EQ(buildConfigurationSheet(rx13, {}, asked).outcome, Outcome::Done);
  EXPECT_TRUE(asked.shown.empty()) << asked.texts().front();

  Document rx07 = fresh(7);
  // 252 selects SPP Master; with a MAC set, an address section follows the update, numbered on
  // from the settings.
  rx07.block[0] = 252;
  rx07.remoteMac = "001122AABBCC";
  const std::string b = build(rx07, {"", BarcodeType::OneD, true});
  const std::string tail = b.substr(b.find("\r\n  \r\n"));
  EXPECT_EQ(tail,
            "\r\n  \r\n\r\n[Bluetooth SPP Master - Mac Address Input]\r\n"
            "88686471166254<005.Set Connection>\r\n"
            "0x001122AABBCC<006.Mac Address - 0x001122AABBCC>\r\n")
      << b;

  // With no MAC, the address section is left out.
  rx07.remoteMac.clear();
  EXPECT_EQ(build(rx07).find("Mac Address"), std::string::npos);
}

// A successful write shows nothing; a write into a missing directory returns Failed with one
// "Error" dialog.
TEST(ConfigSheet, WritesTheFileOrReportsThatItCannot) {
  test::TempDir dir;
  Document doc = fresh(1);
  doc.block[3] = 25;
  ScriptedPrompter p;
  ASSERT_EQ(writeConfigurationSheet(doc, {}, dir.file("Barcode.prn"), p), Outcome::Done);
  EXPECT_TRUE(p.shown.empty());

  ScriptedPrompter q;
  EXPECT_EQ(writeConfigurationSheet(doc, {}, dir.file("missing/Barcode.prn"), q), Outcome::Failed);
  ASSERT_EQ(q.shown.size(), 1u);
  EXPECT_EQ(q.shown[0].caption, "Error");
  // The dialog's words, then the file and the reason.
  EXPECT_EQ(q.shown[0].text, "File open / create failed !!\n\"" + dir.file("missing/Barcode.prn") +
                                 "\": cannot create: No such file or directory");
}

// The check passes only if the writer puts a new file under the name instead of truncating the old
// one, which the hard link still holds.
TEST(ConfigSheet, TheSheetIsReplacedWholeNotRewrittenInPlace) {
  // A printer still reading the previous sheet (here: a second name of that file) keeps it
  // whole; the new sheet is a new file under the name.
  test::TempDir dir;
  Document doc = fresh(1);
  doc.block[3] = 25;
  ScriptedPrompter p;
  ASSERT_EQ(writeConfigurationSheet(doc, {}, dir.file("Barcode.prn"), p), Outcome::Done);
  const std::string first = test::slurp(dir.file("Barcode.prn"));
  std::filesystem::create_hard_link(dir.file("Barcode.prn"), dir.file("reading.prn"));
  doc.block[3] = 30;
  ASSERT_EQ(writeConfigurationSheet(doc, {}, dir.file("Barcode.prn"), p), Outcome::Done);
  EXPECT_EQ(test::slurp(dir.file("reading.prn")), first);
  EXPECT_NE(test::slurp(dir.file("Barcode.prn")), first);
}

// Rejected: a leading 0 byte, angle brackets, CR, LF, spaces alone and DEL; a full 32-character
// code is accepted.
TEST(ConfigSheet, AnIdentityCodeABarcodeCannotCarryIsRefusedByName) {
  const struct {
    std::string text;
    bool ok;
  } cases[] = {
      {"DOCK-7", true},        {std::string("\0DOCK", 5), false},
      {"A<B", false},          {"A>B", false},
      {"A\rB", false},         {"A\nB", false},
      {"   ", false},          {"\x7f", false},
      {"with space ok", true}, {std::string(32, 'Z'), true},
  };
  int n = 0;
  for (const auto& c : cases) {
    ++n;
    test::TempDir dir;
    Document rx13 = fresh(13);
    rx13.block[3] = 25;  // a setting besides the identity, so no question comes first
    // Pads the 32-byte field with zeros after the text.
    for (std::size_t i = 0; i < 32; ++i)
      rx13.block[1025 + i] = i < c.text.size() ? static_cast<uint8_t>(c.text[i]) : 0;
    ScriptedPrompter p;
    const Outcome r = writeConfigurationSheet(rx13, {}, dir.file("Barcode.prn"), p);
    EXPECT_EQ(r, c.ok ? Outcome::Done : Outcome::Failed) << "case " << n;
    if (!c.ok) {
      // A refusal shows only kIdentityCodeInvalid and leaves no file behind.
      EXPECT_EQ(p.texts(), std::vector<std::string>{kIdentityCodeInvalid}) << "case " << n;
      EXPECT_FALSE(std::filesystem::exists(dir.file("Barcode.prn"))) << "case " << n;
    }
  }
}

// hexEntry spells the high nibble then the low one (0xA0 gives A, 0); twoDigitEntry always gives
// two decimal digits (7 gives 0, 7).
TEST(SheetTokens, EntriesSpellDigitsAndNibbles) {
  EXPECT_EQ(hexEntry(0x0F), "109900<0x00>109915<0x0F>");
  EXPECT_EQ(hexEntry(0xA0), "109910<0x0A>109900<0x00>");
  EXPECT_EQ(twoDigitEntry(7), "109900<0x00>109907<0x07>");
  EXPECT_EQ(twoDigitEntry(99), "109909<0x09>109909<0x09>");
  // decimalEntry puts its caption first, then digits without leading zeros, then Validate.
  EXPECT_EQ(decimalEntry(100011, "<Inter-Character Delay>", 254),
            "100011<Inter-Character Delay>109902<0x02>109905<0x05>109904<0x04>109994<Validate>");
  EXPECT_EQ(token(101001, "<Beep Frequency:%c khz>", "4"), "101001<Beep Frequency:4 khz>");
  const uint8_t sub[3] = {192, 0x2A, 0};
  // In key-code form 192 starts a scan-code pair; in character form 192 is the plain byte 0xC0 (C,
  // 0); both stop at the 0.
  EXPECT_EQ(textBytes(sub, true), "109936<Scan Code>109902<0x02>109910<0x0A>");
  EXPECT_EQ(textBytes(sub, false), "109912<0x0C>109900<0x00>109902<0x02>109910<0x0A>");
}

}  // namespace
}  // namespace veltrix::sheet
