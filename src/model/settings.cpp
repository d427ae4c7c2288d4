/*
 * Reads a Setting row for one model. It gets the stored value through the block's field or 16-bit
 * accessors, the word lists for the report, sheet and page, and the factory value. It also formats
 * the report value and gathers every area's rows into one flat list.
 */
#include "model/settings.h"

#include <vector>

namespace veltrix::setting {

namespace {
// The last entry whose set contains the model wins, so later entries override earlier ones. It
// returns nullptr when none matches.
const ValueList* wordsOn(std::span<const WordsOn> entries, int model) {
  const ValueList* found = nullptr;
  for (const WordsOn& e : entries)
    if (e.on.contains(model)) found = e.words;
  return found;
}
}  // namespace

unsigned stored(const Setting& s, const SettingsBlock& b) {
  return s.form == Form::Number16 ? b.u16(s.field.byte) : b.get(s.field);
}

void store(const Setting& s, SettingsBlock& b, unsigned value) {
  if (s.form == Form::Number16)
    b.setU16(s.field.byte, static_cast<uint16_t>(value));
  else
    b.set(s.field, value);
}

const ValueList& words(const Setting& s, int model) {
  switch (s.form) {
    case Form::OnOff:
      return values::kOnOff;
    case Form::Inverted:
      return values::kOnOffInverted;
    default:
      break;
  }
  // This shared empty list is returned when no entry covers the model, so callers always get a
  // reference.
  static const ValueList none;
  const ValueList* w = wordsOn(s.words, model);
  return w ? *w : none;
}

const ValueList& sheetWords(const Setting& s, int model) {
  return s.sheet.words ? *s.sheet.words : words(s, model);
}

const ValueList& pageWords(const Setting& s, int model) {
  const ValueList* w = wordsOn(s.page.words, model);
  return w ? *w : words(s, model);
}

unsigned factoryValue(const Setting& s, int model) {
  unsigned value = 0;
  // The last matching entry wins. With no match the value stays 0.
  for (const ValueOn& e : s.factory)
    if (e.on.contains(model)) value = e.value;
  return value;
}

std::string reportValue(const Setting& s, int model, unsigned raw) {
  const bool number = s.form == Form::Number || s.form == Form::Number16;
  // Numbers are scaled first, e.g. raw 5 with scale 100 prints "500". Only the first "%s" in the
  // format is replaced.
  std::string value = number ? std::to_string(raw * s.report.scale) : words(s, model).word(raw);
  std::string out = s.report.format;
  const auto at = out.find("%s");
  if (at != std::string::npos) out.replace(at, 2, value);
  return out;
}

std::span<const Setting* const> all() {
  // Built on the first call and reused. The order is the order of the area list below.
  static const std::vector<const Setting*> rows = [] {
    std::vector<const Setting*> out;
    for (auto area : {scannerArea(), interfaceArea(), symbologyArea(), imagerArea(), formatArea(),
                      substitutionArea()})
      out.insert(out.end(), area.begin(), area.end());
    return out;
  }();
  return rows;
}

}  // namespace veltrix::setting
