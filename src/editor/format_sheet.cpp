/*
 * Builds the three pages of the "Configure Editing Format" sheet and the "Field%d Parameters"
 * dialog, all bound by reference to the one FormatRecord working copy held by EditingFormatSheet,
 * which loads it from the block before the pages are built because it is declared before them.
 * Each page fills its controls from the working copy when constructed and writes them back in its
 * apply method. FieldDialog writes into the working copy directly on OK. The block changes only in
 * EditingFormatSheet::accept, after Applicable Conditions passes. Every key-code control is edited
 * through openKeyCodeEditor, whose grid editor writes its result back into the control.
 */
#include "editor/format_sheet.h"

#include "base/people.h"
#include "editor/grid_editor.h"
#include "editor/store.h"
#include "model/caps.h"

namespace veltrix::editor {

using format::FormatRecord;

namespace {

// Digits that fit the widest value: 32767 has five.
constexpr int kLengthDigits = 5;

}  // namespace

// Models in caps::imager2D allow lengths and positions up to 32767; every other model stops at
// 254.
unsigned FormatContext::lengthLimit() const { return caps::imager2D.contains(model) ? 32767 : 254; }
// The same split for field lengths: 32767 on 2D imagers, otherwise 127.
unsigned FormatContext::fieldLimit() const { return caps::imager2D.contains(model) ? 32767 : 127; }

// The GridEditor opens on the control's own capacity and bytes as a Keys field. Its OK callback
// reloads the control through setKeyCode, which cuts the result at the first zero and at the
// capacity and renders the text again.
ClickResult openKeyCodeEditor(Control& c, bool keyboard, Prompter& prompter) {
  ClickResult r;
  c.highlighted = true;
  r.kind = ClickResult::Kind::OpenDialog;
  Control* target = &c;  // controls live in a deque: the address stays valid
  r.dialog =
      std::make_unique<GridEditor>(KeyFieldKind::Keys, c.capacity, c.bytes, keyboard, prompter,
                                   [target, keyboard](const std::vector<uint8_t>& bytes) {
                                     setKeyCode(*target, bytes, keyboard);
                                   });
  return r;
}

// ---------------------------------------------------------------- Applicable Conditions

ApplicableConditionsPage::ApplicableConditionsPage(FormatRecord& work, const FormatContext& ctx,
                                                   Prompter& prompter)
    : Form("Applicable Conditions"),
      work_(work),
      ctx_(ctx),
      prompter_(prompter),
      boxes_(codeTypeBoxes(formatCodeTypes(), ctx.model)) {
  // Each box is checked from the working copy's bit for table[b.entry]. The box list comes from
  // codeTypeBoxes for this model, so which code types appear depends on the model.
  addGroup("codeTypeGroup", "Applicable code type");
  const auto table = formatCodeTypes();
  for (const CodeTypeBox& b : boxes_)
    addCheck(b.name, b.caption).checked = work_.codeType(table[b.entry]);
  // The template's Bookland EAN box is never shown nor stored.
  addCheck("booklandEan", "Bookland EAN").visible = false;
  addButton("selectAll", "Select All");
  addButton("clearAll", "Clear All");
  // Minimum, maximum and matching location share one range; on a model outside caps::imager2D it
  // is 0 to 254.
  const int limit = static_cast<int>(ctx_.lengthLimit());
  setNumber(addNumber("minLength", "Minimum Length :", 0, limit, kLengthDigits), work_.minLength());
  setNumber(addNumber("maxLength", "Maximum Length :", 0, limit, kLengthDigits), work_.maxLength());
  setNumber(addNumber("matchLocation", "Matching String Location:", 0, limit, kLengthDigits),
            work_.matchLocation());
  // The matching string shows the record's run only up to its first zero byte, at most kMatchBytes
  // long.
  setKeyCode(addKeyCode("matchString", "Matching String :", format::kMatchBytes),
             runBytes(work_.at(format::kMatchString), format::kMatchBytes), ctx_.keyboard);
  // Enables or disables the boxes from the model and the licence-parsing flag.
  enableCodeTypeBoxes(run(), ctx_.model, 25, ctx_.noPdf417);

  Layout& l = layoutData();
  LayoutGroup types{"codeTypeGroup", boxRows(boxes_, 4)};
  types.rows.push_back({"selectAll", "clearAll"});
  l.columns = {LayoutColumn{
      {types, LayoutGroup{"", {{"minLength", "maxLength"}, {"matchString", "matchLocation"}}}}}};
}

// The box controls in boxes_ order, used by Select All, Clear All and the enabling rules.
ControlRun ApplicableConditionsPage::run() {
  ControlRun out;
  for (const CodeTypeBox& b : boxes_) out.push_back(&at(b.name));
  return out;
}

// Select All and Clear All change only the boxes, then fall through to the empty result.
ClickResult ApplicableConditionsPage::onClicked(Control& c) {
  if (c.name == "selectAll") SelectAllCodeTypes(run());
  if (c.name == "clearAll") ClearAllCodeTypes(run());
  if (c.name == "matchString") return openKeyCodeEditor(c, ctx_.keyboard, prompter_);
  return {};
}

// The code-type bits are written before the check. A failed check therefore leaves the new bits in
// the working copy, but not the lengths or the matching string. Minimum and maximum are not
// compared with each other.
bool ApplicableConditionsPage::apply() {
  const auto table = formatCodeTypes();
  bool any = false;
  for (const CodeTypeBox& b : boxes_) {
    const bool on = control(b.name).checked;
    work_.setCodeType(table[b.entry], on);
    any = any || on;
  }
  // With no box checked the page refuses, and the sheet stays open.
  if (!any) {
    prompter_.message("Error", "You must select one code type at least.", Icon::Error);
    return false;
  }
  work_.setMinLength(readNumber(control("minLength")));
  work_.setMaxLength(readNumber(control("maxLength")));
  work_.setMatchLocation(readNumber(control("matchLocation")));
  // Copies the control's bytes back into the matching-string run of kMatchBytes.
  storeKeyBytes(work_.at(format::kMatchString), format::kMatchBytes, control("matchString"));
  return true;
}

// ---------------------------------------------------------------- Field Settings

FieldSettingsPage::FieldSettingsPage(FormatRecord& work, const FormatContext& ctx,
                                     Prompter& prompter)
    : Form("Field Settings"), work_(work), ctx_(ctx), prompter_(prompter) {
  // The field count runs from 1 to kMaxFields and is entered with one digit.
  Control& count = addNumber("fieldCount", "Number of Fields :", 1, format::kMaxFields, 1);
  setNumber(count, work_.fieldCount());
  addCheck("sameLength", "Same length for all :").checked = work_.sameLengthForAll();
  Control& same =
      addNumber("sameLengthValue", "", 0, static_cast<int>(ctx_.fieldLimit()), kLengthDigits);
  setNumber(same, work_.sameLength());
  // The value box follows the checkbox, here and in onToggled.
  same.enabled = work_.sameLengthForAll();
  addGroup("directionGroup", "Field Separation Direction");
  addRadio("fromHead", "From Head", "direction").checked = !work_.fromTail();
  addRadio("fromTail", "From Tail", "direction").checked = work_.fromTail();
  for (int j = 1; j <= format::kDefinedFields; ++j)
    addButton(numbered("field%d", j), numbered("Field %d", j));
  for (int i = 1; i <= format::kAdditionalFields; ++i)
    setKeyCode(addKeyCode(numbered("additional%d", i), numbered("Additional %d :", i),
                          format::kAdditionalBytes),
               runBytes(work_.at(format::additionalAt(i)), format::kAdditionalBytes),
               ctx_.keyboard);
  // The pause runs 1 to 16 seconds and is stored as value minus one in a nibble (see apply).
  setNumber(addNumber("pause", "Pause Field Time (sec)", 1, 16, 2), work_.pauseSeconds());
  // Sets the field buttons for the loaded count before the user changes anything.
  updateFieldButtons();

  Layout& l = layoutData();
  l.columns = {
      LayoutColumn{{LayoutGroup{"", {{"fieldCount"}, {"sameLength", "sameLengthValue"}}},
                    LayoutGroup{"directionGroup", {{"fromHead", "fromTail"}}},
                    LayoutGroup{"", {{"field1", "field2", "field3", "field4", "field5"}}},
                    LayoutGroup{"", {{"pause"}}}}},
      LayoutColumn{{LayoutGroup{
          "",
          {{"additional1"}, {"additional2"}, {"additional3"}, {"additional4"}, {"additional5"}}}}},
  };
}

void FieldSettingsPage::updateFieldButtons() {
  // With n fields, the first n-1 are cut by their own rule and the last takes the rest.
  const unsigned n = control("fieldCount").number();
  // For example, n = 3 enables Field 1 and Field 2 and disables Field 3 to Field 5.
  for (int j = 1; j <= format::kDefinedFields; ++j)
    at(numbered("field%d", j)).enabled = static_cast<unsigned>(j) < n;
}

void FieldSettingsPage::onToggled(Control& c) {
  // touched_ lets the sheet apply this page even when tabShown was not reported for it.
  touched_ = true;
  if (c.name == "sameLength") at("sameLengthValue").enabled = c.checked;
}

void FieldSettingsPage::onTextChanged(Control& c) {
  touched_ = true;
  // The field buttons follow the count as it is typed.
  if (c.name == "fieldCount") updateFieldButtons();
}

ClickResult FieldSettingsPage::onClicked(Control& c) {
  touched_ = true;
  // Only the Additional controls are key codes on this page.
  if (c.kind == ControlKind::KeyCode) return openKeyCodeEditor(c, ctx_.keyboard, prompter_);
  for (int j = 1; j <= format::kDefinedFields; ++j) {
    if (c.name != numbered("field%d", j)) continue;
    ClickResult r;
    r.kind = ClickResult::Kind::OpenDialog;
    // The dialog edits field j of the same working copy, so its OK takes effect without this
    // page's apply.
    r.dialog = std::make_unique<FieldDialog>(work_, j, ctx_, prompter_);
    return r;
  }
  return {};
}

void FieldSettingsPage::apply() {
  const unsigned count = control("fieldCount").number();
  // The count is stored as count minus one in the low nibble, and the high nibble is kept. For
  // example, count 3 on byte 0xA5 gives 0xA2. A count outside 1 to kMaxFields leaves the byte as
  // it was.
  if (count >= 1 && count <= format::kMaxFields)
    work_.record[format::kFieldCount] =
        static_cast<uint8_t>((work_.record[format::kFieldCount] & 0xF0u) | (count - 1));
  // Only bit 0 (from tail) and bit 1 (same length for all) are rewritten; the other six bits are
  // kept.
  uint8_t& flags = work_.record[format::kFieldFlags];
  flags = static_cast<uint8_t>(flags & ~3u);
  if (control("fromTail").checked) flags |= 1u;
  if (control("sameLength").checked) flags |= 2u;
  work_.setSameLength(readNumber(control("sameLengthValue")));
  uint8_t& pause = work_.record[format::kPause];
  // Same nibble scheme as the count: pause 16 gives 0x0F in the low nibble, and the high nibble is
  // untouched.
  pause = static_cast<uint8_t>((pause & 0xF0u) | (readNumber(control("pause")) - 1));
  for (int i = 1; i <= format::kAdditionalFields; ++i)
    storeKeyBytes(work_.at(format::additionalAt(i)), format::kAdditionalBytes,
                  control(numbered("additional%d", i)));
}

// ---------------------------------------------------------------- Transmission Sequence

TransmissionPage::TransmissionPage(FormatRecord& work, Prompter& prompter)
    : Form("Transmission Sequence"), work_(work), prompter_(prompter), items_(work.sequence()) {
  // items_ is copied from the working copy in the initializer, so the page edits its own list
  // until apply.
  for (int j = 1; j <= format::kMaxFields; ++j)
    addButton(numbered("seqField%d", j), numbered("Field %d", j));
  for (int i = 1; i <= format::kAdditionalFields; ++i)
    addButton(numbered("seqAdditional%d", i), numbered("Additional Field %d", i));
  addButton("seqPause", "Pause");
  addButton("seqNull", "Null Character");
  addButton("seqClear", "Clear");
  addLabel("sequenceCaption", "Transmission Sequence :");
  addLabel("sequence", "").display = true;
  show();

  Layout& l = layoutData();
  l.columns = {LayoutColumn{{
      LayoutGroup{"",
                  {{"seqField1", "seqField2", "seqField3", "seqField4", "seqField5", "seqField6"},
                   {"seqAdditional1", "seqAdditional2", "seqAdditional3"},
                   {"seqAdditional4", "seqAdditional5", "seqPause", "seqNull"}}},
      LayoutGroup{"", {{"sequenceCaption"}, {"sequence"}, {"seqClear"}}},
  }}};
}

// The display label concatenates the token of each item in order.
void TransmissionPage::show() {
  std::string text;
  for (uint8_t item : items_) text += format::itemToken(item);
  at("sequence").caption = text;
}

ClickResult TransmissionPage::onClicked(Control& c) {
  touched_ = true;
  if (c.name == "seqClear") {
    // Clear empties only the page's list; the working copy changes at apply.
    items_.clear();
    show();
    return {};
  }
  uint8_t item = 0;
  // Item codes count up from the first constant of each kind: Field j is kItemField1 + j - 1, and
  // Additional i is kItemAdditional1 + i - 1.
  for (int j = 1; j <= format::kMaxFields; ++j)
    if (c.name == numbered("seqField%d", j))
      item = static_cast<uint8_t>(format::kItemField1 + j - 1);
  for (int i = 1; i <= format::kAdditionalFields; ++i)
    if (c.name == numbered("seqAdditional%d", i))
      item = static_cast<uint8_t>(format::kItemAdditional1 + i - 1);
  if (c.name == "seqPause") item = format::kItemPause;
  if (c.name == "seqNull") item = format::kItemNull;
  // A zero item means the click was not on an item button.
  if (item == 0) return {};
  // Once the list holds kSequenceItems entries, further items are refused with a warning and the
  // list stays unchanged.
  if (items_.size() >= format::kSequenceItems) {
    prompter_.message("Error", "Too many fields !!!", Icon::Warning);
    return {};
  }
  items_.push_back(item);
  show();
  return {};
}

// Replaces the whole sequence in the working copy with the page's list.
void TransmissionPage::apply() { work_.setSequence(items_); }

// ---------------------------------------------------------------- Field%d Parameters

FieldDialog::FieldDialog(FormatRecord& work, int field, const FormatContext& ctx,
                         Prompter& prompter)
    : Dialog(numbered("Field%d Parameters", field)),
      work_(work),
      field_(field),
      ctx_(ctx),
      prompter_(prompter) {
  // A stored length of zero means the field is cut by its terminating string; any other value
  // means it is cut by length.
  const unsigned length = work_.fieldLength(field_);
  addGroup("divideGroup", "Divide Field by");
  addRadio("byTerminator", "Terminating String", "divide").checked = length == 0;
  setKeyCode(addKeyCode("terminator", "", format::kTerminatorBytes),
             runBytes(work_.at(format::fieldTerminator(field_)), format::kTerminatorBytes),
             ctx_.keyboard);
  addCheck("includeTerminator", "Include Terminating String").checked =
      work_.includeTerminator(field_);
  addRadio("byLength", "Length", "divide").checked = length > 0;
  // The length box accepts 0 up to the model's field limit.
  setNumber(addNumber("length", "", 0, static_cast<int>(ctx_.fieldLimit()), kLengthDigits), length);
  updateEnabling();

  layoutData().columns = {LayoutColumn{{LayoutGroup{
      "divideGroup",
      {{"byTerminator", "terminator"}, {"includeTerminator"}, {"byLength", "length"}}}}}};
}

// Exactly one way of dividing is editable at a time, chosen by the radio buttons.
void FieldDialog::updateEnabling() {
  const bool byTerminator = control("byTerminator").checked;
  at("terminator").enabled = byTerminator;
  at("includeTerminator").enabled = byTerminator;
  at("length").enabled = !byTerminator;
}

void FieldDialog::onToggled(Control&) { updateEnabling(); }

ClickResult FieldDialog::onClicked(Control& c) {
  if (c.name == "terminator") return openKeyCodeEditor(c, ctx_.keyboard, prompter_);
  return {};
}

// The length counts only when "Length" is chosen, and a value above 32767 becomes 0. For example,
// 40000 is stored as 0. A zero length, whether typed or forced, opens next time as "Terminating
// String".
bool FieldDialog::accept() {
  unsigned length = 0;
  if (control("byLength").checked) {
    length = control("length").number();
    if (length > 32767) length = 0;
  }
  uint8_t& def = work_.record[format::fieldDefinition(field_)];
  // The whole definition byte is overwritten with only the include flag (0x80 or 0) before
  // setFieldLength runs.
  def = static_cast<uint8_t>(control("includeTerminator").checked ? 0x80u : 0u);
  work_.setFieldLength(field_, length);
  // The terminator run is stored even when the field is cut by length.
  storeKeyBytes(work_.at(format::fieldTerminator(field_)), format::kTerminatorBytes,
                control("terminator"));
  return true;
}

// ---------------------------------------------------------------- the sheet

EditingFormatSheet::EditingFormatSheet(SettingsBlock& block, int k, const FormatContext& ctx,
                                       Prompter& prompter)
    : Dialog("Configure Editing Format"),
      block_(block),
      k_(k),
      work_(FormatRecord::load(block, k, ctx.blockLength)),
      conditions_(work_, ctx, prompter),
      fields_(work_, ctx, prompter),
      transmission_(work_, prompter) {}

void EditingFormatSheet::tabShown(int index) {
  // Indexes outside 0 to 2 are ignored.
  if (index >= 0 && index < 3) shown_[index] = true;
}

bool EditingFormatSheet::accept() {
  // The pages write into the working copy in page order; the block sees it only when all pass.
  if (!conditions_.apply()) {
    // The sheet stays open on the entries that failed; the code-type boxes went into the
    // working copy, as the pages show them.
    return false;
  }
  // A page that was neither shown nor touched is not applied, so the bytes it would rewrite from
  // its controls keep their loaded values.
  if (shown_[1] || fields_.touched()) fields_.apply();
  if (shown_[2] || transmission_.touched()) transmission_.apply();
  // Writes the working copy into format k of the block, only after every applied page has
  // succeeded.
  work_.store(block_, k_);
  return true;
}

}  // namespace veltrix::editor
