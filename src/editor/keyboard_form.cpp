#include "editor/keyboard_form.h"

#include "base/people.h"
#include "tools/keyboard_table.h"

namespace veltrix::editor {

KeyboardTableForm::KeyboardTableForm(Prompter& prompter)
    : Dialog("Select user-defined keyboard table"), prompter_(prompter) {
  addText("path", "", kMaxPath);
  // The front end's file picker fills the path; a cancelled pick leaves it as it was.
  addButton("browse", "Browse");
  layoutData().columns.push_back({{{"", {{"path", "browse"}}}}});
  takeChanges();
}

bool KeyboardTableForm::accept() {
  const Result<std::string> t = loadKeyboardTable(control("path").text);
  if (!t) {
    prompter_.message("Warning", t.message(), Icon::Warning);
    return false;
  }
  table_ = *t;
  return true;
}

}  // namespace veltrix::editor
