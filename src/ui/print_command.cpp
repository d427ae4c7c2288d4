#include <QMainWindow>
#include <QStatusBar>

#include "ui/command_memory.h"
#include "ui/print_dialog.h"

namespace veltrix::ui {

void printSettings(QWidget* parent, Document& doc, Prompter& prompter, CommandMemory& memory,
                   const QString& programDir) {
  sheet::PrintDialogModel model(doc, memory.print);
  PrintDialog dialog(model, parent);
  if (dialog.exec() != QDialog::Accepted) return;
  memory.print = model.accept();
  const QString written = printSheet(doc, memory.print, prompter, programDir, parent);
  // A visible result even before the printer shows anything: where the sheet went.
  if (auto* window = qobject_cast<QMainWindow*>(parent); window && !written.isEmpty())
    window->statusBar()->showMessage("Configuration sheet written to " + written);
}

}  // namespace veltrix::ui
