/*
 * Runs recipes of PATH=VALUE assignments against the settings sheet, lists every reachable control
 * with the path that names it, and writes a recipe for how a document differs from factory
 * settings. A path names a page by tab caption or template name, then the buttons or tabs that
 * lead into dialogs, then a control by stable name or caption. A Runner keeps one sheet and a
 * stack of open dialogs, reuses what a new path shares with that stack and closes the rest with
 * OK. Every action that succeeds is logged, so Scratch can replay the log on a copy; dialog
 * titles, state explanations and listings are all worked out on such copies.
 */
#include "editor/script.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <set>

#include "base/people.h"
#include "editor/grid_editor.h"
#include "editor/sheet.h"
#include "model/keycodes.h"
#include "model/models.h"

namespace veltrix::editor {

namespace {

// ---------------------------------------------------------------------------------------------
// Names

std::string trim(std::string_view s) {
  std::size_t b = 0, e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
  return std::string(s.substr(b, e - b));
}

// A caption as the user reads it: no accelerator marks, no trailing ':' or '...'.
std::string cleanCaption(std::string_view caption) {
  std::string s;
  // "&&" keeps one '&' and a lone '&' is dropped, so "Save && E&xit" reads "Save & Exit".
  for (std::size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&') {
      if (i + 1 < caption.size() && caption[i + 1] == '&') s += caption[++i];
      continue;
    }
    s += caption[i];
  }
  s = trim(s);
  // Only one suffix is stripped, "..." before ':', so "Name:..." ends as "Name:".
  if (s.size() >= 3 && s.compare(s.size() - 3, 3, "...") == 0)
    s = trim(s.substr(0, s.size() - 3));
  else if (!s.empty() && s.back() == ':')
    s = trim(s.substr(0, s.size() - 1));
  return s;
}

// The user's text as an error message repeats it: control characters written as escapes (a
// recipe line must not retitle or clear the terminal it is reported on) and at most
// kEchoedChars characters, so a huge line is not repeated whole.
constexpr std::size_t kEchoedChars = 200;
std::string echoed(std::string_view s) {
  std::string out;
  std::size_t chars = 0;
  for (const char ch : s) {
    const auto c = static_cast<unsigned char>(ch);
    // Counts characters, not bytes: UTF-8 continuation bytes (10xxxxxx) are not counted, so the
    // cut never splits a multi-byte character. When the 201st character starts, an ellipsis
    // replaces the rest.
    if ((c & 0xC0) != 0x80 && chars++ == kEchoedChars) return out + "\u2026";
    if (c >= 0x20 && c != 0x7F) {
      out += ch;
    } else {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\x%02x", c);
      // Newline, CR and tab get their short escapes; other control bytes and DEL become \xNN, e.g.
      // ESC as \x1b.
      out += c == '\n' ? "\\n" : c == '\r' ? "\\r" : c == '\t' ? "\\t" : escape;
    }
  }
  return out;
}

// Puts a backslash before each '/', so a caption containing a slash stays one element under
// splitPath's "\/" rule.
std::string escapeElement(std::string_view s) {
  std::string out;
  for (char c : s) {
    if (c == '/') out += '\\';
    out += c;
  }
  return out;
}

// Levenshtein distance kept in one rolling row. row[j] holds the distance from a's first i
// characters to b's first j, and diag carries the previous row's row[j-1]. E.g. "beep" and "bep"
// give 1.
std::size_t distance(const std::string& a, const std::string& b) {
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diag = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t up = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diag + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diag = up;
    }
  }
  return row[b.size()];
}

// The few candidates nearest to what was typed: each shown as `display` and compared by the
// nearest of its `keys`.
struct Candidate {
  std::string display;
  std::vector<std::string> keys;
};

// Both sides are compared through matchKey, so case, accelerators and a trailing ':' do not count.
// Each display text is ranked once, by the smallest distance over its keys. The five closest are
// joined, with ties kept in input order by stable_sort. With no candidates the result is "none".
std::string nearest(const std::string& typed, const std::vector<Candidate>& candidates) {
  const std::string key = matchKey(typed);
  std::vector<std::pair<std::size_t, std::string>> ranked;
  std::set<std::string> seen;
  for (const auto& c : candidates) {
    if (!seen.insert(c.display).second) continue;
    std::size_t best = std::string::npos;
    for (const auto& k : c.keys) best = std::min(best, distance(key, matchKey(k)));
    ranked.push_back({best, c.display});
  }
  std::stable_sort(ranked.begin(), ranked.end(),
                   [](const auto& x, const auto& y) { return x.first < y.first; });
  if (ranked.size() > 5) ranked.resize(5);
  std::string out;
  for (const auto& r : ranked) out += (out.empty() ? "" : ", ") + r.second;
  return out.empty() ? "none" : out;
}

// Each text is shown quoted and compared only with itself.
std::string nearest(const std::string& typed, const std::vector<std::string>& texts) {
  std::vector<Candidate> c;
  for (const auto& t : texts) c.push_back({"\"" + t + "\"", {t}});
  return nearest(typed, c);
}

// "Caption#3" -> ("Caption", 3); no or malformed suffix -> (text, 0).
std::pair<std::string, int> splitOrdinal(const std::string& element) {
  const auto hash = element.rfind('#');
  // A leading '#', a bare trailing '#', any non-digit after it, or a number above 9999 leaves the
  // text whole with ordinal 0. E.g. "Beep#2" gives ("Beep", 2) but "#2" gives ("#2", 0).
  if (hash == std::string::npos || hash + 1 >= element.size() || hash == 0) return {element, 0};
  int n = 0;
  for (std::size_t i = hash + 1; i < element.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(element[i]))) return {element, 0};
    n = n * 10 + (element[i] - '0');
    if (n > 9999) return {element, 0};
  }
  return {element.substr(0, hash), n};
}

// These words are the kinds shown in listings and named in errors; changedRecipe tests against
// "combo" and "button".
const char* kindName(ControlKind k) {
  switch (k) {
    case ControlKind::CheckBox:
      return "check";
    case ControlKind::Radio:
      return "radio";
    case ControlKind::Combo:
      return "combo";
    case ControlKind::Number:
      return "number";
    case ControlKind::Text:
      return "text";
    case ControlKind::KeyCode:
      return "keycode";
    case ControlKind::Button:
      return "button";
    case ControlKind::Label:
      return "label";
    case ControlKind::GroupBox:
      return "group";
    case ControlKind::List:
      return "list";
    case ControlKind::EditCombo:
      return "editcombo";
  }
  return "";
}

// Labels and group boxes take no value; caption matching and listings skip them.
bool settable(ControlKind k) { return k != ControlKind::Label && k != ControlKind::GroupBox; }

// Uppercase digit pairs separated by spaces, e.g. {0x1B, 0x5A} gives "1B 5A", the form parseHex
// reads back.
std::string hexBytes(const std::vector<uint8_t>& bytes) {
  static const char* digits = "0123456789ABCDEF";
  std::string out;
  for (uint8_t b : bytes) {
    if (!out.empty()) out += ' ';
    out += digits[b >> 4];
    out += digits[b & 15];
  }
  return out;
}

