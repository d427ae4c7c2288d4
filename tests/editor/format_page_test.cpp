/*
 * Drives the settings sheet's format page through a Harness built for one model, opening an
 * editing-format sheet per format with a "configure" click and filling its three tabs. The checks
 * cover which bytes land in the settings block, and when. The format sheet's accept writes its
 * record at once, while the settings sheet's ok writes the page's own switches such as the format
 * enable bit. Reset, the time-stamp radios and the stamp dialog's separator box write immediately,
 * so a later cancel keeps them. Each test changes bytes before h.open(), because the sheet reads
 * the block as it stands then.
 */
#include "editor/format_page.h"

#include <gtest/gtest.h>

#include "actions.h"
#include "cases.h"
#include "editor/grid_editor.h"
#include "harness.h"
#include "model/format_record.h"
#include "model/values.h"

namespace veltrix::editor::test {
namespace {

// Index passed to sheet->show to reach this page; the licence page is reached below with 7.
constexpr int kFormatPage = 6;

// The sheet of format k opened from the page, as the page's "Configure..." button opens it.
EditingFormatSheet& openFormat(Page& page, int k, ClickResult& holder) {
  holder = page.click("configure" + std::to_string(k));
  EXPECT_EQ(holder.kind, ClickResult::Kind::OpenDialog);
  // The returned sheet lives inside holder's dialog, so holder must outlive every use of the
  // reference; the reference dynamic_cast throws std::bad_cast if the dialog is another type.
  return dynamic_cast<EditingFormatSheet&>(*holder.dialog);
}

// Copies n bytes of format k's record from offset from; k is zero-based here while openFormat's k
// is one-based, so "configure1" edits record 0.
std::vector<uint8_t> recordBytes(const Document& d, int k, int from, int n) {
  const std::size_t at = format::recordAt(k) + static_cast<std::size_t>(from);
  return {d.block.data() + at, d.block.data() + at + n};
}

TEST(FormatEditingPage, FormatConfiguredEndToEnd) {
  // RX12: format 1 sends field 1, a tab and field 2 for Code 128 codes of length 10-20, with a
  // pause at the end; field 1 is 5 characters long.
  Harness h(12);
  h.open();
  Page& page = *h.sheet->show(kFormatPage);
  page.setChecked("enableFormat1", true);
  ClickResult holder;
  EditingFormatSheet& sheet = openFormat(page, 1, holder);
  ASSERT_EQ(sheet.tabs().size(), 3u);
  EXPECT_EQ(sheet.caption(), "Configure Editing Format");
  Form& cond = *sheet.tabs()[0];
  cond.click("clearAll");
  cond.setChecked("code128", true);
  cond.setText("minLength", "10");
  cond.setText("maxLength", "20");
  // The two characters land at record offsets 6-7, with offsets 8-9 left zero.
  editField(cond, "matchString", {'A', 'B'});
  cond.setText("matchLocation", "3");

  sheet.tabShown(1);
  Form& fields = *sheet.tabs()[1];
  fields.setText("fieldCount", "2");
  EXPECT_TRUE(fields.control("field1").enabled);
  EXPECT_FALSE(fields.control("field2").enabled);
  ClickResult fd = fields.click("field1");
  ASSERT_EQ(fd.kind, ClickResult::Kind::OpenDialog);
  EXPECT_EQ(fd.dialog->caption(), "Field1 Parameters");
  fd.dialog->setChecked("byLength", true);
  fd.dialog->setText("length", "5");
  ASSERT_TRUE(fd.dialog->accept());
  fields.dialogClosed("field1", true);
  editField(fields, "additional1", {9});  // HT
  fields.setText("pause", "3");

  sheet.tabShown(2);
  Form& seq = *sheet.tabs()[2];
  EXPECT_EQ(seq.control("sequence").caption, "[F1]");  // the model's default
  seq.click("seqClear");
  for (const char* b : {"seqField1", "seqAdditional1", "seqField2", "seqPause"}) seq.click(b);
  EXPECT_EQ(seq.control("sequence").caption, "[F1][A1][F2][P]");

  ASSERT_TRUE(sheet.accept());
  // The record bytes checked next read as follows: offsets 0-3 hold the code-type bits with only
  // Code 128 set, 4 holds the minimum 10 and 5 the maximum 20. Offsets 6-9 hold the match string,
  // 10 the location 3, and 11 holds field 1's length 5 under bit 7 (0x80 | 5 = 0x85).
  page.dialogClosed("configure1", true);
  // The sheet's OK wrote the format already; the settings sheet's OK writes the enable bit.
  EXPECT_EQ(recordBytes(h.doc, 0, 0, 12),
            (std::vector<uint8_t>{0x00, 0x01, 0x00, 0x00, 10, 20, 'A', 'B', 0, 0, 3, 0x85}));
  // (bit 7: "Include Terminating String" stays as it was, checked though disabled)
  EXPECT_FALSE(h.doc.block.on(field::formatEnable(0)));
  h.sheet->ok();
  EXPECT_TRUE(h.doc.block.on(field::formatEnable(0)));
  EXPECT_TRUE(h.doc.modified);
  const auto f = format::FormatRecord::load(h.doc.block, 0, 768);
  EXPECT_EQ(f.fieldCount(), 2u);
  EXPECT_EQ(f.fieldLength(1), 5u);
  // Offsets 26-29 hold additional string 1: the tab, zero-padded.
  EXPECT_EQ(recordBytes(h.doc, 0, 26, 4), (std::vector<uint8_t>{9, 0, 0, 0}));
  // Offsets 46-51 hold the sequence built on the third tab, with its unused bytes zero.
  EXPECT_EQ(recordBytes(h.doc, 0, 46, 6), (std::vector<uint8_t>{0x17, 0x2C, 0, 0, 0, 0}));
  EXPECT_EQ(h.doc.block[format::recordAt(0) + 55] & 0x0F, 2);
  EXPECT_EQ(f.minLength(), 10u);
  EXPECT_EQ(f.maxLength(), 20u);
  // Other formats are untouched.
  EXPECT_EQ(format::FormatRecord::load(h.doc.block, 1, 768),
            format::FormatRecord::load(h.doc.defaults, 1, 768));
}

TEST(FormatEditingPage, CancelOfTheFormatSheetWritesNothing) {
  Harness h(5);
  h.open();
  Page& page = *h.sheet->show(kFormatPage);
  // A copy taken before the sheet opens, so the whole block can be compared after the reject.
  const SettingsBlock before = h.doc.block;
  ClickResult holder;
  EditingFormatSheet& sheet = openFormat(page, 2, holder);
  sheet.tabs()[0]->click("clearAll");
  sheet.tabs()[0]->setChecked("code39", true);
  sheet.tabs()[0]->setText("maxLength", "99");
  sheet.tabShown(2);
  sheet.tabs()[2]->click("seqNull");
  sheet.reject();
  page.dialogClosed("configure2", false);
  EXPECT_EQ(h.doc.block, before);
  // Even the settings sheet's ok afterwards leaves format index 1 as it was, so the rejected sheet
  // buffered nothing for a later write.
  h.sheet->ok();
  EXPECT_EQ(format::FormatRecord::load(h.doc.block, 1, 768),
            format::FormatRecord::load(before, 1, 768));
}

TEST(FormatEditingPage, NoCodeTypeKeepsTheSheetOpen) {
  Harness h(3);
  h.open();
  Page& page = *h.sheet->show(kFormatPage);
  const SettingsBlock before = h.doc.block;
  ClickResult holder;
  EditingFormatSheet& sheet = openFormat(page, 1, holder);
  // With every code type cleared, accept fails and shows one prompt, and the block stays as it
  // was.
  sheet.tabs()[0]->click("clearAll");
  EXPECT_FALSE(sheet.accept());
  EXPECT_EQ(h.prompter.texts(),
            (std::vector<std::string>{"You must select one code type at least."}));
  EXPECT_FALSE(sheet.tabs()[0]->control("code39").checked);  // the entries are kept
  EXPECT_EQ(h.doc.block, before);
}

TEST(FormatEditingPage, NumbersAndLengths) {
  struct Row {
    int model;
    int tab;
    const char* control;
    const char* typed;
    const char* shown;
  };
  const Row rows[] = {
      {1, 0, "maxLength", "300", "254"},       {15, 0, "maxLength", "40000", "32767"},
      {1, 0, "minLength", "254", "254"},       {1, 1, "sameLengthValue", "200", "127"},
      {5, 1, "sameLengthValue", "900", "900"}, {1, 1, "fieldCount", "9", "6"},
      {1, 1, "fieldCount", "0", "1"},          {1, 1, "pause", "17", "16"},
  };
  // Each row opens a fresh harness, so no row sees another's edits. Typed values are clamped as
  // shown: model 1 caps the maximum at 254 and model 15 at 32767. The same length caps at 127 on
  // model 1 but keeps 900 on model 5, the field count goes to 6 above and 1 below, and the pause
  // goes from 17 to 16.
  for (std::size_t n = 0; n < std::size(rows); ++n) {
    const Row& r = rows[n];
    Harness h(r.model);
    h.open();
    ClickResult holder;
    EditingFormatSheet& sheet = openFormat(*h.sheet->show(kFormatPage), 1, holder);
    Form& tab = *sheet.tabs()[static_cast<std::size_t>(r.tab)];
    tab.setChecked("sameLength", true);
    tab.setText(r.control, r.typed);
    EXPECT_EQ(tab.control(r.control).text, r.shown) << "row " << n;
  }

  // A 512-byte block has no extensions: what memory holds beyond it is no part of a length.
  {
    Harness s(1);
    // Record offset 4 holds 7 and extension offset 3 holds 0xFF; the minimum still shows 7, so
    // model 1 ignores the extension byte.
    s.doc.block[format::recordAt(0) + 4] = 7;
    s.doc.block[format::extensionAt(0) + 3] = 0xFF;
    s.open();
    ClickResult holder;
    EXPECT_EQ(
        openFormat(*s.sheet->show(kFormatPage), 1, holder).tabs()[0]->control("minLength").text,
        "7");
  }

  // A minimum length of 700 and a same length of 300 split into a low and a high byte.
  Harness h(5);
  h.open();
  ClickResult holder;
  EditingFormatSheet& sheet = openFormat(*h.sheet->show(kFormatPage), 1, holder);
  sheet.tabs()[0]->setText("minLength", "700");
  sheet.tabShown(1);
  sheet.tabs()[1]->setChecked("sameLength", true);
  sheet.tabs()[1]->setText("sameLengthValue", "300");
  // A field length of 200: 72 in the definition byte, 1 in the extension.
  sheet.tabs()[1]->setText("fieldCount", "2");
  ClickResult fd = sheet.tabs()[1]->click("field1");
  ASSERT_EQ(fd.kind, ClickResult::Kind::OpenDialog);
  fd.dialog->setChecked("byLength", true);
  // Choosing a field by length disables its terminator entry.
  EXPECT_FALSE(fd.dialog->control("terminator").enabled);
  fd.dialog->setText("length", "200");
  ASSERT_TRUE(fd.dialog->accept());
  ASSERT_TRUE(sheet.accept());
  // A field length of 200 is 128 + 72, so the low 7 bits of record offset 11 take 72 and extension
  // offset 6 counts the one 128.
  const std::size_t rec = format::recordAt(0), ext = format::extensionAt(0);
  EXPECT_EQ(h.doc.block[rec + 4], 0xBC);
  EXPECT_EQ(h.doc.block[ext + 3], 0x02);
  EXPECT_EQ(h.doc.block[rec + 54], 300 & 0xFF);
  EXPECT_EQ(h.doc.block[ext + 11], 1);
  EXPECT_EQ(h.doc.block[rec + 11], 0x80 | 72);  // bit 7: the include box, kept as loaded
  EXPECT_EQ(h.doc.block[ext + 6], 1);
  EXPECT_EQ(h.doc.block[rec + 53] & 2, 2);
}

TEST(FormatEditingPage, FieldButtonsAndTransmissionLimit) {
  Harness h(7);
  h.open();
  ClickResult holder;
  EditingFormatSheet& sheet = openFormat(*h.sheet->show(kFormatPage), 1, holder);
  Form& fields = *sheet.tabs()[1];
  // Three fields enable the buttons for fields 1 and 2 but not field 3.
  fields.setText("fieldCount", "3");
  EXPECT_TRUE(fields.control("field1").enabled);
  EXPECT_TRUE(fields.control("field2").enabled);
  EXPECT_FALSE(fields.control("field3").enabled);

  Form& seq = *sheet.tabs()[2];
  seq.click("seqClear");
  for (const char* b : {"seqField1", "seqAdditional2", "seqPause"}) seq.click(b);
  EXPECT_EQ(seq.control("sequence").caption, "[F1][A2][P]");
  ASSERT_TRUE(sheet.accept());
  EXPECT_EQ(recordBytes(h.doc, 0, 46, 6), (std::vector<uint8_t>{0x18, 0xC0, 0, 0, 0, 0}));

  // A second format is opened on the same settings sheet, after the first one's OK wrote its
  // record.
  ClickResult again;
  EditingFormatSheet& full = openFormat(*h.sheet->show(kFormatPage), 2, again);
  Form& s2 = *full.tabs()[2];
  s2.click("seqClear");
  // Twelve entries fill the six sequence bytes (two entries per byte) without any warning.
  for (int i = 0; i < 12; ++i) s2.click("seqNull");
  EXPECT_TRUE(h.prompter.texts().empty());
  // A thirteenth entry is refused with one prompt, and the sequence keeps its twelve nulls.
  s2.click("seqField1");
  EXPECT_EQ(h.prompter.texts(), (std::vector<std::string>{"Too many fields !!!"}));
  ASSERT_TRUE(full.accept());
  // The accepted sequence of format index 1 is the twelve nulls, 0xDD in each of its six bytes.
  EXPECT_EQ(recordBytes(h.doc, 1, 46, 6), std::vector<uint8_t>(6, 0xDD));
}

TEST(FormatEditingPage, CodeTypeBoxesByModelAndLicenceParsing) {
  struct Row {
    int model;
    bool parsing;
    const char* box;
    bool enabled;
  };
  const Row rows[] = {
      {15, true, "pdf417", false},    {15, false, "pdf417", true},  {17, true, "pdf417", true},
      {1, false, "telepen", true},    {1, false, "isbt128", true},  {1, false, "code11", true},
      {1, false, "pdf417", false},    {2, false, "code11", false},  {12, false, "chinese25", true},
      {12, false, "matrix25", false}, {5, false, "plessey", false}, {5, false, "hanxin", false},
      {20, false, "hanxin", true},    {20, false, "aztec", true},   {6, false, "aztec", false},
  };
  // All code-type bits are set before opening, so each box shows checked exactly when the model
  // enables it. Model 15 loses PDF417 only while licence parsing is on; model 17 keeps it either
  // way.
  for (std::size_t n = 0; n < std::size(rows); ++n) {
    const Row& r = rows[n];
    Harness h(r.model);
    h.doc.block.set(field::kDriverLicenseParsing, r.parsing);
    // Every bit on: a box the model does not offer shows unchecked.
    for (int k = 0; k < 4; ++k) h.doc.block[format::recordAt(0) + k] = 0xFF;
    for (int k = 0; k < 3; ++k) h.doc.block[format::extensionAt(0) + k] = 0xFF;
    h.open();
    ClickResult holder;
    EditingFormatSheet& sheet = openFormat(*h.sheet->show(kFormatPage), 1, holder);
    const Control& c = sheet.tabs()[0]->control(r.box);
    EXPECT_EQ(c.enabled, r.enabled) << "row " << n;
    EXPECT_EQ(c.checked, r.enabled) << "row " << n;
  }
  // The licence page's unconfirmed switch counts once that page is open.
  Harness h(5);
  h.open();
  // The licence switch is only checked on its page, never confirmed with ok, yet the format sheet
  // opened afterwards already disables PDF417.
  h.sheet->show(7)->setChecked("enableParsing", true);
  ClickResult holder;
  EditingFormatSheet& sheet = openFormat(*h.sheet->show(kFormatPage), 1, holder);
  EXPECT_FALSE(sheet.tabs()[0]->control("pdf417").enabled);
}

TEST(FormatEditingPage, DateAndTimeStamp) {
  const Field pos = field::kTimeStamp;
  std::vector<Case> cases;
  // Each case gives model, starting fields, actions, control states and expected fields. On models
  // 12-14, checking stampEnd stores 2; on models 1, 5, 15 and 21 the stamp controls are hidden and
  // the field stays 0.
  for (int m : {12, 13, 14})
    cases.push_back({m,
                     {{pos, 0}},
                     {check("stampEnd")},
                     {{"stampMore", 1, 1}, {"noStamp", 1, -1, 0}},
                     {{pos, 2}}});
  for (int m : {1, 5, 15, 21})
    cases.push_back(
        {m, {{pos, 0}}, {}, {{"stampGroup", 0}, {"stampFront", 0}, {"stampMore", 0}}, {{pos, 0}}});
  runCases(cases, kFormatPage);

  // The radios write at once: Cancel of the settings sheet keeps them.
  Harness h(13);
  h.open();
  Page& page = *h.sheet->show(kFormatPage);
  EXPECT_FALSE(page.control("stampMore").enabled);
  page.setChecked("stampFront", true);
  h.sheet->cancel();
  // The front radio stored 1 before the cancel, and the cancel did not undo it.
  EXPECT_EQ(h.doc.block.get(pos), 1u);

  // The stamp dialog: unchecking a separator clears it at once, even without OK.
  h.doc.block[473] = 0xAD;
  h.doc.block[474] = 0x2F;
  h.doc.block[475] = 0x3A;
  // The dialog reads the block when it is built; with '/' (0x2F) at byte 474, the date separator
  // box starts checked and shows "[/]".
  TimeStampDialog d(h.doc.block, h.doc.modelId, h.prompter);
  EXPECT_TRUE(d.control("dateSeparatorOn").checked);
  EXPECT_EQ(d.control("dateSeparator").text, "[/]");
  EXPECT_FALSE(d.control("second").checked);
  d.setChecked("dateSeparatorOn", false);
  d.reject();
  EXPECT_EQ(h.doc.block[474], 0x00);
  // OK: a new time separator, two-digit year, Day.Month.Year, seconds on.
  TimeStampDialog ok(h.doc.block, h.doc.modelId, h.prompter);
  editField(ok, "timeSeparator", {'.'});
  EXPECT_EQ(ok.control("timeSeparator").text, "[.]");
  ok.select("yearDigits", 1);
  ok.select("dateStyle", 2);
  ok.setChecked("second", true);
  ASSERT_TRUE(ok.accept());
  EXPECT_EQ(h.doc.block[474], 0x80);
  EXPECT_EQ(h.doc.block[475], 0x80 | '.');
  // List index 2 of the date style is stored as 3 here.
  EXPECT_EQ(h.doc.block.get(field::kDateStyle), 3u);
}

TEST(FormatEditingPage, ResetBytes) {
  struct Row {
    int model;
    std::vector<uint8_t> head;  // record offsets 0-3
  };
  const Row rows[] = {{12, {0xDB, 0xFF, 0x7F, 0x04}},
                      {17, {0xFF, 0xFF, 0xFF, 0x15}},
                      {3, {0xFF, 0xFF, 0xFF, 0x35}},
                      {5, {0xFF, 0xFF, 0xFF, 0x05}}};
  for (const Row& r : rows) {
    Harness h(r.model);
    // Bytes seeded to show which bits reset keeps and which it clears.
    h.doc.block[170] = 0x08;  // bit 3 stays
    h.doc.block[658] = 0x01;  // bit 0 stays
    h.doc.block[171] = 0xFF;
    h.doc.block[155] = 'X';
    h.open();
    Page& page = *h.sheet->show(kFormatPage);
    page.click("reset");
    h.sheet->cancel();  // Reset writes at once
    const SettingsBlock& b = h.doc.block;
    // Every format's 60 record bytes are zero except these: the model's four head bytes, 127 at
    // offset 5, 0x80 at offsets 11, 14, 17, 20 and 23, and 0x10 at offset 46. Each 17-byte
    // extension starts with three 0xFF bytes.
    for (int k = 0; k < format::kCount; ++k) {
      std::vector<uint8_t> want(60, 0);
      std::copy(r.head.begin(), r.head.end(), want.begin());
      want[5] = 127;
      for (int j = 0; j < 5; ++j) want[static_cast<std::size_t>(11 + 3 * j)] = 0x80;
      want[46] = 0x10;
      EXPECT_EQ(recordBytes(h.doc, k, 0, 60), want) << "model " << r.model << " format " << k;
      std::vector<uint8_t> ext(17, 0);
      ext[0] = ext[1] = ext[2] = 0xFF;
      const std::size_t at = format::extensionAt(k);
      EXPECT_EQ(std::vector<uint8_t>(b.data() + at, b.data() + at + 17), ext);
    }
    // Byte 170 becomes 0x3F, 658 becomes 0xFF, the low five bits of 171 clear, 155 is zeroed, and
    // 473-476 take fixed bytes.
    EXPECT_EQ(b[170], 0x3F);
    EXPECT_EQ(b[658], 0xFF);
    EXPECT_EQ(b[171] & 0x1F, 0);
    EXPECT_EQ(b[155], 0);
    EXPECT_EQ(std::vector<uint8_t>(b.data() + 473, b.data() + 477),
              (std::vector<uint8_t>{0xAD, 0x2F, 0xBA, 0xF4}));
  }
}

TEST(FormatEditingPage, SubstitutionStringsAndCodeTypes) {
  Harness h(2);
  h.doc.block[660] = 0xFF;
  h.open();
  Page& page = *h.sheet->show(kFormatPage);
  ClickResult r = page.click("substitutionTypes");
  ASSERT_EQ(r.kind, ClickResult::Kind::OpenDialog);
  Dialog& d = *r.dialog;
  // Although every bit of byte 660 is on, model 2 shows PDF417 disabled and unchecked, offers GS1
  // DataBar and hides Bookland EAN.
  EXPECT_FALSE(d.control("pdf417").enabled);
  EXPECT_FALSE(d.control("pdf417").checked);
  EXPECT_TRUE(d.control("gs1databar").enabled);
  EXPECT_FALSE(d.control("booklandEan").visible);
  d.click("clearAll");
  d.setChecked("code128", true);
  ASSERT_TRUE(d.accept());
  page.dialogClosed("substitutionTypes", true);
  // Clear All plus Code 128 leaves byte 660 zero, 168 with bit 0 only and 167 zero.
  EXPECT_EQ(h.doc.block[660], 0);
  EXPECT_EQ(h.doc.block[168], 0x01);
  EXPECT_EQ(h.doc.block[167], 0x00);

  // Strings hold three key codes; a fourth is refused by the grid editor.
  editField(page, "string2", {'a', 'b', 'c', 'd'});
  EXPECT_EQ(h.prompter.texts(), (std::vector<std::string>{"Too many characters !!!"}));
  page.setChecked("exclusive", true);
  // Only the first three keys reach bytes 158-160, and only through the settings sheet's ok.
  h.sheet->ok();
  EXPECT_EQ(std::vector<uint8_t>(h.doc.block.data() + 158, h.doc.block.data() + 161),
            (std::vector<uint8_t>{'a', 'b', 'c'}));
  EXPECT_TRUE(h.doc.block.on(field::kDataExclusive));
}

}  // namespace
}  // namespace veltrix::editor::test
