// "Print scanner settings": the title, the barcode type and the sequence numbers asked before a
// configuration sheet is written. The GUI shows it as a dialog; `veltrix sheet` drives it from
// its options, so both follow the same rules.
#pragma once

#include "editor/form.h"
#include "model/document.h"
#include "sheet/print_options.h"

namespace veltrix::editor {

class PrintForm : public Dialog {
 public:
  // Opens on the document's model with the choices of the last print (`kept`); OK stores the
  // new choices there.
  PrintForm(const Document& doc, sheet::PrintOptions& kept);

  // What OK would store: the title as the sheet's 8-bit text, and the check box only with the
  // 1D type (a 2D print keeps the earlier choice for the next dialog; the sheet writer numbers
  // 1D sheets only).
  sheet::PrintOptions choice() const;
  bool accept() override;

 protected:
  void onSelected(Control& c, bool changed) override;
  void onTextChanged(Control& c) override;

 private:
  // Keeps the title (sheet text) as one line of at most 80 bytes and shows it.
  void showTitle(const std::string& text);
  void showSequence();

  sheet::PrintOptions& kept_;
  std::string title_;  // the sheet's 8-bit text of the title edit
};

}  // namespace veltrix::editor
