#include "editor/form.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace veltrix::editor {

std::vector<ComboItem> indexItems(std::initializer_list<const char*> texts) {
  std::vector<ComboItem> out;
  int i = 0;
  for (const char* t : texts) out.push_back({t, i++});
  return out;
}

int Control::selectedData(int none) const {
  if (selection < 0 || selection >= static_cast<int>(items.size())) return none;
  return items[static_cast<std::size_t>(selection)].data;
}

unsigned Control::number() const {
  unsigned long v = 0;
  for (char ch : text) {
    if (!std::isdigit(static_cast<unsigned char>(ch))) break;
    v = v * 10 + static_cast<unsigned>(ch - '0');
    if (v > 0xFFFFFFul) break;  // far beyond any field; keeps the arithmetic small
  }
  return static_cast<unsigned>(v);
}

Form::Form(std::string caption) : caption_(std::move(caption)) {}
Form::~Form() = default;

std::vector<const Control*> Form::controls() const {
  std::vector<const Control*> out;
  out.reserve(controls_.size());
  for (const Control& c : controls_) out.push_back(&c);
  return out;
}

const Control& Form::control(std::string_view name) const {
  auto it = index_.find(name);
  if (it == index_.end()) throw std::out_of_range("no control named " + std::string(name));
  return controls_[it->second];
}

bool Form::has(std::string_view name) const { return index_.find(name) != index_.end(); }

Control& Form::at(std::string_view name) {
  return const_cast<Control&>(static_cast<const Form*>(this)->control(name));
}

Control& Form::add(Control c) {
  if (index_.count(c.name)) throw std::logic_error("duplicate control " + c.name);
  index_.emplace(c.name, controls_.size());
  controls_.push_back(std::move(c));
  return controls_.back();
}

namespace {
Control makeControl(std::string name, ControlKind kind, std::string caption) {
  Control c;
  c.name = std::move(name);
  c.kind = kind;
  c.caption = std::move(caption);
  return c;
}
}  // namespace

Control& Form::addLabel(std::string name, std::string caption) {
  return add(makeControl(std::move(name), ControlKind::Label, std::move(caption)));
}
Control& Form::addGroup(std::string name, std::string caption) {
  return add(makeControl(std::move(name), ControlKind::GroupBox, std::move(caption)));
}
Control& Form::addCheck(std::string name, std::string caption) {
  return add(makeControl(std::move(name), ControlKind::CheckBox, std::move(caption)));
}
Control& Form::addRadio(std::string name, std::string caption, std::string group) {
  Control c = makeControl(std::move(name), ControlKind::Radio, std::move(caption));
  c.radioGroup = std::move(group);
  return add(std::move(c));
}
Control& Form::addCombo(std::string name, std::string caption, std::vector<ComboItem> items) {
  Control c = makeControl(std::move(name), ControlKind::Combo, std::move(caption));
  c.items = std::move(items);
  return add(std::move(c));
}
Control& Form::addNumber(std::string name, std::string caption, int minimum, int maximum,
                         int maxChars, std::string unit) {
  Control c = makeControl(std::move(name), ControlKind::Number, std::move(caption));
  c.unit = std::move(unit);
  c.minimum = minimum;
  c.maximum = maximum;
  c.maxChars = maxChars;
  return add(std::move(c));
}
Control& Form::addText(std::string name, std::string caption, int maxChars) {
  Control c = makeControl(std::move(name), ControlKind::Text, std::move(caption));
  c.maxChars = maxChars;
  return add(std::move(c));
}
Control& Form::addKeyCode(std::string name, std::string caption, int capacity) {
  Control c = makeControl(std::move(name), ControlKind::KeyCode, std::move(caption));
  c.capacity = capacity;
  return add(std::move(c));
}
Control& Form::addButton(std::string name, std::string caption) {
  return add(makeControl(std::move(name), ControlKind::Button, std::move(caption)));
}

Control& Form::addList(std::string name, std::string caption, bool multiSelect) {
  Control c = makeControl(std::move(name), ControlKind::List, std::move(caption));
  c.multiSelect = multiSelect;
  return add(std::move(c));
}

