// Internal to the settings report: the line collector the section writers share.
#pragma once

#include <string>
#include <string_view>

#include "model/document.h"
#include "model/keycodes.h"
#include "model/models.h"
#include "model/settings.h"
#include "model/values.h"
#include "sheet/report.h"

namespace veltrix::report {

class Builder {
 public:
  explicit Builder(const Document& doc);

  const Document& doc;
  const SettingsBlock& block;
  const int model;
  const TextForm form;  // how text fields are rendered, from the current interface
  Report items;

  bool in(ModelSet set) const { return set.contains(model); }
  unsigned get(Field f) const { return block.get(f); }
  bool on(Field f) const { return block.on(f); }

  void add(int depth, std::string text) { items.push_back({std::move(text), depth, {}}); }
  // The last line shows these bytes: it counts as changed when they differ from the defaults.
  void shows(Field f) { showsBytes(f.byte, 1, f.mask()); }
  void shows(TextField f) { showsBytes(f.at, f.length); }
  void shows(FieldExtent e) { showsBytes(e.at, e.length, e.mask); }
  void showsBytes(std::size_t at, std::size_t length, uint8_t mask = 0xFF) {
    items.back().shows.push_back({static_cast<uint16_t>(at), static_cast<uint16_t>(length), mask});
  }
  // "Label : value"
  void line(int depth, std::string_view label, std::string_view value);
  void line(int depth, std::string_view label, unsigned number) {
    line(depth, label, std::to_string(number));
  }
  // "Label : Enable" / "Label : Disable"
  void onOffLine(int depth, std::string_view label, Field f) {
    line(depth, label, onOff(on(f)));
    shows(f);
  }
  void valueLine(int depth, std::string_view label, Field f, const ValueList& list) {
    line(depth, label, list.word(get(f)));
    shows(f);
  }
  // The line of a settings-table row, on the models the row reports it for: at the row's depth,
  // or at the depth of the heading it sits under on this model.
  void settingLine(const setting::Setting& s) { settingLine(s, s.report.depth); }
  void settingLine(const setting::Setting& s, int depth) {
    if (!in(s.report.gate)) return;
    if (s.report.enable) return enableLine(depth, s.report.caption, s.field);
    line(depth, s.report.caption, setting::reportValue(s, model, setting::stored(s, block)));
    shows(setting::extent(s));
  }
  // "Enable Code 39" / "Disable Code 39"
  void enableLine(int depth, std::string_view name, bool enabled);
  void enableLine(int depth, std::string_view name, Field f) {
    enableLine(depth, name, on(f));
    shows(f);
  }
  // "Label : " + the rendered bytes of a text field
  void textLine(int depth, std::string_view label, TextField f);

  std::string text(TextField f) const { return text(f.at, f.length); }
  std::string text(std::size_t at, std::size_t length) const;
};

// A one-character setting (match character, stamp separators): the character itself when it
// is printable, else its bracketed name.
std::string characterText(unsigned code);

void addInformation(Builder& b);
void addScanner(Builder& b);
void addInterface(Builder& b);
void addSymbology(Builder& b);
void addOutputSequence(Builder& b);
void addCodeLength(Builder& b);
void addCodeId(Builder& b);
void addFormatEditing(Builder& b);
void addDriverLicence(Builder& b);

}  // namespace veltrix::report
