#include "editor/interface_page.h"

#include <string>

#include "editor/grid_editor.h"
#include "editor/store.h"
#include "model/caps.h"
#include "model/defaults.h"
#include "model/values.h"

namespace veltrix::editor {

namespace {

using K = InterfaceKind;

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

constexpr const char* kKeyboardRows[] = {
    "keyboardType",       "alphabetsTransmission", "capitalLockType",  "alphabetsLayout",
    "alternateComposing", "digitsTransmission",    "capitalLockState", "digitsLayout"};

}  // namespace

bool utf8Available(int modelId, const std::string& text) {
  // Wedge types 0-35 and 37-40 (byte 0 = type + 1) name the layouts the scanner cannot convert.
  for (unsigned type = 0; type <= 40; ++type) {
    if (type == 36) continue;
    if (caps::rx06FamilyBasic.contains(modelId) && (type == 1 || type == 2 || type == 31)) continue;
    const char* name = values::kWedgeKeyboard.find(type + 1);
    if (name && text.find(name) != std::string::npos) return false;
  }
  return true;
}

InterfacePage::InterfacePage(Document& doc, Prompter& prompter) : Page("Interface", doc, prompter) {
  addRadio("primary", "Set Primary Interface", "side");
  addRadio("secondary", "Set Secondary Interface", "side");
  addCombo("interface", "Scanner Interface :", {});

  addCombo("keyboardType", "Keyboard Type :", {});
  addCombo("alphabetsTransmission",
           "Alphabets Transmission :", indexItems({"Case Sensitive", "Ignore Case"}));
  addCombo("capitalLockType",
           "Capital Lock Type :", {{"Normal", 0}, {"Capital Lock", 2}, {"Shift Lock", 3}});
  addCombo("alphabetsLayout", "Alphabets Layout :", indexItems({"Normal", "AZERTY", "QWERTZ"}));
  addCombo("alternateComposing", "Alternate Composing :", indexItems({"No", "Yes"}));
  addCombo("digitsTransmission",
           "Digits Transmission :", indexItems({"Alpha Numeric Key Pad", "Numeric Key Pad"}));
  addCombo("capitalLockState", "Capital Lock State :", indexItems({"OFF", "ON", "Auto Detection"}));
  addCombo("digitsLayout", "Digits Layout :", {{"Normal", 0}, {"Lower Row", 2}, {"Upper Row", 3}});
  addCombo("specialKeyboardWedge", "Special Keyboard Feature :", indexItems({"Apply", "Bypass"}));
  addCombo("specialKeyboardHid", "Special Keyboard Feature :", indexItems({"Apply", "Bypass"}));
  addCheck("utf8", "UTF-8 Convert");
  addCheck("controlCharacters", "Control Character Output for Windows");
  addCheck("laptop", "Laptop Support");
  addCheck("kanjiKeyboard", "kanji Transmission");
  addCheck("kanjiHid", "kanji Transmission");
  addCombo("characterTransmitMode",
           "Character Transmit Mode :", indexItems({"Batch Processing", "By Character"}));
  addNumber("interCharacterDelay", "Inter-Character Delay (0 ~ 254 ms) :", 0, 254, 3);
  addNumber("interFunctionDelay", "Inter-Function Delay (0 ~ 254 ms) :", 0, 254, 3);

  addCombo("baudRate", "Baud Rate :",
           indexItems({"115200 bps", "57600 bps", "38400 bps", "19200 bps", "9600 bps", "4800 bps",
                       "2400 bps", "1200 bps", "600 bps"}));
  addCombo("dataBit", "Data Bit :", indexItems({"7 Bits", "8 Bits"}));
  addCombo("parity", "Parity :", {{"None", 0}, {"Even", 2}, {"Odd", 3}});
  addCombo("stopBit", "Stop Bit :", indexItems({"1 Stop-Bit", "2 Stop-Bit"}));
  addCombo("flowControl", "Flow Control :",
           indexItems({"No", "Scanner Ready", "Data Ready", "Inverted Data Ready"}));
  addNumber("ackNakTimeout", "ACK/NAK Timeout (1 ~ 99 x 0.1sec) :", 0, 99, 2);
  addCheck("ackNakBeep", "ACK/NAK Error Beep");
  addCheck("kanjiSerial", "kanji Transmission");

  addCombo("marginTime", "Margin Time :",
           indexItems({"5 ms", "10 ms", "20 ms", "30 ms", "40 ms", "60 ms", "80 ms", "100 ms"}));
  addCombo("moduleTime", "Module Time :",
           indexItems({"250 us", "500 us", "1 ms", "1.5 ms", "2 ms", "3 ms", "4 ms", "5 ms"}));
  addCombo("normalState", "Normal State :", indexItems({"Low", "High"}));
  addCombo("barState", "Bar State :", indexItems({"Low", "High"}));

  addCheck("authHid", "Authentication");
  addCheck("broadcastHid", "Broadcasting");
  addCheck("sniffHid", "Sniff Mode");
  addKeyCode("pinHid", "PIN Code :", field::kPinCode.length);
  addKeyCode("deviceNameHid", "Device Name :", field::kDeviceName.length);
  addCombo("role", "Role :", indexItems({"Slave", "Master"}));
  addCombo("transmitSpeed", "Transmit Speed :", indexItems({"Normal", "Fast"}));
  addCheck("fastKeypad", "Fast Keypad for iPhone/iPad");
  addCheck("sspMode", "SSP Mode");

  addCheck("authSpp", "Authentication");
  addCheck("broadcastSpp", "Device Name Broadcasting");
  addCheck("sniffSpp", "Sniff Mode");
  addKeyCode("pinSpp", "PIN Code :", field::kPinCode.length);
  addKeyCode("deviceNameSpp", "Device Name :", field::kDeviceName.length);
  addCheck("hardwareFlow", "Hardware Flow Control");
  addKeyCode("macAddress", "MAC Address of Remote Device :", 12);
  addCombo(
      "autoReconnect", "Auto-Reconnection :",
      indexItems({"Auto Reconnect Immediately", "Auto Reconnect On Data", "Auto Reconnect Off"}));

  addNumber("pollingInterval", "Polling Interval (1 ~ 15 ms) :", 1, 15, 2, "ms");
  addNumber("sendDataTimeout", "Send Data Timeout(0~15 sec):", 0, 15, 2);
  addCheck("cableAutoDetection", "Cable Auto-Detection");
  addButton("reset", "Reset");
  buildLayout();
}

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
  if (combo.selection >= static_cast<int>(combo.items.size())) combo.selection = -1;
}

