#include "editor/scanner_page.h"

#include <algorithm>

#include "editor/decode2d_dialogs.h"
#include "editor/multicode_dialog.h"
#include "editor/store.h"
#include "model/caps.h"
#include "model/values.h"

namespace veltrix::editor {

namespace {

using namespace scanmode;

struct ModeRow {
  int code;
  const char* text;
  ModelSet offered;
};

// Scanning modes in list order, with the models that offer each.
constexpr ModeRow kModes[] = {
    {kAutoOff, "Auto Off", allModels()},
    {kContinuous, "Continuous", allModels() - caps::decodeOnlyImager},
    {kAutoPowerOff, "Auto Power Off", allModels()},
    {kAlternate, "Alternate", allModels() - caps::decodeOnlyImager},
    {kMomentary, "Momentary", caps::rx01},
    {kRepeat, "Repeat", caps::rx01},
    {kLaser, "Laser", allModels()},
    {kTesting, "Testing", allModels() - caps::rx14},
    {kAiming, "Aiming", allModels() - caps::secondSetLaser},
    {kMultiBarcode, "Multi-Barcode", allModels()},
    {kPresentation, "Presentation", caps::presentationMode},
    {kMulticode, "Multicode", caps::multicode},
};

}  // namespace

ScannerPage::ScannerPage(Document& doc, Prompter& prompter) : Page("Scanner", doc, prompter) {
  const int m = model();

  std::vector<ComboItem> modes;
  for (const ModeRow& r : kModes)
    if (r.offered.contains(m)) modes.push_back({r.text, r.code});
  addCombo("scanningMode", "Scanning Mode :", modes);

  auto redundancy = indexItems({"None", "One time", "Two times", "Three times"});
  if (!caps::firstSetParameters.contains(m)) redundancy.pop_back();
  addCombo("readingRedundancy", "Reading Redundancy :", redundancy);
  addCombo(
      "reReadDelay", "Re-read Delay :",
      indexItems({"0.1 sec", "0.2 sec", "0.4 sec", "0.8 sec", "1 sec", "2 sec", "3 sec", "5 sec"}));
  addCombo("decodeDelay",
           "Continuous Mode Decode Delay :", indexItems({"None", "0.5 sec", "1 sec", "2 sec"}));
  addNumber("aimingTimeout", "Aiming Timeout :", 1, 15, 2, "sec");
  addNumber("scanningTimeout", "Scanning Timeout :", 0, 254, 3, "sec");
  addLabel("autoPowerOffLabel", "Auto Power Off :");
  // In the label's place, so the minutes box stays in the column of the other boxes.
  addCheck("autoPowerOffIgnore", "Auto Power Off Ignore Scan Mode:").sameCellAs =
      "autoPowerOffLabel";
  addNumber("autoPowerOff", "", 0, 254, 3, "min");
  addNumber("powerSaving", "Power Saving Duration :", 0, 254, 3, "min");
  addNumber("pagerBeep", "Pager Beep Duration :", 0, 15, 2, "sec");
  addCombo("multicodeRedundancy",
           "Multicode Redundancy :", indexItems({"None", "One time", "Two times", "Three times"}));
  addCheck("sameBarcode", "Same Barcode Allowance");

  addCombo("beepFrequency",
           "Good Read Beep Freq :", indexItems({"8 KHz", "4 KHz", "2 KHz", "1 KHz"}));
  addCombo("beepLength",
           "Good Read Beep Len :", indexItems({"Shortest", "Short", "Long", "Longest"}));
  addCombo("beeperVolume", "Beeper Volume :",
           caps::rx02.contains(m) ? indexItems({"Disable", "Enable"})
                                  : indexItems({"Mute", "Min", "Med", "Max"}));
  addCombo("lowBattery", "Low Battery Alarm :",
           caps::lowBatteryTwoStates.contains(m)
               ? indexItems({"Disable", "Enable"})
               : indexItems({"Disable", "Enable (Alkaline)", "Enable (Ni-MH)"}));
  addCheck("goodReadLed", "Good Read LED");
  addNumber("ledDuration", "", 1, 254, 3, "x 10 ms");
  addCheck("memoryMode", "Memory Mode");
  addCombo("dataDelay", "Data Delay :",
           indexItems({"None", "250 ms", "500 ms", "1 sec", "2 sec", "3 sec", "5 sec", "8 sec"}));
  addCheck("centeringWindow", "Centering Window");
  addCombo("leftHalf",
           "Left Half :", indexItems({"Left 50%", "Left 40%", "Left 30%", "Left 20%", "Left 10%"}));
  addCombo("rightHalf", "Right Half :",
           indexItems({"Right 10%", "Right 20%", "Right 30%", "Right 40%", "Right 50%"}));

  addCheck("autoSense", "Auto Sense");
  addCombo("sensitivity", "", indexItems({"Normal", "High Sensitivity"}));
  addCombo("detectionBy", "Detection by :", indexItems({"Barcode", "Motion"}));
  addNumber("detectionLevel", "Detection Level :", 0, 7, 1);
  addCheck("autoPowerOn", "Auto Power on");
  addCheck("readNegative", "Read Negative Barcode");
  addCheck("noRead", "NO READ Support");
  addCheck("ccdAlwaysActive", "CCD Always Active");
  addCheck("transmitBuffer", "Transmit Buffer");
  addCheck("picklist", "Picklist Mode");
  addCheck("hardwareReset", "Hardware Reset Function");
  addCheck("deleteKey", "[Delete] Key Function");
  addCheck("decodeNoWait", "Decode No Wait Sending");
  addCombo("lowLight", "Low Light Enhancement :", indexItems({"Disable", "Enable"}));

  addButton("more", "More...");
  addButton("decode2D", "2D Decode...");
  addButton("multicode", "Multicode...");
  addButton("reset", "Reset");
  buildLayout();
}

void ScannerPage::buildLayout() {
  Layout& l = layoutData();
  l.columns = {
      LayoutColumn{{
          LayoutGroup{"",
                      {{"scanningMode"},
                       {"readingRedundancy"},
                       {"reReadDelay"},
                       {"decodeDelay"},
                       {"aimingTimeout"},
                       {"scanningTimeout"},
                       {"autoPowerOffLabel", "autoPowerOffIgnore", "autoPowerOff"},
                       {"powerSaving"},
                       {"pagerBeep"}}},
          LayoutGroup{"", {{"sameBarcode"}, {"multicodeRedundancy"}}},
      }},
      LayoutColumn{{
          LayoutGroup{"",
                      {{"beepFrequency"},
                       {"beepLength"},
                       {"beeperVolume"},
                       {"lowBattery"},
                       {"goodReadLed", "ledDuration"}}},
          LayoutGroup{"", {{"memoryMode"}, {"dataDelay"}}},
          LayoutGroup{"", {{"centeringWindow"}, {"leftHalf"}, {"rightHalf"}}},
      }},
      LayoutColumn{{
          LayoutGroup{
              "",
              {{"autoSense", "sensitivity"}, {"detectionBy"}, {"detectionLevel"}, {"autoPowerOn"}}},
          LayoutGroup{"",
                      {{"readNegative"},
                       {"noRead"},
                       {"ccdAlwaysActive"},
                       {"transmitBuffer"},
                       {"picklist"},
                       {"hardwareReset"},
                       {"deleteKey"},
                       {"decodeNoWait"},
                       {"lowLight"}}},
      }},
  };
  l.buttons = {"more", "decode2D", "multicode", "reset"};
}

int ScannerPage::mode() const { return control("scanningMode").selectedData(0); }

void ScannerPage::applyModeTimeouts(int mode) {
  at("decodeDelay").enabled = mode == 1;
  at("aimingTimeout").enabled = mode == kAiming;
  at("scanningTimeout").enabled =
      mode == kAutoOff || mode == kAutoPowerOff || mode == kLaser || mode == kAiming;
}

// Models with the ignore-scan-mode switch trade the "Auto Power Off :" label for a checkbox in
// modes 1, 3 and 7; leaving those modes clears the bit in the block at once.
void ScannerPage::applyIgnoreScanMode(int mode) {
  Control& label = at("autoPowerOffLabel");
  Control& ignore = at("autoPowerOffIgnore");
  Control& minutes = at("autoPowerOff");
  SettingsBlock& b = doc().block;
  const bool setW = caps::bluetooth.contains(model());
  if (caps::autoPowerOffIgnoreScanMode.contains(model()) && ignoresScanMode(mode)) {
    label.visible = false;
    ignore.visible = true;
    ignore.enabled = true;
    ignore.checked = b.on(field::kAutoPowerOffIgnoreScanningMode);
    minutes.enabled = setW && ignore.checked;
  } else {
    label.visible = true;
    ignore.visible = false;
    minutes.enabled = setW;
    if (caps::autoPowerOffIgnoreScanMode.contains(model()))
      b.set(field::kAutoPowerOffIgnoreScanningMode, 0);
  }
  label.enabled = setW;
}

void ScannerPage::applyMulticode(int mode) {
  const bool multi = mode == kMulticode;
  at("sameBarcode").visible = multi;
  at("multicodeRedundancy").visible = multi;
  at("multicode").enabled = multi;
  at("sameBarcode").enabled = multi;
  at("readingRedundancy").enabled = !multi;
}

void ScannerPage::applyLowLight(int mode) {
  const bool autoSense = control("autoSense").checked;
  bool shown = false;
  if (caps::lowLight.contains(model()))
    shown = mode == kPresentation || (mode == kLaser && autoSense);
  else if (caps::imageCapture.contains(model()))
    shown = mode == kPresentation;
  at("lowLight").visible = shown;
}

// The auto-sense dependants: all off, then on by model when "Auto Sense" is checked.
void ScannerPage::applyMotionControls() {
  const bool autoSense = control("autoSense").checked;
  const int m = model();
  Control& detectionBy = at("detectionBy");
  Control& level = at("detectionLevel");
  at("autoPowerOn").enabled = autoSense && caps::autoSenseAutoPowerOn.contains(m);
  detectionBy.enabled = autoSense && caps::motionDetection.contains(m);
  level.enabled = detectionBy.enabled && detectionBy.selection == 1;
  at("sensitivity").enabled = autoSense && caps::motionDetection.contains(m);
}

void ScannerPage::fill() {
  const SettingsBlock& b = doc().block;
  const int m = model();

  Control& modeCombo = at("scanningMode");
  selectByData(modeCombo, static_cast<int>(b.get(field::kScanningMode)), 0);
  const int md = mode();

  selectByData(at("readingRedundancy"), static_cast<int>(b.get(field::kReadingRedundancy)));
  selectByData(at("reReadDelay"), static_cast<int>(b.get(field::kReReadDelay)));
  selectByData(at("decodeDelay"), static_cast<int>(b.get(field::kContinuousDecodingDelay)));
  setNumber(at("aimingTimeout"), b.get(field::kAimingTimeout));
  setNumber(at("scanningTimeout"), b.get(field::kScanningTimeout));
  setNumber(at("autoPowerOff"), b.get(field::kAutoPowerOff));
  setNumber(at("powerSaving"), b.get(field::kPowerSavingDuration));
  setNumber(at("pagerBeep"), b.get(field::kPagerBeepDuration));
  selectByData(at("beepFrequency"), static_cast<int>(b.get(field::kBeepFrequency)));
  selectByData(at("beepLength"), static_cast<int>(b.get(field::kBeepLength)));
  const unsigned volume = b.get(field::kBeeperVolume);
  selectByData(at("beeperVolume"),
               caps::rx02.contains(m) ? (volume != 0 ? 1 : 0) : static_cast<int>(volume));
  selectByData(at("lowBattery"), static_cast<int>(b.get(field::kLowBatteryAlarm)));
  at("readNegative").checked = b.on(field::kReadNegativeBarcode);
  at("noRead").checked = b.on(field::kNoReadSupport);
  at("ccdAlwaysActive").checked = b.on(field::kCcdAlwaysActive);
  at("autoSense").checked = b.on(field::kAutoSense);
  selectByData(at("sensitivity"), static_cast<int>(b.get(field::kAutoSensePerformance)));
  selectByData(at("detectionBy"), static_cast<int>(b.get(field::kAutoSenseDetectBy)));
  setNumber(at("detectionLevel"), b.get(field::kAutoSenseDetectionLevel));
  at("autoPowerOn").checked = b.on(field::kAutoSenseAutoPowerOn);
  at("goodReadLed").checked = b.on(field::kGoodReadLed);
  setNumber(at("ledDuration"), b.get(field::kGoodReadLedDuration));
  at("memoryMode").checked = b.on(field::kMemoryMode);
  selectByData(at("dataDelay"), static_cast<int>(b.get(field::kMemoryModeDataDelay)));
  at("centeringWindow").checked = b.on(field::kCenteringWindow);
  selectByData(at("leftHalf"), static_cast<int>(b.get(field::kCenteringLeft)));
  selectByData(at("rightHalf"), static_cast<int>(b.get(field::kCenteringRight)));
  at("transmitBuffer").checked = !b.on(field::kTransmitBuffer);
  at("picklist").checked = b.on(field::kPicklistMode);
  at("hardwareReset").checked = !b.on(field::kHardwareReset);
  at("deleteKey").checked = !b.on(field::kDeleteKeyFunction);
  selectByData(at("lowLight"), static_cast<int>(b.get(field::kLowLightEnhancement)));
  at("decodeNoWait").checked = b.on(field::kDecodeNoWaitSending);
  at("sameBarcode").checked = b.on(field::kSameBarcode);
  selectByData(at("multicodeRedundancy"), static_cast<int>(b.get(field::kMulticodeRedundancy)));

  // Re-read delay: open for the modes 0 to 3 and for a stored mode the list does not offer
  // (which shows as "Auto Off"); for "Laser" it follows auto sense.
  modeCombo.enabled = true;
  at("reReadDelay").enabled = md <= 3 || (md == kLaser && control("autoSense").checked);

  applyMulticode(md);
  applyModeTimeouts(md);

  const bool setW = caps::bluetooth.contains(m);
  at("lowBattery").enabled = setW;
  at("memoryMode").enabled = setW;
  at("powerSaving").enabled = setW;
  at("dataDelay").enabled = setW && control("memoryMode").checked;
  applyIgnoreScanMode(md);

  at("readNegative").enabled = !caps::noReadNegativeOnPage.contains(m);
  at("ccdAlwaysActive").enabled = caps::ccdAlwaysActive.contains(m);
  at("autoSense").enabled = caps::hasAutoSense.contains(m);
  applyMotionControls();

  if (caps::centeringWindow.contains(m)) {
    at("centeringWindow").enabled = true;
    at("more").enabled = caps::vibratorDialog.contains(m);
    at("decode2D").enabled = false;
  } else {
    at("centeringWindow").checked = false;
    at("centeringWindow").enabled = false;
    at("more").enabled = !caps::lowLight.contains(m);
    at("decode2D").enabled = true;
  }
  at("ledDuration").enabled = control("goodReadLed").checked;
  const bool centering = control("centeringWindow").checked;
  at("leftHalf").enabled = centering;
  at("rightHalf").enabled = centering;

  Control& transmit = at("transmitBuffer");
  transmit.enabled = true;
  if (caps::noTransmitBuffer.contains(m)) {
    transmit.checked = false;
    transmit.enabled = false;
  }
  if (caps::imageCapture.contains(m)) at("lowBattery").enabled = false;

  at("decodeNoWait").enabled = caps::decodeNoWait.contains(m);
  at("picklist").enabled = caps::imager2D.contains(m);
  at("hardwareReset").visible = caps::viaHb20.contains(m);
  at("deleteKey").visible = caps::viaHb20.contains(m);
  at("pagerBeep").visible = caps::dateTimeStamp.contains(m);
  applyLowLight(md);
}

void ScannerPage::onToggled(Control& c) {
  const int m = model();
  const int md = mode();
  if (c.name == "autoSense") {
    if (c.checked) {
      at("scanningTimeout").enabled = true;
      at("aimingTimeout").enabled = false;
      at("decodeDelay").enabled = false;
    } else {
      // Back to what the mode allows (the time-outs stayed as auto sense left them before).
      applyModeTimeouts(md);
    }
    at("scanningMode").enabled = true;
    if (md == kLaser) at("reReadDelay").enabled = c.checked;
    // Low light follows auto sense itself here, whatever the mode (model 15 keeps its state).
    if (caps::lowLight.contains(m)) at("lowLight").visible = c.checked;
    applyMotionControls();
  } else if (c.name == "goodReadLed") {
    at("ledDuration").enabled = c.checked;
  } else if (c.name == "memoryMode") {
    at("dataDelay").enabled = caps::bluetooth.contains(m) && c.checked;
  } else if (c.name == "centeringWindow") {
    at("leftHalf").enabled = c.checked;
    at("rightHalf").enabled = c.checked;
  } else if (c.name == "autoPowerOffIgnore") {
    at("autoPowerOff").enabled = caps::bluetooth.contains(m) && c.checked;
  }
}

void ScannerPage::onSelected(Control& c, bool changed) {
  if (c.name == "detectionBy") {
    at("detectionLevel").enabled = c.selection == 1;
    return;
  }
  if (c.name != "scanningMode") return;
  const int md = mode();
  const bool autoSense = control("autoSense").checked;
  applyModeTimeouts(md);
  at("reReadDelay").enabled = md == kContinuous || md == kAutoPowerOff || md == kAlternate ||
                              md == kPresentation || (md == kLaser && autoSense);
  applyIgnoreScanMode(md);
  applyLowLight(md);
  applyMulticode(md);
  if (!changed) return;
  Control& sense = at("autoSense");
  if (md == kLaser) {
    if (caps::autoSenseInLaserMode.contains(model())) sense.enabled = true;
  } else {
    sense.enabled = false;
  }
  at("sensitivity").enabled = false;
  at("detectionBy").enabled = false;
  at("detectionLevel").enabled = false;
  at("autoPowerOn").enabled = false;
  if (sense.checked && md == kLaser) applyMotionControls();
}

ClickResult ScannerPage::onClicked(Control& c) {
  ClickResult r;
  if (c.name == "reset") {
    reset();
  } else if (c.name == "more") {
    r.kind = ClickResult::Kind::OpenDialog;
    r.dialog = std::make_unique<VibratorDialog>(doc().block);
  } else if (c.name == "decode2D") {
    r.dialog = makeDecode2DDialog(model(), doc().block);
    if (r.dialog) r.kind = ClickResult::Kind::OpenDialog;
  } else if (c.name == "multicode") {
    r.kind = ClickResult::Kind::OpenDialog;
    r.dialog = std::make_unique<MulticodeDialog>(doc(), prompter());
  }
  return r;
}

void ScannerPage::apply() {
  SettingsBlock& b = doc().block;
  const int m = model();
  const int md = mode();

  b.set(field::kScanningMode, static_cast<unsigned>(md));
  storeSelection(b, field::kReadingRedundancy, control("readingRedundancy"));
  storeSelection(b, field::kReReadDelay, control("reReadDelay"));
  storeSelection(b, field::kContinuousDecodingDelay, control("decodeDelay"));
  b.set(field::kAimingTimeout, readNumber(control("aimingTimeout")));
  b.set(field::kScanningTimeout, readNumber(control("scanningTimeout")));
  b.set(field::kAutoPowerOff, readNumber(control("autoPowerOff")));
  storeSelection(b, field::kBeepFrequency, control("beepFrequency"));
  storeSelection(b, field::kBeepLength, control("beepLength"));
  storeSelection(b, field::kBeeperVolume, control("beeperVolume"));
  storeSelection(b, field::kLowBatteryAlarm, control("lowBattery"));
  b.set(field::kReadNegativeBarcode, control("readNegative").checked);
  b.set(field::kNoReadSupport, control("noRead").checked);
  b.set(field::kCcdAlwaysActive, control("ccdAlwaysActive").checked);
  b.set(field::kAutoSense, control("autoSense").checked);
  b.set(field::kGoodReadLed, control("goodReadLed").checked);
  b.set(field::kGoodReadLedDuration, readNumber(control("ledDuration")));
  b.set(field::kMemoryMode, control("memoryMode").checked);
  storeSelection(b, field::kMemoryModeDataDelay, control("dataDelay"));
  b.set(field::kCenteringWindow, control("centeringWindow").checked);
  storeSelection(b, field::kCenteringLeft, control("leftHalf"));
  storeSelection(b, field::kCenteringRight, control("rightHalf"));
  storeSelection(b, field::kAutoSensePerformance, control("sensitivity"));
  b.set(field::kAutoSenseAutoPowerOn, control("autoPowerOn").checked);
  storeSelection(b, field::kAutoSenseDetectBy, control("detectionBy"));
  b.set(field::kAutoSenseDetectionLevel, readNumber(control("detectionLevel")));

  if (!caps::transmitBufferKept.contains(m))
    b.set(field::kTransmitBuffer, !control("transmitBuffer").checked);
  b.set(field::kDecodeNoWaitSending, control("decodeNoWait").checked);
  if (!control("powerSaving").text.empty())
    b.set(field::kPowerSavingDuration, readNumber(control("powerSaving")));
  b.set(field::kPicklistMode, caps::imager2D.contains(m) && control("picklist").checked);
  b.set(field::kAutoPowerOffIgnoreScanningMode, caps::autoPowerOffIgnoreScanMode.contains(m) &&
                                                    ignoresScanMode(md) &&
                                                    control("autoPowerOffIgnore").checked);
  if (caps::dateTimeStamp.contains(m))
    b.set(field::kPagerBeepDuration, readNumber(control("pagerBeep")));
  if (caps::viaHb20.contains(m)) {
    b.set(field::kHardwareReset, !control("hardwareReset").checked);
    b.set(field::kDeleteKeyFunction, !control("deleteKey").checked);
  }
  if (caps::lowLight.contains(m) || caps::imageCapture.contains(m))
    storeSelection(b, field::kLowLightEnhancement, control("lowLight"));
  b.set(field::kSameBarcode, control("sameBarcode").checked);
  storeSelection(b, field::kMulticodeRedundancy, control("multicodeRedundancy"));
  doc().modified = true;
}

void ScannerPage::reset() {
  SettingsBlock& b = doc().block;
  const int m = model();
  auto pick = [m](ModelSet s, unsigned in, unsigned out) { return s.contains(m) ? in : out; };

  b.set(field::kScanningMode, 6);
  b.set(field::kReReadDelay, 2);
  b.set(field::kReadNegativeBarcode, 0);
  b.set(field::kAimingTimeout, 1);
  b.set(field::kContinuousDecodingDelay, 0);
  b.set(field::kScanningTimeout, 10);
  b.set(field::kMemoryMode, 0);
  b.set(field::kMemoryModeDataDelay, 0);
  b.set(field::kReadingRedundancy, 0);
  b.set(field::kNoReadSupport, 0);
  b.set(field::kAutoSensePerformance, 0);
  b.set(field::kAutoSenseDetectBy, 0);
  b.set(field::kCcdAlwaysActive, pick(caps::motionDetection, 1, 0));
  b.set(field::kAutoSense, pick(caps::hasAutoSense, 1, 0));
  b.set(field::kCenteringWindow, 0);
  b.set(field::kCenteringLeft, 0);
  b.set(field::kCenteringRight, 4);
  b.set(field::kAutoSenseDetectionLevel, pick(caps::motionDetection, 4, 0));
  b.set(field::kCableAutoDetection, pick(caps::cableAutoDetection, 1, 0));
  b.set(field::kDecodeNoWaitSending, 0);
  b.set(field::kPagerBeepDuration, 5);
  b.set(field::kPowerSavingDuration, 2);
  b.set(field::kAutoPowerOff, 10);
  b.set(field::kBeepFrequency, 1);
  b.set(field::kGoodReadLed, 1);
  b.set(field::kBeepLength, pick(caps::rx01, 2, 0));
  b.set(field::kBeeperVolume, pick(caps::rx02, 1, 3));
  b.set(bit(95, 7), pick(caps::decodeOnlyImager, 1, 0));
  b.set(field::kLowBatteryAlarm, 1);
  b.set(field::kAutoPowerOffIgnoreScanningMode, 0);
  b.set(field::kHardwareReset, 0);
  b.set(field::kGoodReadLedDuration, pick(caps::rx01, 30, 4));
  b.set(field::kTransmitBuffer, pick(caps::rx01, 1, 0));
  b.set(field::kDeleteKeyFunction, 0);
  b.set(field::kAutoSenseAutoPowerOn, 0);

  // The imager fields of the 2D decode dialogs.
  b.set(field::kFuzzy1D, 1);
  b.set(field::kDecodingAutoexposure, 1);
  b.set(field::kDecodingIllumination, 1);
  b.set(field::kDecodingAimingPattern, 1);
  b.set(field::kCaptureAutoexposure, 1);
  b.set(field::kCaptureIllumination, 1);
  b.set(field::kIlluminationBank, 0);
  b.set(field::kGainExposurePriority, 1);
  b.set(field::kCaptureAimingPattern, 1);
  b.set(field::kJpegImageOption, 1);
  b.set(field::kImageCropping, 0);
  b.set(field::kResolution, 0);
  b.set(field::kEnhancement, 0);
  b.set(field::kImageFileFormat, 1);
  b.set(field::kImageBitsPerPixel, 2);
  b.set(field::kSignatureFileFormat, 1);
  b.set(field::kSignatureBitsPerPixel, 2);
  b.set(field::kPreviewBeforeCapture, 0);
  b.set(field::kPicklistMode, 0);
  b.setU16(field::kFixedExposureAt, 100);
  if (caps::imageCapture.contains(m))
    b.set(field::kFixedGain, 50);
  else if (caps::fixedGain100.contains(m))
    b.set(field::kFixedGain, 100);
  b.set(field::kCaptureTimeout, 0);
  b.setU16(field::kCropTopAt, 0);
  b.setU16(field::kCropLeftAt, 0);
  b.setU16(
      field::kCropBottomAt,
      static_cast<uint16_t>(caps::imageCapture.contains(m) ? 1023 : pick(caps::lowLight, 479, 0)));
  b.setU16(
      field::kCropRightAt,
      static_cast<uint16_t>(caps::imageCapture.contains(m) ? 1279 : pick(caps::lowLight, 751, 0)));
  b.set(field::kImageBrightness, 180);
  b.setU16(
      field::kJpegTargetSizeAt,
      static_cast<uint16_t>(caps::imageCapture.contains(m) ? 160 : pick(caps::lowLight, 40, 0)));
  b.set(field::kJpegQuality, 65);
  b.setU16(field::kSignatureWidthAt, 400);
  b.setU16(field::kSignatureHeightAt, 100);
  b.set(field::kSignatureJpegQuality, 65);
  b.set(field::kVideoFrameSize, 22);
  b.set(field::kPreviewImageSize, 17);
  b.set(field::kGoodReadVibrator, 0);
  b.set(field::kLowLightEnhancement, 0);
  b.set(field::kVibratorDuration, 10);
  b.set(field::kIlluminationBrightness, 10);
  b.set(field::kMobilePhoneMode, 0);
  b.set(field::kMulticodeRedundancy, 0);
  b.set(field::kSameBarcode, 0);
  b.set(bit(576, 0), 1);
  b.set(bits(576, 1, 3), 0);
  fill();
}

VibratorDialog::VibratorDialog(SettingsBlock& block) : Dialog("Scanner Setting"), block_(block) {
  Control& on = addCheck("vibrator", "Good Read Vibrator");
  Control& duration =
      addNumber("vibratorDuration", "Vibrator for Good Read ", 1, 254, 3, " x 100ms");
  layoutData().columns = {LayoutColumn{{LayoutGroup{"", {{"vibrator"}, {"vibratorDuration"}}}}}};
  on.checked = block_.on(field::kGoodReadVibrator);
  setNumber(duration, block_.get(field::kVibratorDuration));
  duration.enabled = on.checked;
  takeChanges();
}

void VibratorDialog::onToggled(Control& c) {
  if (c.name == "vibrator") at("vibratorDuration").enabled = c.checked;
}

bool VibratorDialog::accept() {
  block_.set(field::kGoodReadVibrator, control("vibrator").checked);
  block_.set(field::kVibratorDuration,
             ClampOrDefault(control("vibratorDuration").number(), 254, 1, 10));
  return true;
}

}  // namespace veltrix::editor
