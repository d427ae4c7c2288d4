/*
 * Builds the Scanner page from setting rows and lays it out in three columns. It keeps each
 * control's enabled and visible state in step with the selected scanning mode, the model's
 * capabilities and a few checkboxes. fill reads the settings block into the controls and then runs
 * the apply* helpers. onToggled and onSelected rerun the matching parts of that logic as the user
 * edits. apply writes the controls back: plain rows always, gated rows only under model rules.
 * Reset writes the page's factory values straight into the block and refills. VibratorDialog edits
 * two fields of the same block behind "More...".
 */
#include "editor/scanner_page.h"

#include <algorithm>

#include "editor/decode2d_dialogs.h"
#include "editor/multicode_dialog.h"
#include "editor/setting_controls.h"
#include "editor/store.h"
#include "model/caps.h"
#include "model/factory_reset.h"
#include "model/settings.h"
#include "model/values.h"

namespace veltrix::editor {

namespace {

using namespace scanmode;

namespace st = setting;

// One entry of the mode list: the mode code, and the set of models that offer that mode.
struct ModeRow {
  int code;
  ModelSet offered;
};

// Scanning modes in list order, with the models that offer each.
constexpr ModeRow kModes[] = {
    {kAutoOff, allModels()},
    {kContinuous, allModels() - caps::decodeOnlyImager},
    {kAutoPowerOff, allModels()},
    {kAlternate, allModels() - caps::decodeOnlyImager},
    {kMomentary, caps::rx01},
    {kRepeat, caps::rx01},
    {kLaser, allModels()},
    {kTesting, allModels() - caps::rx14},
    {kAiming, allModels() - caps::secondSetLaser},
    {kMultiBarcode, allModels()},
    {kPresentation, caps::presentationMode},
    {kMulticode, caps::multicode},
};

// Controls that show and store their field as it stands.
constexpr const st::Setting* kPlainRows[] = {
    &st::kReadingRedundancy,
    &st::kReReadDelay,
    &st::kContinuousDecodingDelay,
    &st::kAimingTimeout,
    &st::kScanningTimeout,
    &st::kAutoPowerOff,
    &st::kBeepFrequency,
    &st::kBeepLength,
    &st::kBeeperVolume,
    &st::kLowBatteryAlarm,
    &st::kReadNegativeBarcode,
    &st::kNoReadSupport,
    &st::kCcdAlwaysActive,
    &st::kAutoSense,
    &st::kGoodReadLed,
    &st::kGoodReadLedDuration,
    &st::kMemoryMode,
    &st::kMemoryModeDataDelay,
    &st::kCenteringWindow,
    &st::kCenteringLeft,
    &st::kCenteringRight,
    &st::kAutoSensePerformance,
    &st::kAutoSenseAutoPowerOn,
    &st::kAutoSenseDetectBy,
    &st::kAutoSenseDetectionLevel,
    &st::kDecodeNoWaitSending,
    &st::kSameBarcode,
    &st::kMulticodeRedundancy,
};
// Controls shown as they stand but stored by the model rules of apply().
constexpr const st::Setting* kGatedRows[] = {
    &st::kTransmitBuffer,      &st::kPowerSavingDuration, &st::kPicklistMode,
    &st::kPagerBeepDuration,   &st::kHardwareReset,       &st::kDeleteKeyFunction,
    &st::kLowLightEnhancement,
};

}  // namespace

// Adds every control here and places them by name in buildLayout. Values are loaded by fill, not
// by the constructor.
ScannerPage::ScannerPage(Document& doc, Prompter& prompter) : Page("Scanner", doc, prompter) {
  const int m = model();
  // Each control is built from its setting row for this model, m.
  auto addRow = [this, m](const st::Setting& s) -> Control& { return add(settingControl(s, m)); };

  // The list offers only the model's own modes, in the row's words.
  Control& modes = addRow(st::kScanningMode);
  // The row's own items are replaced from kModes, so a code missing from kModes never appears in
  // the list. Each item carries its mode code as data, which mode() reads back.
  modes.items.clear();
  const ValueList& modeWords = st::pageWords(st::kScanningMode, m);
  for (const ModeRow& r : kModes)
    if (r.offered.contains(m)) modes.items.push_back({modeWords.word(r.code), r.code});

  addRow(st::kReadingRedundancy);
  addRow(st::kReReadDelay);
  addRow(st::kContinuousDecodingDelay);
  addRow(st::kAimingTimeout);
  addRow(st::kScanningTimeout);
  addLabel("autoPowerOffLabel", "Auto Power Off :");
  // In the label's place, so the minutes box stays in the column of the other boxes.
  addRow(st::kAutoPowerOffIgnoreScanningMode).sameCellAs = "autoPowerOffLabel";
  addRow(st::kAutoPowerOff);
  addRow(st::kPowerSavingDuration);
  addRow(st::kPagerBeepDuration);
  addRow(st::kMulticodeRedundancy);
  addRow(st::kSameBarcode);

  addRow(st::kBeepFrequency);
  addRow(st::kBeepLength);
  addRow(st::kBeeperVolume);
  addRow(st::kLowBatteryAlarm);
  addRow(st::kGoodReadLed);
  addRow(st::kGoodReadLedDuration);
  addRow(st::kMemoryMode);
  addRow(st::kMemoryModeDataDelay);
  addRow(st::kCenteringWindow);
  addRow(st::kCenteringLeft);
  addRow(st::kCenteringRight);

  addRow(st::kAutoSense);
  addRow(st::kAutoSensePerformance);
  addRow(st::kAutoSenseDetectBy);
  addRow(st::kAutoSenseDetectionLevel);
  addRow(st::kAutoSenseAutoPowerOn);
  addRow(st::kReadNegativeBarcode);
  addRow(st::kNoReadSupport);
  addRow(st::kCcdAlwaysActive);
  addRow(st::kTransmitBuffer);
  addRow(st::kPicklistMode);
  addRow(st::kHardwareReset);
  addRow(st::kDeleteKeyFunction);
  addRow(st::kDecodeNoWaitSending);
  addRow(st::kLowLightEnhancement);

  // onClicked matches these buttons by name, and fill decides which of them are enabled.
  addButton("more", "More...");
  addButton("decode2D", "2D Decode...");
  addButton("multicode", "Multicode...");
  addButton("reset", "Reset");
  buildLayout();
}

// Each inner list is one row of control names, which must match the names of the controls added in
// the constructor. A row with several names puts those controls side by side, as the auto power
// off row does with the label, the checkbox sharing its cell, and the minutes box.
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
  // The buttons in the order of the page's button row.
  l.buttons = {"more", "decode2D", "multicode", "reset"};
}

