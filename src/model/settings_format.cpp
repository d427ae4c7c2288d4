// The rows of the data output area: the Output Sequence mode, the AIM Code ID switch, the Format
// Editing page's switches, the date and time stamp, and the driver-licence parsing switches.
#include "model/caps.h"
#include "model/settings.h"

namespace veltrix::setting {

namespace {

constexpr ModelSet kStamped = caps::dateTimeStamp;

constexpr WordsOn kOutputSequenceWords[] = {{&values::kOutputSequence}};
constexpr WordsOn kTimeStampWords[] = {{&values::kTimeStamp}};
constexpr WordsOn kDateStyleWords[] = {{&values::kDateStyle}};
constexpr WordsOn kYearFormatWords[] = {{&values::kYearFormat}};

// The stamp's separators are characters: its lines and tokens print them by hand.
constexpr ValueOn kDateTimeSeparatorFactory[] = {{'-'}};
constexpr ValueOn kDateSeparatorFactory[] = {{'/'}};
constexpr ValueOn kTimeSeparatorFactory[] = {{':'}};

}  // namespace

// ---- Output sequence. The sheet writes the mode with the sequences after it (by hand).
constinit const Setting kOutputSequence{
    .field = field::kOutputSequence,
    .form = Form::Words,
    .words = kOutputSequenceWords,
    .page = {.kind = Control::Combo, .name = "mode", .caption = "Multi-Barcode Output Sequence :"},
    .report = {.caption = "Output Sequence"},
    .sheet = {.code = 100617, .caption = "<%s>"},
};

// ---- Code ID: one "AIM Code ID" switch, in byte 102 on some models and in byte 561 on the rest.
constinit const Setting kAimCodeIdFirstSet{
    .field = field::kAimCodeIdByte102,
    .page = {.kind = Control::Check, .name = "aim", .caption = "AIM Code ID"},
    .report = {.caption = "AIM Code ID", .gate = caps::code25Security},
    .sheet = {.code = 109978, .caption = "<%s AIM Code ID>\n", .gate = caps::code25Security},
};
constinit const Setting kAimCodeIdSecondSet{
    .field = field::kAimCodeIdByte561,
    .page = kAimCodeIdFirstSet.page,
    .report = {.caption = "AIM Code ID", .gate = caps::secondSet},
    .sheet = {.code = 102269, .caption = "<%s AIM Code ID>\n", .gate = caps::secondSet},
};

static_assert(caps::hasAimCodeId == (caps::code25Security | caps::secondSet));

const Setting* aimCodeIdFor(int model) {
  for (const Setting* s : {&kAimCodeIdFirstSet, &kAimCodeIdSecondSet})
    if (s->report.gate.contains(model)) return s;
  return nullptr;
}

// ---- Format Editing. The report reads these switches as "Enable <caption>".
constinit const Setting kDataExclusive{
    .field = field::kDataExclusive,
    .page = {.kind = Control::Check, .name = "exclusive", .caption = "Exclusive"},
    .report = {.caption = "Data Exclusive", .depth = 2},
    .sheet = {.code = 101200, .caption = "<%s Exclusive>"},
};

constinit const Setting kEnableFormat1{
    .field = field::formatEnable(0),
    .page = {.kind = Control::Check, .name = "enableFormat1", .caption = "Enable Format 1"},
    .report = {.caption = "Format 1", .depth = 2},
    .sheet = {.code = 101300, .caption = "<%s Format 1>"},
};
constinit const Setting kEnableFormat2{
    .field = field::formatEnable(1),
    .page = {.kind = Control::Check, .name = "enableFormat2", .caption = "Enable Format 2"},
    .report = {.caption = "Format 2", .depth = 2},
    .sheet = {.code = 101302, .caption = "<%s Format 2>"},
};
constinit const Setting kEnableFormat3{
    .field = field::formatEnable(2),
    .page = {.kind = Control::Check, .name = "enableFormat3", .caption = "Enable Format 3"},
    .report = {.caption = "Format 3", .depth = 2},
    .sheet = {.code = 101304, .caption = "<%s Format 3>"},
};
constinit const Setting kEnableFormat4{
    .field = field::formatEnable(3),
    .page = {.kind = Control::Check, .name = "enableFormat4", .caption = "Enable Format 4"},
    .report = {.caption = "Format 4", .depth = 2},
    .sheet = {.code = 101306, .caption = "<%s Format 4>"},
};
constinit const Setting kEnableFormat5{
    .field = field::formatEnable(4),
    .page = {.kind = Control::Check, .name = "enableFormat5", .caption = "Enable Format 5"},
    .report = {.caption = "Format 5", .depth = 2},
    .sheet = {.code = 101308, .caption = "<%s Format 5>"},
};

std::span<const Setting* const> formatEnables() {
  static constexpr const Setting* rows[] = {&kEnableFormat1, &kEnableFormat2, &kEnableFormat3,
                                            &kEnableFormat4, &kEnableFormat5};
  return rows;
}

// ---- Date and time stamp. Its position is a radio group on the page, captioned by its words.
constinit const Setting kTimeStamp{
    .field = field::kTimeStamp,
    .form = Form::Words,
    .words = kTimeStampWords,
    .page = {.name = "stamp"},
    .report = {.caption = "Time Stamp", .gate = kStamped, .depth = 2},
    .sheet = {.code = 101315, .caption = "<Time Stamp:%s>\r\n", .gate = kStamped},
};
// A separator's page caption is its switch's ("Separator" on: a character is stamped).
constinit const Setting kDateTimeSeparator{
    .field = field::kDateTimeSeparator,
    .form = Form::Number,
    .factory = kDateTimeSeparatorFactory,
    .page = {.name = "dateTimeSeparator",
             .caption = "Separate DATE stamp and TIME stamp to two fields."},
    .report = {.caption = "Date/Time Separator", .gate = kStamped, .depth = 2},
    .sheet = {.code = 101310, .caption = "<Date/Time Separator>", .gate = kStamped},
};
constinit const Setting kYearOutput{
    .field = field::kYearOutput,
    .factory = kFactoryOne,
    .page = {.kind = Control::Check, .name = "year", .caption = "Year"},
    .report = {.caption = "Year Output", .gate = kStamped, .depth = 3},
    .sheet = {.code = 101322, .caption = "<%s Year Output>", .gate = kStamped},
};
constinit const Setting kYearFormat{
    .field = field::kYearFormat,
    .form = Form::Words,
    .words = kYearFormatWords,
    .page = {.kind = Control::Combo, .name = "yearDigits"},
    .report = {.caption = "Year Format", .gate = kStamped, .depth = 3},
    .sheet = {.code = 101313, .caption = "<Year Format:%s>", .gate = kStamped},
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
constinit const Setting kDateSeparator{
    .field = field::kDateSeparator,
    .form = Form::Number,
    .factory = kDateSeparatorFactory,
    .page = {.name = "dateSeparator", .caption = "Separator"},
    .report = {.caption = "Date Separator", .gate = kStamped, .depth = 3},
    .sheet = {.code = 101311, .caption = "<Date Separator>", .gate = kStamped},
};
constinit const Setting kDateStyle{
    .field = field::kDateStyle,
    .form = Form::Words,
    .words = kDateStyleWords,
    .factory = kFactoryOne,  // "Year.Month.Day"
    .page = {.kind = Control::Combo, .name = "dateStyle", .caption = "Date Style:"},
    .report = {.caption = "Date Style", .gate = kStamped, .depth = 3},
    .sheet = {.code = 101317, .caption = "<Date Style:%s>", .gate = kStamped},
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
constinit const Setting kTimeSeparator{
    .field = field::kTimeSeparator,
    .form = Form::Number,
    .factory = kTimeSeparatorFactory,
    .page = {.name = "timeSeparator", .caption = "Separator"},
    .report = {.caption = "Time Separator", .gate = kStamped, .depth = 3},
    .sheet = {.code = 101312, .caption = "<Time Separator>", .gate = kStamped},
};

std::span<const Setting* const> stampOutputs() {
  static constexpr const Setting* rows[] = {&kYearOutput, &kMonthOutput,  &kDayOutput,
                                            &kHourOutput, &kMinuteOutput, &kSecondOutput};
  return rows;
}

std::span<const Setting* const> stampSeparators() {
  static constexpr const Setting* rows[] = {&kDateTimeSeparator, &kDateSeparator, &kTimeSeparator};
  return rows;
}

// ---- Driver-licence parsing: the report reads these as "Enable <caption>" on every model whose
// block holds them; the sheet writes them on the models that parse licences.
constinit const Setting kDriverLicenseParsing{
    .field = field::kDriverLicenseParsing,
    .page = {.kind = Control::Check,
             .name = "enableParsing",
             .caption = "Enable Driver License Parsing"},
    .report = {.caption = "Driver License Parsing"},
    .sheet = {.code = 103000,
              .caption = "<%s Driver License Parsing>\r\n",
              .gate = caps::driverLicence},
};
constinit const Setting kCheckFileType{
    .field = field::kCheckFileType,
    .factory = kFactoryOne,
    .page = {.kind = Control::Check, .name = "checkFileType", .caption = "Check File Type"},
    .report = {.caption = "Check File Type", .depth = 2},
    .sheet = {.code = 103003, .caption = "<%s Check File Type>\r\n", .gate = caps::driverLicence},
};

std::span<const Setting* const> formatArea() {
  static constexpr const Setting* rows[] = {&kOutputSequence,     &kAimCodeIdFirstSet,
                                            &kAimCodeIdSecondSet, &kDataExclusive,
                                            &kEnableFormat1,      &kEnableFormat2,
                                            &kEnableFormat3,      &kEnableFormat4,
                                            &kEnableFormat5,      &kTimeStamp,
                                            &kDateTimeSeparator,  &kYearOutput,
                                            &kYearFormat,         &kMonthOutput,
                                            &kDayOutput,          &kDateSeparator,
                                            &kDateStyle,          &kHourOutput,
                                            &kMinuteOutput,       &kSecondOutput,
                                            &kTimeSeparator,      &kDriverLicenseParsing,
                                            &kCheckFileType};
  return rows;
}

}  // namespace veltrix::setting
