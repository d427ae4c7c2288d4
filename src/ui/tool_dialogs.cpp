/*
 * Runs the two Tools dialogs on a FormDialog, each given an object name so it can be found by that
 * name. The keyboard table dialog's Browse button opens a file picker, and the chosen path is
 * written into the form.
 */
#include "ui/tool_dialogs.h"

#include <QFileDialog>
#include <QPushButton>

#include "ui/form_view.h"

namespace veltrix::ui {

bool runRtcDialog(editor::RtcForm& form, Prompter& prompter, QWidget* parent) {
  FormDialog dialog(form, prompter, parent);
  dialog.setObjectName("RtcDialog");
  return dialog.exec() == QDialog::Accepted;
}

void setUpKeyboardTablePicker(QFileDialog& dialog) {
  dialog.setWindowTitle("Open");
  dialog.setNameFilter("Keyboard table file (*.kbt)");
  dialog.setFileMode(QFileDialog::ExistingFile);
}

bool runKeyboardTableDialog(editor::KeyboardTableForm& form, Prompter& prompter, QWidget* parent) {
  FormDialog dialog(form, prompter, parent);
  dialog.setObjectName("KeyboardTableDialog");
  FormView* view = dialog.view();
  // The picker starts with an empty name; a cancelled Browse leaves the field as it was.
  auto* browse = qobject_cast<QPushButton*>(view->widget("browse"));
  // On a confirmed pick, the first chosen file becomes the form's "path" text, and the view
  // refreshes from what setText returns.
  QObject::connect(browse, &QPushButton::clicked, &dialog, [&dialog, &form, view] {
    QFileDialog picker(&dialog);
    setUpKeyboardTablePicker(picker);
    if (picker.exec() != QDialog::Accepted || picker.selectedFiles().isEmpty()) return;
    view->refresh(form.setText("path", picker.selectedFiles().front().toStdString()));
  });
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace veltrix::ui
