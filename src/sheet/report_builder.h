// Internal to the settings report: the line collector the section writers share.
#pragma once

#include <string>
#include <string_view>

#include "model/document.h"
#include "model/keycodes.h"
#include "model/models.h"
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

  void add(int depth, std::string text) { items.push_back({std::move(text), depth}); }
  // "Label : value"
  void line(int depth, std::string_view label, std::string_view value);
  void line(int depth, std::string_view label, unsigned number) {
    line(depth, label, std::to_string(number));
  }
  // "Label : Enable" / "Label : Disable"
  void onOffLine(int depth, std::string_view label, Field f) { line(depth, label, onOff(on(f))); }
  void valueLine(int depth, std::string_view label, Field f, const ValueList& list) {
    line(depth, label, list.word(get(f)));
  }
  // "Enable Code 39" / "Disable Code 39"
  void enableLine(int depth, std::string_view name, bool enabled);
  void enableLine(int depth, std::string_view name, Field f) { enableLine(depth, name, on(f)); }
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
