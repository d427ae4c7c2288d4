/*
 * Shows the COM settings form modally and, for tools that need only a port, copies the chosen
 * settings back on OK.
 */
#include "ui/com_dialog.h"

#include "ui/form_view.h"

namespace veltrix::ui {

bool runComDialog(editor::ComForm& form, Prompter& prompter, QWidget* parent) {
  FormDialog dialog(form, prompter, parent);
  dialog.setObjectName(comTemplateName(form.templateKind()));
  return dialog.exec() == QDialog::Accepted;
}

bool choosePort(PortSettings& port, const LinkFactory& links, int modelId, Prompter& prompter,
                QWidget* parent) {
  // Plain template, tool purpose, current kind; on Cancel `port` is left untouched.
  editor::ComForm form(ComTemplate::Plain, SessionPurpose::Tool, port, SessionKind::Current, false,
                       enumeratePorts(), demoPort(links, modelId));
  if (!runComDialog(form, prompter, parent)) return false;
  port = form.settings();
  return true;
}

}  // namespace veltrix::ui