// A control's value as an assignment takes it.
std::string valueText(const Control& c) {
  // Gives the text an assignment would use for the current state. A combo gives its selected
  // item's text, or empty when the selection is out of range. A list gives its selected rows'
  // texts joined by ", ", and a key code gives its hex bytes.
  switch (c.kind) {
    case ControlKind::CheckBox:
    case ControlKind::Radio:
      return c.checked ? "on" : "off";
    case ControlKind::Combo:
      if (c.selection < 0 || c.selection >= static_cast<int>(c.items.size())) return "";
      return c.items[static_cast<std::size_t>(c.selection)].text;
    case ControlKind::Number:
    case ControlKind::Text:
      return c.text;
    case ControlKind::KeyCode:
      return hexBytes(c.bytes);
    case ControlKind::Button:
      return "[button]";
    case ControlKind::List: {
      std::string out;
      for (int r : c.rows)
        if (r >= 0 && r < static_cast<int>(c.items.size()))
          out += (out.empty() ? "" : ", ") + c.items[static_cast<std::size_t>(r)].text;
      return out;
    }
    default:
      return "";
  }
}

// A list's value: the rows whose item texts it names, separated by ','; false when one names no
// item. An empty value selects nothing.
bool listRows(const Control& c, const std::string& value, std::vector<int>& rows) {
  rows.clear();
  std::size_t from = 0;
  // Splits on ',' only, and each piece is compared through matchKey, which ignores case and
  // surrounding spaces. A trailing comma leaves an empty last piece, which must match an item too.
  while (from <= value.size() && !value.empty()) {
    const std::size_t comma = std::min(value.find(',', from), value.size());
    const std::string key = matchKey(value.substr(from, comma - from));
    int found = -1;
    for (std::size_t i = 0; i < c.items.size() && found < 0; ++i)
      if (matchKey(c.items[i].text) == key) found = static_cast<int>(i);
    if (found < 0) return false;
    rows.push_back(found);
    from = comma + 1;
  }
  return true;
}

// ---------------------------------------------------------------------------------------------
// Controls of a form in layout order, with the caption each is known by

struct Named {
  const Control* control;
  std::string caption;  // own caption, or the label's beside it
  // True when the caption came from a neighbouring control rather than the control itself.
  bool borrowed;
};

// Walks the layout in reading order: each group's box, its rows, then the button row. Controls the
// layout does not name come last. seen keeps each control to one entry, and this order is the one
// Caption#N counts in.
std::vector<Named> namedControls(const Form& form) {
  std::vector<Named> out;
  std::set<std::string> seen;
  auto addRow = [&](const std::vector<std::string>& row) {
    for (std::size_t i = 0; i < row.size(); ++i) {
      if (!form.has(row[i]) || !seen.insert(row[i]).second) continue;
      const Control& c = form.control(row[i]);
      std::string caption = cleanCaption(c.caption);
      bool borrowed = false;
      if (caption.empty()) {
        // A control without a caption is named by the label beside it (a static label of its
        // row first, else whatever captioned control precedes it).
        const Control* beside = nullptr;
        // Scans leftwards from the control. The nearest captioned label wins; failing a label, the
        // nearest captioned control of any kind is used.
        for (std::size_t j = i; j-- > 0;) {
          if (!form.has(row[j])) continue;
          const Control& o = form.control(row[j]);
          if (cleanCaption(o.caption).empty()) continue;
          if (o.kind == ControlKind::Label) {
            beside = &o;
            break;
          }
          if (!beside) beside = &o;
        }
        if (beside) {
          caption = cleanCaption(beside->caption);
          borrowed = true;
        }
      }
      out.push_back({&c, caption, borrowed});
    }
  };
  const Layout& l = form.layout();
  for (const auto& column : l.columns)
    for (const auto& group : column.groups) {
      // The group box is entered as a row of its own, so it comes before its rows.
      if (!group.box.empty()) addRow({group.box});
      for (const auto& row : group.rows) addRow(row);
    }
  addRow(l.buttons);
  for (const Control* c : form.controls())
    if (!seen.count(c->name)) addRow({c->name});
  return out;
}

// "Inter-Character Delay (0 ~ 254 ms)" -> "Inter-Character Delay": a range hint at the end of a
// caption may be left out of a path.
std::string withoutHint(const std::string& caption) {
  const std::string c = cleanCaption(caption);
  // Only a trailing parenthesis counts, and the cut is at the last " (": "Delay (ms) (0 ~ 254)"
  // becomes "Delay (ms)".
  if (c.empty() || c.back() != ')') return c;
  const auto open = c.rfind(" (");
  return open == std::string::npos ? c : trim(c.substr(0, open));
}

// The controls a path element names (by stable name, or by caption with an optional #N).
std::vector<const Named*> matchElement(const std::vector<Named>& named, const std::string& element,
                                       bool buttonsOnly) {
  std::vector<const Named*> out;
  // A stable-name match wins outright and returns that one control, even a label. Only when no
  // name matches are captions tried, with or without a range hint.
  const std::string key = matchKey(element);
  for (const Named& n : named)
    if (matchKey(n.control->name) == key &&
        (!buttonsOnly || n.control->kind == ControlKind::Button))
      return {&n};
  auto [base, ordinal] = splitOrdinal(element);
  const std::string baseKey = matchKey(base);
  for (const Named& n : named) {
    if (buttonsOnly && n.control->kind != ControlKind::Button) continue;
    if (!settable(n.control->kind)) continue;
    if (n.caption.empty()) continue;
    const std::string& want = ordinal ? baseKey : key;
    if (matchKey(n.caption) == want || matchKey(withoutHint(n.caption)) == want) out.push_back(&n);
  }
  // With #N, the Nth caption match in layout order is taken, counting from 1. An N beyond the
  // matches gives no control.
  if (ordinal) {
    if (ordinal > static_cast<int>(out.size())) return {};
    return {out[static_cast<std::size_t>(ordinal - 1)]};
  }
  return out;
}

// The path element that names a control without regard to its state: its caption when that
// caption names it alone (own captions before borrowed ones), "Caption#N" for shared button
// captions, else its stable name.
std::string elementFor(const std::vector<Named>& named, const Named& n, bool buttonsOnly) {
  if (n.caption.empty()) return n.control->name;
  auto all = matchElement(named, n.caption, buttonsOnly);
  std::vector<const Named*> own;
  for (const Named* m : all)
    if (!m->borrowed) own.push_back(m);
  // A borrowed caption must be unique among all matches. An own caption need only be unique among
  // the own ones, because assign narrows shared captions to own captions.
  const auto& pool = own.empty() || n.borrowed ? all : own;
  if (pool.size() == 1 && pool[0] == &n) return escapeElement(n.caption);
  // Buttons that share a caption get their 1-based position among the matching buttons, the count
  // matchElement uses for #N. Other shared captions fall back to the stable name.
  if (n.control->kind == ControlKind::Button && !n.borrowed) {
    int index = 0;
    for (const Named* m : all) {
      ++index;
      if (m == &n) return escapeElement(n.caption) + "#" + std::to_string(index);
    }
  }
  return n.control->name;
}

// ---------------------------------------------------------------------------------------------
// Values

