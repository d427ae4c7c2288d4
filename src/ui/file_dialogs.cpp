/*
 * Sets up the file dialogs for settings files: one name filter per known file type, the model's
 * own type preselected, and for saving the model name as the default suffix; the chooser returns
 * the picked path or an empty string.
 */
#include "ui/file_dialogs.h"

#include <QFileDialog>

#include "model/models.h"

namespace veltrix::ui {

QStringList settingsFilters() {
  QStringList filters;
  for (const FileType& t : fileTypes()) filters << QString::fromStdString(t.description);
  return filters;
}

QString initialFilter(int modelId) {
  const auto types = fileTypes();
  for (const FileType& t : types)
    if (t.modelId == modelId) return QString::fromStdString(t.description);
  // When no type matches the model, the first listed type is preselected.
  return QString::fromStdString(types.front().description);
}

void setUpSettingsDialog(QFileDialog& dialog, int modelId, bool save) {
  dialog.setNameFilters(settingsFilters());
  dialog.selectNameFilter(initialFilter(modelId));
  dialog.setOption(QFileDialog::ReadOnly, false);
  if (save) {
    dialog.setWindowTitle("Save As");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // A name typed without a suffix gets the model's name appended as its extension.
    dialog.setDefaultSuffix(QString::fromLatin1(modelName(modelId).data(),
                                                static_cast<int>(modelName(modelId).size())));
  } else {
    dialog.setWindowTitle("Open");
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
  }
}

namespace {

std::string runDialog(QWidget* parent, int modelId, bool save) {
  QFileDialog dialog(parent);
  setUpSettingsDialog(dialog, modelId, save);
  // Cancel or an empty selection both give an empty path; otherwise the first selected file is
  // returned.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().front().toStdString();
}

}  // namespace

std::string DialogFileChooser::openSettingsPath(QWidget* parent, int modelId) {
  return runDialog(parent, modelId, false);
}

std::string DialogFileChooser::saveSettingsPath(QWidget* parent, int modelId) {
  return runDialog(parent, modelId, true);
}

}  // namespace veltrix::ui