// The selected item's mode code, with 0 when nothing is selected.
int ScannerPage::mode() const { return control("scanningMode").selectedData(0); }

// Opens each time-out only in the modes that use it. With auto sense checked, onToggled overrides
// these states, and it calls back here when auto sense is unchecked.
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
  // setW: the label and the minutes box are usable only on Bluetooth models, whatever the mode.
  const bool setW = caps::bluetooth.contains(model());
  if (caps::autoPowerOffIgnoreScanMode.contains(model()) && ignoresScanMode(mode)) {
    label.visible = false;
    ignore.visible = true;
    ignore.enabled = true;
    ignore.checked = b.on(field::kAutoPowerOffIgnoreScanningMode);
    // In a mode that offers the switch, the minutes box also needs the checkbox to be on.
    minutes.enabled = setW && ignore.checked;
  } else {
    label.visible = true;
    ignore.visible = false;
    minutes.enabled = setW;
    // The bit is written to 0 directly in the document block, outside apply. apply later writes
    // the same 0, because it also requires ignoresScanMode.
    if (caps::autoPowerOffIgnoreScanMode.contains(model()))
      b.set(field::kAutoPowerOffIgnoreScanningMode, 0);
  }
  label.enabled = setW;
}

// Multicode mode shows the same-barcode and multicode-redundancy rows, enables the "Multicode..."
// button and disables reading redundancy. Every other mode does the reverse.
void ScannerPage::applyMulticode(int mode) {
  const bool multi = mode == kMulticode;
  at("sameBarcode").visible = multi;
  at("multicodeRedundancy").visible = multi;
  at("multicode").enabled = multi;
  at("sameBarcode").enabled = multi;
  at("readingRedundancy").enabled = !multi;
}

