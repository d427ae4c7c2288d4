// The "Symbology" page: the 1D symbologies on and off with a "Configure..." button each, letter
// case, add-on security level, prefix, suffix, the "remove special character" code, the serial
// number separator and the identity code; and the buttons of the 2D, "1D More..." and GS1
// formatting dialogs.
#pragma once

#include <string_view>

#include "editor/sheet.h"

namespace veltrix::editor {

class SymbologyPage : public Page {
 public:
  SymbologyPage(Document& doc, Prompter& prompter);

  void fill() override;
  void apply() override;
  // "Reset All": writes the factory values of the page and of its dialogs, then fills again.
  void reset();

  // The "Configure..." button of a symbology checkbox.
  static std::string configureOf(std::string_view symbology);

 protected:
  void onToggled(Control& c) override;
  void onTextChanged(Control& c) override;
  ClickResult onClicked(Control& c) override;
  void onDialogClosed(Control& c, bool accepted) override;

 private:
  void followCheck(Control& c);
  void showDataBar();
  bool keyboard() const;
  void buildLayout();
};

}  // namespace veltrix::editor
