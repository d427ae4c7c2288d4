/*
 * Tests the multicode region dialog, which edits ten rectangular regions, each with left, top,
 * right and bottom edges and a code type, kept in the document's 50-byte extra block. The block is
 * field-major: five runs of ten bytes, one run per field, one byte per region. Each test builds a
 * model-5 document through Fixture, may seed regions with readRegions and writeRegions, then
 * drives the dialog by choosing rows, typing edges, selecting types, clicking buttons and dragging
 * the mouse. The block changes only on accept, and errors go through the scripted prompter.
 */
#include "editor/multicode_dialog.h"

#include <gtest/gtest.h>

#include "support/support.h"

namespace veltrix::editor::test {
namespace {

struct Fixture {
  Document doc;
  veltrix::test::ScriptedPrompter prompter;
  Fixture() { doc.selectModel(5); }
  // Puts edges and a code type into the region block, as a settings file would.
  void store(int k, Region r) {
    // Reads all ten regions, replaces one and writes them all back, so the other regions keep
    // their bytes.
    Regions all = readRegions(doc.extra);
    all[static_cast<std::size_t>(k)] = r;
    writeRegions(all, doc.extra);
  }
};

// Chooses row k, types the edges, picks the code type and clicks "Modify".
void enter(MulticodeDialog& d, int k, Region r) {
  d.choose(k);
  const int values[] = {r.left, r.top, r.right, r.bottom};
  const char* names[] = {"left", "top", "right", "bottom"};
  // A zero edge is typed as an empty field, so an empty Region leaves all four edit boxes blank.
  for (int i = 0; i < 4; ++i) d.setText(names[i], values[i] ? std::to_string(values[i]) : "");
  d.select("codeType", r.codeType);
  d.click("modify");
}

TEST(MulticodeDialog, ModifyRules) {
  struct Case {
    Region existing;      // region 1
    Region entered;       // into region 2
    const char* message;  // empty: stored
  };
  const char* overlap = "This setting of region overlaid with <1> item";
  const char* unset = "Either Top/Left/Bottom/Right or Code Type Should be set";
  // Touching counts as overlap: case 2 shares the edge x = 50, while case 3 starts at 51 and is
  // stored.
  const Case cases[] = {
      {{40, 40, 80, 80}, {10, 10, 50, 50}, overlap},  // 0: a corner inside the other
      {{10, 40, 90, 50}, {40, 10, 50, 90}, overlap},  // 1: crossing, no corner inside
      {{10, 10, 50, 50}, {50, 10, 90, 50}, overlap},  // 2: sharing an edge
      {{10, 10, 50, 50}, {51, 10, 90, 50}, ""},       // 3: beside it
      {{40, 40, 80, 80}, {0, 0, 0, 0, 26}, ""},       // 4: a code type alone
      {{}, {0, 0, 0, 0, 0}, unset},                   // 5: nothing
      {{}, {50, 50, 10, 10, 26}, unset},              // 6: inverted edges, even with a type
      {{}, {10, 20, 10, 30}, unset},                  // 7: no width
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    Fixture f;
    f.store(0, c.existing);
    MulticodeDialog d(f.doc, f.prompter);
    enter(d, 1, c.entered);
    if (*c.message) {
      ASSERT_EQ(f.prompter.shown.size(), 1u) << "case " << i;
      EXPECT_EQ(f.prompter.shown[0].caption, "Error") << "case " << i;
      EXPECT_EQ(f.prompter.shown[0].text, c.message) << "case " << i;
      // A refused entry leaves region 2 unstored and keeps row 2 selected.
      EXPECT_EQ(d.regions()[1], Region{}) << "case " << i;
      EXPECT_EQ(d.chosen(), 1) << "case " << i;
    } else {
      EXPECT_TRUE(f.prompter.shown.empty()) << "case " << i << ": " << f.prompter.shown[0].text;
      EXPECT_EQ(d.regions()[1], c.entered) << "case " << i;
      EXPECT_EQ(d.chosen(), 2) << "case " << i;  // on to the next row
      // Grid column 5 shows the code type name; type 26 shows as QR Code.
      EXPECT_EQ(d.gridCell(1, 5), c.entered.codeType ? "QR Code" : "") << "case " << i;
    }
  }
}

TEST(MulticodeDialog, OkWritesTheFiftyBytesAndCancelNothing) {
  Fixture f;
  // Byte 49 is region 10's code type, the last byte of the fifth run.
  f.doc.extra[49] = 7;  // region 10's old code type goes when the dialog is accepted
  {
    MulticodeDialog d(f.doc, f.prompter);
    enter(d, 0, {10, 20, 30, 40, 9});
    enter(d, 3, {0, 0, 0, 0, 26});
    enter(d, 9, {60, 60, 100, 100});
    d.choose(9);
    d.click("clear");
    enter(d, 9, {60, 60, 100, 100});
    d.reject();
  }
  // Rejecting the dialog left the extra block untouched.
  EXPECT_EQ(f.doc.extra[49], 7);
  MulticodeDialog d(f.doc, f.prompter);
  // The reopened dialog shows stored type 7 as Codabar (NW7), and row labels count from 1.
  EXPECT_EQ(d.gridCell(9, 5), "Codabar (NW7)");
  EXPECT_EQ(d.gridCell(9, 0), "    <10>   ");
  enter(d, 0, {10, 20, 30, 40, 9});
  enter(d, 3, {0, 0, 0, 0, 26});
  // Entering row 9 without a type writes a code type of zero on accept, which replaces the 7.
  enter(d, 9, {60, 60, 100, 100});
  ASSERT_TRUE(d.accept());
  ExtraBlock want;
  want.fill(0);
  // Region 1 writes bytes 0, 10, 20, 30 and 40; region 4's type goes to 40 + 3 = 43; region 10
  // writes bytes 9, 19, 29 and 39.
  want[0] = 10, want[10] = 20, want[20] = 30, want[30] = 40, want[40] = 9;
  want[43] = 26;
  want[9] = 60, want[19] = 60, want[29] = 100, want[39] = 100;
  EXPECT_EQ(f.doc.extra, want);
  EXPECT_TRUE(f.prompter.shown.empty());
}

TEST(MulticodeDialog, LoadingCleansOutOfRangeBytes) {
  Fixture f;
  // Region 3 is stored as 20, 20, 250, 90 with type 99; loading clamps 250 to 100 and turns type
  // 99 into 0.
  f.doc.extra[2] = 20, f.doc.extra[12] = 20, f.doc.extra[22] = 250, f.doc.extra[32] = 90;
  f.doc.extra[42] = 99;
  MulticodeDialog d(f.doc, f.prompter);
  EXPECT_EQ(d.regions()[2], (Region{20, 20, 100, 90, 0}));
  EXPECT_EQ(d.gridCell(2, 3), "100");
  EXPECT_EQ(d.gridCell(0, 1), "");
}

TEST(MulticodeDialog, UpDownClearAndTheirLimits) {
  Fixture f;
  f.store(0, {1, 1, 5, 5});
  f.store(9, {90, 90, 99, 99});
  MulticodeDialog d(f.doc, f.prompter);
  // Up and down move the chosen row's region to the neighbouring row, and the selection follows
  // it; neither moves past the first or last row.
  d.click("up");  // row 1 stays
  EXPECT_EQ(d.chosen(), 0);
  d.click("down");
  EXPECT_EQ(d.chosen(), 1);
  EXPECT_EQ(d.regions()[1], (Region{1, 1, 5, 5}));
  EXPECT_EQ(d.regions()[0], Region{});
  d.choose(9);
  d.click("down");  // row 10 stays
  EXPECT_EQ(d.chosen(), 9);
  d.click("up");
  EXPECT_EQ(d.regions()[8], (Region{90, 90, 99, 99}));
  EXPECT_TRUE(f.prompter.shown.empty());

  // With no row chosen, every action is refused with its own message, and a press starts no drag.
  d.choose(-1);
  d.click("up");
  d.click("down");
  d.click("clear");
  d.click("modify");
  d.press(10, 10);
  EXPECT_EQ(f.prompter.texts(), (std::vector<std::string>{
                                    "Please select an item to be moved.",
                                    "Please select an item to be moved.",
                                    "Please select an item to be cleared.",
                                    "Please select an item to modify.",
                                    "Please select an item to draw region.",
                                }));
  EXPECT_FALSE(d.dragging());
}

TEST(MulticodeDialog, DrawingWithTheMouseFillsTheEditsAndTheMarker) {
  Fixture f;
  MulticodeDialog d(f.doc, f.prompter);
  d.choose(2);
  d.press(186, 120);   // 50 %, 50 %
  d.moveTo(400, 300);  // outside the picture: ignored
  EXPECT_EQ(d.control("left").text, "");
  // The drag sets left 9 and top 10, while the press point sets right 50 and bottom 50.
  d.moveTo(37, 24);  // dragged up and left: the press point is the bottom right corner
  EXPECT_EQ(d.control("left").text, "9");
  EXPECT_EQ(d.control("top").text, "10");
  EXPECT_EQ(d.control("right").text, "50");
  EXPECT_EQ(d.control("bottom").text, "50");
  d.release();
  EXPECT_FALSE(d.dragging());
  // Nothing is stored before "Modify", but the marker already follows the drawing.
  EXPECT_EQ(d.regions()[2], Region{});
  ASSERT_EQ(d.markers().size(), 1u);
  // The marker records row 2 and a pixel rectangle for the drawn edges.
  EXPECT_EQ(d.markers()[0], (Marker{2, 33, 24, 156, 97}));
  d.click("modify");
  EXPECT_EQ(d.regions()[2], (Region{9, 10, 50, 50, 0}));

  d.toggle("regionPreview");
  EXPECT_TRUE(d.markers().empty());
  EXPECT_FALSE(f.doc.regionPreview);  // kept for the next opening
  d.setPicture("BM...");
  // Reset clears every region and the picture, turns region preview back on and returns the code
  // type to its first item.
  d.click("reset");
  EXPECT_EQ(d.regions(), Regions{});
  EXPECT_TRUE(f.doc.multicodePicture.empty());
  EXPECT_TRUE(f.doc.regionPreview);
  EXPECT_EQ(d.control("codeType").selection, 0);
}

TEST(MulticodeDialog, CodeTypeNamesAndNumbers) {
  EXPECT_EQ(multicodeCodeTypeName(0), "--Please Select--");
  EXPECT_EQ(multicodeCodeTypeName(40), "UCC Coupon Code");
  // The lookup accepts a name in any case or a decimal index; 41 and unknown names give -1, so the
  // names end at index 40.
  EXPECT_EQ(multicodeCodeTypeIndex("qr code"), 26);
  EXPECT_EQ(multicodeCodeTypeIndex("26"), 26);
  EXPECT_EQ(multicodeCodeTypeIndex("41"), -1);
  EXPECT_EQ(multicodeCodeTypeIndex("Code 49"), -1);
}

}  // namespace
}  // namespace veltrix::editor::test
