// The forms of the Tools dialogs: the clock, the keyboard table and the memory data properties,
// driven as a user would.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "actions.h"
#include "editor/keyboard_form.h"
#include "editor/memory_form.h"
#include "editor/rtc_form.h"
#include "support/support.h"

namespace veltrix::editor {
namespace {

using namespace test;
using veltrix::test::ScriptedPrompter;
using veltrix::test::TempDir;

// Reads the six date and time edits from year to second, so one vector comparison shows every
// field when a case fails.
std::vector<std::string> rtcTexts(const RtcForm& f) {
  std::vector<std::string> out;
  for (const char* n : {"year", "month", "day", "hour", "minute", "second"})
    out.push_back(f.control(n).text);
  return out;
}

// Each case starts a form at a given date, applies one action and compares all six edits. The day
// is pulled back into the new month: January 31 becomes 29 in February 2024 and 28 in February
// 2023. Hour and minute are capped at 23 and 59, and a typed 2099 shows 2040. The edit being typed
// keeps its text as typed ("2"), while fields the form rewrites show two digits ("02").
TEST(RtcForm, FieldsStayAValidDateAsTypedAndStepped) {
  using V = std::vector<std::string>;
  struct Case {
    DateTime start;
    std::vector<Action> actions;
    V shown;
  } cases[] = {
      {{2024, 1, 31, 14, 7, 9}, {type("month", "2")}, {"2024", "2", "29", "14", "07", "09"}},
      {{2023, 1, 31, 14, 7, 9}, {type("month", "2")}, {"2023", "2", "28", "14", "07", "09"}},
      {{2026, 3, 31, 0, 0, 0}, {type("month", "4")}, {"2026", "4", "30", "00", "00", "00"}},
      {{2024, 2, 29, 0, 0, 0}, {type("year", "2025")}, {"2025", "02", "28", "00", "00", "00"}},
      {{2026, 3, 5, 14, 7, 9}, {type("minute", "99")}, {"2026", "03", "05", "14", "59", "09"}},
      {{2026, 3, 5, 14, 7, 9}, {type("hour", "30")}, {"2026", "03", "05", "23", "07", "09"}},
      {{2026, 3, 5, 14, 7, 9}, {type("year", "2099")}, {"2040", "03", "05", "14", "07", "09"}},
      // A half-typed year is left alone.
      {{2026, 3, 5, 14, 7, 9}, {type("year", "20")}, {"20", "03", "05", "14", "07", "09"}},
  };
  // A fresh prompter and form per case, so no message or edit carries over between cases.
  for (const Case& c : cases) {
    ScriptedPrompter prompter;
    RtcForm f(c.start, prompter);
    // If an action cannot be applied, ASSERT ends the whole test, since the checks below would
    // read a form in an unknown state.
    ASSERT_TRUE(run(f, c.actions));
    // Every case has exactly one action, so streaming the first one names the case that failed.
    EXPECT_EQ(rtcTexts(f), c.shown) << c.actions.front().control << "=" << c.actions.front().value;
  }

  // The arrows step within the model's ranges, not the edits' own.
  ScriptedPrompter prompter;
  // The last day of a non-leap February at 23:59 puts both day and hour at the model's upper bound
  // before stepping.
  RtcForm f({2023, 2, 28, 23, 59, 0}, prompter);
  f.step("day", 1);
  EXPECT_EQ(f.control("day").text, "28");  // 2023 is no leap year
  // The hour is already 23, so stepping up leaves it there.
  f.step("hour", 1);
  EXPECT_EQ(f.control("hour").text, "23");
  // A half-typed year, which typing alone leaves untouched.
  f.setText("year", "20");
  // step returns the names of the controls it changed; here it lists only the year, which jumps
  // from 20 to 2000 rather than to 21.
  EXPECT_EQ(f.step("year", 1), (std::vector<std::string>{"year"}));
  EXPECT_EQ(f.control("year").text, "2000");
}

// The dialog has only an Update button. accept refuses a year that is not four digits, explains
// why through the prompter, and leaves command empty until a later accept succeeds.
TEST(RtcForm, UpdateSendsWhatIsShownOrSaysWhyNot) {
  ScriptedPrompter prompter;
  RtcForm f({2024, 1, 31, 14, 7, 9}, prompter);
  EXPECT_EQ(f.okCaption(), "Update");
  EXPECT_FALSE(f.hasCancel());
  // Month 2 first moves day 31 to 29 (2024 is a leap year); the three-digit year is then left as
  // typed.
  ASSERT_TRUE(run(f, {type("month", "2"), type("year", "199")}));
  EXPECT_FALSE(f.accept());  // 199 would set 2099
  // The refusal shows exactly one message box, under the dialog's caption.
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(prompter.shown[0].caption, "RTC Time Setup");
  EXPECT_NE(prompter.shown[0].text.find("four digits"), std::string::npos);
  // A refused accept produces no command to send.
  EXPECT_EQ(f.command(), "");
  // Restoring 2024 keeps February 29 a valid date.
  ASSERT_TRUE(run(f, {type("year", "2024")}));
  ASSERT_TRUE(f.accept());
  // The command carries the shown values as two-digit fields after its prefix: 2024-02-29 14:07:09
  // gives 240229140709, followed by a carriage return.
  EXPECT_EQ(f.command(), "WRITE_T240229140709\r");
}

// accept succeeds only when the path names an existing file, and the table then holds that file's
// raw bytes.
TEST(KeyboardTableForm, OkReadsTheFileOrKeepsTheDialogOpen) {
  TempDir dir;
  // Binary mode, so the file holds exactly these 504 bytes.
  std::ofstream(dir.file("de.kbt"), std::ios::binary) << std::string(504, 'k');
  ScriptedPrompter prompter;
  KeyboardTableForm f(prompter);
  EXPECT_EQ(f.caption(), "Select user-defined keyboard table");
  ASSERT_TRUE(run(f, {type("path", dir.file("missing.kbt"))}));
  // A missing file keeps the dialog open and shows one warning.
  EXPECT_FALSE(f.accept());
  EXPECT_EQ(prompter.texts(), std::vector<std::string>{
                                  "The keyboard table file is not found. Please select again !"});
  EXPECT_EQ(prompter.shown[0].caption, "Warning");
  ASSERT_TRUE(run(f, {type("path", dir.file("de.kbt"))}));
  ASSERT_TRUE(f.accept());
  EXPECT_EQ(f.table(), std::string(504, 'k'));
  // The path takes up to 1024 characters.
  f.setText("path", std::string(1100, 'p'));
  // Text longer than the cap is cut to 1024 characters, not refused.
  EXPECT_EQ(f.control("path").text.size(), 1024u);
}

constexpr int64_t kAt = 1772672523;  // 2026-03-05 01:02:03 UTC, 09:02:03 at UTC+8

// Checking autoSave swaps the single-file controls for the directory controls and enables the
// naming controls. The sample name comes from the fixed clock, with TITLE standing in while titled
// is checked but no title has been typed. In the last case, checking specificFile turns autoSave
// back off, yet the sample keeps the title.
TEST(MemoryForm, SaveModeShowsItsFieldsAndNamingFollows) {
  ScriptedPrompter prompter;
  MemoryDialogModel model("/home/user");
  // The clock is passed in as a lambda, so the sample name is fixed. 090203 matches the UTC+8 time
  // noted beside kAt.
  MemoryForm f(model, prompter, [] { return kAt; });
  EXPECT_EQ(f.caption(), "Read Memory Data Properties");
  EXPECT_EQ(f.okCaption(), "Get Memory Data");
  // Controls that are enabled exactly when autoSave is on.
  const char* naming[] = {"nameLabel", "titleLabel", "sample", "datetime", "titled", "title"};
  struct Case {
    std::vector<Action> actions;
    bool autoSave;
    std::string sample;
  } cases[] = {
      {{}, false, "[20260305_090203.txt]"},
      {{check("autoSave")}, true, "[20260305_090203.txt]"},
      {{check("autoSave"), check("titled")}, true, "[TITLE_20260305_090203.txt]"},
      {{check("autoSave"), check("titled"), type("title", "LOT")},
       true,
       "[LOT_20260305_090203.txt]"},
      {{check("autoSave"), check("titled"), check("specificFile")},
       false,
       "[TITLE_20260305_090203.txt]"},
  };
  // Each case builds its own model, so choices from one case cannot leak into the next.
  for (const Case& c : cases) {
    MemoryDialogModel m("/home/user");
    MemoryForm form(m, prompter, [] { return kAt; });
    ASSERT_TRUE(run(form, c.actions));
    EXPECT_EQ(form.control("path").visible, !c.autoSave);
    EXPECT_EQ(form.control("browseFile").visible, !c.autoSave);
    EXPECT_EQ(form.control("directory").visible, c.autoSave);
    EXPECT_EQ(form.control("browseDirectory").visible, c.autoSave);
    for (const char* n : naming) EXPECT_EQ(form.control(n).enabled, c.autoSave) << n;
    EXPECT_EQ(form.control("sample").caption, c.sample);
    // The choices live in the model, which the next run's form starts from.
    MemoryForm next(m, prompter, [] { return kAt; });
    // A second form on the same model starts from the checkbox and sample the first one left.
    EXPECT_EQ(next.control("autoSave").checked, c.autoSave);
    EXPECT_EQ(next.control("sample").caption, c.sample);
  }
  // The cases never touched f's model, so this is the default: MemoryOutput.txt in the model's
  // folder.
  EXPECT_EQ(f.control("path").text,
            (std::filesystem::path("/home/user") / "MemoryOutput.txt").string());
  EXPECT_EQ(f.control("title").maxChars, 50);
  EXPECT_EQ(f.control("path").maxChars, 260);
}

// accept refuses an empty file path or directory, names that field through problemField and leaves
// target empty. With a directory and a title, accept builds the target name from the title and the
// clock, creates the file, and stores the append choice in the model.
TEST(MemoryForm, GetMemoryDataPreparesTheFileOrSaysWhy) {
  TempDir dir;
  ScriptedPrompter prompter;
  MemoryDialogModel model(dir.path().string());
  MemoryForm f(model, prompter, [] { return kAt; });
  // autoSave is off by default, so the file path is the field that gets checked.
  ASSERT_TRUE(run(f, {type("path", "")}));
  EXPECT_FALSE(f.accept());
  EXPECT_EQ(f.problemField(), "path");
  ASSERT_TRUE(run(f, {check("autoSave"), type("directory", "")}));
  EXPECT_FALSE(f.accept());
  EXPECT_EQ(f.problemField(), "directory");
  // The prompter keeps both refusals in order; the second one is shown under the Error caption.
  EXPECT_EQ(prompter.texts(), (std::vector<std::string>{"Please select the file to save!!",
                                                        "Please select the directory to save!!"}));
  EXPECT_EQ(prompter.shown[1].caption, "Error");
  EXPECT_EQ(f.target(), "");

  ASSERT_TRUE(run(f, {type("directory", dir.path().string()), check("titled"), type("title", "LOT"),
                      check("append")}));
  ASSERT_TRUE(f.accept());
  // The target is the directory joined with the title and the clock's date and time.
  EXPECT_EQ(f.target(), dir.file("LOT_20260305_090203.txt"));
  // The file is created by accept, not just named.
  EXPECT_TRUE(std::filesystem::exists(f.target()));
  // The append check is written back to the model, where later runs read it.
  EXPECT_EQ(model.writeMode, MemoryDialogModel::WriteMode::Append);
}

}  // namespace
}  // namespace veltrix::editor