std::optional<bool> parseSwitch(const std::string& v) {
  // Compared through matchKey, so "ON" and "Yes" count; any other word gives no value.
  const std::string k = matchKey(v);
  if (k == "on" || k == "1" || k == "true" || k == "yes") return true;
  if (k == "off" || k == "0" || k == "false" || k == "no") return false;
  return std::nullopt;
}

bool parseDecimal(const std::string& v, long& out) {
  const std::string t = trim(v);
  // At most nine digits, so the value stays below 10^9 and fits any long. There is no sign, so a
  // negative number is refused.
  if (t.empty() || t.size() > 9) return false;
  out = 0;
  for (char c : t) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    out = out * 10 + (c - '0');
  }
  return true;
}

// Whitespace may appear anywhere, even inside a byte. An odd count of digits or any non-hex
// character fails with out untouched. Empty input succeeds with no bytes.
bool parseHex(const std::string& v, std::vector<uint8_t>& out) {
  std::string digits;
  for (char c : v) {
    if (std::isspace(static_cast<unsigned char>(c))) continue;
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    digits += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  if (digits.size() % 2) return false;
  out.clear();
  for (std::size_t i = 0; i < digits.size(); i += 2)
    out.push_back(static_cast<uint8_t>(std::stoi(digits.substr(i, 2), nullptr, 16)));
  return true;
}

// Whether a value reads as something a control of that kind takes (to tell apart a checkbox
// and the number that borrows its caption).
bool accepts(const Control& c, const std::string& value) {
  long n = 0;
  std::vector<uint8_t> bytes;
  switch (c.kind) {
    case ControlKind::CheckBox:
    case ControlKind::Radio:
      return parseSwitch(value).has_value();
    case ControlKind::Number:
      return parseDecimal(value, n);
    case ControlKind::Text:
      return true;
    case ControlKind::KeyCode:
      return parseHex(value, bytes);
    case ControlKind::Button:
      return matchKey(value) == "click";
    case ControlKind::List: {
      std::vector<int> rows;
      return listRows(c, value, rows);
    }
    case ControlKind::Combo: {
      const std::string k = matchKey(value);
      // Any "#..." form is accepted here without checking its number; assign checks it afterwards.
      if (!k.empty() && k[0] == '#') return true;
      for (const auto& item : c.items)
        if (matchKey(item.text) == k) return true;
      return false;
    }
    default:
      return false;
  }
}

// ---------------------------------------------------------------------------------------------
// The runner: one sheet, a stack of open dialogs, the user's actions

// Where a step leads from a form: into the dialog a button opens, or onto a tab of the dialog.
struct Step {
  // A tab step compares by index and a dialog step by button name. navigate uses this equality to
  // find how much of the open stack a path shares.
  bool tab = false;
  std::string name;  // button name
  int index = -1;    // tab index
  bool operator==(const Step&) const = default;
};

// One user action, kept so that a copy of the sheet can be brought to the same state.
struct Action {
  // Only the fields for op are read: on for Check, index for Select, text for Text, bytes for Keys
  // and rows for Rows. page and steps say which form holds the control.
  enum class Op { Check, Select, Text, Click, Keys, Rows };
  int page = 0;
  std::vector<Step> steps;
  std::string control;
  Op op = Op::Click;
  bool on = false;
  int index = -1;
  std::string text;
  std::vector<uint8_t> bytes;
  std::vector<int> rows;
};

// Forwards questions (a No ends the run) and keeps messages for the result.
class RecordingPrompter final : public Prompter {
 public:
  explicit RecordingPrompter(Prompter* inner) : inner_(inner) {}
  void message(const std::string& caption, const std::string& text, Icon icon) override {
    messages.push_back(caption + ": " + text);
    // The sheet tells of an action it did not carry out with an error message; the action
    // itself returns as if done, so the run must stop here rather than save without it.
    if (refused.empty() && (caption == "Error" || icon == Icon::Error)) refused = text;
  }
  // With no inner prompter every question is answered No. declined keeps the last No or Cancel,
  // and assign and finish end the run as Cancelled when it is set.
  Answer ask(const std::string& caption, const std::string& text, Buttons buttons,
             Icon icon) override {
    if (!inner_) return Answer::No;
    const Answer a = inner_->ask(caption, text, buttons, icon);
    if (a == Answer::No || a == Answer::Cancel) declined = caption + ": " + text;
    return a;
  }
  std::vector<std::string> messages;
  std::string declined;
  std::string refused;  // the first error message since it was last cleared

 private:
  Prompter* inner_;
};

// Builds a failed result. Everywhere in this file a default ScriptResult, written `{}`, is the
// success value.
ScriptResult fail(ScriptStatus s, std::string message) {
  ScriptResult r;
  r.status = s;
  r.message = std::move(message);
  return r;
}

// Owns one sheet over doc_, the index of the page shown, and a stack of levels above that page.
// Each level is a dialog opened by a button, or a tab of the level below. log_ holds every action
// that succeeded, and original_ is the document that Scratch copies replay it from.
class Runner {
 public:
  // `inner` null: a scratch copy that answers every question No and explains nothing.
  Runner(Document& doc, const Document& original, Prompter* inner)
      : doc_(doc), original_(original), prompter_(inner), sheet_(doc, prompter_) {
    page_ = sheet_.current();
  }

  ScriptResult assign(const Assignment& a, bool explain);
  ScriptResult finish();
  ScriptResult perform(const Action& a);
  std::vector<std::string>& messages() { return prompter_.messages; }
  SettingsSheet& sheet() { return sheet_; }
  // Depth 0 is the page itself and depth k the kth stacked level; a depth beyond the stack gives
  // null.
  Form* formAt(std::size_t depth) {
    if (depth == 0) return sheet_.page(page_);
    return depth <= stack_.size() ? stack_[depth - 1].form : nullptr;
  }
  ScriptResult navigate(int page, const std::vector<Step>& steps);
  int resolvePage(const std::string& element, ScriptResult& err) const;

 private:
  // opener is the form whose button opened the dialog and is told when it closes. A tab level owns
  // no dialog.
  struct Level {
    Step step;
    Form* form = nullptr;
    std::unique_ptr<Dialog> dialog;  // null for a tab
    Form* opener = nullptr;
  };

  ScriptResult showPage(int page);
  ScriptResult closeTo(std::size_t depth);
  ScriptResult enter(const Step& s);
  ScriptResult doAction(Form& form, const Action& a);
  ScriptResult resolveStep(std::size_t depth, const std::string& element, Step& out);
  std::vector<Step> currentSteps(std::size_t depth) const {
    std::vector<Step> out;
    for (std::size_t i = 0; i < depth && i < stack_.size(); ++i) out.push_back(stack_[i].step);
    return out;
  }
  std::string explainState(const std::string& path, const std::vector<Step>& steps,
                           const std::string& control, bool hidden);
  std::string modelText() const { return displayName(doc_.modelId); }

  Document& doc_;
  const Document& original_;
  RecordingPrompter prompter_;
  // Declared after prompter_, so the prompter is already constructed when the sheet is built with
  // it.
  SettingsSheet sheet_;
  int page_ = 0;
  std::vector<Level> stack_;
  std::vector<Action> log_;

  friend struct Scratch;
};

// A copy of the document with its own sheet, brought to the state of a run by replaying it.
struct Scratch {
  Document doc;
  std::unique_ptr<Runner> runner;
  bool ok = true;

  // Replays the actions in order on a copy of original with no prompter. ok turns false when any
  // replay fails, but the later actions still run.
  Scratch(const Document& original, const std::vector<Action>& actions) : doc(original) {
    runner = std::make_unique<Runner>(doc, original, nullptr);
    for (const Action& a : actions)
      if (!runner->perform(a).ok()) ok = false;
  }
};

// The first page whose tab caption or template name matches wins. On failure err lists the nearest
// tab captions and -1 is returned.
int Runner::resolvePage(const std::string& element, ScriptResult& err) const {
  const std::string key = matchKey(element);
  std::vector<std::string> captions;
  for (int i = 0; i < sheet_.pageCount(); ++i) {
    const PageInfo& p = sheet_.pages()[static_cast<std::size_t>(i)];
    captions.push_back(p.tabCaption);
    if (matchKey(p.tabCaption) != key && matchKey(p.templateName) != key) continue;
    return i;
  }
  err = fail(ScriptStatus::Usage, "no page \"" + echoed(trim(element)) + "\" on " + modelText() +
                                      "; nearest: " + nearest(element, captions));
  return -1;
}

ScriptResult Runner::showPage(int page) {
  // Staying on the current page keeps its open dialogs. Switching first closes them all with OK,
  // so a refused dialog stops the switch.
  if (page == page_ && sheet_.page(page)) return {};
  if (auto r = closeTo(0); !r.ok()) return r;
  if (!sheet_.show(page)) return fail(ScriptStatus::Failed, "page not available");
  page_ = page;
  return {};
}

// Closes the dialogs above `depth` with OK, innermost first.
ScriptResult Runner::closeTo(std::size_t depth) {
  // refused is cleared before each accept, so an error message raised by that accept counts as a
  // refusal even when accept returns true. On refusal the dialog's messages are dropped from the
  // notes, the last one becomes the reason, and the dialog stays on the stack.
  while (stack_.size() > depth) {
    Level& top = stack_.back();
    if (top.dialog) {
      const std::size_t before = prompter_.messages.size();
      prompter_.refused.clear();
      if (!top.dialog->accept() || !prompter_.refused.empty()) {
        std::string why = prompter_.messages.size() > before ? prompter_.messages.back()
                                                             : std::string("OK was refused");
        prompter_.messages.resize(before);
        return fail(ScriptStatus::Failed, top.dialog->caption() + ": " + why);
      }
      // Copied out because pop_back destroys the level together with the dialog it owns.
      Form* opener = top.opener;
      const std::string name = top.step.name;
      stack_.pop_back();
      opener->dialogClosed(name, true);
    } else {
      stack_.pop_back();
    }
  }
  return {};
}

// Adds one level above the current top. A tab step needs the top form to be a Dialog with that tab
// index. A button step clicks the button and keeps the returned dialog, owned by its new level.
ScriptResult Runner::enter(const Step& s) {
  Form* f = formAt(stack_.size());
  if (!f) return fail(ScriptStatus::Failed, "no form");
  if (s.tab) {
    auto* d = dynamic_cast<Dialog*>(f);
    auto tabs = d ? d->tabs() : std::vector<Form*>{};
    if (s.index < 0 || s.index >= static_cast<int>(tabs.size()))
      return fail(ScriptStatus::Usage, "no such tab");
    stack_.push_back(Level{s, tabs[static_cast<std::size_t>(s.index)], nullptr, nullptr});
    return {};
  }
  ClickResult r = f->click(s.name);
  if (r.kind != ClickResult::Kind::OpenDialog || !r.dialog)
    return fail(ScriptStatus::Usage, "does not open a dialog");
  Form* form = r.dialog.get();
  stack_.push_back(Level{s, form, std::move(r.dialog), f});
  return {};
}

// Keeps the longest run of open levels equal to the wanted steps, closes the rest with OK and
// enters the remaining steps. E.g. with [more, tab 0] open and [more, tab 1] wanted, common is 1,
// tab 0 is popped and tab 1 entered.
ScriptResult Runner::navigate(int page, const std::vector<Step>& steps) {
  if (auto r = showPage(page); !r.ok()) return r;
  std::size_t common = 0;
  while (common < stack_.size() && common < steps.size() && stack_[common].step == steps[common])
    ++common;
  if (auto r = closeTo(common); !r.ok()) return r;
  for (std::size_t i = common; i < steps.size(); ++i)
    if (auto r = enter(steps[i]); !r.ok()) return r;
  return {};
}

// Drives the key-code grid editor to build exactly these bytes.
ScriptResult typeKeys(GridEditor& g, const std::vector<uint8_t>& bytes) {
  // Rebuilds the bytes by clicking the grid as a user would. A byte at or above kScanCodePrefix
  // prefixes the next byte: the prefix itself marks a scan code, and a higher prefix carries
  // modifier bits as its distance from it. Any sequence the grid does not reproduce is caught by
  // the final comparison with g.result().
  g.click("clear");
  const auto mods = modifiers();
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const uint8_t b = bytes[i];
    uint8_t code = b;
    bool scan = false;
    uint8_t modBits = 0;
    if (b >= kScanCodePrefix) {
      if (i + 1 >= bytes.size()) break;
      code = bytes[++i];
      if (b == kScanCodePrefix)
        scan = true;
      else
        modBits = static_cast<uint8_t>(b - kScanCodePrefix);
    }
    if (scan) g.setChecked("scanCode", true);
    for (int m = 0; m < kModifierCount; ++m)
      if (modBits & mods[static_cast<std::size_t>(m)].bit) {
        static constexpr const char* kNames[kModifierCount] = {
            "addShift", "addLeftCtrl", "addLeftAlt", "addRightCtrl", "addRightAlt"};
        g.setChecked(kNames[m], true);
      }
    // The code is clicked at its cell: row code / kColumns, column code % kColumns.
    g.clickCell(code / GridEditor::kColumns, code % GridEditor::kColumns);
    // Each byte's options are undone after its click, so they do not carry over to the next byte.
    if (scan) g.setChecked("normalKey", true);
    for (const char* n : {"addShift", "addLeftCtrl", "addLeftAlt", "addRightCtrl", "addRightAlt"})
      if (g.has(n) && g.control(n).checked) g.setChecked(n, false);
  }
  if (g.result() != bytes) return fail(ScriptStatus::Failed, "");
  return {};
}