// Low-light models show the switch in Presentation mode, or in Laser mode with auto sense checked.
// Image-capture models show it only in Presentation mode, and all other models hide it.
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
  // Detection level also needs detection-by to be enabled with its item at index 1 selected.
  // onSelected applies the same test when that selection changes.
  level.enabled = detectionBy.enabled && detectionBy.selection == 1;
  at("sensitivity").enabled = autoSense && caps::motionDetection.contains(m);
}

// The order matters. The mode is selected first because the enabling below reads mode(). Values
// are filled before any rule reads checkboxes such as autoSense, memoryMode or goodReadLed.
void ScannerPage::fill() {
  const SettingsBlock& b = doc().block;
  const int m = model();

  Control& modeCombo = at("scanningMode");
  selectByData(modeCombo, static_cast<int>(b.get(field::kScanningMode)), 0);
  const int md = mode();

  for (const st::Setting* s : kPlainRows) fillSetting(at(s->page.name), *s, b, m);
  // Gated rows are filled exactly like plain rows; only apply treats them differently.
  for (const st::Setting* s : kGatedRows) fillSetting(at(s->page.name), *s, b, m);

  // Re-read delay: open for the modes 0 to 3 and for a stored mode the list does not offer
  // (which shows as "Auto Off"); for "Laser" it follows auto sense.
  modeCombo.enabled = true;
  at("reReadDelay").enabled = md <= 3 || (md == kLaser && control("autoSense").checked);

  applyMulticode(md);
  applyModeTimeouts(md);

  // On non-Bluetooth models the battery alarm, memory mode and power saving are disabled. The data
  // delay also needs memory mode to be checked.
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

  // Models with a centering window enable it, disable "2D Decode..." and enable "More..." only
  // where a vibrator dialog exists. Other models uncheck and lock the window, enable "2D
  // Decode..." and enable "More..." unless they are low-light models.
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
  // Read after the else branch may have unchecked the window, so the left and right halves follow
  // the forced state.
  const bool centering = control("centeringWindow").checked;
  at("leftHalf").enabled = centering;
  at("rightHalf").enabled = centering;

  // Enabled on every fill before the model test, so only noTransmitBuffer models end with it
  // unchecked and locked.
  Control& transmit = at("transmitBuffer");
  transmit.enabled = true;
  if (caps::noTransmitBuffer.contains(m)) {
    transmit.checked = false;
    transmit.enabled = false;
  }
  // Comes after the Bluetooth rule above and overrides it for image-capture models.
  if (caps::imageCapture.contains(m)) at("lowBattery").enabled = false;

  at("decodeNoWait").enabled = caps::decodeNoWait.contains(m);
  at("picklist").enabled = caps::imager2D.contains(m);
  at("hardwareReset").visible = caps::viaHb20.contains(m);
  at("deleteKey").visible = caps::viaHb20.contains(m);
  at("pagerBeep").visible = caps::dateTimeStamp.contains(m);
  applyLowLight(md);
}

