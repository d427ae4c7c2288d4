#include "editor/code_length_page.h"

#include <stdexcept>
#include <string_view>
#include <vector>

#include "model/caps.h"
#include "model/factory_reset.h"
#include "model/values.h"

namespace veltrix::editor {

namespace {

struct Box {
  const char* name;
  const char* caption;
  const char* selection;  // the entry of codeLengthSelections() that holds its bit
  bool left;              // page column
};

// The boxes in the order of their enable rules: the first-set codes, then the codes beyond
// them, then HanXin.
constexpr Box kBoxes[] = {
    {"code39", "Code 39", "Code 39", true},
    {"italianPharmacode", "Italian Pharmacode", "Italian Pharmacode", true},
    {"frenchPharmacode", "French Pharmacode", "French Pharmacode", true},
    {"industrial25", "Industrial 25", "Industrial 25", true},
    {"interleaved25", "Interleaved 25", "Interleaved 25", true},
    {"matrix25", "Matrix 25", "Matrix 25", true},
    {"codabar", "Codabar", "Codabar", true},
    {"code93", "Code 93", "Code 93", true},
    {"code128", "Code 128", "Code 128", false},
    {"gs1128", "GS1-128 / DataBar", "GS1-128 / GS1 DataBar", false},
    {"upce", "UPCE", "UPCE", false},
    {"ean8", "EAN 8", "EAN 8", false},
    {"ean13", "EAN 13", "EAN 13", false},
    {"upca", "UPCA", "UPCA", false},
    {"msi", "MSI", "MSI", false},
    {"plessey", "Plessey", "Plessey", false},
    {"telepen", "Telepen", "Telepen", true},
    {"isbt128", "ISBT 128", "ISBT 128", false},
    // beyond the first set
    {"trioptic", "Trioptic Code 39", "Trioptic Code 39", true},
    {"uccCoupon", "UCC Coupon Entexded Code", "UCC Coupon Extended Code", true},
    {"code11", "Code 11", "Code 11", false},
    {"compositeCcAb", "Compostie CC-A/B", "Composite CC_AB", true},
    {"compositeCcC", "Composite CC-C", "Composite CC_C", false},
    {"compositeTlc39", "Composite TLC-39", "Composite TLC39", true},
    {"usPostnet", "US Postnet", "US Postnet", true},
    {"usPlanet", "US Planet", "US Planet", false},
    {"ukPostal", "UK Postal", "UK Postal", true},
    {"japanPostal", "Japan Postal", "Japan Postal", false},
    {"australianPostal", "Australian Postal", "Australian Postal", true},
    {"dutchPostal", "Dutch Postal", "Dutch Postal", false},
    {"usps4cb", "USPS 4CB/One ", "USPS 4CB/One Code/Intelligent Mail", true},
    {"upuFics", "UPU FICS Postal", "UPU FICS Postal", false},
    {"pdf417", "PDF417", "PDF417", true},
    {"microPdf417", "MicroPDF417", "MicroPDF417", false},
    {"dataMatrix", "Data Matrix", "Data Matrix", true},
    {"maxicode", "Maxicode", "Maxicode", false},
    {"qrCode", "QR Code", "QR Code", true},
    {"microQr", "MicroQR", "MicroQR", false},
    {"aztec", "Aztec", "Aztec", true},
    {"chinese25", "Chinese 25", "Chinese 25", false},
    {"hanXin", "HanXin", "HanXin", false},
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

const Box& boxNamed(std::string_view name) {
  for (const Box& b : kBoxes)
    if (name == b.name) return b;
  throw std::out_of_range("no code length box " + std::string(name));
}

}  // namespace

CodeLengthPage::CodeLengthPage(Document& doc, Prompter& prompter)
    : Page("Code Length", doc, prompter) {
  for (const Box& b : kBoxes) addCheck(b.name, b.caption);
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

// Trioptic Code 39 and Code 11 have two candidate bits: the model's own list entry, else the
// second-set one. Every other box has one bit for all models.
Field CodeLengthPage::fieldOf(const Control& box) const {
  const std::string_view key = boxNamed(box.name).selection;
  const NamedField* last = nullptr;
  for (const NamedField& f : codeLengthSelections()) {
    if (key != f.name) continue;
    if (f.models.contains(model())) return f.field;
    last = &f;
  }
  if (!last) throw std::logic_error("no code length bit for " + box.name);
  return last->field;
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
  for (const NamedField& f : codeLengthSelections()) areas.emplace_back(f.field);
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
