// Read and Download: the COM settings dialog on the UI thread, then the whole session on a
// worker thread under the progress window, reaching people through the thread-safe prompter.
#include <QApplication>

#include "model/models.h"
#include "ui/com_dialog.h"
#include "ui/command_memory.h"
#include "ui/progress_dialog.h"

namespace veltrix::ui {

Outcome runDeviceSession(QWidget* parent, Document& doc, Prompter& prompter, DeviceDirection dir,
                         CommandMemory& memory) {
  const bool download = dir == DeviceDirection::Download;
  ComSettingsDialog model(comTemplateFor(doc.modelId),
                          download ? SessionPurpose::Download : SessionPurpose::Read, memory.port,
                          memory.kind, memory.readUserDefined);
  const std::string demo =
      memory.links.hasTransport("sim") ? "sim:" + std::string(modelName(doc.modelId)) : "";
  ComDialog dialog(model, enumeratePorts(), demo, parent);
  if (dialog.exec() != QDialog::Accepted) return Outcome::Cancelled;
  memory.port = model.settings;
  const ComSettingsDialog::Result chosen = model.accept();
  memory.kind = chosen.kind;
  memory.readUserDefined = chosen.readUserDefined;

  SessionRequest request;
  request.direction = download ? Direction::Download : Direction::Read;
  request.kind = download ? chosen.kind : SessionKind::Current;
  request.readUserDefined = !download && chosen.readUserDefined;

  // The worker owns the document until it ends; the window only repaints meanwhile.
  return runWithProgress(parent, download ? "Downloading..." : "Uploading...", doc.blockLength(),
                         [&](Progress& progress) {
                           SessionEnv env{openerFor(memory.links, memory.port), memory.clock,
                                          prompter, progress};
                           return veltrix::runDeviceSession(doc, request, env);
                         });
}

}  // namespace veltrix::ui
