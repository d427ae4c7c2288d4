// The later sections of the settings report: output sequence, code length, code ID, format
// editing and driver-licence parsing.
#include <cstdio>

#include "sheet/report_builder.h"

namespace veltrix::report {

using namespace field;

void addOutputSequence(Builder& b) {
  b.add(0, "Multi-Barcode Output Sequence");
  b.valueLine(1, "Output Sequence", kOutputSequence, values::kOutputSequence);
  // In "Ignore" the slots are inactive and the configuration sheet prints none of them, so
  // they never count as changed.
  const bool active = b.on(kOutputSequence);
  for (int k = 0; k < 5; ++k) {
    const uint16_t at = outputSlotAt(k);
    b.add(1, "Output Sequence " + std::to_string(k + 1));
    const uint8_t code = b.block[at];
    if (code == 0) {
      b.add(2, "Code Type : nil");
      if (active) b.showsBytes(at, 1);
    } else if (const CodeType* type = findCodeType(code)) {
      b.line(2, "Code Type", type->name);
      if (active) b.showsBytes(at, 1);
    }  // a code outside the table names nothing
    b.line(2, "Code Length", b.block.bcdLength(at + 1));
    if (active) b.showsBytes(at + 1u, 2);
    const uint8_t match = b.block[at + 3];
    b.add(2, "Match Character : " + (match ? characterText(match) : std::string()));
    if (active) b.showsBytes(at + 3u, 1);
  }
}

void addCodeLength(Builder& b) {
  b.add(0, "Code Length");
  for (const auto& s : codeLengthSelections())
    if (b.in(s.models)) b.onOffLine(1, s.name, s.field);
}

void addCodeId(Builder& b) {
  b.add(0, "Code ID");
  if (b.in(group::kAimSwitchByte102 | group::kSecondSet))
    b.onOffLine(1, "AIM Code ID", aimCodeId(b.model));
  if (b.doc.codeIdSet != 0) b.add(1, "Select Code ID Set " + std::to_string(b.doc.codeIdSet));
  for (const auto& id : codeIdFields())
    if (b.in(id.models)) b.textLine(1, id.name, id.text);
}

namespace {

// A code that no table names.
std::string hexCode(unsigned code) {
  char buf[12];
  std::snprintf(buf, sizeof buf, "[0x%02X]", code & 0xFFu);
  return buf;
}

// One format record (60 bytes) and its extension (17 bytes) as the report reads them. A
// 512-byte block has no extensions: the bytes there are not part of the settings and read as 0.
struct Format {
  const SettingsBlock& block;
  uint16_t record, extension;
  bool hasExtension;
  uint8_t r(int offset) const { return block[record + static_cast<uint16_t>(offset)]; }
  uint8_t x(int offset) const {
    return hasExtension ? block[extension + static_cast<uint16_t>(offset)] : 0;
  }
  unsigned wide(int low, int high) const { return r(low) + 256u * x(high); }
};

std::string sequenceTokens(const Format& f) {
  std::string out;
  for (int i = 0; i < 12; ++i) {
    const uint8_t byte = f.r(46 + i / 2);
    const unsigned item = i % 2 == 0 ? byte >> 4 : byte & 0x0F;
    if (item == 0) break;  // the list ends at its first empty item
    if (item <= 6)
      out += "[F" + std::to_string(item) + "]";
    else if (item <= 11)
      out += "[A" + std::to_string(item - 6) + "]";
    else if (item == 12)
      out += "[P]";
    else if (item == 13)
      out += "[Null]";
    else
      out += hexCode(item);
  }
  return out;
}

void addFormat(Builder& b, int k) {
  const auto extension = static_cast<uint16_t>(kFormatExtensionsAt + 17 * k);
  const Format f{b.block, static_cast<uint16_t>(kFormatRecordsAt + 60 * k), extension,
                 extension + 17 <= b.doc.blockLength()};
  b.enableLine(2, "Format " + std::to_string(k + 1), formatEnable(k));
  const std::size_t first = b.items.size();

  b.add(3, "Applicable Conditions");
  std::string types;
  for (const auto& t : formatCodeTypes()) {
    if (!b.in(t.models)) continue;
    const uint8_t byte = t.recordByte < 100 ? f.r(t.recordByte) : f.x(t.recordByte - 100);
    if ((byte >> t.bit) & 1u) types += (types.empty() ? "" : ", ") + std::string(t.name);
  }
  b.line(4, "Applicable Code Types", types.empty() ? "None" : types);
  b.line(4, "Minimum Length", f.wide(4, 3));
  b.line(4, "Maximum Length", f.wide(5, 4));
  b.line(4, "Matching String", b.text(f.record + 6u, 4));
  b.line(4, "Matching String Location", f.wide(10, 5));

  b.add(3, "Field Settings");
  const unsigned fields = (f.r(52) & 0x0Fu) + 1;
  b.line(4, "Number of Fields", fields);
  b.line(4, "Field Separation Direction", values::kFieldDirection.word(f.r(53) & 1u));
  const bool same = (f.r(53) >> 1) & 1u;
  b.line(4, "Same Length for All", onOff(same));
  if (same) b.line(4, "Same Length", f.wide(54, 11));
  // With n fields the first n-1 are cut off by length or terminating string; the last takes
  // the rest.
  for (unsigned j = 1; j < fields && j <= 5; ++j) {
    const int def = 11 + 3 * static_cast<int>(j - 1);
    const unsigned length = f.x(5 + static_cast<int>(j)) * 128u + (f.r(def) & 0x7Fu);
    const std::string name = "Field " + std::to_string(j);
    if (length > 0) {
      b.line(4, name + " Length", length);
    } else {
      b.line(4, name + " Terminating String", b.text(f.record + def + 1u, 2));
      b.line(4, name + " Include Terminating String", onOff(f.r(def) & 0x80u));
    }
  }
  b.line(4, "Pause Field Time", std::to_string((f.r(55) & 0x0Fu) + 1) + " sec");

  b.line(3, "Transmission Sequence", sequenceTokens(f));

  b.add(3, "Additional Fields");
  for (int i = 0; i < 5; ++i)
    if (f.r(26 + 4 * i) != 0)
      b.line(4, "Additional " + std::to_string(i + 1), b.text(f.record + 26u + 4u * i, 4));

  // The sheet writes a format whole when it is enabled and any byte of its record or extension
  // differs, so each line of the format stands for all of them.
  if (!b.block.on(formatEnable(k))) return;
  for (std::size_t i = first; i < b.items.size(); ++i) {
    if (b.items[i].text.find(" : ") == std::string::npos) continue;  // a heading
    b.items[i].shows.push_back({f.record, 60, 0xFF});
    if (f.hasExtension) b.items[i].shows.push_back({f.extension, 17, 0xFF});
  }
}

std::string separatorText(unsigned code) { return code ? characterText(code) : "Disable"; }

}  // namespace

void addFormatEditing(Builder& b) {
  b.add(0, "Format Editing");
  b.add(1, "Character Substitution");
  for (int k = 0; k < 3; ++k) {
    b.add(2, "Set " + std::to_string(k + 1) + ". " + b.text(substitutionSet(k)));
    b.shows(substitutionSet(k));
  }
  b.add(2, "Applicable Code Types");
  bool any = false;
  for (const auto& t : substitutionCodeTypes()) {
    if (t.field.byte > 170 || !b.in(t.models) || !b.on(t.field)) continue;
    b.add(3, t.name);
    b.shows(t.field);
    any = true;
  }
  if (!any) b.add(3, "None");

  b.add(1, "Data Editing");
  b.enableLine(2, "Data Exclusive", kDataExclusive);
  for (int k = 0; k < 5; ++k) addFormat(b, k);

  if (!b.in(group::kDateTimeStamp)) return;
  b.add(1, "Date & Time Stamp");
  b.valueLine(2, "Time Stamp", kTimeStamp, values::kTimeStamp);
  if (b.get(kTimeStamp) == 0) return;
  b.line(2, "Date/Time Separator", separatorText(b.get(kDateTimeSeparator)));
  b.shows(kDateTimeSeparator);
  b.add(2, "Date Format");
  b.onOffLine(3, "Year Output", kYearOutput);
  b.onOffLine(3, "Month Output", kMonthOutput);
  b.onOffLine(3, "Day Output", kDayOutput);
  b.valueLine(3, "Date Style", kDateStyle, values::kDateStyle);
  b.line(3, "Date Separator", separatorText(b.get(kDateSeparator)));
  b.shows(kDateSeparator);
  if (b.on(kYearOutput)) b.valueLine(3, "Year Format", kYearFormat, values::kYearFormat);
  b.add(2, "Time Format");
  b.onOffLine(3, "Hour Output", kHourOutput);
  b.onOffLine(3, "Minute Output", kMinuteOutput);
  b.onOffLine(3, "Second Output", kSecondOutput);
  b.line(3, "Time Separator", separatorText(b.get(kTimeSeparator)));
  b.shows(kTimeSeparator);
}

void addDriverLicence(Builder& b) {
  b.add(0, "Driver License Parsing");
  b.enableLine(1, "Driver License Parsing", kDriverLicenseParsing);
  b.add(1, "Field Settings");
  b.enableLine(2, "Check File Type", kCheckFileType);
  b.add(2, "Separators");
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
    if (b.block[f.at] != 0) {
      b.line(3, "Additional " + std::to_string(k + 1), b.text(f));
      b.shows(f);
    }
  }
  b.add(1, "Transmission Sequence");
  for (int i = 0; i < kLicenceSequenceLength; ++i) {
    const uint8_t item = b.block[kLicenceSequenceAt + i];
    if (item == 0) break;
    if (item >= 118 && item <= 122) {
      // A separator item is shown by its separator's character.
      const uint8_t sep = b.block[kLicenceSeparatorsAt + (item - 118)];
      b.add(2, sep ? bracketedName(sep, b.form) : "Separator " + std::to_string(item - 117));
    } else if (item >= 123 && item <= 127) {
      b.add(2, "Additional " + std::to_string(item - 122));
    } else if (const char* name = licenceElementName(item)) {
      b.add(2, name);
    } else {
      b.add(2, hexCode(item));
    }
  }
}

}  // namespace veltrix::report