Control& Form::addEditCombo(std::string name, std::string caption, std::vector<ComboItem> items) {
  Control c = makeControl(std::move(name), ControlKind::EditCombo, std::move(caption));
  c.items = std::move(items);
  return add(std::move(c));
}

std::vector<Control> Form::snapshot() const { return {controls_.begin(), controls_.end()}; }

std::vector<std::string> Form::changedSince(const std::vector<Control>& before) const {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < controls_.size(); ++i)
    if (i >= before.size() || !(controls_[i] == before[i])) out.push_back(controls_[i].name);
  return out;
}

std::vector<std::string> Form::takeChanges() {
  auto out = changedSince(published_);
  published_ = snapshot();
  return out;
}

namespace {
bool actionable(const Control* c) { return c && c->visible && c->enabled; }
}  // namespace

std::vector<std::string> Form::setChecked(std::string_view name, bool checked) {
  auto it = index_.find(name);
  Control* c = it == index_.end() ? nullptr : &controls_[it->second];
  if (!actionable(c)) return {};
  if (c->kind != ControlKind::CheckBox && c->kind != ControlKind::Radio) return {};
  auto before = snapshot();
  if (c->kind == ControlKind::Radio) {
    // A radio is only ever switched on by the user; its siblings go off.
    if (!checked || c->checked) return {};
    for (Control& other : controls_)
      if (other.kind == ControlKind::Radio && other.radioGroup == c->radioGroup)
        other.checked = false;
    c->checked = true;
  } else {
    if (c->checked == checked) return {};
    c->checked = checked;
  }
  onToggled(*c);
  auto out = changedSince(before);
  published_ = snapshot();
  return out;
}

std::vector<std::string> Form::toggle(std::string_view name) {
  if (!has(name)) return {};
  return setChecked(name, !control(name).checked);
}

std::vector<std::string> Form::select(std::string_view name, int index) {
  auto it = index_.find(name);
  Control* c = it == index_.end() ? nullptr : &controls_[it->second];
  if (!actionable(c) || (c->kind != ControlKind::Combo && c->kind != ControlKind::EditCombo))
    return {};
  if (index < 0 || index >= static_cast<int>(c->items.size())) return {};
  auto before = snapshot();
  bool changed = c->selection != index;
  c->selection = index;
  // An editable list shows the picked item's text in its edit.
  if (c->kind == ControlKind::EditCombo) c->text = c->items[static_cast<std::size_t>(index)].text;
  onSelected(*c, changed);
  auto out = changedSince(before);
  published_ = snapshot();
  return out;
}

std::vector<std::string> Form::selectText(std::string_view name, std::string_view text) {
  if (!has(name)) return {};
  const Control& c = control(name);
  for (std::size_t i = 0; i < c.items.size(); ++i)
    if (c.items[i].text == text) return select(name, static_cast<int>(i));
  return {};
}

std::vector<std::string> Form::setText(std::string_view name, std::string_view text) {
  auto it = index_.find(name);
  Control* c = it == index_.end() ? nullptr : &controls_[it->second];
  if (!actionable(c) || (c->kind != ControlKind::Number && c->kind != ControlKind::Text &&
                         c->kind != ControlKind::EditCombo))
    return {};
  auto before = snapshot();
  c->text = c->kind == ControlKind::Number ? clampTyped(*c, text) : cutTyped(*c, text);
  if (c->kind == ControlKind::EditCombo) {
    // The typed text names an item only when it is that item's text exactly.
    c->selection = -1;
    for (std::size_t i = 0; i < c->items.size(); ++i)
      if (c->items[i].text == c->text) c->selection = static_cast<int>(i);
  }
  onTextChanged(*c);
  auto out = changedSince(before);
  published_ = snapshot();
  return out;
}

std::vector<std::string> Form::step(std::string_view name, int steps) {
  auto it = index_.find(name);
  Control* c = it == index_.end() ? nullptr : &controls_[it->second];
  if (!actionable(c) || c->kind != ControlKind::Number) return {};
  auto before = snapshot();
  onStepped(*c, steps);
  auto out = changedSince(before);
  published_ = snapshot();
  return out;
}

