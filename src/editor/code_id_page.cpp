#include "editor/code_id_page.h"

#include <algorithm>
#include <initializer_list>

#include "editor/grid_editor.h"
#include "editor/setting_controls.h"
#include "model/caps.h"
#include "model/interfaces.h"
#include "model/settings.h"
#include "model/values.h"

namespace veltrix::editor {

namespace {

constexpr int kAllSlots = kCodeIdSlotCount;

// Which fields and buttons of the page each group of models disables.
struct PageRule {
  ModelSet models;
  std::initializer_list<const char*> disabled;
};
const PageRule kPageRules[] = {
    {caps::fullSymbologyImager, {"id2", "id14", "id15"}},
    {caps::secondSetLaser, {"id2", "id5", "id15", "id14", "more2D"}},
    {caps::triopticFirstSet, {"more2D"}},
    {caps::basicCodeIdsOnly, {"more1D", "more2D"}},
};

// Slots named for a group of models; the first row whose group holds the model applies.
struct SlotRow {
  ModelSet models;
  std::vector<int> slots;
};
using SlotRows = std::vector<SlotRow>;

const SlotRow* rowFor(const SlotRows& rows, int modelId) {
  for (const SlotRow& r : rows)
    if (r.models.contains(modelId)) return &r;
  return nullptr;
}
bool holds(const SlotRow& r, int slot) {
  return std::find(r.slots.begin(), r.slots.end(), slot) != r.slots.end();
}

// The dialog slots a set button writes into the block at once.
const SlotRows kWriteThrough = {
    {caps::fullSymbologyImager, {17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29,
                                 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41}},
    {caps::secondSetLaser, {17, 18, 19, 23, 39}},
    {caps::rx06FamilyBasic, {19, 32, 33, 34, 36, 37}},
    {caps::rx06FamilyFull, {19, 32, 33, 34, 36, 37, 20, 21, 35, 38, 42}},
    {caps::triopticFirstSet, {18, 19}},
};
// The 1D dialog fields a model may edit (models without a row: all of them).
const SlotRows kOneDEnabled = {
    {caps::secondSetLaser, {17, 18, 19, 39}},
    {caps::rx06FamilyBasic, {19}},
    {caps::rx06FamilyFull, {19, 20, 21}},
    {caps::triopticFirstSet, {18, 19}},
};
// 2D dialog fields off; every row that holds the model applies. HanXin is on only for
// caps::rx06FamilyFull.
const SlotRows kTwoDDisabled = {
    {caps::rx06FamilyBasic, {35, 38}},  // Maxicode, Aztec
    {caps::rx06Family, {40, 41}},       // Macro PDF417, Macro MicroPDF417
};
constexpr int kHanXinSlot = 42;

std::vector<uint8_t> bytesOf(const CodeId& id) { return runBytes(id.data(), id.size()); }

CodeId idAt(const SettingsBlock& b, uint16_t at) { return {b[at], b[at + 1u]}; }

// A preset is shown as its characters, each in brackets: "[A]", "[F][F]".
std::string presetText(const CodeId& id) {
  std::string out;
  for (uint8_t ch : bytesOf(id)) out += std::string("[") + static_cast<char>(ch) + "]";
  return out;
}

}  // namespace

CodeIdPage::CodeIdPage(Document& doc, Prompter& prompter) : Page("Code ID", doc, prompter) {
  const SettingsBlock& b = doc.block;
  keyboard_ = textFormFor(model(), b[0], doc.plainModelName) == TextForm::KeyCode;
  for (int s = kPageSlots; s < kAllSlots; ++s) {
    const uint16_t at0 = codeIdByte(s, model());
    snapshot_.push_back({at0, idAt(b, at0)});
  }
  savedSet_ = doc.codeIdSet;
  savedSource_ = doc.codeIdSource;

  const auto& slots = codeIdSlots();
  for (int s = 0; s < kPageSlots; ++s)
    addKeyCode(fieldName(s), slots[static_cast<std::size_t>(s)].label, 2);
  // Both AIM rows share the page's one switch.
  add(settingControl(setting::kAimCodeIdFirstSet, model()));
  for (int n = 1; n <= kCodeIdPresetSets; ++n)
    addButton("set" + std::to_string(n), "Set " + std::to_string(n));
  addButton("clear", "Clear");
  addButton("more1D", "1D More...");
  addButton("more2D", "2D Code ID...");
  buildLayout();
}

void CodeIdPage::buildLayout() {
  LayoutGroup left{"", {}}, right{"", {}};
  for (int s = 0; s < kPageSlots; ++s) (s < 9 ? left : right).rows.push_back({fieldName(s)});
  right.rows.push_back({"aim"});
  Layout& l = layoutData();
  l.columns = {LayoutColumn{{left}}, LayoutColumn{{right}}};
  l.buttons = {"set1", "set2", "set3", "set4", "set5", "clear", "more1D", "more2D"};
}

void CodeIdPage::showSlot(int s) {
  setKeyCode(at(fieldName(s)), bytesOf(table_[static_cast<std::size_t>(s)]), keyboard_);
}

void CodeIdPage::fill() {
  const SettingsBlock& b = doc().block;
  // Every slot is loaded, not only the page's own: OK writes all 43 back.
  for (int s = 0; s < kAllSlots; ++s)
    table_[static_cast<std::size_t>(s)] = idAt(b, codeIdByte(s, model()));
  for (int s = 0; s < kPageSlots; ++s) showSlot(s);
  set_ = doc().codeIdSet;
  applyEnableRules();
  // A model without the switch has no AIM bit: a stale bit 561.5 (outside its block) must
  // not empty every identifier.
  const bool hasAim = caps::hasAimCodeId.contains(model());
  at("aim").checked = false;
  if (hasAim) fillSetting(at("aim"), *setting::aimCodeIdFor(model()), b, model());
  at("aim").enabled = hasAim;
  applyAimRule();
}

void CodeIdPage::applyEnableRules() {
  for (int s = 0; s < kPageSlots; ++s) at(fieldName(s)).enabled = true;
  at("more1D").enabled = true;
  at("more2D").enabled = true;
  for (const PageRule& r : kPageRules)
    if (r.models.contains(model()))
      for (const char* n : r.disabled) at(n).enabled = false;
}

void CodeIdPage::applyAimRule() {
  if (aimChecked()) {
    for (int s = 0; s < kPageSlots; ++s) at(fieldName(s)).enabled = false;
    clearAll();
    writeThrough();
  } else {
    applyEnableRules();
  }
}

void CodeIdPage::clearAll() {
  set_ = 0;
  table_.fill(CodeId{});
  for (int s = 0; s < kPageSlots; ++s) showSlot(s);
  doc().codeIdSource.fill(0);
}

void CodeIdPage::choose(int set) {
  for (int s = 0; s < kAllSlots; ++s) {
    // The page's fields take the preset only where they are enabled.
    if (s < kPageSlots && !control(fieldName(s)).enabled) continue;
    const CodeId id = codeIdPreset(set, s, model());
    table_[static_cast<std::size_t>(s)] = id;
    if (s < kPageSlots) {
      Control& c = at(fieldName(s));
      setKeyCode(c, bytesOf(id), keyboard_);
      c.text = presetText(id);
    }
  }
  doc().codeIdSource.fill(static_cast<uint8_t>(set));
  set_ = set;
  writeThrough();
}

void CodeIdPage::writeSlot(int s) {
  const uint16_t at0 = codeIdByte(s, model());
  const CodeId& id = table_[static_cast<std::size_t>(s)];
  doc().block[at0] = id[0];
  doc().block[at0 + 1u] = id[1];
}

void CodeIdPage::writeThrough() {
  if (const SlotRow* r = rowFor(kWriteThrough, model()))
    for (int s : r->slots) writeSlot(s);
}

void CodeIdPage::apply() {
  applyAimRule();
  if (caps::hasAimCodeId.contains(model()))
    applySetting(doc().block, *setting::aimCodeIdFor(model()), control("aim"));
  for (int s = 0; s < kAllSlots; ++s) writeSlot(s);
  const bool empty =
      std::all_of(table_.begin(), table_.end(), [](const CodeId& id) { return id[0] == 0; });
  doc().codeIdSet = empty ? 0 : set_;
  doc().modified = true;
}

// The set buttons and the dialogs wrote into the block while the sheet was open; Cancel puts
// those bytes and the document's set state back, so that the report and the configuration
// sheet do not name a set the block does not hold.
void CodeIdPage::cancel() {
  for (const Saved& s : snapshot_) {
    doc().block[s.at] = s.bytes[0];
    doc().block[s.at + 1u] = s.bytes[1];
  }
  doc().codeIdSet = savedSet_;
  doc().codeIdSource = savedSource_;
}

void CodeIdPage::onToggled(Control& c) {
  if (c.name == "aim") applyAimRule();
}

ClickResult CodeIdPage::onClicked(Control& c) {
  ClickResult r;
  if (c.kind == ControlKind::KeyCode) {
    const int s = std::stoi(c.name.substr(2));
    c.highlighted = true;
    r.kind = ClickResult::Kind::OpenDialog;
    r.dialog = std::make_unique<GridEditor>(
        KeyFieldKind::Keys, 2, bytesOf(table_[static_cast<std::size_t>(s)]), keyboard_, prompter(),
        [this, s](const std::vector<uint8_t>& bytes) {
          CodeId id{};
          std::copy_n(bytes.begin(), std::min(bytes.size(), id.size()), id.begin());
          table_[static_cast<std::size_t>(s)] = id;
          showSlot(s);
        });
  } else if (c.name.rfind("set", 0) == 0) {
    choose(c.name[3] - '0');
  } else if (c.name == "clear") {
    clearAll();
  } else if (c.name == "more1D" || c.name == "more2D") {
    r.kind = ClickResult::Kind::OpenDialog;
    r.dialog = std::make_unique<CodeIdDialog>(
        *this, c.name == "more1D" ? CodeIdDialog::Kind::OneD : CodeIdDialog::Kind::TwoD);
  }
  return r;
}

// ---------------------------------------------------------------- dialogs

CodeIdDialog::CodeIdDialog(CodeIdPage& page, Kind kind)
    : Dialog(kind == Kind::OneD ? "1D - Code ID " : "2D - Code ID "), page_(page), kind_(kind) {
  if (kind == Kind::OneD) {
    for (int s = 17; s <= 31; ++s) slots_.push_back(s);
    slots_.push_back(39);
  } else {
    for (int s = 32; s <= 38; ++s) slots_.push_back(s);
    for (int s = 40; s <= 42; ++s) slots_.push_back(s);
  }
  const SettingsBlock& b = page_.doc().block;
  const auto& table = codeIdSlots();
  for (int s : slots_) {
    ids_[static_cast<std::size_t>(s)] = idAt(b, codeIdByte(s, page_.model()));
    Control& c = addKeyCode(CodeIdPage::fieldName(s), table[static_cast<std::size_t>(s)].label, 2);
    setKeyCode(c, bytesOf(ids_[static_cast<std::size_t>(s)]), page_.keyboard_);
  }
  addButton("clearAll", "ClearAll");
  applyEnableRules();
  buildLayout();
}

void CodeIdDialog::buildLayout() {
  LayoutGroup left{"", {}}, right{"", {}};
  const std::size_t half = (slots_.size() + 1) / 2;
  for (std::size_t i = 0; i < slots_.size(); ++i)
    (i < half ? left : right).rows.push_back({CodeIdPage::fieldName(slots_[i])});
  Layout& l = layoutData();
  l.columns = {LayoutColumn{{left}}, LayoutColumn{{right}}};
  l.buttons = {"clearAll"};
}

void CodeIdDialog::applyEnableRules() {
  const int m = page_.model();
  for (int s : slots_) {
    bool on = true;
    if (page_.aimChecked()) {
      on = false;
    } else if (kind_ == Kind::OneD) {
      const SlotRow* r = rowFor(kOneDEnabled, m);
      on = !r || holds(*r, s);
    } else {
      for (const SlotRow& r : kTwoDDisabled)
        if (r.models.contains(m) && holds(r, s)) on = false;
      if (s == kHanXinSlot && !caps::rx06FamilyFull.contains(m)) on = false;
    }
    at(CodeIdPage::fieldName(s)).enabled = on;
  }
}

ClickResult CodeIdDialog::onClicked(Control& c) {
  ClickResult r;
  if (c.name == "clearAll") {
    for (int s : slots_) {
      ids_[static_cast<std::size_t>(s)] = CodeId{};
      setKeyCode(at(CodeIdPage::fieldName(s)), {}, page_.keyboard_);
    }
  } else if (c.kind == ControlKind::KeyCode) {
    const int s = std::stoi(c.name.substr(2));
    c.highlighted = true;
    r.kind = ClickResult::Kind::OpenDialog;
    r.dialog = std::make_unique<GridEditor>(
        KeyFieldKind::Keys, 2, bytesOf(ids_[static_cast<std::size_t>(s)]), page_.keyboard_,
        page_.prompter(), [this, s](const std::vector<uint8_t>& bytes) {
          CodeId id{};
          std::copy_n(bytes.begin(), std::min(bytes.size(), id.size()), id.begin());
          ids_[static_cast<std::size_t>(s)] = id;
          setKeyCode(at(CodeIdPage::fieldName(s)), bytesOf(id), page_.keyboard_);
        });
  }
  return r;
}

// OK writes at once and marks the document changed; Cancel on the sheet undoes it.
bool CodeIdDialog::accept() {
  for (int s : slots_) {
    page_.table_[static_cast<std::size_t>(s)] = ids_[static_cast<std::size_t>(s)];
    page_.writeSlot(s);
  }
  page_.doc().codeIdSet = page_.set_;
  page_.doc().modified = true;
  return true;
}

}  // namespace veltrix::editor
