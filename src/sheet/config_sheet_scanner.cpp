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
  // Linear check of the current scanning mode against each listed mode. It returns on the first
  // match, and gives false when the list is empty or nothing matches.
  for (unsigned m : modes)
    if (c.scanningMode() == m) return true;
  return false;
}

// True only when both hold: the model is in the set that reports the auto power off ignore switch,
// and the current mode is one that ignoresScanMode accepts. The kAutoPowerOff condition below
// depends on it.
bool apoIgnoreShown(const Ctx& c) {
  return caps::autoPowerOffIgnoreReported.contains(c.model) &&
         scanmode::ignoresScanMode(c.scanningMode());
}

// Writes nothing outside multicode mode. Inside it, the body is written when the scanning mode
// field differs from its default or when region data is present. It then goes out as one token:
// the fixed code, then the body built from doc.extra, then the caption.
std::string multicodeSetting(const Ctx& c) {
  if (!c.multicodeMode()) return {};
  // Region data counts as present whenever the extra block differs from a value-initialised
  // ExtraBlock.
  const bool regions = c.doc.extra != ExtraBlock{};
  // With the scanning mode unchanged and no region data, no multicode token is written.
  if (!c.differs(f::kScanningMode) && !regions) return {};
  return "109800" + multicodeSettingBody(c.doc.extra) + "<Multicode Setting>";
}

namespace st = setting;

// Shared condition for the three auto sense rows that only need the switch. The detection level
// row also needs kAutoSenseDetectBy.
bool autoSenseOn(const Ctx& c) { return c.on(f::kAutoSense); }

// Rows of the scanner group in the order they are listed. A lambda or function passed after a
// setting is the condition on the current context for that row. Rows without one carry no
// condition here.
const Item kScanner[] = {
    settingItem(st::kScanningMode),
    customItem(multicodeSetting),
    settingItem(st::kSameBarcode, [](const Ctx& c) { return c.multicodeMode(); }),
    settingItem(st::kMulticodeRedundancy, [](const Ctx& c) { return c.multicodeMode(); }),
    settingItem(st::kReadingRedundancy, [](const Ctx& c) { return !c.multicodeMode(); }),
    // Written in every scanning mode: the scanner keeps the delay for when the mode needs it.
    settingItem(st::kReReadDelay),
    settingItem(st::kContinuousDecodingDelay,
                [](const Ctx& c) { return modeIs(c, {scanmode::kContinuous}); }),
    settingItem(st::kAimingTimeout, [](const Ctx& c) { return modeIs(c, {scanmode::kAiming}); }),
    settingItem(st::kScanningTimeout,
                [](const Ctx& c) {
                  // Only these four modes take a scanning timeout. For example, continuous mode
                  // has none and gets its own decoding delay row above.
                  return modeIs(c, {scanmode::kAutoOff, scanmode::kAutoPowerOff, scanmode::kLaser,
                                    scanmode::kAiming});
                }),
    settingItem(st::kAutoPowerOffIgnoreScanningMode,
                [](const Ctx& c) { return scanmode::ignoresScanMode(c.scanningMode()); }),
    settingItem(st::kAutoPowerOff,
                [](const Ctx& c) {
                  // Auto power off is written when the ignore switch does not apply to this model
                  // and mode. When the switch does apply, the row is written only while the switch
                  // is on.
                  return !apoIgnoreShown(c) || c.on(f::kAutoPowerOffIgnoreScanningMode);
                }),
    settingItem(st::kBeepFrequency),
    settingItem(st::kBeepLength),
    settingItem(st::kBeeperVolume),
    settingItem(st::kLowBatteryAlarm),
    settingItem(st::kReadNegativeBarcode),
    settingItem(st::kNoReadSupport),
    settingItem(st::kCcdAlwaysActive),
    settingItem(st::kAutoSense),
    settingItem(st::kAutoSensePerformance, autoSenseOn),
    settingItem(st::kAutoSenseAutoPowerOn, autoSenseOn),
    settingItem(st::kAutoSenseDetectBy, autoSenseOn),
    settingItem(st::kAutoSenseDetectionLevel,
                [](const Ctx& c) { return c.on(f::kAutoSense) && c.on(f::kAutoSenseDetectBy); }),
    settingItem(st::kGoodReadLed),
    settingItem(st::kGoodReadLedDuration, [](const Ctx& c) { return c.on(f::kGoodReadLed); }),
    settingItem(st::kMemoryMode),
    settingItem(st::kMemoryModeDataDelay, [](const Ctx& c) { return c.on(f::kMemoryMode); }),
    settingItem(st::kCenteringWindow),
    settingItem(st::kCenteringLeft, [](const Ctx& c) { return c.on(f::kCenteringWindow); }),
    settingItem(st::kCenteringRight, [](const Ctx& c) { return c.on(f::kCenteringWindow); }),
    settingItem(st::kTransmitBuffer),
    settingItem(st::kDecodeNoWaitSending),
    settingItem(st::kPowerSavingDuration),
    settingItem(st::kPagerBeepDuration),
    settingItem(st::kGoodReadVibrator),
    settingItem(st::kVibratorDuration, [](const Ctx& c) { return c.on(f::kGoodReadVibrator); }),
    settingItem(st::kPicklistMode),
    settingItem(st::kHardwareReset),
    settingItem(st::kDeleteKeyFunction),
};

