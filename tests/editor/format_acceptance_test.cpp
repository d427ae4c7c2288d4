// A new user's whole job on the format pages, checked where it ends up: the settings report and
// the configuration sheet.
#include <gtest/gtest.h>

#include <algorithm>

#include "editor/format_page.h"
#include "editor/grid_editor.h"
#include "harness.h"
#include "sheet/config_sheet.h"
#include "sheet/report.h"

namespace veltrix::editor::test {
namespace {

// Builds the whole report on each call and matches item text exactly, not as a substring.
bool reportHas(const Document& doc, const std::string& line) {
  const Report r = buildReport(doc);
  return std::any_of(r.begin(), r.end(), [&](const ReportItem& i) { return i.text == line; });
}

// Prints with default PrintOptions and a ScriptedPrompter given no scripted answers.
std::string sheetText(const Document& doc) {
  veltrix::test::ScriptedPrompter p;
  return sheet::buildConfigurationSheet(doc, sheet::PrintOptions{}, p).text;
}

// Model 12 user flow on page 6: Format 1 limited to Code 128 with lengths 10-20, and two fields
// where field 1 has a fixed length of 5. An additional field holds a tab, the sequence is F1, A1,
// F2, and a time stamp is added at the front.
TEST(FormatAcceptance, Rx12FormatAndStampInReportAndSheet) {
  Harness h(12);
  h.open();
  Page& page = *h.sheet->show(6);
  page.setChecked("enableFormat1", true);
  page.setChecked("stampFront", true);
  ClickResult r = page.click("configure1");
  auto& sheet = dynamic_cast<EditingFormatSheet&>(*r.dialog);
  Form& cond = *sheet.tabs()[0];
  cond.click("clearAll");
  cond.setChecked("code128", true);
  cond.setText("minLength", "10");
  cond.setText("maxLength", "20");
  // Each tab is announced with tabShown before its form is used, in the order a user would open
  // them.
  sheet.tabShown(1);
  Form& fields = *sheet.tabs()[1];
  fields.setText("fieldCount", "2");
  ClickResult fd = fields.click("field1");
  fd.dialog->setChecked("byLength", true);
  fd.dialog->setText("length", "5");
  ASSERT_TRUE(fd.dialog->accept());
  ClickResult grid = fields.click("additional1");
  dynamic_cast<GridEditor&>(*grid.dialog).clickCell(0, 9);  // HT, the tab key
  ASSERT_TRUE(grid.dialog->accept());
  fields.dialogClosed("additional1", true);
  sheet.tabShown(2);
  Form& seq = *sheet.tabs()[2];
  // seqClear empties the sequence first, so the three clicks give exactly "[F1][A1][F2]".
  for (const char* b : {"seqClear", "seqField1", "seqAdditional1", "seqField2"}) seq.click(b);
  ASSERT_TRUE(sheet.accept());
  page.dialogClosed("configure1", true);
  // OK commits the sheet into h.doc, which the report and configuration sheet are built from.
  h.sheet->ok();

  for (const char* line :
       {"Enable Format 1", "Applicable Code Types : Code 128", "Minimum Length : 10",
        "Maximum Length : 20", "Number of Fields : 2", "Field 1 Length : 5",
        "Transmission Sequence : [F1][A1][F2]", "Time Stamp : Add to front of data"})
    EXPECT_TRUE(reportHas(h.doc, line)) << line;
  const std::string prn = sheetText(h.doc);
  // The long token checks the order: Start, Field 1, Additional Field 1, Field 2 and End must
  // appear back to back.
  for (const char* token : {"101301<Enable Format 1>", "<Select Format 1>", "101561<Max Length>",
                            "101589<Start>109901<Field 1>109907<Additional Field 1>109902<Field 2>"
                            "109994<End>",
                            "<Time Stamp:Add to front of data>"})
    EXPECT_NE(prn.find(token), std::string::npos) << token;
}

// Model 5 on page 7: turns on licence parsing with tab sequencing, and adds six selected element
// rows to the sequence.
TEST(FormatAcceptance, Rx05LicenceSequenceInReportAndSheet) {
  Harness h(5);
  h.open();
  Page& page = *h.sheet->show(7);
  page.setChecked("enableParsing", true);
  page.setChecked("tabSequence", true);
  page.selectRows("elements", {1, 2, 3, 16, 17, 26});
  page.click("add");
  h.sheet->ok();
  for (const char* line :
       {"Enable Driver License Parsing", "Last Name", "License Class", "License Expiration Date"})
    EXPECT_TRUE(reportHas(h.doc, line)) << line;
  const std::string prn = sheetText(h.doc);
  for (const char* token :
       {"<Enable Driver License Parsing>", "103012<Last Name>", "103037<License Expiration Date>"})
    EXPECT_NE(prn.find(token), std::string::npos) << token;
}

}  // namespace
}  // namespace veltrix::editor::test
