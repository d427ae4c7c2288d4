/*
 * Builds one dialog from a DialogSpec table, loads its controls from the document's settings block
 * and writes them back on OK. The constructor runs build (controls and layout), then load (values
 * from the block, then the opening Follow links, then the spec's loaded hook), then takeChanges. A
 * toggle relabels the length edits when needed, re-runs the Follow links and calls the spec's
 * toggled hook. A click opens a spec button's dialog or a grid editor for a key-code field. accept
 * goes through store, which reads each bound control through value(), then the length pair, then
 * the stored hook.
 */
#include "editor/param_dialog.h"

#include <algorithm>

#include "editor/grid_editor.h"
#include "editor/sheet.h"
#include "model/interfaces.h"

namespace veltrix::editor {

// Copies every word with its value, in the list's order.
std::vector<Choice> choicesOf(const ValueList& list) {
  std::vector<Choice> out;
  for (const ValueWord& w : list.items()) out.push_back({w.word, w.value});
  return out;
}

ParamDialog::ParamDialog(DialogSpec spec, Document& doc, Prompter& prompter)
    : Dialog(spec.caption), spec_(std::move(spec)), doc_(doc), prompter_(prompter) {
  build();
  load();
  takeChanges();
}

// Radio i of group "mode" is named "mode0", "mode1" and so on; load, value and store all find the
// radios through this name.
std::string ParamDialog::radioName(const Bound& r, std::size_t i) const {
  return r.name + std::to_string(i);
}

void ParamDialog::build() {
  // Layout: per column, consecutive controls of one box share a group.
  std::vector<LayoutColumn> columns;
  // Columns are created on demand, so a first control in column 2 grows the list to three. A new
  // group starts whenever the box differs from the column's last group. A box met again after
  // another box therefore gets a second group.
  auto groupFor = [&](int column, const std::string& box) -> LayoutGroup& {
    if (static_cast<int>(columns.size()) <= column)
      columns.resize(static_cast<std::size_t>(column) + 1);
    auto& groups = columns[static_cast<std::size_t>(column)].groups;
    if (groups.empty() || groups.back().box != box) groups.push_back(LayoutGroup{box, {}});
    return groups.back();
  };
  int boxes = 0;
  std::string lastBox;
  std::string lastBoxName;
  // An empty caption gives no frame. A caption that differs from the previous one adds a frame
  // named box0, box1 and so on, while a repeat of the previous caption reuses its name. Only the
  // last caption is compared, so captions A, B, A make three frames.
  auto boxName = [&](const std::string& caption) {
    if (caption.empty()) return std::string();
    if (caption != lastBox) {
      lastBox = caption;
      lastBoxName = "box" + std::to_string(boxes++);
      addGroup(lastBoxName, caption);
    }
    return lastBoxName;
  };

  for (const Bound& r : spec_.controls) {
    Control* c = nullptr;
    switch (r.kind) {
      case Bound::Check:
        c = &addCheck(r.name, r.caption);
        break;
      // Each radio gets its own layout row. The continue skips the shared code below, since c
      // stays null for radios.
      case Bound::Radios: {
        // A radio group is framed by its own title.
        const std::string box = boxName(r.caption.empty() ? r.box : r.caption);
        LayoutGroup& g = groupFor(r.column, box);
        for (std::size_t i = 0; i < r.choices.size(); ++i) {
          Control& radio = addRadio(radioName(r, i), r.choices[i].text, r.name);
          radio.enabled = r.enabled;
          radio.visible = r.visible;
          g.rows.push_back({radio.name});
        }
        continue;
      }
      case Bound::List: {
        std::vector<ComboItem> items;
        for (const Choice& ch : r.choices) items.push_back({ch.text, ch.value});
        c = &addCombo(r.name, r.caption, std::move(items));
        break;
      }
      case Bound::Number:
        // The edit's width is the number of digits of the maximum, so a maximum of 9999 gives 4.
        c = &addNumber(r.name, r.caption, r.minimum, r.maximum,
                       static_cast<int>(std::to_string(r.maximum).size()));
        break;
      case Bound::Keys:
        c = &addKeyCode(r.name, r.caption, r.text.length);
        break;
    }
    c->enabled = r.enabled;
    c->visible = r.visible;
    groupFor(r.column, boxName(r.box)).rows.push_back({r.name});
  }

  // The four length controls form an unframed group after the last column, and a column is created
  // if no bound control made one. The two radios share the group "length". Locked disables all
  // four.
  if (spec_.length) {
    const LengthPattern& l = *spec_.length;
    const int limit = static_cast<int>(l.limit);
    LayoutGroup g{"", {}};
    for (Control* c : {&addRadio(kFixed, "Fixed Length", "length"),
                       &addRadio(kMaxMin, "Max / Min Length", "length"),
                       &addNumber(kFirst, "Max Length :", 1, limit, 3),
                       &addNumber(kSecond, "Min Length :", 1, limit, 3)}) {
      c->enabled = !l.locked;
      g.rows.push_back({c->name});
    }
    if (columns.empty()) columns.resize(1);
    columns.back().groups.push_back(std::move(g));
  }

  Layout& layout = layoutData();
  layout.columns = std::move(columns);
  // A button whose beside names a control is appended to the first row that starts with that
  // control; otherwise it goes to the bottom button row.
  for (const DialogButton& b : spec_.buttons) {
    Control& c = addButton(b.name, b.caption);
    c.enabled = b.enabled;
    c.visible = b.visible;
    bool placed = false;
    for (LayoutColumn& col : layout.columns)
      for (LayoutGroup& g : col.groups)
        for (auto& row : g.rows)
          if (!placed && !b.beside.empty() && row.front() == b.beside) {
            row.push_back(b.name);
            placed = true;
          }
    if (!placed) layout.buttons.push_back(b.name);
  }
}

void ParamDialog::load() {
  const SettingsBlock& b = doc_.block;
  // Whether the model's text form for the block's first byte is KeyCode; setKeyCode uses this to
  // choose how the bytes show.
  const bool keyboard = textFormFor(doc_.modelId, b[0], doc_.plainModelName) == TextForm::KeyCode;
  for (const Bound& r : spec_.controls) {
    // A cleared control shows unchecked, or with nothing selected, whatever its bits hold. Numbers
    // and key codes ignore it.
    const bool cleared = !r.enabled && r.clearWhenDisabled;
    switch (r.kind) {
      case Bound::Check:
        at(r.name).checked = !cleared && b.on(r.field);
        break;
      case Bound::Radios: {
        const unsigned v = b.get(r.field);
        for (std::size_t i = 0; i < r.choices.size(); ++i)
          at(radioName(r, i)).checked = !cleared && static_cast<unsigned>(r.choices[i].value) == v;
        break;
      }
      case Bound::List:
        if (cleared)
          at(r.name).selection = -1;
        else
          selectByData(at(r.name), static_cast<int>(b.get(r.field)));
        break;
      case Bound::Number:
        setNumber(at(r.name), b.get(r.field));
        break;
      case Bound::Keys:
        setKeyCode(at(r.name), runBytes(b.data() + r.text.at, r.text.length), keyboard);
        break;
    }
  }
  if (spec_.length) {
    // The Fixed radio is chosen whenever the pair is not max/min. The relabel must follow the
    // radios, because it reads kMaxMin.
    const CodeLength pair = b.codeLength(spec_.length->at);
    at(kMaxMin).checked = pair.maxMin;
    at(kFixed).checked = !pair.maxMin;
    setNumber(at(kFirst), pair.first);
    setNumber(at(kSecond), pair.second);
    relabelLengths();
  }
  // This runs after every value is loaded, because the links read the checked state of their
  // sources.
  applyFollows(true);
  if (spec_.loaded) spec_.loaded(*this);
}

void ParamDialog::relabelLengths() {
  const bool maxMin = control(kMaxMin).checked;
  at(kFirst).caption = maxMin ? "Max Length :" : "Fixed Length 1:";
  at(kSecond).caption = maxMin ? "Min Length :" : "Fixed Length 2:";
}

void ParamDialog::applyFollows(bool opening, const std::string& clicked) {
  for (const Follow& f : spec_.follows) {
    if (opening && !f.onOpen) continue;
    // Links that hold from the start are re-evaluated on every toggle (an earlier link may
    // have unchecked their source); the others only when one of their sources is clicked.
    if (!opening && !f.onOpen &&
        std::find(f.anyOf.begin(), f.anyOf.end(), clicked) == f.anyOf.end())
      continue;
    bool any = false;
    for (const std::string& n : f.anyOf) any = any || control(n).checked;
    // The target's own rule (a model that never offers it) still holds.
    bool base = true;
    for (const Bound& r : spec_.controls)
      if (r.name == f.target) base = r.enabled;
    for (const DialogButton& b : spec_.buttons)
      if (b.name == f.target) base = b.enabled;
    for (const std::string& n : f.anyOf) base = base && control(n).enabled;
    Control& t = at(f.target);
    t.enabled = base && any;
    // Unchecking changes a control that a later link may read as a source, so the order of follows
    // matters.
    if (f.uncheck && !any) t.checked = false;
  }
}

void ParamDialog::onToggled(Control& c) {
  if (c.name == kFixed || c.name == kMaxMin) relabelLengths();
  applyFollows(false, c.name);
  if (spec_.toggled) spec_.toggled(*this, c);
}

ClickResult ParamDialog::onClicked(Control& c) {
  ClickResult r;
  // A spec button with an open function returns OpenDialog with the new dialog, or Handled when
  // the function returns none. Other controls react only if they are key-code fields.
  for (const DialogButton& b : spec_.buttons)
    if (b.name == c.name && b.open) {
      r.kind = ClickResult::Kind::OpenDialog;
      r.dialog = b.open(*this);
      if (!r.dialog) r.kind = ClickResult::Kind::Handled;
      return r;
    }
  if (c.kind != ControlKind::KeyCode) return r;
  const bool keyboard =
      textFormFor(doc_.modelId, doc_.block[0], doc_.plainModelName) == TextForm::KeyCode;
  c.highlighted = true;
  r.kind = ClickResult::Kind::OpenDialog;
  // The grid editor starts from the field's capacity and current bytes. Its callback finds the
  // control again by name to write the edited bytes back.
  r.dialog = std::make_unique<GridEditor>(
      KeyFieldKind::Keys, c.capacity, c.bytes, keyboard, prompter_,
      [this, name = c.name, keyboard](const std::vector<uint8_t>& bytes) {
        setKeyCode(at(name), bytes, keyboard);
      });
  return r;
}

void ParamDialog::onDialogClosed(Control& c, bool accepted) {
  if (spec_.buttonClosed) spec_.buttonClosed(*this, c.name, accepted);
}

// The first bound control with this name decides the result. Key codes and unknown names give -1.
int ParamDialog::value(std::string_view name) const {
  for (const Bound& r : spec_.controls) {
    if (r.name != name) continue;
    switch (r.kind) {
      case Bound::Check:
        return control(r.name).checked ? 1 : 0;
      case Bound::Radios:
        for (std::size_t i = 0; i < r.choices.size(); ++i)
          if (control(radioName(r, i)).checked) return r.choices[i].value;
        return -1;
      case Bound::List:
        return control(r.name).selectedData();
      case Bound::Number:
        // A number outside minimum to maximum yields the spec's fallback (see Bound::fallback).
        return static_cast<int>(
            ClampOrDefault(control(r.name).number(), static_cast<unsigned>(r.maximum),
                           static_cast<unsigned>(r.minimum), static_cast<unsigned>(r.fallback)));
      case Bound::Keys:
        return -1;
    }
  }
  return -1;
}

void ParamDialog::store(SettingsBlock& b) {
  for (const Bound& r : spec_.controls) {
    // A radio group counts as visible when its first radio is visible. An invisible control writes
    // nothing at all.
    const Control& c = r.kind == Bound::Radios ? control(radioName(r, 0)) : control(r.name);
    if (!c.visible) continue;
    // zeroUnless is checked before the enabled rule, so it zeroes even a control the model never
    // offers.
    if (!r.zeroUnless.empty() && !control(r.zeroUnless).checked) {
      b.set(r.field, 0);
      continue;
    }
    // A control the model never offers keeps its bits, or stores 0. One that a Follow
    // disabled stores what it shows.
    if (!r.enabled) {
      if (r.clearWhenDisabled && r.kind != Bound::Keys) b.set(r.field, 0);
      continue;
    }
    if (r.kind == Bound::Keys) {
      // Exactly text.length bytes are written: a shorter value is padded with zeros and a longer
      // one is cut.
      std::vector<uint8_t> bytes = c.bytes;
      bytes.resize(r.text.length, 0);
      std::copy(bytes.begin(), bytes.end(), b.data() + r.text.at);
      continue;
    }
    const int v = value(r.name);
    if (v >= 0) b.set(r.field, static_cast<unsigned>(v));  // an unoffered stored value stays
  }
  if (spec_.length && !spec_.length->locked) {
    const LengthPattern& l = *spec_.length;
    // With block defaults, the first default is the DefaultBlock byte with its top bit masked off,
    // and the second is the following byte.
    const unsigned def1 = l.defaultsFromBlock ? doc_.defaults[l.at] & 0x7Fu : l.limit;
    const unsigned def2 = l.defaultsFromBlock ? doc_.defaults[l.at + 1u] : 4u;
    unsigned first = ClampOrDefault(control(kFirst).number(), l.limit, 1, def1);
    unsigned second = ClampOrDefault(control(kSecond).number(), l.limit, 1, def2);
    // The first byte always holds the larger value.
    if (first < second) std::swap(first, second);
    b.setCodeLength(l.at, CodeLength{control(kMaxMin).checked, first, second});
  }
  // The stored hook runs last, so it can override anything the table wrote.
  if (spec_.stored) spec_.stored(*this, b);
}

bool ParamDialog::accept() {
  // OK always succeeds and writes straight into the document's block.
  store(doc_.block);
  return true;
}

}  // namespace veltrix::editor
