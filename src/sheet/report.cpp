/*
 * Builds the settings report as a flat list of depth-tagged lines and works on such lists
 * afterwards. A Builder holds the document, and the section writers that buildReport calls in a
 * fixed order append lines to it; right after adding a line a writer may attach the block bytes it
 * shows, since shows() attaches to the last line. Those byte ranges let lineChanged compare a line
 * with the factory defaults, while changedOnly, reportTree, reportPath and diffReports rebuild
 * parent and child from depth alone: a line's parent is the nearest earlier line that is less
 * deep.
 */
#include "sheet/report.h"

#include <algorithm>

#include "model/caps.h"
#include "model/interfaces.h"
#include "sheet/report_builder.h"

namespace veltrix {

namespace report {

// The text form is fixed at construction from the model, block byte 0 (the byte addInterface reads
// the interface kind from) and the plain model name, so every text line of one report renders
// alike.
Builder::Builder(const Document& d)
    : doc(d),
      block(d.block),
      model(d.modelId),
      form(textFormFor(d.modelId, d.block[0], d.plainModelName)) {
  items.reserve(512);
}

// Writes "Label : value" with no shown bytes; callers that want the line to count as changed call
// shows() right after.
void Builder::line(int depth, std::string_view label, std::string_view value) {
  std::string t;
  t.reserve(label.size() + 3 + value.size());
  t += label;
  t += " : ";
  t += value;
  add(depth, std::move(t));
}

void Builder::enableLine(int depth, std::string_view name, bool enabled) {
  std::string t = onOff(enabled);
  t += ' ';
  t += name;
  add(depth, std::move(t));
}

// shows() must follow line(), as it attaches the field to whatever line was added last.
void Builder::textLine(int depth, std::string_view label, TextField f) {
  line(depth, label, text(f));
  shows(f);
}

std::string Builder::text(std::size_t at, std::size_t length) const {
  // Clamps the range to the block: an at past kBlockCapacity gives length 0, and at two bytes
  // short of it with length 8 renders 2 bytes.
  length = std::min(length, kBlockCapacity - std::min(at, kBlockCapacity));
  return renderText(block.data() + at, length, form);
}

std::string characterText(unsigned code) {
  // Only 33 to 126 stand as themselves; space, control codes and 127 upward get a bracketed name.
  if (code > 32 && code < 127) return std::string(1, static_cast<char>(code));
  return bracketedName(code, TextForm::Character);
}

// --- Information

void addInformation(Builder& b) {
  b.add(0, "Information");
  // None of the Information lines record shown bytes, so lineChanged never marks them.
  b.line(1, "Scanner Model", "Norvalink " + displayName(b.model));
  b.line(1, "Version", kProgramVersion);
  if (!b.in(caps::noFirmwareVersion)) {
    // Shorter texts are not a real version reply.
    if (b.doc.firmwareVersion.size() >= 10)
      b.line(1, "Firmware Version", b.doc.firmwareVersion);
    else
      b.add(1, "Firmware Version :");
  }
}

// --- Scanner

namespace {

bool oneOf(unsigned v, std::initializer_list<unsigned> set) {
  return std::find(set.begin(), set.end(), v) != set.end();
}

void add2DDecode(Builder& b) {
  using namespace field;
  namespace s = setting;
  b.add(1, "2D Decode");
  // Models without image capture get a flat list of decode settings at depth 2 and nothing more.
  if (!b.in(caps::imageCapture)) {
    for (const s::Setting* row :
         {&s::kFixedExposure, &s::kFixedGain, &s::kDecodingAutoexposure, &s::kDecodingIllumination,
          &s::kDecodingAimingPattern, &s::kMobilePhoneMode, &s::kIlluminationBrightness})
      b.settingLine(*row, 2);
    return;
  }
  b.add(2, "Image Capture & Decode Mode");
  for (const s::Setting* row :
       {&s::kFixedExposure, &s::kFixedGain, &s::kIlluminationBank, &s::kCaptureIllumination,
        &s::kCaptureAutoexposure, &s::kDecodingIllumination, &s::kDecodingAutoexposure})
    b.settingLine(*row, 3);

  b.add(2, "Image Mode");
  b.add(3, "Preferences");
  for (const s::Setting* row : {&s::kImageBitsPerPixel, &s::kResolution, &s::kEnhancement,
                                &s::kImageFileFormat, &s::kImageBrightness})
    b.settingLine(*row);
  b.onOffLine(4, "Aiming Pattern", kCaptureAimingPattern);
  b.settingLine(s::kCaptureTimeout);
  b.settingLine(s::kGainExposurePriority);
  // This line reads "Label: value" with no space before the colon, unlike onOffLine, so it is
  // added by hand and then given its field; the preview size below appears only while preview is
  // on.
  b.add(4, std::string("Preview before Image Capture: ") + onOff(b.on(kPreviewBeforeCapture)));
  b.shows(kPreviewBeforeCapture);
  if (b.on(kPreviewBeforeCapture)) b.settingLine(s::kPreviewImageSize);
  b.add(3, "JPEG Image Options");
  b.add(4, values::kJpegImageOption.word(b.get(kJpegImageOption)));
  b.shows(kJpegImageOption);
  // The JPEG option picks the line that follows: on gives the quality line, off the target size
  // line.
  b.settingLine(b.on(kJpegImageOption) ? s::kJpegQuality : s::kJpegTargetSize);
  b.add(3, "Crop to Pixel Address");
  b.settingLine(s::kImageCropping);
  if (b.on(kImageCropping))
    for (const s::Setting* row : {&s::kCropTop, &s::kCropLeft, &s::kCropBottom, &s::kCropRight})
      b.settingLine(*row);

  b.add(2, "Decode Mode");
  b.add(3, "Preferences");
  b.settingLine(s::kFuzzy1D);
  b.settingLine(s::kDecodingAimingPattern, 4);
  b.add(3, "Signature Capture");
  b.settingLine(s::kSignatureWidth);
  b.settingLine(s::kSignatureHeight);
  b.valueLine(4, "File Format", kSignatureFileFormat, values::kImageFileFormat);
  b.valueLine(4, "Bits Per Pixel", kSignatureBitsPerPixel, values::kBitsPerPixel);
  b.settingLine(s::kSignatureJpegQuality);

  b.add(2, "Video Mode");
  b.settingLine(s::kVideoFrameSize);
}
}  // namespace

void addScanner(Builder& b) {
  namespace s = setting;
  b.add(0, "Scanner");
  const unsigned mode = b.get(field::kScanningMode);
  b.settingLine(s::kScanningMode);
  // Multicode lines need both the mode and the model capability; any other case, multicode on a
  // model without it included, shows Reading Redundancy.
  if (mode == scanmode::kMulticode && b.in(caps::multicode)) {
    b.settingLine(s::kSameBarcode);
    b.settingLine(s::kMulticodeRedundancy);
  } else {
    b.settingLine(s::kReadingRedundancy);
  }
  // Shown in every mode, as the configuration sheet prints it in every mode: the scanner keeps
  // the delay for the modes that use it, so a changed delay must never be out of sight.
  b.settingLine(s::kReReadDelay);
  if (mode == scanmode::kContinuous) b.settingLine(s::kContinuousDecodingDelay);
  if (mode == scanmode::kAiming) b.settingLine(s::kAimingTimeout);
  // Scanning Timeout is shown in four modes: auto off, auto power off, laser and aiming.
  if (oneOf(mode,
            {scanmode::kAutoOff, scanmode::kAutoPowerOff, scanmode::kLaser, scanmode::kAiming}))
    b.settingLine(s::kScanningTimeout);
  // When the model is in the ignore row's gate and scanmode::ignoresScanMode accepts the mode,
  // Auto Power Off is shown only while the ignore setting is on; otherwise it is always offered.
  const bool ignoreApplies =
      b.in(s::kAutoPowerOffIgnoreScanningMode.report.gate) && scanmode::ignoresScanMode(mode);
  if (ignoreApplies) b.settingLine(s::kAutoPowerOffIgnoreScanningMode);
  if (!ignoreApplies || b.on(field::kAutoPowerOffIgnoreScanningMode))
    b.settingLine(s::kAutoPowerOff);
  b.settingLine(s::kBeepFrequency);
  b.settingLine(s::kBeepLength);
  b.settingLine(s::kBeeperVolume);
  b.settingLine(s::kLowBatteryAlarm);
  b.settingLine(s::kReadNegativeBarcode);
  b.settingLine(s::kNoReadSupport);
  b.settingLine(s::kCcdAlwaysActive);
  b.settingLine(s::kAutoSense);
  // The AutoSense detail lines need the model in the AutoSense row's gate and AutoSense on; the
  // detection level needs Detect By on as well.
  if (b.in(s::kAutoSense.report.gate) && b.on(field::kAutoSense)) {
    b.settingLine(s::kAutoSensePerformance);
    b.settingLine(s::kAutoSenseAutoPowerOn);
    b.settingLine(s::kAutoSenseDetectBy);
    if (b.on(field::kAutoSenseDetectBy)) b.settingLine(s::kAutoSenseDetectionLevel);
  }
  b.settingLine(s::kGoodReadLed);
  if (b.on(field::kGoodReadLed)) b.settingLine(s::kGoodReadLedDuration);
  b.settingLine(s::kMemoryMode);
  if (b.on(field::kMemoryMode)) b.settingLine(s::kMemoryModeDataDelay);
  b.settingLine(s::kCenteringWindow);
  if (b.on(field::kCenteringWindow)) {
    b.settingLine(s::kCenteringLeft);
    b.settingLine(s::kCenteringRight);
  }
  b.settingLine(s::kTransmitBuffer);
  b.settingLine(s::kDecodeNoWaitSending);
  b.settingLine(s::kPowerSavingDuration);
  b.settingLine(s::kPagerBeepDuration);
  b.settingLine(s::kGoodReadVibrator);
  if (b.on(field::kGoodReadVibrator)) b.settingLine(s::kVibratorDuration);
  b.settingLine(s::kPicklistMode);
  b.settingLine(s::kHardwareReset);
  b.settingLine(s::kDeleteKeyFunction);
  if (b.in(caps::imager2D)) add2DDecode(b);
}

// --- Interface

namespace {
using K = InterfaceKind;

std::string baseName(const Builder& b, const char* what) {
  // The base or cradle a model's USB interfaces go through. RX21 names its cradle for USB HID
  // as for USB VCOM, as its Interface page list does ("USB HID via Cradle"), not "HB30".
  const char* via = b.in(caps::viaHb20) ? "HB20" : b.in(caps::viaCradle) ? "Cradle" : "HB30";
  return std::string(what) + " via " + via;
}

void addSerialOptions(Builder& b, K kind, uint8_t byte0) {
  namespace s = setting;
  b.settingLine(s::kInterFunctionDelay);
  b.settingLine(s::kAckNakErrorBeep);
  b.settingLine(s::kAckNakTimeout);
  if (kind == K::SppSlave || kind == K::SppMaster) b.settingLine(s::kSspMode);
  // Auto Reconnect depends on the raw interface byte, not on kind: only codes 95, 96 and 252, and
  // only on models outside noAutoReconnect.
  if (oneOf(byte0, {95, 96, 252}) && !b.in(caps::noAutoReconnect)) b.settingLine(s::kAutoReconnect);
}

void addKeyboardOptions(Builder& b, K kind) {
  namespace s = setting;
  // Keyboard wedge and the HID kinds share this list; wedge-only lines hang on this flag, and the
  // HID-only lines sit in the else branch.
  const bool wedge = kind == K::KeyboardWedge;
  b.settingLine(s::kAlphabetsTransmission);
  b.settingLine(s::kCapitalLockType);
  b.settingLine(s::kAlphabetsLayout);
  if (wedge) b.settingLine(s::kAlternateComposing);
  b.settingLine(s::kDigitsTransmission);
  b.settingLine(s::kCapitalLockState);
  b.settingLine(s::kDigitsLayout);
  if (wedge) {
    b.settingLine(s::kLaptopSupport);
    b.settingLine(s::kInterCharacterDelay);
    if (b.in(caps::kanjiOnWedge)) b.settingLine(s::kKanjiTransmission);
    if (b.in(caps::specialKeyboard)) b.settingLine(s::kSpecialKeyboardFeature);
  } else {
    // The two option groups are decided per model and kind by hidShortOptions and hidFullOptions;
    // each group that applies adds its own lines.
    const bool groupA = hidShortOptions(b.model, kind);
    const bool groupB = hidFullOptions(b.model, kind);
    if (groupA) {
      b.settingLine(s::kInterCharacterDelay);
      if (b.in(caps::dateTimeStamp)) b.settingLine(s::kSpecialKeyboardFeature);
    }
    if (groupB) {
      b.settingLine(s::kInterCharacterDelay);
      if (b.in(caps::kanjiOnHid)) b.settingLine(s::kKanjiTransmission);
      if (b.in(caps::specialKeyboard)) b.settingLine(s::kSpecialKeyboardFeature);
    }
    if (kind == K::UsbHidBase || kind == K::DirectUsbHid) b.settingLine(s::kPollingInterval);
  }
  b.settingLine(s::kInterFunctionDelay);
  if (!wedge) b.settingLine(s::kCharacterTransmitMode);
  if (kind == K::BluetoothHid) {
    b.settingLine(s::kSspMode);
    b.settingLine(s::kFastKeypad);
    b.settingLine(s::kTransmitSpeed);
  }
}

void addKeyboardType(Builder& b, uint8_t byte0) {
  using namespace field;
  // An unnamed keyboard type is shown as its raw byte value; the line shows the interface byte, so
  // a changed type marks it changed.
  const char* type = keyboardTypeName(byte0);
  b.line(1, "Keyboard Type", type ? type : std::to_string(byte0));
  b.shows(kInterface);
  b.settingLine(setting::kUtf8Convert);
  b.settingLine(setting::kControlCharacterOutput);
}
}  // namespace

void addInterface(Builder& b) {
  using namespace field;
  b.add(0, "Interface");
  namespace s = setting;
  b.settingLine(s::kCableAutoDetection);
  const uint8_t byte0 = b.block[0];
  // byte0 is the raw interface code; each case that names an interface follows its title line with
  // shows(kInterface), so a changed interface marks that line.
  const K kind = interfaceKindOf(byte0);
  const char* title = "Scanner Interface";
  switch (kind) {
    case K::Wand:
      b.line(1, title, "Wand Emulation");
      b.shows(kInterface);
      b.settingLine(s::kMarginTime);
      b.settingLine(s::kModuleTime);
      b.settingLine(s::kNormalState);
      b.settingLine(s::kBarState);
      break;
    case K::SppSlave:
    case K::SppMaster:
      // Models in the bluetooth set tell slave from master; others get one common name.
      if (b.in(caps::bluetooth))
        b.line(1, title, kind == K::SppSlave ? "Bluetooth SPP Slave" : "Bluetooth SPP Master");
      else
        b.line(1, title, "Bluetooth SPP");
      b.shows(kInterface);
      b.settingLine(s::kAuthentication);
      b.settingLine(s::kDeviceNameBroadcasting);
      b.textLine(1, "Device Name", kDeviceName);
      b.settingLine(s::kSniffMode);
      b.textLine(1, "PIN Code", kPinCode);
      b.settingLine(s::kSppHardwareFlowControl);
      addSerialOptions(b, kind, byte0);
      break;
    case K::UsbVcomCdcHb20:
      if (!b.in(caps::viaHb20)) break;  // only the HB20 models store this code
      b.line(1, title, "USB VCOM_CDC via HB20");
      b.shows(kInterface);
      addSerialOptions(b, kind, byte0);
      break;
    case K::UsbVcomBase:
      b.line(1, title, baseName(b, "USB VCOM"));
      b.shows(kInterface);
      addSerialOptions(b, kind, byte0);
      break;
    case K::DirectUsbVcom:
    case K::DirectUsbVcomCdc:
      b.line(1, title, kind == K::DirectUsbVcom ? "Direct USB VCOM" : "Direct USB VCOM_CDC");
      b.shows(kInterface);
      addSerialOptions(b, kind, byte0);
      break;
    case K::KeyboardWedge:
      b.line(1, title, "Keyboard Wedge");
      b.shows(kInterface);
      addKeyboardType(b, byte0);
      addKeyboardOptions(b, kind);
      break;
    case K::BluetoothHid:
    case K::UsbHidBase:
    case K::DirectUsbHid:
      b.line(1, title,
             kind == K::BluetoothHid ? std::string("Bluetooth HID")
             : kind == K::UsbHidBase ? baseName(b, "USB HID")
                                     : std::string("Direct USB HID"));
      b.shows(kInterface);
      if (kind == K::BluetoothHid) {
        b.settingLine(s::kAuthentication);
        b.settingLine(s::kDeviceNameBroadcasting);
        b.textLine(1, "PIN Code", kPinCode);
      }
      b.settingLine(s::kSniffMode);
      b.settingLine(s::kHidRole);
      if (b.in(caps::hidRole) && b.in(caps::autoReconnectOnHid)) b.settingLine(s::kAutoReconnect);
      addKeyboardType(b, byte0);
      addKeyboardOptions(b, kind);
      break;
    case K::Rs232:
      b.line(1, title, "RS-232");
      b.shows(kInterface);
      // With the 4800 switch on, the rate reads "4800 bps" whatever kBaudRate holds, e.g. on with
      // rate code 3 still gives 4800.
      b.line(1, "Baud Rate",
             (b.on(kBaud4800) ? std::string("4800") : values::kBaudRate.word(b.get(kBaudRate))) +
                 " bps");
      b.shows(kBaud4800);
      if (!b.on(kBaud4800)) b.shows(kBaudRate);  // the 4800 switch hides the older rate code
      b.settingLine(s::kDataBit);
      b.settingLine(s::kParity);
      b.settingLine(s::kStopBit);
      b.settingLine(s::kFlowControl);
      b.settingLine(s::kInterCharacterDelay);
      b.settingLine(s::kInterFunctionDelay);
      b.settingLine(s::kAckNakErrorBeep);
      b.settingLine(s::kAckNakTimeout);
      break;
    case K::None:
      break;  // a code between the interface ranges names nothing
  }
  // Send Data Timeout follows the interface lines for every kind, None included, whenever the
  // second interface is on.
  if (b.on(kSecondInterface)) b.settingLine(s::kSendDataTimeout);
}

}  // namespace report

Report buildReport(const Document& doc) {
  // An invalid model yields an empty report, so every view built from it is empty too.
  if (!isValidModel(doc.modelId)) return {};
  report::Builder b(doc);
  report::addInformation(b);
  report::addScanner(b);
  report::addInterface(b);
  report::addSymbology(b);
  report::addOutputSequence(b);
  report::addCodeLength(b);
  report::addCodeId(b);
  report::addFormatEditing(b);
  // The driver licence section exists only for documents with an extended block.
  if (doc.extendedBlock) report::addDriverLicence(b);
  return std::move(b.items);
}

bool lineChanged(const ReportItem& item, const Document& doc) {
  // Only bytes below blockLength are compared, and each range is masked on both sides, e.g. mask
  // 0x0C with block 0x05 and default 0x01 gives 0x04 against 0x00, a change.
  const std::size_t length = static_cast<std::size_t>(doc.blockLength());
  // A heading has no shown bytes, so the loop never runs and it is never changed on its own.
  for (const ShownBytes& s : item.shows)
    for (std::size_t i = s.at; i < std::size_t{s.at} + s.length && i < length; ++i)
      if ((doc.block[i] & s.mask) != (doc.defaults[i] & s.mask)) return true;
  return false;
}

std::vector<bool> changedLines(const Report& report, const Document& doc) {
  std::vector<bool> out;
  out.reserve(report.size());
  for (const ReportItem& item : report) out.push_back(lineChanged(item, doc));
  return out;
}

Report changedOnly(const Report& report, const Document& doc) {
  const std::vector<bool> changed = changedLines(report, doc);
  // A line is kept when it changed or is the heading of a kept line. Walking backwards, the
  // heading of a kept line is the next line met that is less deep than it.
  std::vector<bool> keep(report.size(), false);
  int need = -1;  // the depth the next heading must be less deep than; -1: none wanted
  // need starts at -1, which no depth is below, so only a changed line starts a chain. Depths
  // 0,1,2,1 with only the third changed: it is kept with need 2, the depth-1 line before it with
  // need 1, the section with need 0, and the last line is dropped.
  for (std::size_t i = report.size(); i-- > 0;) {
    if (changed[i] || report[i].depth < need) {
      keep[i] = true;
      need = report[i].depth;
    }
  }
  Report out;
  for (std::size_t i = 0; i < report.size(); ++i)
    if (keep[i]) out.push_back(report[i]);
  return out;
}

namespace {
// Appends items [at, end) whose depth is deeper than `depth` as children, returns the next index.
std::size_t nest(const Report& r, std::size_t at, int depth, std::vector<ReportNode>& out) {
  while (at < r.size() && r[at].depth > depth) {
    // Each item becomes a node whose children are the following items deeper than it; nest returns
    // at the first item no deeper than d, which the caller's loop then takes as a sibling or hands
    // back to its own caller.
    ReportNode node{r[at].text, {}};
    const int d = r[at].depth;
    at = nest(r, at + 1, d, node.children);
    out.push_back(std::move(node));
  }
  return at;
}
}  // namespace

std::vector<ReportNode> reportTree(const Report& report) {
  std::vector<ReportNode> roots;
  nest(report, 0, -1, roots);
  return roots;
}

std::vector<std::string> reportPath(const Report& report, std::size_t index) {
  std::vector<std::string> path;
  if (index >= report.size()) return path;
  int depth = report[index].depth;
  // Walks back collecting each line less deep than the last one collected and stops once depth 0
  // is reached; depths 0,1,2 at index 2 give the section's text and then the depth-1 text.
  for (std::size_t i = index; i-- > 0 && depth > 0;) {
    if (report[i].depth < depth) {
      path.push_back(report[i].text);
      depth = report[i].depth;
    }
  }
  std::reverse(path.begin(), path.end());
  return path;
}

std::vector<ReportDifference> diffReports(const Report& first, const Report& second) {
  // Lines are compared with their ancestors, so "Transmit Check Digit : Enable" under Code 39
  // and under UPCA are different lines.
  auto keys = [](const Report& r) {
    std::vector<std::string> k;
    k.reserve(r.size());
    std::vector<std::string> stack;
    for (const auto& item : r) {
      // Resizing to the item's depth drops the texts of deeper lines that are no longer its
      // ancestors before the stack is joined into the key.
      stack.resize(static_cast<std::size_t>(std::max(item.depth, 0)));
      std::string key;
      for (const auto& s : stack) key += s + '\n';
      k.push_back(key + item.text);
      stack.push_back(item.text);
    }
    return k;
  };
  const auto a = keys(first), b = keys(second);
  const std::size_t n = a.size(), m = b.size();
  // Longest common subsequence over the keyed lines; reports hold a few hundred lines.
  std::vector<uint16_t> lcs((n + 1) * (m + 1), 0);
  auto at = [&](std::size_t i, std::size_t j) -> uint16_t& { return lcs[i * (m + 1) + j]; };
  for (std::size_t i = n; i-- > 0;)
    for (std::size_t j = m; j-- > 0;)
      at(i, j) = a[i] == b[j] ? static_cast<uint16_t>(at(i + 1, j + 1) + 1)
                              : std::max(at(i + 1, j), at(i, j + 1));
  std::vector<ReportDifference> out;
  std::size_t i = 0, j = 0;
  auto take = [&](bool fromFirst) {
    const Report& r = fromFirst ? first : second;
    std::size_t& k = fromFirst ? i : j;
    out.push_back({fromFirst, reportPath(r, k), r[k].text});
    ++k;
  };
  // Equal keys are passed over as common; otherwise the first report's line is taken when dropping
  // it keeps at least as long a common run, which puts it before the second's on ties.
  while (i < n || j < m) {
    if (i < n && j < m && a[i] == b[j]) {
      ++i, ++j;
    } else if (j >= m || (i < n && at(i + 1, j) >= at(i, j + 1))) {
      take(true);
    } else {
      take(false);
    }
  }
  return out;
}

}  // namespace veltrix
