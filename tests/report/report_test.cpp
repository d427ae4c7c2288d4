// The settings report: which lines each model and state prints, in which order and depth.
#include "sheet/report.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "model/document.h"
#include "model/values.h"
#include "support/support.h"

namespace veltrix {
namespace {

using test::fresh;

// The items under a section header, up to the next section.
Report section(const Report& r, const std::string& name) {
  // Collects the depth > 0 items that follow a depth 0 item whose text equals name; the next depth
  // 0 item ends collection, and an unknown name gives an empty report.
  Report out;
  bool inside = false;
  for (const auto& item : r) {
    if (item.depth == 0) {
      inside = item.text == name;
      continue;
    }
    if (inside) out.push_back(item);
  }
  return out;
}

// The depth 0 lines in report order, i.e. the section headers.
std::vector<std::string> sectionNames(const Report& r) {
  std::vector<std::string> out;
  for (const auto& item : r)
    if (item.depth == 0) out.push_back(item.text);
  return out;
}

// An expectation with " : " matches the whole line; one without matches a line's label, or a
// symbology line "Enable <name>" / "Disable <name>".
bool matches(const std::string& line, const std::string& expected) {
  // Worked example: "Margin Time" matches "Margin Time : 5" through the label prefix, but "Code
  // 39" does not match "Code 39 Full ASCII : Enable", because the prefix checked is "Code 39 :". A
  // bare "Firmware Version :" has no " : " and matches only a line that is exactly that label.
  if (expected.find(" : ") != std::string::npos) return line == expected;
  return line == expected || line.rfind(expected + " :", 0) == 0 || line == "Enable " + expected ||
         line == "Disable " + expected;
}

// Returns the first matching index, or -1; depth -1 accepts any depth. Callers add offsets to the
// result to reach the lines below a heading.
int find(const Report& r, const std::string& expected, int depth = -1) {
  for (std::size_t i = 0; i < r.size(); ++i)
    if (matches(r[i].text, expected) && (depth < 0 || r[i].depth == depth))
      return static_cast<int>(i);
  return -1;
}

bool has(const Report& r, const std::string& expected) { return find(r, expected) >= 0; }

// The lines must be exactly these, in this order.
void expectLines(const Report& lines, const std::vector<std::string>& expected,
                 const std::string& what) {
  // The actual lines are gathered first so a failure prints the whole section next to the
  // expectation.
  std::string got;
  for (const auto& l : lines) got += "\n  " + l.text;
  // ASSERT in a void helper returns from the helper only; the calling test goes on with its next
  // check.
  ASSERT_EQ(lines.size(), expected.size()) << what << ":" << got;
  for (std::size_t i = 0; i < expected.size(); ++i)
    EXPECT_TRUE(matches(lines[i].text, expected[i]))
        << what << ": line " << i << " is \"" << lines[i].text << "\", expected \"" << expected[i]
        << "\"";
}

// The expected lines appear in this order (others may stand between them).
void expectInOrder(const Report& lines, const std::vector<std::string>& expected,
                   const std::string& what) {
  // at only moves forward and each match consumes its line, so one line can never satisfy two
  // expectations and a repeated expectation needs a repeated line.
  std::size_t at = 0;
  for (const auto& e : expected) {
    while (at < lines.size() && !matches(lines[at].text, e)) ++at;
    ASSERT_LT(at, lines.size()) << what << ": \"" << e << "\" missing or out of order";
    ++at;
  }
}

// A default Document has no model selected, and then buildReport yields no items at all.
TEST(Report, NoModelNoReport) {
  Document d;
  EXPECT_TRUE(buildReport(d).empty());
}

TEST(Report, DefaultsOfEveryModel) {
  // The eight sections every model prints, in this order; models 5, 9 and 14 add Driver License
  // Parsing at the end.
  const std::vector<std::string> eight = {
      "Information", "Scanner", "Interface",     "Symbology", "Multi-Barcode Output Sequence",
      "Code Length", "Code ID", "Format Editing"};
  for (int m = 1; m <= kModelCount; ++m) {
    const Document d = fresh(m);
    const Report r = buildReport(d);
    auto expected = eight;
    if (m == 5 || m == 9 || m == 14) expected.push_back("Driver License Parsing");
    EXPECT_EQ(sectionNames(r), expected) << "RX" << m;

    // Model 6 is named with both its variants on the model line.
    const std::string name = m == 6 ? "RX06B / RX06" : std::string(modelName(m));
    std::vector<std::string> info = {"Scanner Model : Norvalink " + name, "Version : 1.97b"};
    // Models 2, 3, 4 and 15 print no firmware line; on the others a factory document shows the
    // label with no value, which expectLines checks exactly.
    if (m != 2 && m != 3 && m != 4 && m != 15) info.push_back("Firmware Version :");
    expectLines(section(r, "Information"), info, "RX" + std::to_string(m));

    // Depths start at a section and never skip a level.
    int previous = -1;
    // previous starts at -1, so the first item must be depth 0, and each later item may go at most
    // one level deeper than the one before it.
    for (const auto& item : r) {
      EXPECT_LE(item.depth, previous + 1) << "RX" << m << ": " << item.text;
      EXPECT_LE(item.depth, 4) << "RX" << m << ": " << item.text;
      previous = item.depth;
    }
    EXPECT_EQ(r.front().depth, 0);
  }
}

// The firmware value is printed only when it has ten characters: "V1.23 2020" has ten, while
// "V1.23 202" has nine and leaves the bare label.
TEST(Report, FirmwareLineNeedsTenCharacters) {
  Document d = fresh(1);
  d.firmwareVersion = "V1.23 2020";
  EXPECT_TRUE(has(section(buildReport(d), "Information"), "Firmware Version : V1.23 2020"));
  d.firmwareVersion = "V1.23 202";
  EXPECT_TRUE(has(section(buildReport(d), "Information"), "Firmware Version :"));
  EXPECT_FALSE(has(section(buildReport(d), "Information"), "Firmware Version : V1.23 202"));
}

// One scanner check: setup edits a fresh block of model, then every present label must appear in
// the Scanner section and every absent one must not.
struct ScannerCase {
  int model;
  std::function<void(SettingsBlock&)> setup;
  std::vector<std::string> present, absent;
};

TEST(Report, ScannerLinesFollowModeAndModel) {
  using namespace field;
  // Builds a setup that only sets the scanning mode, for the cases that need nothing else.
  auto mode = [](unsigned m) { return [m](SettingsBlock& b) { b.set(kScanningMode, m); }; };
  // The numbered comments match the index printed in failure messages, so a failing case can be
  // found in the list.
  const ScannerCase cases[] = {
      /*0*/ {18, mode(11), {"Same Barcode", "Multicode Redundancy"}, {"Reading Redundancy"}},
      /*1*/ {3, mode(11), {"Reading Redundancy"}, {"Same Barcode", "Multicode Redundancy"}},
      /*2*/
      {18,
       mode(1),
       {"Reading Redundancy", "Re-read Delay", "Continuous Mode Decoding Delay"},
       {"Aiming Timeout", "Scanning Timeout"}},
      /*3*/
      {3,
       mode(8),
       {"Aiming Timeout", "Scanning Timeout", "Re-read Delay"},  // the delay shows in every mode
       {"Continuous Mode Decoding Delay"}},
      /*4*/ {3, mode(10), {"Re-read Delay"}, {"Scanning Timeout", "Aiming Timeout"}},
      /*5*/
      {7,
       [](SettingsBlock& b) {
         // Case 5: in mode 1 with the ignore option off, the ignore line is shown and Auto Power
         // Off is hidden.
         b.set(kScanningMode, 1);
         b.set(kAutoPowerOffIgnoreScanningMode, 0);
       },
       {"Auto Power Off Ignore Scanning Mode : Disable"},
       {"Auto Power Off"}},
      /*6*/
      {7,
       [](SettingsBlock& b) {
         // Case 6: with the ignore option on, Auto Power Off is shown again, and the value 7
         // prints as "7 min".
         b.set(kScanningMode, 1);
         b.set(kAutoPowerOffIgnoreScanningMode, 1);
         b.set(kAutoPowerOff, 7);
       },
       {"Auto Power Off Ignore Scanning Mode : Enable", "Auto Power Off : 7 min"},
       {}},
      /*7*/ {10, mode(1), {"Auto Power Off"}, {"Auto Power Off Ignore Scanning Mode"}},
      /*8*/ {7, mode(0), {"Auto Power Off"}, {"Auto Power Off Ignore Scanning Mode"}},
      /*9*/ {1, mode(0), {}, {"Auto Power Off", "Power Saving Duration", "Memory Mode"}},
      /*10*/
      {7,
       [](SettingsBlock& b) {
         // Case 10: Auto Sense on brings out its sub-lines; a detect-by value of 1 prints "Motion"
         // and the level 5 prints as is.
         b.set(kAutoSense, 1);
         b.set(kAutoSenseDetectBy, 1);
         b.set(kAutoSenseDetectionLevel, 5);
       },
       {"Auto Sense : Enable", "Auto Sense Performance", "Auto Sense Auto Power On",
        "Auto Sense Detect by : Motion", "Auto Sense Detection level : 5"},
       {}},
      /*11*/
      {7,
       [](SettingsBlock& b) { b.set(kAutoSense, 0); },
       {"Auto Sense : Disable"},
       {"Auto Sense Performance", "Auto Sense Detect by"}},
      /*12*/ {1, [](SettingsBlock& b) { b.set(kAutoSense, 1); }, {}, {"Auto Sense"}},
      /*13*/
      {5,
       [](SettingsBlock& b) {
         // Case 13: left value 2 prints "Left 30%" and right value 4 prints "Right 50%".
         b.set(kCenteringWindow, 1);
         b.set(kCenteringLeft, 2);
         b.set(kCenteringRight, 4);
       },
       {"Left Half of Centering Window : Left 30%", "Right Half of Centering Window : Right 50%"},
       {"Centering Window :"}},
      /*14*/
      {12,
       [](SettingsBlock& b) {
         // Case 14: vibrator duration 3 prints "3  x100ms" with two spaces, and LED duration 12
         // prints "120ms", i.e. ten times the stored value.
         b.set(kGoodReadVibrator, 1);
         b.set(kVibratorDuration, 3);
         b.set(kGoodReadLed, 1);
         b.set(kGoodReadLedDuration, 12);
       },
       {"Vibrator for Good Read : 3  x100ms", "Good Read LED Duration : 120ms",
        "Pager Beep Duration", "Hardware Reset Function", "[Delete] Key Function"},
       {"Read Negative Barcode"}},
      /*15*/
      {10,
       [](SettingsBlock& b) { b.set(kLowBatteryAlarm, 2); },
       {"Low Battery Alarm : Enable (Ni-MH)"},
       {}},
      /*16*/
      {2,
       [](SettingsBlock& b) { b.set(kBeeperVolume, 3); },
       {"Beeper Volume : Enable"},
       {"Transmit Buffer", "Low Battery Alarm"}},
      /*17*/
      {5,
       [](SettingsBlock& b) { b.set(kBeepFrequency, 2); },
       {"Good Read Beep Frequency : 2 khz"},
       {}},
      /*18*/
      {7,
       [](SettingsBlock& b) { b.set(kTransmitBuffer, 1); },
       {"Transmit Buffer : Disable", "CCD Always Active"},
       {"2D Decode"}},
  };
  // n tracks the case index so messages point at the numbered entry.
  int n = 0;
  for (const auto& c : cases) {
    Document d = fresh(c.model);
    // setup runs after fresh, so each case overrides the factory values it depends on.
    c.setup(d.block);
    const Report s = section(buildReport(d), "Scanner");
    for (const auto& p : c.present) EXPECT_TRUE(has(s, p)) << "case " << n << ": " << p;
    for (const auto& a : c.absent) EXPECT_FALSE(has(s, a)) << "case " << n << ": " << a;
    ++n;
  }
}

TEST(Report, TwoDimensionalDecodeTree) {
  Document d = fresh(5);
  // A brightness value of 5 prints as "50 %".
  d.block.set(field::kIlluminationBrightness, 5);
  const Report s5 = section(buildReport(d), "Scanner");
  // 2D Decode is the last item of the RX05 Scanner section, so every item after it is taken as its
  // children.
  const int at = find(s5, "2D Decode", 1);
  ASSERT_GE(at, 0);
  Report children(s5.begin() + at + 1, s5.end());
  expectLines(children,
              {"Fixed Exposure", "Fixed Gain", "Decoding Autoexposure", "Decoding Illumination",
               "Aiming Pattern", "Mobile Phone/Display Mode", "Illumination Brightness : 50 %"},
              "RX05 2D Decode");
  for (const auto& c : children) EXPECT_EQ(c.depth, 2) << c.text;

  Document r15 = fresh(15);
  SettingsBlock& b = r15.block;
  // setU16 stores a 16-bit value; exposure 300 prints as "300  x100us".
  b.setU16(field::kFixedExposureAt, 300);
  b.set(field::kPreviewBeforeCapture, 1);
  b.set(field::kPreviewImageSize, 17);
  b.set(field::kJpegImageOption, 1);
  b.set(field::kJpegQuality, 65);
  b.set(field::kImageCropping, 1);
  // The crop corners print their stored values unscaled.
  b.setU16(field::kCropTopAt, 1);
  b.setU16(field::kCropLeftAt, 2);
  b.setU16(field::kCropBottomAt, 1023);
  b.setU16(field::kCropRightAt, 1279);
  const Report s15 = section(buildReport(r15), "Scanner");
  const int at15 = find(s15, "2D Decode", 1);
  ASSERT_GE(at15, 0);
  const Report tree(s15.begin() + at15 + 1, s15.end());
  // The full RX15 2D Decode subtree as text and depth; entries without " : " match by label, so
  // values other than those set above don't matter.
  const std::vector<std::pair<std::string, int>> expected = {
      {"Image Capture & Decode Mode", 2},
      {"Fixed Exposure : 300  x100us", 3},
      {"Fixed Gain", 3},
      {"Illumination Bank Control", 3},
      {"Image Capture Illumination", 3},
      {"Image Capture Autoexposure", 3},
      {"Decoding Illumination", 3},
      {"Decoding Autoexposure", 3},
      {"Image Mode", 2},
      {"Preferences", 3},
      {"Bits Per Pixel", 4},
      {"Resolution", 4},
      {"Enhancement", 4},
      {"File Format", 4},
      {"Image Brightness", 4},
      {"Aiming Pattern", 4},
      {"Timeout", 4},
      {"Gain/Exposure Priority", 4},
      {"Preview before Image Capture: Enable", 4},
      {"Image Size : 17 x100 bytes", 4},
      {"JPEG Image Options", 3},
      {"JPEG Quality Selector", 4},
      {"JPEG Quality Value : 65", 4},
      {"Crop to Pixel Address", 3},
      {"Image Cropping  : Enable", 4},
      {"Top : 1", 4},
      {"Left : 2", 4},
      {"Bottom : 1023", 4},
      {"Right : 1279", 4},
      {"Decode Mode", 2},
      {"Preferences", 3},
      {"Fuzzy 1D Processing", 4},
      {"Aiming Pattern", 4},
      {"Signature Capture", 3},
      {"Width", 4},
      {"Height", 4},
      {"File Format", 4},
      {"Bits Per Pixel", 4},
      {"JPEG Quality", 4},
      {"Video Mode", 2},
      {"Target Frame Size", 3}};
  // Sizes are compared first, so the index loop below never reads past either list.
  ASSERT_EQ(tree.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_TRUE(matches(tree[i].text, expected[i].first)) << i << ": " << tree[i].text;
    EXPECT_EQ(tree[i].depth, expected[i].second) << i << ": " << tree[i].text;
  }

  // The size selector shows the target size instead; cropping off hides the corners.
  b.set(field::kJpegImageOption, 0);
  b.setU16(field::kJpegTargetSizeAt, 160);
  b.set(field::kImageCropping, 0);
  b.set(field::kPreviewBeforeCapture, 0);
  const Report again = section(buildReport(r15), "Scanner");
  EXPECT_TRUE(has(again, "JPEG Target File Size : 160 KB"));
  EXPECT_TRUE(has(again, "JPEG Size Selector"));
  EXPECT_FALSE(has(again, "Top"));
  EXPECT_FALSE(has(again, "Image Size"));
  // Model 12 has no 2D Decode group at all.
  EXPECT_FALSE(has(section(buildReport(fresh(12)), "Scanner"), "2D Decode"));
}

// byte0 is written to block byte 0, which selects the interface; lines is the expected Interface
// section in full, with Cable Auto-Detection removed before comparing.
struct InterfaceCase {
  int model;
  int byte0;
  std::function<void(SettingsBlock&)> setup;
  std::vector<std::string> lines;  // the whole section but "Cable Auto-Detection"
};

TEST(Report, InterfaceBranches) {
  const auto none = [](SettingsBlock&) {};
  // The keyboard lines that wedge, HID and USB HID cases share, split into two groups since some
  // cases put a line between them.
  const std::vector<std::string> kbd = {"Alphabets Transmission", "Capital Lock Type",
                                        "Alphabets Layout"};
  const std::vector<std::string> kbd2 = {"Digits Transmission", "Capital Lock State",
                                         "Digits Layout"};
  // Concatenates line groups in order so each case reads as a sequence of shared blocks.
  auto join = [](std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
  };
  const std::vector<std::string> serial = {"Inter-Function Delay", "ACK / NAK Error Beep",
                                           "ACK / NAK Timeout"};
  const std::vector<std::string> spp = {"Authentication", "Device Name Broadcasting", "Device Name",
                                        "Sniff Mode", "PIN Code"};
  // The code above an interface's base picks the keyboard type: 1 gives PCAT (US) and 3 PCAT
  // (German), 64 HID PCAT (US) and 66 HID PCAT (German), 132 HID PCAT (Italian). Cases 14 and 15
  // list "Inter-Character Delay" twice, so both occurrences are required. Case 21: with the 4800
  // flag set, rate 0 prints 4800 bps; case 22: flag clear and rate 4 print 9600 bps, data bit 1
  // prints "8 bits" and parity 1 "None". Case 23: code 200 leaves the section empty.
  const InterfaceCase cases[] = {
      /*0*/ {4, 250, none,
             {"Scanner Interface : Wand Emulation", "Margin Time", "Module Time", "Normal State",
              "Bar State"}},
      /*1*/ {7, 251, none,
             join({{"Scanner Interface : Bluetooth SPP Slave"}, spp,
                   {"BT SPP hardware flow control"}, serial, {"SSP Mode"}})},
      /*2*/ {7, 252, none,
             join({{"Scanner Interface : Bluetooth SPP Master"}, spp,
                   {"BT SPP hardware flow control"}, serial, {"SSP Mode", "Auto Reconnect Mode"}})},
      /*3*/ {8, 252, none,
             join({{"Scanner Interface : Bluetooth SPP Master"}, spp,
                   {"BT SPP hardware flow control"}, serial, {"SSP Mode"}})},
      /*4*/ {5, 251, none,
             join({{"Scanner Interface : Bluetooth SPP"}, spp, {"BT SPP hardware flow control"},
                   serial})},
      /*5*/ {10, 251, none, join({{"Scanner Interface : Bluetooth SPP Slave"}, spp, serial})},
      /*6*/ {12, 96, none,
             join({{"Scanner Interface : USB VCOM via HB20"}, serial, {"Auto Reconnect Mode"}})},
      /*7*/ {20, 96, none,
             join({{"Scanner Interface : USB VCOM via Cradle"}, serial, {"Auto Reconnect Mode"}})},
      /*8*/ {8, 96, none, join({{"Scanner Interface : USB VCOM via HB30"}, serial})},
      /*9*/ {12, 95, none,
             join({{"Scanner Interface : USB VCOM_CDC via HB20"}, serial,
                   {"Auto Reconnect Mode"}})},
      /*10*/ {5, 128, none, join({{"Scanner Interface : Direct USB VCOM"}, serial})},
      /*11*/ {5, 127, none, join({{"Scanner Interface : Direct USB VCOM_CDC"}, serial})},
      /*12*/ {5, 1, none,
              join({{"Scanner Interface : Keyboard Wedge", "Keyboard Type : PCAT (US)",
                     "UTF-8 Convert", "Control Character Output"},
                    kbd, {"Alternate Composing"}, kbd2,
                    {"Laptop Support", "Inter-Character Delay", "Special Keyboard Feature",
                     "Inter-Function Delay"}})},
      /*13*/ {9, 3, none,
              join({{"Scanner Interface : Keyboard Wedge", "Keyboard Type : PCAT (German)",
                     "UTF-8 Convert", "Control Character Output"},
                    kbd, {"Alternate Composing"}, kbd2,
                    {"Laptop Support", "Inter-Character Delay", "Kanji Transmission",
                     "Special Keyboard Feature", "Inter-Function Delay"}})},
      /*14*/ {12, 64, none,  // both HID groups
              join({{"Scanner Interface : Bluetooth HID", "Authentication",
                     "Device Name Broadcasting", "PIN Code", "Sniff Mode", "HID Role",
                     "Auto Reconnect Mode", "Keyboard Type : HID PCAT (US)", "UTF-8 Convert",
                     "Control Character Output"},
                    kbd, kbd2,
                    {"Inter-Character Delay", "Special Keyboard Feature", "Inter-Character Delay",
                     "Inter-Function Delay", "Character Transmit Mode", "SSP Mode",
                     "Fast Keypad for iPhone/iPad", "Transmit Speed"}})},
      /*15*/ {10, 64 + 2, none,
              join({{"Scanner Interface : Bluetooth HID", "Authentication",
                     "Device Name Broadcasting", "PIN Code", "Sniff Mode", "HID Role",
                     "Keyboard Type : HID PCAT (German)", "UTF-8 Convert",
                     "Control Character Output"},
                    kbd, kbd2,
                    {"Inter-Character Delay", "Inter-Character Delay", "Inter-Function Delay",
                     "Character Transmit Mode", "Fast Keypad for iPhone/iPad",
                     "Transmit Speed"}})},
      /*16*/ {5, 129 + 3, none,
              join({{"Scanner Interface : Direct USB HID", "Sniff Mode",
                     "Keyboard Type : HID PCAT (Italian)", "UTF-8 Convert",
                     "Control Character Output"},
                    kbd, kbd2,
                    {"Inter-Character Delay", "Kanji Transmission", "Special Keyboard Feature",
                     "Polling Interval", "Inter-Function Delay", "Character Transmit Mode"}})},
      /*17*/ {9, 97, none,
              join({{"Scanner Interface : USB HID via HB30", "Sniff Mode", "HID Role",
                     "Auto Reconnect Mode", "Keyboard Type", "UTF-8 Convert",
                     "Control Character Output"},
                    kbd, kbd2,
                    {"Inter-Character Delay", "Kanji Transmission", "Special Keyboard Feature",
                     "Inter-Function Delay", "Character Transmit Mode"}})},
      /*18*/ {21, 97, none,
              join({{"Scanner Interface : USB HID via Cradle", "Sniff Mode", "HID Role",
                     "Auto Reconnect Mode", "Keyboard Type", "UTF-8 Convert",
                     "Control Character Output"},
                    kbd, kbd2,
                    {"Inter-Character Delay", "Kanji Transmission", "Special Keyboard Feature",
                     "Polling Interval", "Inter-Function Delay", "Character Transmit Mode"}})},
      /*19*/ {2, 129, none,
              join({{"Scanner Interface : Direct USB HID", "Sniff Mode", "Keyboard Type",
                     "UTF-8 Convert", "Control Character Output"},
                    kbd, kbd2,
                    {"Inter-Character Delay", "Polling Interval", "Inter-Function Delay",
                     "Character Transmit Mode"}})},
      /*20*/ {12, 97, none,
              join({{"Scanner Interface : USB HID via HB20", "Sniff Mode", "HID Role",
                     "Auto Reconnect Mode", "Keyboard Type", "UTF-8 Convert",
                     "Control Character Output"},
                    kbd, kbd2,
                    {"Inter-Character Delay", "Special Keyboard Feature", "Polling Interval",
                     "Inter-Function Delay", "Character Transmit Mode"}})},
      /*21*/ {3, 0, [](SettingsBlock& b) { b.set(field::kBaud4800, 1); b.set(field::kBaudRate, 0); },
              {"Scanner Interface : RS-232", "Baud Rate : 4800 bps", "Data Bit", "Parity",
               "Stop Bit", "Flow Control", "Inter-Character Delay", "Inter-Function Delay",
               "ACK / NAK Error Beep", "ACK / NAK Timeout"}},
      /*22*/ {3, 0,
              [](SettingsBlock& b) {
                // Clearing the 4800 flag makes the baud rate field decide the printed rate.
                b.set(field::kBaud4800, 0);
                b.set(field::kBaudRate, 4);
                b.set(field::kDataBit, 1);
                b.set(field::kParity, 1);
              },
              {"Scanner Interface : RS-232", "Baud Rate : 9600 bps", "Data Bit : 8 bits",
               "Parity : None", "Stop Bit", "Flow Control", "Inter-Character Delay",
               "Inter-Function Delay", "ACK / NAK Error Beep", "ACK / NAK Timeout"}},
      /*23*/ {1, 200, none, {}},  // a code between the ranges names no interface
      /*24*/ {12, 251,
              [](SettingsBlock& b) {
                // Case 24: with the second interface on, Send Data Timeout appears last; the value
                // 9 prints as "9 sec".
                b.set(field::kSecondInterface, 1);
                b.set(field::kSendDataTimeout, 9);
              },
              join({{"Scanner Interface : Bluetooth SPP Slave"}, spp,
                    {"BT SPP hardware flow control"}, serial,
                    {"SSP Mode", "Send Data Timeout : 9 sec"}})},
  };
  int n = 0;
  for (const auto& c : cases) {
    Document d = fresh(c.model);
    // Byte 0 is set straight, not through a field, because the cases name the raw interface code.
    d.block[0] = static_cast<uint8_t>(c.byte0);
    // The second interface is cleared before setup so a factory value can't add Send Data Timeout;
    // only case 24 turns it back on.
    d.block.set(field::kSecondInterface, 0);
    c.setup(d.block);
    Report s = section(buildReport(d), "Interface");
    // Cable Auto-Detection depends on the model, not the interface, and is checked by its own
    // test.
    std::erase_if(s, [](const ReportItem& i) { return matches(i.text, "Cable Auto-Detection"); });
    expectLines(s, c.lines, "case " + std::to_string(n));
    ++n;
  }
}

TEST(Report, CableAutoDetectionByModel) {
  for (int m = 1; m <= kModelCount; ++m) {
    // The listed models print Cable Auto-Detection, and it must be the first line of the Interface
    // section; on the others find returns -1.
    const bool expected = m == 3 || m == 5 || m == 15 || m >= 17;
    EXPECT_EQ(find(section(buildReport(fresh(m)), "Interface"), "Cable Auto-Detection") == 0,
              expected)
        << "RX" << m;
  }
}

TEST(Report, TextFieldsFollowTheInterfaceForm) {
  // The literal is split into two because "\xC1a" would be read as a single hex escape; the length
  // 3 is passed so the string holds exactly three bytes.
  Document d = fresh(5);
  d.block.setText(field::kPrefix.at, 8,
                  std::string("\xC1"
                              "a\x0D",
                              3));
  // The same bytes print as key names on a wedge interface and as characters on RS-232.
  d.block[0] = 1;  // wedge: key codes
  EXPECT_TRUE(has(section(buildReport(d), "Symbology"), "Prefix Code : [Shift][a][Enter]"));
  d.block[0] = 0;  // RS-232: characters
  EXPECT_TRUE(has(section(buildReport(d), "Symbology"), "Prefix Code : [0xC1][a][CR]"));

  // The identity code is typed text whatever the interface. A session with older firmware
  // drops the large block but leaves the code in the document: it still shows.
  Document r13 = fresh(13);
  // The test needs model 13's large block to start from.
  ASSERT_TRUE(r13.largeBlock);
  r13.block[0] = 64;  // Bluetooth HID: key codes
  // The identity code prints as typed characters with control codes in brackets, even under a
  // key-code interface.
  r13.block.setText(field::kIdentityCode.at, field::kIdentityCode.length, "SHOP 7\x01");
  EXPECT_TRUE(has(section(buildReport(r13), "Symbology"), "Identity Code : SHOP 7[SOH]"));
  r13.largeBlock = false;
  EXPECT_TRUE(has(section(buildReport(r13), "Symbology"), "Identity Code : SHOP 7[SOH]"));
  // An empty identity code still prints its label, ending in " : ".
  r13.block.setText(field::kIdentityCode.at, field::kIdentityCode.length, "");
  EXPECT_TRUE(has(section(buildReport(r13), "Symbology"), "Identity Code : "));
}

TEST(Report, SymbologyLinesByModel) {
  // RX01's symbology lines in order; other lines may lie between them.
  const Report r1 = section(buildReport(fresh(1)), "Symbology");
  expectInOrder(r1,
                {"Prefix Code",
                 "Suffix Code",
                 "Remove Special Character",
                 "Letter Case",
                 "Add-on Security Level",
                 "Code 39",
                 "Italian Pharmacode",
                 "French Pharmacode",
                 "Industrial 25",
                 "Interleaved 25",
                 "Matrix 25",
                 "Codabar",
                 "Code 93",
                 "Code 128",
                 "GS1-128",
                 "UPCE",
                 "EAN 8",
                 "EAN 13",
                 "UPCA",
                 "MSI",
                 "Plessey",
                 "GS1 DataBar",
                 "GS1 Formatting",
                 "Telepen",
                 "ISBT 128",
                 "Code 11",
                 "Trioptic Code 39"},
                "RX01");
  // Second-set symbologies and their group lines are not on a first-set model.
  for (const char* s :
       {"Enable PDF417", "Disable PDF417", "PDF", "Composite Code", "Enable Data Matrix",
        "Disable Data Matrix", "Add Serial in front of Data", "Identity Code"})
    EXPECT_FALSE(has(r1, s)) << s;

  // RX05 adds second-set symbologies after the first-set ones, ending with the 2D codes.
  const Report r5 = section(buildReport(fresh(5)), "Symbology");
  expectInOrder(
      r5,
      {"ISBT 128", "UCC Coupon Extended Code", "Trioptic Code 39", "Code 11", "Composite Code",
       "Chinese 25", "US Postnet", "USPS 4CB/One Code/Intelligent", "UPU FICS Postal", "PDF",
       "Data Matrix", "Maxicode", "QR Code", "MicroQR", "Aztec", "HanXin"},
      "RX05");
  // On RX05 Full ASCII comes right after the Code 39 line, one level deeper.
  EXPECT_EQ(find(r5, "Code 39 Full ASCII", 2), find(r5, "Code 39", 1) + 1);

  // Group lines that would be empty are left out.
  const Report r12 = section(buildReport(fresh(12)), "Symbology");
  EXPECT_EQ(find(r12, "Composite Code", 1), -1);
  EXPECT_EQ(find(r12, "PDF", 1), -1);
  // Model 12 has no Identity Code line, while model 13 prints it at depth 1.
  EXPECT_TRUE(has(r12, "Identity Code") == false);
  EXPECT_GE(find(r12, "Add Serial in front of Data", 1), 0);
  EXPECT_GE(find(buildReport(fresh(13)), "Identity Code", 1), 0);
  // Models 2 and 15 have no GS1 Formatting line.
  EXPECT_EQ(find(section(buildReport(fresh(2)), "Symbology"), "GS1 Formatting", 1), -1);
  EXPECT_EQ(find(section(buildReport(fresh(15)), "Symbology"), "GS1 Formatting", 1), -1);
}

TEST(Report, SymbologyParameters) {
  using namespace field;
  // Code-length pairs name their lines by the mode bit.
  Document d = fresh(5);
  // A mode bit of false names the pair Fixed Length 1 and 2; true names them Max and Min Length,
  // with the first value as Max.
  d.block.setCodeLength(kLengthIndustrial25At, CodeLength{false, 8, 12});
  d.block.setCodeLength(kLengthCode39At, CodeLength{true, 40, 2});
  Report s = section(buildReport(d), "Symbology");
  const int i25 = find(s, "Industrial 25", 1);
  ASSERT_GE(i25, 0);
  EXPECT_EQ(s[i25 + 1].text, "Fixed Length 1 : 8");
  EXPECT_EQ(s[i25 + 2].text, "Fixed Length 2 : 12");
  const int c39 = find(s, "Enable Code 39", 1);
  expectInOrder(Report(s.begin() + c39, s.end()), {"Max Length : 40", "Min Length : 2"},
                "Code 39 pair");

  // An add-on variant bit enables the symbology line; Addon Mode appears with add-ons.
  d.block.set(kEnableEan13, 0);
  d.block.set(kEnableEan13Addon5, 1);
  d.block.set(kEan13AddonModeBuzzer, 1);
  // Index 2 is the third add-on prefix row, 977, after 414/419/434/439 and 378/379.
  d.block.set(ean13AddonPrefix(2), 1);  // 977
  s = section(buildReport(d), "Symbology");
  const int ean13 = find(s, "Enable EAN 13", 1);
  ASSERT_GE(ean13, 0);
  const int addon = find(s, "Addon Mode", 2);
  ASSERT_GT(addon, ean13);
  // The eight lines under Addon Mode: the buzzer, then one line per add-on prefix row, all at
  // depth 3.
  expectLines(Report(s.begin() + addon + 1, s.begin() + addon + 9),
              {"Buzzer : Enable", "414/419/434/439 : Disable", "378/379 : Disable", "977 : Enable",
               "978 : Disable", "979 : Disable", "491 : Disable", "529 : Disable"},
              "Addon Mode");
  for (int i = addon + 1; i < addon + 9; ++i) EXPECT_EQ(s[i].depth, 3);
  // With the base bit set back to 1 the Addon Mode line is gone, although the add-on 5 bit is
  // still set.
  d.block.set(kEnableEan13, 1);  // no add-on
  EXPECT_EQ(find(section(buildReport(d), "Symbology"), "Addon Mode"), -1);

  // Code 128 security: three levels on RX03, two on RX01, none on RX05.
  Document r3 = fresh(3);
  // On RX03 both security bits at 0 print the highest level, "Ultra High".
  r3.block.set(kCode128SecurityHigh, 0);
  r3.block.set(kCode128Security, 0);
  Report s3 = section(buildReport(r3), "Symbology");
  EXPECT_EQ(s3[find(s3, "Code 128", 1) + 1].text, "Security Level : Ultra High");
  Report s1 = section(buildReport(fresh(1)), "Symbology");
  EXPECT_TRUE(matches(s1[find(s1, "Code 128", 1) + 1].text, "Security Level"));
  // s still holds the RX05 section; there the line after Code 128 is not a Security Level line.
  EXPECT_FALSE(matches(s[find(s, "Code 128", 1) + 1].text, "Security Level"));

  // Mirror and inverse lines.
  Document r20 = fresh(20);
  // An inverse value of 2 prints "Auto"; it sits two lines below QR Code on model 20.
  r20.block.set(kQrInverse, 2);
  const Report s20 = section(buildReport(r20), "Symbology");
  const int qr = find(s20, "QR Code", 1);
  EXPECT_EQ(s20[qr + 2].text, "Inverse Image : Auto");
  EXPECT_GE(find(s20, "Aztec", 1), 0);
  const Report s5 = section(buildReport(fresh(5)), "Symbology");
  const int qr5 = find(s5, "QR Code", 1);
  // On RX05 the line after QR Code is already back at depth 1, so QR Code has no sub-lines there.
  EXPECT_EQ(s5[qr5 + 1].depth, 1);  // no QR mirror lines on RX05
}

TEST(Report, OutputSequence) {
  Document d = fresh(7);
  SettingsBlock& b = d.block;
  // Mode 1 prints "Enforce"; in this test's layout each slot takes four bytes from byte 36: code
  // type, two length bytes and a match character.
  b.set(field::kOutputSequence, 1);
  b[36] = 116;  // Australian Postal
  b[37] = 0x01;
  // The two length bytes print as their hex digits: 0x01 and 0x23 give "123".
  b[38] = 0x23;
  b[39] = 'A';
  // A code type with no table entry prints no Code Type line for slot 2, while slot 2's length
  // 0x00 0x42 prints "42" and its match character prints as a bare label.
  b[40] = 89;  // no code type has this code
  b[41] = 0;
  b[42] = 0x42;
  const Report s = section(buildReport(d), "Multi-Barcode Output Sequence");
  expectLines(Report(s.begin(), s.begin() + 9),
              {"Output Sequence : Enforce", "Output Sequence 1", "Code Type : Australian Postal",
               "Code Length : 123", "Match Character : A", "Output Sequence 2", "Code Length : 42",
               "Match Character", "Output Sequence 3"},
              "slots");
  EXPECT_EQ(s[2].depth, 2);
  // Slot 3 is left as fresh gave it and prints "Code Type : nil" and length 0.
  EXPECT_EQ(s[10].text, "Code Length : 0");
  EXPECT_EQ(s[9].text, "Code Type : nil");
}

TEST(Report, CodeLengthAndCodeId) {
  Document d1 = fresh(1);
  const Report cl1 = section(buildReport(d1), "Code Length");
  // Twenty lines: the eighteen first-set symbologies plus Code 11 and Trioptic Code 39.
  EXPECT_EQ(cl1.size(), 20u);  // 18 first-set symbologies, Code 11, Trioptic Code 39
  Document d6 = fresh(6);
  // Byte 164 holds RX06's Code 11 ID; 'K' prints as "[K]".
  d6.block[164] = 'K';
  d6.codeIdSet = 2;
  const Report id6 = section(buildReport(d6), "Code ID");
  expectInOrder(id6,
                {"AIM Code ID", "Select Code ID Set 2", "Code 39", "ISBT 128", "Code11 : [K]",
                 "UCC Coupon Extended Code", "Trioptic Code 39", "HanXin"},
                "RX06");
  int code11 = 0;
  // Counts lines whose label is Code11, so a second Code 11 entry from the second set would fail
  // the count.
  for (const auto& l : id6) code11 += matches(l.text, "Code11");
  EXPECT_EQ(code11, 1);  // RX06 keeps Code 11 in the first-set bytes only
  EXPECT_FALSE(has(section(buildReport(d1), "Code ID"), "AIM Code ID"));
  EXPECT_FALSE(has(section(buildReport(d1), "Code ID"), "Select Code ID Set"));
  Document d3 = fresh(3);
  // On RX03 the AIM Code ID field stored in byte 102 prints "Enable".
  d3.block.set(field::kAimCodeIdByte102, 1);
  EXPECT_TRUE(has(section(buildReport(d3), "Code ID"), "AIM Code ID : Enable"));
}

TEST(Report, FormatEditing) {
  Document d = fresh(13);
  SettingsBlock& b = d.block;
  // Index 1 is the second format, printed as "Enable Format 2".
  b.set(field::formatEnable(1), 1);
  // Offsets are relative to format 2: records of 60 bytes and extensions of 17 bytes per format.
  const uint16_t rec = field::kFormatRecordsAt + 60, ext = field::kFormatExtensionsAt + 17;
  // The minimum length takes its low byte here and its high bits from the extension: 0x02 * 256 +
  // 0xBC (188) = 700.
  b[rec + 4] = 0xBC;  // minimum length 700
  b[ext + 3] = 0x02;
  b[rec + 46] = 0x18;  // [F1][A2][P]
  b[rec + 47] = 0xC0;
  // The count is stored one less than shown: 2 prints "Number of Fields : 3".
  b[rec + 52] = 2;   // three fields
  // The record byte 72 alone would print 72; with the extension byte set the printed length is
  // 200, 128 more.
  b[rec + 11] = 72;  // field 1 length 200
  b[ext + 6] = 1;
  // The high bit marks the terminator as included; the terminator itself is the next byte.
  b[rec + 14] = 0x80;  // field 2 ends at ",", included
  b[rec + 15] = ',';
  b[rec + 30] = 'X';  // additional field 2
  // Time stamp 1 prints "Add to front of data"; separator 0 and year output 0 print "Disable", and
  // with year output off no Year Format line is printed.
  b.set(field::kTimeStamp, 1);
  b.set(field::kDateTimeSeparator, 0);
  b.set(field::kYearOutput, 0);
  // The separator value ':' gives the line "Time Separator : :", matched in full because it
  // contains " : ".
  b.set(field::kTimeSeparator, ':');
  const Report s = section(buildReport(d), "Format Editing");
  const int f2 = find(s, "Enable Format 2", 2);
  ASSERT_GE(f2, 0);
  expectInOrder(Report(s.begin() + f2, s.end()),
                {"Applicable Conditions", "Minimum Length : 700", "Field Settings",
                 "Number of Fields : 3", "Field 1 Length : 200", "Field 2 Terminating String : [,]",
                 "Field 2 Include Terminating String : Enable", "Pause Field Time",
                 "Transmission Sequence : [F1][A2][P]", "Additional Fields", "Additional 2 : [X]",
                 "Disable Format 3"},
                "format 2");
  expectInOrder(s,
                {"Date & Time Stamp", "Time Stamp : Add to front of data",
                 "Date/Time Separator : Disable", "Date Format", "Year Output : Disable",
                 "Date Style", "Date Separator", "Time Format", "Time Separator : :"},
                "stamp");
  EXPECT_FALSE(has(s, "Year Format"));
  // With the time stamp off, its date and time lines are hidden.
  b.set(field::kTimeStamp, 0);
  const Report off = section(buildReport(d), "Format Editing");
  EXPECT_TRUE(has(off, "Time Stamp : No Time Stamp"));
  EXPECT_FALSE(has(off, "Date Format"));
  // Model 15 has no Date & Time Stamp group.
  EXPECT_FALSE(has(section(buildReport(fresh(15)), "Format Editing"), "Date & Time Stamp"));

  // A 512-byte block has no format extensions: bytes left there count for nothing.
  Document r1 = fresh(1);
  // Model 1 uses a 512-byte block, whose format records have no extension bytes.
  ASSERT_EQ(r1.blockLength(), 512);
  r1.block[field::kFormatRecordsAt + 4] = 0xBC;
  r1.block[field::kFormatExtensionsAt + 3] = 0x02;
  // Only the low byte counts here, so the minimum length reads 188 instead of 700.
  EXPECT_TRUE(has(section(buildReport(r1), "Format Editing"), "Minimum Length : 188"));
}

TEST(Report, DriverLicenceSection) {
  Document d = fresh(9);
  // The licence section exists only with the extended block, which model 9 has.
  ASSERT_TRUE(d.extendedBlock);
  SettingsBlock& b = d.block;
  b.set(field::kDriverLicenseParsing, 1);
  // Index 1 is the second additional field, printed "Additional 2".
  b.setText(field::licenceAdditional(1).at, 4, "AB");
  // The items before the first 0 are transmitted in order, as the expectation below lists them;
  // the 5 after the 0 is never shown.
  const uint8_t sequence[] = {2, 118, 3, 124, 0, 5};
  for (std::size_t i = 0; i < sizeof sequence; ++i) b[field::kLicenceSequenceAt + i] = sequence[i];
  // Separator 1 is a space, separator 2 is 0 and gets no line, separator 8 is '/'.
  b[field::kLicenceSeparatorsAt] = ' ';
  b[field::kLicenceSeparatorsAt + 1] = 0;
  b[field::kLicenceSeparatorsAt + 7] = '/';
  const Report s = section(buildReport(d), "Driver License Parsing");
  const std::vector<std::pair<std::string, int>> expected = {{"Enable Driver License Parsing", 1},
                                                             {"Field Settings", 1},
                                                             {"Check File Type", 2},
                                                             {"Separators", 2}};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    // Leading lines may carry a label before the expected text, so a line ending with it is
    // accepted as well.
    EXPECT_TRUE(matches(s[i].text, expected[i].first) || s[i].text.ends_with(expected[i].first))
        << s[i].text;
    EXPECT_EQ(s[i].depth, expected[i].second) << s[i].text;
  }
  expectInOrder(
      s,
      {"Separators 1 : [Space]", "Separators 8 : [/]", "Additional Fields", "Additional 2 : [A][B]",
       "Transmission Sequence", "Last Name", "[Space]", "First Name", "Additional 2"},
      "licence");
  EXPECT_FALSE(has(s, "Separators 2"));
  EXPECT_FALSE(has(s, "Name Suffix"));  // after the first 0 item
  // The transmission sequence is the last thing in the section, at depth 2.
  EXPECT_EQ(s.back().text, "Additional 2");
  EXPECT_EQ(s.back().depth, 2);

