#include <QMainWindow>
#include <QStatusBar>

#include "editor/print_form.h"
#include "ui/command_memory.h"
#include "ui/form_view.h"
#include "ui/print_dialog.h"

namespace veltrix::ui {

void printSettings(QWidget* parent, Document& doc, Prompter& prompter, CommandMemory& memory,
                   const QString& programDir) {
  // OK stores the choices for the next print.
  editor::PrintForm form(doc, memory.print);
  FormDialog dialog(form, prompter, parent);
  dialog.setObjectName("PRINT_DLG");
  if (dialog.exec() != QDialog::Accepted) return;
  const QString written = printSheet(doc, memory.print, prompter, programDir, parent);
  // A visible result even before the printer shows anything: where the sheet went.
  if (auto* window = qobject_cast<QMainWindow*>(parent); window && !written.isEmpty())
    window->statusBar()->showMessage("Configuration sheet written to " + written);
}

}  // namespace veltrix::ui