// Plain edits go straight to the form. A click that opens a dialog is finished at once: Keys first
// drives the grid editor, then the dialog is accepted, or rejected on any failure, and the opener
// is told either way. An empty failure message falls back to the last prompter message, then to a
// key-code text.
ScriptResult Runner::doAction(Form& form, const Action& a) {
  switch (a.op) {
    case Action::Op::Check:
      form.setChecked(a.control, a.on);
      return {};
    case Action::Op::Select:
      form.select(a.control, a.index);
      return {};
    case Action::Op::Text:
      form.setText(a.control, a.text);
      return {};
    case Action::Op::Rows:
      form.selectRows(a.control, a.rows);
      return {};
    case Action::Op::Click:
    case Action::Op::Keys: {
      ClickResult r = form.click(a.control);
      if (r.kind != ClickResult::Kind::OpenDialog || !r.dialog) return {};
      const std::size_t before = prompter_.messages.size();
      ScriptResult typed;
      if (a.op == Action::Op::Keys) {
        auto* grid = dynamic_cast<GridEditor*>(r.dialog.get());
        typed =
            grid ? typeKeys(*grid, a.bytes) : fail(ScriptStatus::Usage, "does not take key codes");
      }
      if (typed.ok() && !r.dialog->accept()) typed = fail(ScriptStatus::Failed, "");
      if (!typed.ok()) {
        r.dialog->reject();
        form.dialogClosed(a.control, false);
        if (typed.message.empty() && prompter_.messages.size() > before)
          typed.message = prompter_.messages.back();
        if (typed.message.empty() && a.op == Action::Op::Keys)
          typed.message = "the key-code grid cannot enter " + hexBytes(a.bytes) + " here";
        return typed;
      }
      form.dialogClosed(a.control, true);
      return {};
    }
  }
  return {};
}

