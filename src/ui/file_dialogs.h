// The open and save dialogs of settings files.
#pragma once

#include <QStringList>
#include <string>

class QWidget;
class QFileDialog;

namespace veltrix::ui {

// Where the main window gets file names from; tests hand in their own answers.
class FileChooser {
 public:
  virtual ~FileChooser() = default;
  // Empty when the user cancelled.
  virtual std::string openSettingsPath(QWidget* parent, int modelId) = 0;
  virtual std::string saveSettingsPath(QWidget* parent, int modelId) = 0;
};

// The "Scanner RXnn settings (*.RXnn)" filters, every model but RX02, in model order.
QStringList settingsFilters();
// The filter the dialogs open on: the current model's, or the first without a model.
QString initialFilter(int modelId);

// Configures a dialog for opening (existing file) or saving (overwrite prompt, the model's
// extension by default).
void setUpSettingsDialog(QFileDialog& dialog, int modelId, bool save);

class DialogFileChooser final : public FileChooser {
 public:
  std::string openSettingsPath(QWidget* parent, int modelId) override;
  std::string saveSettingsPath(QWidget* parent, int modelId) override;
};

}  // namespace veltrix::ui
