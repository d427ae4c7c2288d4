// The building blocks of the sheet writer: the comparison context and the setting rows the
// groups are made of. Shared by the writer's files only.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "model/document.h"
#include "model/models.h"
#include "model/settings.h"
#include "model/values.h"

namespace veltrix::sheet::detail {

// The document being printed and the defaults it is compared with.
struct Ctx {
  const Document& doc;
  const SettingsBlock& cur;
  const SettingsBlock& def;
  int model;
  int length;     // bytes beyond the block length are neither stored nor compared
  bool keyCodes;  // text fields hold key codes (the primary interface is a keyboard)

  bool inBlock(std::size_t lastByte) const { return lastByte < static_cast<std::size_t>(length); }
  unsigned v(Field f) const { return cur.get(f); }
  bool on(Field f) const { return cur.get(f) != 0; }
  bool differs(Field f) const { return inBlock(f.byte) && cur.get(f) != def.get(f); }
  bool differsU16(uint16_t at) const { return inBlock(at + 1u) && cur.u16(at) != def.u16(at); }
  bool differsBytes(std::size_t at, std::size_t n) const;
  std::span<const uint8_t> bytes(std::size_t at, std::size_t n) const {
    return {cur.data() + at, n};
  }
  unsigned scanningMode() const { return v(field::kScanningMode); }
  bool multicodeMode() const;  // mode 11 on a multicode model
};

using Cond = bool (*)(const Ctx&);
using Custom = std::string (*)(const Ctx&);

enum class Kind : uint8_t {
  OnOff,      // code + value, "Enable"/"Disable" for %s
  Inverted,   // code + value, stored 0 reads "Enable"
  Value,      // code + value, the value's word for %s
  Fixed,      // the code and caption as they stand
  Decimal,    // setting token, decimal digits, Validate
  Decimal16,  // the same for a 16-bit number at field.byte (a settings-table row's)
  Text,       // setting token, text bytes, Validate
  KeyChar,    // a one-character field written as text
  HexChar,    // setting token, the character as a hex entry, Validate
  Custom,     // written by a function (rules that do not fit one field)
};

struct Item {
  Kind kind;
  Field field;
  int code;
  const char* caption;
  ModelSet models;
  Cond when;
  const ValueList* words;
  uint8_t length;  // Text: field length in bytes
  Custom custom;
  const setting::Setting* setting = nullptr;  // a settings-table row: its words by model
};

constexpr ModelSet kAll = allModels();

constexpr Item onOffItem(Field f, int code, const char* caption, ModelSet m = kAll,
                         Cond when = nullptr) {
  return {Kind::OnOff, f, code, caption, m, when, nullptr, 0, nullptr};
}
constexpr Item invertedItem(Field f, int code, const char* caption, ModelSet m = kAll,
                            Cond when = nullptr) {
  return {Kind::Inverted, f, code, caption, m, when, nullptr, 0, nullptr};
}
constexpr Item valueItem(Field f, int code, const char* caption, const ValueList& words,
                         ModelSet m = kAll, Cond when = nullptr) {
  return {Kind::Value, f, code, caption, m, when, &words, 0, nullptr};
}
constexpr Item fixedItem(Field f, int code, const char* caption, ModelSet m = kAll,
                         Cond when = nullptr) {
  return {Kind::Fixed, f, code, caption, m, when, nullptr, 0, nullptr};
}
constexpr Item decimalItem(Field f, int code, const char* caption, ModelSet m = kAll,
                           Cond when = nullptr) {
  return {Kind::Decimal, f, code, caption, m, when, nullptr, 0, nullptr};
}
constexpr Item textItem(TextField t, int code, const char* caption, ModelSet m = kAll,
                        Cond when = nullptr) {
  return {Kind::Text, Field{t.at, 0, 8}, code, caption, m, when, nullptr, t.length, nullptr};
}
constexpr Item keyCharItem(Field f, int code, const char* caption, ModelSet m = kAll,
                           Cond when = nullptr) {
  return {Kind::KeyChar, f, code, caption, m, when, nullptr, 0, nullptr};
}
constexpr Item hexCharItem(Field f, int code, const char* caption, ModelSet m = kAll,
                           Cond when = nullptr) {
  return {Kind::HexChar, f, code, caption, m, when, nullptr, 0, nullptr};
}
// A settings-table row's token, on the models its row gives the sheet.
constexpr Item settingItem(const setting::Setting& s, Cond when = nullptr) {
  using setting::Form;
  const Kind kind = s.sheet.fixed              ? Kind::Fixed
                    : s.form == Form::OnOff    ? Kind::OnOff
                    : s.form == Form::Inverted ? Kind::Inverted
                    : s.form == Form::Number   ? Kind::Decimal
                    : s.form == Form::Number16 ? Kind::Decimal16
                                               : Kind::Value;
  return {kind,    s.field, s.sheet.code, s.sheet.caption, s.sheet.gate, when, nullptr, 0,
          nullptr, &s};
}
// The tokens of a list of rows, in its order.
inline std::vector<Item> settingItems(std::span<const setting::Setting* const> rows) {
  std::vector<Item> items;
  for (const setting::Setting* s : rows) items.push_back(settingItem(*s));
  return items;
}
constexpr Item customItem(Custom fn, ModelSet m = kAll, Cond when = nullptr) {
  return {Kind::Custom, Field{}, 0, "", m, when, nullptr, 0, fn};
}

// The item's tokens when it applies to the model, its condition holds and its bits differ.
std::string emit(const Ctx& c, const Item& item);
std::string emitAll(const Ctx& c, std::span<const Item> items);

// A group: its header line and the tokens collected for it.
struct Group {
  std::string header;
  std::string body;
};

// The groups of each part of the sheet, in writing order.
void scannerGroups(const Ctx& c, std::vector<Group>& out);
void interfaceGroups(const Ctx& c, std::vector<Group>& out);
void symbologyGroups(const Ctx& c, std::vector<Group>& out);
void dataGroups(const Ctx& c, std::vector<Group>& out);  // output sequence to 2D decode

// "\r\nName\r\n"
std::string header(const char* name);

}  // namespace veltrix::sheet::detail