// ---------------------------------------------------------------- interfaces

using Iface = InterfaceKind;

// Every interface condition in this file derives the interface kind from byte 0 of the current
// data. A change to that byte therefore reshapes the whole interface group.
Iface iface(const Ctx& c) { return interfaceKindOf(c.cur[0]); }

// Short HID option set, as decided by hidShortOptions for this model and the current interface.
bool hidGroupA(const Ctx& c) { return hidShortOptions(c.model, iface(c)); }
// Full HID option set. The Kanji and special keyboard rows test this separately from the short
// set.
bool hidGroupB(const Ctx& c) { return hidFullOptions(c.model, iface(c)); }

// The keyboard a keyboard interface code selects, and the number the sheet enters for it.
struct KeyboardChoice {
  // Word from the wedge or HID keyboard value list; left empty for interfaces without a keyboard.
  std::string name;
  // Number written as decimal digits after the selection token.
  unsigned number;
};
// Maps a raw interface code to its keyboard word and entry number. Wedge codes are entered as they
// are. HID codes are first reduced to a keyboard type by subtracting the first code of their own
// kind. That type is then re-based onto the Bluetooth HID range. Example: a code 3 above the first
// code of its kind's range gives type 3, entered as the Bluetooth HID first code plus 3.
KeyboardChoice keyboardOf(unsigned code) {
  // The cast keeps only the low byte, matching how iface reads byte 0.
  switch (interfaceKindOf(static_cast<uint8_t>(code))) {
    case Iface::KeyboardWedge:
      return {w::kWedgeKeyboard.word(code), code};
    case Iface::BluetoothHid:
    case Iface::UsbHidBase:
    case Iface::DirectUsbHid: {
      // The sheet enters every HID keyboard by its Bluetooth HID code (64 + keyboard type).
      const Iface kind = interfaceKindOf(static_cast<uint8_t>(code));
      // The unsigned subtraction relies on code lying at or above the first code of its own kind.
      const unsigned type = code - interfaceCodes(kind).first;
      return {w::kHidKeyboard.word(type), interfaceCodes(Iface::BluetoothHid).first + type};
    }
    default:
      // Non-keyboard kinds give an empty name and number 0, because the struct is
      // value-initialised.
      return {};
  }
}

// HB20 membership is tested first, so a model in both sets is named HB20. Models in neither set
// fall through to HB30.
std::string cradleName(int model) {
  if (caps::viaHb20.contains(model)) return "HB20";
  if (caps::viaCradle.contains(model)) return "Cradle";
  return "HB30";
}

