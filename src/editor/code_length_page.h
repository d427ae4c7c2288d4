// The "Code Length" page: one switch per symbology saying whether its code-length settings
// apply.
#pragma once

#include "editor/sheet.h"

namespace veltrix::editor {

class CodeLengthPage : public Page {
 public:
  CodeLengthPage(Document& doc, Prompter& prompter);

  void fill() override;
  void apply() override;
  // "Reset": every switch of the page off, written at once.
  void reset();

  // The bit a box edits on this page's model.
  Field fieldOf(const Control& box) const;

 protected:
  ClickResult onClicked(Control& c) override;

 private:
  ControlRun boxes();
  void applyEnableRules();
  void buildLayout();
};

}  // namespace veltrix::editor
