#include "editor/scanner_page.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "actions.h"
#include "cases.h"
#include "harness.h"
#include "model/values.h"

namespace veltrix::editor::test {
namespace {

TEST(ScannerPage, ScanningModeListsByModel) {
  Harness h1(1);
  h1.open();
  EXPECT_EQ(itemTexts(h1.scanner(), "scanningMode"),
            (std::vector<std::string>{"Auto Off", "Continuous", "Auto Power Off", "Alternate",
                                      "Momentary", "Repeat", "Laser", "Testing", "Aiming",
                                      "Multi-Barcode"}));
  for (int i = 0; i < 10; ++i)
    EXPECT_EQ(h1.scanner().control("scanningMode").items[static_cast<std::size_t>(i)].data, i);

  Harness h14(14);
  h14.open();
  EXPECT_EQ(itemTexts(h14.scanner(), "scanningMode"),
            (std::vector<std::string>{"Auto Off", "Auto Power Off", "Laser", "Aiming",
                                      "Multi-Barcode", "Multicode"}));
  EXPECT_EQ(itemTexts(h14.scanner(), "readingRedundancy").size(), 3u);
  EXPECT_EQ(itemTexts(h14.scanner(), "lowBattery"),
            (std::vector<std::string>{"Disable", "Enable"}));
  Harness h5(5);
  h5.open();
  EXPECT_EQ(itemTexts(h5.scanner(), "lowBattery"),
            (std::vector<std::string>{"Disable", "Enable (Alkaline)", "Enable (Ni-MH)"}));
}

TEST(ScannerPage, FillApplyAndLiveRules) {
  using F = Field;
  const F mode = field::kScanningMode;
  std::vector<Case> cases = {
      // 0: a stored mode the model does not list shows "Auto Off"; OK stores 0.
      {14,
       {{mode, 1}},
       {},
       {{"scanningMode", -1, 1, -1, "Auto Off"}, {"reReadDelay", -1, 1}},
       {{mode, 0}}},
      // 1: model 2 shows the volume as Disable/Enable; a stored 3 is "Enable", stored back as 1.
      {2,
       {{field::kBeeperVolume, 3}},
       {},
       {{"beeperVolume", -1, -1, -1, "Enable"}},
       {{field::kBeeperVolume, 1}}},
      // 2: "Detection Level :" typed as 9 turns into 7 (auto sense with motion detection).
      {3,
       {{mode, 6}, {field::kAutoSense, 1}, {field::kAutoSenseDetectBy, 0}},
       {pick("detectionBy", "Motion"), type("detectionLevel", "9")},
       {{"detectionLevel", 1, 1, -1, "7"}, {"sensitivity", -1, 1}},
       {{field::kAutoSenseDetectionLevel, 7}, {field::kAutoSenseDetectBy, 1}}},
      // 3: model 1: "Transmit Buffer" unchecked and disabled; OK stores the inverted bit as 1.
      {1,
       {{field::kTransmitBuffer, 0}},
       {},
       {{"transmitBuffer", 1, 0, 0}},
       {{field::kTransmitBuffer, 1}}},
      // 4-6: models 2, 4 and 15 leave the bit alone.
      {2,
       {{field::kTransmitBuffer, 0}},
       {},
       {{"transmitBuffer", 1, 0, 0}},
       {{field::kTransmitBuffer, 0}}},
      {4, {{field::kTransmitBuffer, 0}}, {}, {}, {{field::kTransmitBuffer, 0}}},
      {15,
       {{field::kTransmitBuffer, 1}},
       {},
       {{"lowBattery", -1, 0}},
       {{field::kTransmitBuffer, 1}}},
      // 7: other models store the inverted check mark.
      {5,
       {{field::kTransmitBuffer, 1}},
       {check("transmitBuffer")},
       {},
       {{field::kTransmitBuffer, 0}}},
      // 8: mode rules on selection: Aiming opens its time-out, closes the decode delay and
      // auto sense; Continuous the other way round.
      {16,
       {{mode, 6}},
       {pick("scanningMode", "Aiming")},
       {{"aimingTimeout", -1, 1},
        {"scanningTimeout", -1, 1},
        {"decodeDelay", -1, 0},
        {"autoSense", -1, 0},
        {"reReadDelay", -1, 0}},
       {{mode, 8}}},
      {16,
       {{mode, 6}},
       {pick("scanningMode", "Continuous")},
       {{"aimingTimeout", -1, 0},
        {"scanningTimeout", -1, 0},
        {"decodeDelay", -1, 1},
        {"reReadDelay", -1, 1}},
       {{mode, 1}}},
      // 10: Laser re-enables auto sense for the listed models; re-read delay follows it.
      {5,
       {{mode, 0}, {field::kAutoSense, 1}},
       {pick("scanningMode", "Aiming"), pick("scanningMode", "Laser")},
       {{"autoSense", -1, 1, 1}, {"reReadDelay", -1, 1}, {"lowLight", 1}},
       {{mode, 6}}},
      // 11: auto sense off in Laser closes the re-read delay and hides low light (Set L).
      {5,
       {{mode, 6}, {field::kAutoSense, 1}},
       {uncheck("autoSense")},
       {{"reReadDelay", -1, 0}, {"lowLight", 0}},
       {{field::kAutoSense, 0}}},
      // 12: "Presentation" shows low light on Set L and on model 15.
      {9,
       {{mode, 0}},
       {pick("scanningMode", "Presentation"), pick("lowLight", "Enable")},
       {{"lowLight", 1, 1}},
       {{field::kLowLightEnhancement, 1}}},
      {15, {{mode, 0}}, {pick("scanningMode", "Presentation")}, {{"lowLight", 1}}, {}},
      // 14: multicode mode: its controls shown, reading redundancy closed.
      {5,
       {{mode, 0}},
       {pick("scanningMode", "Multicode"), check("sameBarcode"),
        pick("multicodeRedundancy", "Two times")},
       {{"sameBarcode", 1, 1},
        {"multicodeRedundancy", 1},
        {"multicode", -1, 1},
        {"readingRedundancy", -1, 0}},
       {{field::kSameBarcode, 1}, {field::kMulticodeRedundancy, 2}}},
      {5,
       {{mode, 11}},
       {pick("scanningMode", "Laser")},
       {{"sameBarcode", 0},
        {"multicodeRedundancy", 0},
        {"multicode", -1, 0},
        {"readingRedundancy", -1, 1}},
       {}},
      // 16: dependants of LED, memory mode and centering window.
      {7,
       {{field::kGoodReadLed, 0}, {field::kMemoryMode, 0}, {field::kCenteringWindow, 0}},
       {check("goodReadLed"), type("ledDuration", "300"), check("memoryMode"),
        pick("dataDelay", "2 sec"), check("centeringWindow"), pick("leftHalf", "Left 20%")},
       {{"ledDuration", -1, 1, -1, "254"}, {"dataDelay", -1, 1}, {"rightHalf", -1, 1}},
       {{field::kGoodReadLedDuration, 254},
        {field::kMemoryModeDataDelay, 4},
        {field::kCenteringWindow, 1},
        {field::kCenteringLeft, 3}}},
      // 17: memory mode and auto power off belong to Set W only.
      {5, {}, {}, {{"memoryMode", -1, 0}, {"autoPowerOff", -1, 0}, {"powerSaving", -1, 0}}, {}},
      // 18: centering window outside Set C is cleared and disabled; OK stores 0.
      {5,
       {{field::kCenteringWindow, 1}},
       {},
       {{"centeringWindow", -1, 0, 0}, {"decode2D", -1, 1}, {"more", -1, 0}},
       {{field::kCenteringWindow, 0}}},
      // 19: picklist is forced to 0 outside Set P.
      {1, {{field::kPicklistMode, 1}}, {}, {{"picklist", -1, 0}}, {{field::kPicklistMode, 0}}},
      {6, {{field::kPicklistMode, 0}}, {check("picklist")}, {}, {{field::kPicklistMode, 1}}},
      // 21: an emptied power saving edit leaves the byte; an emptied time-out takes the minimum.
      {7,
       {{field::kPowerSavingDuration, 9}, {mode, 8}},
       {type("powerSaving", ""), type("aimingTimeout", "")},
       {},
       {{field::kPowerSavingDuration, 9}, {field::kAimingTimeout, 1}}},
      // 22: key functions (inverted) and pager beep exist on RX10-RX14 only.
      {12,
       {{field::kHardwareReset, 1}, {field::kDeleteKeyFunction, 0}},
       {check("hardwareReset"), uncheck("deleteKey"), type("pagerBeep", "20")},
       {{"pagerBeep", 1, -1, -1, "15"}},
       {{field::kHardwareReset, 0},
        {field::kDeleteKeyFunction, 1},
        {field::kPagerBeepDuration, 15}}},
      {5,
       {{field::kHardwareReset, 1}},
       {},
       {{"hardwareReset", 0}, {"pagerBeep", 0}},
       {{field::kHardwareReset, 1}}},
      // 24: "Read Negative Barcode" and "CCD Always Active" by model.
      {6, {}, {}, {{"readNegative", -1, 0}, {"ccdAlwaysActive", -1, 0}}, {}},
      {19, {}, {}, {{"readNegative", -1, 1}, {"ccdAlwaysActive", -1, 1}}, {}},
      // 26-27: on Set L, toggling auto sense shows low light exactly while it is on, in any
      // mode; the value set there is stored.
      {9,
       {{mode, 0}, {field::kAutoSense, 0}, {field::kLowLightEnhancement, 0}},
       {check("autoSense"), pick("lowLight", "Enable")},
       {{"lowLight", 1, 1}},
       {{field::kLowLightEnhancement, 1}}},
      {9, {{mode, 10}, {field::kAutoSense, 1}}, {uncheck("autoSense")}, {{"lowLight", 0}}, {}},
  };
  runCases(cases, 0);
}

// "Re-read Delay" by scanning mode, one row per mode: as the page opens on a stored mode, and
// as the user chooses it. Auto sense is off, so Laser closes it.
TEST(ScannerPage, ReReadDelayAtEveryMode) {
  struct Row {
    int model;
    unsigned mode;
    bool filled, chosen;
  } rows[] = {
      {1, 0, true, false},
      {1, 1, true, true},
      {1, 2, true, true},
      {1, 3, true, true},
      {1, 4, false, false},
      {1, 5, false, false},
      {1, 6, false, false},
      {1, 7, false, false},
      {1, 8, false, false},
      {1, 9, false, false},
      {5, 10, false, true},
      {1, 10, true, false},  // stored but not listed: opens as "Auto Off" does
  };
  for (const Row& r : rows) {
    Harness opened(r.model);
    opened.doc.block.set(field::kAutoSense, 0);
    opened.doc.block.set(field::kScanningMode, r.mode);
    opened.open();
    EXPECT_EQ(opened.scanner().control("reReadDelay").enabled, r.filled)
        << "model " << r.model << " opened on mode " << r.mode;

    Harness chosen(r.model);
    chosen.doc.block.set(field::kAutoSense, 0);
    chosen.doc.block.set(field::kScanningMode, r.mode == 4 ? 5 : 4);
    chosen.open();
    const auto& items = chosen.scanner().control("scanningMode").items;
    const auto it = std::find_if(items.begin(), items.end(),
                                 [&](const ComboItem& i) { return i.data == int(r.mode); });
    if (it == items.end()) continue;  // not offered: nothing to choose
    chosen.scanner().select("scanningMode", static_cast<int>(it - items.begin()));
    EXPECT_EQ(chosen.scanner().control("reReadDelay").enabled, r.chosen)
        << "model " << r.model << " mode " << r.mode << " chosen";
  }
}

TEST(ScannerPage, IgnoreScanModeCheckboxReplacesTheLabel) {
  Harness h(7);
  h.doc.block.set(field::kScanningMode, 1);
  h.doc.block.set(field::kAutoPowerOffIgnoreScanningMode, 1);
  SettingsSheet& s = h.open();
  Page& p = h.scanner();
  EXPECT_FALSE(p.control("autoPowerOffLabel").visible);
  EXPECT_TRUE(p.control("autoPowerOffIgnore").visible);
  EXPECT_TRUE(p.control("autoPowerOffIgnore").checked);
  EXPECT_TRUE(p.control("autoPowerOff").enabled);
  p.toggle("autoPowerOffIgnore");
  EXPECT_FALSE(p.control("autoPowerOff").enabled);
  p.toggle("autoPowerOffIgnore");

  // Leaving the modes 1, 3 and 7 clears the bit at once; Cancel does not bring it back.
  p.selectText("scanningMode", "Laser");
  EXPECT_TRUE(p.control("autoPowerOffLabel").visible);
  EXPECT_FALSE(p.control("autoPowerOffIgnore").visible);
  EXPECT_EQ(h.doc.block.get(field::kAutoPowerOffIgnoreScanningMode), 0u);
  p.selectText("scanningMode", "Testing");
  EXPECT_FALSE(p.control("autoPowerOffIgnore").checked);  // reloaded from the block
  s.cancel();
  EXPECT_EQ(h.doc.block.get(field::kAutoPowerOffIgnoreScanningMode), 0u);

  // Models outside Set I never show the checkbox.
  Harness other(10);
  other.doc.block.set(field::kScanningMode, 1);
  other.doc.block.set(field::kAutoPowerOffIgnoreScanningMode, 1);
  other.open();
  EXPECT_FALSE(other.scanner().control("autoPowerOffIgnore").visible);
  other.sheet->ok();
  EXPECT_EQ(other.doc.block.get(field::kAutoPowerOffIgnoreScanningMode), 0u);
}

TEST(ScannerPage, ResetWritesFactoryValuesByModel) {
  struct Expect {
    int model;
    std::vector<std::pair<int, unsigned>> bytes;  // whole bytes after Reset
  } cases[] = {
      // Bits the reset does not name keep the 1s the block was filled with.
      {1, {{1, 0x26}, {2, 0xC1}, {3, 10}, {97, 30}, {93, 2}, {94, 10}, {557, 10}}},
      {3, {{5, 0x38}, {11, 0x9F}, {535, 180}, {538, 65}}},
      // Fixed gain: RX13 gets its factory 100; RX12, whose factory gain is 100 too, and the
      // models without a 2D imager keep theirs.
      {13, {{525, 100}}},
      {12, {{525, 0xFF}}},
      {7, {{525, 0xFF}}},
      {15, {{525, 50}, {531, 1023 & 0xFF}, {532, 1023 >> 8}, {533, 1279 & 0xFF}, {536, 160}}},
      {5,
       {{525, 100},
        {531, 479 & 0xFF},
        {533, 751 & 0xFF},
        {536, 40},
        {539, 400 & 0xFF},
        {540, 400 >> 8},
        {541, 100}}},
  };
  for (const Expect& e : cases) {
    Harness h(e.model);
    h.doc.block.fill(0xFF);
    h.open();
    h.scanner().click("reset");
    for (auto [byte, value] : e.bytes)
      EXPECT_EQ(h.doc.block[static_cast<std::size_t>(byte)], value)
          << "model " << e.model << " byte " << byte;
  }
  // Per-model bits.
  Harness h1(1), h2(2), h14(14), h12(12);
  for (Harness* h : {&h1, &h2, &h14, &h12}) {
    h->open();
    h->scanner().click("reset");
  }
  EXPECT_EQ(h1.doc.block.get(field::kBeepLength), 2u);
  EXPECT_EQ(h2.doc.block.get(field::kBeeperVolume), 1u);
  EXPECT_EQ(h14.doc.block.get(field::kBeeperVolume), 3u);
  EXPECT_EQ(h14.doc.block.get(bit(95, 7)), 1u);
  EXPECT_EQ(h1.doc.block.get(field::kTransmitBuffer), 1u);
  EXPECT_EQ(h14.doc.block.get(field::kTransmitBuffer), 0u);
  EXPECT_EQ(h14.doc.block.get(field::kCableAutoDetection), 0u);
  EXPECT_EQ(h12.doc.block.get(field::kPagerBeepDuration), 5u);
  // The page shows the reset values at once.
  EXPECT_EQ(selectedText(h1.scanner(), "scanningMode"), "Laser");
  EXPECT_EQ(selectedText(h1.scanner(), "reReadDelay"), "0.4 sec");
}

TEST(ScannerPage, ButtonsOpenTheirDialogs) {
  Harness h(5);
  h.open();
  Page& p = h.scanner();
  ClickResult decode = p.click("decode2D");
  ASSERT_EQ(decode.kind, ClickResult::Kind::OpenDialog);
  EXPECT_EQ(decode.dialog->caption(), "2D Decode Setting");
  EXPECT_EQ(p.click("more").kind, ClickResult::Kind::Handled);       // disabled for Set L
  EXPECT_EQ(p.click("multicode").kind, ClickResult::Kind::Handled);  // only in Multicode mode
  p.selectText("scanningMode", "Multicode");
  ClickResult multicode = p.click("multicode");
  ASSERT_EQ(multicode.kind, ClickResult::Kind::OpenDialog);
  EXPECT_EQ(multicode.dialog->caption(), "Multicode Settings");

  Harness c(1);  // Set C: no 2D decode dialog
  c.open();
  EXPECT_FALSE(c.scanner().control("decode2D").enabled);
}

TEST(VibratorDialog, DurationClampsWhileTypingAndDefaultsOnOk) {
  struct Case {
    bool vibrator;
    const char* typed;
    const char* shown;
    unsigned stored;
  } cases[] = {
      {true, "300", "254", 254},
      {true, "0", "1", 1},
      {true, "", "", 10},
      {false, "25", "25", 25},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SettingsBlock b;
    b.set(field::kVibratorDuration, 50);
    b.set(field::kGoodReadVibrator, 1);
    VibratorDialog d(b);
    EXPECT_EQ(d.caption(), "Scanner Setting");
    EXPECT_EQ(d.control("vibratorDuration").text, "50");
    d.setText("vibratorDuration", cases[i].typed);
    if (!cases[i].vibrator) {
      d.toggle("vibrator");
      EXPECT_FALSE(d.control("vibratorDuration").enabled) << "case " << i;
    }
    EXPECT_EQ(d.control("vibratorDuration").text, cases[i].shown) << "case " << i;
    ASSERT_TRUE(d.accept());
    EXPECT_EQ(b.get(field::kVibratorDuration), cases[i].stored) << "case " << i;
    EXPECT_EQ(b.get(field::kGoodReadVibrator), cases[i].vibrator ? 1u : 0u) << "case " << i;
  }
  SettingsBlock b;
  b.set(field::kVibratorDuration, 50);
  VibratorDialog d(b);
  d.toggle("vibrator");
  d.setText("vibratorDuration", "7");
  d.reject();
  EXPECT_EQ(b.get(field::kVibratorDuration), 50u);
  EXPECT_EQ(b.get(field::kGoodReadVibrator), 0u);
}

}  // namespace
}  // namespace veltrix::editor::test