// Only actions that succeed are logged, so replaying the log reaches exactly the same state.
ScriptResult Runner::perform(const Action& a) {
  if (auto r = navigate(a.page, a.steps); !r.ok()) return r;
  Form* f = formAt(a.steps.size());
  if (!f) return fail(ScriptStatus::Failed, "no form");
  auto r = doAction(*f, a);
  if (r.ok()) log_.push_back(a);
  return r;
}

// Tabs of a dialog are tried first, then buttons by stable name or caption, then the titles of the
// dialogs the buttons open. Candidates for the "nearest" hint are collected along the way.
ScriptResult Runner::resolveStep(std::size_t depth, const std::string& element, Step& out) {
  Form* f = formAt(depth);
  const std::string key = matchKey(element);
  std::vector<std::string> candidates;
  if (auto* d = dynamic_cast<Dialog*>(f)) {
    const auto tabs = d->tabs();
    for (std::size_t i = 0; i < tabs.size(); ++i) {
      candidates.push_back(tabs[i]->caption());
      // A tab is named as the listing prints it ("&&" shows as "&") or as its caption.
      if (matchKey(tabs[i]->caption()) == key ||
          matchKey(cleanCaption(tabs[i]->caption())) == key) {
        out = Step{true, {}, static_cast<int>(i)};
        return {};
      }
    }
  }
  const auto named = namedControls(*f);
  auto hits = matchElement(named, element, true);
  if (hits.size() > 1) {
    std::string list;
    for (const Named* n : hits)
      list += (list.empty() ? "" : ", ") + ("\"" + n->caption + "\" (" + n->control->name + ")");
    return fail(ScriptStatus::Usage, "\"" + echoed(trim(element)) + "\" is ambiguous: " + list +
                                         "; write Caption#N or a name");
  }
  if (hits.size() == 1) {
    out = Step{false, hits[0]->control->name, -1};
    return {};
  }
  // A dialog's own title: open each button on a copy brought to this state, usable buttons
  // first. A disabled or hidden button still names its dialog, so that the path is refused as
  // the button is rather than reported unknown.
  for (const Named& n : named)
    if (n.control->kind == ControlKind::Button) candidates.push_back(n.caption);
  // Each button tried costs a full replay of the log on a new Scratch; the real sheet is never
  // clicked.
  for (const bool usable : {true, false})
    for (const Named& n : named) {
      if (n.control->kind != ControlKind::Button) continue;
      if (usable != (n.control->visible && n.control->enabled)) continue;
      Scratch s(original_, log_);
      // currentSteps(depth) reopens the levels below this one on the copy before the button is
      // tried.
      if (!s.ok || !s.runner->navigate(page_, currentSteps(depth)).ok()) continue;
      Form* sf = s.runner->formAt(depth);
      ClickResult r = !sf      ? ClickResult{}
                      : usable ? sf->click(n.control->name)
                               : sf->probeClick(n.control->name);
      if (r.dialog) {
        candidates.push_back(r.dialog->caption());
        if (matchKey(r.dialog->caption()) == key) {
          out = Step{false, n.control->name, -1};
          return {};
        }
      }
    }
  return fail(ScriptStatus::Usage, "no dialog \"" + echoed(trim(element)) +
                                       "\" there; nearest: " + nearest(element, candidates));
}

// In explanations, a combo with no valid selection reads "(none)".
std::string describeValue(const Control& c) {
  std::string v = valueText(c);
  if (c.kind == ControlKind::Combo && v.empty()) return "(none)";
  return v;
}

// Why a control is hidden or disabled: the setting of its form (or two in a row) whose change
// would make it usable, found by trying each on a copy brought to the same state.
std::string Runner::explainState(const std::string& path, const std::vector<Step>& steps,
                                 const std::string& control, bool hidden) {
  const std::size_t depth = steps.size();
  Form* f = formAt(depth);
  const std::string head = path + " is " + (hidden ? "hidden" : "disabled") + " on " + modelText();
  if (!f) return head;

  struct Change {
    std::string name;
    Action action;
  };
  // Lists candidate changes on one form: flip each usable checkbox, check each unchecked radio,
  // pick every other combo item, and set a number to each end of its range it does not already
  // hold. The target control is skipped, and a non-empty `only` limits the list to the names it
  // holds.
  auto changesOf = [&](Form& form, const std::set<std::string>& only) {
    std::vector<Change> out;
    for (const Control* c : form.controls()) {
      if (c->name == control || !c->visible || !c->enabled) continue;
      if (!only.empty() && !only.count(c->name)) continue;
      Action a;
      a.page = page_;
      a.steps = steps;
      a.control = c->name;
      if (c->kind == ControlKind::CheckBox) {
        a.op = Action::Op::Check;
        a.on = !c->checked;
        out.push_back({c->name, a});
      } else if (c->kind == ControlKind::Radio && !c->checked) {
        a.op = Action::Op::Check;
        a.on = true;
        out.push_back({c->name, a});
      } else if (c->kind == ControlKind::Combo) {
        a.op = Action::Op::Select;
        for (int i = 0; i < static_cast<int>(c->items.size()); ++i)
          if (i != c->selection) {
            a.index = i;
            out.push_back({c->name, a});
          }
      } else if (c->kind == ControlKind::Number) {
        // The ends of its range ("Number of Fields" opens the field buttons).
        a.op = Action::Op::Text;
        for (const int v : {c->minimum, c->maximum})
          if (std::to_string(v) != c->text) {
            a.text = std::to_string(v);
            out.push_back({c->name, a});
          }
      }
    }
    return out;
  };
  // For a hidden control, being visible is enough; for a disabled one, it must be visible and
  // enabled.
  auto usable = [&](Runner& r) {
    Form* sf = r.formAt(depth);
    if (!sf || !sf->has(control)) return false;
    const Control& c = sf->control(control);
    return hidden ? c.visible : (c.visible && c.enabled);
  };
  auto actionable = [](Form& form) {
    std::set<std::string> out;
    for (const Control* c : form.controls())
      if (c->visible && c->enabled) out.insert(c->name);
    return out;
  };
  // Names the control by its caption if it has one, else its stable name, with its value on the
  // real form. E.g. "... is disabled on <model> while Auto Sense is off".
  auto reasonOf = [&](const std::string& name) {
    const Control& c = f->control(name);
    const auto named = namedControls(*f);
    std::string caption = name;
    for (const Named& n : named)
      if (n.control == &c && !n.caption.empty()) caption = n.caption;
    return caption + " is " + describeValue(c);
  };

  // The first round tries single changes. The second tries pairs, but only after a first change
  // that made some control newly actionable, and then only changes to those newly opened controls.
  const auto before = actionable(*f);
  std::vector<std::pair<Change, std::set<std::string>>> opened;
  int budget = 400;  // replays; an explanation is worth a fraction of a second, not more
  for (const Change& c : changesOf(*f, {})) {
    if (--budget < 0) break;
    Scratch s(original_, log_);
    if (!s.ok || !s.runner->perform(c.action).ok()) continue;
    if (usable(*s.runner)) return head + " while " + reasonOf(c.name);
    std::set<std::string> now = actionable(*s.runner->formAt(depth)), fresh;
    for (const auto& n : now)
      if (!before.count(n)) fresh.insert(n);
    if (!fresh.empty()) opened.push_back({c, fresh});
  }
  for (const auto& [first, fresh] : opened) {
    Scratch s(original_, log_);
    if (!s.ok || !s.runner->perform(first.action).ok()) continue;
    for (const Change& c : changesOf(*s.runner->formAt(depth), fresh)) {
      if (--budget < 0) break;
      Scratch t(original_, log_);
      if (!t.ok || !t.runner->perform(first.action).ok() || !t.runner->perform(c.action).ok())
        continue;
      if (usable(*t.runner))
        return head + " while " + reasonOf(first.name) + " and " + reasonOf(c.name);
    }
  }
  // Reached when no single change and no pair within the budget makes the control usable.
  return head + " (not offered on this model)";
}

