// Table-driven page tests: (model, block bits, user actions) -> control states and bits after OK.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actions.h"
#include "harness.h"

namespace veltrix::editor::test {

struct Bits {
  Field field;
  unsigned value;
};

// A control state to check; -1 leaves that part unchecked.
struct State {
  State(std::string c, int v = -1, int e = -1, int k = -1, std::string text = {})
      : control(std::move(c)), visible(v), enabled(e), checked(k), shown(std::move(text)) {}
  std::string control;
  int visible, enabled, checked;
  std::string shown;  // combo: selected text; number: edit text
};

struct Case {
  int model;
  std::vector<Bits> before;  // written to the block before the sheet opens
  std::vector<Action> actions;
  std::vector<State> states;  // after the actions, before OK
  std::vector<Bits> after;    // after OK
};

inline void checkStates(const Form& f, const std::vector<State>& states, std::size_t n) {
  for (const State& s : states) {
    const Control& c = f.control(s.control);
    if (s.visible >= 0) {
      EXPECT_EQ(c.visible, s.visible == 1) << "case " << n << " " << s.control;
    }
    if (s.enabled >= 0) {
      EXPECT_EQ(c.enabled, s.enabled == 1) << "case " << n << " " << s.control;
    }
    if (s.checked >= 0) {
      EXPECT_EQ(c.checked, s.checked == 1) << "case " << n << " " << s.control;
    }
    if (!s.shown.empty()) {
      const std::string shown = c.kind == ControlKind::Combo ? selectedText(f, s.control) : c.text;
      EXPECT_EQ(shown, s.shown) << "case " << n << " " << s.control;
    }
  }
}

inline void runCases(const std::vector<Case>& cases, int pageIndex) {
  for (std::size_t n = 0; n < cases.size(); ++n) {
    const Case& k = cases[n];
    Harness h(k.model);
    for (const Bits& b : k.before) h.doc.block.set(b.field, b.value);
    SettingsSheet& s = h.open();
    Page& p = *s.show(pageIndex);
    std::string why;
    EXPECT_TRUE(run(p, k.actions, &why)) << "case " << n << ": " << why;
    checkStates(p, k.states, n);
    s.ok();
    for (const Bits& b : k.after)
      EXPECT_EQ(h.doc.block.get(b.field), b.value)
          << "case " << n << " byte " << b.field.byte << " bit " << int(b.field.firstBit);
  }
}

}  // namespace veltrix::editor::test
