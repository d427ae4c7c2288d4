// "Select user-defined keyboard table": the path of a keyboard table file; OK reads it.
#pragma once

#include <string>

#include "editor/form.h"

namespace veltrix::editor {

class KeyboardTableForm final : public Dialog {
 public:
  static constexpr int kMaxPath = 1024;
  // A file OK cannot read is named through `prompter` and the dialog stays open.
  explicit KeyboardTableForm(Prompter& prompter);
  bool accept() override;
  // The table read at OK.
  const std::string& table() const { return table_; }

 private:
  Prompter& prompter_;
  std::string table_;
};

}  // namespace veltrix::editor
