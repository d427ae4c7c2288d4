// View-model of a dialog or property page: named controls with their state, and the user
// actions a front end forwards to it. A front end lays the controls out (see Layout), binds one
// widget per control by name, forwards what the user does to toggle/select/setText/click, and
// repaints the controls each action reports as changed. It holds no rules of its own.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace veltrix {
class Prompter;
}

namespace veltrix::editor {

enum class ControlKind {
  Label,     // static text
  GroupBox,  // a frame with a title; the layout says which controls it holds
  CheckBox,
  Radio,    // one of the radios sharing `radioGroup`
  Combo,    // drop-down list; every item carries data
  Number,   // edit box for an unsigned decimal with an up-down control
  Text,     // edit box for free text of at most `maxChars` characters
  KeyCode,  // read-only edit showing key-code text; clicking it opens the grid editor
  Button,
  List,  // list box of `items`; `rows` holds the selected rows (several when `multiSelect`)
  // Drop-down list whose edit also takes free text: `text` is what the edit shows, `selection`
  // the item it names (-1 when the text names none).
  EditCombo,
};

struct ComboItem {
  std::string text;
  int data = 0;
  bool operator==(const ComboItem&) const = default;
};
// Items whose data is their position: 0, 1, 2, ... in the order given.
std::vector<ComboItem> indexItems(std::initializer_list<const char*> texts);

// One control. Combo, Number and KeyCode controls show `caption` as their label in front of the
// box and `unit` behind it; both labels share the control's visible and enabled state.
struct Control {
  std::string name;  // stable identifier the front end binds by
  ControlKind kind = ControlKind::Label;
  std::string caption;
  std::string unit;
  bool visible = true;
  bool enabled = true;

  bool checked = false;      // CheckBox, Radio
  bool opensDialog = false;  // CheckBox: a click goes to click(), which may open a dialog
  std::string radioGroup;    // Radio
  bool tab = false;          // Radio: drawn as a tab of the form's tab control, above the rest
  // Button: drawn as this standard icon ("add", "up", "down") instead of its caption, which
  // becomes its tooltip and accessible name.
  std::string icon;
  bool display = false;     // Label: a read-only display (a sunken box) that wraps, never widens
  bool wrap = false;        // Label: wraps at the width it is given, never widens the window
  std::string placeholder;  // Text, EditCombo: grey hint shown while the edit is empty
  // Laid out in the cell of that control of its row: the two are shown one at a time.
  std::string sameCellAs;

  std::vector<ComboItem> items;  // Combo
  int selection = -1;            // Combo: -1 shows no entry

  std::string text;  // Number, Text: the edit's text (UTF-8); KeyCode: the key-code text shown
  int minimum = 0;   // Number: up-down range, also the typing clamp
  int maximum = 0;
  int maxChars = 0;    // Number, Text: text limit in characters
  int widthChars = 0;  // Text: the edit's width in characters when narrower than its limit

  std::vector<int> rows;     // List: selected rows, ascending
  bool multiSelect = false;  // List

  std::vector<uint8_t> bytes;  // KeyCode: the field's bytes (up to the first zero)
  int capacity = 0;            // KeyCode: bytes the field holds
  bool highlighted = false;    // KeyCode: painted as a solid blue block while edited

  bool operator==(const Control&) const = default;

  // Combo: the data of the selected item, or `none` when nothing is selected.
  int selectedData(int none = -1) const;
  // Number: the value the text reads as (an empty text reads as 0).
  unsigned number() const;
};

// Where each control sits. A page is a set of columns; a column holds groups; a group holds rows
// of control names, laid out left to right. `box` names the GroupBox control that frames the
// group (empty: no frame). Buttons are laid out as a row of their own.
struct LayoutGroup {
  std::string box;
  std::vector<std::vector<std::string>> rows;
  // Each row is a line of its own across the group, not cut into the columns of the rows around
  // it (a path edit and its Browse under a row of captions and radios).
  bool lines = false;
};
struct LayoutColumn {
  std::vector<LayoutGroup> groups;
};
struct Layout {
  // Rows across the whole width, above the columns (a tab control's tabs go here: the columns
  // are then the tabs' pane).
  std::vector<std::vector<std::string>> header;
  std::vector<LayoutColumn> columns;
  // Groups across the whole width, below the columns.
  std::vector<LayoutGroup> footer;
  std::vector<std::string> buttons;  // bottom row of the page or dialog
};

class Dialog;

// What a click asks of the front end.
struct ClickResult {
  enum class Kind {
    Handled,     // the view-model did all there is to do
    OpenDialog,  // show `dialog` modally, then call dialogClosed()
  };
  Kind kind = Kind::Handled;
  std::unique_ptr<Dialog> dialog;
  std::vector<std::string> changed;  // controls whose state the click changed
};

class Form {
 public:
  explicit Form(std::string caption);
  virtual ~Form();
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  const std::string& caption() const { return caption_; }
  // Every control in layout order.
  std::vector<const Control*> controls() const;
  // The control of that name; throws std::out_of_range for an unknown name.
  const Control& control(std::string_view name) const;
  bool has(std::string_view name) const;
  const Layout& layout() const { return layout_; }

