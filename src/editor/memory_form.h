// "Read Memory Data Properties": where the memory-mode data goes and how Auto Save names its
// files (the rules are MemoryDialogModel's, which keeps the choices between runs). "Get Memory
// Data" prepares the output file; the front end then runs the reader with the dialog open.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "editor/form.h"
#include "tools/memory_dialog.h"

namespace veltrix::editor {

class MemoryForm final : public Dialog {
 public:
  using Now = std::function<int64_t()>;  // seconds since 1970 (UTC), for the name sample
  MemoryForm(MemoryDialogModel& model, Prompter& prompter, Now now);

  std::string okCaption() const override { return "Get Memory Data"; }
  // Get Memory Data: prepares the output file. A refusal is told through the prompter
  // (caption "Error") and leaves no target.
  bool accept() override;
  // The file the accepted run writes to.
  const std::string& target() const { return target_; }
  // The edit that needs attention after a refusal: the file path or the directory.
  std::string problemField() const;

  // The naming controls follow the save mode again (after the front end grayed everything).
  void showModel();

 protected:
  void onToggled(Control& c) override;
  void onTextChanged(Control& c) override;

 private:
  MemoryDialogModel& model_;
  Prompter& prompter_;
  Now now_;
  std::string target_;
};

}  // namespace veltrix::editor