// Rebuilds the keyboard type list for the interface's table; `keep` is the type to select.
void InterfacePage::fillKeyboardTypes(InterfaceKind kind, int keep) {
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
    int keep = 0;
    if (loading) {
      if (secondary_) {
        const auto list = secondaryInterfaceList(m);
        keep = static_cast<int>(doc().block.get(field::kSecondInterface)) -
               list[static_cast<std::size_t>(secondaryIndex_)].firstCode;
      } else {
        keep = doc().block[0] - interfaceCodes(kind).first;
        if (kind == K::KeyboardWedge && interfaceKindOf(doc().block[0]) != kind)
          keep = doc().block[0] - 1;  // unnamed codes read as a wedge type
      }
    } else if (keyboardList(kind) == keyboardTable_) {
      keep = control("keyboardType").selectedData(0);
    }
    fillKeyboardTypes(kind, keep);
  } else {
    keyboardTable_ = nullptr;
  }

  for (const char* name : kOptional) at(name).visible = false;
  auto show = [this](std::initializer_list<const char*> names, bool enabled = true) {
    for (const char* n : names) {
      at(n).visible = true;
      at(n).enabled = enabled;
    }
  };

  if (kind == K::KeyboardWedge || isHid(kind)) {
    for (const char* n : kKeyboardRows) show({n});
    show({"utf8", "controlCharacters", "interCharacterDelay", "interFunctionDelay"});
    at("alternateComposing").enabled = kind == K::KeyboardWedge;
    if (kind == K::KeyboardWedge) {
      show({"laptop", "kanjiKeyboard", "specialKeyboardWedge"});
    } else {
      const bool bluetooth = kind == K::BluetoothHid;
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
    show({"authSpp", "broadcastSpp", "pinSpp"}, !vcom);
    show({"interFunctionDelay", "ackNakTimeout", "ackNakBeep", "kanjiSerial"});
    if (!vcom && !caps::noHardwareFlow.contains(m)) show({"hardwareFlow"});
    if (caps::bluetooth.contains(m) && (isSpp(kind) || kind == K::UsbVcomBase)) show({"sniffSpp"});
    if (!secondary_ && kind == K::SppMaster) {
      show({"macAddress"});
      if (!caps::noAutoReconnect.contains(m)) show({"autoReconnect"});
    }
  }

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
  if (secondary_ && secondaryIndex_ >= 1 && secondaryIndex_ <= 3) show({"sendDataTimeout"});

  if (!secondary_) {
    if (caps::sspMode.contains(m) && primaryIndex_ >= 0 && primaryIndex_ <= 2) show({"sspMode"});
    if (caps::hidRole.contains(m) && primaryIndex_ == 0) show({"fastKeypad", "transmitSpeed"});
    if (caps::bluetooth.contains(m) && primaryIndex_ == 0) show({"role"});
  }
  updateUtf8();
}

