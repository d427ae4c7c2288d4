#include "sheet/report.h"

#include <algorithm>

#include "model/caps.h"
#include "model/interfaces.h"
#include "sheet/report_builder.h"

namespace veltrix {

namespace report {

Builder::Builder(const Document& d)
    : doc(d),
      block(d.block),
      model(d.modelId),
      form(textFormFor(d.modelId, d.block[0], d.plainModelName)) {
  items.reserve(512);
}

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

void Builder::textLine(int depth, std::string_view label, TextField f) {
  line(depth, label, text(f));
  shows(f);
}

std::string Builder::text(std::size_t at, std::size_t length) const {
  length = std::min(length, kBlockCapacity - std::min(at, kBlockCapacity));
  return renderText(block.data() + at, length, form);
}

std::string characterText(unsigned code) {
  if (code > 32 && code < 127) return std::string(1, static_cast<char>(code));
  return bracketedName(code, TextForm::Character);
}

// --- Information

void addInformation(Builder& b) {
  b.add(0, "Information");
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
  b.add(1, "2D Decode");
  const std::string exposure = std::to_string(b.block.u16(kFixedExposureAt)) + "  x100us";
  if (!b.in(caps::imageCapture)) {
    b.line(2, "Fixed Exposure", exposure);
    b.showsBytes(kFixedExposureAt, 2);
    b.line(2, "Fixed Gain", b.get(kFixedGain));
    b.shows(kFixedGain);
    b.onOffLine(2, "Decoding Autoexposure", kDecodingAutoexposure);
    b.onOffLine(2, "Decoding Illumination", kDecodingIllumination);
    b.onOffLine(2, "Aiming Pattern", kDecodingAimingPattern);
    b.onOffLine(2, "Mobile Phone/Display Mode", kMobilePhoneMode);
    b.line(2, "Illumination Brightness",
           std::to_string(b.get(kIlluminationBrightness) * 10) + " %");
    b.shows(kIlluminationBrightness);
    return;
  }
  b.add(2, "Image Capture & Decode Mode");
  b.line(3, "Fixed Exposure", exposure);
  b.showsBytes(kFixedExposureAt, 2);
  b.line(3, "Fixed Gain", b.get(kFixedGain));
  b.shows(kFixedGain);
  b.valueLine(3, "Illumination Bank Control", kIlluminationBank, values::kIlluminationBank);
  b.onOffLine(3, "Image Capture Illumination", kCaptureIllumination);
  b.onOffLine(3, "Image Capture Autoexposure", kCaptureAutoexposure);
  b.onOffLine(3, "Decoding Illumination", kDecodingIllumination);
  b.onOffLine(3, "Decoding Autoexposure", kDecodingAutoexposure);

  b.add(2, "Image Mode");
  b.add(3, "Preferences");
  b.valueLine(4, "Bits Per Pixel", kImageBitsPerPixel, values::kBitsPerPixel);
  b.valueLine(4, "Resolution", kResolution, values::kResolutionRx15);
  b.valueLine(4, "Enhancement", kEnhancement, values::kEnhancement);
  b.valueLine(4, "File Format", kImageFileFormat, values::kImageFileFormat);
  b.line(4, "Image Brightness", b.get(kImageBrightness));
  b.shows(kImageBrightness);
  b.onOffLine(4, "Aiming Pattern", kCaptureAimingPattern);
  b.line(4, "Timeout", std::to_string(b.get(kCaptureTimeout)) + " x30 sec");
  b.shows(kCaptureTimeout);
  b.valueLine(4, "Gain/Exposure Priority", kGainExposurePriority, values::kGainExposurePriority);
  b.add(4, std::string("Preview before Image Capture: ") + onOff(b.on(kPreviewBeforeCapture)));
  b.shows(kPreviewBeforeCapture);
  if (b.on(kPreviewBeforeCapture)) {
    b.line(4, "Image Size", std::to_string(b.get(kPreviewImageSize)) + " x100 bytes");
    b.shows(kPreviewImageSize);
  }
  b.add(3, "JPEG Image Options");
  b.add(4, values::kJpegImageOption.word(b.get(kJpegImageOption)));
  b.shows(kJpegImageOption);
  if (b.on(kJpegImageOption)) {
    b.line(4, "JPEG Quality Value", b.get(kJpegQuality));
    b.shows(kJpegQuality);
  } else {
    b.line(4, "JPEG Target File Size", std::to_string(b.block.u16(kJpegTargetSizeAt)) + " KB");
    b.showsBytes(kJpegTargetSizeAt, 2);
  }
  b.add(3, "Crop to Pixel Address");
  b.line(4, "Image Cropping ", onOff(b.on(kImageCropping)));
  b.shows(kImageCropping);
  if (b.on(kImageCropping)) {
    const std::pair<const char*, uint16_t> edges[] = {{"Top", kCropTopAt},
                                                      {"Left", kCropLeftAt},
                                                      {"Bottom", kCropBottomAt},
                                                      {"Right", kCropRightAt}};
    for (const auto& [name, at] : edges) {
      b.line(4, name, b.block.u16(at));
      b.showsBytes(at, 2);
    }
  }

  b.add(2, "Decode Mode");
  b.add(3, "Preferences");
  b.onOffLine(4, "Fuzzy 1D Processing", kFuzzy1D);
  b.onOffLine(4, "Aiming Pattern", kDecodingAimingPattern);
  b.add(3, "Signature Capture");
  b.line(4, "Width", b.block.u16(kSignatureWidthAt));
  b.showsBytes(kSignatureWidthAt, 2);
  b.line(4, "Height", b.block.u16(kSignatureHeightAt));
  b.showsBytes(kSignatureHeightAt, 2);
  b.valueLine(4, "File Format", kSignatureFileFormat, values::kImageFileFormat);
  b.valueLine(4, "Bits Per Pixel", kSignatureBitsPerPixel, values::kBitsPerPixel);
  b.line(4, "JPEG Quality", b.get(kSignatureJpegQuality));
  b.shows(kSignatureJpegQuality);

  b.add(2, "Video Mode");
  b.line(3, "Target Frame Size", std::to_string(b.get(kVideoFrameSize)) + " x100 bytes");
  b.shows(kVideoFrameSize);
}
}  // namespace

void addScanner(Builder& b) {
  using namespace field;
  b.add(0, "Scanner");
  const unsigned mode = b.get(kScanningMode);
  b.valueLine(1, "Scanning Mode", kScanningMode, values::kScanningMode);
  if (mode == scanmode::kMulticode && b.in(caps::multicode)) {
    b.onOffLine(1, "Same Barcode", kSameBarcode);
    b.valueLine(1, "Multicode Redundancy", kMulticodeRedundancy, values::kRedundancy);
  } else {
    b.valueLine(1, "Reading Redundancy", kReadingRedundancy, values::kRedundancy);
  }
  // Shown in every mode, as the configuration sheet prints it in every mode: the scanner keeps
  // the delay for the modes that use it, so a changed delay must never be out of sight.
  b.valueLine(1, "Re-read Delay", kReReadDelay, values::kReReadDelay);
  if (mode == 1)
    b.valueLine(1, "Continuous Mode Decoding Delay", kContinuousDecodingDelay,
                values::kContinuousDecodingDelay);
  if (mode == scanmode::kAiming) {
    b.line(1, "Aiming Timeout", std::to_string(b.get(kAimingTimeout)) + " sec");
    b.shows(kAimingTimeout);
  }
  if (oneOf(mode,
            {scanmode::kAutoOff, scanmode::kAutoPowerOff, scanmode::kLaser, scanmode::kAiming})) {
    b.line(1, "Scanning Timeout", std::to_string(b.get(kScanningTimeout)) + " sec");
    b.shows(kScanningTimeout);
  }
  const bool ignoreApplies =
      b.in(caps::autoPowerOffIgnoreReported) && scanmode::ignoresScanMode(mode);
  if (ignoreApplies)
    b.onOffLine(1, "Auto Power Off Ignore Scanning Mode", kAutoPowerOffIgnoreScanningMode);
  if (b.in(caps::bluetooth) && (!ignoreApplies || b.on(kAutoPowerOffIgnoreScanningMode))) {
    b.line(1, "Auto Power Off", std::to_string(b.get(kAutoPowerOff)) + " min");
    b.shows(kAutoPowerOff);
  }
  b.add(1, "Good Read Beep Frequency : " + values::kBeepFrequency.word(b.get(kBeepFrequency)) +
               " khz");
  b.shows(kBeepFrequency);
  b.valueLine(1, "Good Read Beep Length", kBeepLength, values::kBeepLength);
  b.valueLine(1, "Beeper Volume", kBeeperVolume,
              b.in(caps::rx02) ? values::kBeeperVolumeRx02 : values::kBeeperVolume);
  if (b.in(caps::lowBatteryTwoStates))
    b.valueLine(1, "Low Battery Alarm", kLowBatteryAlarm, values::kLowBatteryAlarm);
  else if (b.in(caps::lowBatteryOwnList))
    b.valueLine(1, "Low Battery Alarm", kLowBatteryAlarm, values::kLowBatteryAlarmRx10);
  if (!b.in(caps::secondSetLaser)) b.onOffLine(1, "Read Negative Barcode", kReadNegativeBarcode);
  b.onOffLine(1, "NO READ Support", kNoReadSupport);
  if (b.in(caps::ccdAlwaysActive)) b.onOffLine(1, "CCD Always Active", kCcdAlwaysActive);
  if (b.in(caps::hasAutoSense)) {
    b.onOffLine(1, "Auto Sense", kAutoSense);
    if (b.on(kAutoSense)) {
      if (b.in(caps::autoSensePerformance))
        b.valueLine(1, "Auto Sense Performance", kAutoSensePerformance,
                    values::kAutoSensePerformance);
      if (b.in(caps::autoSenseAutoPowerOn))
        b.onOffLine(1, "Auto Sense Auto Power On", kAutoSenseAutoPowerOn);
      if (b.in(caps::motionDetection)) {
        b.valueLine(1, "Auto Sense Detect by", kAutoSenseDetectBy, values::kAutoSenseDetectBy);
        if (b.on(kAutoSenseDetectBy)) {
          b.line(1, "Auto Sense Detection level", b.get(kAutoSenseDetectionLevel));
          b.shows(kAutoSenseDetectionLevel);
        }
      }
    }
  }
  b.onOffLine(1, "Good Read LED", kGoodReadLed);
  if (b.on(kGoodReadLed)) {
    b.add(1, "Good Read LED Duration : " + std::to_string(b.get(kGoodReadLedDuration) * 10) + "ms");
    b.shows(kGoodReadLedDuration);
  }
  if (b.in(caps::bluetooth)) {
    b.onOffLine(1, "Memory Mode", kMemoryMode);
    if (b.on(kMemoryMode))
      b.valueLine(1, "Memory Mode Data Delay", kMemoryModeDataDelay, values::kMemoryModeDataDelay);
  }
  if (b.in(caps::centeringWindowReported)) b.onOffLine(1, "Centering Window", kCenteringWindow);
  if (b.on(kCenteringWindow)) {
    b.line(1, "Left Half of Centering Window",
           "Left " + values::kCenteringLeft.word(b.get(kCenteringLeft)));
    b.shows(kCenteringLeft);
    b.line(1, "Right Half of Centering Window",
           "Right " + values::kCenteringRight.word(b.get(kCenteringRight)));
    b.shows(kCenteringRight);
  }
  if (!b.in(caps::noTransmitBuffer)) {
    b.line(1, "Transmit Buffer", onOffInverted(b.get(kTransmitBuffer)));
    b.shows(kTransmitBuffer);
  }
  if (b.in(caps::decodeNoWait)) b.onOffLine(1, "Decode No Wait Sending", kDecodeNoWaitSending);
  if (b.in(caps::bluetooth)) {
    b.line(1, "Power Saving Duration", std::to_string(b.get(kPowerSavingDuration)) + " min");
    b.shows(kPowerSavingDuration);
  }
  if (b.in(caps::dateTimeStamp)) {
    b.line(1, "Pager Beep Duration", std::to_string(b.get(kPagerBeepDuration)) + " sec");
    b.shows(kPagerBeepDuration);
  }
  if (b.in(caps::vibrator)) {
    b.onOffLine(1, "Good Read Vibrator", kGoodReadVibrator);
    if (b.on(kGoodReadVibrator)) {
      b.line(1, "Vibrator for Good Read", std::to_string(b.get(kVibratorDuration)) + "  x100ms");
      b.shows(kVibratorDuration);
    }
  }
  if (b.in(caps::imager2D)) b.onOffLine(1, "Picklist Mode", kPicklistMode);
  if (b.in(caps::viaHb20)) {
    b.line(1, "Hardware Reset Function", onOffInverted(b.get(kHardwareReset)));
    b.shows(kHardwareReset);
    b.line(1, "[Delete] Key Function", onOffInverted(b.get(kDeleteKeyFunction)));
    b.shows(kDeleteKeyFunction);
  }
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
  using namespace field;
  b.line(1, "Inter-Function Delay", std::to_string(b.get(kInterFunctionDelay)) + " ms");
  b.shows(kInterFunctionDelay);
  b.onOffLine(1, "ACK / NAK Error Beep", kAckNakErrorBeep);
  b.line(1, "ACK / NAK Timeout", std::to_string(b.get(kAckNakTimeout)) + " x 0.1 sec");
  b.shows(kAckNakTimeout);
  if ((kind == K::SppSlave || kind == K::SppMaster) && b.in(caps::sspMode))
    b.onOffLine(1, "SSP Mode", kSspMode);
  if (oneOf(byte0, {95, 96, 252}) && !b.in(caps::noAutoReconnect))
    b.valueLine(1, "Auto Reconnect Mode", kAutoReconnect, values::kAutoReconnect);
}

void addKeyboardOptions(Builder& b, K kind) {
  using namespace field;
  const bool wedge = kind == K::KeyboardWedge;
  const std::string interCharacter = std::to_string(b.get(kInterCharacterDelay)) + " ms";
  b.valueLine(1, "Alphabets Transmission", kAlphabetsTransmission, values::kAlphabetsTransmission);
  b.valueLine(1, "Capital Lock Type", kCapitalLockType, values::kCapitalLockType);
  b.valueLine(1, "Alphabets Layout", kAlphabetsLayout, values::kAlphabetsLayout);
  if (wedge) b.onOffLine(1, "Alternate Composing", kAlternateComposing);
  b.valueLine(1, "Digits Transmission", kDigitsTransmission, values::kDigitsTransmission);
  b.valueLine(1, "Capital Lock State", kCapitalLockState, values::kCapitalLockState);
  b.valueLine(1, "Digits Layout", kDigitsLayout, values::kDigitsLayout);
  if (wedge) {
    b.onOffLine(1, "Laptop Support", kLaptopSupport);
    b.line(1, "Inter-Character Delay", interCharacter);
    b.shows(kInterCharacterDelay);
    if (b.in(caps::kanjiOnWedge)) b.onOffLine(1, "Kanji Transmission", kKanjiTransmission);
    if (b.in(caps::specialKeyboard))
      b.valueLine(1, "Special Keyboard Feature", kSpecialKeyboardFeature,
                  values::kSpecialKeyboardFeature);
  } else {
    const bool groupA = hidShortOptions(b.model, kind);
    const bool groupB = hidFullOptions(b.model, kind);
    if (groupA) {
      b.line(1, "Inter-Character Delay", interCharacter);
      b.shows(kInterCharacterDelay);
      if (b.in(caps::dateTimeStamp))
        b.valueLine(1, "Special Keyboard Feature", kSpecialKeyboardFeature,
                    values::kSpecialKeyboardFeature);
    }
    if (groupB) {
      b.line(1, "Inter-Character Delay", interCharacter);
      b.shows(kInterCharacterDelay);
      if (b.in(caps::kanjiOnHid)) b.onOffLine(1, "Kanji Transmission", kKanjiTransmission);
      if (b.in(caps::specialKeyboard))
        b.valueLine(1, "Special Keyboard Feature", kSpecialKeyboardFeature,
                    values::kSpecialKeyboardFeature);
    }
    if ((kind == K::UsbHidBase || kind == K::DirectUsbHid) && !b.in(caps::noPolling)) {
      b.line(1, "Polling Interval", std::to_string(b.get(kPollingInterval)) + " ms");
      b.shows(kPollingInterval);
    }
  }
  b.line(1, "Inter-Function Delay", std::to_string(b.get(kInterFunctionDelay)) + " ms");
  b.shows(kInterFunctionDelay);
  if (!wedge)
    b.valueLine(1, "Character Transmit Mode", kCharacterTransmitMode,
                values::kCharacterTransmitMode);
  if (kind == K::BluetoothHid) {
    if (b.in(caps::sspMode)) b.onOffLine(1, "SSP Mode", kSspMode);
    if (b.in(caps::hidRole)) {
      b.onOffLine(1, "Fast Keypad for iPhone/iPad", kFastKeypad);
      b.valueLine(1, "Transmit Speed", kTransmitSpeed, values::kTransmitSpeed);
    }
  }
}

void addKeyboardType(Builder& b, uint8_t byte0) {
  using namespace field;
  const char* type = keyboardTypeName(byte0);
  b.line(1, "Keyboard Type", type ? type : std::to_string(byte0));
  b.shows(kInterface);
  b.onOffLine(1, "UTF-8 Convert", kUtf8Convert);
  b.onOffLine(1, "Control Character Output", kControlCharacterOutput);
}
}  // namespace