  // Without the extended block the report falls back to the eight common sections.
  d.extendedBlock = false;
  EXPECT_EQ(sectionNames(buildReport(d)).size(), 8u);
}

TEST(Report, TreePathAndDifferences) {
  Document a = fresh(5);
  a.block.set(field::kScanningMode, 6);
  a.block.set(field::kCode39Transmit, 1);
  const Report r = buildReport(a);
  // reportTree nests items by depth; its top level holds exactly the section headers.
  const auto tree = reportTree(r);
  ASSERT_EQ(tree.size(), sectionNames(r).size());
  std::size_t count = 0;
  // Walks every node so the count can prove the tree keeps each report item once.
  std::function<void(const std::vector<ReportNode>&)> walk = [&](const auto& nodes) {
    for (const auto& n : nodes) {
      ++count;
      walk(n.children);
    }
  };
  walk(tree);
  EXPECT_EQ(count, r.size());

  const int at = find(r, "Max Length", 2);
  ASSERT_GE(at, 0);
  // reportPath gives the texts of an item's ancestors, from section down, without the item itself.
  EXPECT_EQ(reportPath(r, static_cast<std::size_t>(at)),
            (std::vector<std::string>{"Symbology", "Enable Code 39"}));
  // A section header has no ancestors, so its path is empty.
  EXPECT_TRUE(reportPath(r, 0).empty());

  // A report compared with itself has no differences.
  EXPECT_TRUE(diffReports(r, r).empty());
  Document b = a;
  // Mode 6 prints Laser and mode 8 Aiming; the Aiming Timeout line exists only in the second
  // report, so it appears as a "+" line with no matching "-".
  b.block.set(field::kScanningMode, 8);
  b.block.set(field::kCode39Transmit, 0);
  const auto diff = diffReports(r, buildReport(b));
  std::vector<std::string> lines;
  for (const auto& d : diff) {
    std::string l = d.inFirst ? "- " : "+ ";
    for (const auto& p : d.path) l += p + " > ";
    lines.push_back(l + d.text);
  }
  // The timeout value is read from the block, so the expectation holds whatever the factory value
  // is.
  const std::vector<std::string> expected = {
      "- Scanner > Scanning Mode : Laser", "+ Scanner > Scanning Mode : Aiming",
      "+ Scanner > Aiming Timeout : " + std::to_string(a.block.get(field::kAimingTimeout)) + " sec",
      "- Symbology > Enable Code 39 > Transmit Check Digit : Enable",
      "+ Symbology > Enable Code 39 > Transmit Check Digit : Disable"};
  EXPECT_EQ(lines, expected);
}

// "Changed" is decided by the fields a line shows, never by how it reads: the changed-only
// report is what the configuration sheet prints, with the headings that lead to it.
TEST(Report, ChangedLinesComeFromTheFieldsTheyShow) {
  // Entry 1 of the code type table is taken as Code 39, per the variable's name.
  const uint8_t code39 = codeTypeTable()[1].code;
  struct Row {
    int model;
    std::function<void(Document&)> edit;
    std::vector<std::string> changed;  // the changed-only report, depth as two spaces
  };
  // Each row edits a fresh document of its model and expects the changed-only report, headings
  // included, rendered like the text output. Row 2 stores 7, which prints as "5 sec".
  const std::vector<Row> rows = {
      // 0: factory settings change nothing.
      {5, [](Document&) {}, {}},
      // 1: a new interface is one changed line; its own lines at their factory values and the
      // suffix that now reads "[CR]" instead of "[Enter]" are not changes.
      {5, [](Document& d) { d.block[0] = 0; }, {"Interface", "  Scanner Interface : RS-232"}},
      // 2: a delay changed in Laser mode (RX07's factory mode) is shown, as the sheet prints it
      // in every mode.
      {7,
       [](Document& d) { d.block.set(field::kReReadDelay, 7); },
       {"Scanner", "  Re-read Delay : 5 sec"}},
      // 3: output-sequence slots are inactive in "Ignore".
      {1, [&](Document& d) { d.block[36] = code39; }, {}},
      // 4: ... and changed in "Enforce".
      {1,
       [&](Document& d) {
         // Row 4: the slot only counts once the output sequence is Enforce; row 3 sets the same
         // byte in Ignore and expects nothing.
         d.block[36] = code39;
         d.block.set(field::kOutputSequence, 1);
       },
       {"Multi-Barcode Output Sequence", "  Output Sequence : Enforce", "  Output Sequence 1",
        "    Code Type"}},
      // 5: a text field is compared byte by byte.
      {7,
       [](Document& d) { d.block.setText(field::kPinCode.at, 16, "1234"); },
       {"Interface", "  PIN Code : [1][2][3][4]"}},
  };
  for (std::size_t n = 0; n < rows.size(); ++n) {
    Document d = fresh(rows[n].model);
    rows[n].edit(d);
    const Report report = buildReport(d);
    // changedOnly gets the document as well as its report, since changes are decided from the
    // fields behind each line, not from the text.
    Report got = changedOnly(report, d);
    std::string text;
    for (const auto& item : got)
      text += std::string(2 * static_cast<std::size_t>(item.depth), ' ') + item.text + "\n";
    std::string expected;
    for (const auto& e : rows[n].changed) expected += e + "\n";
    // Row 4's code type line carries a value taken from the table, so the expectation is rebuilt
    // with that name.
    if (n == 4) {  // the code type's name is the table's
      expected =
          "Multi-Barcode Output Sequence\n  Output Sequence : Enforce\n"
          "  Output Sequence 1\n    Code Type : " +
          std::string(codeTypeTable()[1].name) + "\n";
    }
    EXPECT_EQ(text, expected) << "case " << n;
  }
}

}  // namespace
}  // namespace veltrix
