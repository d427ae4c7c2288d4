#include "ui/command_memory.h"
#include "ui/print_dialog.h"

namespace veltrix::ui {

void printSettings(QWidget* parent, Document& doc, Prompter& prompter, CommandMemory& memory,
                   const QString& programDir) {
  sheet::PrintDialogModel model(doc, memory.print);
  PrintDialog dialog(model, parent);
  if (dialog.exec() != QDialog::Accepted) return;
  memory.print = model.accept();
  printSheet(doc, memory.print, prompter, programDir);
}

}  // namespace veltrix::ui
