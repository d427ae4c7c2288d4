#include <QCoreApplication>

#include "ui/command_memory.h"
#include "ui/print_dialog.h"

namespace veltrix::ui {

void printSettings(QWidget* parent, Document& doc, Prompter& prompter, CommandMemory& memory) {
  sheet::PrintDialogModel model(doc, memory.print);
  PrintDialog dialog(model, parent);
  if (dialog.exec() != QDialog::Accepted) return;
  memory.print = model.accept();
  printSheet(doc, memory.print, prompter, QCoreApplication::applicationDirPath());
}

}  // namespace veltrix::ui