// Resolves the page and each middle element as a step, reusing open levels that match and closing
// the rest. It then finds the control, turns the value into an Action for its kind, checks that
// the control is usable and performs it. Only a successful action is logged.
ScriptResult Runner::assign(const Assignment& a, bool explain) {
  // Checked on the raw, untrimmed path before any matching.
  if (a.path.size() > kMaxPathLength)
    return fail(ScriptStatus::Usage, "a path of " + std::to_string(a.path.size()) +
                                         " characters is longer than any control's (at most " +
                                         std::to_string(kMaxPathLength) + ")");
  const std::string path = echoed(trim(a.path));  // only ever shown
  const auto elements = splitPath(a.path);
  if (elements.size() < 2)
    return fail(ScriptStatus::Usage, "\"" + path + "\" names no control (Page/Control)");
  ScriptResult err;
  const int page = resolvePage(elements[0], err);
  if (page < 0) return err;
  if (auto r = showPage(page); !r.ok()) return r;

  // Dialogs (and tabs) along the path: reuse what is open, close what is not on it.
  std::size_t depth = 0;
  std::string where = sheet_.pages()[static_cast<std::size_t>(page)].tabCaption;
  for (std::size_t k = 1; k + 1 < elements.size(); ++k) {
    Step s;
    if (auto r = resolveStep(depth, elements[k], s); !r.ok()) {
      r.message = where + ": " + r.message;
      return r;
    }
    where += "/" + echoed(trim(elements[k]));
    // When the open level at this depth is the same step, the path continues inside it.
    if (depth < stack_.size() && stack_[depth].step == s) {
      ++depth;
      continue;
    }
    if (auto r = closeTo(depth); !r.ok()) return r;
    if (!s.tab) {
      const Control& b = formAt(depth)->control(s.name);
      // A hidden or disabled button stops the path. With explain set, the message names the
      // setting that would open it.
      if (!b.visible || !b.enabled)
        return fail(ScriptStatus::Failed,
                    explain ? explainState(where, currentSteps(depth), s.name, !b.visible)
                            : where + " is not usable");
    }
    if (auto r = enter(s); !r.ok()) {
      r.message = where + ": " + r.message;
      return r;
    }
    ++depth;
  }
  // Closes any levels deeper than this path, e.g. a dialog left open by a longer earlier path.
  if (auto r = closeTo(depth); !r.ok()) return r;

  // The control.
  Form& form = *formAt(depth);
  const auto named = namedControls(form);
  const std::string& last = elements.back();
  auto hits = matchElement(named, last, false);
  if (hits.empty()) {
    std::vector<Candidate> candidates;
    for (const Named& n : named)
      if (settable(n.control->kind))
        candidates.push_back({"\"" + (n.caption.empty() ? n.control->name : n.caption) + "\" (" +
                                  n.control->name + ")",
                              {n.caption, n.control->name}});
    return fail(ScriptStatus::Usage, "no control \"" + echoed(trim(last)) + "\" in " + where +
                                         "; nearest: " + nearest(last, candidates));
  }
  if (hits.size() > 1) {
    // Shared captions: what the user sees, what takes the value, own captions first.
    auto narrow = [&](auto keep) {
      std::vector<const Named*> kept;
      for (const Named* n : hits)
        if (keep(*n)) kept.push_back(n);
      if (!kept.empty()) hits = kept;
    };
    narrow([](const Named& n) { return n.control->visible; });
    narrow([&](const Named& n) { return accepts(*n.control, a.value); });
    narrow([](const Named& n) { return !n.borrowed; });
    if (hits.size() > 1) {
      std::string list;
      for (const Named* n : hits)
        list += (list.empty() ? "" : ", ") + ("\"" + n->caption + "\" (" + n->control->name + ")");
      return fail(ScriptStatus::Usage, path + " is ambiguous: " + list);
    }
  }
  const Control& c = *hits[0]->control;
  const std::string value = trim(a.value);

  Action act;
  act.page = page;
  act.steps = currentSteps(depth);
  act.control = c.name;
  switch (c.kind) {
    case ControlKind::CheckBox:
    case ControlKind::Radio: {
      auto on = parseSwitch(value);
      if (!on)
        return fail(ScriptStatus::Usage, path + ": \"" + echoed(value) + "\" is not on or off");
      act.op = Action::Op::Check;
      act.on = *on;
      // A checkbox that opens its dialog changes state only through a click, as the user's
      // does (the dialog opens and is closed with OK).
      if (c.kind == ControlKind::CheckBox && c.opensDialog && *on != c.checked)
        act.op = Action::Op::Click;
      // Turning a checked radio off has no action of its own: only checking another button of its
      // group clears it.
      if (c.kind == ControlKind::Radio && !*on && c.checked)
        return fail(ScriptStatus::Failed,
                    path + " is switched off only by choosing another button of its group");
      break;
    }
    case ControlKind::Combo: {
      act.op = Action::Op::Select;
      const std::string key = matchKey(value);
      long n = 0;
      // "#N" picks the Nth item, counting from 1, for item texts that repeat. Otherwise the first
      // item whose text matches is taken.
      if (!key.empty() && key[0] == '#' && parseDecimal(key.substr(1), n)) {
        if (n < 1 || n > static_cast<long>(c.items.size()))
          return fail(ScriptStatus::Usage, path + ": no item " + echoed(value) + " (1 to " +
                                               std::to_string(c.items.size()) + ")");
        act.index = static_cast<int>(n - 1);
      } else {
        for (std::size_t i = 0; i < c.items.size() && act.index < 0; ++i)
          if (matchKey(c.items[i].text) == key) act.index = static_cast<int>(i);
        if (act.index < 0) {
          std::vector<std::string> texts;
          for (const auto& item : c.items) texts.push_back(item.text);
          return fail(ScriptStatus::Usage, path + ": no item \"" + echoed(value) + "\" on " +
                                               modelText() + "; nearest: " + nearest(value, texts));
        }
      }
      break;
    }
    case ControlKind::Number: {
      long n = 0;
      if (!parseDecimal(value, n))
        return fail(ScriptStatus::Usage,
                    path + ": \"" + echoed(value) + "\" is not a decimal number");
      // The range is the control's own, so it can differ by model. The text is rebuilt from the
      // number, e.g. "007" is entered as "7".
      if (n < c.minimum || n > c.maximum)
        return fail(ScriptStatus::Failed, path + " takes " + std::to_string(c.minimum) + " to " +
                                              std::to_string(c.maximum) + " on " + modelText() +
                                              "; " + echoed(value) + " is out of range");
      act.op = Action::Op::Text;
      act.text = std::to_string(n);
      break;
    }
    case ControlKind::Text:
      // The value must come back from cutTyped unchanged; any difference is reported as too long.
      if (cutTyped(c, value) != value)
        return fail(ScriptStatus::Failed, path + " takes at most " + std::to_string(c.maxChars) +
                                              " characters on " + modelText());
      act.op = Action::Op::Text;
      act.text = value;
      break;
    case ControlKind::KeyCode:
      if (!parseHex(value, act.bytes))
        return fail(ScriptStatus::Usage,
                    path + ": \"" + echoed(value) + "\" is not hexadecimal bytes (1B5A or 1B 5A)");
      act.op = Action::Op::Keys;
      break;
    case ControlKind::Button:
      if (matchKey(value) != "click")
        return fail(ScriptStatus::Usage, path + " is a button: its value is click");
      act.op = Action::Op::Click;
      break;
    case ControlKind::List:
      if (!listRows(c, value, act.rows))
        return fail(ScriptStatus::Usage,
                    path + ": \"" + echoed(value) + "\" names an item the list does not hold");
      act.op = Action::Op::Rows;
      break;
    default:
      return fail(ScriptStatus::Usage, path + " is a " + kindName(c.kind) + " and takes no value");
  }
  // Usability is checked after parsing, so a malformed value is reported as Usage even on a
  // disabled control.
  if (!c.visible || !c.enabled)
    return fail(ScriptStatus::Failed, explain ? explainState(path, act.steps, c.name, !c.visible)
                                              : path + " is not usable");

  const std::size_t before = prompter_.messages.size();
  // Only an error message raised by this action counts as a refusal. On failure its messages are
  // dropped from the notes, and the last one becomes the reason.
  prompter_.refused.clear();
  ScriptResult r = doAction(form, act);
  if (r.ok() && !prompter_.refused.empty()) r = fail(ScriptStatus::Failed, prompter_.refused);
  if (!r.ok()) {
    std::string why = r.message;
    if (why.empty())
      why = prompter_.messages.size() > before ? prompter_.messages.back()
                                               : std::string("the sheet refused it");
    prompter_.messages.resize(before);
    return fail(r.status, path + "=" + echoed(value) + ": " + why);
  }
  // A No to any question so far ends the run as Cancelled. The action itself went through on the
  // sheet but is not logged.
  if (!prompter_.declined.empty()) return fail(ScriptStatus::Cancelled, prompter_.declined);
  log_.push_back(act);
  return {};
}

