// "COM Port Properties" on screen: the COM settings form laid out by FormView, under the
// template's name ("ComSettingDlg" or "ComSettingDlg1").
#pragma once

#include <string>

#include "base/people.h"
#include "device/ports.h"
#include "editor/com_form.h"

class QWidget;

namespace veltrix::ui {

// Shows the form modally; true when it ended with OK (the form then holds the choice).
bool runComDialog(editor::ComForm& form, Prompter& prompter, QWidget* parent);

// The plain dialog of the tools that only need a port (memory data, image capture): the ports
// found and the demo scanner of the model; on OK the port settings go into `port`.
bool choosePort(PortSettings& port, const LinkFactory& links, int modelId, Prompter& prompter,
                QWidget* parent);

}  // namespace veltrix::ui