// Writes nothing unless the interface byte differs from its default. Non-keyboard kinds then get
// one fixed token each. The four keyboard kinds build a selection token with the keyboard word,
// then the keyboard number as digits, then the validate token.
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
      // The cradle part of the caption depends on the model only, through cradleName.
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
      // Entries 1 to 4 pair with wedge, Bluetooth HID, USB HID base and direct USB HID, in the
      // order of the conditional chain below.
      static constexpr int kSelect[] = {0, 100000, 100006, 100005, 100009};
      // iface reads the same byte as code, so k is the kind this case already matched.
      const Iface k = iface(c);
      // Only the four keyboard kinds reach this case, so index 4 stands for direct USB HID.
      const int select = kSelect[k == Iface::KeyboardWedge  ? 1
                                 : k == Iface::BluetoothHid ? 2
                                 : k == Iface::UsbHidBase   ? 3
                                                            : 4];
      const KeyboardChoice kb = keyboardOf(code);
      // Example: a wedge code gives token 100000 with the wedge keyboard word, then the code
      // itself as digits, then the validate token.
      return token(select, "<%s>", kb.name) + decimalDigits(kb.number) + kValidateToken;
    }
    case Iface::None:
      return {};
  }
  // Reached only by enum values that no case lists.
  return {};
}

// The effective baud rate: byte 71 bits 1-2 override byte 70 with 4800 bps.
std::string baudRate(const Ctx& c) {
  // was4800 counts the default flag only when inBlock(71) holds; otherwise it is taken as off.
  const bool is4800 = c.v(f::kBaud4800) != 0;
  const bool was4800 = c.inBlock(71) && c.def.get(f::kBaud4800) != 0;
  const unsigned rate = c.v(f::kBaudRate);
  // Nothing is written when the 4800 flag is unchanged and either stays on or the rate is
  // unchanged. Example: the flag goes from on to off with an unchanged rate, and the rate token is
  // still written so the scanner leaves 4800.
  if (is4800 == was4800 && (is4800 || !c.differs(f::kBaudRate))) return {};
  if (is4800) return "100100<Baud Rate:4800 bps>";
  // The code is 100080 plus the rate value; for example, rate 3 writes 100083 with the word for
  // value 3.
  return token(100080 + static_cast<int>(rate), "<Baud Rate:%s bps>", w::kBaudRate.word(rate));
}

// Parity codes follow the page's list ("None", "Even", "Odd"); value 1 also reads "None".
std::string parity(const Ctx& c) {
  // Folds raw values 0 to 3 onto the page's three entries, with 0 and 1 both at index 0.
  static constexpr int kIndex[] = {0, 0, 1, 2};
  const unsigned now = c.v(f::kParity), was = c.def.get(f::kParity);
  // Comparing folded indices means a change between raw 0 and 1 writes nothing.
  if (kIndex[now] == kIndex[was]) return {};
  // Example: raw value 3 folds to index 2 and writes code 100091 with the word for value 3.
  return token(100089 + kIndex[now], "<Parity:%s>", w::kParity.word(now));
}

// Value 1 of the capital lock type and the digits layout reads "Normal", like 0.
std::string normalisedValue(const Ctx& c, Field fd, int code, const ValueList& words) {
  // Value 1 is folded onto 0 before any comparison or code is computed.
  auto norm = [](unsigned v) { return v == 1 ? 0u : v; };
  const unsigned now = norm(c.v(fd));
  // Nothing is written when the field's byte is outside the block or the folded values match.
  // Example: a default of 0 and a current value of 1 both fold to 0.
  if (!c.inBlock(fd.byte) || now == norm(c.def.get(fd))) return {};
  // The code is the base plus the folded value, so code base+1 is never written.
  return token(code + static_cast<int>(now), "<%s>", words.word(now));
}
std::string capitalLockType(const Ctx& c) {
  return normalisedValue(c, f::kCapitalLockType, 100042, w::kCapitalLockType);
}
std::string digitsLayout(const Ctx& c) {
  return normalisedValue(c, f::kDigitsLayout, 100046, w::kDigitsLayout);
}

// A fold expression over the kinds. Each instantiation is a plain function, so it can be passed as
// a row condition just like the named predicates.
template <Iface... Kinds>
bool oneOf(const Ctx& c) {
  const Iface k = iface(c);
  return ((k == Kinds) || ...);
}

// Covers every keyboard kind that isKeyboard accepts. oneOf<Iface::KeyboardWedge> picks out the
// wedge alone.
bool keyboardShown(const Ctx& c) { return isKeyboard(iface(c)); }
// RS232, SPP or VCOM kinds: the interfaces that carry the ACK/NAK rows.
bool serialShown(const Ctx& c) {
  const Iface k = iface(c);
  return k == Iface::Rs232 || isSpp(k) || isVcom(k);
}

