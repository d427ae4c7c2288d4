/*
 * Checks the Code ID page of the settings sheet: which identifier fields, dialog buttons and AIM
 * switch each model enables, what the preset Set buttons fill in, and how the AIM switch empties
 * identifiers. Each test opens the sheet through Harness, shows page 5 and drives controls by
 * name. It then inspects the bytes of the document's block and its codeIdSet and codeIdSource
 * after sheet OK or Cancel. The page's own slots reach the block only on sheet OK, while Set
 * buttons and the 1D/2D dialogs write their slots at once. Sheet Cancel puts the block back as it
 * was.
 */
#include "editor/code_id_page.h"

#include <gtest/gtest.h>

#include "actions.h"
#include "editor/grid_editor.h"
#include "harness.h"
#include "model/values.h"

namespace veltrix::editor::test {
namespace {

constexpr int kCodeIdPage = 5;

CodeIdPage& open(Harness& h) { return static_cast<CodeIdPage&>(*h.open().show(kCodeIdPage)); }

// Collects the slots in [first, last] whose field exists and is enabled. Slots with no control on
// the form are skipped, so the same helper serves the page and both dialogs.
std::vector<int> enabledSlots(const Form& f, int first, int last) {
  std::vector<int> out;
  for (int s = first; s <= last; ++s) {
    const std::string n = CodeIdPage::fieldName(s);
    if (f.has(n) && f.control(n).enabled) out.push_back(s);
  }
  return out;
}

std::vector<int> range(int first, int last) {
  std::vector<int> out;
  for (int s = first; s <= last; ++s) out.push_back(s);
  return out;
}

// Opens a dialog of the page, lets `act` work in it and closes it with OK or Cancel.
template <class Act>
void inDialog(CodeIdPage& p, const std::string& button, bool ok, Act act) {
  // The button must open a dialog; afterwards the page is told whether it closed with OK, as it
  // would be after a real dialog.
  ClickResult r = p.click(button);
  ASSERT_EQ(r.kind, ClickResult::Kind::OpenDialog) << button;
  auto& d = static_cast<CodeIdDialog&>(*r.dialog);
  act(d);
  if (ok) {
    EXPECT_TRUE(d.accept());
  } else {
    d.reject();
  }
  p.dialogClosed(button, ok);
}

TEST(CodeIdPage, FieldsAndButtonsByModel) {
  struct Case {
    int model;
    std::vector<int> pageDisabled;
    bool more1D, more2D, aim;
    std::vector<int> oneD, twoD;  // enabled dialog slots (when the button is enabled)
  } cases[] = {
      {15,
       {2, 14, 15},
       true,
       true,
       true,
       [] {
         // Model 15 enables 1D dialog slots 17 to 31 plus 39.
         auto v = range(17, 31);
         v.push_back(39);
         return v;
       }(),
       {32, 33, 34, 35, 36, 37, 38, 40, 41}},
      {12, {2, 5, 14, 15}, true, false, true, {17, 18, 19, 39}, {}},
      {7, {}, true, false, true, {18, 19}, {}},
      {1, {}, true, false, false, {18, 19}, {}},
      {6, {}, true, true, true, {19}, {32, 33, 34, 36, 37}},
      {17, {}, true, true, true, {19, 20, 21}, {32, 33, 34, 35, 36, 37, 38, 42}},
      {2, {}, false, false, false, {}, {}},
  };
  for (const Case& c : cases) {
    Harness h(c.model);
    CodeIdPage& p = open(h);
    std::vector<int> pageOn;
    // The page's expected slots are 0 to 16 minus the model's disabled ones. Scanning up to 42 on
    // the page also proves that no slot above 16 is enabled there.
    for (int s : range(0, 16))
      if (std::find(c.pageDisabled.begin(), c.pageDisabled.end(), s) == c.pageDisabled.end())
        pageOn.push_back(s);
    EXPECT_EQ(enabledSlots(p, 0, 42), pageOn) << "model " << c.model;
    EXPECT_EQ(p.control("more1D").enabled, c.more1D) << "model " << c.model;
    EXPECT_EQ(p.control("more2D").enabled, c.more2D) << "model " << c.model;
    EXPECT_EQ(p.control("aim").enabled, c.aim) << "model " << c.model;
    // The dialogs close with Cancel, so these checks write nothing.
    if (c.more1D)
      inDialog(p, "more1D", false, [&](CodeIdDialog& d) {
        EXPECT_EQ(d.caption(), "1D - Code ID ");
        EXPECT_EQ(d.fieldSlots().size(), 16u);
        EXPECT_EQ(enabledSlots(d, 17, 42), c.oneD) << "model " << c.model;
      });
    if (c.more2D)
      inDialog(p, "more2D", false, [&](CodeIdDialog& d) {
        EXPECT_EQ(d.caption(), "2D - Code ID ");
        EXPECT_EQ(d.fieldSlots().size(), 10u);
        EXPECT_EQ(enabledSlots(d, 17, 42), c.twoD) << "model " << c.model;
      });
  }
}

TEST(CodeIdPage, SetButtonsFillTheTableAndWriteTheDialogSlotsThrough) {
  {
    // RX15, Set 4: EAN 8 becomes "FF"; slots 17-41 reach the block before OK.
    Harness h(15);
    const SettingsBlock before = h.doc.block;
    CodeIdPage& p = open(h);
    p.click("set4");
    EXPECT_EQ(p.control("id10").text, "[F][F]");
    // The page's own slot bytes still hold their old value, while the dialog bytes 584 and 632 are
    // already written.
    EXPECT_EQ(h.doc.block[123], before[123]);  // the page's own slots wait for OK
    EXPECT_EQ(h.doc.block[584], 'C');          // UCC Coupon
    EXPECT_EQ(h.doc.block[632], 'r');          // Macro MicroPDF417
    EXPECT_EQ(h.doc.block[634], before[634]);  // HanXin is not on RX15
    EXPECT_EQ(h.doc.block[2], before[2]);      // French Pharmacode field is disabled
    EXPECT_EQ(p.control("id2").text, "");
    h.sheet->ok();
    EXPECT_EQ(h.doc.block[123], 'F');
    EXPECT_EQ(h.doc.block[124], 'F');
    EXPECT_EQ(h.doc.codeIdSet, 4);
    EXPECT_EQ(h.doc.codeIdSource[30], 4);
  }
  // Set 5: composite identifiers have two characters only on the 2D imagers.
  struct Case {
    int model;
    std::array<CodeId, 3> composites;
  } cases[] = {
      {2, {{{'L', 0}, {'L', 0}, {'L', 0}}}},
      {17, {{{'L', 'a'}, {'L', 'c'}, {'L', '2'}}}},
  };
  for (const Case& c : cases) {
    Harness h(c.model);
    CodeIdPage& p = open(h);
    p.click("set5");
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(p.slot(20 + i), c.composites[static_cast<std::size_t>(i)]) << c.model << " " << i;
  }
  // Which dialog slots each model writes through at once.
  struct Through {
    int model;
    std::vector<uint16_t> written, kept;
  } through[] = {
      {12, {584, 586, 588, 596, 628}, {590, 614, 164, 489}},
      {7, {489, 164}, {586, 588, 584}},
      {6, {164, 614, 616, 618, 622, 624}, {588, 590, 620, 626, 634}},
      {20, {164, 590, 592, 620, 626, 634}, {594, 628, 630}},
      {2, {}, {584, 164, 489, 614}},
  };
  for (const Through& t : through) {
    Harness h(t.model);
    // Bytes 100 to 699 are filled with 0x7E, so any byte that Set 1 writes before OK shows as
    // changed, and bytes the model does not use stay 0x7E.
    for (std::size_t i = 100; i < 700; ++i) h.doc.block[i] = 0x7E;
    open(h).click("set1");
    for (uint16_t at : t.written) EXPECT_NE(h.doc.block[at], 0x7E) << t.model << " " << at;
    for (uint16_t at : t.kept) EXPECT_EQ(h.doc.block[at], 0x7E) << t.model << " " << at;
  }
}

TEST(CodeIdPage, PresetThenEditedField) {
  Harness h(5);
  CodeIdPage& p = open(h);
  p.click("set2");
  EXPECT_EQ(p.control("id0").text, "[C]");
  // Editing one field replaces its preset and clears its highlight. A neighbouring field keeps its
  // Set 2 value, and codeIdSet stays 2.
  editField(p, "id0", {'Q', 'R'});
  EXPECT_EQ(p.slot(0), (CodeId{'Q', 'R'}));
  EXPECT_FALSE(p.control("id0").highlighted);
  h.sheet->ok();
  EXPECT_EQ(h.doc.block[103], 'Q');
  EXPECT_EQ(h.doc.block[104], 'R');
  EXPECT_EQ(h.doc.block[105], 'C');  // Italian Pharmacode from Set 2
  EXPECT_EQ(h.doc.codeIdSet, 2);
}

TEST(CodeIdPage, AimSwitchEmptiesEveryIdentifier) {
  struct Case {
    int model;
    Field aim;
    std::vector<uint16_t> extra;  // identifier bytes beyond 103-136 the model uses
  } cases[] = {
      {15, bit(561, 5),
       [] {
         std::vector<uint16_t> v;
         for (uint16_t at = 584; at <= 635; ++at) v.push_back(at);
         return v;
       }()},
      {7, bit(102, 7), {489, 490, 164, 165}},
  };
  for (const Case& c : cases) {
    Harness h(c.model);
    // Set 3 is applied and saved first, so the identifiers are non-empty ('Y' at 103) before the
    // switch is tested.
    h.doc.codeIdSet = 3;
    Page& pre = open(h);
    pre.click("set3");
    h.sheet->ok();
    ASSERT_EQ(h.doc.block[103], 'Y');
    CodeIdPage& p = open(h);
    // Checking the switch disables every page slot, empties the fields and drops the chosen set to
    // 0.
    p.setChecked("aim", true);
    EXPECT_EQ(enabledSlots(p, 0, 16), std::vector<int>{}) << c.model;
    EXPECT_EQ(p.control("id0").text, "");
    EXPECT_EQ(p.chosenSet(), 0);
    // Unchecking gives the fields back by model; the identifiers stay empty.
    p.setChecked("aim", false);
    EXPECT_TRUE(p.control("id0").enabled);
    // Set 1 is chosen while the switch is off, then the switch goes back on; after OK every
    // identifier must still be zero.
    p.click("set1");
    p.setChecked("aim", true);
    h.sheet->ok();
    EXPECT_EQ(h.doc.block.get(c.aim), 1u) << c.model;
    for (uint16_t at = 103; at <= 136; ++at) EXPECT_EQ(h.doc.block[at], 0) << c.model << " " << at;
    for (uint16_t at : c.extra) EXPECT_EQ(h.doc.block[at], 0) << c.model << " " << at;
    EXPECT_EQ(h.doc.codeIdSet, 0);
    // The dialogs open with every field off while the switch is on.
    CodeIdPage& again = open(h);
    EXPECT_TRUE(again.control("aim").checked);
    inDialog(again, "more1D", false,
             [](CodeIdDialog& d) { EXPECT_EQ(enabledSlots(d, 17, 42), std::vector<int>{}); });
  }
}

TEST(CodeIdPage, DialogOkWritesAtOnceAndSheetCancelPutsItBack) {
  Harness h(15);
  // Byte 586 starts as 'T', with Set 2 chosen and modified cleared, so the dialog's writes are
  // visible.
  h.doc.block[586] = 'T';
  h.doc.codeIdSet = 2;
  h.doc.modified = false;
  const SettingsBlock before = h.doc.block;
  CodeIdPage& p = open(h);
  p.click("set1");
  inDialog(p, "more1D", true, [](CodeIdDialog& d) {
    // The dialog shows 'A' in slot 18, so Set 1 wrote byte 586 before the dialog opened.
    EXPECT_EQ(d.control("id18").text, "[A]");  // Set 1 reached the block before the dialog
    editField(d, "id18", {'Z'});
    // Clear all runs after slot 18 was edited, so byte 586 ends at 0, while the later edit of slot
    // 39 writes 'W' to byte 628.
    d.click("clearAll");
    editField(d, "id39", {'W'});
  });
  EXPECT_EQ(h.doc.block[586], 0);
  EXPECT_EQ(h.doc.block[628], 'W');
  EXPECT_EQ(h.doc.codeIdSet, 1);
  EXPECT_TRUE(h.doc.modified);
  inDialog(p, "more2D", true, [](CodeIdDialog& d) { editField(d, "id32", {'P', '4'}); });
  EXPECT_EQ(h.doc.block[614], 'P');
  EXPECT_EQ(h.doc.block[615], '4');
  // Sheet Cancel undoes the dialog writes, the set number and every codeIdSource entry.
  h.sheet->cancel();
  EXPECT_EQ(h.doc.block, before);
  EXPECT_EQ(h.doc.codeIdSet, 2);
  EXPECT_EQ(h.doc.codeIdSource, decltype(h.doc.codeIdSource){});
}

TEST(CodeIdPage, CancelRestoresTheModelsOwnBytesAndDialogCancelWritesNothing) {
  Harness h(7);  // Trioptic and Code 11 identifiers at 489 and 164
  h.doc.block[489] = 'T';
  h.doc.block[164] = 'E';
  const SettingsBlock before = h.doc.block;
  CodeIdPage& p = open(h);
  // The dialog is cancelled after an edit, so the block must stay unchanged.
  inDialog(p, "more1D", false, [](CodeIdDialog& d) {
    EXPECT_EQ(d.control("id18").text, "[T]");
    editField(d, "id18", {'Q'});
  });
  EXPECT_EQ(h.doc.block, before);
  // On model 7, Set 2 writes bytes 489 and 164 at once, and sheet Cancel puts them back.
  p.click("set2");
  EXPECT_EQ(h.doc.block[489], 'C');
  EXPECT_EQ(h.doc.block[164], 'J');
  h.sheet->cancel();
  EXPECT_EQ(h.doc.block, before);
}

TEST(CodeIdPage, ModelsWithoutTheSwitchIgnoreAStaleAimBit) {
  Harness h(1);
  h.doc.block[103] = 'Q';
  // Model 1's block is 512 bytes, so this bit lies beyond it. The switch stays unchecked and
  // disabled, and OK leaves both bytes as they were.
  h.doc.block.set(bit(561, 5), 1);  // outside RX01's 512-byte block
  CodeIdPage& p = open(h);
  EXPECT_FALSE(p.control("aim").checked);
  EXPECT_FALSE(p.control("aim").enabled);
  EXPECT_EQ(p.control("id0").text, "[Q]");
  h.sheet->ok();
  EXPECT_EQ(h.doc.block[103], 'Q');
  EXPECT_EQ(h.doc.block.get(bit(561, 5)), 1u);
}

TEST(CodeIdPage, OkKeepsIdentifiersTheUserDidNotTouch) {
  Harness h(15);
  // Distinct patterns in the identifier bytes show whether OK rewrites any of them. The block must
  // come back identical, yet the document is still marked modified.
  for (uint16_t at = 103; at <= 136; ++at) h.doc.block[at] = static_cast<uint8_t>('a' + at % 20);
  for (uint16_t at = 584; at <= 635; ++at) h.doc.block[at] = static_cast<uint8_t>('A' + at % 20);
  h.doc.codeIdSet = 0;
  const SettingsBlock before = h.doc.block;
  open(h);
  h.sheet->ok();
  EXPECT_EQ(h.doc.block, before);
  EXPECT_TRUE(h.doc.modified);

  // "Clear" then OK: every identifier empty and no set chosen.
  open(h).click("clear");
  h.sheet->ok();
  for (uint16_t at = 584; at <= 635; ++at) EXPECT_EQ(h.doc.block[at], 0) << at;
  EXPECT_EQ(h.doc.codeIdSet, 0);
}

TEST(CodeIdSlots, EveryReportedIdentifierHasItsSlot) {
  // The page's slots and the identifiers of the report and sheet name the same bytes.
  for (const NamedText& t : codeIdFields()) {
    bool found = false;
    for (const CodeIdSlot& s : codeIdSlots())
      found = found || s.at == t.text.at || s.altAt == t.text.at;
    EXPECT_TRUE(found) << t.name;
  }
  for (int m = 1; m <= kModelCount; ++m)
    for (int s = 0; s < kCodeIdSlotCount; ++s)
      for (int set = 1; set <= kCodeIdPresetSets; ++set) {
        const CodeId id = codeIdPreset(set, s, m);
        // No preset has a second character without a first.
        EXPECT_TRUE(id[0] != 0 || id[1] == 0) << m << " " << s << " " << set;
      }
  // The same slot maps to different bytes by model: slot 18 is byte 489 on model 7 and 586 on
  // model 6.
  EXPECT_EQ(codeIdByte(18, 7), 489);
  EXPECT_EQ(codeIdByte(18, 6), 586);
  EXPECT_EQ(codeIdByte(19, 6), 164);
  EXPECT_EQ(codeIdByte(19, 12), 588);
}

}  // namespace
}  // namespace veltrix::editor::test