// Closes every dialog with OK, stops on a declined question, then presses the sheet's OK.
ScriptResult Runner::finish() {
  if (auto r = closeTo(0); !r.ok()) return r;
  if (!prompter_.declined.empty()) return fail(ScriptStatus::Cancelled, prompter_.declined);
  sheet_.ok();
  return {};
}

// Lists a form's controls under `prefix`, then, for each button that opens a dialog (tried on
// a fresh copy each), the dialog's controls under the button's path.
void listForm(const Document& doc, int page, const std::vector<Step>& steps,
              const std::string& prefix, std::vector<ListedControl>& out, int depthLeft) {
  // Each form is listed from a fresh copy with an empty log, so values are those of doc as passed
  // in, unaffected by clicks made while listing.
  Scratch s(doc, {});
  if (!s.runner->navigate(page, steps).ok()) return;
  Form* f = s.runner->formAt(steps.size());
  if (!f) return;
  const auto named = namedControls(*f);
  std::vector<std::pair<std::string, std::size_t>> buttons;  // name, row in `out`
  for (const Named& n : named) {
    const Control& c = *n.control;
    if (!settable(c.kind)) continue;
    ListedControl l;
    l.path = prefix + "/" + elementFor(named, n, c.kind == ControlKind::Button);
    l.name = c.name;
    l.caption = n.caption;
    l.kind = kindName(c.kind);
    l.value = valueText(c);
    l.enabled = c.enabled;
    l.visible = c.visible;
    for (const auto& item : c.items) l.items.push_back(item.text);
    if (c.kind == ControlKind::Button) buttons.push_back({c.name, out.size()});
    out.push_back(std::move(l));
  }
  // Tabs do not count against depthLeft; only dialogs opened by buttons do, so listSettings' 4
  // allows four nested dialogs below a page.
  if (auto* d = dynamic_cast<Dialog*>(f)) {
    const auto tabs = d->tabs();
    for (std::size_t i = 0; i < tabs.size(); ++i) {
      auto next = steps;
      next.push_back(Step{true, {}, static_cast<int>(i)});
      listForm(doc, page, next, prefix + "/" + escapeElement(cleanCaption(tabs[i]->caption())), out,
               depthLeft);
    }
  }
  if (depthLeft <= 0) return;
  for (const auto& [name, row] : buttons) {
    const Control& b = f->control(name);
    // Only visible, enabled buttons are followed. Each is clicked on its own copy, its row's value
    // becomes the dialog's caption, and the dialog is rejected before its contents are listed on
    // yet another copy.
    if (!b.visible || !b.enabled) continue;
    Scratch t(doc, {});
    if (!t.runner->navigate(page, steps).ok()) continue;
    Form* tf = t.runner->formAt(steps.size());
    ClickResult r = tf->click(name);
    if (r.kind != ClickResult::Kind::OpenDialog || !r.dialog) continue;
    out[row].value = "[dialog \"" + r.dialog->caption() + "\"]";
    const std::string path = out[row].path;
    r.dialog->reject();
    auto next = steps;
    next.push_back(Step{false, name, -1});
    listForm(doc, page, next, path, out, depthLeft - 1);
  }
}

}  // namespace

