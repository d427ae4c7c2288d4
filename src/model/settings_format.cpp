// The rows of the data output area: the Output Sequence mode, the AIM Code ID switch, the Format
// Editing page's switches, the date and time stamp, and the driver-licence parsing switches.
#include <stdexcept>
#include <string>
#include <vector>

#include "model/caps.h"
#include "model/settings.h"

namespace veltrix::setting {

namespace {

// All the date and time stamp rows gate their report lines and sheet tokens on this one set, so
// moving the stamp onto or off a model changes them all together.
constexpr ModelSet kStamped = caps::dateTimeStamp;

}  // namespace

// ---- Output sequence. The sheet writes the mode with the sequences after it (by hand).
constinit const Setting kOutputSequence{
    .field = field::kOutputSequence,
    .form = Form::Words,
    .words = kWords<values::kOutputSequence>,
    .page = {.kind = Control::Combo, .name = "mode", .caption = "Multi-Barcode Output Sequence :"},
    .report = {.caption = "Output Sequence"},
    .sheet = {.code = 100617, .caption = "<%s>"},
};

// ---- Code ID: one "AIM Code ID" switch, in byte 102 on some models and in byte 561 on the rest.
constexpr PageControl kAimCodeIdPage{
    .kind = Control::Check, .name = "aim", .caption = "AIM Code ID"};
// This is the byte-102 bit, reported and written to the sheet only on caps::code25Security models.
// It shares kAimCodeIdPage, control name "aim", with the byte-561 row. The page's single checkbox
// is therefore bound by report gate through pageRow or aimCodeIdFor, not by name. It has no
// factory list, so it defaults to 0 everywhere.
constinit const Setting kAimCodeIdFirstSet{
    .field = field::kAimCodeIdByte102,
    .page = kAimCodeIdPage,
    .report = {.caption = "AIM Code ID", .gate = caps::code25Security},
    .sheet = {.code = 109978, .caption = "<%s AIM Code ID>\n", .gate = caps::code25Security},
};
// This is the byte-561 bit, shown only on caps::secondSet models. It has its own sheet code, so
// each model writes the token for the byte that actually holds its bit.
constinit const Setting kAimCodeIdSecondSet{
    .field = field::kAimCodeIdByte561,
    .page = kAimCodeIdPage,
    .report = {.caption = "AIM Code ID", .gate = caps::secondSet},
    .sheet = {.code = 102269, .caption = "<%s AIM Code ID>\n", .gate = caps::secondSet},
};

// This fails the build if the two gates together stop equalling caps::hasAimCodeId. It does not
// require the gates to be disjoint. On a model in both, aimCodeIdFor returns the first-set row
// because it checks that one first.
static_assert(caps::hasAimCodeId == (caps::code25Security | caps::secondSet));

// ModelSet::contains rejects 0 and ids above 21. So "no scanner selected", invalid ids and models
// outside both gates get nullptr, and callers must test for it.
const Setting* aimCodeIdFor(int model) {
  for (const Setting* s : {&kAimCodeIdFirstSet, &kAimCodeIdSecondSet})
    if (s->report.gate.contains(model)) return s;
  return nullptr;
}

// ---- Format Editing.
constinit const Setting kDataExclusive{
    .field = field::kDataExclusive,
    .page = {.kind = Control::Check, .name = "exclusive", .caption = "Exclusive"},
    .report = {.caption = "Data Exclusive", .depth = 2, .enable = true},
    .sheet = {.code = 101200, .caption = "<%s Exclusive>"},
};

// The five format switches take field::formatEnable(0..4) and have no gates or factory lists. They
// therefore print on every model and default to 0. A switch token is code plus value, so Format 1
// uses 101300 and 101301, and Format 2 must start at 101302. Depth 2 with enable set prints
// "Enable Format 1" or "Disable Format 1" one level in.
constinit const Setting kEnableFormat1{
    .field = field::formatEnable(0),
    .page = {.kind = Control::Check, .name = "enableFormat1", .caption = "Enable Format 1"},
    .report = {.caption = "Format 1", .depth = 2, .enable = true},
    .sheet = {.code = 101300, .caption = "<%s Format 1>"},
};
// Same shape as Format 1, with index 1 and sheet codes 101302 and 101303.
constinit const Setting kEnableFormat2{
    .field = field::formatEnable(1),
    .page = {.kind = Control::Check, .name = "enableFormat2", .caption = "Enable Format 2"},
    .report = {.caption = "Format 2", .depth = 2, .enable = true},
    .sheet = {.code = 101302, .caption = "<%s Format 2>"},
};
// Index 2, sheet codes 101304 and 101305. The caption number is always one more than the
// formatEnable index.
constinit const Setting kEnableFormat3{
    .field = field::formatEnable(2),
    .page = {.kind = Control::Check, .name = "enableFormat3", .caption = "Enable Format 3"},
    .report = {.caption = "Format 3", .depth = 2, .enable = true},
    .sheet = {.code = 101304, .caption = "<%s Format 3>"},
};
// Index 3, sheet codes 101306 and 101307.
constinit const Setting kEnableFormat4{
    .field = field::formatEnable(3),
    .page = {.kind = Control::Check, .name = "enableFormat4", .caption = "Enable Format 4"},
    .report = {.caption = "Format 4", .depth = 2, .enable = true},
    .sheet = {.code = 101306, .caption = "<%s Format 4>"},
};
// Sheet codes 101308 and 101309. The next pair, 101310 and 101311, is already taken by the
// date/time and date separator tokens, so a sixth format could not continue this run.
constinit const Setting kEnableFormat5{
    .field = field::formatEnable(4),
    .page = {.kind = Control::Check, .name = "enableFormat5", .caption = "Enable Format 5"},
    .report = {.caption = "Format 5", .depth = 2, .enable = true},
    .sheet = {.code = 101308, .caption = "<%s Format 5>"},
};

// Position i holds field::formatEnable(i), which is Format i+1, so callers can pair this list with
// the format records by index.
std::span<const Setting* const> formatEnables() {
  static constexpr const Setting* rows[] = {&kEnableFormat1, &kEnableFormat2, &kEnableFormat3,
                                            &kEnableFormat4, &kEnableFormat5};
  return rows;
}

// ---- Date and time stamp. Its position is a radio group on the page, captioned by its words.
constinit const Setting kTimeStamp{
    .field = field::kTimeStamp,
    .form = Form::Words,
    .words = kWords<values::kTimeStamp>,
    .page = {.name = "stamp"},
    .report = {.caption = "Time Stamp", .gate = kStamped, .depth = 2},
    .sheet = {.code = 101315, .caption = "<Time Stamp:%s>\r\n", .gate = kStamped},
};
// A separator's page caption is its switch's ("Separator" on: a character is stamped). The
// separators are characters: their lines and tokens print them by hand.
constinit const Setting kDateTimeSeparator{
    .field = field::kDateTimeSeparator,
    .form = Form::Number,
    .factory = kFactory<'-'>,
    .page = {.name = "dateTimeSeparator",
             .caption = "Separate DATE stamp and TIME stamp to two fields."},
    .report = {.caption = "Date/Time Separator", .gate = kStamped, .depth = 2},
    .sheet = {.code = 101310, .caption = "<Date/Time Separator>", .gate = kStamped},
};
// The six part switches (year, month, day, hour, minute, second) all default to 1 on every model,
// so a fresh stamp prints every part. Their report lines sit at depth 3, under the depth-2 "Time
// Stamp" line. Their sheet pairs run from 101322 to 101333, two codes per part.
constinit const Setting kYearOutput{
    .field = field::kYearOutput,
    .factory = kFactoryOne,
    .page = {.kind = Control::Check, .name = "year", .caption = "Year"},
    .report = {.caption = "Year Output", .gate = kStamped, .depth = 3},
    .sheet = {.code = 101322, .caption = "<%s Year Output>", .gate = kStamped},
};
// With no factory list, year format defaults to 0, the first word of values::kYearFormat. The
// combo has no caption and no page words, so pageWords falls back to the printed words for its
// items.
constinit const Setting kYearFormat{
    .field = field::kYearFormat,
    .form = Form::Words,
    .words = kWords<values::kYearFormat>,
    .page = {.kind = Control::Combo, .name = "yearDigits"},
    .report = {.caption = "Year Format", .gate = kStamped, .depth = 3},
    .sheet = {.code = 101313, .caption = "<Year Format:%s>", .gate = kStamped},
};
// Sheet codes 101324 and 101325. It is on by default like the other parts.
constinit const Setting kMonthOutput{
    .field = field::kMonthOutput,
    .factory = kFactoryOne,
    .page = {.kind = Control::Check, .name = "month", .caption = "Month"},
    .report = {.caption = "Month Output", .gate = kStamped, .depth = 3},
    .sheet = {.code = 101324, .caption = "<%s Month Output>", .gate = kStamped},
};
// Sheet codes 101326 and 101327.
constinit const Setting kDayOutput{
    .field = field::kDayOutput,
    .factory = kFactoryOne,
    .page = {.kind = Control::Check, .name = "day", .caption = "Day"},
    .report = {.caption = "Day Output", .gate = kStamped, .depth = 3},
    .sheet = {.code = 101326, .caption = "<%s Day Output>", .gate = kStamped},
};
// The character is stored as its code in a Number field, with a factory value of '/' on every
// model. Its page kind is None, so the simple-control fill skips it. Its sheet caption has no "%s"
// because the character is printed by hand.
constinit const Setting kDateSeparator{
    .field = field::kDateSeparator,
    .form = Form::Number,
    .factory = kFactory<'/'>,
    .page = {.name = "dateSeparator", .caption = "Separator"},
    .report = {.caption = "Date Separator", .gate = kStamped, .depth = 3},
    .sheet = {.code = 101311, .caption = "<Date Separator>", .gate = kStamped},
};
// Unlike year format, date style has a non-zero factory value. Its combo items come straight from
// values::kDateStyle because no page words are given.
constinit const Setting kDateStyle{
    .field = field::kDateStyle,
    .form = Form::Words,
    .words = kWords<values::kDateStyle>,
    .factory = kFactoryOne,  // "Year.Month.Day"
    .page = {.kind = Control::Combo, .name = "dateStyle", .caption = "Date Style:"},
    .report = {.caption = "Date Style", .gate = kStamped, .depth = 3},
    .sheet = {.code = 101317, .caption = "<Date Style:%s>", .gate = kStamped},
};
// Sheet codes 101328 and 101329. It is the first of the time parts and sits at depth 3 like the
// date parts.
constinit const Setting kHourOutput{
    .field = field::kHourOutput,
    .factory = kFactoryOne,
    .page = {.kind = Control::Check, .name = "hour", .caption = "Hour"},
    .report = {.caption = "Hour Output", .gate = kStamped, .depth = 3},
    .sheet = {.code = 101328, .caption = "<%s Hour Output>", .gate = kStamped},
};
// Sheet codes 101330 and 101331.
constinit const Setting kMinuteOutput{
    .field = field::kMinuteOutput,
    .factory = kFactoryOne,
    .page = {.kind = Control::Check, .name = "minute", .caption = "Minute"},
    .report = {.caption = "Minute Output", .gate = kStamped, .depth = 3},
    .sheet = {.code = 101330, .caption = "<%s Minute Output>", .gate = kStamped},
};
// Sheet codes 101332 and 101333, the last part switch.
constinit const Setting kSecondOutput{
    .field = field::kSecondOutput,
    .factory = kFactoryOne,
    .page = {.kind = Control::Check, .name = "second", .caption = "Second"},
    .report = {.caption = "Second Output", .gate = kStamped, .depth = 3},
    .sheet = {.code = 101332, .caption = "<%s Second Output>", .gate = kStamped},
};
// The factory value is ':', stored as its character code. Its page caption "Separator" is the same
// as the date separator's, so the two are told apart only by the control names "dateSeparator" and
// "timeSeparator".
constinit const Setting kTimeSeparator{
    .field = field::kTimeSeparator,
    .form = Form::Number,
    .factory = kFactory<':'>,
    .page = {.name = "timeSeparator", .caption = "Separator"},
    .report = {.caption = "Time Separator", .gate = kStamped, .depth = 3},
    .sheet = {.code = 101312, .caption = "<Time Separator>", .gate = kStamped},
};

// Date parts come first, then time parts. Callers that pair these entries with controls or fields
// by position rely on this order.
std::span<const Setting* const> stampOutputs() {
  static constexpr const Setting* rows[] = {&kYearOutput, &kMonthOutput,  &kDayOutput,
                                            &kHourOutput, &kMinuteOutput, &kSecondOutput};
  return rows;
}

// All three are Form::Number rows holding a character. In list order their factory values are '-',
// '/' and ':'.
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
    .report = {.caption = "Driver License Parsing", .enable = true},
    .sheet = {.code = 103000,
              .caption = "<%s Driver License Parsing>\r\n",
              .gate = caps::driverLicence},
};
// Unlike licence parsing, this defaults to 1 on every model. Its report line sits at depth 2,
// under the depth-1 "Driver License Parsing" line, and like that line it is not gated. Its sheet
// token is written only on caps::driverLicence models.
constinit const Setting kCheckFileType{
    .field = field::kCheckFileType,
    .factory = kFactoryOne,
    .page = {.kind = Control::Check, .name = "checkFileType", .caption = "Check File Type"},
    .report = {.caption = "Check File Type", .depth = 2, .enable = true},
    .sheet = {.code = 103003, .caption = "<%s Check File Type>\r\n", .gate = caps::driverLicence},
};