void Form::onStepped(Control& c, int steps) {
  const long long next = static_cast<long long>(c.number()) + steps;
  c.text = std::to_string(std::clamp<long long>(next, c.minimum, c.maximum));
  onTextChanged(c);
}

std::vector<std::string> Form::selectRows(std::string_view name, std::vector<int> rows) {
  auto it = index_.find(name);
  Control* c = it == index_.end() ? nullptr : &controls_[it->second];
  if (!actionable(c) || c->kind != ControlKind::List) return {};
  const int count = static_cast<int>(c->items.size());
  std::erase_if(rows, [count](int r) { return r < 0 || r >= count; });
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  if (!c->multiSelect && rows.size() > 1) rows = {rows.back()};
  auto before = snapshot();
  c->rows = std::move(rows);
  onRowsSelected(*c);
  auto out = changedSince(before);
  published_ = snapshot();
  return out;
}

std::vector<std::string> Form::activate(std::string_view name) {
  auto it = index_.find(name);
  Control* c = it == index_.end() ? nullptr : &controls_[it->second];
  if (!actionable(c) || c->kind != ControlKind::List) return {};
  auto before = snapshot();
  onActivated(*c);
  auto out = changedSince(before);
  published_ = snapshot();
  return out;
}

ClickResult Form::click(std::string_view name) {
  auto it = index_.find(name);
  Control* c = it == index_.end() ? nullptr : &controls_[it->second];
  if (!actionable(c)) return {};
  if (c->kind != ControlKind::Button && c->kind != ControlKind::KeyCode && !c->opensDialog)
    return {};
  auto before = snapshot();
  ClickResult r = onClicked(*c);
  r.changed = changedSince(before);
  published_ = snapshot();
  return r;
}

ClickResult Form::probeClick(std::string_view name) {
  auto it = index_.find(name);
  if (it == index_.end() || controls_[it->second].kind != ControlKind::Button) return {};
  return onClicked(controls_[it->second]);
}

std::vector<std::string> Form::dialogClosed(std::string_view name, bool accepted) {
  auto it = index_.find(name);
  if (it == index_.end()) return {};
  Control& c = controls_[it->second];
  auto before = snapshot();
  c.highlighted = false;
  onDialogClosed(c, accepted);
  auto out = changedSince(before);
  published_ = snapshot();
  return out;
}

void setNumber(Control& c, unsigned value) { c.text = std::to_string(value); }

std::string clampTyped(const Control& c, std::string_view typed) {
  std::string digits;
  for (char ch : typed)
    if (std::isdigit(static_cast<unsigned char>(ch))) digits += ch;
  if (c.maxChars > 0 && static_cast<int>(digits.size()) > c.maxChars)
    digits.resize(static_cast<std::size_t>(c.maxChars));
  if (digits.empty()) return digits;
  Control probe;
  probe.text = digits;
  unsigned v = probe.number();
  if (v > static_cast<unsigned>(c.maximum)) return std::to_string(c.maximum);
  if (v < static_cast<unsigned>(c.minimum)) return std::to_string(c.minimum);
  return digits;
}

std::string cutTyped(const Control& c, std::string_view typed) {
  if (c.maxChars <= 0) return std::string(typed);
  int chars = 0;
  std::size_t end = 0;
  while (end < typed.size()) {
    // A character is a lead byte and its continuation bytes (10xxxxxx).
    std::size_t next = end + 1;
    while (next < typed.size() && (static_cast<unsigned char>(typed[next]) & 0xC0) == 0x80) ++next;
    if (chars == c.maxChars) break;
    ++chars;
    end = next;
  }
  return std::string(typed.substr(0, end));
}

void selectByData(Control& c, int data, int fallback) {
  for (std::size_t i = 0; i < c.items.size(); ++i)
    if (c.items[i].data == data) {
      c.selection = static_cast<int>(i);
      return;
    }
  c.selection = fallback;
}

}  // namespace veltrix::editor
