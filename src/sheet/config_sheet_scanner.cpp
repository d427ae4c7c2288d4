// Scanner and interface groups of the configuration sheet.
#include <array>

#include "model/caps.h"
#include "model/interfaces.h"
#include "sheet/config_sheet.h"
#include "sheet/config_sheet_items.h"
#include "sheet/config_sheet_tokens.h"

namespace veltrix::sheet::detail {

namespace {

namespace f = field;
namespace w = values;

// ---------------------------------------------------------------- scanner behaviour

bool modeIs(const Ctx& c, std::initializer_list<unsigned> modes) {
  for (unsigned m : modes)
    if (c.scanningMode() == m) return true;
  return false;
}

bool apoIgnoreShown(const Ctx& c) {
  return caps::autoPowerOffIgnoreReported.contains(c.model) &&
         scanmode::ignoresScanMode(c.scanningMode());
}

std::string multicodeSetting(const Ctx& c) {
  if (!c.multicodeMode()) return {};
  const bool regions = c.doc.extra != ExtraBlock{};
  if (!c.differs(f::kScanningMode) && !regions) return {};
  return "109800" + multicodeSettingBody(c.doc.extra) + "<Multicode Setting>";
}

const Item kScanner[] = {
    valueItem(f::kScanningMode, 100200, "<%s Mode>", w::kScanningMode),
    customItem(multicodeSetting),
    onOffItem(f::kSameBarcode, 101353, "<Same Barcode:%s>", kAll,
              [](const Ctx& c) { return c.multicodeMode(); }),
    valueItem(f::kMulticodeRedundancy, 101355, "<Multicode Redundancy:%s>", w::kRedundancy, kAll,
              [](const Ctx& c) { return c.multicodeMode(); }),
    valueItem(f::kReadingRedundancy, 100262, "<Redundancy:%s>", w::kRedundancy, kAll,
              [](const Ctx& c) { return !c.multicodeMode(); }),
    // Written in every scanning mode: the scanner keeps the delay for when the mode needs it.
    valueItem(f::kReReadDelay, 100216, "<Reread Delay:%s>", w::kReReadDelay),
    valueItem(f::kContinuousDecodingDelay, 100227, "<Continues Mode Delay:%s>",
              w::kContinuousDecodingDelay, kAll,
              [](const Ctx& c) { return modeIs(c, {scanmode::kContinuous}); }),
    decimalItem(f::kAimingTimeout, 100226, "<Aiming Timeout>", kAll,
                [](const Ctx& c) { return modeIs(c, {scanmode::kAiming}); }),
    decimalItem(f::kScanningTimeout, 100235, "<Scanning Timeout>", kAll,
                [](const Ctx& c) {
                  return modeIs(c, {scanmode::kAutoOff, scanmode::kAutoPowerOff, scanmode::kLaser,
                                    scanmode::kAiming});
                }),
    onOffItem(f::kAutoPowerOffIgnoreScanningMode, 101026,
              "<%s Auto Power Off Ignore Scan Mode>\r\n", caps::autoPowerOffIgnoreReported,
              [](const Ctx& c) { return scanmode::ignoresScanMode(c.scanningMode()); }),
    decimalItem(f::kAutoPowerOff, 101000, "<Auto Power Off>", caps::bluetooth,
                [](const Ctx& c) {
                  return !apoIgnoreShown(c) || c.on(f::kAutoPowerOffIgnoreScanningMode);
                }),
    valueItem(f::kBeepFrequency, 101001, "<Beep Frequency:%c khz>", w::kBeepFrequency),
    valueItem(f::kBeepLength, 101005, "<Beep Length:%s>", w::kBeepLength),
    valueItem(f::kBeeperVolume, 101009, "<Beeper Volume:%s>", w::kBeeperVolume, kAll - caps::rx02),
    valueItem(f::kBeeperVolume, 101009, "<Beeper Volume:%s>", w::kBeeperVolumeRx02, caps::rx02),
    valueItem(f::kLowBatteryAlarm, 101017, "<Low Battery Alarm:%s>", w::kOnOff,
              caps::lowBatteryTwoStates),
    valueItem(f::kLowBatteryAlarm, 101017, "<Low Battery Alarm:%s>", w::kLowBatteryAlarmRx10,
              caps::lowBatteryOwnList),
    onOffItem(f::kReadNegativeBarcode, 100224, "<%s Read Negative Barcode>",
              kAll - caps::secondSetLaser),
    onOffItem(f::kNoReadSupport, 100266, "<%s NO READ Support>"),
    onOffItem(f::kCcdAlwaysActive, 100268, "<%s CCD Always Active>", caps::ccdAlwaysActive),
    onOffItem(f::kAutoSense, 100270, "<%s Auto Sense>", caps::hasAutoSense),
    valueItem(f::kAutoSensePerformance, 101468, "<Auto Sense Performance:%s>",
              w::kAutoSensePerformance, caps::autoSensePerformance,
              [](const Ctx& c) { return c.on(f::kAutoSense); }),
    onOffItem(f::kAutoSenseAutoPowerOn, 101044, "<%s Auto Sense Auto Power On>",
              caps::autoSenseAutoPowerOn, [](const Ctx& c) { return c.on(f::kAutoSense); }),
    valueItem(f::kAutoSenseDetectBy, 101481, "<Auto Sense Detect by %s>", w::kAutoSenseDetectBy,
              caps::motionDetection, [](const Ctx& c) { return c.on(f::kAutoSense); }),
    decimalItem(f::kAutoSenseDetectionLevel, 101483, "<Auto Sense Detection level>",
                caps::motionDetection,
                [](const Ctx& c) { return c.on(f::kAutoSense) && c.on(f::kAutoSenseDetectBy); }),
    onOffItem(f::kGoodReadLed, 101013, "<%s Good Read LED>"),
    decimalItem(f::kGoodReadLedDuration, 101020, "<Good Read LED Duration>", kAll,
                [](const Ctx& c) { return c.on(f::kGoodReadLed); }),
    onOffItem(f::kMemoryMode, 100236, "<%s Memory Mode>", caps::bluetooth),
    valueItem(f::kMemoryModeDataDelay, 100238, "<Data Delay:%s>", w::kMemoryModeDataDelay,
              caps::bluetooth, [](const Ctx& c) { return c.on(f::kMemoryMode); }),
    fixedItem(f::kCenteringWindow, 100279, "<Centering Window>", caps::centeringWindowReported),
    valueItem(f::kCenteringLeft, 100280, "<Left %s>", w::kCenteringLeft, kAll,
              [](const Ctx& c) { return c.on(f::kCenteringWindow); }),
    valueItem(f::kCenteringRight, 100288, "<Right %s>", w::kCenteringRight, kAll,
              [](const Ctx& c) { return c.on(f::kCenteringWindow); }),
    fixedItem(f::kTransmitBuffer, 101016, "<Disable Transmit Buffer>",
              kAll - caps::noTransmitBuffer),
    onOffItem(f::kDecodeNoWaitSending, 100110, "<%s Decode No Wait Sending>", caps::decodeNoWait),
    decimalItem(f::kPowerSavingDuration, 101021, "<Power Saving Duration>", caps::bluetooth),
    decimalItem(f::kPagerBeepDuration, 101025, "<Pager Duration>", caps::dateTimeStamp),
    onOffItem(f::kGoodReadVibrator, 102241, "<%s Vibrator>", caps::vibrator),
    decimalItem(f::kVibratorDuration, 102253, "<Vibrator Duration>", caps::vibrator,
                [](const Ctx& c) { return c.on(f::kGoodReadVibrator); }),
    fixedItem(f::kPicklistMode, 102201, "<Picklist Mode>", caps::imager2D),
    invertedItem(f::kHardwareReset, 101028, "<%s Hardware Reset>", caps::viaHb20),
    invertedItem(f::kDeleteKeyFunction, 101030, "<%s [Delete] Key>", caps::viaHb20),
};

// ---------------------------------------------------------------- interfaces

using Iface = InterfaceKind;

Iface iface(const Ctx& c) { return interfaceKindOf(c.cur[0]); }

bool hidGroupA(const Ctx& c) { return hidShortOptions(c.model, iface(c)); }
bool hidGroupB(const Ctx& c) { return hidFullOptions(c.model, iface(c)); }

// The keyboard a keyboard interface code selects, and the number the sheet enters for it.
struct KeyboardChoice {
  std::string name;
  unsigned number;
};
KeyboardChoice keyboardOf(unsigned code) {
  switch (interfaceKindOf(static_cast<uint8_t>(code))) {
    case Iface::KeyboardWedge:
      return {w::kWedgeKeyboard.word(code), code};
    case Iface::BluetoothHid:
    case Iface::UsbHidBase:
    case Iface::DirectUsbHid: {
      // The sheet enters every HID keyboard by its Bluetooth HID code (64 + keyboard type).
      const Iface kind = interfaceKindOf(static_cast<uint8_t>(code));
      const unsigned type = code - interfaceCodes(kind).first;
      return {w::kHidKeyboard.word(type), interfaceCodes(Iface::BluetoothHid).first + type};
    }
    default:
      return {};
  }
}

std::string cradleName(int model) {
  if (caps::viaHb20.contains(model)) return "HB20";
  if (caps::viaCradle.contains(model)) return "Cradle";
  return "HB30";
}

std::string interfaceSelection(const Ctx& c) {
  if (!c.differs(f::kInterface)) return {};
  const unsigned code = c.cur[0];
  switch (interfaceKindOf(static_cast<uint8_t>(code))) {
    case Iface::Rs232:
      return "100001<RS232 Interface>";
    case Iface::Wand:
      return "100002<Wand Emulation>";
    case Iface::SppSlave:
      return "100003<Bluetooth SPP-S>";
    case Iface::SppMaster:
      return "100007<Bluetooth SPP-M>";
    case Iface::UsbVcomBase:
      return "100004<USB VCOM via " + cradleName(c.model) + ">";
    case Iface::DirectUsbVcom:
      return "100008<Direct USB VCOM>";
    case Iface::DirectUsbVcomCdc:
      return "100010<Direct USB VCOM_CDC>";
    case Iface::UsbVcomCdcHb20:
      return "100031<USB VCOM_CDC via HB20>";
    case Iface::KeyboardWedge:
    case Iface::BluetoothHid:
    case Iface::UsbHidBase:
    case Iface::DirectUsbHid: {
      static constexpr int kSelect[] = {0, 100000, 100006, 100005, 100009};
      const Iface k = iface(c);
      const int select = kSelect[k == Iface::KeyboardWedge  ? 1
                                 : k == Iface::BluetoothHid ? 2
                                 : k == Iface::UsbHidBase   ? 3
                                                            : 4];
      const KeyboardChoice kb = keyboardOf(code);
      return token(select, "<%s>", kb.name) + decimalDigits(kb.number) + kValidateToken;
    }
    case Iface::None:
      return {};
  }
  return {};
}

// The effective baud rate: byte 71 bits 1-2 override byte 70 with 4800 bps.
std::string baudRate(const Ctx& c) {
  const bool is4800 = c.v(f::kBaud4800) != 0;
  const bool was4800 = c.inBlock(71) && c.def.get(f::kBaud4800) != 0;
  const unsigned rate = c.v(f::kBaudRate);
  if (is4800 == was4800 && (is4800 || !c.differs(f::kBaudRate))) return {};
  if (is4800) return "100100<Baud Rate:4800 bps>";
  return token(100080 + static_cast<int>(rate), "<Baud Rate:%s bps>", w::kBaudRate.word(rate));
}

// Parity codes follow the page's list ("None", "Even", "Odd"); value 1 also reads "None".
std::string parity(const Ctx& c) {
  static constexpr int kIndex[] = {0, 0, 1, 2};
  const unsigned now = c.v(f::kParity), was = c.def.get(f::kParity);
  if (kIndex[now] == kIndex[was]) return {};
  return token(100089 + kIndex[now], "<Parity:%s>", w::kParity.word(now));
}

// Value 1 of the capital lock type and the digits layout reads "Normal", like 0.
std::string normalisedValue(const Ctx& c, Field fd, int code, const ValueList& words) {
  auto norm = [](unsigned v) { return v == 1 ? 0u : v; };
  const unsigned now = norm(c.v(fd));
  if (!c.inBlock(fd.byte) || now == norm(c.def.get(fd))) return {};
  return token(code + static_cast<int>(now), "<%s>", words.word(now));
}
std::string capitalLockType(const Ctx& c) {
  return normalisedValue(c, f::kCapitalLockType, 100042, w::kCapitalLockType);
}
std::string digitsLayout(const Ctx& c) {
  return normalisedValue(c, f::kDigitsLayout, 100046, w::kDigitsLayout);
}

constexpr ValueWord kCapitalLockStateWords[] = {
    {0, "Capital Lock OFF"}, {1, "Capital Lock ON"}, {2, "Auto Detection"}};
const ValueList kCapitalLockStateCaptions{kCapitalLockStateWords};

template <Iface... Kinds>
bool oneOf(const Ctx& c) {
  const Iface k = iface(c);
  return ((k == Kinds) || ...);
}

const Item kInterface[] = {
    // RX16 too: its Interface page edits the switch and its defaults set it, so a change there
    // must reach the scanner even though the report leaves the line out on RX16.
    onOffItem(f::kCableAutoDetection, 100016, "<%s Cable Auto-Detection>",
              caps::cableAutoDetection),
    customItem(interfaceSelection),
    valueItem(f::kMarginTime, 100120, "<Margin Time:%s>", w::kMarginTime, kAll, oneOf<Iface::Wand>),
    valueItem(f::kModuleTime, 100128, "<Module Time:%s>", w::kModuleTime, kAll, oneOf<Iface::Wand>),
    valueItem(f::kNormalState, 100136, "<Normal Status:%s>", w::kWandState, kAll,
              oneOf<Iface::Wand>),
    valueItem(f::kBarState, 100138, "<Bar Status:%s>", w::kWandState, kAll, oneOf<Iface::Wand>),
    onOffItem(f::kAuthentication, 100154, "<%s Authentication>", kAll,
              oneOf<Iface::SppSlave, Iface::SppMaster, Iface::BluetoothHid>),
    onOffItem(f::kDeviceNameBroadcasting, 100156, "<%s Broadcasting>", kAll,
              oneOf<Iface::SppSlave, Iface::SppMaster, Iface::BluetoothHid>),
    textItem(f::kDeviceName, 100140, "<Device Name>", kAll,
             oneOf<Iface::SppSlave, Iface::SppMaster>),
    onOffItem(f::kSniffMode, 100152, "<%s Sniff Mode>", kAll,
              [](const Ctx& c) { return isSpp(iface(c)) || isHid(iface(c)); }),
    textItem(f::kPinCode, 100150, "<PIN Code>", kAll,
             oneOf<Iface::SppSlave, Iface::SppMaster, Iface::BluetoothHid>),
    onOffItem(f::kSppHardwareFlowControl, 100173, "<%s BT SPP hardware flow control>",
              kAll - caps::noHardwareFlow, oneOf<Iface::SppSlave, Iface::SppMaster>),
    valueItem(f::kHidRole, 100164, "<%s HID Role>", w::kHidRole, caps::hidRole,
              [](const Ctx& c) { return isHid(iface(c)); }),
    valueItem(f::kAutoReconnect, 100168, "<Auto Reconnect Mode:%s>", w::kAutoReconnect,
              caps::autoReconnectOnHid, [](const Ctx& c) { return isHid(iface(c)); }),
    valueItem(f::kAutoReconnect, 100168, "<Auto Reconnect Mode:%s>", w::kAutoReconnect,
              kAll - caps::noAutoReconnect,
              oneOf<Iface::UsbVcomCdcHb20, Iface::UsbVcomBase, Iface::SppMaster>),
    onOffItem(f::kUtf8Convert, 100022, "<%s UTF-8 Convert>", kAll,
              [](const Ctx& c) { return isKeyboard(iface(c)); }),
    onOffItem(f::kControlCharacterOutput, 100106, "<%s Control Chararter Output>", kAll,
              [](const Ctx& c) { return isKeyboard(iface(c)); }),
    valueItem(f::kAlphabetsTransmission, 100050, "<Alphabets Transmission:%s>",
              w::kAlphabetsTransmission, kAll, [](const Ctx& c) { return isKeyboard(iface(c)); }),
    customItem(capitalLockType, kAll, [](const Ctx& c) { return isKeyboard(iface(c)); }),
    valueItem(f::kAlphabetsLayout, 100060, "<Alphabets Layout:%s>", w::kAlphabetsLayout, kAll,
              [](const Ctx& c) { return isKeyboard(iface(c)); }),
    onOffItem(f::kAlternateComposing, 100056, "<%s Alt Composing>", kAll,
              oneOf<Iface::KeyboardWedge>),
    valueItem(f::kDigitsTransmission, 100040, "<Digits Transmission:%s>", w::kDigitsTransmission,
              kAll, [](const Ctx& c) { return isKeyboard(iface(c)); }),
    valueItem(f::kCapitalLockState, 100052, "<%s>", kCapitalLockStateCaptions, kAll,
              [](const Ctx& c) { return isKeyboard(iface(c)); }),
    customItem(digitsLayout, kAll, [](const Ctx& c) { return isKeyboard(iface(c)); }),
    onOffItem(f::kLaptopSupport, 100058, "<%s Laptop Support>", kAll, oneOf<Iface::KeyboardWedge>),
    customItem(baudRate, kAll, oneOf<Iface::Rs232>),
    valueItem(f::kDataBit, 100092, "<Data Bit:%s>", w::kDataBit, kAll, oneOf<Iface::Rs232>),
    customItem(parity, kAll, oneOf<Iface::Rs232>),
    valueItem(f::kStopBit, 100098, "<Stop Bit:%s>", w::kStopBit, kAll, oneOf<Iface::Rs232>),
    valueItem(f::kFlowControl, 100094, "<Flow Control:%s>", w::kFlowControl, kAll,
              oneOf<Iface::Rs232>),
    decimalItem(f::kInterCharacterDelay, 100011, "<Inter-Character Delay>", kAll,
                [](const Ctx& c) {
                  const Iface k = iface(c);
                  return k == Iface::Rs232 || k == Iface::KeyboardWedge || hidGroupA(c) ||
                         hidGroupB(c);
                }),
    fixedItem(f::kKanjiTransmission, 100067, "<Kanji Transmission>", kAll,
              [](const Ctx& c) {
                return (iface(c) == Iface::KeyboardWedge && caps::kanjiOnWedge.contains(c.model)) ||
                       (hidGroupB(c) && caps::kanjiOnHid.contains(c.model));
              }),
    valueItem(f::kSpecialKeyboardFeature, 100018, "<%s Special Keyboard Feature>",
              w::kSpecialKeyboardFeature, kAll,
              [](const Ctx& c) {
                const bool usual = caps::specialKeyboard.contains(c.model);
                return (iface(c) == Iface::KeyboardWedge && usual) || (hidGroupB(c) && usual) ||
                       (hidGroupA(c) && caps::dateTimeStamp.contains(c.model));
              }),
    decimalItem(f::kPollingInterval, 100184, "<Polling Interval>", kAll - caps::noPolling,
                oneOf<Iface::UsbHidBase, Iface::DirectUsbHid>),
    decimalItem(f::kInterFunctionDelay, 100012, "<Inter-Function Delay>", kAll,
                [](const Ctx& c) {
                  const Iface k = iface(c);
                  return k == Iface::Rs232 || isKeyboard(k) || isSpp(k) || isVcom(k);
                }),
    onOffItem(f::kAckNakErrorBeep, 100014, "<%s ACK/NAK Error Beep>", kAll,
              [](const Ctx& c) {
                const Iface k = iface(c);
                return k == Iface::Rs232 || isSpp(k) || isVcom(k);
              }),
    decimalItem(f::kAckNakTimeout, 100013, "<ACK/NAK Timeout>", kAll,
                [](const Ctx& c) {
                  const Iface k = iface(c);
                  return k == Iface::Rs232 || isSpp(k) || isVcom(k);
                }),
    valueItem(f::kCharacterTransmitMode, 100064, "<Transmit : %s>", w::kCharacterTransmitMode, kAll,
              [](const Ctx& c) { return isHid(iface(c)); }),
    onOffItem(f::kSspMode, 100160, "<%s SSP Mode>", caps::sspMode,
              oneOf<Iface::SppSlave, Iface::SppMaster, Iface::BluetoothHid>),
    onOffItem(f::kFastKeypad, 101022, "<%s Fast Keypad for iPhone/iPad>", caps::hidRole,
              oneOf<Iface::BluetoothHid>),
    valueItem(f::kTransmitSpeed, 100162, "<%s Transmit Speed>", w::kTransmitSpeed, caps::hidRole,
              oneOf<Iface::BluetoothHid>),
};

const char* interfaceHeader(const Ctx& c) {
  const bool dual = caps::dualInterface.contains(c.model);
  switch (iface(c)) {
    case Iface::KeyboardWedge:
      return "Interface Settings : Keyboard Wedge";
    case Iface::DirectUsbHid:
      return "Interface Settings : Direct USB HID";
    case Iface::UsbHidBase:
      if (dual) return "Primary Interface Settings : USB HID via HB20";
      if (caps::viaHb20.contains(c.model)) return "Interface Settings : USB HID via HB20";
      if (caps::viaCradle.contains(c.model)) return "Interface Settings : USB HID via Cradle";
      return "Interface Settings : USB HID via HB30";
    default:
      return dual ? "Primary Interface Settings" : "Interface Settings";
  }
}

// ---------------------------------------------------------------- second interface

const Item kSecondVcom[] = {
    decimalItem(f::kInterFunctionDelay, 100012, "<Inter-Function Delay>"),
    decimalItem(f::kAckNakTimeout, 100013, "<ACK/NAK Timeout>"),
    onOffItem(f::kAckNakErrorBeep, 100014, "<%s ACK/NAK Error Beep>"),
    decimalItem(f::kSendDataTimeout, 101024, "<Send Data Timeout>"),
};

const Item kSecondHid[] = {
    onOffItem(f::kUtf8Convert, 100022, "<%s UTF-8 Convert>"),
    onOffItem(f::kControlCharacterOutput, 100106, "<%s Control Chararter Output>"),
    valueItem(f::kAlphabetsTransmission, 100050, "<Alphabets Transmission:%s>",
              w::kAlphabetsTransmission),
    customItem(capitalLockType),
    valueItem(f::kAlphabetsLayout, 100060, "<Alphabets Layout:%s>", w::kAlphabetsLayout),
    valueItem(f::kDigitsTransmission, 100040, "<Digits Transmission:%s>", w::kDigitsTransmission),
    valueItem(f::kCapitalLockState, 100052, "<%s>", kCapitalLockStateCaptions),
    customItem(digitsLayout),
    decimalItem(f::kInterCharacterDelay, 100011, "<Inter-Character Delay>"),
    decimalItem(f::kPollingInterval, 100184, "<Polling Interval>", caps::dateTimeStamp),
    decimalItem(f::kInterFunctionDelay, 100012, "<Inter-Function Delay>"),
    valueItem(f::kCharacterTransmitMode, 100064, "<Transmit : %s>", w::kCharacterTransmitMode),
    decimalItem(f::kSendDataTimeout, 101024, "<Send Data Timeout>"),
};

void secondInterface(const Ctx& c, std::vector<Group>& out) {
  if (!caps::dualInterface.contains(c.model)) return;
  const unsigned now = c.v(f::kSecondInterface);
  const SecondaryEntry* entry = secondaryEntry(c.model, now);
  const Iface kind = entry ? entry->kind : Iface::None;
  Group g;
  if (!c.differs(f::kSecondInterface)) {
    if (kind != Iface::DirectUsbVcom) return;
    g.header = header("Second Interface Settings : Direct USB VCOM");
    g.body = emitAll(c, kSecondVcom);
  } else if (kind == Iface::DirectUsbVcomCdc) {
    g.header = header("Second Interface Settings : Direct USB VCOM_CDC");
    g.body = "100010<Direct USB VCOM_CDC>" + emitAll(c, kSecondVcom);
  } else if (kind == Iface::DirectUsbHid) {
    // The second list numbers its HID keyboards after its VCOM entries; the keyboard number
    // entered is the one of a direct USB HID primary interface (64 + keyboard).
    const unsigned keyboard = now - entry->firstCode;
    g.header = header("Second Interface Settings : Direct USB HID");
    g.body = token(100009, "<%s>", w::kHidKeyboard.word(keyboard)) + decimalDigits(64 + keyboard) +
             kValidateToken + emitAll(c, kSecondHid);
  } else if (kind == Iface::DirectUsbVcom) {
    g.header = header("Second Interface Settings : Direct USB VCOM");
    g.body = "100008<Direct USB VCOM>" + emitAll(c, kSecondVcom);
  } else {
    g.header = header("Second Interface Settings");
  }
  out.push_back(std::move(g));
}

}  // namespace

void scannerGroups(const Ctx& c, std::vector<Group>& out) {
  out.push_back({header("Scanner Settings"), emitAll(c, kScanner)});
}

void interfaceGroups(const Ctx& c, std::vector<Group>& out) {
  out.push_back({header(interfaceHeader(c)), emitAll(c, kInterface)});
  secondInterface(c, out);
}

}  // namespace veltrix::sheet::detail