// ---- Code Length: one switch per code, whether its length settings apply. Trioptic Code 39
// and Code 11 have a first-set bit and a second-set bit behind one page box.
namespace {
constexpr ModelSet kAll = allModels();
// The rows follow block order: bytes 100 to 102 for the first set, then 577 to 579 for the second.
// Sheet codes follow from the bit: 101400 + 16 × (byte − 100) + 2 × bit in the first set, and
// 102500 + 16 × (byte − 577) + 2 × bit in the second. For example, bit(102, 3) gives 101400 + 32 +
// 6 = 101438. Some second-set rows report on every caps::secondSet model but write sheet tokens
// only where a further capability also holds.
constexpr Setting kCodeLengths[] = {
    {.field = bit(100, 0),
     .page = {.kind = Control::Check, .name = "code39", .caption = "Code 39"},
     .report = {.caption = "Code 39"},
     .sheet = {.code = 101400, .caption = "<%s Code 39>"}},
    {.field = bit(100, 1),
     .page = {.kind = Control::Check, .name = "italianPharmacode", .caption = "Italian Pharmacode"},
     .report = {.caption = "Italian Pharmacode"},
     .sheet = {.code = 101402, .caption = "<%s Italian Pharmacode>"}},
    {.field = bit(100, 2),
     .page = {.kind = Control::Check, .name = "frenchPharmacode", .caption = "French Pharmacode"},
     .report = {.caption = "French Pharmacode"},
     .sheet = {.code = 101404, .caption = "<%s French Pharmacode>"}},
    {.field = bit(100, 3),
     .page = {.kind = Control::Check, .name = "industrial25", .caption = "Industrial 25"},
     .report = {.caption = "Industrial 25"},
     .sheet = {.code = 101406, .caption = "<%s Industrial 25>"}},
    {.field = bit(100, 4),
     .page = {.kind = Control::Check, .name = "interleaved25", .caption = "Interleaved 25"},
     .report = {.caption = "Interleaved 25"},
     .sheet = {.code = 101408, .caption = "<%s Interleaved 25>"}},
    {.field = bit(100, 5),
     .page = {.kind = Control::Check, .name = "matrix25", .caption = "Matrix 25"},
     .report = {.caption = "Matrix 25"},
     .sheet = {.code = 101410, .caption = "<%s Matrix 25>"}},
    {.field = bit(100, 6),
     .page = {.kind = Control::Check, .name = "codabar", .caption = "Codabar"},
     .report = {.caption = "Codabar"},
     .sheet = {.code = 101412, .caption = "<%s Codabar>"}},
    {.field = bit(100, 7),
     .page = {.kind = Control::Check, .name = "code93", .caption = "Code 93"},
     .report = {.caption = "Code 93"},
     .sheet = {.code = 101414, .caption = "<%s Code 93>"}},
    {.field = bit(101, 0),
     .page = {.kind = Control::Check, .name = "code128", .caption = "Code 128"},
     .report = {.caption = "Code 128"},
     .sheet = {.code = 101416, .caption = "<%s Code 128>"}},
    {.field = bit(101, 1),
     .page = {.kind = Control::Check, .name = "gs1128", .caption = "GS1-128 / DataBar"},
     .report = {.caption = "GS1-128 / GS1 DataBar"},
     .sheet = {.code = 101418, .caption = "<%s GS1-128 / GS1 DataBar>"}},
    {.field = bit(101, 2),
     .page = {.kind = Control::Check, .name = "upce", .caption = "UPCE"},
     .report = {.caption = "UPCE"},
     .sheet = {.code = 101420, .caption = "<%s UPCE>"}},
    {.field = bit(101, 3),
     .page = {.kind = Control::Check, .name = "ean8", .caption = "EAN 8"},
     .report = {.caption = "EAN 8"},
     .sheet = {.code = 101422, .caption = "<%s EAN 8>"}},
    {.field = bit(101, 4),
     .page = {.kind = Control::Check, .name = "ean13", .caption = "EAN 13"},
     .report = {.caption = "EAN 13"},
     .sheet = {.code = 101424, .caption = "<%s EAN 13>"}},
    {.field = bit(101, 5),
     .page = {.kind = Control::Check, .name = "upca", .caption = "UPCA"},
     .report = {.caption = "UPCA"},
     .sheet = {.code = 101426, .caption = "<%s UPCA>"}},
    {.field = bit(101, 6),
     .page = {.kind = Control::Check, .name = "msi", .caption = "MSI"},
     .report = {.caption = "MSI"},
     .sheet = {.code = 101428, .caption = "<%s MSI>"}},
    {.field = bit(101, 7),
     .page = {.kind = Control::Check, .name = "plessey", .caption = "Plessey"},
     .report = {.caption = "Plessey"},
     .sheet = {.code = 101430, .caption = "<%s Plessey>"}},
    {.field = bit(102, 0),
     .page = {.kind = Control::Check, .name = "telepen", .caption = "Telepen"},
     .report = {.caption = "Telepen"},
     .sheet = {.code = 101432, .caption = "<%s Telepen>"}},
    {.field = bit(102, 1),
     .page = {.kind = Control::Check, .name = "isbt128", .caption = "ISBT 128"},
     .report = {.caption = "ISBT 128"},
     .sheet = {.code = 101434, .caption = "<%s ISBT 128>"}},
    {.field = bit(102, 3),
     .page = {.kind = Control::Check, .name = "code11", .caption = "Code 11"},
     .report = {.caption = "Code 11", .gate = caps::code11FirstSet},
     .sheet = {.code = 101438, .caption = "<%s Code 11>", .gate = caps::code11FirstSet}},
    {.field = bit(102, 4),
     .page = {.kind = Control::Check, .name = "trioptic", .caption = "Trioptic Code 39"},
     .report = {.caption = "Trioptic Code 39", .gate = caps::triopticFirstSet},
     .sheet = {.code = 101440, .caption = "<%s Trioptic Code 39>", .gate = caps::triopticFirstSet}},
    {.field = bit(577, 1),
     .page = {.kind = Control::Check, .name = "uccCoupon", .caption = "UCC Coupon Entexded Code"},
     .report = {.caption = "UCC Coupon Extended Code", .gate = caps::secondSet},
     .sheet = {.code = 102502, .caption = "<%s UCC Coupon>", .gate = caps::secondSet}},
    {.field = bit(577, 2),
     .page = {.kind = Control::Check, .name = "trioptic", .caption = "Trioptic Code 39"},
     .report = {.caption = "Trioptic Code 39", .gate = caps::secondSet},
     .sheet = {.code = 102504, .caption = "<%s Trioptic Code 39>", .gate = caps::secondSet}},
    {.field = bit(577, 3),
     .page = {.kind = Control::Check, .name = "code11", .caption = "Code 11"},
     .report = {.caption = "Code 11", .gate = caps::secondDecoder},
     .sheet = {.code = 102506, .caption = "<%s Code 11>", .gate = caps::secondDecoder}},
    {.field = bit(577, 4),
     .page = {.kind = Control::Check, .name = "compositeCcAb", .caption = "Compostie CC-A/B"},
     .report = {.caption = "Composite CC_AB", .gate = caps::secondSet},
     .sheet = {.code = 102508,
               .caption = "<%s Composite CC_AB>",
               .gate = caps::secondSet & caps::composite}},
    {.field = bit(577, 5),
     .page = {.kind = Control::Check, .name = "compositeCcC", .caption = "Composite CC-C"},
     .report = {.caption = "Composite CC_C", .gate = caps::secondSet},
     .sheet = {.code = 102510,
               .caption = "<%s Composite CC_C>",
               .gate = caps::secondSet & caps::composite}},
    {.field = bit(577, 6),
     .page = {.kind = Control::Check, .name = "compositeTlc39", .caption = "Composite TLC-39"},
     .report = {.caption = "Composite TLC39", .gate = caps::secondSet},
     .sheet = {.code = 102512,
               .caption = "<%s Composite TLC39>",
               .gate = caps::secondSet & caps::fullSymbologyImager}},
    {.field = bit(577, 7),
     .page = {.kind = Control::Check, .name = "chinese25", .caption = "Chinese 25"},
     .report = {.caption = "Chinese 25", .gate = caps::secondSet},
     .sheet = {.code = 102514, .caption = "<%s Chinese 25>", .gate = caps::secondSet}},
    {.field = bit(578, 0),
     .page = {.kind = Control::Check, .name = "usPostnet", .caption = "US Postnet"},
     .report = {.caption = "US Postnet", .gate = caps::secondSet},
     .sheet = {.code = 102516, .caption = "<%s US Postnet>", .gate = caps::secondSet}},
    {.field = bit(578, 1),
     .page = {.kind = Control::Check, .name = "usPlanet", .caption = "US Planet"},
     .report = {.caption = "US Planet", .gate = caps::secondSet},
     .sheet = {.code = 102518, .caption = "<%s US Planet>", .gate = caps::secondSet}},
    {.field = bit(578, 2),
     .page = {.kind = Control::Check, .name = "ukPostal", .caption = "UK Postal"},
     .report = {.caption = "UK Postal", .gate = caps::secondSet},
     .sheet = {.code = 102520, .caption = "<%s UK Postal>", .gate = caps::secondSet}},
    {.field = bit(578, 3),
     .page = {.kind = Control::Check, .name = "japanPostal", .caption = "Japan Postal"},
     .report = {.caption = "Japan Postal", .gate = caps::secondSet},
     .sheet = {.code = 102522, .caption = "<%s Japan Postal>", .gate = caps::secondSet}},
    {.field = bit(578, 4),
     .page = {.kind = Control::Check, .name = "australianPostal", .caption = "Australian Postal"},
     .report = {.caption = "Australian Postal", .gate = caps::secondSet},
     .sheet = {.code = 102524, .caption = "<%s Australian Postal>", .gate = caps::secondSet}},
    {.field = bit(578, 5),
     .page = {.kind = Control::Check, .name = "dutchPostal", .caption = "Dutch Postal"},
     .report = {.caption = "Dutch Postal", .gate = caps::secondSet},
     .sheet = {.code = 102526, .caption = "<%s Dutch Postal>", .gate = caps::secondSet}},
    {.field = bit(578, 6),
     .page = {.kind = Control::Check, .name = "usps4cb", .caption = "USPS 4CB/One "},
     .report = {.caption = "USPS 4CB/One Code/Intelligent Mail", .gate = caps::secondSet},
     .sheet = {.code = 102528,
               .caption = "<%s USPS 4CB/One Code/Intelligent Mail>",
               .gate = caps::secondSet}},
    {.field = bit(578, 7),
     .page = {.kind = Control::Check, .name = "upuFics", .caption = "UPU FICS Postal"},
     .report = {.caption = "UPU FICS Postal", .gate = caps::secondSet},
     .sheet = {.code = 102530, .caption = "<%s UPU FICS Postal>", .gate = caps::secondSet}},
    {.field = bit(579, 0),
     .page = {.kind = Control::Check, .name = "pdf417", .caption = "PDF417"},
     .report = {.caption = "PDF417", .gate = caps::secondSet},
     .sheet = {.code = 102532, .caption = "<%s PDF417>", .gate = caps::secondSet & caps::imager2D}},
    {.field = bit(579, 1),
     .page = {.kind = Control::Check, .name = "microPdf417", .caption = "MicroPDF417"},
     .report = {.caption = "MicroPDF417", .gate = caps::secondSet},
     .sheet = {.code = 102534,
               .caption = "<%s MicroPDF417>",
               .gate = caps::secondSet & caps::imager2D}},
    {.field = bit(579, 2),
     .page = {.kind = Control::Check, .name = "dataMatrix", .caption = "Data Matrix"},
     .report = {.caption = "Data Matrix", .gate = caps::secondSet},
     .sheet = {.code = 102536, .caption = "<%s Data Matrix>", .gate = caps::secondSet}},
    {.field = bit(579, 3),
     .page = {.kind = Control::Check, .name = "maxicode", .caption = "Maxicode"},
     .report = {.caption = "Maxicode", .gate = caps::secondSet},
     .sheet = {.code = 102538, .caption = "<%s Maxicode>", .gate = caps::secondSet}},
    {.field = bit(579, 4),
     .page = {.kind = Control::Check, .name = "qrCode", .caption = "QR Code"},
     .report = {.caption = "QR Code", .gate = caps::secondSet},
     .sheet = {.code = 102540, .caption = "<%s QR Code>", .gate = caps::secondSet}},
    {.field = bit(579, 5),
     .page = {.kind = Control::Check, .name = "microQr", .caption = "MicroQR"},
     .report = {.caption = "MicroQR", .gate = caps::secondSet},
     .sheet = {.code = 102542, .caption = "<%s MicroQR>", .gate = caps::secondSet}},
    {.field = bit(579, 6),
     .page = {.kind = Control::Check, .name = "aztec", .caption = "Aztec"},
     .report = {.caption = "Aztec", .gate = caps::secondSet},
     .sheet = {.code = 102544, .caption = "<%s Aztec>", .gate = caps::secondSet}},
    {.field = bit(579, 7),
     .page = {.kind = Control::Check, .name = "hanXin", .caption = "HanXin"},
     .report = {.caption = "HanXin", .gate = caps::secondSet},
     .sheet = {.code = 102546, .caption = "<%s HanXin>", .gate = caps::secondSet}},
};
}  // namespace

