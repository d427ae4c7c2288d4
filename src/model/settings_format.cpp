// The rows of the data output area: the Date & Time Stamp dialog's output switches, and the
// report's and the sheet's date and time stamp lines.
#include "model/caps.h"
#include "model/settings.h"

namespace veltrix::setting {

namespace {

constexpr ModelSet kStamped = caps::dateTimeStamp;

}  // namespace

constinit const Setting kYearOutput{
    .field = field::kYearOutput,
    .factory = kFactoryOne,
    .page = {.kind = Control::Check, .name = "year", .caption = "Year"},
    .report = {.caption = "Year Output", .gate = kStamped, .depth = 3},
    .sheet = {.code = 101322, .caption = "<%s Year Output>", .gate = kStamped},
};
constinit const Setting kMonthOutput{
    .field = field::kMonthOutput,
    .factory = kFactoryOne,
    .page = {.kind = Control::Check, .name = "month", .caption = "Month"},
    .report = {.caption = "Month Output", .gate = kStamped, .depth = 3},
    .sheet = {.code = 101324, .caption = "<%s Month Output>", .gate = kStamped},
};
constinit const Setting kDayOutput{
    .field = field::kDayOutput,
    .factory = kFactoryOne,
    .page = {.kind = Control::Check, .name = "day", .caption = "Day"},
    .report = {.caption = "Day Output", .gate = kStamped, .depth = 3},
    .sheet = {.code = 101326, .caption = "<%s Day Output>", .gate = kStamped},
};
constinit const Setting kHourOutput{
    .field = field::kHourOutput,
    .factory = kFactoryOne,
    .page = {.kind = Control::Check, .name = "hour", .caption = "Hour"},
    .report = {.caption = "Hour Output", .gate = kStamped, .depth = 3},
    .sheet = {.code = 101328, .caption = "<%s Hour Output>", .gate = kStamped},
};
constinit const Setting kMinuteOutput{
    .field = field::kMinuteOutput,
    .factory = kFactoryOne,
    .page = {.kind = Control::Check, .name = "minute", .caption = "Minute"},
    .report = {.caption = "Minute Output", .gate = kStamped, .depth = 3},
    .sheet = {.code = 101330, .caption = "<%s Minute Output>", .gate = kStamped},
};
constinit const Setting kSecondOutput{
    .field = field::kSecondOutput,
    .factory = kFactoryOne,
    .page = {.kind = Control::Check, .name = "second", .caption = "Second"},
    .report = {.caption = "Second Output", .gate = kStamped, .depth = 3},
    .sheet = {.code = 101332, .caption = "<%s Second Output>", .gate = kStamped},
};

std::span<const Setting* const> formatArea() {
  static constexpr const Setting* rows[] = {&kYearOutput, &kMonthOutput,  &kDayOutput,
                                            &kHourOutput, &kMinuteOutput, &kSecondOutput};
  return rows;
}

}  // namespace veltrix::setting