// The key every name comparison uses: cleanCaption, then lower case. E.g. "&Beep Length:" gives
// "beep length".
std::string matchKey(std::string_view caption) {
  std::string s = cleanCaption(caption);
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Splits on '/', with "\/" a literal slash inside an element. Elements are not trimmed and empty
// ones are kept, so "Page//x" has three elements, and the result always has at least one.
std::vector<std::string> splitPath(std::string_view path) {
  std::vector<std::string> out(1);
  for (std::size_t i = 0; i < path.size(); ++i) {
    if (path[i] == '\\' && i + 1 < path.size() && path[i + 1] == '/') {
      out.back() += '/';
      ++i;
    } else if (path[i] == '/') {
      out.emplace_back();
    } else {
      out.back() += path[i];
    }
  }
  return out;
}

ScriptResult parseAssignment(std::string_view text, Assignment& out) {
  // Splits at the first '=', so the value may contain '=' and may be empty, but the path may not.
  const auto eq = text.find('=');
  if (eq == std::string_view::npos || trim(text.substr(0, eq)).empty())
    return fail(ScriptStatus::Usage, "\"" + echoed(trim(text)) + "\" is not PATH=VALUE");
  out.path = trim(text.substr(0, eq));
  out.value = trim(text.substr(eq + 1));
  return {};
}

ScriptResult parseRecipe(std::string_view text, const std::string& name,
                         std::vector<Assignment>& out) {
  int number = 0;
  std::size_t at = 0;
  // The <= test also reads a last line with no newline. Blank and '#' lines still count, so each
  // origin carries its true line number. The first bad line stops parsing, and out keeps the lines
  // before it.
  while (at <= text.size()) {
    auto end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::string line = trim(text.substr(at, end - at));
    at = end + 1;
    ++number;
    if (line.empty() || line[0] == '#') continue;
    Assignment a;
    a.origin = name + ":" + std::to_string(number);
    if (auto r = parseAssignment(line, a); !r.ok()) {
      r.message = a.origin + ": " + r.message;
      return r;
    }
    out.push_back(std::move(a));
  }
  return {};
}

ScriptResult listSettings(const Document& doc, const std::string& page,
                          std::vector<ListedPage>& out) {
  // The copy and its silent sheet only supply page captions and the page lookup; listForm builds
  // its own copies from doc.
  Document copy = doc;
  RecordingPrompter silent(nullptr);
  SettingsSheet sheet(copy, silent);
  std::vector<int> pages;
  for (int i = 0; i < sheet.pageCount(); ++i) pages.push_back(i);
  if (!page.empty()) {
    Runner r(copy, doc, nullptr);
    ScriptResult err;
    const int index = r.resolvePage(page, err);
    if (index < 0) return err;
    pages = {index};
  }
  for (int index : pages) {
    ListedPage p;
    p.caption = sheet.pages()[static_cast<std::size_t>(index)].tabCaption;
    listForm(doc, index, {}, escapeElement(p.caption), p.controls, 4);
    out.push_back(std::move(p));
  }
  return {};
}

namespace {

// True when the text after the last '=' reads as off.
bool switchesOff(const std::string& line) {
  const auto eq = line.rfind('=');
  return eq != std::string::npos && parseSwitch(line.substr(eq + 1)) == false;
}

// E.g. items "A", "B", "A" with value "A" give count 2 and "#1".
std::string quoteValue(const ListedControl& c) {
  if (c.kind != "combo") return c.value;
  // An item text shared by several items of the list is named by its position.
  int count = 0, position = 0;
  for (std::size_t i = 0; i < c.items.size(); ++i)
    if (matchKey(c.items[i]) == matchKey(c.value)) {
      ++count;
      if (!position) position = static_cast<int>(i) + 1;
    }
  return count == 1 ? c.value : "#" + std::to_string(position);
}

}  // namespace

// Lists doc and a factory document of the same model that keeps doc's extended and large blocks
// and plain model name. It emits a line for each visible non-button control whose value differs at
// the same path, and keeps only lines that replay on the factory copy.
ScriptResult changedRecipe(const Document& doc, std::vector<std::string>& lines) {
  Document factory;
  factory.selectModel(doc.modelId);
  factory.extendedBlock = doc.extendedBlock;
  factory.largeBlock = doc.largeBlock;
  factory.plainModelName = doc.plainModelName;

  std::vector<ListedPage> mine, theirs;
  if (auto r = listSettings(doc, "", mine); !r.ok()) return r;
  if (auto r = listSettings(factory, "", theirs); !r.ok()) return r;
  std::map<std::string, const ListedControl*> base;
  for (const auto& p : theirs)
    for (const auto& c : p.controls) base[c.path] = &c;

  // Candidates in listing order; switching a box off goes after the rest, since it tends to
  // disable what depends on it.
  std::vector<std::string> pending, offs;
  for (const auto& p : mine)
    for (const auto& c : p.controls) {
      if (!c.visible || c.kind == "button") continue;
      // A combo with nothing selected has no value to write.
      if (c.kind == "combo" && c.value.empty()) continue;
      auto it = base.find(c.path);
      if (it == base.end() || it->second->value == c.value) continue;
      std::string line = c.path + "=" + quoteValue(c);
      (switchesOff(line) ? offs : pending).push_back(line);
    }
  pending.insert(pending.end(), offs.begin(), offs.end());

  // Apply them to the factory settings in passes; what the sheet refuses now may be allowed
  // once others have run.
  Document work = factory;
  Runner runner(work, factory, nullptr);
  bool progress = true;
  // Passes repeat while at least one line succeeds. Each success leaves pending, so the loop makes
  // at most as many passes as there are lines.
  while (progress && !pending.empty()) {
    progress = false;
    std::vector<std::string> left;
    for (const auto& line : pending) {
      Assignment a;
      parseAssignment(line, a);
      // explain is off: a refused line is only retried, never explained.
      if (runner.assign(a, false).ok()) {
        lines.push_back(line);
        progress = true;
      } else {
        left.push_back(line);
      }
    }
    pending = left;
  }
  // Lines no pass could apply are written as comments, which parseRecipe skips.
  for (const auto& line : pending)
    lines.push_back("# not reachable from the factory settings: " + line);
  return {};
}

ScriptResult runScript(Document& doc, const std::vector<Assignment>& assignments,
                       Prompter& prompter) {
  // Works on a copy, with original fixed for Scratch replays. The runner is scoped so its sheet
  // and dialogs are gone before work is copied into doc. Any failure returns early with doc
  // unchanged and the prompter's messages as notes.
  Document work = doc;
  const Document original = doc;
  ScriptResult result;
  {
    Runner runner(work, original, &prompter);
    for (const Assignment& a : assignments) {
      ScriptResult r = runner.assign(a, true);
      if (!r.ok()) {
        if (!a.origin.empty()) r.message = a.origin + ": " + r.message;
        r.notes = runner.messages();
        return r;
      }
    }
    if (auto r = runner.finish(); !r.ok()) {
      r.notes = runner.messages();
      return r;
    }
    result.notes = runner.messages();
  }
  doc = work;
  return result;
}

}  // namespace veltrix::editor
