// Setting the scanner clock: the command and the rules of the "RTC Time Setup" dialog.
#pragma once

#include <array>
#include <string>

namespace veltrix {

bool isLeapYear(int year);
// 28..31; 31 for a month outside 1..12 so that typing is never blocked.
int daysInMonth(int year, int month);

// "WRITE_T" + YYMMDDhhmmss + CR (20 bytes on the wire).
std::string rtcCommand(int year, int month, int day, int hour, int minute, int second);

// The date and time an RtcCommand sets, "20YY-MM-DD hh:mm:ss": what the user is told was sent.
std::string rtcCommandTime(const std::string& command);

struct DateTime {
  int year = 2000, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

// The dialog's six edit fields as the user types into them. Each change applies the dialog's
// clamps to the field texts; Update turns the shown texts into the command.
class RtcDialogModel {
 public:
  enum FieldId { Year, Month, Day, Hour, Minute, Second };
  static constexpr int kFieldCount = 6;
  static constexpr int kMinYear = 2000, kMaxYear = 2040;

  explicit RtcDialogModel(const DateTime& now);

  const std::string& text(FieldId f) const { return text_[f]; }
  // The spin ranges the dialog shows for a field.
  int low(FieldId f) const;
  int high(FieldId f) const;

  // The user typed: store the text, then apply the rules; other fields may change too.
  void setText(FieldId f, const std::string& text);
  // The up-down arrows: one step within the range.
  void step(FieldId f, int delta);

  // The command for what is shown now (Update).
  std::string command() const;
  // Why what is shown is no date to send, empty when it is one: the year must be four digits in
  // range (the command keeps only two of them, so "199" would set 2099) and the day must exist.
  std::string problem() const;

 private:
  static int valueOf(const std::string& text);  // empty or not a number: 0
  void setDayRange();
  std::array<std::string, kFieldCount> text_;
  int dayHigh_ = 31;
};

}  // namespace veltrix
