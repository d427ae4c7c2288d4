#include "editor/output_sequence_page.h"

#include <algorithm>

#include "editor/setting_controls.h"
#include "model/caps.h"
#include "model/factory_reset.h"
#include "model/settings.h"
#include "model/values.h"

namespace veltrix::editor {

namespace {

struct Span {
  int first, last;  // positions in the code-type table, inclusive
};

// The code types each group of models offers, as runs of table positions.
struct OfferedRow {
  ModelSet models;
  std::vector<Span> spans;
};

const std::vector<OfferedRow>& offeredRows() {
  static const std::vector<OfferedRow> rows = {
      // every type but French Pharma, Plessey, Telepen and HanXin
      {caps::fullSymbologyImager, {{0, 3}, {5, 20}, {22, 25}, {27, 51}}},
      {caps::secondSetLaser,
       {{0, 3}, {5, 6}, {8, 20}, {22, 25}, {27, 27}, {29, 30}, {46, 46}, {51, 51}}},
      {caps::rx06FamilyFull, {{0, 27}, {30, 36}, {43, 43}, {47, 48}, {52, 52}}},
      {caps::rx06FamilyBasic, {{0, 27}, {30, 30}, {32, 34}, {36, 36}, {48, 48}}},
      {caps::triopticFirstSet, {{0, 27}, {29, 30}}},
  };
  return rows;
}

constexpr Span kFirstSetTypes = {0, 27};

uint16_t slotAt(int k) { return field::outputSlotAt(k); }

// A match character's byte as UTF-8 text (the byte read as Latin-1), and back; a character
// beyond Latin-1 has no byte and reads as -1.
std::string characterOf(uint8_t b) {
  if (b == 0) return {};
  if (b < 0x80) return std::string(1, static_cast<char>(b));
  return {static_cast<char>(0xC0 | (b >> 6)), static_cast<char>(0x80 | (b & 0x3F))};
}
int byteOf(const std::string& text) {
  if (text.empty()) return 0;
  const auto c0 = static_cast<unsigned char>(text[0]);
  if (c0 < 0x80) return c0;
  if ((c0 == 0xC2 || c0 == 0xC3) && text.size() >= 2)
    return ((c0 & 0x03) << 6) | (static_cast<unsigned char>(text[1]) & 0x3F);
  return -1;
}

}  // namespace

std::vector<int> offeredCodeTypes(int modelId) {
  std::vector<Span> spans = {kFirstSetTypes};
  for (const OfferedRow& r : offeredRows())
    if (r.models.contains(modelId)) {
      spans = r.spans;
      break;
    }
  std::vector<int> out;
  for (const Span& s : spans)
    for (int i = s.first; i <= s.last; ++i) out.push_back(i);
  return out;
}

void normaliseOutputSequence(SettingsBlock& b) {
  if (b.get(field::kOutputSequence) == 0) return;
  auto slot = [&](int k) { return b.data() + slotAt(k); };
  auto clear = [&](int k) {
    for (int i = 0; i < 4; ++i) slot(k)[i] = 0;
  };
  for (int k = 0; k < OutputSequencePage::kSlots; ++k)
    if (slot(k)[0] == 0) clear(k);
  for (int i = 0; i < OutputSequencePage::kSlots; ++i)
    for (int j = i + 1; j < OutputSequencePage::kSlots; ++j)
      if (slot(i)[0] != 0 && std::equal(slot(i), slot(i) + 4, slot(j))) clear(j);
  int to = 0;
  for (int k = 0; k < OutputSequencePage::kSlots; ++k) {
    if (slot(k)[0] == 0) continue;
    if (k != to) {
      std::copy(slot(k), slot(k) + 4, slot(to));
      clear(k);
    }
    ++to;
  }
}

OutputSequencePage::OutputSequencePage(Document& doc, Prompter& prompter)
    : Page("Output Seq.", doc, prompter) {
  add(settingControl(setting::kOutputSequence, model()));
  std::vector<ComboItem> types;
  const auto table = codeTypeTable();
  for (int i : offeredCodeTypes(model()))
    types.push_back({table[static_cast<std::size_t>(i)].name, i});
  for (int k = 0; k < kSlots; ++k) {
    const std::string n = std::to_string(k + 1);
    addGroup("sequence" + n, "=========== Sequence  " + n + " ===========");
    addCombo(codeTypeName(k), "Code Type :", types);
    addNumber(lengthName(k), "Code Length :", 0, 9999, 4);
    addText(matchName(k), "Match Character :", 1);
  }
  addButton("reset", "Reset");
  buildLayout();
}

void OutputSequencePage::buildLayout() {
  Layout& l = layoutData();
  auto group = [](int k) {
    return LayoutGroup{"sequence" + std::to_string(k + 1),
                       {{codeTypeName(k)}, {lengthName(k)}, {matchName(k)}}};
  };
  // The mode above both columns, so that Sequence 4 and 5 line up with Sequence 1 and 2.
  l.header = {{setting::kOutputSequence.page.name}};
  l.columns = {
      LayoutColumn{{group(0), group(1), group(2)}},
      LayoutColumn{{group(3), group(4)}},
  };
  l.buttons = {"reset"};
}

void OutputSequencePage::enableSlots() {
  const bool on = control(setting::kOutputSequence.page.name).selection > 0;
  for (int k = 0; k < kSlots; ++k)
    for (const std::string& n : {codeTypeName(k), lengthName(k), matchName(k)}) at(n).enabled = on;
}

void OutputSequencePage::fill() {
  const SettingsBlock& b = doc().block;
  Control& mode = at(setting::kOutputSequence.page.name);
  fillSetting(mode, setting::kOutputSequence, b, model());
  if (mode.selection < 0) mode.selection = 0;  // a mode no word names shows, and is kept, as 0
  enableSlots();
  for (int k = 0; k < kSlots; ++k) {
    const uint16_t at0 = slotAt(k);
    Control& type = at(codeTypeName(k));
    if (const CodeType* t = findCodeType(b[at0])) {
      // A type the model does not offer shows as "--Please Select--".
      selectByData(type, static_cast<int>(t - codeTypeTable().data()), 0);
    }  // a code no table entry has leaves the selection as it is
    setNumber(at(lengthName(k)), b.bcdLength(at0 + 1u));
    filledLength_[static_cast<std::size_t>(k)] = control(lengthName(k)).text;
    at(matchName(k)).text = characterOf(b[at0 + 3u]);
  }
}

void OutputSequencePage::apply() {
  SettingsBlock& b = doc().block;
  applySetting(b, setting::kOutputSequence, control(setting::kOutputSequence.page.name));
  for (int k = 0; k < kSlots; ++k) {
    const uint16_t at0 = slotAt(k);
    const std::string& length = control(lengthName(k)).text;
    // An empty length keeps both bytes, and so does one the user did not touch.
    if (!length.empty() && length != filledLength_[static_cast<std::size_t>(k)])
      b.setBcdLength(at0 + 1u, control(lengthName(k)).number());
    // Nothing selected means the stored code is one no table entry has: it stays.
    const int type = control(codeTypeName(k)).selectedData();
    if (type >= 0) b[at0] = codeTypeTable()[static_cast<std::size_t>(type)].code;
    const int match = byteOf(control(matchName(k)).text);
    if (match >= 0) b[at0 + 3u] = static_cast<uint8_t>(match);
  }
  doc().modified = true;
  normaliseOutputSequence(b);
}

namespace {

constexpr ResetArea kOutputSequenceResetAreas[] = {
    field::kOutputSequence,
    ResetArea::bytes(field::outputSlotAt(0),
                     field::outputSlotAt(OutputSequencePage::kSlots) - field::outputSlotAt(0)),
};

}  // namespace

void OutputSequencePage::reset() {
  writeFactoryValues(ResetButton::outputSequence, model(), doc().block, kOutputSequenceResetAreas);
  fill();
}

void OutputSequencePage::onSelected(Control& c, bool) {
  if (c.name == setting::kOutputSequence.page.name) enableSlots();
}

ClickResult OutputSequencePage::onClicked(Control& c) {
  if (c.name == "reset") reset();
  return {};
}

}  // namespace veltrix::editor
