// The later sections of the settings report: output sequence, code length, code ID, format
// editing and driver-licence parsing.
#include <cstdio>

#include "model/caps.h"
#include "model/format_record.h"
#include "sheet/report_builder.h"

namespace veltrix::report {

using namespace field;
namespace st = setting;

namespace {

// A stamp separator: its character, or "Disable" when it has none.
void separatorLine(Builder& b, const st::Setting& s) {
  // A zero code means no separator is set.
  const unsigned code = b.get(s.field);
  b.line(s.report.depth, s.report.caption, code ? characterText(code) : "Disable");
  // Ties the line just added to the separator field, so a difference there marks this line whether
  // it reads a character or "Disable".
  b.shows(s.field);
}

}  // namespace

// The mode line comes first, then five slot groups, printed as "Output Sequence 1" to "Output
// Sequence 5".
void addOutputSequence(Builder& b) {
  b.add(0, "Multi-Barcode Output Sequence");
  b.settingLine(st::kOutputSequence);
  // In "Ignore" the slots are inactive and the configuration sheet prints none of them, so
  // they never count as changed.
  const bool active = b.on(kOutputSequence);
  for (int k = 0; k < 5; ++k) {
    // Each slot starts at outputSlotAt(k): one code byte at at, two length bytes at at+1 and at+2,
    // and one match byte at at+3.
    const uint16_t at = outputSlotAt(k);
    b.add(1, "Output Sequence " + std::to_string(k + 1));
    const uint8_t code = b.block[at];
    // A zero code prints "nil" rather than looking up a name.
    if (code == 0) {
      b.add(2, "Code Type : nil");
      if (active) b.showsBytes(at, 1);
    } else if (const CodeType* type = findCodeType(code)) {
      b.line(2, "Code Type", type->name);
      if (active) b.showsBytes(at, 1);
    }  // a code outside the table names nothing
    // Both length bytes are read together by bcdLength into one printed value.
    b.line(2, "Code Length", b.block.bcdLength(at + 1));
    if (active) b.showsBytes(at + 1u, 2);
    const uint8_t match = b.block[at + 3];
    // A zero match byte still prints the caption, with an empty value instead of "nil".
    b.add(2, "Match Character : " + (match ? characterText(match) : std::string()));
    if (active) b.showsBytes(at + 3u, 1);
  }
}

void addCodeLength(Builder& b) {
  b.add(0, "Code Length");
  // One line per row of the code-length area, in the order the area returns them.
  for (const st::Setting* row : st::codeLengthArea()) b.settingLine(*row);
}

void addCodeId(Builder& b) {
  b.add(0, "Code ID");
  // The two AIM code ID rows come before the selected set and the per-model text fields.
  for (const st::Setting* aim : {&st::kAimCodeIdFirstSet, &st::kAimCodeIdSecondSet})
    b.settingLine(*aim);
  // Set 0 prints no selection line; set 2 prints "Select Code ID Set 2".
  if (b.doc.codeIdSet != 0) b.add(1, "Select Code ID Set " + std::to_string(b.doc.codeIdSet));
  // Each code ID text field prints only on the models its entry lists.
  for (const auto& id : codeIdFields())
    if (b.in(id.models)) b.textLine(1, id.name, id.text);
}

namespace {

// A code that no table names.
std::string hexCode(unsigned code) {
  // Twelve bytes fit "[0x", two hex digits, "]" and the terminator. The mask keeps exactly two
  // digits, so 300 prints "[0x2C]".
  char buf[12];
  std::snprintf(buf, sizeof buf, "[0x%02X]", code & 0xFFu);
  return buf;
}

// Joins the sequence's tokens with no separator between them. An item without a token prints as
// its hex code, for example "[0x7F]".
std::string sequenceTokens(const format::FormatRecord& f) {
  std::string out;
  for (uint8_t item : f.sequence()) {
    const std::string token = format::itemToken(item);
    out += token.empty() ? hexCode(item) : token;
  }
  return out;
}

// Prints format k (0 to 4) under its enable row: conditions, field rules, transmission sequence
// and the non-blank additional fields. Then, for an enabled format only, it ties every value line
// to the record and to the extension when one exists.
void addFormat(Builder& b, int k) {
  // A 512-byte block has no extensions: the bytes there are not part of the settings.
  const auto f = format::FormatRecord::load(b.block, k, b.doc.blockLength());
  // The record's offset in the block is the base for the text fields read straight from the block
  // below.
  const auto record = static_cast<uint16_t>(format::recordAt(k));
  b.settingLine(*st::formatEnables()[static_cast<std::size_t>(k)]);
  // Marks where this format's items begin, so the tagging below touches only lines this call
  // added.
  const std::size_t first = b.items.size();

  b.add(3, "Applicable Conditions");
  std::string types;
  // Lists, joined with ", ", the code types the model has and the record selects. An empty result
  // prints "None".
  for (const auto& t : formatCodeTypes()) {
    if (!b.in(t.models)) continue;
    if (f.codeType(t)) types += (types.empty() ? "" : ", ") + std::string(t.name);
  }
  b.line(4, "Applicable Code Types", types.empty() ? "None" : types);
  b.line(4, "Minimum Length", f.minLength());
  b.line(4, "Maximum Length", f.maxLength());
  b.line(4, "Matching String", b.text(record + format::kMatchString, format::kMatchBytes));
  b.line(4, "Matching String Location", f.matchLocation());

  b.add(3, "Field Settings");
  const unsigned fields = f.fieldCount();
  b.line(4, "Number of Fields", fields);
  // fromTail picks word 1 of the direction list; otherwise word 0 is used.
  b.line(4, "Field Separation Direction", values::kFieldDirection.word(f.fromTail() ? 1 : 0));
  const bool same = f.sameLengthForAll();
  b.line(4, "Same Length for All", onOff(same));
  if (same) b.line(4, "Same Length", f.sameLength());
  // With n fields the first n-1 are cut off by length or terminating string; the last takes
  // the rest.
  for (int j = 1; j < static_cast<int>(fields) && j <= format::kDefinedFields; ++j) {
    const unsigned length = f.fieldLength(j);
    const std::string name = "Field " + std::to_string(j);
    // A nonzero length cuts the field by length. A zero length means the field ends at its
    // terminating string, so the string and its include flag print instead.
    if (length > 0) {
      b.line(4, name + " Length", length);
    } else {
      b.line(4, name + " Terminating String",
             b.text(record + format::fieldTerminator(j), format::kTerminatorBytes));
      b.line(4, name + " Include Terminating String", onOff(f.includeTerminator(j)));
    }
  }
  b.line(4, "Pause Field Time", std::to_string(f.pauseSeconds()) + " sec");

  b.line(3, "Transmission Sequence", sequenceTokens(f));

  b.add(3, "Additional Fields");
  // An additional field prints only when its first record byte is nonzero.
  for (int i = 1; i <= format::kAdditionalFields; ++i)
    if (f.record[format::additionalAt(i)] != 0)
      b.line(4, "Additional " + std::to_string(i),
             b.text(record + format::additionalAt(i), format::kAdditionalBytes));

  // The sheet writes a format whole when it is enabled and any byte of its record or extension
  // differs, so each line of the format stands for all of them.
  if (!b.block.on(formatEnable(k))) return;
  // Walks only the items added since first. Each value line gains an entry covering all
  // kRecordSize bytes of the record.
  for (std::size_t i = first; i < b.items.size(); ++i) {
    if (b.items[i].text.find(" : ") == std::string::npos) continue;  // a heading
    b.items[i].shows.push_back({record, static_cast<uint16_t>(format::kRecordSize), 0xFF});
    // Whether the block length gives this format an extension decides if the extension bytes are
    // tied as well.
    if (format::hasExtension(k, b.doc.blockLength()))
      b.items[i].shows.push_back({static_cast<uint16_t>(format::extensionAt(k)),
                                  static_cast<uint16_t>(format::kExtensionSize), 0xFF});
  }
}

}  // namespace

// Substitution sets and their code types come first, then data editing with five formats. The date
// and time stamp follows only on models that have it.
void addFormatEditing(Builder& b) {
  b.add(0, "Format Editing");
  b.add(1, "Character Substitution");
  for (int k = 0; k < 3; ++k) {
    // Each of the three sets prints as "Set n. " followed by its text.
    b.add(2, "Set " + std::to_string(k + 1) + ". " + b.text(substitutionSet(k)));
    b.shows(substitutionSet(k));
  }
  b.add(2, "Applicable Code Types");
  bool any = false;
  for (const st::Setting* s : st::substitutionArea()) {
    // A row is skipped when it has no caption, lies outside the model's gate, or is switched off.
    // Only enabled code types are listed, and "None" stands in when no row remains.
    if (!s->report.caption || !b.in(s->report.gate) || !b.on(s->field)) continue;
    b.add(3, s->report.caption);
    b.shows(s->field);
    any = true;
  }
  if (!any) b.add(3, "None");

  b.add(1, "Data Editing");
  b.settingLine(st::kDataExclusive);
  for (int k = 0; k < 5; ++k) addFormat(b, k);

  // Models without the stamp capability end the section after the five formats.
  if (!b.in(caps::dateTimeStamp)) return;
  b.add(1, "Date & Time Stamp");
  b.settingLine(st::kTimeStamp);
  // A stamp value of 0 prints only the mode row and hides every separator and format line.
  if (b.get(kTimeStamp) == 0) return;
  separatorLine(b, st::kDateTimeSeparator);
  b.add(2, "Date Format");
  for (const st::Setting* row : {&st::kYearOutput, &st::kMonthOutput, &st::kDayOutput})
    b.settingLine(*row);
  b.settingLine(st::kDateStyle);
  separatorLine(b, st::kDateSeparator);
  // The year format line is shown only while the year is output.
  if (b.on(kYearOutput)) b.settingLine(st::kYearFormat);
  b.add(2, "Time Format");
  for (const st::Setting* row : {&st::kHourOutput, &st::kMinuteOutput, &st::kSecondOutput})
    b.settingLine(*row);
  separatorLine(b, st::kTimeSeparator);
}

void addDriverLicence(Builder& b) {
  b.add(0, "Driver License Parsing");
  b.settingLine(st::kDriverLicenseParsing);
  b.add(1, "Field Settings");
  b.settingLine(st::kCheckFileType);
  b.add(2, "Separators");
  // Ten separator bytes from kLicenceSeparatorsAt; a zero byte is an unset slot with no line.
  // Numbering keeps gaps, so if only slot index 2 is set, only "Separators 3" prints.
  for (int k = 0; k < 10; ++k) {
    const uint8_t sep = b.block[kLicenceSeparatorsAt + k];
    if (sep != 0) {
      b.line(3, "Separators " + std::to_string(k + 1), bracketedName(sep, b.form));
      b.showsBytes(kLicenceSeparatorsAt + static_cast<std::size_t>(k), 1);
    }
  }
  b.add(2, "Additional Fields");
  for (int k = 0; k < 5; ++k) {
    const TextField f = licenceAdditional(k);
    // An additional field prints, and is tied, only when its first byte is nonzero.
    if (b.block[f.at] != 0) {
      b.line(3, "Additional " + std::to_string(k + 1), b.text(f));
      b.shows(f);
    }
  }
  b.add(1, "Transmission Sequence");
  // Reads items until a zero byte or until kLicenceSequenceLength items, whichever comes first.
  for (int i = 0; i < kLicenceSequenceLength; ++i) {
    const uint8_t item = b.block[kLicenceSequenceAt + i];
    if (item == 0) break;
    // Items 118 to 122 index separator slots 0 to 4. For example, 120 reads slot 2 and prints its
    // character, or "Separator 3" if that slot is zero.
    if (item >= 118 && item <= 122) {
      // A separator item is shown by its separator's character.
      const uint8_t sep = b.block[kLicenceSeparatorsAt + (item - 118)];
      b.add(2, sep ? bracketedName(sep, b.form) : "Separator " + std::to_string(item - 117));
    } else if (item >= 123 && item <= 127) {
      b.add(2, "Additional " + std::to_string(item - 122));
    } else if (const char* name = licenceElementName(item)) {
      b.add(2, name);
    } else {
      // Items no range or name covers print as hex codes, like the format sequences.
      b.add(2, hexCode(item));
    }
  }
}

}  // namespace veltrix::report
