// The two Tools dialogs that prepare a device session: "RTC Time Setup" and "Select
// user-defined keyboard table". Their rules are the tools layer's; these windows show them.
#pragma once

#include <QDialog>
#include <array>
#include <string>

#include "base/people.h"
#include "tools/rtc.h"
#include "ui/text_spin_box.h"

class QLineEdit;

namespace veltrix::ui {

class RtcDialog final : public QDialog {
  Q_OBJECT
 public:
  // Update with a date the scanner cannot take shows why through `prompter` and stays open.
  RtcDialog(RtcDialogModel& model, Prompter& prompter, QWidget* parent);
  TextSpinBox* field(RtcDialogModel::FieldId f) const { return fields_[f]; }
  // Update: the clock command for what is shown.
  const std::string& command() const { return command_; }

 private:
  void showModel();
  RtcDialogModel& model_;
  Prompter& prompter_;
  std::array<TextSpinBox*, RtcDialogModel::kFieldCount> fields_{};
  std::string command_;
  bool showing_ = false;
};

class KeyboardTableDialog final : public QDialog {
  Q_OBJECT
 public:
  KeyboardTableDialog(Prompter& prompter, QWidget* parent);
  QLineEdit* pathEdit() const { return path_; }
  // The table read at OK.
  const std::string& table() const { return table_; }
  void accept() override;

 private:
  Prompter& prompter_;
  QLineEdit* path_;
  std::string table_;
};

}  // namespace veltrix::ui
