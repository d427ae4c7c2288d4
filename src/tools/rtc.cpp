/*
 * Builds the scanner's clock-setting command and keeps the RTC dialog's six field texts within the
 * date rules. RtcDialogModel stores each field as the text the user sees, and setText and step
 * apply the clamps after every change. A year or month change recomputes dayHigh_ through
 * setDayRange, which may shorten the shown day. command() reads the shown texts back into numbers
 * for rtcCommand, problem() says whether they form a date that can be sent, and rtcCommandTime
 * turns a finished command back into a readable time.
 */
#include "tools/rtc.h"

#include <cstdio>
#include <cstdlib>

namespace veltrix {

// Gregorian rule: 2000 is a leap year because it divides by 400, while 2100 would not be.
bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysInMonth(int year, int month) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 31;
  // Only months 1..12 reach the table index month - 1; February of a leap year gives 29.
  return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

namespace {
// Two digits whatever the field held: a negative left in a field the dialog does not clamp
// (a day typed while the month is empty) would otherwise stretch the command past 20 bytes.
int digits2(int v) { return v < 0 ? 0 : v % 100; }
}  // namespace

std::string rtcCommand(int year, int month, int day, int hour, int minute, int second) {
  char buf[32];
  // Each field is forced into 0..99 so the text stays 20 bytes: 2025 gives 25, and the extra +100
  // keeps a negative year from printing a minus sign, so -1 gives 99.
  std::snprintf(buf, sizeof buf, "WRITE_T%02d%02d%02d%02d%02d%02d\r", ((year % 100) + 100) % 100,
                digits2(month), digits2(day), digits2(hour), digits2(minute), digits2(second));
  return buf;
}

std::string rtcCommandTime(const std::string& command) {
  // Takes the twelve characters after the seven-byte prefix, so "WRITE_T250314093000\r" yields
  // "2025-03-14 09:30:00"; the trailing CR is not among them.
  const std::string digits = command.substr(7, 12);
  if (command.rfind("WRITE_T", 0) != 0 || digits.size() != 12) return {};
  return "20" + digits.substr(0, 2) + "-" + digits.substr(2, 2) + "-" + digits.substr(4, 2) + " " +
         digits.substr(6, 2) + ":" + digits.substr(8, 2) + ":" + digits.substr(10, 2);
}

namespace {
std::string twoDigits(int v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d", v);
  return buf;
}
}  // namespace

RtcDialogModel::RtcDialogModel(const DateTime& now) {
  text_[Year] = std::to_string(now.year);
  text_[Month] = twoDigits(now.month);
  text_[Day] = twoDigits(now.day);
  text_[Hour] = twoDigits(now.hour);
  text_[Minute] = twoDigits(now.minute);
  text_[Second] = twoDigits(now.second);
  // The day range starts from the given year and month, e.g. 29 for a February in 2024.
  dayHigh_ = daysInMonth(now.year, now.month);
}

int RtcDialogModel::valueOf(const std::string& text) {
  if (text.empty()) return 0;
  char* end = nullptr;
  // strtol reads a leading number and stops at the first other character, so "12a" gives 12, while
  // "abc" gives 0 because nothing was consumed.
  long v = std::strtol(text.c_str(), &end, 10);
  if (end == text.c_str()) return 0;
  return static_cast<int>(v);
}

int RtcDialogModel::low(FieldId f) const {
  switch (f) {
    case Year:
      return kMinYear;
    case Month:
    case Day:
      return 1;
    default:
      return 0;
  }
}

int RtcDialogModel::high(FieldId f) const {
  switch (f) {
    case Year:
      return kMaxYear;
    case Month:
      return 12;
    case Day:
      return dayHigh_;
    case Hour:
      return 23;
    default:
      return 59;
  }
}

void RtcDialogModel::setDayRange() {
  const int year = valueOf(text_[Year]);
  const int month = valueOf(text_[Month]);
  // For February 2024 this gives 29, and a shown day of "31" becomes "29"; an empty month reads as
  // 0, which keeps the range at 31.
  dayHigh_ = daysInMonth(year, month);
  if (valueOf(text_[Day]) > dayHigh_) text_[Day] = twoDigits(dayHigh_);
}

void RtcDialogModel::setText(FieldId f, const std::string& text) {
  text_[f] = text;
  // An emptied field is being retyped: no rule applies until something is there.
  if (text.empty()) return;
  const int v = valueOf(text);
  // Read after the new text is stored, so a Year or Month edit is already reflected here.
  const int year = valueOf(text_[Year]);
  const int month = valueOf(text_[Month]);
  switch (f) {
    case Year:
      // A year in range only refreshes the day range; "2077" becomes "2040", and a four-character
      // "1999" becomes "2000".
      if (v >= kMinYear && v <= kMaxYear)
        setDayRange();
      else if (v > kMaxYear)
        text_[Year] = std::to_string(kMaxYear), setDayRange();
      // Shorter texts are half-typed years: leave them alone.
      else if (text.size() == 4)
        text_[Year] = std::to_string(kMinYear), setDayRange();
      break;
    case Month:
      // A typed 0 becomes "1" at once and 13 becomes "12"; the day range follows only once the
      // year reads as a positive number.
      if (v > 12)
        text_[Month] = "12";
      else if (v <= 0)
        text_[Month] = "1";
      if (year > 0) setDayRange();
      break;
    case Day:
      // Clamped against the month's real length, not dayHigh_, and only when year and month both
      // parse as usable; otherwise the typed day stays as it is, e.g. "31" with the month empty.
      if (year > 0 && month >= 1 && month <= 12) {
        const int days = daysInMonth(year, month);
        if (v > days)
          text_[Day] = twoDigits(days);
        else if (v <= 0)
          text_[Day] = "1";
      }
      break;
    case Hour:
      if (v > 23)
        text_[Hour] = "23";
      else if (v < 0)
        text_[Hour] = "0";
      break;
    case Minute:
    case Second:
      if (v >= 60)
        text_[f] = "59";
      else if (v < 0)
        text_[f] = "0";
      break;
  }
}

void RtcDialogModel::step(FieldId f, int delta) {
  // The arrows clamp to the spin range first, then go through setText so the same follow-on rules
  // run: Month "12" stepped up gives 13, clamped to 12.
  int v = valueOf(text_[f]) + delta;
  if (v < low(f)) v = low(f);
  if (v > high(f)) v = high(f);
  setText(f, f == Year ? std::to_string(v) : twoDigits(v));
}

std::string RtcDialogModel::command() const {
  // The year goes on the wire as its third and fourth characters.
  const std::string& y = text_[Year];
  // For "2025" the third and fourth characters give 25; a half-typed shorter year such as "7" is
  // taken whole and sent as 07.
  const int yy = y.size() >= 4 ? valueOf(y.substr(2, 2)) : valueOf(y);
  return rtcCommand(yy, valueOf(text_[Month]), valueOf(text_[Day]), valueOf(text_[Hour]),
                    valueOf(text_[Minute]), valueOf(text_[Second]));
}

std::string RtcDialogModel::problem() const {
  auto allDigits = [](const std::string& t) {
    // Rejects empty text and any sign or leading space that valueOf would still accept as a
    // number.
    return !t.empty() && t.find_first_not_of("0123456789") == std::string::npos;
  };
  const std::string& y = text_[Year];
  const int year = valueOf(y);
  if (y.size() != 4 || !allDigits(y) || year < kMinYear || year > kMaxYear)
    return "Please enter the year as four digits from " + std::to_string(kMinYear) + " to " +
           std::to_string(kMaxYear) + ".";
  const int month = valueOf(text_[Month]);
  if (!allDigits(text_[Month]) || month < 1 || month > 12)
    return "Please enter a month from 1 to 12.";
  const int day = valueOf(text_[Day]), days = daysInMonth(year, month);
  if (!allDigits(text_[Day]) || day < 1 || day > days)
    return "Please enter a day from 1 to " + std::to_string(days) + ".";
  // Hour, minute and second are not checked here: setText keeps typed values in range, and an
  // empty one is sent as 00.
  return {};
}

}  // namespace veltrix