// These are pointers into kCodeLengths in array order, so everything that walks this list sees the
// switches in block order. Both "trioptic" rows and both "code11" rows are listed, and pageRow
// chooses between them per model.
std::span<const Setting* const> codeLengthArea() {
  static constexpr const Setting* rows[] = {
      &kCodeLengths[0],  &kCodeLengths[1],  &kCodeLengths[2],  &kCodeLengths[3],  &kCodeLengths[4],
      &kCodeLengths[5],  &kCodeLengths[6],  &kCodeLengths[7],  &kCodeLengths[8],  &kCodeLengths[9],
      &kCodeLengths[10], &kCodeLengths[11], &kCodeLengths[12], &kCodeLengths[13], &kCodeLengths[14],
      &kCodeLengths[15], &kCodeLengths[16], &kCodeLengths[17], &kCodeLengths[18], &kCodeLengths[19],
      &kCodeLengths[20], &kCodeLengths[21], &kCodeLengths[22], &kCodeLengths[23], &kCodeLengths[24],
      &kCodeLengths[25], &kCodeLengths[26], &kCodeLengths[27], &kCodeLengths[28], &kCodeLengths[29],
      &kCodeLengths[30], &kCodeLengths[31], &kCodeLengths[32], &kCodeLengths[33], &kCodeLengths[34],
      &kCodeLengths[35], &kCodeLengths[36], &kCodeLengths[37], &kCodeLengths[38], &kCodeLengths[39],
      &kCodeLengths[40], &kCodeLengths[41], &kCodeLengths[42]};
  // This fails the build if kCodeLengths gains or loses a row without this list changing too. A
  // row left out here would also be missing from formatArea and all().
  static_assert(std::size(rows) == std::size(kCodeLengths));
  return rows;
}

