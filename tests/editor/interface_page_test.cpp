#include "editor/interface_page.h"

#include <gtest/gtest.h>

#include "cases.h"
#include "editor/grid_editor.h"
#include "model/values.h"

namespace veltrix::editor::test {
namespace {

const Field kByte0 = field::kInterface;

TEST(InterfacePage, FillApplyAndLiveRules) {
  std::vector<Case> cases = {
      // 0: model 4 with byte 0 = 250 opens on "Wand Emulation" with the four wand rows.
      {4,
       {{kByte0, 250}},
       {},
       {{"interface", 1, 1, -1, "Wand Emulation"},
        {"marginTime", 1},
        {"moduleTime", 1},
        {"normalState", 1},
        {"barState", 1},
        {"keyboardType", 0},
        {"baudRate", 0}},
       {{kByte0, 250}}},
      // 1-3: byte 0 = 129 + 3 opens on "Direct USB HID" with "HID PCAT (Italian)".
      {5,
       {{kByte0, 132}},
       {},
       {{"interface", 1, 1, -1, "Direct USB HID"},
        {"keyboardType", 1, 1, -1, "HID PCAT (Italian)"},
        {"alternateComposing", 1, 0},
        {"characterTransmitMode", 1},
        {"authHid", 1, 0}},
       {{kByte0, 132}}},
      {6, {{kByte0, 132}}, {}, {{"keyboardType", 1, 1, -1, "HID PCAT (Italian)"}}, {{kByte0, 132}}},
      {17,
       {{kByte0, 132}},
       {},
       {{"keyboardType", 1, 1, -1, "HID PCAT (Italian)"}},
       {{kByte0, 132}}},
      // 4: "4800 bps" sets byte 71 bits 1-2 and keeps byte 70 bits 0-2.
      {1,
       {{kByte0, 0}, {field::kBaudRate, 3}, {field::kBaud4800, 0}},
       {pick("baudRate", "4800 bps")},
       {{"baudRate", 1, 1}},
       {{field::kBaud4800, 1}, {field::kBaudRate, 3}}},
      // 5: "600 bps" stores 7 and clears the 4800 switch.
      {1,
       {{kByte0, 0}, {field::kBaud4800, 2}},
       {pick("baudRate", "600 bps")},
       {},
       {{field::kBaud4800, 0}, {field::kBaudRate, 7}}},
      // 6-7: loading: the 4800 switch wins; codes from 5 on sit one place further down.
      {1,
       {{kByte0, 0}, {field::kBaud4800, 2}, {field::kBaudRate, 1}},
       {},
       {{"baudRate", -1, -1, -1, "4800 bps"}},
       {{field::kBaud4800, 1}, {field::kBaudRate, 1}}},
      {3,
       {{kByte0, 0}, {field::kBaudRate, 5}},
       {},
       {{"baudRate", -1, -1, -1, "2400 bps"}},
       {{field::kBaudRate, 5}}},
      // 8: "Capital Lock" stores 2; a stored 1 loads as "Normal".
      {1,
       {{kByte0, 1}},
       {pick("capitalLockType", "Capital Lock")},
       {},
       {{field::kCapitalLockType, 2}}},
      {1,
       {{kByte0, 1}, {field::kCapitalLockType, 1}},
       {},
       {{"capitalLockType", -1, -1, -1, "Normal"}},
       {{field::kCapitalLockType, 0}}},
      // 10: with "HID PCAT (US)" UTF-8 is unavailable and OK stores 0 whatever its mark.
      {7,
       {{kByte0, 64}, {field::kUtf8Convert, 1}},
       {},
       {{"utf8", 1, 0, 1}},
       {{field::kUtf8Convert, 0}}},
      // 11: Russian layouts allow it.
      {5,
       {{kByte0, 129 + 19}, {field::kUtf8Convert, 0}},
       {check("utf8")},
       {{"keyboardType", -1, -1, -1, "HID PCAT (Russian)"}},
       {{field::kUtf8Convert, 1}}},
      // 12: choosing an unavailable keyboard type turns it off again.
      {5,
       {{kByte0, 129 + 19}, {field::kUtf8Convert, 1}},
       {pick("keyboardType", "HID PCAT (German)")},
       {{"utf8", 1, 0}},
       {{field::kUtf8Convert, 0}, {kByte0, 131}}},
      // 13-14: model 6 also converts the French, German and Swiss German wedge layouts.
      {6, {{kByte0, 2}}, {check("utf8")}, {{"utf8", 1, 1}}, {{field::kUtf8Convert, 1}}},
      {5,
       {{kByte0, 2}, {field::kUtf8Convert, 1}},
       {},
       {{"utf8", 1, 0}},
       {{field::kUtf8Convert, 0}}},
      // 15: a polling interval of 0 shows as 10 and OK stores 10.
      {1,
       {{kByte0, 129}, {field::kPollingInterval, 0}},
       {},
       {{"pollingInterval", 1, 1, -1, "10"}},
       {{field::kPollingInterval, 10}}},
      // 16: typing clamps the polling interval to 1..15.
      {7,
       {{kByte0, 97}},
       {type("pollingInterval", "40")},
       {{"pollingInterval", 1, 1, -1, "15"}},
       {{field::kPollingInterval, 15}}},
      // 17: from Bluetooth HID to SPP Master: MAC address and auto-reconnection appear.
      {7,
       {{kByte0, 64}},
       {pick("interface", "Bluetooth SPP Master"), pick("autoReconnect", "Auto Reconnect Off")},
       {{"macAddress", 1, 1},
        {"autoReconnect", 1, 1},
        {"keyboardType", 0},
        {"hardwareFlow", 1, 1},
        {"sniffSpp", 1, 1},
        {"sspMode", 1},
        {"fastKeypad", 0},
        {"deviceNameSpp", 1, 1}},
       {{kByte0, 252}, {field::kAutoReconnect, 2}}},
      // 18-19: models 8, 10 and 11 have no auto-reconnection; 10 and 11 no hardware flow.
      {8, {{kByte0, 252}}, {}, {{"macAddress", 1}, {"autoReconnect", 0}, {"hardwareFlow", 1}}, {}},
      {10, {{kByte0, 251}}, {}, {{"macAddress", 0}, {"hardwareFlow", 0}}, {}},
      // 20: USB VCOM via the base: Bluetooth switches and device name disabled, hardware flow
      // hidden; the sniff mode box stays open and is stored.
      {7,
       {{kByte0, 96}, {field::kSniffMode, 0}, {field::kAuthentication, 1}},
       {check("sniffSpp")},
       {{"authSpp", 1, 0},
        {"broadcastSpp", 1, 0},
        {"pinSpp", 1, 0},
        {"hardwareFlow", 0},
        {"sniffSpp", 1, 1},
        {"deviceNameSpp", 1, 0},
        {"deviceNameHid", 0}},
       {{kByte0, 96}, {field::kSniffMode, 1}, {field::kAuthentication, 1}}},
      // 21: the SPP group's switches are stored on the SPP entries.
      {7,
       {{kByte0, 251}, {field::kAuthentication, 0}, {field::kDeviceNameBroadcasting, 1}},
       {check("authSpp"), uncheck("broadcastSpp"), check("hardwareFlow")},
       {},
       {{field::kAuthentication, 1},
        {field::kDeviceNameBroadcasting, 0},
        {field::kSppHardwareFlowControl, 1}}},
      // 22: where the groups are hidden the loaded switches are written back.
      {7,
       {{kByte0, 251}, {field::kAuthentication, 1}, {field::kSniffMode, 0}},
       {check("sniffSpp"), uncheck("authSpp"), pick("interface", "RS-232")},
       {{"authSpp", 0}},
       {{field::kAuthentication, 1}, {field::kSniffMode, 0}, {kByte0, 0}}},
      // 23: Bluetooth HID: HID group enabled, fast keypad, transmit speed, role shown.
      {12,
       {{kByte0, 64}},
       {check("authHid"), check("fastKeypad"), pick("role", "Master")},
       {{"authHid", 1, 1},
        {"pinHid", 1, 1},
        {"fastKeypad", 1},
        {"transmitSpeed", 1},
        {"deviceNameHid", 1, 1},
        {"specialKeyboardHid", 1}},
       {{field::kAuthentication, 1}, {field::kFastKeypad, 1}, {field::kHidRole, 1}}},
      // 24: from RS-232 to Keyboard Wedge: the wedge table of the model, first type.
      {1,
       {{kByte0, 0}},
       {pick("interface", "Keyboard Wedge"), pick("keyboardType", "PCAT (German)")},
       {{"laptop", 1},
        {"alternateComposing", 1, 1},
        {"specialKeyboardWedge", 1},
        {"kanjiKeyboard", 1},
        {"kanjiSerial", 0}},
       {{kByte0, 3}}},
      // 25: the shown kanji checkbox and special keyboard combo are stored.
      {1,
       {{kByte0, 1}, {field::kKanjiTransmission, 0}, {field::kSpecialKeyboardFeature, 0}},
       {check("kanjiKeyboard"), pick("specialKeyboardWedge", "Bypass")},
       {},
       {{field::kKanjiTransmission, 1}, {field::kSpecialKeyboardFeature, 1}}},
      // 26: "Send Data Timeout" is zeroed on OK while the secondary interface is disabled.
      {11,
       {{field::kSecondInterface, 0}, {field::kSendDataTimeout, 9}},
       {},
       {{"sendDataTimeout", 0}},
       {{field::kSendDataTimeout, 0}}},
      // 27: a delay typed above the range becomes 254; the time-out edit holds two digits.
      {3,
       {{kByte0, 0}},
       {type("interCharacterDelay", "999"), type("ackNakTimeout", "150")},
       {{"interCharacterDelay", 1, 1, -1, "254"}, {"ackNakTimeout", 1, 1, -1, "15"}},
       {{field::kInterCharacterDelay, 254}, {field::kAckNakTimeout, 15}}},
      // 28: "Cable Auto-Detection" only on the listed models.
      {16,
       {{field::kCableAutoDetection, 0}},
       {check("cableAutoDetection")},
       {},
       {{field::kCableAutoDetection, 1}}},
      {7,
       {{field::kCableAutoDetection, 1}},
       {},
       {{"cableAutoDetection", 0}},
       {{field::kCableAutoDetection, 1}}},
      // 30: a secondary HID keyboard type the model's list does not offer is kept on the switch
      // and on OK.
      {12,
       {{field::kSecondInterface, 3 + 20}},
       {check("secondary")},
       {{"interface", 1, 1, -1, "Direct USB HID"}, {"keyboardType", 1}},
       {{field::kSecondInterface, 3 + 20}}},
  };
  runCases(cases, 1);
}

TEST(InterfacePage, InterfaceListsByModel) {
  Harness h2(2), h15(15), h19(19);
  for (Harness* h : {&h2, &h15, &h19}) h->open();
  EXPECT_EQ(itemTexts(h2.interface(), "interface"),
            (std::vector<std::string>{"Keyboard Wedge", "Direct USB HID", "Direct USB VCOM",
                                      "Direct USB VCOM_CDC"}));
  EXPECT_EQ(itemTexts(h15.interface(), "interface").size(), 4u);
  EXPECT_EQ(itemTexts(h19.interface(), "interface")[3], "USB HID via Cradle");
  EXPECT_FALSE(h19.interface().control("primary").visible);
  // Keyboard type lists leave out entries by model.
  h2.interface().selectText("interface", "Keyboard Wedge");
  EXPECT_EQ(h2.interface().control("keyboardType").items.size(), 44u);
  Harness h1(1);
  h1.doc.block[0] = 1;
  h1.open();
  EXPECT_EQ(h1.interface().control("keyboardType").items.size(), 33u);
  Harness h20(20);
  h20.doc.block[0] = 64;
  h20.open();
  EXPECT_EQ(itemTexts(h20.interface(), "keyboardType").back(), "HID PCAT (Thai)");
  EXPECT_EQ(h20.interface().control("keyboardType").items.size(), 20u);
}

TEST(InterfacePage, Code95DependsOnThePlainModelName) {
  for (bool plain : {true, false}) {
    Harness h(12);
    h.doc.block[0] = 95;
    h.doc.plainModelName = plain;
    h.open();
    Page& p = h.interface();
    EXPECT_EQ(selectedText(p, "interface"), plain ? "USB VCOM via HB20" : "") << plain;
    h.sheet->ok();
    EXPECT_EQ(h.doc.block[0], plain ? 96 : 95) << plain;
  }
}

TEST(InterfacePage, PrimarySecondarySwitchWritesAndRefills) {
  Harness h(12);
  h.doc.block[0] = 251;
  h.doc.block.set(field::kSecondInterface, 3 + 2);  // Direct USB HID, HID PCAT (German)
  h.doc.block.set(field::kSendDataTimeout, 4);
  h.doc.modified = false;
  SettingsSheet& s = h.open();
  Page& p = h.interface();
  EXPECT_TRUE(p.control("primary").visible && p.control("primary").checked);
  p.selectText("interface", "Bluetooth SPP Master");
  p.toggle("authSpp");
  const bool auth = p.control("authSpp").checked;

  p.setChecked("secondary", true);
  // The side being left and the fields were written at once.
  EXPECT_EQ(h.doc.block[0], 252);
  EXPECT_EQ(h.doc.block.on(field::kAuthentication), auth);
  EXPECT_TRUE(h.doc.modified);
  EXPECT_EQ(itemTexts(p, "interface"),
            (std::vector<std::string>{"Disable", "Direct USB VCOM", "Direct USB VCOM_CDC",
                                      "Direct USB HID"}));
  EXPECT_EQ(selectedText(p, "interface"), "Direct USB HID");
  EXPECT_EQ(selectedText(p, "keyboardType"), "HID PCAT (German)");
  EXPECT_TRUE(p.control("sendDataTimeout").visible);
  EXPECT_EQ(p.control("sendDataTimeout").text, "4");
  EXPECT_TRUE(p.control("pollingInterval").visible);  // secondary Direct USB HID of RX12-RX14
  EXPECT_FALSE(p.control("sspMode").visible);

  p.selectText("interface", "Direct USB VCOM_CDC");
  p.setText("sendDataTimeout", "20");
  EXPECT_EQ(p.control("sendDataTimeout").text, "15");
  s.cancel();  // what the switch wrote stays
  EXPECT_EQ(h.doc.block.get(field::kSecondInterface), 5u);
  EXPECT_EQ(h.doc.block[0], 252);

  Harness h2(12);
  h2.doc.block.set(field::kSecondInterface, 5);
  h2.open();
  Page& q = h2.interface();
  q.setChecked("secondary", true);
  q.selectText("interface", "Direct USB VCOM_CDC");
  q.setText("sendDataTimeout", "7");
  h2.sheet->ok();
  EXPECT_EQ(h2.doc.block.get(field::kSecondInterface), 2u);
  EXPECT_EQ(h2.doc.block.get(field::kSendDataTimeout), 7u);
}

TEST(InterfacePage, ResetWritesFactoryValuesAndReturnsToThePrimaryList) {
  Harness h(12);
  h.doc.block.fill(0xFF);
  h.doc.remoteMac = "0011223344AA";
  h.open();
  Page& p = h.interface();
  p.setChecked("secondary", true);
  p.click("reset");
  const SettingsBlock& b = h.doc.block;
  EXPECT_EQ(b[0], 64);
  EXPECT_EQ(b.get(field::kSecondInterface), 1u);
  EXPECT_EQ(b.get(field::kAutoReconnect), 0u);
  EXPECT_EQ(b[64] | b[65] | b[66] | b[68], 0);
  EXPECT_EQ(b[67], 0xFF & ~0x01 & ~0x10);  // bit 2 = 1 on RX12, bit 1 and others kept
  EXPECT_EQ(b[69], 0xC0 | 0x10);
  EXPECT_EQ(b[70], 0x20);
  EXPECT_EQ(b[71], 0xFF & ~0x07 & ~0x20);
  EXPECT_EQ(b[72], 146);
  EXPECT_EQ(b[89], 0x08 | 0x01 | 0x04 | 0x10 | 0x20);
  EXPECT_EQ(b.text(73, 16), "0000");
  EXPECT_EQ(b[77], 0);
  EXPECT_EQ(b.get(field::kPollingInterval), 10u);
  EXPECT_EQ(b.get(field::kSendDataTimeout), 0u);
  EXPECT_EQ(b.get(field::kFastKeypad), 0u);
  EXPECT_EQ(b.text(496, 13), "");
  EXPECT_EQ(h.doc.remoteMac, "");
  EXPECT_TRUE(p.control("primary").checked);
  EXPECT_EQ(selectedText(p, "interface"), "Bluetooth HID");
  EXPECT_EQ(p.control("pinHid").text, "[0][0][0][0]");

  Harness w(1);
  w.doc.block.fill(0xFF);
  w.open();
  w.interface().click("reset");
  EXPECT_EQ(w.doc.block[0], 1);
  EXPECT_EQ(w.doc.block[70], 0x24);  // 9600 bps, 8 data bits
  EXPECT_EQ(w.doc.block.get(field::kCharacterTransmitMode), 0u);
  EXPECT_EQ(w.doc.block.get(field::kFastKeypad), 1u);
  EXPECT_EQ(w.doc.block.get(field::kSpecialKeyboardFeature), 0u);
}

TEST(InterfacePage, KeyCodeFieldsEditThroughTheGridEditor) {
  Harness h(7);
  h.doc.block[0] = 252;  // SPP Master: PIN, device name and MAC address on the SPP group
  h.open();
  Page& p = h.interface();
  EXPECT_EQ(p.control("pinSpp").text, "[0][0][0][0]");

  ClickResult r = p.click("pinSpp");
  ASSERT_EQ(r.kind, ClickResult::Kind::OpenDialog);
  EXPECT_TRUE(p.control("pinSpp").highlighted);
  auto& grid = dynamic_cast<GridEditor&>(*r.dialog);
  EXPECT_EQ(grid.rows(), 8);  // ASCII names: SPP is no keyboard interface
  EXPECT_FALSE(grid.control("keyTypeGroup").visible);
  grid.click("clear");
  for (char ch : std::string("1234")) grid.clickCell(ch / 16, ch % 16);
  ASSERT_TRUE(grid.accept());
  p.dialogClosed("pinSpp", true);
  EXPECT_FALSE(p.control("pinSpp").highlighted);
  EXPECT_EQ(p.control("pinSpp").text, "[1][2][3][4]");
  EXPECT_EQ(p.control("pinHid").text, "[1][2][3][4]");  // the other edit shows the same value

  // The MAC address takes hexadecimal digits only and exactly twelve of them.
  r = p.click("macAddress");
  auto& mac = dynamic_cast<GridEditor&>(*r.dialog);
  for (char ch : std::string("00A0G1234567")) mac.clickCell(ch / 16, ch % 16);
  EXPECT_EQ(mac.result().size(), 11u);  // the G was ignored
  EXPECT_FALSE(mac.accept());
  EXPECT_EQ(h.prompter.texts().back(), "MAC address requires 12 characters !");
  mac.clickCell('8' / 16, '8' % 16);
  ASSERT_TRUE(mac.accept());
  p.dialogClosed("macAddress", true);

  // Cancel leaves the field as it was.
  r = p.click("deviceNameSpp");
  auto& name = dynamic_cast<GridEditor&>(*r.dialog);
  name.clickCell('X' / 16, 'X' % 16);
  name.reject();
  p.dialogClosed("deviceNameSpp", false);
  EXPECT_EQ(p.control("deviceNameSpp").text, "");

  EXPECT_EQ(h.doc.block.text(73, 16), "0000");  // nothing written before OK
  h.sheet->ok();
  EXPECT_EQ(h.doc.block.text(73, 16), "1234");
  EXPECT_EQ(h.doc.block[77], 0);
  EXPECT_EQ(h.doc.remoteMac, "00A012345678");
  EXPECT_EQ(h.doc.block.text(496, 13), "");
}

// Every byte of a text field, zeros included.
std::vector<uint8_t> run(const SettingsBlock& b, TextField f) {
  return {b.bytes.begin() + static_cast<std::ptrdiff_t>(f.at),
          b.bytes.begin() + static_cast<std::ptrdiff_t>(f.at + f.length)};
}

// Changing the interface only shows and hides groups: the PIN, the device name and the remote
// MAC address stay as loaded, from every interface to every other one, on both lists.
TEST(InterfacePage, InterfaceChangesKeepTheKeyCodeFields) {
  const std::string pin = "2468", name = "Dock-7", mac = "00A0C9112233";
  for (int m = 1; m <= kModelCount; ++m) {
    const auto list = interfaceList(m);
    for (std::size_t from = 0; from < list.size(); ++from) {
      for (std::size_t to = 0; to < list.size(); ++to) {
        if (to == from) continue;
        Harness h(m);
        h.doc.block[0] = list[from].firstCode;
        h.doc.block.setText(field::kPinCode.at, field::kPinCode.length, pin);
        h.doc.block.setText(field::kDeviceName.at, field::kDeviceName.length, name);
        h.doc.remoteMac = mac;
        const SettingsBlock loaded = h.doc.block;
        h.open();
        Page& p = h.interface();
        ASSERT_TRUE(p.select("interface", static_cast<int>(to)).size() > 0)
            << "RX" << m << " " << list[to].name;
        h.sheet->ok();
        const std::string at =
            "RX" + std::to_string(m) + ": " + list[from].name + " -> " + list[to].name;
        EXPECT_EQ(run(h.doc.block, field::kPinCode), run(loaded, field::kPinCode)) << at;
        EXPECT_EQ(run(h.doc.block, field::kDeviceName), run(loaded, field::kDeviceName)) << at;
        EXPECT_EQ(h.doc.remoteMac, mac) << at;
      }
    }
    for (std::size_t to = 0; to < secondaryInterfaceList(m).size(); ++to) {
      Harness h(m);
      h.doc.block.setText(field::kPinCode.at, field::kPinCode.length, pin);
      h.doc.block.setText(field::kDeviceName.at, field::kDeviceName.length, name);
      h.doc.remoteMac = mac;
      h.open();
      Page& p = h.interface();
      p.setChecked("secondary", true);
      p.select("interface", static_cast<int>(to));
      h.sheet->ok();
      const std::string at = "RX" + std::to_string(m) + " secondary " + std::to_string(to);
      EXPECT_EQ(h.doc.block.text(field::kPinCode.at, field::kPinCode.length), pin) << at;
      EXPECT_EQ(h.doc.block.text(field::kDeviceName.at, field::kDeviceName.length), name) << at;
      EXPECT_EQ(h.doc.remoteMac, mac) << at;
    }
  }
}

}  // namespace
}  // namespace veltrix::editor::test