void InterfacePage::fill() {
  SettingsBlock& b = doc().block;
  const int m = model();

  loadedByte0_ = b[0];
  loadedSecondary_ = b.get(field::kSecondInterface);
  primaryIndex_ = interfacePosition(m, b[0], doc().plainModelName);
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

  selectByData(at("alphabetsTransmission"), static_cast<int>(b.get(field::kAlphabetsTransmission)));
  selectByData(at("capitalLockType"), static_cast<int>(b.get(field::kCapitalLockType)), 0);
  selectByData(at("alphabetsLayout"), static_cast<int>(b.get(field::kAlphabetsLayout)));
  selectByData(at("alternateComposing"), static_cast<int>(b.get(field::kAlternateComposing)));
  selectByData(at("digitsTransmission"), static_cast<int>(b.get(field::kDigitsTransmission)));
  selectByData(at("capitalLockState"), static_cast<int>(b.get(field::kCapitalLockState)));
  selectByData(at("digitsLayout"), static_cast<int>(b.get(field::kDigitsLayout)), 0);
  setNumber(at("interFunctionDelay"), b.get(field::kInterFunctionDelay));
  setNumber(at("interCharacterDelay"), b.get(field::kInterCharacterDelay));
  at("laptop").checked = b.on(field::kLaptopSupport);

  Control& baud = at("baudRate");
  if (b.get(field::kBaud4800) != 0) {
    baud.selection = kBaud4800Position;
  } else {
    const int v = static_cast<int>(b.get(field::kBaudRate));
    baud.selection = v >= kBaud4800Position ? v + 1 : v;
  }
  selectByData(at("dataBit"), static_cast<int>(b.get(field::kDataBit)));
  selectByData(at("parity"), static_cast<int>(b.get(field::kParity)), 0);
  selectByData(at("stopBit"), static_cast<int>(b.get(field::kStopBit)));
  selectByData(at("flowControl"), static_cast<int>(b.get(field::kFlowControl)));
  at("ackNakBeep").checked = b.on(field::kAckNakErrorBeep);
  setNumber(at("ackNakTimeout"), b.get(field::kAckNakTimeout));
  selectByData(at("marginTime"), static_cast<int>(b.get(field::kMarginTime)));
  selectByData(at("moduleTime"), static_cast<int>(b.get(field::kModuleTime)));
  selectByData(at("normalState"), static_cast<int>(b.get(field::kNormalState)));
  selectByData(at("barState"), static_cast<int>(b.get(field::kBarState)));

  loadedAuth_ = b.on(field::kAuthentication);
  loadedBroadcast_ = b.on(field::kDeviceNameBroadcasting);
  loadedSniff_ = b.on(field::kSniffMode);
  for (const char* n : {"authHid", "authSpp"}) at(n).checked = loadedAuth_;
  for (const char* n : {"broadcastHid", "broadcastSpp"}) at(n).checked = loadedBroadcast_;
  for (const char* n : {"sniffHid", "sniffSpp"}) at(n).checked = loadedSniff_;
  at("sspMode").checked = b.on(field::kSspMode);
  selectByData(at("transmitSpeed"), static_cast<int>(b.get(field::kTransmitSpeed)));
  selectByData(at("role"), static_cast<int>(b.get(field::kHidRole)));
  at("hardwareFlow").checked = b.on(field::kSppHardwareFlowControl);
  selectByData(at("autoReconnect"), static_cast<int>(b.get(field::kAutoReconnect)));
  selectByData(at("characterTransmitMode"), static_cast<int>(b.get(field::kCharacterTransmitMode)));
  at("cableAutoDetection").checked = b.on(field::kCableAutoDetection);
  at("cableAutoDetection").visible = caps::cableAutoDetection.contains(m);
  setNumber(at("sendDataTimeout"), b.get(field::kSendDataTimeout));
  for (const char* n : {"kanjiKeyboard", "kanjiHid", "kanjiSerial"})
    at(n).checked = b.on(field::kKanjiTransmission);
  for (const char* n : {"specialKeyboardWedge", "specialKeyboardHid"})
    selectByData(at(n), static_cast<int>(b.get(field::kSpecialKeyboardFeature)));
  setNumber(at("pollingInterval"), b.get(field::kPollingInterval));
  at("fastKeypad").checked = b.on(field::kFastKeypad);
  loadedUtf8_ = b.on(field::kUtf8Convert);
  at("utf8").checked = loadedUtf8_;
  at("controlCharacters").checked = b.on(field::kControlCharacterOutput);

  showInterface(true);
  setPin(runBytes(b.data() + field::kPinCode.at, field::kPinCode.length));
  setDeviceName(runBytes(b.data() + field::kDeviceName.at, field::kDeviceName.length));
  setMac(std::vector<uint8_t>(doc().remoteMac.begin(), doc().remoteMac.end()));
}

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

