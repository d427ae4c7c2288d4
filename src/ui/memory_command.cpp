// Read memory data: the properties dialog, the prompt, the plain COM dialog, then the reader on
// a worker thread under the "Status" window, with the preview filling in as lines arrive.
#include <QDateTime>
#include <QDir>
#include <QEventLoop>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>

#include "model/models.h"
#include "tools/memory_reader.h"
#include "ui/com_dialog.h"
#include "ui/command_memory.h"
#include "ui/memory_dialog.h"
#include "ui/ui_thread.h"

namespace veltrix::ui {

namespace {

// Shows the reader's preview and status from its thread without waiting for the window.
class WindowWatcher final : public MemoryWatcher {
 public:
  WindowWatcher(UiThread& ui, QPlainTextEdit* preview, QLabel* status)
      : ui_(ui), preview_(preview), status_(status) {}
  void preview(const std::string& text) override {
    ui_.post([p = QPointer<QPlainTextEdit>(preview_), t = QString::fromStdString(text)] {
      if (!p) return;
      p->setPlainText(t);
      p->moveCursor(QTextCursor::End);
    });
  }
  void status(const std::string& text) override {
    ui_.post([s = QPointer<QLabel>(status_), t = QString::fromStdString(text)] {
      if (s) s->setText(t);
    });
  }

 private:
  UiThread& ui_;
  QPlainTextEdit* preview_;
  QLabel* status_;
};

void collect(MemoryDialog& dialog, const std::string& target, Document& doc, Prompter& prompter,
             CommandMemory& memory) {
  const Answer go = prompter.ask("Prepare to Read Data", MemoryDialogModel::promptText(doc.modelId),
                                 Buttons::OkCancel, Icon::Information);
  if (go != Answer::Ok) {
    removeIfEmpty(target);
    return;
  }
  if (!choosePort(memory.port, memory.links, doc.modelId, prompter, &dialog)) {
    removeIfEmpty(target);
    return;
  }
  MemoryPort opened = openMemoryPort(memory.links, memory.port, target);
  if (!opened) {
    prompter.message(opened.failure.caption, opened.failure.text, Icon::Warning);
    return;
  }

  // Modeless, as the dialog comes back to life when the reader ends while the Status window
  // stays up with its result until its OK.
  auto* statusWindow = new StatusDialog(&dialog);
  statusWindow->setAttribute(Qt::WA_DeleteOnClose);
  StatusDialog& status = *statusWindow;
  status.text()->setText(kMemoryReading);
  dialog.preview()->clear();
  UiThread ui;
  WindowWatcher watcher(ui, dialog.preview(), status.text());
  const MemoryReadRequest request = memoryReadRequest(
      doc.modelId, target, memory.memoryDialog->writeMode == MemoryDialogModel::WriteMode::Append,
      [&status] { return status.abortRequested(); });

  MemoryReadResult result;
  {
    QEventLoop loop;
    Worker worker(
        ui, [&] { result = veltrix::readMemoryData(*opened.link, memory.clock, request, watcher); },
        [&] {
          status.finished();
          loop.quit();
        });
    status.show();
    loop.exec();
  }
  opened.link.reset();  // the port closes before the dialog takes input again
  if (result.outcome == Outcome::Failed) prompter.message("Error", result.message, Icon::Warning);
}

}  // namespace

void readMemoryData(QWidget* parent, Document& doc, Prompter& prompter, CommandMemory& memory) {
  if (!memory.memoryDialog)
    memory.memoryDialog = std::make_unique<MemoryDialogModel>(QDir::homePath().toStdString());
  editor::MemoryForm form(*memory.memoryDialog, prompter,
                          [] { return QDateTime::currentSecsSinceEpoch(); });
  MemoryDialog dialog(
      form, prompter,
      [&](MemoryDialog& d, const std::string& target) {
        collect(d, target, doc, prompter, memory);
      },
      parent);
  dialog.exec();
}

}  // namespace veltrix::ui
