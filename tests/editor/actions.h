// User actions as data, so that view-model tests read as tables of (model, actions) -> result.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "editor/form.h"
#include "editor/grid_editor.h"

namespace veltrix::editor::test {

struct Action {
  enum Kind { Toggle, Check, Uncheck, Select, Type, Click } kind;
  std::string control;
  std::string value;  // Select: the item's text; Type: the text typed
};

inline Action toggle(std::string c) { return {Action::Toggle, std::move(c), {}}; }
inline Action check(std::string c) { return {Action::Check, std::move(c), {}}; }
inline Action uncheck(std::string c) { return {Action::Uncheck, std::move(c), {}}; }
inline Action pick(std::string c, std::string item) {
  return {Action::Select, std::move(c), std::move(item)};
}
inline Action type(std::string c, std::string text) {
  return {Action::Type, std::move(c), std::move(text)};
}
inline Action click(std::string c) { return {Action::Click, std::move(c), {}}; }

// Runs the actions; returns false (with the failing action in `why`) when one of them found
// its control missing, hidden or disabled, or an item missing.
inline bool run(Form& f, const std::vector<Action>& actions, std::string* why = nullptr) {
  for (const Action& a : actions) {
    bool ok = f.has(a.control);
    if (ok) {
      const Control& c = f.control(a.control);
      ok = c.visible && c.enabled;
      if (ok) switch (a.kind) {
          case Action::Toggle:
            f.toggle(a.control);
            break;
          case Action::Check:
            f.setChecked(a.control, true);
            break;
          case Action::Uncheck:
            f.setChecked(a.control, false);
            break;
          case Action::Select:
            ok = !f.selectText(a.control, a.value).empty() ||
                 (c.selection >= 0 &&
                  c.items[static_cast<std::size_t>(c.selection)].text == a.value);
            break;
          case Action::Type:
            f.setText(a.control, a.value);
            break;
          case Action::Click:
            f.click(a.control);
            break;
        }
    }
    if (!ok) {
      if (why) *why = "cannot act on " + a.control + (a.value.empty() ? "" : " (" + a.value + ")");
      return false;
    }
  }
  return true;
}

// Edits a key-code field through the grid editor: clears it, clicks the codes' cells, OK.
inline void editField(Form& f, const std::string& name, std::initializer_list<uint8_t> codes) {
  ClickResult r = f.click(name);
  ASSERT_EQ(r.kind, ClickResult::Kind::OpenDialog) << name;
  auto& grid = static_cast<GridEditor&>(*r.dialog);
  grid.click("clear");
  for (uint8_t c : codes) grid.clickCell(c / GridEditor::kColumns, c % GridEditor::kColumns);
  ASSERT_TRUE(grid.accept());
  f.dialogClosed(name, true);
}

inline std::string selectedText(const Form& f, const std::string& name) {
  const Control& c = f.control(name);
  if (c.selection < 0) return {};
  return c.items[static_cast<std::size_t>(c.selection)].text;
}

inline std::vector<std::string> itemTexts(const Form& f, const std::string& name) {
  std::vector<std::string> out;
  for (const auto& i : f.control(name).items) out.push_back(i.text);
  return out;
}

}  // namespace veltrix::editor::test
