// The parameter dialogs of the Symbology page as one family: a dialog is a table of controls
// bound to fields of the block (checkboxes, radio groups, lists, numbers, key-code fields), the
// shared code-length pattern, a few "enabled while" links between controls and buttons that
// open further dialogs. It loads from the block when built and writes it on OK.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editor/form.h"
#include "model/document.h"
#include "model/values.h"

namespace veltrix {
class Prompter;
}

namespace veltrix::editor {

// One radio or list entry: its text and the value it stores.
struct Choice {
  std::string text;
  int value = 0;
};
std::vector<Choice> choicesOf(const ValueList& list);

// A control bound to a field.
struct Bound {
  enum Kind { Check, Radios, List, Number, Keys };
  Kind kind = Check;
  std::string name;
  std::string caption;          // checkbox text, radio group title, list or edit label
  Field field{};                // Check, Radios, List, Number
  TextField text{};             // Keys
  std::vector<Choice> choices;  // Radios, List
  int minimum = 0, maximum = 0, fallback = 0;  // Number: range, and the value OK puts for one
                                               // outside it (ClampOrDefault)
  bool enabled = true;
  bool visible = true;
  // A disabled control: false leaves its bits as they are; true shows it unchecked (nothing
  // selected) and OK stores 0.
  bool clearWhenDisabled = false;
  // OK stores 0 while this checkbox is unchecked.
  std::string zeroUnless;
  std::string box;  // controls with the same box share one group frame
  int column = 0;
};

// A control enabled only while any of `anyOf` is checked (and its own rule allows it).
struct Follow {
  Follow(std::string t, std::vector<std::string> any, bool unchecks = false, bool opening = true)
      : target(std::move(t)), anyOf(std::move(any)), uncheck(unchecks), onOpen(opening) {}
  std::string target;
  std::vector<std::string> anyOf;
  bool uncheck = false;  // also unchecked while none is checked
  bool onOpen = true;    // false: only when the user clicks one of `anyOf`
};

// The length pair of a length-qualified code: Fixed / Max-Min radios and two edits.
struct LengthPattern {
  uint16_t at = 0;
  unsigned limit = 127;
  bool defaultsFromBlock = false;  // ClampOrDefault defaults: the DefaultBlock bytes, or else
                                   // the limit for the first and 4 for the second
  bool locked = false;             // the whole group disabled
};

class ParamDialog;

// A button that opens another dialog (enabled by a Follow when it has one).
struct DialogButton {
  DialogButton(std::string n, std::string c,
               std::function<std::unique_ptr<Dialog>(ParamDialog&)> opens, bool on = true,
               bool shown = true, std::string next = {})
      : name(std::move(n)),
        caption(std::move(c)),
        open(std::move(opens)),
        enabled(on),
        visible(shown),
        beside(std::move(next)) {}
  std::string name;
  std::string caption;
  std::function<std::unique_ptr<Dialog>(ParamDialog&)> open;
  bool enabled = true;
  bool visible = true;
  std::string beside;  // laid out after this control; empty: in the bottom row
};

struct DialogSpec {
  explicit DialogSpec(std::string title = {}) : caption(std::move(title)) {}
  std::string caption;
  std::vector<Bound> controls;
  std::optional<LengthPattern> length;
  std::vector<Follow> follows;
  std::vector<DialogButton> buttons;
  // Rules beyond the table: after loading, on a toggle, after the table is stored.
  std::function<void(ParamDialog&)> loaded;
  std::function<void(ParamDialog&, Control&)> toggled;
  std::function<void(ParamDialog&, SettingsBlock&)> stored;
  std::function<void(ParamDialog&, const std::string&, bool)> buttonClosed;
};

class ParamDialog : public Dialog {
 public:
  ParamDialog(DialogSpec spec, Document& doc, Prompter& prompter);

  bool accept() override;

  Document& doc() { return doc_; }
  Prompter& prompter() { return prompter_; }
  // The rules of a spec reach the controls by name.
  Control& ctl(std::string_view name) { return at(name); }
  // Value of a bound control as OK would store it (radio value, list data, number), or -1.
  int value(std::string_view name) const;
  // Re-evaluates the Follow links.
  void applyFollows(bool opening, const std::string& clicked = {});

  // Names of the length controls.
  static constexpr const char* kFixed = "fixedLength";
  static constexpr const char* kMaxMin = "maxMinLength";
  static constexpr const char* kFirst = "length1";
  static constexpr const char* kSecond = "length2";

 protected:
  void onToggled(Control& c) override;
  ClickResult onClicked(Control& c) override;
  void onDialogClosed(Control& c, bool accepted) override;

 private:
  void build();
  void load();
  void relabelLengths();
  void store(SettingsBlock& b);
  std::string radioName(const Bound& r, std::size_t i) const;

  DialogSpec spec_;
  Document& doc_;
  Prompter& prompter_;
};

}  // namespace veltrix::editor
