/*
 * Drives the driver-licence parsing page of the settings sheet through a test harness and checks
 * which bytes of the document's settings block it writes on OK, Cancel or reset. Each test opens a
 * sheet for a model, shows page 7 and works its controls by name: selecting rows, clicking
 * buttons, checking tabs and accepting grid-editor dialogs. It then reads block bytes directly,
 * with sequenceBytes copying out the transmission sequence. The page appears only when the
 * document carries the extended block. The prompter answers confirmations from a script and
 * records every message, so refusals are checked by their text.
 */
#include "editor/licence_page.h"

#include <gtest/gtest.h>

#include "editor/grid_editor.h"
#include "harness.h"
#include "model/format_record.h"
#include "model/values.h"
#include "shell/settings_file.h"

namespace veltrix::editor::test {
namespace {

// Index of the licence page, which is the eighth page and exists only when the sheet has eight
// pages.
constexpr int kLicencePage = 7;

// Copies the whole sequence field so that one EXPECT can compare it; the tests expect a length of
// 64 bytes.
std::vector<uint8_t> sequenceBytes(const Document& d) {
  const uint8_t* at = d.block.data() + field::kLicenceSequenceAt;
  return {at, at + field::kLicenceSequenceLength};
}

// Selects elements (codes 1-69) in the list and presses the add button.
void addElements(Page& p, const std::vector<int>& codes) {
  std::vector<int> rows;
  // List rows are zero-based, so element code c is row c - 1; for example, code 2 (Last Name) is
  // row 1.
  for (int c : codes) rows.push_back(c - 1);
  p.selectRows("elements", rows);
  p.click("add");
}

TEST(DriverLicencePage, PresentOnlyWithTheExtendedBlock) {
  veltrix::test::TempDir dir;
  struct Row {
    int model;
    std::size_t fileSize;  // block bytes plus the 50-byte multicode block
    bool page;
  };
  // Within one model only the file size changes, and the two sizes differ by 96 bytes; only the
  // 914-byte files give the eighth page.
  const Row rows[] = {{5, 914, true},  {5, 818, false},  {9, 914, true},
                      {14, 914, true}, {14, 818, false}, {12, 818, false}};
  for (const Row& r : rows) {
    const std::string path = dir.file("t." + std::string(modelName(r.model)));
    veltrix::test::spit(path, std::string(r.fileSize, '\0'));
    Document doc;
    ASSERT_TRUE(openSettings(doc, path).ok) << path;
    veltrix::test::ScriptedPrompter prompter;
    SettingsSheet sheet(doc, prompter);
    // Seven pages without the licence page and eight with it.
    EXPECT_EQ(sheet.pageCount(), r.page ? 8 : 7) << path << " " << r.fileSize;
    if (r.page) {
      EXPECT_EQ(sheet.pages().back().tabCaption, "Driver License Parsing");
      EXPECT_NE(sheet.show(kLicencePage), nullptr);
    }
  }
  // A read whose firmware fails the driver-licence gate clears the flag: no page.
  Harness h(5);
  h.doc.extendedBlock = false;
  EXPECT_EQ(h.open().pageCount(), 7);
}

TEST(DriverLicencePage, SequenceEditing) {
  Harness h(5);
  h.open();
  Page& p = *h.sheet->show(kLicencePage);
  // The field-settings tab shows first: its controls are visible and the sequence list stays
  // hidden until the sequence tab is checked.
  EXPECT_TRUE(p.control("separator1").visible);
  EXPECT_FALSE(p.control("elements").visible);
  p.setChecked("tabSequence", true);
  EXPECT_FALSE(p.control("separator1").visible);
  ASSERT_TRUE(p.control("elements").visible);
  // The 69 element codes fill rows 0-68, so row 68 is code 69.
  ASSERT_EQ(p.control("elements").items.size(), 69u);
  EXPECT_EQ(p.control("elements").items[68].text, "Middle Name Truncation");

  // Default separators: Space, CR, comma, full stop, hyphen; buttons show their key names.
  EXPECT_EQ(p.control("addSeparator1").caption, "Space");
  EXPECT_FALSE(p.control("addAdditional1").enabled);  // additional 1 is empty

  addElements(p, {2});       // Last Name
  p.click("addSeparator1");  // separator 1
  addElements(p, {3});       // First Name
  // After each add, the newest sequence item is selected; here the third item is row 2.
  EXPECT_EQ(p.control("sequence").rows, std::vector<int>{2});
  std::vector<std::string> shown;
  for (const auto& i : p.control("sequence").items) shown.push_back(i.text);
  EXPECT_EQ(shown, (std::vector<std::string>{"Last Name", "Space", "First Name"}));

  // Move "First Name" to the front, then delete the middle item and add it back.
  p.click("moveUp");
  p.click("moveUp");
  // Row 2 reaches row 0 after two moves, so the third click changes nothing.
  p.click("moveUp");  // the first item does not move further
  EXPECT_EQ(p.control("sequence").rows, std::vector<int>{0});
  p.selectRows("sequence", {1});
  p.click("moveDown");
  p.click("moveDown");  // nor the last
  EXPECT_EQ(p.control("sequence").rows, std::vector<int>{2});
  p.selectRows("sequence", {0});
  p.click("delete");  // [Space, Last Name]
  EXPECT_EQ(p.control("sequence").items.size(), 2u);
  p.selectRows("sequence", {1});
  // Moving Last Name up from row 1 gives [Last Name, Space], and the double-click then appends
  // First Name.
  p.click("moveUp");
  p.activate("elements");  // double-click adds the selection (First Name)
  h.sheet->ok();
  std::vector<uint8_t> want(64, 0);
  // The saved sequence is code 2, then 118 for separator 1, then code 3, padded with zeros to 64
  // bytes.
  want[0] = 2, want[1] = 118, want[2] = 3;
  EXPECT_EQ(sequenceBytes(h.doc), want);

  // "Clear" asks first; only Yes empties the list.
  Harness c(5);
  // Byte 800 is the first sequence byte, so one stored element gives the list one item to clear.
  c.doc.block[800] = 2;
  c.open();
  Page& q = *c.sheet->show(kLicencePage);
  // No and Cancel both keep the item; only the third answer, Yes, empties the list.
  c.prompter.answers = {Answer::No, Answer::Cancel, Answer::Yes};
  for (int i = 0; i < 3; ++i) {
    q.click("tabSequence");
    q.setChecked("tabSequence", true);
    q.click("clear");
    EXPECT_EQ(q.control("sequence").items.size(), i < 2 ? 1u : 0u);
  }
  ASSERT_EQ(c.prompter.shown.size(), 3u);
  EXPECT_EQ(c.prompter.shown[0].caption, "Veltrix v1.97");
  EXPECT_EQ(c.prompter.shown[0].text, "Clear the transmission sequence?");
}

TEST(DriverLicencePage, SixtyFourItemsAtMost) {
  Harness h(9);
  // Fills 63 of the 64 sequence bytes (800-862) with element codes cycling through 1-69.
  for (int i = 0; i < 63; ++i) h.doc.block[800 + i] = static_cast<uint8_t>(1 + i % 69);
  h.open();
  Page& p = *h.sheet->show(kLicencePage);
  p.setChecked("tabSequence", true);
  // Adding two would make 65 items, so the whole add is refused with one message and nothing is
  // added.
  addElements(p, {10, 11});
  EXPECT_EQ(h.prompter.texts(), (std::vector<std::string>{"Too many fields !!!"}));
  EXPECT_EQ(p.control("sequence").items.size(), 63u);
  addElements(p, {69});  // the 64th fits
  // With 64 items, a separator is refused as well, which produces the second message.
  p.click("addSeparator5");
  EXPECT_EQ(h.prompter.texts().size(), 2u);
  h.sheet->ok();
  // The 64th item lands in byte 863, the last sequence byte; byte 862 keeps 1 + 62 % 69 = 63 from
  // the fill.
  EXPECT_EQ(h.doc.block[863], 69);
  EXPECT_EQ(h.doc.block[862], 63);
}

TEST(DriverLicencePage, GapsAreClosed) {
  Harness h(14);
  // Items sit at offsets 0, 3 and 63 with zeros between them; OK packs them to the front in their
  // order.
  h.doc.block[800] = 5;
  h.doc.block[803] = 123;
  h.doc.block[863] = 7;
  h.open();
  h.sheet->show(kLicencePage);
  h.sheet->ok();
  std::vector<uint8_t> want(64, 0);
  want[0] = 5, want[1] = 123, want[2] = 7;
  EXPECT_EQ(sequenceBytes(h.doc), want);
}

TEST(DriverLicencePage, ParsingClearsPdf417FromEnabledFormats) {
  Harness h(5);
  // Bit k enables format k + 1, so 0b00101 enables formats 1 and 3, which are k = 0 and k = 2.
  h.doc.block.set(field::kFormatEnables, 0b00101);  // formats 1 and 3
  // Byte 2 of every format extension starts at 0xFF; enabling parsing sets it to 0x7E only for the
  // enabled formats.
  for (int k = 0; k < 5; ++k) h.doc.block[format::extensionAt(k) + 2] = 0xFF;
  h.doc.block.set(field::kEnablePdf417, 0);
  h.open();
  Page& p = *h.sheet->show(kLicencePage);
  p.setChecked("enableParsing", true);
  h.sheet->ok();
  for (int k = 0; k < 5; ++k)
    EXPECT_EQ(h.doc.block[format::extensionAt(k) + 2], k == 0 || k == 2 ? 0x7E : 0xFF) << k;
  EXPECT_TRUE(h.doc.block.on(field::kEnablePdf417));
  EXPECT_TRUE(h.doc.block.on(field::kDriverLicenseParsing));

  // Cancel writes nothing of the page.
  Harness c(5);
  c.open();
  // Snapshot taken before any edit on the page, compared as a whole after Cancel.
  const SettingsBlock before = c.doc.block;
  Page& q = *c.sheet->show(kLicencePage);
  q.setChecked("enableParsing", true);
  q.setChecked("tabSequence", true);
  addElements(q, {1});
  c.sheet->cancel();
  EXPECT_EQ(c.doc.block, before);
}

TEST(DriverLicencePage, ResetAllBytes) {
  Harness h(5);
  h.doc.block.set(field::kDriverLicenseParsing, 1);
  h.doc.block.set(field::kCheckFileType, 0);
  // Filling 768-863 with 0x41 shows which bytes reset writes and which it leaves alone.
  for (std::size_t i = 768; i < 864; ++i) h.doc.block[i] = 0x41;
  h.open();
  Page& p = *h.sheet->show(kLicencePage);
  p.click("resetAll");
  EXPECT_FALSE(p.control("enableParsing").checked);
  h.sheet->ok();
  const SettingsBlock& b = h.doc.block;
  EXPECT_FALSE(b.on(field::kDriverLicenseParsing));
  EXPECT_TRUE(b.on(field::kCheckFileType));
  std::vector<uint8_t> want(96, 0);
  want[1] = 0xFF;  // byte 769
  // Reset writes the default separators to bytes 790-794, offsets 22-26 of the compared range.
  const uint8_t seps[] = {0x20, 0x0D, 0x2C, 0x2E, 0x2D};
  for (int i = 0; i < 5; ++i) want[static_cast<std::size_t>(22 + i)] = seps[i];
  for (int i = 27; i < 32; ++i) want[static_cast<std::size_t>(i)] = 0x41;  // 795-799 untouched
  EXPECT_EQ(std::vector<uint8_t>(b.data() + 768, b.data() + 864), want);
}

TEST(DriverLicencePage, SeparatorsAndAdditionalFieldsKeepTheirCapacity) {
  Harness h(5);
  h.open();
  Page& p = *h.sheet->show(kLicencePage);
  // Clicking a field control returns an OpenDialog result that carries the grid editor for its
  // characters.
  ClickResult r = p.click("additional2");
  ASSERT_EQ(r.kind, ClickResult::Kind::OpenDialog);
  auto& grid = dynamic_cast<GridEditor&>(*r.dialog);
  // Additional 2 holds four characters, so the fifth cell is refused with a message.
  for (int i = 0; i < 5; ++i) grid.clickCell(4, 1 + i);  // A..E, the fifth refused
  EXPECT_EQ(h.prompter.texts(), (std::vector<std::string>{"Too many characters !!!"}));
  ASSERT_TRUE(grid.accept());
  // The page takes the edited value only when dialogClosed reports acceptance; that also enables
  // addAdditional2.
  p.dialogClosed("additional2", true);
  p.setChecked("tabSequence", true);
  EXPECT_TRUE(p.control("addAdditional2").enabled);
  p.click("addAdditional2");
  EXPECT_EQ(p.control("sequence").items.back().text, "Additional 2");

  ClickResult s = p.click("tabFieldSettings");
  p.setChecked("tabFieldSettings", true);
  s = p.click("separator3");
  ASSERT_EQ(s.kind, ClickResult::Kind::OpenDialog);
  auto& sep = dynamic_cast<GridEditor&>(*s.dialog);
  sep.click("clear");
  sep.clickCell(3, 11);  // ';'
  sep.clickCell(3, 12);  // refused: one key code
  ASSERT_TRUE(sep.accept());
  p.dialogClosed("separator3", true);
  p.setChecked("tabSequence", true);
  EXPECT_EQ(p.control("addSeparator3").caption, ";");
  h.sheet->ok();
  // Separator 3 is byte 792, and Additional 2 occupies bytes 774-777.
  EXPECT_EQ(h.doc.block[792], ';');
  EXPECT_EQ(std::vector<uint8_t>(h.doc.block.data() + 774, h.doc.block.data() + 778),
            (std::vector<uint8_t>{'A', 'B', 'C', 'D'}));
  // Additional 2 enters the sequence as code 124.
  EXPECT_EQ(h.doc.block[800], 124);
}

}  // namespace
}  // namespace veltrix::editor::test
