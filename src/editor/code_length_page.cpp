#include "editor/code_length_page.h"

#include <vector>

#include "editor/setting_controls.h"
#include "model/caps.h"
#include "model/factory_reset.h"
#include "model/settings.h"
#include "model/values.h"

namespace veltrix::editor {

namespace {

// A box: its name (its settings-table rows' control name, which give its caption and bit) and
// its column.
struct Box {
  const char* name;
  bool left;
};

// The boxes in the order of their enable rules: the first-set codes, then the codes beyond
// them, then HanXin.
constexpr Box kBoxes[] = {
    {"code39", true},
    {"italianPharmacode", true},
    {"frenchPharmacode", true},
    {"industrial25", true},
    {"interleaved25", true},
    {"matrix25", true},
    {"codabar", true},
    {"code93", true},
    {"code128", false},
    {"gs1128", false},
    {"upce", false},
    {"ean8", false},
    {"ean13", false},
    {"upca", false},
    {"msi", false},
    {"plessey", false},
    {"telepen", true},
    {"isbt128", false},
    // beyond the first set
    {"trioptic", true},
    {"uccCoupon", true},
    {"code11", false},
    {"compositeCcAb", true},
    {"compositeCcC", false},
    {"compositeTlc39", true},
    {"usPostnet", true},
    {"usPlanet", false},
    {"ukPostal", true},
    {"japanPostal", false},
    {"australianPostal", true},
    {"dutchPostal", false},
    {"usps4cb", true},
    {"upuFics", false},
    {"pdf417", true},
    {"microPdf417", false},
    {"dataMatrix", true},
    {"maxicode", false},
    {"qrCode", true},
    {"microQr", false},
    {"aztec", true},
    {"chinese25", false},
    {"hanXin", false},
};
constexpr int kFirstSetBoxes = 18;  // "Code 39" to "ISBT 128"
constexpr int kBoxCount = static_cast<int>(std::size(kBoxes));
static_assert(kBoxCount == 41);

// Enable rules beyond the first set: which boxes each group of models turns on or off.
struct EnableRow {
  ModelSet models;
  std::initializer_list<const char*> on, off;
};
const EnableRow kEnableRows[] = {
    {caps::secondSetLaser,
     {"trioptic", "code11", "uccCoupon", "chinese25"},
     {"frenchPharmacode", "matrix25", "telepen", "plessey"}},
    {caps::rx06Family, {"code11", "pdf417", "microPdf417", "dataMatrix", "qrCode", "microQr"}, {}},
    {caps::rx06FamilyFull, {"compositeCcAb", "compositeCcC", "maxicode", "aztec"}, {}},
    {caps::triopticFirstSet, {"trioptic", "code11"}, {}},
};
constexpr const char* kNotOnFullImagers[] = {"frenchPharmacode", "plessey", "telepen"};

}  // namespace

CodeLengthPage::CodeLengthPage(Document& doc, Prompter& prompter)
    : Page("Code Length", doc, prompter) {
  for (const Box& b : kBoxes)
    add(settingControl(setting::pageRow(setting::codeLengthArea(), b.name, model()), model()));
  addButton("selectAll", "Select All");
  addButton("clearAll", "Clear All");
  addButton("reset", "Reset");
  buildLayout();
}

void CodeLengthPage::buildLayout() {
  LayoutGroup left{"", {}}, right{"", {}};
  for (const Box& b : kBoxes) (b.left ? left : right).rows.push_back({b.name});
  Layout& l = layoutData();
  l.columns = {LayoutColumn{{left}}, LayoutColumn{{right}}};
  l.buttons = {"selectAll", "clearAll", "reset"};
}

// Trioptic Code 39 and Code 11 have two candidate bits: the model's own row, else the
// second-set one. Every other box has one bit for all models.
Field CodeLengthPage::fieldOf(const Control& box) const {
  return setting::pageRow(setting::codeLengthArea(), box.name, model()).field;
}

ControlRun CodeLengthPage::boxes() {
  ControlRun run;
  for (const Box& b : kBoxes) run.push_back(&at(b.name));
  return run;
}

void CodeLengthPage::applyEnableRules() {
  const int m = model();
  ControlRun run = boxes();
  if (caps::fullSymbologyImager.contains(m)) {
    for (const char* n : kNotOnFullImagers) at(n).enabled = false;
  } else {
    at("telepen").enabled = true;
    ControlRun extended(run.begin() + kFirstSetBoxes, run.end() - 1);
    EnableCodeTypePrefix(extended, -1, false);  // all of them off
    for (const EnableRow& r : kEnableRows) {
      if (!r.models.contains(m)) continue;
      for (const char* n : r.on) at(n).enabled = true;
      for (const char* n : r.off) at(n).enabled = false;
    }
  }
  at("hanXin").enabled = caps::rx06FamilyFull.contains(m);
}

void CodeLengthPage::fill() {
  const SettingsBlock& b = doc().block;
  for (Control* c : boxes()) c->checked = b.on(fieldOf(*c));
  applyEnableRules();
}

void CodeLengthPage::apply() {
  SettingsBlock& b = doc().block;
  // Disabled boxes are written too: they show what the block held.
  for (Control* c : boxes()) b.set(fieldOf(*c), c->checked ? 1 : 0);
  doc().modified = true;
}

void CodeLengthPage::reset() {
  // Every box's bit, whether or not the model shows the box.
  std::vector<ResetArea> areas;
  for (const setting::Setting* row : setting::codeLengthArea()) areas.emplace_back(row->field);
  writeFactoryValues(ResetButton::codeLength, model(), doc().block, areas);
  fill();
}

ClickResult CodeLengthPage::onClicked(Control& c) {
  if (c.name == "selectAll")
    SelectAllCodeTypes(boxes());
  else if (c.name == "clearAll")
    ClearAllCodeTypes(boxes());
  else if (c.name == "reset")
    reset();
  return {};
}

}  // namespace veltrix::editor
