/*
 * Tests build a GridEditor through Grid, which records the bytes handed to the accept callback and
 * routes prompts to a scripted prompter. The tests check the cell-name tables per field kind and
 * keyboard flag, and how modifier toggles and scan-code mode turn clicks into bytes. They also
 * cover per-key capacity refusals, clearing, cancelling and cells with no key.
 */
#include "editor/grid_editor.h"

#include <gtest/gtest.h>

#include "support/support.h"

namespace veltrix::editor::test {
namespace {

using Bytes = std::vector<uint8_t>;

struct Grid {
  veltrix::test::ScriptedPrompter prompter;
  Bytes accepted;
  bool called = false;
  // Members initialise in declaration order, so prompter, accepted and called exist before the
  // editor receives the prompter and the callback capturing this.
  GridEditor editor;
  Grid(KeyFieldKind kind, int capacity, Bytes bytes, bool keyboard)
      : editor(kind, capacity, std::move(bytes), keyboard, prompter, [this](const Bytes& b) {
          accepted = b;
          called = true;
        }) {}
  // Splits a code into row and column: 'b' (98) is row 6, column 2, and 13 is row 0, column 13.
  void cell(unsigned code) {
    editor.clickCell(static_cast<int>(code / 16), static_cast<int>(code % 16));
  }
};

TEST(GridEditor, NameTablesByInterface) {
  Grid ascii(KeyFieldKind::Keys, 8, {}, false);
  EXPECT_EQ(ascii.editor.caption(), "The Grid Control");
  // Without a keyboard the grid has 8 rows of ASCII names; a keyboard field adds a ninth row, and
  // scan-code mode shows 16.
  EXPECT_EQ(ascii.editor.rows(), 8);
  EXPECT_EQ(ascii.editor.cellName(0, 13), "CR");
  EXPECT_EQ(ascii.editor.cellName(2, 0), "Space");
  EXPECT_EQ(ascii.editor.cellName(7, 15), "DEL");
  EXPECT_FALSE(ascii.editor.control("keyStatusGroup").visible);  // no modifiers off keyboards

  Grid keys(KeyFieldKind::Keys, 8, {}, true);
  EXPECT_EQ(keys.editor.rows(), 9);
  EXPECT_EQ(keys.editor.cellName(0, 13), "Enter");
  EXPECT_EQ(keys.editor.cellName(1, 15), "");  // 31 has no key
  EXPECT_EQ(keys.editor.cellName(7, 15), "Delay");
  EXPECT_EQ(keys.editor.cellName(8, 15), "Enter*");
  EXPECT_TRUE(keys.editor.control("keyStatusGroup").visible);
  EXPECT_TRUE(keys.editor.control("normalKey").checked);

  keys.editor.setChecked("scanCode", true);
  EXPECT_EQ(keys.editor.rows(), 16);
  EXPECT_EQ(keys.editor.cellName(1, 12), "1C");
  EXPECT_FALSE(keys.editor.control("addShift").enabled);

  // Single-byte fields and the plain fields hide both groups.
  Grid one(KeyFieldKind::Keys, 1, {}, true);
  EXPECT_FALSE(one.editor.control("keyTypeGroup").visible);
  Grid pin(KeyFieldKind::Plain, 16, {}, true);
  EXPECT_FALSE(pin.editor.control("scanCode").visible);
}

TEST(GridEditor, KeysModifiersAndScanCodesBecomeBytes) {
  Grid g(KeyFieldKind::Keys, 8, {'A'}, true);
  EXPECT_EQ(g.editor.control("resultText").caption, "[A]");
  g.editor.toggle("addShift");
  g.editor.toggle("addRightAlt");
  g.cell('b');
  g.editor.toggle("addShift");
  g.editor.toggle("addRightAlt");
  g.cell(13);
  g.editor.setChecked("scanCode", true);
  g.cell(0x1C);
  // Shift and RightAlt together make one prefix byte, 192 + 1 + 16 = 209, before 'b'. Toggled off
  // again, 13 goes out plain, and in scan-code mode 0x1C is preceded by 192 though the caption
  // shows only "[1C]".
  EXPECT_EQ(g.editor.result(), (Bytes{'A', 192 + 1 + 16, 'b', 13, 192, 0x1C}));
  EXPECT_EQ(g.editor.control("resultText").caption, "[A][Shift][RightAlt][b][Enter][1C]");
  ASSERT_TRUE(g.editor.accept());
  EXPECT_TRUE(g.called);
  EXPECT_EQ(g.accepted, g.editor.result());

  // A field that starts with a scan code opens in scan-code mode.
  Grid s(KeyFieldKind::Keys, 8, {192, 0x2A, 192, 0x1E}, true);
  EXPECT_TRUE(s.editor.scanCodeMode());
  EXPECT_EQ(s.editor.control("resultText").caption, "[2A][1E]");
}

TEST(GridEditor, CapacityIsCheckedPerKey) {
  struct Case {
    int capacity;
    bool shift;
    int clicks;
    std::size_t kept;
    int refusals;
  } cases[] = {
      {3, false, 4, 3, 1},  // one byte per key
      {5, true, 3, 4, 1},   // two-byte keys: the capacity rounds down to 4
      {4, true, 2, 4, 0},
      {1, false, 2, 1, 1},
  };
  // Each refused click shows one Warning prompt. With Shift every key takes two bytes, so a
  // capacity of 5 fits two keys (4 bytes) and refuses the third.
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    Grid g(KeyFieldKind::Keys, cases[i].capacity, {}, true);
    if (cases[i].shift) g.editor.toggle("addShift");
    for (int k = 0; k < cases[i].clicks; ++k) g.cell('a');
    EXPECT_EQ(g.editor.result().size(), cases[i].kept) << "case " << i;
    EXPECT_EQ(static_cast<int>(g.prompter.shown.size()), cases[i].refusals) << "case " << i;
    if (cases[i].refusals) {
      EXPECT_EQ(g.prompter.shown[0].caption, "Error") << "case " << i;
      EXPECT_EQ(g.prompter.shown[0].text, "Too many characters !!!") << "case " << i;
      EXPECT_EQ(g.prompter.shown[0].icon, Icon::Warning) << "case " << i;
    }
  }
}

TEST(GridEditor, ClearCancelAndUnnamedCells) {
  Grid g(KeyFieldKind::Keys, 8, {'x', 'y'}, false);
  // Neither code 0 nor a row past the ASCII grid changes the result.
  g.cell(0);                 // would end the field
  g.editor.clickCell(9, 0);  // outside the ASCII grid
  EXPECT_EQ(g.editor.result(), (Bytes{'x', 'y'}));
  g.editor.click("clear");
  EXPECT_TRUE(g.editor.result().empty());
  EXPECT_EQ(g.editor.control("resultText").caption, "");
  // Reject never calls the accept callback.
  g.editor.reject();
  EXPECT_FALSE(g.called);

  Grid k(KeyFieldKind::Keys, 8, {}, true);
  k.cell(30);  // no key behind the cell
  EXPECT_TRUE(k.editor.result().empty());
  // An empty MAC address is accepted (it clears the address).
  Grid mac(KeyFieldKind::MacAddress, 12, {}, false);
  EXPECT_TRUE(mac.editor.accept());
}

}  // namespace
}  // namespace veltrix::editor::test
