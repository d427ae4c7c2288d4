// Headless configuration over the settings sheet's own view-models: list every control of every
// page and dialog, and run assignments ("Scanner/Beeper Volume=Min") as the user's actions, so
// that every rule of the sheet (model gating, enabling, clamps, dialog checks) applies unchanged.
//
// A path names a page by its tab caption, then dialogs by the caption of the button that opens
// them (or the dialog's title), tabs of a tabbed dialog by their caption, and last the control
// by its caption, by the caption of the label beside it, or by its stable name. Matching ignores
// case, '&' accelerators, spaces at either end and a trailing ':' or '...'; '\/' is a '/' inside
// a caption; "Caption#N" picks the N-th control of a shared caption in layout order.
//
// Works over any Page, Dialog or tabbed Dialog built on editor::Form: pages added later are
// scriptable without changes here.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/document.h"

namespace veltrix {
class Prompter;
}

namespace veltrix::editor {

// How a script ended; the values are the command line's exit codes.
enum class ScriptStatus {
  Done = 0,
  Failed = 1,     // the sheet would not allow it: hidden, disabled, out of range, refused OK
  Usage = 2,      // unknown or ambiguous path, unknown item, malformed value
  Cancelled = 3,  // a question was answered No
};

struct ScriptResult {
  ScriptStatus status = ScriptStatus::Done;
  std::string message;             // why it stopped
  std::vector<std::string> notes;  // "Caption: text" of messages shown on the way
  bool ok() const { return status == ScriptStatus::Done; }
};

struct Assignment {
  std::string path;
  std::string value;
  std::string origin;  // where it came from ("recipe.txt:3"), for messages; may be empty
};

// The longest path an assignment may give: the longest real one is under 100 characters, and
// matching a longer one against every caption only costs time before it fails anyway.
constexpr std::size_t kMaxPathLength = 300;

// "PATH=VALUE", split at the first '='; spaces around either side are dropped.
ScriptResult parseAssignment(std::string_view text, Assignment& out);
// One assignment per line; '#' comments and blank lines are ignored.
ScriptResult parseRecipe(std::string_view text, const std::string& name,
                         std::vector<Assignment>& out);

// The form in which path elements and combo items are compared.
std::string matchKey(std::string_view caption);
// Path elements split at '/' ('\/' stays inside an element, unescaped).
std::vector<std::string> splitPath(std::string_view path);

struct ListedControl {
  std::string path;  // a path that names this control
  std::string name;
  std::string caption;  // its own caption, or the label's beside it
  std::string kind;     // "check", "radio", "combo", "number", "keycode", "button"
  std::string value;    // as an assignment takes it; a button shows what it opens
  bool enabled = true;
  bool visible = true;
  std::vector<std::string> items;  // combo item texts
};
struct ListedPage {
  std::string caption;
  std::vector<ListedControl> controls;
};

// Every control of every available page (or of the one page named), with the dialogs each
// button opens listed under the button's path (opened on a copy of the document, cancelled).
ScriptResult listSettings(const Document& doc, const std::string& page,
                          std::vector<ListedPage>& out);

// Assignments that turn the model's factory settings into the document's, in an order the
// sheet accepts. Controls whose value differs but that the sheet cannot reach from the factory
// settings come last as comments.
ScriptResult changedRecipe(const Document& doc, std::vector<std::string>& lines);

// Runs the assignments in order on the document's sheet, then confirms the sheet (OK). On any
// error the document is left as it was.
ScriptResult runScript(Document& doc, const std::vector<Assignment>& assignments,
                       Prompter& prompter);

}  // namespace veltrix::editor