// Rows of the primary interface group. The selection token comes right after cable auto detection
// and ahead of every interface-specific row.
const Item kInterface[] = {
    // RX16 too: its Interface page edits the switch and its defaults set it, so a change there
    // must reach the scanner even though the report leaves the line out on RX16.
    settingItem(st::kCableAutoDetection),
    customItem(interfaceSelection),
    settingItem(st::kMarginTime, oneOf<Iface::Wand>),
    settingItem(st::kModuleTime, oneOf<Iface::Wand>),
    settingItem(st::kNormalState, oneOf<Iface::Wand>),
    settingItem(st::kBarState, oneOf<Iface::Wand>),
    settingItem(st::kAuthentication, oneOf<Iface::SppSlave, Iface::SppMaster, Iface::BluetoothHid>),
    settingItem(st::kDeviceNameBroadcasting,
                oneOf<Iface::SppSlave, Iface::SppMaster, Iface::BluetoothHid>),
    textItem(f::kDeviceName, 100140, "<Device Name>", kAll,
             oneOf<Iface::SppSlave, Iface::SppMaster>),
    settingItem(st::kSniffMode, [](const Ctx& c) { return isSpp(iface(c)) || isHid(iface(c)); }),
    textItem(f::kPinCode, 100150, "<PIN Code>", kAll,
             oneOf<Iface::SppSlave, Iface::SppMaster, Iface::BluetoothHid>),
    settingItem(st::kSppHardwareFlowControl, oneOf<Iface::SppSlave, Iface::SppMaster>),
    settingItem(st::kHidRole, [](const Ctx& c) { return isHid(iface(c)); }),
    settingItem(
        st::kAutoReconnect,
        [](const Ctx& c) { return caps::autoReconnectOnHid.contains(c.model) && isHid(iface(c)); }),
    settingItem(st::kAutoReconnect,
                [](const Ctx& c) {
                  // A second row for the same auto reconnect setting. This one applies to models
                  // outside noAutoReconnect on the three listed interfaces, while the row above
                  // handles HID on its own model set.
                  return !caps::noAutoReconnect.contains(c.model) &&
                         oneOf<Iface::UsbVcomCdcHb20, Iface::UsbVcomBase, Iface::SppMaster>(c);
                }),
    settingItem(st::kUtf8Convert, keyboardShown),
    settingItem(st::kControlCharacterOutput, keyboardShown),
    settingItem(st::kAlphabetsTransmission, keyboardShown),
    customItem(capitalLockType, kAll, keyboardShown),
    settingItem(st::kAlphabetsLayout, keyboardShown),
    settingItem(st::kAlternateComposing, oneOf<Iface::KeyboardWedge>),
    settingItem(st::kDigitsTransmission, keyboardShown),
    settingItem(st::kCapitalLockState, keyboardShown),
    customItem(digitsLayout, kAll, keyboardShown),
    settingItem(st::kLaptopSupport, oneOf<Iface::KeyboardWedge>),
    customItem(baudRate, kAll, oneOf<Iface::Rs232>),
    settingItem(st::kDataBit, oneOf<Iface::Rs232>),
    customItem(parity, kAll, oneOf<Iface::Rs232>),
    settingItem(st::kStopBit, oneOf<Iface::Rs232>),
    settingItem(st::kFlowControl, oneOf<Iface::Rs232>),
    settingItem(st::kInterCharacterDelay,
                [](const Ctx& c) {
                  // Inter-character delay applies to RS232, the wedge, and either HID option set.
                  const Iface k = iface(c);
                  return k == Iface::Rs232 || k == Iface::KeyboardWedge || hidGroupA(c) ||
                         hidGroupB(c);
                }),
    settingItem(st::kKanjiTransmission,
                [](const Ctx& c) {
                  // Kanji follows separate model sets for the wedge and for full-option HID.
                  // Short-option HID never gets it.
                  return (iface(c) == Iface::KeyboardWedge &&
                          caps::kanjiOnWedge.contains(c.model)) ||
                         (hidGroupB(c) && caps::kanjiOnHid.contains(c.model));
                }),
    settingItem(st::kSpecialKeyboardFeature,
                [](const Ctx& c) {
                  // The usual special keyboard set applies to the wedge and to full-option HID.
                  // Short-option HID takes its models from the date/time stamp set instead.
                  const bool usual = caps::specialKeyboard.contains(c.model);
                  return (iface(c) == Iface::KeyboardWedge && usual) || (hidGroupB(c) && usual) ||
                         (hidGroupA(c) && caps::dateTimeStamp.contains(c.model));
                }),
    settingItem(st::kPollingInterval, oneOf<Iface::UsbHidBase, Iface::DirectUsbHid>),
    settingItem(st::kInterFunctionDelay,
                [](const Ctx& c) {
                  const Iface k = iface(c);
                  // Wider than serialShown, since every keyboard kind is included as well.
                  return k == Iface::Rs232 || isKeyboard(k) || isSpp(k) || isVcom(k);
                }),
    settingItem(st::kAckNakErrorBeep, serialShown),
    settingItem(st::kAckNakTimeout, serialShown),
    settingItem(st::kCharacterTransmitMode, [](const Ctx& c) { return isHid(iface(c)); }),
    settingItem(st::kSspMode, oneOf<Iface::SppSlave, Iface::SppMaster, Iface::BluetoothHid>),
    settingItem(st::kFastKeypad, oneOf<Iface::BluetoothHid>),
    settingItem(st::kTransmitSpeed, oneOf<Iface::BluetoothHid>),
};

