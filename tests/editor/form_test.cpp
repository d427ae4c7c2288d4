/*
 * Tests Form's generic action protocol through a small Probe form. Each action returns the names
 * of the controls it changed, and controls that are disabled or hidden ignore user input. Typing
 * into number fields is filtered and clamped to the range, and text edits are cut by whole UTF-8
 * characters.
 */
#include "editor/form.h"

#include <gtest/gtest.h>

namespace veltrix::editor::test {
namespace {

// A small form with one dependant rule, to check the generic action protocol.
class Probe : public Form {
 public:
  // Duration starts disabled and radio "a" starts checked. takeChanges() at the end discards what
  // the constructor recorded, so the first test action reports only its own effects.
  Probe() : Form("Probe") {
    addCheck("led", "Good Read LED");
    addNumber("duration", "", 1, 254, 3, "x 10 ms").enabled = false;
    addRadio("a", "A", "side").checked = true;
    addRadio("b", "B", "side");
    addCombo("mode", "Mode :", {{"One", 1}, {"Three", 3}});
    layoutData().columns = {LayoutColumn{{LayoutGroup{"", {{"led", "duration"}}}}}};
    takeChanges();
  }
  int selections = 0, reallyChanged = 0;

 protected:
  // The one dependant rule: duration's enabled flag follows led, so toggling led reports both
  // names.
  void onToggled(Control& c) override {
    if (c.name == "led") at("duration").enabled = c.checked;
  }
  // Counts every selection and, separately, those that really changed it; two equal selects give 2
  // and 1.
  void onSelected(Control&, bool changed) override {
    ++selections;
    reallyChanged += changed;
  }
};

TEST(Form, ActionsReportTheControlsTheyChanged) {
  Probe f;
  EXPECT_EQ(f.toggle("led"), (std::vector<std::string>{"led", "duration"}));
  EXPECT_TRUE(f.control("duration").enabled);
  EXPECT_EQ(f.setChecked("led", true), std::vector<std::string>{});  // already checked

  EXPECT_EQ(f.setChecked("b", true), (std::vector<std::string>{"a", "b"}));
  EXPECT_FALSE(f.control("a").checked);
  // A radio is turned off only when another radio in its group is checked.
  EXPECT_TRUE(f.setChecked("b", false).empty());  // radios are only ever switched on

  f.select("mode", 1);
  f.select("mode", 1);
  EXPECT_EQ(f.selections, 2);
  EXPECT_EQ(f.reallyChanged, 1);
  // Index 2 is past the two items, so nothing changes and the selection stays on "Three" (data 3).
  EXPECT_TRUE(f.select("mode", 2).empty());  // no such item
  EXPECT_EQ(f.control("mode").selectedData(), 3);
  EXPECT_TRUE(f.takeChanges().empty());
  EXPECT_EQ(f.controls().front()->name, "led");
  EXPECT_THROW(f.control("nothing"), std::out_of_range);
}

TEST(Form, DisabledOrHiddenControlsIgnoreTheUser) {
  Probe f;
  // Duration is still disabled because led was never checked, so the typed text is dropped.
  EXPECT_TRUE(f.setText("duration", "12").empty());
  EXPECT_EQ(f.control("duration").text, "");
  EXPECT_TRUE(f.toggle("nothing").empty());
}

// Per the cases, clampTyped drops non-digits ("1x2" and "-5") and cuts to maxChars ("2540" becomes
// "254"). It then clamps into 1-254, so "999" becomes "254" and "0" becomes "1"; empty text stays
// empty.
TEST(Form, TypingClampsToTheRange) {
  Control c;
  c.minimum = 1;
  c.maximum = 254;
  c.maxChars = 3;
  struct Case {
    const char* typed;
    const char* shown;
  } cases[] = {
      {"12", "12"}, {"255", "254"}, {"999", "254"},  {"0", "1"},
      {"", ""},     {"1x2", "12"},  {"2540", "254"}, {"-5", "5"},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(clampTyped(c, cases[i].typed), cases[i].shown) << "case " << i;
}

// maxChars counts UTF-8 characters, not bytes: with a limit of 1, the two-byte é and the
// three-byte euro sign are kept whole. A limit of 0 leaves text uncut.
TEST(Form, TextEditsKeepWholeCharactersUpToTheLimit) {
  Control c;
  c.kind = ControlKind::Text;
  c.maxChars = 1;
  struct Case {
    const char* typed;
    const char* shown;
  } cases[] = {
      {"", ""},
      {"a", "a"},
      {"ab", "a"},
      {"\xC3\xA9x", "\xC3\xA9"},
      {"\xE2\x82\xAC"
       "1",
       "\xE2\x82\xAC"},
      // A lead byte after a character starts the next one: it is no continuation.
      {"\xC3\xA9\xC3\xA9", "\xC3\xA9"},
      {"\xE2\x82\xAC\xC3\xA9", "\xE2\x82\xAC"},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(cutTyped(c, cases[i].typed), cases[i].shown) << "case " << i;
  c.maxChars = 0;
  EXPECT_EQ(cutTyped(c, "12 ab"), "12 ab");
}

}  // namespace
}  // namespace veltrix::editor::test