// Reacts to one checkbox at a time without a full fill; each branch repeats the matching rule from
// fill.
void ScannerPage::onToggled(Control& c) {
  const int m = model();
  const int md = mode();
  if (c.name == "autoSense") {
    // With auto sense on, only the scanning time-out stays open, whatever the mode.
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

// The enabling before the early return runs on every selection event. The auto-sense reset after
// it runs only when `changed` is true.
void ScannerPage::onSelected(Control& c, bool changed) {
  if (c.name == "detectionBy") {
    at("detectionLevel").enabled = c.selection == 1;
    return;
  }
  if (c.name != "scanningMode") return;
  const int md = mode();
  const bool autoSense = control("autoSense").checked;
  applyModeTimeouts(md);
  // Re-read delay is open here for Continuous, Auto Power Off, Alternate and Presentation, and for
  // Laser with auto sense checked.
  at("reReadDelay").enabled = md == kContinuous || md == kAutoPowerOff || md == kAlternate ||
                              md == kPresentation || (md == kLaser && autoSense);
  applyIgnoreScanMode(md);
  applyLowLight(md);
  applyMulticode(md);
  if (!changed) return;
  Control& sense = at("autoSense");
  // Auto sense is enabled only in Laser mode on models that allow it there. Entering Laser mode on
  // any other model leaves its enabled state as it was.
  if (md == kLaser) {
    if (caps::autoSenseInLaserMode.contains(model())) sense.enabled = true;
  } else {
    sense.enabled = false;
  }
  // The motion controls are all disabled first. applyMotionControls turns them back on only when
  // auto sense is checked and the mode is Laser.
  at("sensitivity").enabled = false;
  at("detectionBy").enabled = false;
  at("detectionLevel").enabled = false;
  at("autoPowerOn").enabled = false;
  if (sense.checked && md == kLaser) applyMotionControls();
}

// Reset acts in place and returns an empty result. The other buttons hand back a dialog for the
// caller to show.
ClickResult ScannerPage::onClicked(Control& c) {
  ClickResult r;
  if (c.name == "reset") {
    reset();
  } else if (c.name == "more") {
    r.kind = ClickResult::Kind::OpenDialog;
    r.dialog = std::make_unique<VibratorDialog>(doc().block);
  } else if (c.name == "decode2D") {
    // makeDecode2DDialog may return null for the model; the result then stays empty and nothing
    // opens.
    r.dialog = makeDecode2DDialog(model(), doc().block);
    if (r.dialog) r.kind = ClickResult::Kind::OpenDialog;
  } else if (c.name == "multicode") {
    r.kind = ClickResult::Kind::OpenDialog;
    r.dialog = std::make_unique<MulticodeDialog>(doc(), prompter());
  }
  return r;
}

// Writes back the mode first, then every plain row. Transmit buffer, power saving, pager beep,
// hardware reset, delete key and low light are written only where the model (or a non-empty box)
// allows, so they otherwise keep their stored values. Picklist and ignore-scan-mode are always
// written, forced to 0 where they do not apply.
void ScannerPage::apply() {
  SettingsBlock& b = doc().block;
  const int m = model();
  const int md = mode();

  b.set(field::kScanningMode, static_cast<unsigned>(md));
  for (const st::Setting* s : kPlainRows) applySetting(b, *s, control(s->page.name));

  // transmitBufferKept models keep the stored value, whatever the checkbox shows.
  if (!caps::transmitBufferKept.contains(m))
    applySetting(b, st::kTransmitBuffer, control("transmitBuffer"));
  // An empty power-saving box leaves the stored duration as it was.
  if (!control("powerSaving").text.empty())
    applySetting(b, st::kPowerSavingDuration, control("powerSaving"));
  // 1 only on 2D imagers with the box checked; every other model gets 0.
  b.set(field::kPicklistMode, caps::imager2D.contains(m) && control("picklist").checked);
  b.set(field::kAutoPowerOffIgnoreScanningMode, caps::autoPowerOffIgnoreScanMode.contains(m) &&
                                                    ignoresScanMode(md) &&
                                                    control("autoPowerOffIgnore").checked);
  if (caps::dateTimeStamp.contains(m))
    applySetting(b, st::kPagerBeepDuration, control("pagerBeep"));
  if (caps::viaHb20.contains(m)) {
    applySetting(b, st::kHardwareReset, control("hardwareReset"));
    applySetting(b, st::kDeleteKeyFunction, control("deleteKey"));
  }
  if (caps::lowLight.contains(m) || caps::imageCapture.contains(m))
    applySetting(b, st::kLowLightEnhancement, control("lowLight"));
  // Marks the document modified even when no value changed.
  doc().modified = true;
}

namespace {

// What "Reset" sets back to the factory values, the fields of the 2D decode dialogs included.
// Fixed gain only on the models whose Reset writes it (caps::fixedGain100 and RX15): RX12's
// factory gain is 100 too, yet its Reset leaves the gain as it stands (see factory_reset.cpp).
// Not constexpr: the rows it names are defined elsewhere, constant-initialised all the same.
const ResetArea kScannerResetAreas[] = {
    field::kScanningMode,
    field::kReReadDelay,
    field::kReadNegativeBarcode,
    field::kAimingTimeout,
    field::kContinuousDecodingDelay,
    field::kScanningTimeout,
    field::kMemoryMode,
    field::kMemoryModeDataDelay,
    field::kReadingRedundancy,
    field::kNoReadSupport,
    field::kAutoSensePerformance,
    field::kAutoSenseDetectBy,
    field::kCcdAlwaysActive,
    field::kAutoSense,
    field::kCenteringWindow,
    field::kCenteringLeft,
    field::kCenteringRight,
    field::kAutoSenseDetectionLevel,
    field::kCableAutoDetection,
    field::kDecodeNoWaitSending,
    field::kPagerBeepDuration,
    field::kPowerSavingDuration,
    field::kAutoPowerOff,
    field::kBeepFrequency,
    field::kGoodReadLed,
    field::kBeepLength,
    field::kBeeperVolume,
    field::kImagerMarker,
    field::kLowBatteryAlarm,
    field::kAutoPowerOffIgnoreScanningMode,
    field::kHardwareReset,
    field::kGoodReadLedDuration,
    field::kTransmitBuffer,
    field::kDeleteKeyFunction,
    field::kAutoSenseAutoPowerOn,
    field::kFuzzy1D,
    field::kDecodingAutoexposure,
    field::kDecodingIllumination,
    field::kDecodingAimingPattern,
    field::kCaptureAutoexposure,
    field::kCaptureIllumination,
    field::kIlluminationBank,
    field::kGainExposurePriority,
    field::kCaptureAimingPattern,
    field::kJpegImageOption,
    field::kImageCropping,
    field::kResolution,
    field::kEnhancement,
    field::kImageFileFormat,
    field::kImageBitsPerPixel,
    field::kSignatureFileFormat,
    field::kSignatureBitsPerPixel,
    field::kPreviewBeforeCapture,
    field::kPicklistMode,
    st::kFixedExposure,
    {field::kFixedGain, caps::fixedGain100 | caps::imageCapture},
    field::kCaptureTimeout,
    st::kCropTop,
    st::kCropLeft,
    st::kCropBottom,
    st::kCropRight,
    field::kImageBrightness,
    st::kJpegTargetSize,
    field::kJpegQuality,
    st::kSignatureWidth,
    st::kSignatureHeight,
    field::kSignatureJpegQuality,
    field::kVideoFrameSize,
    field::kPreviewImageSize,
    field::kGoodReadVibrator,
    field::kLowLightEnhancement,
    field::kVibratorDuration,
    field::kIlluminationBrightness,
    field::kMobilePhoneMode,
    field::kMulticodeRedundancy,
    field::kSameBarcode,
    // The low half of the reset marker byte; no page edits it.
    bits(field::kResetMarker.byte, 0, 3),
};

}  // namespace

// Writes the factory values straight into the block, then fill reloads every control from it, so
// edits not yet applied are replaced.
void ScannerPage::reset() {
  writeFactoryValues(ResetButton::scanner, model(), doc().block, kScannerResetAreas);
  fill();
}

VibratorDialog::VibratorDialog(SettingsBlock& block) : Dialog("Scanner Setting"), block_(block) {
  // Neither control has model-dependent items, so any model builds them.
  constexpr int kAnyModel = 1;
  Control& on = add(settingControl(st::kGoodReadVibrator, kAnyModel));
  Control& duration = add(settingControl(st::kVibratorDuration, kAnyModel));
  layoutData().columns = {LayoutColumn{{LayoutGroup{"", {{"vibrator"}, {"vibratorDuration"}}}}}};
  fillSetting(on, st::kGoodReadVibrator, block_, kAnyModel);
  fillSetting(duration, st::kVibratorDuration, block_, kAnyModel);
  // The duration follows the checkbox, here and in onToggled.
  duration.enabled = on.checked;
  takeChanges();
}

void VibratorDialog::onToggled(Control& c) {
  if (c.name == "vibrator") at("vibratorDuration").enabled = c.checked;
}

// The switch goes through its setting row. The duration is passed through ClampOrDefault with 254,
// 1 and 10 before it is written. accept never refuses.
bool VibratorDialog::accept() {
  applySetting(block_, st::kGoodReadVibrator, control("vibrator"));
  block_.set(field::kVibratorDuration,
             ClampOrDefault(control("vibratorDuration").number(), 254, 1, 10));
  return true;
}

}  // namespace veltrix::editor