// Wedge and direct USB HID headings never carry the Primary prefix. USB HID base on a
// dual-interface model always reads "via HB20", whatever the cradle sets say. Otherwise the cradle
// is chosen in the same HB20, Cradle, HB30 order as cradleName.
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
    settingItem(st::kInterFunctionDelay),
    settingItem(st::kAckNakTimeout),
    settingItem(st::kAckNakErrorBeep),
    settingItem(st::kSendDataTimeout),
};

// HID rows of the second interface. Unlike the primary list they carry no interface conditions,
// since the keyboard branch of secondInterface is the only place that writes them.
const Item kSecondHid[] = {
    settingItem(st::kUtf8Convert),
    settingItem(st::kControlCharacterOutput),
    settingItem(st::kAlphabetsTransmission),
    customItem(capitalLockType),
    settingItem(st::kAlphabetsLayout),
    settingItem(st::kDigitsTransmission),
    settingItem(st::kCapitalLockState),
    customItem(digitsLayout),
    settingItem(st::kInterCharacterDelay),
    // The second interface's polling interval has models of its own.
    decimalItem(f::kPollingInterval, st::kPollingInterval.sheet.code,
                st::kPollingInterval.sheet.caption, caps::dateTimeStamp),
    settingItem(st::kInterFunctionDelay),
    settingItem(st::kCharacterTransmitMode),
    settingItem(st::kSendDataTimeout),
};

// Runs only for dual-interface models and adds at most one group after the primary one. With the
// second-interface byte unchanged, only direct USB VCOM gets a group: its VCOM rows, with no
// selection token. A changed byte writes the selection token for the new kind followed by its
// rows.
void secondInterface(const Ctx& c, std::vector<Group>& out) {
  if (!caps::dualInterface.contains(c.model)) return;
  const unsigned now = c.v(f::kSecondInterface);
  // The entry can be null, and then the kind is None and the last branch adds only a header.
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
    // Unknown or None kinds still push a group, with an empty body.
    g.header = header("Second Interface Settings");
  }
  out.push_back(std::move(g));
}

}  // namespace

// One group holding every scanner row that emitAll writes from kScanner.
void scannerGroups(const Ctx& c, std::vector<Group>& out) {
  out.push_back({header("Scanner Settings"), emitAll(c, kScanner)});
}

// The primary group is pushed first, so any second-interface group always follows it.
void interfaceGroups(const Ctx& c, std::vector<Group>& out) {
  out.push_back({header(interfaceHeader(c)), emitAll(c, kInterface)});
  secondInterface(c, out);
}

}  // namespace veltrix::sheet::detail