  // User actions. Each runs the form's rules and returns the names of the controls whose state
  // changed (the acted-on control included), in layout order. Actions on an unknown, hidden or
  // disabled control change nothing.
  std::vector<std::string> setChecked(std::string_view name, bool checked);
  std::vector<std::string> toggle(std::string_view name);
  std::vector<std::string> select(std::string_view name, int index);
  // Selects the item with that text; an unknown text changes nothing.
  std::vector<std::string> selectText(std::string_view name, std::string_view text);
  std::vector<std::string> setText(std::string_view name, std::string_view text);
  // Number: the up-down arrows, `steps` steps up (negative: down).
  std::vector<std::string> step(std::string_view name, int steps);
  // List: selects these rows (out-of-range rows are dropped; a single-selection list keeps the
  // last). activate() is a double-click on the selected rows.
  std::vector<std::string> selectRows(std::string_view name, std::vector<int> rows);
  std::vector<std::string> activate(std::string_view name);
  // A button, a key-code field or a checkbox marked `opensDialog` was clicked.
  ClickResult click(std::string_view name);
  // What a click on a button would open were it usable, to name the dialog behind a disabled or
  // hidden button. The form's own click handling runs: call it on a throw-away copy only.
  ClickResult probeClick(std::string_view name);
  // The dialog opened by a click on `name` was closed (accepted = by OK).
  std::vector<std::string> dialogClosed(std::string_view name, bool accepted);

  // Controls changed since the last call (or since construction), for front ends that repaint
  // after something other than a user action (fill, reset).
  std::vector<std::string> takeChanges();

 protected:
  Control& add(Control c);
  Control& addLabel(std::string name, std::string caption);
  Control& addGroup(std::string name, std::string caption);
  Control& addCheck(std::string name, std::string caption);
  Control& addRadio(std::string name, std::string caption, std::string group);
  Control& addCombo(std::string name, std::string caption, std::vector<ComboItem> items);
  Control& addNumber(std::string name, std::string caption, int minimum, int maximum, int maxChars,
                     std::string unit = {});
  Control& addText(std::string name, std::string caption, int maxChars);
  Control& addKeyCode(std::string name, std::string caption, int capacity);
  Control& addButton(std::string name, std::string caption);
  Control& addList(std::string name, std::string caption, bool multiSelect);
  Control& addEditCombo(std::string name, std::string caption, std::vector<ComboItem> items);
  Control& at(std::string_view name);
  Layout& layoutData() { return layout_; }

  // Hooks for the rules; the defaults do nothing.
  virtual void onToggled(Control&) {}
  // `changed` is false when the user picked the item that was already selected.
  virtual void onSelected(Control&, bool /*changed*/) {}
  virtual void onTextChanged(Control&) {}
  // Number: the default steps within `minimum`..`maximum` and reports it as typed text.
  virtual void onStepped(Control& c, int steps);
  virtual void onRowsSelected(Control&) {}
  virtual void onActivated(Control&) {}
  virtual ClickResult onClicked(Control&) { return {}; }
  virtual void onDialogClosed(Control&, bool /*accepted*/) {}

 private:
  std::vector<std::string> changedSince(const std::vector<Control>& before) const;
  std::vector<Control> snapshot() const;

  std::string caption_;
  std::deque<Control> controls_;  // deque: references stay valid as controls are added
  std::map<std::string, std::size_t, std::less<>> index_;
  Layout layout_;
  std::vector<Control> published_;
};

// A modal parameter dialog over a page.
class Dialog : public Form {
 public:
  using Form::Form;
  // OK: writes the dialog's controls to their destination and returns true, or tells the user
  // why not and returns false (the dialog stays open).
  virtual bool accept() = 0;
  // Cancel: writes nothing.
  virtual void reject() {}
  // Caption of the OK button.
  virtual std::string okCaption() const { return "OK"; }
  // Whether OK may be pressed now (asked again after every action); accept() refuses meanwhile.
  virtual bool okEnabled() const { return true; }
  // Dialogs that end only by OK, Escape or the close box have no Cancel button.
  virtual bool hasCancel() const { return true; }
  // A dialog that OK leads on to (asked once, after accept() succeeded): the front end shows it
  // in this one's place, and the click that opened the first counts as accepted only when the
  // last one of the chain is. nullptr: none.
  virtual std::unique_ptr<Dialog> next() { return nullptr; }

  // A grid of named cells beside the controls (the key-code grid editor has one; other dialogs
  // have 0 rows). The grid's shape and names may change with any action, so a front end
  // repaints it after each. A click returns the controls it changed, like the other actions.
  virtual int gridRows() const { return 0; }
  virtual int gridColumns() const { return 0; }
  virtual std::string gridCell(int /*row*/, int /*column*/) const { return {}; }
  virtual std::vector<std::string> clickGridCell(int /*row*/, int /*column*/) { return {}; }

  // A dialog that is itself a tabbed property sheet (the editing format sheet) shows these forms
  // as its tabs, each under its own caption, above the dialog's own buttons. Ordinary dialogs
  // have none. The forms stay owned by the dialog; accept() and reject() cover all of them.
  virtual std::vector<Form*> tabs() { return {}; }
  // The front end shows tab i (the sheet opens on tab 0); a tab applies on OK once shown.
  virtual void tabShown(int /*index*/) {}
};

// Number edits: fills the text from a value, and the typing clamp of a text the user typed.
void setNumber(Control& c, unsigned value);
// Keeps the digits, cuts the text to the control's limit and replaces a value above the maximum
// by the maximum and one below the minimum by the minimum. An empty text stays empty.
std::string clampTyped(const Control& c, std::string_view typed);

// Text edits: the typed text cut to the control's limit, counted in characters (not bytes).
std::string cutTyped(const Control& c, std::string_view typed);

// Combos: selects the item whose data equals `data`; when none does, selects `fallback`
// (-1 shows no entry).
void selectByData(Control& c, int data, int fallback = -1);

}  // namespace veltrix::editor
