// The two Tools dialogs that prepare a device session, "RTC Time Setup" and "Select
// user-defined keyboard table": their forms laid out by FormView.
#pragma once

#include "base/people.h"
#include "editor/keyboard_form.h"
#include "editor/rtc_form.h"

class QFileDialog;
class QWidget;

namespace veltrix::ui {

class FormDialog;

// Shows the clock form modally ("RtcDialog"); true after Update, the form then holds the command.
bool runRtcDialog(editor::RtcForm& form, Prompter& prompter, QWidget* parent);

// Shows the keyboard table form modally ("KeyboardTableDialog"); true after a successful OK, the
// form then holds the table.
bool runKeyboardTableDialog(editor::KeyboardTableForm& form, Prompter& prompter, QWidget* parent);

// The picker behind Browse: keyboard table files only, the file must exist.
void setUpKeyboardTablePicker(QFileDialog& dialog);

}  // namespace veltrix::ui
