// "RTC Time Setup": the scanner clock's date and time, six fields kept valid as they are typed
// (the rules are RtcDialogModel's); Update prepares the clock command.
#pragma once

#include <string>

#include "editor/form.h"
#include "tools/rtc.h"

namespace veltrix::editor {

class RtcForm final : public Dialog {
 public:
  // Update with a date the scanner cannot take shows why through `prompter` and stays open.
  RtcForm(const DateTime& now, Prompter& prompter);

  // Control names of the fields, in RtcDialogModel::FieldId order.
  static const char* fieldName(RtcDialogModel::FieldId f);

  std::string okCaption() const override { return "Update"; }
  bool hasCancel() const override { return false; }
  bool accept() override;
  // Update: the clock command for what was shown.
  const std::string& command() const { return command_; }

 protected:
  void onTextChanged(Control& c) override;
  void onStepped(Control& c, int steps) override;

 private:
  RtcDialogModel::FieldId idOf(const Control& c) const;
  void showModel();

  RtcDialogModel model_;
  Prompter& prompter_;
  std::string command_;
};

}  // namespace veltrix::editor
