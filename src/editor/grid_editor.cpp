/*
 * Holds the helpers that load and render key-code controls, and the grid editor those controls
 * open. GridEditor keeps the field's bytes in result_, trimmed at the first zero and at the
 * capacity, and each cell click appends one key of one or two bytes. refresh renders the text
 * again and sets the modifier boxes after every change. On OK, accept hands result_ to the
 * caller's callback. The "Key Type" and "Key Status" groups exist only for keyboard Keys fields of
 * at least two bytes.
 */
#include "editor/grid_editor.h"

#include <cstdio>

#include "base/people.h"

namespace veltrix::editor {

namespace {

// These names follow the order of modifiers(), so index i names the checkbox for mods[i].bit.
constexpr const char* kModifierControls[kModifierCount] = {"addShift", "addLeftCtrl", "addLeftAlt",
                                                           "addRightCtrl", "addRightAlt"};

// Only uppercase hexadecimal digits are accepted.
bool isHexDigitCode(unsigned code) {
  return (code >= '0' && code <= '9') || (code >= 'A' && code <= 'F');
}

}  // namespace

std::string keyCodeText(const std::vector<uint8_t>& bytes, bool keyboard) {
  return renderText(bytes, keyboard ? TextForm::KeyCode : TextForm::Character);
}

std::vector<uint8_t> runBytes(const uint8_t* at, std::size_t length) {
  std::vector<uint8_t> out;
  // Stops at the first zero byte or after `length` bytes, whichever comes first.
  for (std::size_t i = 0; i < length && at[i] != 0; ++i) out.push_back(at[i]);
  return out;
}

void setKeyCode(Control& c, const std::vector<uint8_t>& bytes, bool keyboard) {
  // Built aside first: `bytes` may be this control's own list (a field re-shown in the names of
  // another interface), which clearing it in place would wipe.
  std::vector<uint8_t> kept;
  for (uint8_t b : bytes) {
    // Stops at the first zero or when the control's capacity is full.
    if (b == 0 || static_cast<int>(kept.size()) >= c.capacity) break;
    kept.push_back(b);
  }
  c.bytes = std::move(kept);
  c.text = keyCodeText(c.bytes, keyboard);
}

// The groups need capacity of at least two, because scan codes and modified keys take two bytes
// each.
GridEditor::GridEditor(KeyFieldKind kind, int capacity, std::vector<uint8_t> bytes, bool keyboard,
                       Prompter& prompter, AcceptFn onAccept)
    : Dialog("The Grid Control"),
      kind_(kind),
      capacity_(capacity),
      keyboard_(keyboard),
      groups_(keyboard && kind == KeyFieldKind::Keys && capacity >= 2),
      prompter_(prompter),
      onAccept_(std::move(onAccept)),
      result_(std::move(bytes)) {
  // Trims the initial bytes the same way setKeyCode does: at the first zero or at the capacity.
  for (std::size_t i = 0; i < result_.size(); ++i)
    if (result_[i] == 0 || static_cast<int>(i) >= capacity_) {
      result_.resize(i);
      break;
    }

  addLabel("resultLabel", "Resulting text :");
  addLabel("resultText", "");
  addGroup("keyTypeGroup", "Key Type");
  Control& scan = addRadio("scanCode", "Scan Code", "keyType");
  Control& normal = addRadio("normalKey", "Normal Key", "keyType");
  addGroup("keyStatusGroup", "Key Status");
  addCheck("addShift", "Add Shift");
  addCheck("addLeftCtrl", "Add Left Ctrl");
  addCheck("addLeftAlt", "Add Left Alt");
  addCheck("addRightCtrl", "Add Right Ctrl");
  addCheck("addRightAlt", "Add Right Alt");
  addButton("clear", "Clear");

  Layout& l = layoutData();
  l.columns = {
      LayoutColumn{{LayoutGroup{"", {{"resultLabel", "resultText"}}}}},
      LayoutColumn{{LayoutGroup{"keyTypeGroup", {{"scanCode"}, {"normalKey"}}},
                    LayoutGroup{"keyStatusGroup",
                                {{"addShift"},
                                 {"addLeftCtrl"},
                                 {"addLeftAlt"},
                                 {"addRightCtrl"},
                                 {"addRightAlt"}}}}},
  };
  l.buttons = {"clear"};

  // Scan Code starts checked only when the groups are shown and the field begins with
  // kScanCodePrefix.
  const bool startsWithScanCode = !result_.empty() && result_[0] == kScanCodePrefix;
  scan.checked = groups_ && startsWithScanCode;
  normal.checked = !scan.checked;
  for (const char* name : {"keyTypeGroup", "scanCode", "normalKey", "keyStatusGroup"})
    at(name).visible = groups_;
  for (const char* name : kModifierControls) at(name).visible = groups_;
  refresh();
  takeChanges();
}

int GridEditor::rows() const {
  // Scan code mode shows all 256 codes in 16 rows; otherwise the row count is the name table size
  // divided by 16.
  if (scanCodeMode()) return 16;
  return keyboard_ ? kKeyNameCount / kColumns : kAsciiNameCount / kColumns;
}

std::string GridEditor::cellName(int row, int column) const {
  if (row < 0 || row >= rows() || column < 0 || column >= kColumns) return {};
  // For example, row 2, column 5 is code 37, which scan code mode shows as "25".
  const unsigned code = static_cast<unsigned>(row * kColumns + column);
  if (scanCodeMode()) {
    char buf[4];
    std::snprintf(buf, sizeof buf, "%02X", code);
    return buf;
  }
  return std::string(keyboard_ ? keyName(code) : asciiName(code));
}

uint8_t GridEditor::modifierBits() const {
  uint8_t bits = 0;
  const auto mods = modifiers();
  for (int i = 0; i < kModifierCount; ++i)
    if (control(kModifierControls[i]).checked) bits |= mods[static_cast<std::size_t>(i)].bit;
  return bits;
}

std::vector<std::string> GridEditor::clickCell(int row, int column) {
  if (row < 0 || row >= rows() || column < 0 || column >= kColumns) return {};
  const unsigned code = static_cast<unsigned>(row * kColumns + column);
  // A zero byte would end the field, and a code without a name has no key behind it.
  if (code == 0 || cellName(row, column).empty()) return {};
  if (kind_ == KeyFieldKind::MacAddress && !isHexDigitCode(code)) return {};

  std::vector<uint8_t> key;
  if (scanCodeMode()) {
    key = {kScanCodePrefix, static_cast<uint8_t>(code)};
  } else if (uint8_t mods = groups_ ? modifierBits() : 0) {
    key = {static_cast<uint8_t>(kScanCodePrefix + mods), static_cast<uint8_t>(code)};
  } else {
    key = {static_cast<uint8_t>(code)};
  }
  // Two-byte keys never straddle the end of the field.
  const int room = key.size() == 2 ? capacity_ & ~1 : capacity_;
  if (static_cast<int>(result_.size() + key.size()) > room) {
    prompter_.message("Error", "Too many characters !!!", Icon::Warning);
    return {};
  }
  // Discards earlier changes so that the list returned below holds only this click's updates.
  takeChanges();
  result_.insert(result_.end(), key.begin(), key.end());
  refresh();
  return takeChanges();
}

void GridEditor::refresh() {
  at("resultText").caption = keyCodeText(result_, keyboard_);
  // Modifier boxes are disabled in scan code mode, where clickCell ignores them.
  const bool modifiersOn = groups_ && !scanCodeMode();
  for (const char* name : kModifierControls) at(name).enabled = modifiersOn;
}

void GridEditor::onToggled(Control&) { refresh(); }

ClickResult GridEditor::onClicked(Control& c) {
  if (c.name == "clear") {
    result_.clear();
    refresh();
  }
  return {};
}

bool GridEditor::accept() {
  // A MAC address must be empty or exactly 12 characters; otherwise the dialog stays open.
  if (kind_ == KeyFieldKind::MacAddress && !result_.empty() && result_.size() != 12) {
    prompter_.message("Error", "MAC address requires 12 characters !", Icon::Warning);
    return false;
  }
  if (onAccept_) onAccept_(result_);
  return true;
}

}  // namespace veltrix::editor