const Control* InterfacePage::shownOf(std::initializer_list<const char*> names) const {
  for (const char* n : names)
    if (control(n).visible) return &control(n);
  return nullptr;
}

void InterfacePage::storeFields() {
  SettingsBlock& b = doc().block;
  const int m = model();
  const K kind = currentKind();
  const int index = primaryIndex_;

  storeSelection(b, field::kAlphabetsTransmission, control("alphabetsTransmission"));
  storeSelection(b, field::kCapitalLockType, control("capitalLockType"));
  storeSelection(b, field::kAlphabetsLayout, control("alphabetsLayout"));
  storeSelection(b, field::kAlternateComposing, control("alternateComposing"));
  storeSelection(b, field::kDigitsTransmission, control("digitsTransmission"));
  storeSelection(b, field::kCapitalLockState, control("capitalLockState"));
  storeSelection(b, field::kDigitsLayout, control("digitsLayout"));
  b.set(field::kInterFunctionDelay, readNumber(control("interFunctionDelay")));
  b.set(field::kInterCharacterDelay, readNumber(control("interCharacterDelay")));
  b.set(field::kLaptopSupport, control("laptop").checked);

  const int baud = control("baudRate").selection;
  if (baud == kBaud4800Position) {
    b.set(field::kBaud4800, 1);  // the 4800 switch; the older rate code stays as it was
  } else if (baud >= 0) {
    b.set(field::kBaud4800, 0);
    b.set(field::kBaudRate, static_cast<unsigned>(baud > kBaud4800Position ? baud - 1 : baud));
  }
  storeSelection(b, field::kDataBit, control("dataBit"));
  storeSelection(b, field::kParity, control("parity"));
  storeSelection(b, field::kStopBit, control("stopBit"));
  storeSelection(b, field::kFlowControl, control("flowControl"));
  b.set(field::kAckNakErrorBeep, control("ackNakBeep").checked);
  b.set(field::kAckNakTimeout, readNumber(control("ackNakTimeout")));
  storeSelection(b, field::kMarginTime, control("marginTime"));
  storeSelection(b, field::kModuleTime, control("moduleTime"));
  storeSelection(b, field::kNormalState, control("normalState"));
  storeSelection(b, field::kBarState, control("barState"));

  // Bluetooth switches come from the checkbox the interface shows and lets the user change
  // (the HID group on Bluetooth HID, the SPP group on SPP, its sniff box on USB VCOM via the
  // base); hidden or disabled ones write back the value loaded on opening.
  auto shownSwitch = [this](const char* hid, const char* spp, bool loaded) {
    for (const char* n : {hid, spp})
      if (control(n).visible && control(n).enabled) return control(n).checked;
    return loaded;
  };
  b.set(field::kAuthentication, shownSwitch("authHid", "authSpp", loadedAuth_));
  b.set(field::kDeviceNameBroadcasting,
        shownSwitch("broadcastHid", "broadcastSpp", loadedBroadcast_));
  b.set(field::kSniffMode, shownSwitch("sniffHid", "sniffSpp", loadedSniff_));

  if (isHid(kind))
    storeSelection(b, field::kCharacterTransmitMode, control("characterTransmitMode"));
  if (caps::cableAutoDetection.contains(m))
    b.set(field::kCableAutoDetection, control("cableAutoDetection").checked);
  if (caps::dualInterface.contains(m)) {
    b.set(field::kSendDataTimeout,
          b.get(field::kSecondInterface) != 0 ? readNumber(control("sendDataTimeout")) : 0);
  }
  if (const Control* kanji = shownOf({"kanjiKeyboard", "kanjiHid", "kanjiSerial"}))
    b.set(field::kKanjiTransmission, kanji->checked);
  if (const Control* special = shownOf({"specialKeyboardWedge", "specialKeyboardHid"}))
    storeSelection(b, field::kSpecialKeyboardFeature, *special);
  if (caps::sspMode.contains(m) && index >= 0 && index <= 2)
    b.set(field::kSspMode, control("sspMode").checked);
  if (caps::bluetooth.contains(m) && index == 0) {
    storeSelection(b, field::kTransmitSpeed, control("transmitSpeed"));
    storeSelection(b, field::kHidRole, control("role"));
  }
  if (control("pollingInterval").visible)
    b.set(field::kPollingInterval, ClampOrDefault(control("pollingInterval").number(), 15, 1, 15));
  if (caps::sspMode.contains(m) && (index == 1 || index == 2))
    b.set(field::kSppHardwareFlowControl, control("hardwareFlow").checked);
  if (caps::hidRole.contains(m) && index == 0)
    b.set(field::kFastKeypad, control("fastKeypad").checked);
  // UTF-8 conversion is stored only where the keyboard type allows it; interfaces without a
  // keyboard do not show the switch and keep it.
  if (keyboardInterface())
    b.set(field::kUtf8Convert, control("utf8").enabled && control("utf8").checked);
  else
    b.set(field::kUtf8Convert, loadedUtf8_);
  storeSelection(b, field::kAutoReconnect, control("autoReconnect"));
  b.set(field::kControlCharacterOutput, control("controlCharacters").checked);
  b.setText(field::kPinCode.at, field::kPinCode.length,
            std::string(control("pinHid").bytes.begin(), control("pinHid").bytes.end()));
  b.setText(
      field::kDeviceName.at, field::kDeviceName.length,
      std::string(control("deviceNameHid").bytes.begin(), control("deviceNameHid").bytes.end()));
  const auto& mac = control("macAddress").bytes;
  doc().remoteMac.assign(mac.begin(), mac.end());
}

