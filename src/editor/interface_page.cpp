/*
 * Edits the interface part of the settings block: byte 0 (the primary interface plus its keyboard
 * type), the secondary interface field on dual-interface models, and the parameters of every
 * interface, with the remote MAC kept in the document beside the block. fill() reads the block
 * into the controls and the page's indexes, remembers the loaded values that hidden controls must
 * write back, and then calls showInterface(true) to choose which optional controls are visible and
 * enabled. apply() calls storeInterface() and then storeFields(), and storeFields() relies on the
 * visibility that showInterface() last set. Switching between the primary and secondary radio
 * stores the page and fills it again, so only one side is edited at a time.
 */
#include "editor/interface_page.h"

#include <string>

#include "editor/grid_editor.h"
#include "editor/setting_controls.h"
#include "editor/store.h"
#include "model/caps.h"
#include "model/factory_reset.h"
#include "model/settings.h"
#include "model/values.h"

namespace veltrix::editor {

namespace {

using K = InterfaceKind;

// Combo position of "4800 bps", which has no rate code of its own: it sets the separate 4800
// switch, and later positions store one less. For example, "2400 bps" at position 6 stores code 5,
// and code 5 selects position 6 when loaded.
constexpr int kBaud4800Position = 5;

// Controls that only some interfaces show; all are hidden before an interface shows its own.
constexpr const char* kOptional[] = {"keyboardType",
                                     "alphabetsTransmission",
                                     "capitalLockType",
                                     "alphabetsLayout",
                                     "alternateComposing",
                                     "digitsTransmission",
                                     "capitalLockState",
                                     "digitsLayout",
                                     "utf8",
                                     "controlCharacters",
                                     "interCharacterDelay",
                                     "interFunctionDelay",
                                     "laptop",
                                     "kanjiKeyboard",
                                     "kanjiHid",
                                     "kanjiSerial",
                                     "specialKeyboardWedge",
                                     "specialKeyboardHid",
                                     "authHid",
                                     "broadcastHid",
                                     "sniffHid",
                                     "pinHid",
                                     "characterTransmitMode",
                                     "deviceNameHid",
                                     "role",
                                     "transmitSpeed",
                                     "fastKeypad",
                                     "sspMode",
                                     "baudRate",
                                     "dataBit",
                                     "parity",
                                     "stopBit",
                                     "flowControl",
                                     "ackNakTimeout",
                                     "ackNakBeep",
                                     "marginTime",
                                     "moduleTime",
                                     "normalState",
                                     "barState",
                                     "authSpp",
                                     "broadcastSpp",
                                     "sniffSpp",
                                     "pinSpp",
                                     "hardwareFlow",
                                     "deviceNameSpp",
                                     "macAddress",
                                     "autoReconnect",
                                     "pollingInterval",
                                     "sendDataTimeout"};

namespace rows = setting;

// Controls that show and store their field as it stands.
constexpr const rows::Setting* kPlainInterfaceRows[] = {
    &rows::kAlphabetsTransmission,
    &rows::kCapitalLockType,
    &rows::kAlphabetsLayout,
    &rows::kAlternateComposing,
    &rows::kDigitsTransmission,
    &rows::kCapitalLockState,
    &rows::kDigitsLayout,
    &rows::kInterFunctionDelay,
    &rows::kInterCharacterDelay,
    &rows::kLaptopSupport,
    &rows::kDataBit,
    &rows::kParity,
    &rows::kStopBit,
    &rows::kFlowControl,
    &rows::kAckNakErrorBeep,
    &rows::kAckNakTimeout,
    &rows::kMarginTime,
    &rows::kModuleTime,
    &rows::kNormalState,
    &rows::kBarState,
    &rows::kAutoReconnect,
    &rows::kControlCharacterOutput,
};
// Controls shown as they stand but stored by the interface rules of storeFields().
constexpr const rows::Setting* kGatedInterfaceRows[] = {
    &rows::kSspMode,
    &rows::kTransmitSpeed,
    &rows::kHidRole,
    &rows::kSppHardwareFlowControl,
    &rows::kCharacterTransmitMode,
    &rows::kCableAutoDetection,
    &rows::kSendDataTimeout,
    &rows::kPollingInterval,
    &rows::kFastKeypad,
};

// The keyboard-emulation rows, shown together by showInterface() for the wedge and for every HID
// kind.
constexpr const char* kKeyboardRows[] = {
    "keyboardType",       "alphabetsTransmission", "capitalLockType",  "alphabetsLayout",
    "alternateComposing", "digitsTransmission",    "capitalLockState", "digitsLayout"};

}  // namespace

// Returns false as soon as the keyboard type text contains the name of a listed wedge type as a
// substring, and true otherwise. Because the match is on substrings, a longer name that contains a
// listed name is blocked too.
bool utf8Available(int modelId, const std::string& text) {
  // Wedge types 0-35 and 37-40 (byte 0 = type + 1) name the layouts the scanner cannot convert.
  for (unsigned type = 0; type <= 40; ++type) {
    // Type 36 is never looked up, so its name never blocks the conversion.
    if (type == 36) continue;
    // On rx06FamilyBasic models, types 1, 2 and 31 are left out of the check, so they do not block
    // the conversion.
    if (caps::rx06FamilyBasic.contains(modelId) && (type == 1 || type == 2 || type == 31)) continue;
    // The wedge table is keyed one above the type, so type 0 is looked up as key 1.
    const char* name = values::kWedgeKeyboard.find(type + 1);
    if (name && text.find(name) != std::string::npos) return false;
  }
  return true;
}

// Control names here must match kOptional, buildLayout(), and the names used by fill(),
// showInterface() and storeFields(), because those all reach controls by name through at() and
// control().
InterfacePage::InterfacePage(Document& doc, Prompter& prompter) : Page("Interface", doc, prompter) {
  addRadio("primary", "Set Primary Interface", "side");
  addRadio("secondary", "Set Secondary Interface", "side");
  addCombo("interface", "Scanner Interface :", {});

  const int m = model();
  // Each row is built for the model read once here, so model-specific items are fixed when the
  // page is constructed.
  auto addRow = [this, m](const rows::Setting& s) -> Control& { return add(settingControl(s, m)); };
  // A second control of a row, shown in another interface's group.
  auto addCopy = [this, m](const rows::Setting& s, const char* name) -> Control& {
    // Gives the same setting a second control under another name, so the HID group and the serial
    // group each have their own copy. fill() loads every copy, and storeFields() writes back only
    // the first one that is visible.
    Control c = settingControl(s, m);
    c.name = name;
    return add(std::move(c));
  };

  // Starts with no items; fillKeyboardTypes() fills it for each interface that has a keyboard
  // table.
  addCombo("keyboardType", "Keyboard Type :", {});
  addRow(rows::kAlphabetsTransmission);
  addRow(rows::kCapitalLockType);
  addRow(rows::kAlphabetsLayout);
  addRow(rows::kAlternateComposing);
  addRow(rows::kDigitsTransmission);
  addRow(rows::kCapitalLockState);
  addRow(rows::kDigitsLayout);
  addRow(rows::kSpecialKeyboardFeature);
  addCopy(rows::kSpecialKeyboardFeature, "specialKeyboardHid");
  addRow(rows::kUtf8Convert);
  addRow(rows::kControlCharacterOutput);
  addRow(rows::kLaptopSupport);
  addRow(rows::kKanjiTransmission);
  addCopy(rows::kKanjiTransmission, "kanjiHid");
  addRow(rows::kCharacterTransmitMode);
  addRow(rows::kInterCharacterDelay);
  addRow(rows::kInterFunctionDelay);

  // Items carry their list positions, and the mapping between positions and stored codes goes
  // through kBaud4800Position.
  addCombo("baudRate", "Baud Rate :",
           indexItems({"115200 bps", "57600 bps", "38400 bps", "19200 bps", "9600 bps", "4800 bps",
                       "2400 bps", "1200 bps", "600 bps"}));
  addRow(rows::kDataBit);
  addRow(rows::kParity);
  addRow(rows::kStopBit);
  addRow(rows::kFlowControl);
  addRow(rows::kAckNakTimeout);
  addRow(rows::kAckNakErrorBeep);
  // A third kanji copy, used by RS-232, wand, SPP and VCOM; it shares a layout row with the wedge
  // and HID copies.
  addCopy(rows::kKanjiTransmission, "kanjiSerial");

  addRow(rows::kMarginTime);
  addRow(rows::kModuleTime);
  addRow(rows::kNormalState);
  addRow(rows::kBarState);

  addCheck("authHid", "Authentication");
  addCheck("broadcastHid", "Broadcasting");
  addCheck("sniffHid", "Sniff Mode");
  // Key-code edits take their capacity from the block field length. The MAC edit holds 12 key
  // codes.
  addKeyCode("pinHid", "PIN Code :", field::kPinCode.length);
  addKeyCode("deviceNameHid", "Device Name :", field::kDeviceName.length);
  addRow(rows::kHidRole);
  addRow(rows::kTransmitSpeed);
  addRow(rows::kFastKeypad);
  addRow(rows::kSspMode);

  addCheck("authSpp", "Authentication");
  addCheck("broadcastSpp", "Device Name Broadcasting");
  addCheck("sniffSpp", "Sniff Mode");
  addKeyCode("pinSpp", "PIN Code :", field::kPinCode.length);
  addKeyCode("deviceNameSpp", "Device Name :", field::kDeviceName.length);
  addRow(rows::kSppHardwareFlowControl);
  addKeyCode("macAddress", "MAC Address of Remote Device :", 12);
  addRow(rows::kAutoReconnect);

  addRow(rows::kPollingInterval);
  addRow(rows::kSendDataTimeout);
  addRow(rows::kCableAutoDetection);
  addButton("reset", "Reset");
  buildLayout();
}

// Two columns of untitled groups. A row naming several controls holds alternates of which
// showInterface() shows at most one, such as the kanji and special keyboard copies; the only
// exception is the pair of side radios.
void InterfacePage::buildLayout() {
  Layout& l = layoutData();
  l.columns = {
      LayoutColumn{{
          LayoutGroup{"", {{"primary", "secondary"}, {"interface"}}},
          LayoutGroup{"",
                      {{"keyboardType"},
                       {"alphabetsTransmission"},
                       {"capitalLockType"},
                       {"alphabetsLayout"},
                       {"alternateComposing"},
                       {"digitsTransmission"},
                       {"capitalLockState"},
                       {"digitsLayout"},
                       {"specialKeyboardWedge", "specialKeyboardHid"},
                       {"characterTransmitMode"}}},
          LayoutGroup{"", {{"baudRate"}, {"dataBit"}, {"parity"}, {"stopBit"}, {"flowControl"}}},
          LayoutGroup{"", {{"marginTime"}, {"moduleTime"}, {"normalState"}, {"barState"}}},
      }},
      LayoutColumn{{
          LayoutGroup{"",
                      {{"interCharacterDelay"},
                       {"interFunctionDelay"},
                       {"ackNakTimeout"},
                       {"ackNakBeep"},
                       {"utf8"},
                       {"controlCharacters"},
                       {"laptop"},
                       {"kanjiKeyboard", "kanjiHid", "kanjiSerial"},
                       {"cableAutoDetection"},
                       {"pollingInterval"},
                       {"sendDataTimeout"}}},
          LayoutGroup{"",
                      {{"authHid"},
                       {"broadcastHid"},
                       {"sniffHid"},
                       {"pinHid"},
                       {"deviceNameHid"},
                       {"role"},
                       {"transmitSpeed"},
                       {"fastKeypad"},
                       {"sspMode"}}},
          LayoutGroup{"",
                      {{"authSpp"},
                       {"broadcastSpp"},
                       {"sniffSpp"},
                       {"pinSpp"},
                       {"deviceNameSpp"},
                       {"hardwareFlow"},
                       {"macAddress"},
                       {"autoReconnect"}}},
      }},
  };
  l.buttons = {"reset"};
}

// Looks the side's index up in that side's list for the model. An index outside the list gives
// K::None, for example primaryIndex_ of -1 when fill() found no position for byte 0.
InterfaceKind InterfacePage::currentKind() const {
  if (secondary_) {
    const auto list = secondaryInterfaceList(model());
    if (secondaryIndex_ < 0 || secondaryIndex_ >= static_cast<int>(list.size())) return K::None;
    return list[static_cast<std::size_t>(secondaryIndex_)].kind;
  }
  const auto list = interfaceList(model());
  if (primaryIndex_ < 0 || primaryIndex_ >= static_cast<int>(list.size())) return K::None;
  return list[static_cast<std::size_t>(primaryIndex_)].kind;
}

// Item data are list positions 0, 1, 2 and so on, so the combo's selection and the side's index
// are the same number.
void InterfacePage::fillInterfaceList() {
  Control& combo = at("interface");
  combo.items.clear();
  if (secondary_) {
    int i = 0;
    for (const auto& e : secondaryInterfaceList(model())) combo.items.push_back({e.name, i++});
    combo.selection = secondaryIndex_;
  } else {
    int i = 0;
    for (const auto& e : interfaceList(model())) combo.items.push_back({e.name, i++});
    combo.selection = primaryIndex_;
  }
  // A stored index past the end of the list is shown as no selection rather than left out of
  // range.
  if (combo.selection >= static_cast<int>(combo.items.size())) combo.selection = -1;
}

// Rebuilds the keyboard type list for the interface's table; `keep` is the type to select.
void InterfacePage::fillKeyboardTypes(InterfaceKind kind, int keep) {
  // With no table the combo stays empty with no selection. The wedge has 44 candidate types, keyed
  // k + 1 in its table; HID has 27, keyed k. Types the model hides, or that have no name, are
  // skipped, so item data can have gaps; each item's data is the type number that storeInterface()
  // adds to the entry's first code.
  Control& combo = at("keyboardType");
  const ValueList* table = keyboardList(kind);
  keyboardTable_ = table;
  combo.items.clear();
  combo.selection = -1;
  if (!table) return;
  const bool wedge = kind == K::KeyboardWedge;
  const int count = wedge ? 44 : 27;
  for (int k = 0; k < count; ++k) {
    const bool shown = wedge ? wedgeKeyboardShown(model(), k) : hidKeyboardShown(model(), k);
    const char* name = table->find(static_cast<unsigned>(wedge ? k + 1 : k));
    if (shown && name) combo.items.push_back({name, k});
  }
  selectByData(combo, keep);
}

// The switch is enabled only on a keyboard interface whose selected type passes utf8Available().
// With no selection the text checked is empty.
void InterfacePage::updateUtf8() {
  Control& utf8 = at("utf8");
  const Control& type = control("keyboardType");
  const std::string text =
      type.selection >= 0 ? type.items[static_cast<std::size_t>(type.selection)].text : "";
  utf8.enabled = keyboardInterface() && utf8Available(model(), text);
}

// The interface change handler: shows the groups of the interface now selected.
void InterfacePage::showInterface(bool loading) {
  const int m = model();
  const K kind = currentKind();

  // Keyboard type: loaded from the block, kept across interfaces of the same table, else the
  // first type.
  if (keyboardList(kind)) {
    // The default is 0, the first type, used when neither loading nor a kept table applies.
    int keep = 0;
    if (loading) {
      if (secondary_) {
        const auto list = secondaryInterfaceList(m);
        // On the secondary side the type is the stored code minus the entry's first code. For
        // example, a first code of 20 and a stored code of 23 give type 3.
        keep = static_cast<int>(doc().block.get(field::kSecondInterface)) -
               list[static_cast<std::size_t>(secondaryIndex_)].firstCode;
      } else {
        keep = doc().block[0] - interfaceCodes(kind).first;
        // If byte 0 decodes to another kind but the wedge is what is shown, the type is byte 0
        // minus 1, matching the wedge table's offset of one.
        if (kind == K::KeyboardWedge && interfaceKindOf(doc().block[0]) != kind)
          keep = doc().block[0] - 1;  // unnamed codes read as a wedge type
      }
    } else if (keyboardList(kind) == keyboardTable_) {
      keep = control("keyboardType").selectedData(0);
    }
    fillKeyboardTypes(kind, keep);
  } else {
    // Cleared so that a later interface with a table does not treat its list as already shown.
    keyboardTable_ = nullptr;
  }

  // Every optional control is hidden first, so only what the branches below show stays visible.
  // cableAutoDetection is not in the list; its visibility is set by fill().
  for (const char* name : kOptional) at(name).visible = false;
  // Each call sets enabled as well as visible, so a later call on the same name overrides an
  // earlier enabled state; the order of the calls below matters.
  auto show = [this](std::initializer_list<const char*> names, bool enabled = true) {
    for (const char* n : names) {
      at(n).visible = true;
      at(n).enabled = enabled;
    }
  };

  if (kind == K::KeyboardWedge || isHid(kind)) {
    for (const char* n : kKeyboardRows) show({n});
    show({"utf8", "controlCharacters", "interCharacterDelay", "interFunctionDelay"});
    // Set after the keyboard rows are shown, so this override is what sticks. On HID the row is
    // visible but disabled.
    at("alternateComposing").enabled = kind == K::KeyboardWedge;
    if (kind == K::KeyboardWedge) {
      show({"laptop", "kanjiKeyboard", "specialKeyboardWedge"});
    } else {
      const bool bluetooth = kind == K::BluetoothHid;
      // The Bluetooth switches appear on every HID kind but can be changed only on Bluetooth HID.
      // storeFields() writes the loaded value for disabled boxes.
      show({"authHid", "broadcastHid", "sniffHid", "pinHid"}, bluetooth);
      show({"characterTransmitMode", "kanjiHid"});
      if (caps::specialKeyboardOnHid.contains(m)) show({"specialKeyboardHid"});
    }
  } else if (kind == K::Rs232) {
    show({"baudRate", "dataBit", "parity", "stopBit", "flowControl", "interCharacterDelay",
          "interFunctionDelay", "ackNakTimeout", "ackNakBeep", "kanjiSerial"});
  } else if (kind == K::Wand) {
    show({"marginTime", "moduleTime", "normalState", "barState", "kanjiSerial"});
  } else if (isSpp(kind) || isVcom(kind)) {
    const bool vcom = isVcom(kind);
    // Shown but disabled on USB VCOM, where this group serves the VCOM interface.
    show({"authSpp", "broadcastSpp", "pinSpp"}, !vcom);
    show({"interFunctionDelay", "ackNakTimeout", "ackNakBeep", "kanjiSerial"});
    if (!vcom && !caps::noHardwareFlow.contains(m)) show({"hardwareFlow"});
    if (caps::bluetooth.contains(m) && (isSpp(kind) || kind == K::UsbVcomBase)) show({"sniffSpp"});
    // The MAC address and auto reconnect appear only for SPP master on the primary side.
    if (!secondary_ && kind == K::SppMaster) {
      show({"macAddress"});
      if (!caps::noAutoReconnect.contains(m)) show({"autoReconnect"});
    }
  }

  // The polling row follows the model's capability sets and the side. On the secondary side it is
  // keyed to the date-time stamp capability.
  const bool pollingShown =
      (kind == K::DirectUsbHid && !secondary_ && caps::pollingDirectHid.contains(m)) ||
      (kind == K::UsbHidBase && caps::pollingBaseHid.contains(m)) ||
      (kind == K::DirectUsbHid && secondary_ && caps::dateTimeStamp.contains(m));
  if (pollingShown) show({"pollingInterval"});

  if (caps::deviceName.contains(m) && !secondary_) {
    if (kind == K::BluetoothHid || kind == K::UsbHidBase)
      show({"deviceNameHid"}, kind == K::BluetoothHid);
    // The SPP group's edit, disabled where that group serves USB VCOM.
    if (isSpp(kind) || kind == K::UsbVcomBase) show({"deviceNameSpp"}, isSpp(kind));
  }
  // Positions 1 to 3 of the secondary list show the send data timeout.
  if (secondary_ && secondaryIndex_ >= 1 && secondaryIndex_ <= 3) show({"sendDataTimeout"});

  if (!secondary_) {
    // These checks use positions in the primary list, not interface kinds, and are skipped on the
    // secondary side.
    if (caps::sspMode.contains(m) && primaryIndex_ >= 0 && primaryIndex_ <= 2) show({"sspMode"});
    if (caps::hidRole.contains(m) && primaryIndex_ == 0) show({"fastKeypad", "transmitSpeed"});
    if (caps::bluetooth.contains(m) && primaryIndex_ == 0) show({"role"});
  }
  // Runs last, after the keyboard list has been rebuilt, because the UTF-8 switch depends on the
  // selected type text.
  updateUtf8();
}

// The loaded byte 0, secondary code and switch values captured here are what storeInterface() and
// storeFields() write back for choices the page does not show. They must be taken before
// showInterface(true), which reads the block.
void InterfacePage::fill() {
  SettingsBlock& b = doc().block;
  const int m = model();

  loadedByte0_ = b[0];
  loadedSecondary_ = b.get(field::kSecondInterface);
  primaryIndex_ = interfacePosition(m, b[0], doc().plainModelName);
  // Models without a second interface are forced onto the primary side, with the secondary index
  // left at 0 and both radios hidden.
  secondaryIndex_ =
      caps::dualInterface.contains(m) ? secondaryPosition(m, b.get(field::kSecondInterface)) : 0;
  if (!caps::dualInterface.contains(m)) secondary_ = false;
  at("primary").visible = caps::dualInterface.contains(m);
  at("secondary").visible = caps::dualInterface.contains(m);
  at("primary").checked = !secondary_;
  at("secondary").checked = secondary_;
  fillInterfaceList();

  // A polling interval of 0 means the scanner's usual 10 ms.
  if (b.get(field::kPollingInterval) == 0) b.set(field::kPollingInterval, 10);

  // Plain and gated rows are loaded the same way; they differ only in how storeFields() writes
  // them back.
  for (const rows::Setting* s : kPlainInterfaceRows) fillSetting(at(s->page.name), *s, b, m);
  for (const rows::Setting* s : kGatedInterfaceRows) fillSetting(at(s->page.name), *s, b, m);

  Control& baud = at("baudRate");
  // A nonzero 4800 switch overrides the rate code, whatever that code holds.
  if (b.get(field::kBaud4800) != 0) {
    baud.selection = kBaud4800Position;
  } else {
    const int v = static_cast<int>(b.get(field::kBaudRate));
    // Code 4 selects position 4, "9600 bps"; code 5 skips the 4800 position and selects position
    // 6, "2400 bps".
    baud.selection = v >= kBaud4800Position ? v + 1 : v;
  }

  loadedAuth_ = b.on(field::kAuthentication);
  loadedBroadcast_ = b.on(field::kDeviceNameBroadcasting);
  loadedSniff_ = b.on(field::kSniffMode);
  // One block bit fills both the HID and SPP copies, and storeFields() writes back whichever copy
  // the interface lets the user change.
  for (const char* n : {"authHid", "authSpp"}) at(n).checked = loadedAuth_;
  for (const char* n : {"broadcastHid", "broadcastSpp"}) at(n).checked = loadedBroadcast_;
  for (const char* n : {"sniffHid", "sniffSpp"}) at(n).checked = loadedSniff_;
  at("cableAutoDetection").visible = caps::cableAutoDetection.contains(m);
  for (const char* n : {"kanjiKeyboard", "kanjiHid", "kanjiSerial"})
    fillSetting(at(n), rows::kKanjiTransmission, b, m);
  for (const char* n : {"specialKeyboardWedge", "specialKeyboardHid"})
    fillSetting(at(n), rows::kSpecialKeyboardFeature, b, m);
  loadedUtf8_ = b.on(field::kUtf8Convert);
  fillSetting(at("utf8"), rows::kUtf8Convert, b, m);

  // Called after every control is filled, and before the key-code fields are set, because those
  // fields take keyboardInterface() from the interface just shown.
  showInterface(true);
  setPin(runBytes(b.data() + field::kPinCode.at, field::kPinCode.length));
  setDeviceName(runBytes(b.data() + field::kDeviceName.at, field::kDeviceName.length));
  setMac(std::vector<uint8_t>(doc().remoteMac.begin(), doc().remoteMac.end()));
}

// Both PIN copies get the same bytes. storeFields() reads only the HID copy, so every change has
// to go through this setter to keep the copies equal.
void InterfacePage::setPin(const std::vector<uint8_t>& bytes) {
  for (const char* n : {"pinHid", "pinSpp"}) setKeyCode(at(n), bytes, keyboardInterface());
}
void InterfacePage::setDeviceName(const std::vector<uint8_t>& bytes) {
  for (const char* n : {"deviceNameHid", "deviceNameSpp"})
    setKeyCode(at(n), bytes, keyboardInterface());
}
void InterfacePage::setMac(const std::vector<uint8_t>& bytes) {
  setKeyCode(at("macAddress"), bytes, keyboardInterface());
}

// A selection that did not change is ignored. A new interface is written to the current side's
// index and the groups are shown again. The key-code fields are then set again from their own
// bytes, so they are shown with the new interface's keyboard flag.
void InterfacePage::onSelected(Control& c, bool changed) {
  if (c.name == "interface") {
    if (!changed) return;
    (secondary_ ? secondaryIndex_ : primaryIndex_) = c.selection;
    showInterface(false);
    // The key-code fields follow the interface's name table.
    setPin(control("pinHid").bytes);
    setDeviceName(control("deviceNameHid").bytes);
    setMac(control("macAddress").bytes);
  } else if (c.name == "keyboardType") {
    updateUtf8();
  }
}

// Only the side radios act here; check boxes are ignored, and clicking the side already shown does
// nothing. The store runs while secondary_ still names the side being left; fill() then reads back
// the side being entered from the block.
void InterfacePage::onToggled(Control& c) {
  if (c.kind != ControlKind::Radio) return;
  const bool toSecondary = c.name == "secondary";
  if (toSecondary == secondary_) return;
  // Switching sides confirms what the page holds so far: the side being left and every field.
  storeInterface();
  storeFields();
  doc().modified = true;
  secondary_ = toSecondary;
  fill();
}

// "Reset" is handled at once. Controls other than key-code fields return an empty result. A
// key-code field opens a GridEditor on its current bytes and capacity, and the editor's accept
// callback goes to the setter that updates every copy of that field.
ClickResult InterfacePage::onClicked(Control& c) {
  ClickResult r;
  if (c.name == "reset") {
    reset();
    return r;
  }
  if (c.kind != ControlKind::KeyCode) return r;
  KeyFieldKind kind = c.name == "macAddress" ? KeyFieldKind::MacAddress : KeyFieldKind::Plain;
  GridEditor::AcceptFn store;
  if (c.name == "macAddress")
    store = [this](const std::vector<uint8_t>& bytes) { setMac(bytes); };
  else if (c.name == "pinHid" || c.name == "pinSpp")
    store = [this](const std::vector<uint8_t>& bytes) { setPin(bytes); };
  else
    store = [this](const std::vector<uint8_t>& bytes) { setDeviceName(bytes); };
  c.highlighted = true;
  r.kind = ClickResult::Kind::OpenDialog;
  r.dialog = std::make_unique<GridEditor>(kind, c.capacity, c.bytes, keyboardInterface(),
                                          prompter(), std::move(store));
  return r;
}

// Writes the current side's code. On the secondary side an index outside the list writes nothing.
// For HID the code is the entry's first code plus the type, for example 20 + 3 = 23. With no type
// selected, the loaded code is kept only if it belongs to the same list position; otherwise the
// first code is written.
void InterfacePage::storeInterface() {
  SettingsBlock& b = doc().block;
  const K kind = currentKind();
  const int type = control("keyboardType").selectedData();
  if (secondary_) {
    const auto list = secondaryInterfaceList(model());
    if (secondaryIndex_ < 0 || secondaryIndex_ >= static_cast<int>(list.size())) return;
    unsigned v = list[static_cast<std::size_t>(secondaryIndex_)].firstCode;
    if (isHid(kind)) {
      // As on the primary side, a keyboard type the list does not offer is kept as loaded.
      if (type >= 0)
        v += static_cast<unsigned>(type);
      else if (secondaryPosition(model(), loadedSecondary_) == secondaryIndex_)
        v = loadedSecondary_;
    }
    b.set(field::kSecondInterface, v);
    return;
  }
  const auto list = interfaceList(model());
  // No entry shown (code 95 of a scanner that reported its full name): byte 0 stays.
  if (primaryIndex_ < 0 || primaryIndex_ >= static_cast<int>(list.size())) return;
  const InterfaceEntry& e = list[static_cast<std::size_t>(primaryIndex_)];
  // Keyboard kinds store the first code plus the type. With no type selected, the loaded byte 0 is
  // kept if it decodes to the same kind, and otherwise the first code is used. Other kinds store
  // their first code alone.
  if (keyboardList(kind)) {
    // A keyboard type the model's list does not offer is kept as it was loaded.
    if (type < 0)
      b[0] = interfaceKindOf(loadedByte0_) == kind ? loadedByte0_ : e.firstCode;
    else
      b[0] = static_cast<uint8_t>(e.firstCode + type);
  } else {
    b[0] = e.firstCode;
  }
}

// Returns the first visible control in the order given. Null means none is shown, and the caller
// then leaves that field as it is.
const Control* InterfacePage::shownOf(std::initializer_list<const char*> names) const {
  for (const char* n : names)
    if (control(n).visible) return &control(n);
  return nullptr;
}

void InterfacePage::storeFields() {
  SettingsBlock& b = doc().block;
  const int m = model();
  const K kind = currentKind();
  // The primary index is used even while the secondary side is shown, so SSP mode, role, transmit
  // speed and the other rows below follow the primary interface.
  const int index = primaryIndex_;

  // Plain rows are written back whether or not they are shown.
  for (const rows::Setting* s : kPlainInterfaceRows) applySetting(b, *s, control(s->page.name));

  // With no baud selection, both the rate code and the 4800 switch are left untouched.
  const int baud = control("baudRate").selection;
  if (baud == kBaud4800Position) {
    b.set(field::kBaud4800, 1);  // the 4800 switch; the older rate code stays as it was
  } else if (baud >= 0) {
    b.set(field::kBaud4800, 0);
    // Position 6, "2400 bps", stores code 5; position 4, "9600 bps", stores code 4.
    b.set(field::kBaudRate, static_cast<unsigned>(baud > kBaud4800Position ? baud - 1 : baud));
  }

  // Bluetooth switches come from the checkbox the interface shows and lets the user change
  // (the HID group on Bluetooth HID, the SPP group on SPP, its sniff box on USB VCOM via the
  // base); hidden or disabled ones write back the value loaded on opening.
  auto shownSwitch = [this](const char* hid, const char* spp, bool loaded) {
    // The HID box is checked first; the first box that is both visible and enabled decides the
    // value.
    for (const char* n : {hid, spp})
      if (control(n).visible && control(n).enabled) return control(n).checked;
    return loaded;
  };
  b.set(field::kAuthentication, shownSwitch("authHid", "authSpp", loadedAuth_));
  b.set(field::kDeviceNameBroadcasting,
        shownSwitch("broadcastHid", "broadcastSpp", loadedBroadcast_));
  b.set(field::kSniffMode, shownSwitch("sniffHid", "sniffSpp", loadedSniff_));

  if (isHid(kind)) applySetting(b, rows::kCharacterTransmitMode, control("characterTransmitMode"));
  if (caps::cableAutoDetection.contains(m))
    applySetting(b, rows::kCableAutoDetection, control("cableAutoDetection"));
  if (caps::dualInterface.contains(m)) {
    // Reads the second interface code that storeInterface() has just written. Code 0, no second
    // interface, forces the timeout to 0.
    b.set(field::kSendDataTimeout,
          b.get(field::kSecondInterface) != 0 ? readNumber(control("sendDataTimeout")) : 0);
  }
  if (const Control* kanji = shownOf({"kanjiKeyboard", "kanjiHid", "kanjiSerial"}))
    applySetting(b, rows::kKanjiTransmission, *kanji);
  if (const Control* special = shownOf({"specialKeyboardWedge", "specialKeyboardHid"}))
    applySetting(b, rows::kSpecialKeyboardFeature, *special);
  if (caps::sspMode.contains(m) && index >= 0 && index <= 2)
    applySetting(b, rows::kSspMode, control("sspMode"));
  if (caps::bluetooth.contains(m) && index == 0) {
    applySetting(b, rows::kTransmitSpeed, control("transmitSpeed"));
    applySetting(b, rows::kHidRole, control("role"));
  }
  // Written only while its row is shown, and passed through ClampOrDefault with 15 and the range 1
  // to 15.
  if (control("pollingInterval").visible)
    b.set(field::kPollingInterval, ClampOrDefault(control("pollingInterval").number(), 15, 1, 15));
  if (caps::sspMode.contains(m) && (index == 1 || index == 2))
    applySetting(b, rows::kSppHardwareFlowControl, control("hardwareFlow"));
  if (caps::hidRole.contains(m) && index == 0)
    applySetting(b, rows::kFastKeypad, control("fastKeypad"));
  // UTF-8 conversion is stored only where the keyboard type allows it; interfaces without a
  // keyboard do not show the switch and keep it.
  if (keyboardInterface())
    b.set(field::kUtf8Convert, control("utf8").enabled && control("utf8").checked);
  else
    b.set(field::kUtf8Convert, loadedUtf8_);
  // The PIN and device name are taken from the HID copies. This is correct only because setPin()
  // and setDeviceName() always set both copies.
  b.setText(field::kPinCode.at, field::kPinCode.length,
            std::string(control("pinHid").bytes.begin(), control("pinHid").bytes.end()));
  b.setText(
      field::kDeviceName.at, field::kDeviceName.length,
      std::string(control("deviceNameHid").bytes.begin(), control("deviceNameHid").bytes.end()));
  const auto& mac = control("macAddress").bytes;
  // The remote MAC is kept in the document, not in the settings block.
  doc().remoteMac.assign(mac.begin(), mac.end());
}

// storeInterface() must run before storeFields(), because the send data timeout reads the second
// interface code that storeInterface() writes.
void InterfacePage::apply() {
  storeInterface();
  storeFields();
  doc().modified = true;
}

namespace {

// What "Reset" sets back to the factory values; the second interface only where there is one.
constexpr ResetArea kInterfaceResetAreas[] = {
    field::kInterface,
    {field::kSecondInterface, caps::dualInterface},
    field::kAutoReconnect,
    field::kInterCharacterDelay,
    field::kInterFunctionDelay,
    field::kAckNakTimeout,
    field::kAckNakErrorBeep,
    field::kUtf8Convert,
    field::kSpecialKeyboardFeature,
    field::kDigitsTransmission,
    field::kCapitalLockType,
    field::kDigitsLayout,
    field::kAlphabetsTransmission,
    field::kCapitalLockState,
    field::kAlternateComposing,
    field::kLaptopSupport,
    field::kAlphabetsLayout,
    field::kCharacterTransmitMode,
    field::kKanjiTransmission,
    field::kBaudRate,
    field::kParity,
    field::kDataBit,
    field::kFlowControl,
    field::kStopBit,
    field::kBaud4800,
    field::kControlCharacterOutput,
    field::kMarginTime,
    field::kModuleTime,
    field::kNormalState,
    field::kBarState,
    field::kSniffMode,
    field::kAuthentication,
    field::kDeviceNameBroadcasting,
    field::kSspMode,
    field::kTransmitSpeed,
    field::kHidRole,
    field::kSppHardwareFlowControl,
    field::kPinCode,
    field::kPollingInterval,
    field::kSendDataTimeout,
    field::kFastKeypad,
    field::kDeviceName,
};

}  // namespace

// Factory values go into the listed block areas, and the second interface only on dual-interface
// models. The remote MAC is cleared and the page returns to the primary side before filling again.
// Unlike apply(), it does not mark the document modified.
void InterfacePage::reset() {
  writeFactoryValues(ResetButton::interface, model(), doc().block, kInterfaceResetAreas);
  doc().remoteMac.clear();
  secondary_ = false;
  fill();
}

}  // namespace veltrix::editor