void addInterface(Builder& b) {
  using namespace field;
  b.add(0, "Interface");
  if (b.in(caps::cableAutoDetectionReported))
    b.onOffLine(1, "Cable Auto-Detection", kCableAutoDetection);
  const uint8_t byte0 = b.block[0];
  const K kind = interfaceKindOf(byte0);
  const char* title = "Scanner Interface";
  switch (kind) {
    case K::Wand:
      b.line(1, title, "Wand Emulation");
      b.shows(kInterface);
      b.valueLine(1, "Margin Time", kMarginTime, values::kMarginTime);
      b.valueLine(1, "Module Time", kModuleTime, values::kModuleTime);
      b.valueLine(1, "Normal State", kNormalState, values::kWandState);
      b.valueLine(1, "Bar State", kBarState, values::kWandState);
      break;
    case K::SppSlave:
    case K::SppMaster:
      if (b.in(caps::bluetooth))
        b.line(1, title, kind == K::SppSlave ? "Bluetooth SPP Slave" : "Bluetooth SPP Master");
      else
        b.line(1, title, "Bluetooth SPP");
      b.shows(kInterface);
      b.onOffLine(1, "Authentication", kAuthentication);
      b.onOffLine(1, "Device Name Broadcasting", kDeviceNameBroadcasting);
      b.textLine(1, "Device Name", kDeviceName);
      b.onOffLine(1, "Sniff Mode", kSniffMode);
      b.textLine(1, "PIN Code", kPinCode);
      if (!b.in(caps::noHardwareFlow))
        b.onOffLine(1, "BT SPP hardware flow control", kSppHardwareFlowControl);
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
        b.onOffLine(1, "Authentication", kAuthentication);
        b.onOffLine(1, "Device Name Broadcasting", kDeviceNameBroadcasting);
        b.textLine(1, "PIN Code", kPinCode);
      }
      b.onOffLine(1, "Sniff Mode", kSniffMode);
      if (b.in(caps::hidRole)) {
        b.valueLine(1, "HID Role", kHidRole, values::kHidRole);
        if (b.in(caps::autoReconnectOnHid))
          b.valueLine(1, "Auto Reconnect Mode", kAutoReconnect, values::kAutoReconnect);
      }
      addKeyboardType(b, byte0);
      addKeyboardOptions(b, kind);
      break;
    case K::Rs232:
      b.line(1, title, "RS-232");
      b.shows(kInterface);
      b.line(1, "Baud Rate",
             (b.on(kBaud4800) ? std::string("4800") : values::kBaudRate.word(b.get(kBaudRate))) +
                 " bps");
      b.shows(kBaud4800);
      if (!b.on(kBaud4800)) b.shows(kBaudRate);  // the 4800 switch hides the older rate code
      b.line(1, "Data Bit", values::kDataBit.word(b.get(kDataBit)) + " bits");
      b.shows(kDataBit);
      b.valueLine(1, "Parity", kParity, values::kParity);
      b.valueLine(1, "Stop Bit", kStopBit, values::kStopBit);
      b.valueLine(1, "Flow Control", kFlowControl, values::kFlowControl);
      b.line(1, "Inter-Character Delay", std::to_string(b.get(kInterCharacterDelay)) + " ms");
      b.shows(kInterCharacterDelay);
      b.line(1, "Inter-Function Delay", std::to_string(b.get(kInterFunctionDelay)) + " ms");
      b.shows(kInterFunctionDelay);
      b.onOffLine(1, "ACK / NAK Error Beep", kAckNakErrorBeep);
      b.line(1, "ACK / NAK Timeout", std::to_string(b.get(kAckNakTimeout)) + " x 0.1 sec");
      b.shows(kAckNakTimeout);
      break;
    case K::None:
      break;  // a code between the interface ranges names nothing
  }
  if (b.in(caps::dualInterface) && b.on(kSecondInterface)) {
    b.line(1, "Send Data Timeout", std::to_string(b.get(kSendDataTimeout)) + " sec");
    b.shows(kSendDataTimeout);
  }
}

}  // namespace report

Report buildReport(const Document& doc) {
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
  if (doc.extendedBlock) report::addDriverLicence(b);
  return std::move(b.items);
}

bool lineChanged(const ReportItem& item, const Document& doc) {
  const std::size_t length = static_cast<std::size_t>(doc.blockLength());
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
