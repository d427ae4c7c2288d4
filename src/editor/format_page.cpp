/*
 * Edits the document's format-editing settings: three key-code substitution strings, a
 * data-exclusive switch, an enable switch and Configure button per format, and the date and time
 * stamp position. fill() loads the controls and the per-format work records from the settings
 * block, and apply() writes them back. A Configure click reloads that format's record, keeps a
 * copy in remembered_ and opens an EditingFormatSheet; onDialogClosed() reloads the record after
 * OK and marks it configured, or restores the copy after Cancel. Only configured records are
 * stored by apply(). The stamp radios, SubstitutionDialog and TimeStampDialog's separator switches
 * write to the block at once rather than waiting for apply().
 */
#include "editor/format_page.h"

#include <vector>

#include "editor/grid_editor.h"
#include "editor/licence_page.h"
#include "editor/setting_controls.h"
#include "editor/store.h"
#include "model/caps.h"
#include "model/factory_reset.h"
#include "model/interfaces.h"
#include "model/settings.h"
#include "model/values.h"

namespace veltrix::editor {

namespace {

namespace st = setting;

// The stamp position's radios, by stored value; their captions are the row's words.
constexpr const char* kStampRadios[] = {"noStamp", "stampFront", "stampEnd"};
// Capacity given to each substitution string's key-code control, so the grid editor offers three
// codes per string.
constexpr int kSubstitutionBytes = 3;  // key codes per substitution string

}  // namespace

FormatEditingPage::FormatEditingPage(Document& doc, Prompter& prompter)
    : Page("Format Editing", doc, prompter) {
  addGroup("substitutionGroup", " Character Substitution ");
  // k counts from 1 so the names match the layout's "string1".."string3".
  for (int k = 1; k <= 3; ++k)
    addKeyCode(numbered("string%d", k), numbered("String %d.", k), kSubstitutionBytes);
  addButton("substitutionTypes", "Applicable Code Types");
  addGroup("dataEditingGroup", " Data Editing ");
  add(settingControl(st::kDataExclusive, model()));
  // Index k - 1 because formatEnables() is zero-based while the control names count from 1; each
  // format gets its switch and its own Configure button.
  for (int k = 1; k <= format::kCount; ++k) {
    add(settingControl(*st::formatEnables()[static_cast<std::size_t>(k - 1)], model()));
    addButton(numbered("configure%d", k), "Configure...");
  }
  addButton("reset", "Reset");
  addGroup("stampGroup", " Date && Time Stamp ");
  // kStampRadios is indexed by the stored value, so the time stamp's words must carry values 0 to
  // 2; all three radios share one group named after the setting.
  for (const ValueWord& w : st::words(st::kTimeStamp, model()).items())
    addRadio(kStampRadios[w.value], w.word, st::kTimeStamp.page.name);
  addButton("stampMore", "More...");

  Layout& l = layoutData();
  // The layout refers to controls by name, so "exclusive" and "enableFormatN" must equal the page
  // names of the data-exclusive and format-enable settings, or those controls get no place.
  LayoutGroup editing{"dataEditingGroup", {{"exclusive"}}};
  for (int k = 1; k <= format::kCount; ++k)
    editing.rows.push_back({numbered("enableFormat%d", k), numbered("configure%d", k)});
  l.columns = {
      LayoutColumn{
          {LayoutGroup{"substitutionGroup",
                       {{"string1"}, {"string2"}, {"string3"}, {"substitutionTypes"}}},
           LayoutGroup{"stampGroup", {{"noStamp"}, {"stampFront"}, {"stampEnd"}, {"stampMore"}}}}},
      LayoutColumn{{editing}},
  };
  // Reset sits in the page's bottom button row rather than inside a group.
  l.buttons = {"reset"};
}

// Key-code text form for this model and the block's first byte; it decides how the substitution
// strings and the format sheets show key codes.
bool FormatEditingPage::keyboard() const {
  return textFormFor(model(), doc().block[0], doc().plainModelName) == TextForm::KeyCode;
}

bool FormatEditingPage::licenceParsingOn() const {
  // Once the licence page is open its unconfirmed switch counts; before that the block's bit.
  if (sheet())
    if (const auto* licence =
            dynamic_cast<const DriverLicencePage*>(sheet()->page(PageId::DriverLicenseParsing)))
      return licence->parsingOn();
  return doc().block.on(field::kDriverLicenseParsing);
}

void FormatEditingPage::fill() {
  const SettingsBlock& b = doc().block;
  // Each set's bytes are read from its offset and length in the block and shown in string1 to
  // string3.
  for (int k = 0; k < 3; ++k) {
    const TextField t = field::substitutionSet(k);
    setKeyCode(at(numbered("string%d", k + 1)), runBytes(b.data() + t.at, t.length), keyboard());
  }
  for (const st::Setting* row : st::formatEnables())
    fillSetting(at(row->page.name), *row, b, model());
  fillSetting(at(st::kDataExclusive.page.name), st::kDataExclusive, b, model());
  // configured_ is cleared so a later apply() stores no record the user has not accepted since
  // this fill.
  for (int k = 0; k < format::kCount; ++k) {
    work_[static_cast<std::size_t>(k)] = format::FormatRecord::load(b, k, doc().blockLength());
    configured_[static_cast<std::size_t>(k)] = false;
  }
  // Models without the date and time stamp lose the whole stamp group, radios and More button
  // included.
  const bool stamp = caps::dateTimeStamp.contains(model());
  for (const char* n : {"stampGroup", "noStamp", "stampFront", "stampEnd", "stampMore"})
    at(n).visible = stamp;
  showStamp();
}

// E.g. a stored position of 2 checks stampEnd, unchecks the others and enables More; position 0
// disables More. A position above 2 leaves every radio unchecked.
void FormatEditingPage::showStamp() {
  const unsigned position = doc().block.get(st::kTimeStamp.field);
  for (unsigned i = 0; i < 3; ++i) at(kStampRadios[i]).checked = i == position;
  at("stampMore").enabled = position != 0;
}

void FormatEditingPage::onToggled(Control& c) {
  // Only the stamp radios have rules here; checkboxes on this page are read at apply().
  if (c.kind != ControlKind::Radio) return;
  // The stamp position is written at once, outside the sheet's OK.
  for (unsigned i = 0; i < 3; ++i)
    if (c.name == kStampRadios[i]) doc().block.set(st::kTimeStamp.field, i);
  showStamp();
}

// Maps "configure1".."configureN" to format indexes 0..N-1, e.g. "configure2" gives 1; any other
// control gives -1.
int FormatEditingPage::configureIndex(const Control& c) const {
  for (int k = 0; k < format::kCount; ++k)
    if (c.name == numbered("configure%d", k + 1)) return k;
  return -1;
}

ClickResult FormatEditingPage::onClicked(Control& c) {
  ClickResult r;
  if (c.name == "reset") {
    reset();
    return r;
  }
  // Any key-code control here is a substitution string; its grid editor uses the page's keyboard
  // form.
  if (c.kind == ControlKind::KeyCode) return openKeyCodeEditor(c, keyboard(), prompter());
  if (c.name == "substitutionTypes") {
    r.kind = ClickResult::Kind::OpenDialog;
    r.dialog = std::make_unique<SubstitutionDialog>(doc().block, model());
  } else if (c.name == "stampMore") {
    r.kind = ClickResult::Kind::OpenDialog;
    r.dialog = std::make_unique<TimeStampDialog>(doc().block, model(), prompter());
  } else if (const int k = configureIndex(c); k >= 0) {
    // The record is reloaded from the block and copied to remembered_ before the sheet opens, so a
    // Cancel can put back exactly this state.
    auto& work = work_[static_cast<std::size_t>(k)];
    work = format::FormatRecord::load(doc().block, k, doc().blockLength());
    remembered_[static_cast<std::size_t>(k)] = work;
    r.kind = ClickResult::Kind::OpenDialog;
    // The sheet works on the block itself, with the model, keyboard form, licence-parsing state
    // and block length it needs.
    r.dialog = std::make_unique<EditingFormatSheet>(
        doc().block, k, FormatContext{model(), keyboard(), licenceParsingOn(), doc().blockLength()},
        prompter());
  }
  return r;
}

void FormatEditingPage::onDialogClosed(Control& c, bool accepted) {
  const int k = configureIndex(c);
  // Clicks that opened other dialogs need no follow-up here.
  if (k < 0) return;
  auto i = static_cast<std::size_t>(k);
  // The sheet's OK wrote the format into the block; its Cancel wrote nothing.
  if (accepted) {
    work_[i] = format::FormatRecord::load(doc().block, k, doc().blockLength());
    configured_[i] = true;
  } else {
    work_[i] = remembered_[i];
  }
}

// The substitution strings and switches are always written; a format record only when its sheet
// was accepted since the last fill. The document is marked modified even when nothing differs.
void FormatEditingPage::apply() {
  SettingsBlock& b = doc().block;
  for (int k = 0; k < 3; ++k) {
    const TextField t = field::substitutionSet(k);
    storeKeyBytes(b.data() + t.at, t.length, control(numbered("string%d", k + 1)));
  }
  applySetting(b, st::kDataExclusive, control(st::kDataExclusive.page.name));
  for (const st::Setting* row : st::formatEnables()) applySetting(b, *row, control(row->page.name));
  for (int k = 0; k < format::kCount; ++k)
    if (configured_[static_cast<std::size_t>(k)]) work_[static_cast<std::size_t>(k)].store(b, k);
  doc().modified = true;
}

void FormatEditingPage::reset() {
  // Every substitution code type's bit (the other bits of their bytes stay), the page's own
  // fields, every format record with its extension, and the time stamp.
  std::vector<ResetArea> areas;
  for (const st::Setting* row : st::substitutionArea()) areas.emplace_back(row->field);
  for (int k = 0; k < 3; ++k) areas.emplace_back(field::substitutionSet(k));
  // The range covers every stamp field from the date-time separator through the minute output.
  areas.insert(areas.end(), {field::kDataExclusive, field::kFormatEnables,
                             ResetArea::through(field::kDateTimeSeparator, field::kMinuteOutput)});
  for (int k = 0; k < format::kCount; ++k) {
    areas.push_back(ResetArea::bytes(format::recordAt(k), format::kRecordSize));
    areas.push_back(ResetArea::bytes(format::extensionAt(k), format::kExtensionSize));
  }
  // After the factory values are written, fill() reloads the controls and work records and clears
  // every configured flag.
  writeFactoryValues(ResetButton::formatEditing, model(), doc().block, areas);
  fill();
}

// ---------------------------------------------------------------- substitution code types

SubstitutionDialog::SubstitutionDialog(SettingsBlock& block, int model)
    : Dialog("Substitution Applicable Code Types"),
      block_(block),
      boxes_(codeTypeBoxes(st::substitutionArea(), model)) {
  // Each box starts checked when its code type's stored bit is nonzero.
  const auto rows = st::substitutionArea();
  for (const CodeTypeBox& b : boxes_)
    addCheck(b.name, b.caption).checked = st::stored(*rows[b.entry], block_) != 0;
  addCheck("booklandEan", "Bookland EAN").visible = false;  // in the template, never stored
  addButton("selectAll", "Select All");
  addButton("clearAll", "Clear All");
  enableCodeTypeBoxes(run(), model, 26, false);
  layoutData().columns = {LayoutColumn{{LayoutGroup{"", boxRows(boxes_, 4)}}}};
  layoutData().buttons = {"selectAll", "clearAll"};
}

// Pointers into the form's controls, in the order of boxes_; they stay valid as controls are added
// because the controls are held in a deque.
ControlRun SubstitutionDialog::run() {
  ControlRun out;
  for (const CodeTypeBox& b : boxes_) out.push_back(&at(b.name));
  return out;
}

// Select All and Clear All act only on the code-type boxes, so the hidden Bookland EAN box is left
// alone.
ClickResult SubstitutionDialog::onClicked(Control& c) {
  if (c.name == "selectAll") SelectAllCodeTypes(run());
  if (c.name == "clearAll") ClearAllCodeTypes(run());
  return {};
}

// A disabled box stores 0 even if it is checked. Always returns true, so OK always closes the
// dialog.
bool SubstitutionDialog::accept() {
  const auto rows = st::substitutionArea();
  for (const CodeTypeBox& b : boxes_) {
    const Control& c = control(b.name);
    st::store(*rows[b.entry], block_, c.enabled && c.checked);
  }
  return true;
}

// ---------------------------------------------------------------- date and time stamp

namespace {
// Each separator: its switch (unchecked: no character) and its one-character edit, named by
// its row.
struct Separator {
  // Name of the switch that turns this separator on.
  const char* check;
  // Setting whose page name names the one-byte edit and whose field stores the character.
  const st::Setting& row;
};
// The constructor adds these by index in this order: the date-time separator, then the date
// separator, then the time separator.
const Separator kSeparators[] = {
    {"separateFields", st::kDateTimeSeparator},
    {"dateSeparatorOn", st::kDateSeparator},
    {"timeSeparatorOn", st::kTimeSeparator},
};
}  // namespace

TimeStampDialog::TimeStampDialog(SettingsBlock& block, int model, Prompter& prompter)
    : Dialog("Date & Time Stamp Settings"), block_(block), model_(model), prompter_(prompter) {
  // The separators are 7-bit characters, so they are picked from the character table.
  auto addSeparator = [this](const Separator& s) {
    // The switch carries the row's caption; the edit next to it is a one-byte key-code field with
    // no caption of its own.
    addCheck(s.check, s.row.page.caption);
    addKeyCode(s.row.page.name, "", 1);
  };
  auto addRow = [this](const st::Setting& row) { add(settingControl(row, model_)); };
  addSeparator(kSeparators[0]);
  addRow(st::kYearOutput);
  addRow(st::kYearFormat);
  addRow(st::kMonthOutput);
  addRow(st::kDayOutput);
  addSeparator(kSeparators[1]);
  addRow(st::kDateStyle);
  for (const st::Setting* row : {&st::kHourOutput, &st::kMinuteOutput, &st::kSecondOutput})
    addRow(*row);
  addSeparator(kSeparators[2]);

  // A stored 0 means no separator: the switch is unchecked and the edit disabled; e.g. a stored
  // nonzero byte checks the switch and shows that byte.
  for (const Separator& s : kSeparators) {
    const unsigned ch = block_.get(s.row.field);
    Control& edit = at(s.row.page.name);
    setKeyCode(edit, {static_cast<uint8_t>(ch)}, false);
    edit.enabled = ch != 0;
    at(s.check).checked = ch != 0;
  }
  for (const st::Setting* row : st::stampOutputs())
    fillSetting(at(row->page.name), *row, block_, model_);
  for (const st::Setting* row : {&st::kYearFormat, &st::kDateStyle})
    fillSetting(at(row->page.name), *row, block_, model_);
  // The year format applies only while the year is output.
  at(st::kYearFormat.page.name).enabled = at(st::kYearOutput.page.name).checked;

  layoutData().columns = {LayoutColumn{{
      LayoutGroup{"", {{"separateFields", "dateTimeSeparator"}}},
      LayoutGroup{"",
                  {{"year", "yearDigits"},
                   {"month"},
                   {"day"},
                   {"dateSeparatorOn", "dateSeparator"},
                   {"dateStyle"}}},
      LayoutGroup{"", {{"hour"}, {"minute"}, {"second"}, {"timeSeparatorOn", "timeSeparator"}}},
  }}};
}

void TimeStampDialog::onToggled(Control& c) {
  // Year output toggling follows the same rule as construction.
  if (c.name == st::kYearOutput.page.name) at(st::kYearFormat.page.name).enabled = c.checked;
  for (const Separator& s : kSeparators) {
    if (c.name != s.check) continue;
    Control& edit = at(s.row.page.name);
    edit.enabled = c.checked;
    // Turning a separator off clears its edit and zeroes the block field, which Cancel does not
    // undo.
    if (!c.checked) {
      setKeyCode(edit, {}, false);
      block_.set(s.row.field, 0);  // written at once, even if the dialog is then closed
    }
  }
}

ClickResult TimeStampDialog::onClicked(Control& c) {
  // Separator edits always open the grid editor in the non-keyboard form.
  if (c.kind == ControlKind::KeyCode) return openKeyCodeEditor(c, false, prompter_);
  return {};
}

bool TimeStampDialog::accept() {
  for (const Separator& s : kSeparators)
    if (control(s.check).checked) {
      const auto& bytes = control(s.row.page.name).bytes;
      block_.set(s.row.field, bytes.empty() ? 0 : bytes[0]);
    }
  for (const st::Setting* row : {&st::kYearFormat, &st::kDateStyle})
    applySetting(block_, *row, control(row->page.name));
  for (const st::Setting* row : st::stampOutputs())
    applySetting(block_, *row, control(row->page.name));
  return true;
}

}  // namespace veltrix::editor
