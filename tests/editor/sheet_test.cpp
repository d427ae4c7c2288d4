/*
 * Tests for the settings sheet built by Harness for a model number. They cover the caption's
 * firmware suffix, the page count and tab captions that follow the extended-block flag, and which
 * pages OK applies. They also check what Cancel leaves in the block and that pages persist across
 * tab changes. Final tests cover the clamping and code-type checkbox helpers used by the pages.
 */
#include <gtest/gtest.h>

#include <optional>

#include "editor/scanner_page.h"
#include "harness.h"
#include "model/models.h"
#include "model/values.h"

namespace veltrix::editor::test {
namespace {

// The suffix appears only for a full 15-character version; models 2, 3, 4 and 15 omit it even
// then.
TEST(SheetCaption, FirmwareVersionFromFifteenCharactersExceptShortReplyModels) {
  const std::string v14 = "RX05 V1.02.0031";  // 15 characters
  // Fourteen characters, one short, so model 5 loses the suffix.
  const std::string v13 = v14.substr(0, 14);
  struct Case {
    int model;
    std::string version;
    std::string caption;
  } cases[] = {
      {5, v13, "Scanner Settings"},
      {5, v14, "Scanner Settings (Firmware Version : RX05 V1.02.0031)"},
      {1, v14, "Scanner Settings (Firmware Version : RX05 V1.02.0031)"},
      {2, v14, "Scanner Settings"},
      {3, v14, "Scanner Settings"},
      {4, v14, "Scanner Settings"},
      {15, v14, "Scanner Settings"},
      {16, "", "Scanner Settings"},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    // A fresh Harness per case; the version is set before open() because the caption is built when
    // the sheet opens.
    Harness h(cases[i].model);
    h.doc.firmwareVersion = cases[i].version;
    EXPECT_EQ(h.open().caption(), cases[i].caption) << "case " << i;
  }
}

TEST(SettingsSheet, PagesFollowTheExtendedBlockFlag) {
  Harness h(5);  // a driver-licence model: extended block set on selection
  ASSERT_TRUE(h.doc.extendedBlock);
  EXPECT_EQ(h.open().pageCount(), 8);
  EXPECT_EQ(h.sheet->pages().back().tabCaption, "Driver License Parsing");

  // Reopening after clearing the flag rebuilds the sheet with the last page dropped.
  h.doc.extendedBlock = false;
  SettingsSheet& s = h.open();
  ASSERT_EQ(s.pageCount(), 7);
  const char* captions[] = {"Scanner",     "Interface", "Symbology",     "Output Seq.",
                            "Code Length", "Code ID",   "Format Editing"};
  for (int i = 0; i < 7; ++i)
    EXPECT_EQ(s.pages()[static_cast<std::size_t>(i)].tabCaption, captions[i]);
  EXPECT_EQ(s.current(), 0);
  for (int page = 0; page < 7; ++page) EXPECT_NE(s.show(page), nullptr) << page;
  // One past the last page yields null rather than a page.
  EXPECT_EQ(s.show(7), nullptr);
}

// OK applies only the pages that were created. Page 0 exists after open(), but page 1 is only
// built when shown, so its rewrites of polling interval and PIN bytes never run.
TEST(SettingsSheet, OkAtOnceAppliesOnlyTheFirstPage) {
  Harness h(7);
  // Bits the Interface page would rewrite on OK: a keyboard type outside the model's list
  // would stay, but a polling interval of 0 would become 10 and PIN bytes would be rewritten.
  h.doc.block[0] = 64;
  h.doc.block.set(field::kPollingInterval, 0);
  h.doc.block.set(field::kScanningMode, 2);
  h.doc.modified = false;
  const SettingsBlock before = h.doc.block;
  SettingsSheet& s = h.open();
  ASSERT_NE(s.page(0), nullptr);
  EXPECT_EQ(s.page(1), nullptr);
  s.ok();
  // OK marks the document modified even though no byte changed.
  EXPECT_TRUE(h.doc.modified);
  EXPECT_EQ(h.doc.block.get(field::kPollingInterval), 0u);  // page 2 never shown
  // Page 1 writes only its own fields; with nothing changed they keep their values.
  for (std::size_t i = 0; i < kBlockCapacity; ++i)
    EXPECT_EQ(h.doc.block[i], before[i]) << "byte " << i;
}

// Reset and a confirmed sub-dialog write the block directly. Cancel drops only the unconfirmed
// page edit and leaves modified false.
TEST(SettingsSheet, CancelKeepsWhatResetAndSubDialogsWrote) {
  Harness h(13);
  h.doc.block.set(field::kScanningMode, 0);
  h.doc.block.set(field::kVibratorDuration, 30);
  h.doc.block.set(field::kGoodReadVibrator, 0);
  h.doc.modified = false;
  SettingsSheet& s = h.open();
  Page& p = h.scanner();

  // The vibrator dialog (model 13 has "More...") confirmed with OK writes at once.
  ClickResult r = p.click("more");
  ASSERT_EQ(r.kind, ClickResult::Kind::OpenDialog);
  r.dialog->toggle("vibrator");
  r.dialog->setText("vibratorDuration", "77");
  ASSERT_TRUE(r.dialog->accept());
  p.dialogClosed("more", true);
  EXPECT_EQ(h.doc.block.get(field::kVibratorDuration), 77u);

  // Reset writes the page's factory values at once.
  p.click("reset");
  // Model 13's factory scanning mode is 6 and its vibrator duration is 10.
  EXPECT_EQ(h.doc.block.get(field::kScanningMode), 6u);
  EXPECT_EQ(h.doc.block.get(field::kVibratorDuration), 10u);

  p.select("scanningMode", 0);  // an unconfirmed edit
  s.cancel();
  EXPECT_EQ(h.doc.block.get(field::kScanningMode), 6u);
  EXPECT_EQ(h.doc.block.get(field::kGoodReadVibrator), 0u);
  EXPECT_FALSE(h.doc.modified);
}

TEST(SettingsSheet, PagesAreFilledOnceAndKeepEditsAcrossTabChanges) {
  Harness h(5);
  SettingsSheet& s = h.open();
  Page* scanner = s.show(0);
  scanner->selectText("scanningMode", "Presentation");
  Page* iface = s.show(1);
  ASSERT_NE(iface, nullptr);
  // The same pointer shows the page object was kept, not rebuilt, so its pending selection
  // survives the tab change.
  EXPECT_EQ(s.show(0), scanner);
  EXPECT_EQ(scanner->control("scanningMode")
                .items[static_cast<std::size_t>(scanner->control("scanningMode").selection)]
                .text,
            "Presentation");
  EXPECT_NE(h.doc.block.get(field::kScanningMode), 10u);  // nothing written before OK
  s.ok();
  // For model 5, "Presentation" stores scanning-mode code 10.
  EXPECT_EQ(h.doc.block.get(field::kScanningMode), 10u);
}

// A value below min or above max becomes def, so 16 with max 15 gives 15 and 0 with min 1 gives
// the default. A max of 0 skips the check, so 300 passes.
TEST(PageHelpers, ClampOrDefault) {
  struct Case {
    unsigned value, max, min, def, want;
  } cases[] = {
      {5, 15, 1, 15, 5},   {0, 15, 1, 15, 15},  {16, 15, 1, 15, 15}, {255, 254, 1, 10, 10},
      {0, 254, 1, 10, 10}, {300, 0, 0, 7, 300}, {0, 10, 0, 7, 0},    {11, 10, 0, 7, 7},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(ClampOrDefault(cases[i].value, cases[i].max, cases[i].min, cases[i].def),
              cases[i].want)
        << "case " << i;
}

TEST(PageHelpers, CodeTypeRuns) {
  std::vector<Control> boxes(5);
  ControlRun run;
  for (auto& c : boxes) run.push_back(&c);

  // With the flag false, k = 1 enables boxes 0 and 1; with true, the same count is inverted, so
  // only boxes past k are enabled.
  EnableCodeTypePrefix(run, 1, false);  // the first k + 1 enabled
  EXPECT_TRUE(boxes[0].enabled && boxes[1].enabled);
  EXPECT_FALSE(boxes[2].enabled || boxes[3].enabled || boxes[4].enabled);
  EnableCodeTypePrefix(run, 3, true);
  EXPECT_FALSE(boxes[0].enabled || boxes[3].enabled);
  EXPECT_TRUE(boxes[4].enabled);

  EnableCodeTypePrefix(run, 1, false);
  boxes[3].checked = true;
  // Only enabled boxes get checked; the disabled box 3 keeps its earlier check until
  // ClearDisabledCodeTypes removes it.
  SelectAllCodeTypes(run);
  EXPECT_TRUE(boxes[0].checked && boxes[1].checked && boxes[3].checked);
  EXPECT_FALSE(boxes[2].checked || boxes[4].checked);
  ClearDisabledCodeTypes(run);
  EXPECT_TRUE(boxes[0].checked && boxes[1].checked);
  EXPECT_FALSE(boxes[3].checked);
  ClearAllCodeTypes(run);
  for (auto& c : boxes) EXPECT_FALSE(c.checked);
}

}  // namespace
}  // namespace veltrix::editor::test