void InterfacePage::apply() {
  storeInterface();
  storeFields();
  doc().modified = true;
}

void InterfacePage::reset() {
  SettingsBlock& b = doc().block;
  const int m = model();
  auto pick = [m](ModelSet s, unsigned in, unsigned out) { return s.contains(m) ? in : out; };

  b[0] = static_cast<uint8_t>(pick(caps::bluetooth, 64, 1));
  if (caps::dualInterface.contains(m)) b.set(field::kSecondInterface, 1);
  b.set(field::kAutoReconnect, 0);
  b[64] = 0;
  b[65] = 0;
  b[66] = 0;
  b.set(field::kAckNakErrorBeep, 0);
  b.set(field::kUtf8Convert, 0);
  b.set(field::kSpecialKeyboardFeature, pick(caps::decodeNoWait, 1, 0));
  b[68] = 0;
  b.set(bits(69, 0, 5), 0);
  b.set(field::kCharacterTransmitMode, pick(caps::transmitByBlock, 0, 1));
  b.set(field::kBaudRate, pick(caps::baud9600, 4, 0));
  b.set(field::kParity, 0);
  b.set(field::kDataBit, 1);
  b.set(field::kFlowControl, 0);
  b.set(bits(71, 0, 2), 0);
  b.set(field::kControlCharacterOutput, 0);
  b[72] = 146;
  b.set(field::kSniffMode, 1);
  b.set(field::kAuthentication, 0);
  b.set(field::kDeviceNameBroadcasting, 1);
  b.set(field::kSspMode, 1);
  b.set(field::kTransmitSpeed, 1);
  b.set(field::kHidRole, 0);
  b.set(field::kSppHardwareFlowControl, 0);
  b.setText(field::kPinCode.at, field::kPinCode.length, kFactoryPin);
  b.set(field::kPollingInterval, 10);
  b.set(field::kSendDataTimeout, 0);
  b.set(field::kFastKeypad, pick(caps::dateTimeStamp, 0, 1));
  b.setText(field::kDeviceName.at, field::kDeviceName.length, "");
  doc().remoteMac.clear();
  secondary_ = false;
  fill();
}

}  // namespace veltrix::editor