// This resolves controls that two rows share. Example with codeLengthArea() and "trioptic": a
// caps::triopticFirstSet model gets the byte-102 row at once. A caps::secondSet-only model skips
// that row and gets the byte-577 row. A model in neither falls back to the last match, which is
// also the byte-577 row. So second-set rows must come after first-set rows.
const Setting& pageRow(std::span<const Setting* const> rows, std::string_view name, int model) {
  const Setting* last = nullptr;
  for (const Setting* s : rows) {
    // The name must match the row's page name exactly.
    if (name != s->page.name) continue;
    // The first row whose report gate holds the model wins, so the report gate also decides which
    // bit the page control edits.
    if (s->report.gate.contains(model)) return *s;
    last = s;
  }
  // A name that no row carries throws std::logic_error naming the control, rather than returning
  // an unrelated row.
  if (!last) throw std::logic_error("no settings row for the control " + std::string(name));
  return *last;
}

// Built once, on the first call, into a function-local static vector, so the returned span stays
// valid for the rest of the run. all() gathers this list with the other areas. A data-output row
// left out here is therefore missing from everything all() feeds.
std::span<const Setting* const> formatArea() {
  static const std::vector<const Setting*> rows = [] {
    // Both AIM Code ID rows are listed, and each is shown only through its own gate. The stamp's
    // separators and part switches sit in the order their section defines them.
    std::vector<const Setting*> out = {&kOutputSequence,     &kAimCodeIdFirstSet,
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
    // The code-length switches are appended after the licence rows, in their block order.
    const auto lengths = codeLengthArea();
    out.insert(out.end(), lengths.begin(), lengths.end());
    return out;
  }();
  return rows;
}

}  // namespace veltrix::setting
