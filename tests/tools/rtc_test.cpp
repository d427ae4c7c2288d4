/*
 * Checks the clock helpers: month lengths with leap years, the fixed 20-byte WRITE_T command built
 * from two-digit fields, and RtcDialogModel. The model holds the six fields as text, clamps typed
 * and stepped values into range, keeps the day within the month's length and names a problem when
 * the shown date cannot be sent.
 */
#include "tools/rtc.h"

#include <gtest/gtest.h>

namespace veltrix {
namespace {

TEST(Rtc, LeapYearsAndMonthLengths) {
  struct Case {
    int year, month, days;
  } cases[] = {{2000, 2, 29}, {2024, 2, 29}, {2040, 2, 29},  {2026, 2, 28}, {2100, 2, 28},
               {2400, 2, 29}, {2026, 4, 30}, {2026, 12, 31}, {2026, 1, 31}, {2026, 9, 30}};
  // A century year is leap only when divisible by 400: 2000 and 2400 give February 29 days, 2100
  // gives 28.
  for (const auto& c : cases)
    EXPECT_EQ(daysInMonth(c.year, c.month), c.days) << c.year << "-" << c.month;
}

TEST(Rtc, CommandBytes) {
  struct Case {
    int y, mo, d, h, mi, s;
    const char* expected;
  } cases[] = {{26, 3, 5, 14, 7, 9, "WRITE_T260305140709\r"},
               {2026, 3, 5, 14, 7, 9, "WRITE_T260305140709\r"},
               {0, 0, -3, 0, 0, 0, "WRITE_T000000000000\r"}};  // never longer than 20 bytes
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    const std::string cmd = rtcCommand(c.y, c.mo, c.d, c.h, c.mi, c.s);
    EXPECT_EQ(cmd, c.expected) << "case " << i;
    // Every case, even the one with a negative day, is exactly 20 bytes: 7 of prefix, 12 digits
    // and the CR.
    EXPECT_EQ(cmd.size(), 20u) << "case " << i;
  }
}

TEST(RtcDialog, FillsFromNowAndBuildsTheCommand) {
  RtcDialogModel m({2026, 3, 5, 14, 7, 9});
  EXPECT_EQ(m.text(RtcDialogModel::Year), "2026");
  EXPECT_EQ(m.text(RtcDialogModel::Month), "03");
  // high gives the largest day the current month allows: 31 for month 3.
  EXPECT_EQ(m.high(RtcDialogModel::Day), 31);
  EXPECT_EQ(m.command(), "WRITE_T260305140709\r");
  m.setText(RtcDialogModel::Hour, "");
  EXPECT_EQ(m.command(), "WRITE_T260305000709\r") << "an empty field counts as 0";
  // With the month emptied no rule holds the day back; the command keeps its shape.
  m.setText(RtcDialogModel::Month, "");
  m.setText(RtcDialogModel::Day, "-3");
  EXPECT_EQ(m.command(), "WRITE_T260000000709\r");
}

TEST(RtcDialog, TypingRules) {
  using F = RtcDialogModel::FieldId;
  struct Step {
    F field;
    const char* text;
  };
  struct Case {
    DateTime start;
    std::vector<Step> steps;
    F check;
    const char* expected;
    // dayHigh is the day's upper bound after the steps; changing the month or year pulls a larger
    // day down to it, as day 31 with month 4 becomes 30.
    int dayHigh;
  } cases[] = {
      {{2026, 1, 31}, {{F::Month, "4"}}, F::Day, "30", 30},                  // 0
      {{2024, 1, 31}, {{F::Month, "2"}}, F::Day, "29", 29},                  // 1
      {{2026, 1, 31}, {{F::Month, "2"}}, F::Day, "28", 28},                  // 2
      {{2000, 1, 30}, {{F::Month, "2"}}, F::Day, "29", 29},                  // 3
      {{2040, 2, 10}, {{F::Day, "30"}}, F::Day, "29", 29},                   // 4
      {{2024, 2, 29}, {{F::Year, "2025"}}, F::Day, "28", 28},                // 5
      {{2026, 5, 5}, {{F::Minute, "99"}}, F::Minute, "59", 31},              // 6
      {{2026, 5, 5}, {{F::Second, "60"}}, F::Second, "59", 31},              // 7
      {{2026, 5, 5}, {{F::Hour, "24"}}, F::Hour, "23", 31},                  // 8
      {{2026, 5, 5}, {{F::Year, "2099"}}, F::Year, "2040", 31},              // 9
      {{2026, 5, 5}, {{F::Year, "1999"}}, F::Year, "2000", 31},              // 10
      {{2026, 5, 5}, {{F::Year, "19"}}, F::Year, "19", 31},                  // 11: still typing
      {{2026, 5, 5}, {{F::Month, "13"}}, F::Month, "12", 31},                // 12
      {{2026, 5, 5}, {{F::Month, "0"}}, F::Month, "1", 31},                  // 13
      {{2026, 5, 5}, {{F::Day, "0"}}, F::Day, "1", 31},                      // 14
      {{2026, 3, 31}, {{F::Month, ""}, {F::Month, "6"}}, F::Day, "30", 30},  // 15
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    RtcDialogModel m(cases[i].start);
    // Steps apply in order: in case 15, emptying the month leaves day 31 standing, and month 6
    // then pulls it to 30.
    for (const auto& s : cases[i].steps) m.setText(s.field, s.text);
    // The year is clamped to 2000..2040 only once four digits are typed: 1999 becomes 2000, but 19
    // stays while still being typed.
    EXPECT_EQ(m.text(cases[i].check), cases[i].expected) << "case " << i;
    EXPECT_EQ(m.high(RtcDialogModel::Day), cases[i].dayHigh) << "case " << i;
  }
}

// Update sends nothing while the shown date is not one the scanner can take: the command keeps
// two digits of the year, so a half-typed "199" would set 2099.
TEST(RtcDialog, RefusesWhatIsNoDateToSend) {
  using F = RtcDialogModel::FieldId;
  struct Case {
    F field;
    const char* text;
    const char* problem;  // empty: accepted
  } cases[] = {
      {F::Year, "199", "four digits from 2000 to 2040"},
      {F::Year, "", "four digits from 2000 to 2040"},
      {F::Year, "2040", ""},
      {F::Month, "", "a month from 1 to 12"},
      {F::Day, "", "a day from 1 to 31"},
      {F::Hour, "", ""},  // an empty time field is 0, a real time
  };
  for (const auto& c : cases) {
    RtcDialogModel m({2026, 3, 5, 14, 7, 9});
    m.setText(c.field, c.text);
    if (*c.problem)
      EXPECT_NE(m.problem().find(c.problem), std::string::npos)
          << c.field << "=\"" << c.text << "\": " << m.problem();
    else
      EXPECT_EQ(m.problem(), "") << c.field << "=\"" << c.text << "\"";
  }
  // rtcCommandTime reads the command back, placing the two-digit year in the 2000s and formatting
  // the rest with dashes and colons.
  EXPECT_EQ(rtcCommandTime("WRITE_T260305140709\r"), "2026-03-05 14:07:09");
}

TEST(RtcDialog, StepsStayInRange) {
  RtcDialogModel m({2040, 12, 31, 23, 59, 59});
  // Steps stop at the top of the range: year 2040 and minute 59 stay put rather than wrap.
  m.step(RtcDialogModel::Year, 1);
  m.step(RtcDialogModel::Minute, 1);
  EXPECT_EQ(m.command(), "WRITE_T401231235959\r");
  // Month 12 stepped down by 10 gives 2, and day 31 is pulled to 29 because 2040 is a leap year.
  m.step(RtcDialogModel::Month, -10);
  EXPECT_EQ(m.text(RtcDialogModel::Month), "02");
  EXPECT_EQ(m.text(RtcDialogModel::Day), "29");
}

}  // namespace
}  // namespace veltrix
