/*
 * Builds the driver licence parsing page with two tabs, Field Settings and Transmission Sequence.
 * The controls of both tabs all exist at once, and showTab only shows or hides them. fill reads
 * the settings block into the controls and into items_ and texts_, two parallel vectors (item code
 * and display text) that every edit keeps at the same length. The click handlers change only those
 * vectors and the controls. apply writes everything back to the block and marks the document
 * modified, and resetAll writes factory values and then calls fill again.
 */
#include "editor/licence_page.h"

#include <vector>

#include "base/people.h"
#include "editor/format_sheet.h"
#include "editor/grid_editor.h"
#include "editor/setting_controls.h"
#include "editor/store.h"
#include "model/factory_reset.h"
#include "model/format_record.h"
#include "model/interfaces.h"
#include "model/keycodes.h"
#include "model/settings.h"
#include "model/values.h"

namespace veltrix::editor {

namespace {

// A separator is stored as one byte, since apply and separatorName use only bytes[0]; an
// additional field is a run of bytes written by storeKeyBytes.
constexpr int kParts = 5;  // separators, additional fields
constexpr int kElementCount = 69;

// Controls of each tab; the page shows only the selected tab's.
constexpr const char* kFieldTab[] = {
    "separatorsGroup", "separator1",      "separator2",  "separator3",   "separator4",
    "separator5",      "additionalGroup", "additional1", "additional2",  "additional3",
    "additional4",     "additional5",     "resetAll",    "checkFileType"};
constexpr const char* kSequenceTab[] = {"elementsGroup",
                                        "elements",
                                        "separatorButtons",
                                        "addSeparator1",
                                        "addSeparator2",
                                        "addSeparator3",
                                        "addSeparator4",
                                        "addSeparator5",
                                        "additionalButtons",
                                        "addAdditional1",
                                        "addAdditional2",
                                        "addAdditional3",
                                        "addAdditional4",
                                        "addAdditional5",
                                        "sequenceGroup",
                                        "sequence",
                                        "add",
                                        "delete",
                                        "moveUp",
                                        "moveDown",
                                        "clear"};

}  // namespace

// Creates the controls of both tabs up front. Field Settings starts checked, so the closing
// showTab call hides the sequence tab's controls.
DriverLicencePage::DriverLicencePage(Document& doc, Prompter& prompter)
    : Page("Driver License Parsing", doc, prompter) {
  add(settingControl(setting::kDriverLicenseParsing, model()));
  // The page's tab control: the tabs only choose which controls show.
  Control& fieldTab = addRadio("tabFieldSettings", "Field Settings", "tab");
  fieldTab.checked = true;
  fieldTab.tab = true;
  addRadio("tabSequence", "Transmission Sequence", "tab").tab = true;

  addGroup("separatorsGroup", "Separators");
  for (int i = 1; i <= kParts; ++i)
    addKeyCode(numbered("separator%d", i), numbered("Separator %d :", i), 1);
  addGroup("additionalGroup", "Additional Fields");
  for (int i = 1; i <= kParts; ++i)
    addKeyCode(numbered("additional%d", i), numbered("Additional %d :", i), 4);
  addButton("resetAll", "Reset All");
  add(settingControl(setting::kCheckFileType, model()));

  addGroup("elementsGroup", "Data Elements");
  Control& elements = addList("elements", "", true);
  // Each element's data is its number n (1..kElementCount), which is the byte that
  // addSelectedElements puts into the sequence.
  for (int n = 1; n <= kElementCount; ++n)
    elements.items.push_back({licenceElementName(static_cast<unsigned>(n)), n});
  addGroup("separatorButtons", "Separators");
  // The captions start empty; refreshButtons gives each button the key name of its separator.
  for (int i = 1; i <= kParts; ++i) addButton(numbered("addSeparator%d", i), "");
  addGroup("additionalButtons", "Additional Fields");
  for (int i = 1; i <= kParts; ++i) addButton(numbered("addAdditional%d", i), numbered("%d", i));
  addGroup("sequenceGroup", "Transmission Sequence");
  addList("sequence", "", false);
  addButton("add", "Add").icon = "add";
  addButton("delete", "Delete");
  addButton("moveUp", "Move Up").icon = "up";
  addButton("moveDown", "Move Down").icon = "down";
  addButton("clear", "Clear");

  Layout& l = layoutData();
  l.header = {{"enableParsing"}, {"tabFieldSettings", "tabSequence"}};
  l.columns = {
      LayoutColumn{{
          LayoutGroup{
              "separatorsGroup",
              {{"separator1"}, {"separator2"}, {"separator3"}, {"separator4"}, {"separator5"}}},
          LayoutGroup{"elementsGroup", {{"elements"}}},
      }},
      LayoutColumn{{
          LayoutGroup{"additionalGroup",
                      {{"additional1"},
                       {"additional2"},
                       {"additional3"},
                       {"additional4"},
                       {"additional5"}}},
          LayoutGroup{"", {{"resetAll", "checkFileType"}}},
          LayoutGroup{"separatorButtons",
                      {{"addSeparator1", "addSeparator2", "addSeparator3", "addSeparator4",
                        "addSeparator5"}}},
          LayoutGroup{"additionalButtons",
                      {{"addAdditional1", "addAdditional2", "addAdditional3", "addAdditional4",
                        "addAdditional5"}}},
          LayoutGroup{"sequenceGroup",
                      {{"sequence"}, {"add", "delete", "moveUp", "moveDown", "clear"}}},
      }},
  };
  // Runs after every control exists, because it looks up each name in kFieldTab and kSequenceTab
  // through at().
  showTab();
}

bool DriverLicencePage::keyboard() const {
  // Chooses how key codes are read: key names when the model's text form for this block is
  // KeyCode, otherwise ASCII names.
  return textFormFor(model(), doc().block[0], doc().plainModelName) == TextForm::KeyCode;
}

// Reads the control's unconfirmed bytes, not the block, so the caption follows edits made before
// apply. An empty separator yields an empty string.
std::string DriverLicencePage::separatorName(int i) const {
  const auto& bytes = control(numbered("separator%d", i)).bytes;
  if (bytes.empty()) return {};
  return std::string(keyboard() ? keyName(bytes[0]) : asciiName(bytes[0]));
}

// Maps a sequence byte to its list text, testing the additional range first. For example, 125
// gives "Additional 3" and 120 gives the name of separator 3, which may be empty. A byte that is
// not in these ranges and has no element name shows in hex, so 200 gives "[0xC8]".
std::string DriverLicencePage::itemText(uint8_t item) const {
  if (item >= kFirstAdditionalItem && item < kFirstAdditionalItem + kParts)
    return numbered("Additional %d", item - kFirstAdditionalItem + 1);
  if (item >= kFirstSeparatorItem && item < kFirstSeparatorItem + kParts)
    return separatorName(item - kFirstSeparatorItem + 1);
  if (const char* name = licenceElementName(item)) return name;
  return numbered("[0x%02X]", item);
}

// Separator texts are computed here from the just-filled separator controls, which is why the
// separators and additional fields are set before the sequence is read.
void DriverLicencePage::fill() {
  const SettingsBlock& b = doc().block;
  for (const setting::Setting* row : {&setting::kDriverLicenseParsing, &setting::kCheckFileType})
    fillSetting(at(row->page.name), *row, b, model());
  for (int i = 1; i <= kParts; ++i) {
    setKeyCode(at(numbered("separator%d", i)),
               {b[field::kLicenceSeparatorsAt + static_cast<std::size_t>(i - 1)]}, keyboard());
    const TextField t = field::licenceAdditional(i - 1);
    setKeyCode(at(numbered("additional%d", i)), runBytes(b.data() + t.at, t.length), keyboard());
  }
  // Empty slots between items are dropped: the list is stored back without gaps.
  items_.clear();
  texts_.clear();
  for (int i = 0; i < field::kLicenceSequenceLength; ++i) {
    const uint8_t item = b[field::kLicenceSequenceAt + static_cast<std::size_t>(i)];
    // Zero marks an empty slot. A stored run 3, 0, 7 becomes items {3, 7}.
    if (item == 0) continue;
    items_.push_back(item);
    texts_.push_back(itemText(item));
  }
  // Clears the element selection and shows the sequence with nothing selected, so that no earlier
  // row index outlives the reload.
  at("elements").rows.clear();
  showSequence(-1);
  refreshButtons();
}

void DriverLicencePage::showTab() {
  const bool fields = control("tabFieldSettings").checked;
  for (const char* n : kFieldTab) at(n).visible = fields;
  for (const char* n : kSequenceTab) at(n).visible = !fields;
}

// An additional button can be pressed only while its string holds bytes, so the sequence cannot
// gain a reference to an empty field through these buttons.
void DriverLicencePage::refreshButtons() {
  for (int i = 1; i <= kParts; ++i) {
    at(numbered("addSeparator%d", i)).caption = separatorName(i);
    at(numbered("addAdditional%d", i)).enabled =
        !control(numbered("additional%d", i)).bytes.empty();
  }
}

// Rebuilds the list from the parallel vectors. A select value outside 0..size-1, such as -1,
// leaves no row selected.
void DriverLicencePage::showSequence(int select) {
  Control& list = at("sequence");
  list.items.clear();
  for (std::size_t i = 0; i < items_.size(); ++i) list.items.push_back({texts_[i], items_[i]});
  list.rows.clear();
  if (select >= 0 && select < static_cast<int>(items_.size())) list.rows = {select};
}

bool DriverLicencePage::append(const std::vector<uint8_t>& items) {
  // All or nothing: with 62 items, adding 3 more totals 65, so the sequence is refused and none of
  // the three is added.
  if (items_.size() + items.size() > kMaxItems) {
    prompter().message("Error", "Too many fields !!!", Icon::Warning);
    return false;
  }
  for (uint8_t item : items) {
    items_.push_back(item);
    texts_.push_back(itemText(item));
  }
  // Selects the last added item, so the newest entry stays highlighted.
  showSequence(static_cast<int>(items_.size()) - 1);
  return true;
}

void DriverLicencePage::addSelectedElements() {
  std::vector<uint8_t> chosen;
  // Turns the selected rows of the element list into the element numbers stored as each item's
  // data.
  for (int row : control("elements").rows)
    chosen.push_back(
        static_cast<uint8_t>(control("elements").items[static_cast<std::size_t>(row)].data));
  // A full sequence refuses even an empty choice, as the add button always checks first.
  if (items_.size() >= kMaxItems || !chosen.empty()) append(chosen);
}

// Only the tab radios react. Switching tabs also refreshes the separator captions and additional
// buttons shown on the sequence tab.
void DriverLicencePage::onToggled(Control& c) {
  if (c.kind == ControlKind::Radio) {
    showTab();
    refreshButtons();
  }
}

// Activating the element list adds its selection, the same as the Add button.
void DriverLicencePage::onActivated(Control& c) {
  if (c.name == "elements") addSelectedElements();
}

ClickResult DriverLicencePage::onClicked(Control& c) {
  ClickResult r;
  // Key code fields open the key code editor, and its result is returned directly; onDialogClosed
  // refreshes the buttons afterwards.
  if (c.kind == ControlKind::KeyCode) return openKeyCodeEditor(c, keyboard(), prompter());
  // Only the first selected sequence row counts, and -1 means none.
  const int selected = control("sequence").rows.empty() ? -1 : control("sequence").rows[0];
  const int count = static_cast<int>(items_.size());
  auto swapWith = [&](int other) {
    std::swap(items_[static_cast<std::size_t>(selected)], items_[static_cast<std::size_t>(other)]);
    std::swap(texts_[static_cast<std::size_t>(selected)], texts_[static_cast<std::size_t>(other)]);
    showSequence(other);
  };
  if (c.name == "resetAll") {
    resetAll();
  } else if (c.name == "add") {
    addSelectedElements();
  } else if (c.name == "delete") {
    if (selected >= 0 && selected < count) {
      items_.erase(items_.begin() + selected);
      texts_.erase(texts_.begin() + selected);
      // Keeps the selection on the same index, or on the new last item when the last one was
      // deleted. For example, with 5 items, deleting index 4 selects 3; deleting the only item
      // gives -1, so nothing is selected.
      showSequence(std::min(selected, count - 2));
    }
  } else if (c.name == "moveUp") {
    // Both moves swap items_ and texts_ together and move the selection with the item.
    if (selected > 0 && selected < count) swapWith(selected - 1);
  } else if (c.name == "moveDown") {
    if (selected >= 0 && selected + 1 < count) swapWith(selected + 1);
  } else if (c.name == "clear") {
    // Only a Yes answer clears the sequence; No and Cancel leave it unchanged.
    if (prompter().ask(kWindowTitle, "Clear the transmission sequence?", Buttons::YesNoCancel,
                       Icon::Warning) == Answer::Yes) {
      items_.clear();
      texts_.clear();
      showSequence(-1);
    }
  } else {
    // Each add button appends its fixed item code. addSeparator3 appends 120, and addAdditional2
    // appends 124.
    for (int i = 1; i <= kParts; ++i) {
      if (c.name == numbered("addSeparator%d", i))
        append({static_cast<uint8_t>(kFirstSeparatorItem + i - 1)});
      if (c.name == numbered("addAdditional%d", i))
        append({static_cast<uint8_t>(kFirstAdditionalItem + i - 1)});
    }
  }
  return r;
}

// A closed key code editor may have changed a separator or an additional string, so the captions
// and enabled states are derived again.
void DriverLicencePage::onDialogClosed(Control&, bool) { refreshButtons(); }

namespace {

// The byte before the reset marker names no field; "Reset All" clears it all the same.
constexpr uint16_t kLicenceSpareAt = field::kLicenceResetMarker.byte - 1;

}  // namespace

// Resets the switches, the spare byte, the reset marker, the separators, the whole sequence area
// and the five additional strings. fill then reloads every control from the block, which discards
// this page's unapplied edits.
void DriverLicencePage::resetAll() {
  std::vector<ResetArea> areas = {
      field::kDriverLicenseParsing,
      field::kCheckFileType,
      ResetArea::bytes(kLicenceSpareAt, 1),
      field::kLicenceResetMarker,
      ResetArea::bytes(field::kLicenceSeparatorsAt, kParts),
      ResetArea::bytes(field::kLicenceSequenceAt, field::kLicenceSequenceLength),
  };
  for (int i = 0; i < kParts; ++i) areas.emplace_back(field::licenceAdditional(i));
  writeFactoryValues(ResetButton::driverLicence, model(), doc().block, areas);
  fill();
}

void DriverLicencePage::apply() {
  SettingsBlock& b = doc().block;
  // Turning parsing on also turns PDF417 on and changes the extension byte of each enabled format.
  if (parsingOn()) {
    b.set(field::kEnablePdf417, 1);
    // Licence barcodes are PDF417: formats in use no longer claim them (nor HanXin).
    for (int k = 0; k < format::kCount; ++k)
      if (b.on(field::formatEnable(k))) b[format::extensionAt(k) + 2] &= 0x7E;
  }
  b.set(setting::kDriverLicenseParsing.field, parsingOn());
  applySetting(b, setting::kCheckFileType, control(setting::kCheckFileType.page.name));
  for (int i = 1; i <= kParts; ++i) {
    const auto& sep = control(numbered("separator%d", i)).bytes;
    // An empty separator is stored as 0.
    b[field::kLicenceSeparatorsAt + static_cast<std::size_t>(i - 1)] = sep.empty() ? 0 : sep[0];
    const TextField t = field::licenceAdditional(i - 1);
    storeKeyBytes(b.data() + t.at, t.length, control(numbered("additional%d", i)));
  }
  // Writes the items in order and pads the rest of the area with 0, which fill skips. This keeps
  // the stored sequence free of gaps.
  for (int i = 0; i < field::kLicenceSequenceLength; ++i)
    b[field::kLicenceSequenceAt + static_cast<std::size_t>(i)] =
        i < static_cast<int>(items_.size()) ? items_[static_cast<std::size_t>(i)] : 0;
  doc().modified = true;
}

// Leaves parsingOn() false and the sequence empty until the next fill.
void DriverLicencePage::cancel() {
  at("enableParsing").checked = false;
  items_.clear();
  texts_.clear();
}

}  // namespace veltrix::editor
