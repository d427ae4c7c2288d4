// The name tables, the byte-field rendering, the value lists and the interface lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/interfaces.h"
#include "model/keycodes.h"
#include "model/values.h"

namespace veltrix {
namespace {

// One row: the input bytes, the form to render them in, and the exact bracketed text expected.
struct RenderCase {
  std::vector<uint8_t> bytes;
  TextForm form;
  std::string text;
};

TEST(RenderText, CharacterAndKeyCodeForms) {
  using F = TextForm;
  // The numbered markers match the "case n" printed on failure. Case 11: 192 + 31 sets all five
  // low modifier bits, which render in the order 1, 2, 4, 8, 16; case 13: 192 with no modifier
  // bits takes the next byte as a scan code in bare hex.
  const RenderCase cases[] = {
      /*0*/ {{}, F::Character, ""},
      /*1*/ {{'A', 'b', ' ', '1'}, F::Character, "[A][b][Space][1]"},
      /*2*/ {{1, 13, 27, 31, 127}, F::Character, "[SOH][CR][ESC][US][DEL]"},
      /*3*/ {{'A', 0, 'B'}, F::Character, "[A]"},          // a 0 byte ends the text
      /*4*/ {{0x9A, 0xFF}, F::Character, "[0x9A][0xFF]"},  // no name above 127
      /*5*/ {{'&', '&'}, F::Character, "[&][&]"},          // "&" shown once
      /*6*/ {{13, 1, 15, 26, 127}, F::KeyCode, "[Enter][Insert][F1][F12][Delay]"},
      /*7*/ {{8, 9, 10, 27, 28, 29}, F::KeyCode, "[BS][HT][LF][ESC][Exec][Send]"},
      /*8*/ {{128, 137, 143}, F::KeyCode, "[0*][9*][Enter*]"},
      /*9*/ {{30, 138, 144, 191}, F::KeyCode, "[0x1E][0x8A][0x90][0xBF]"},
      /*10*/ {{193, 'a'}, F::KeyCode, "[Shift][a]"},
      /*11*/ {{192 + 31, 'x'}, F::KeyCode, "[Shift][LeftCtrl][LeftAlt][RightCtrl][RightAlt][x]"},
      /*12*/ {{192 + 2 + 4, 2}, F::KeyCode, "[LeftCtrl][LeftAlt][Delete]"},
      /*13*/ {{192, 0x1C, 192, 0x2A}, F::KeyCode, "[1C][2A]"},  // scan codes only, as pairs
      /*14*/ {{192, 0x1C, 192}, F::KeyCode, "[1C]"},
      /*15*/ {{'A', 192, 0x1C, 'B'}, F::KeyCode, "[A][1C][B]"},  // a scan code among keys
      /*16*/ {{'&'}, F::KeyCode, "[&]"},
      /*17*/ {{193}, F::KeyCode, "[Shift]"},  // modifier at the field's end
      /*18*/ {{13, 10}, F::Character, "[CR][LF]"},
      /*19*/ {{192, 0x1C, 0, 0x2A}, F::KeyCode, "[1C]"},  // scan codes end at a 0 byte
  };
  // The row index reported on failure.
  int n = 0;
  for (const auto& c : cases) {
    EXPECT_EQ(renderText(c.bytes, c.form), c.text) << "case " << n;
    ++n;
  }
}

// With an explicit length only that many bytes are read, so 2 stops before '3' and 0 gives empty
// text in either form.
TEST(RenderText, StopsAtMaxLength) {
  const uint8_t bytes[] = {'1', '2', '3', '4'};
  EXPECT_EQ(renderText(bytes, 2, TextForm::Character), "[1][2]");
  EXPECT_EQ(renderText(bytes, 0, TextForm::KeyCode), "");
}

// Counts how many of the 256 byte values have a name in each table.
TEST(NameTables, SizesAndGaps) {
  int asciiNamed = 0, keyNamed = 0;
  for (unsigned c = 0; c < 256; ++c) {
    asciiNamed += !asciiName(c).empty();
    keyNamed += !keyName(c).empty();
  }
  EXPECT_EQ(asciiNamed, 127);        // 1-127
  // 143 − 2 − 5 = 136 named key codes.
  EXPECT_EQ(keyNamed, 143 - 2 - 5);  // 1-143 but 30, 31 and 138-142
  EXPECT_EQ(asciiName(32), "Space");
  EXPECT_EQ(keyName(32), "Space");
  EXPECT_EQ(keyName(11), "Right");
  EXPECT_EQ(keyName(14), "PgDn");
  // 0xC0 | 16 | 1 = 209 sets bit 1 (Shift) and bit 16 (RightAlt).
  EXPECT_EQ(modifierText(0xC0 | 16 | 1), "[Shift][RightAlt]");
}

// word(n) falls back to the decimal number when a list has no word for n.
TEST(ValueLists, SharedWordsGapsAndNumbers) {
  EXPECT_EQ(values::kParity.word(1), "None");
  EXPECT_EQ(values::kCapitalLockType.word(1), "Normal");
  EXPECT_EQ(values::kImageFileFormat.word(2), "2");  // no word: the number
  EXPECT_EQ(values::kDateStyle.word(0), "0");
  EXPECT_EQ(values::kResolutionRx15.word(3), "320x160");
  EXPECT_EQ(values::kScanningMode.size(), 12u);
  EXPECT_EQ(values::kWedgeKeyboard.word(44), "PCAT (Thai)");
  EXPECT_EQ(values::kHidKeyboard.word(26), "HID PCAT (Thai)");
  EXPECT_EQ(values::kBeeperVolumeRx02.word(2), "Enable");
}

// The lookups return nullptr for an unknown code, and for licence elements below 1 or above 69.
TEST(ValueTables, CodeTypesAndLicenceElements) {
  ASSERT_EQ(codeTypeTable().size(), 53u);
  EXPECT_STREQ(findCodeType(116)->name, "Australian Postal");
  EXPECT_STREQ(findCodeType(62)->name, "HanXin");
  EXPECT_EQ(findCodeType(89), nullptr);
  EXPECT_STREQ(licenceElementName(1), "Full Name");
  EXPECT_STREQ(licenceElementName(69), "Middle Name Truncation");
  EXPECT_EQ(licenceElementName(70), nullptr);
  EXPECT_EQ(licenceElementName(0), nullptr);
}

TEST(Interfaces, KindOfEveryByte0Range) {
  using K = InterfaceKind;
  // Each row is the first or last byte of a range, plus one value past it; values between the
  // edges are not checked.
  const std::pair<int, K> cases[] = {
      {0, K::Rs232},           {1, K::KeyboardWedge},  {44, K::KeyboardWedge},
      {45, K::None},           {63, K::None},          {64, K::BluetoothHid},
      {90, K::BluetoothHid},   {91, K::None},          {94, K::None},
      {95, K::UsbVcomCdcHb20}, {96, K::UsbVcomBase},   {97, K::UsbHidBase},
      {123, K::UsbHidBase},    {124, K::None},         {127, K::DirectUsbVcomCdc},
      {128, K::DirectUsbVcom}, {129, K::DirectUsbHid}, {155, K::DirectUsbHid},
      {156, K::None},          {249, K::None},         {250, K::Wand},
      {251, K::SppSlave},      {252, K::SppMaster},    {253, K::None}};
  // interfaceKindOf takes a byte, so the int values are narrowed.
  for (const auto& [b, kind] : cases)
    EXPECT_EQ(interfaceKindOf(static_cast<uint8_t>(b)), kind) << "byte 0 = " << b;
  // 132 is 3 past the Direct USB HID start, 129.
  EXPECT_STREQ(keyboardTypeName(129 + 3), "HID PCAT (Italian)");
  EXPECT_STREQ(keyboardTypeName(64), "HID PCAT (US)");
  EXPECT_STREQ(keyboardTypeName(2), "PCAT (French)");
  EXPECT_EQ(keyboardTypeName(0), nullptr);
}

// position is the index in the model's interface list, or −1 when the model has no entry for that
// byte.
TEST(Interfaces, PositionsInTheModelLists) {
  struct Case {
    int model, byte0, position;
  };
  const Case cases[] = {
      {4, 250, 2}, {4, 1, 0},    {4, 0, 1},    {4, 129, -1},  // RX04 has no USB entries
      {5, 132, 2}, {6, 132, 2},  {17, 132, 2}, {15, 127, -1}, {1, 127, 5}, {2, 129, 1},
      {2, 0, -1},  {10, 64, 0},  {10, 96, 4},  {10, 1, -1},   {7, 0, 6},   {7, 5, 5},
      {19, 97, 3}, {21, 252, 2}, {1, 50, 0},  // an unnamed code opens on "Keyboard Wedge"
  };
  for (const auto& c : cases)
    EXPECT_EQ(interfacePosition(c.model, static_cast<uint8_t>(c.byte0)), c.position)
        << "RX" << c.model << " byte 0 = " << c.byte0;
  // Code 95 is the HB20 VCOM entry only for a plain-named scanner.
  EXPECT_EQ(interfacePosition(12, 95, true), 4);
  EXPECT_EQ(interfacePosition(12, 95, false), -1);
  EXPECT_EQ(interfacePosition(7, 95, true), -1);
}

// For every model, key-code form holds at exactly the positions whose kind is a keyboard.
TEST(Interfaces, KeyCodeFormIsExactlyTheKeyboardEntries) {
  for (int m = 1; m <= kModelCount; ++m) {
    const auto list = interfaceList(m);
    ASSERT_FALSE(list.empty()) << "RX" << m;
    for (std::size_t p = 0; p < list.size(); ++p)
      EXPECT_EQ(keyCodeFormAt(m, static_cast<int>(p)), isKeyboard(list[p].kind))
          << "RX" << m << " position " << p;
  }
  // Position −1, meaning not listed, never uses key-code form.
  EXPECT_FALSE(keyCodeFormAt(1, -1));
  // A wedge byte (1) selects key-code form; RS-232 (0) and SPP Slave (251) select character form.
  EXPECT_EQ(textFormFor(5, 1), TextForm::KeyCode);
  EXPECT_EQ(textFormFor(5, 0), TextForm::Character);
  EXPECT_EQ(textFormFor(10, 251), TextForm::Character);
}

// How many keyboard types are shown depends on the model: RX01 shows 32 but not 33, RX05 stops
// before 43, RX06 reaches 43, and model 0 shows none.
TEST(Interfaces, KeyboardTypesShownByModel) {
  EXPECT_TRUE(wedgeKeyboardShown(1, 32));
  EXPECT_FALSE(wedgeKeyboardShown(1, 33));
  EXPECT_TRUE(wedgeKeyboardShown(5, 41));
  EXPECT_FALSE(wedgeKeyboardShown(5, 43));
  EXPECT_TRUE(wedgeKeyboardShown(6, 43));
  EXPECT_TRUE(wedgeKeyboardShown(2, 37));
  EXPECT_TRUE(hidKeyboardShown(9, 25));
  EXPECT_FALSE(hidKeyboardShown(9, 26));
  EXPECT_TRUE(hidKeyboardShown(20, 26));
  EXPECT_FALSE(hidKeyboardShown(0, 0));
}

}  // namespace
}  // namespace veltrix
