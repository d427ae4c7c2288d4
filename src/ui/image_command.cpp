// 2D image processing: the dialog, with the save settings kept for the run.
#include <QDir>

#include "ui/command_memory.h"
#include "ui/image_dialog.h"

namespace veltrix::ui {

void processImages(QWidget* parent, Document& doc, Prompter& prompter, CommandMemory& memory) {
  if (!memory.imageSave)
    memory.imageSave = std::make_unique<imaging::ImageSaveSettings>(
        imaging::ImageSaveSettings::startup(QDir::homePath().toStdString()));
  ImageProcessingDialog dialog(memory, doc.modelId, prompter, parent);
  dialog.exec();
}

}  // namespace veltrix::ui
