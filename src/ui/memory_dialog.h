// "Read Memory Data Properties": where the data goes, then the prompt, the plain COM dialog and
// the "Status" window while the reader collects what the scanner sends on a worker thread.
#pragma once

#include <QDialog>
#include <atomic>
#include <functional>

#include "base/people.h"
#include "tools/memory_dialog.h"

class QButtonGroup;
class QFileDialog;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace veltrix::ui {

// The file picker of "Specific File": text files, ".txt" by default.
void setUpMemoryFileDialog(QFileDialog& dialog);

class MemoryDialog final : public QDialog {
  Q_OBJECT
 public:
  // `read` runs one collection into the target the dialog prepared; the dialog is disabled
  // meanwhile and shows the preview it is given.
  using ReadFn = std::function<void(MemoryDialog& dialog, const MemoryDialogModel::Target&)>;
  MemoryDialog(MemoryDialogModel& model, Prompter& prompter, ReadFn read, QWidget* parent);

  QRadioButton* specificFile() const { return specific_; }
  QRadioButton* autoSave() const { return auto_; }
  QLineEdit* pathEdit() const { return path_; }
  QLineEdit* directoryEdit() const { return directory_; }
  QRadioButton* appendRadio() const { return append_; }
  QLabel* sampleLabel() const { return sample_; }
  QPlainTextEdit* preview() const { return preview_; }
  QPushButton* getButton() const { return get_; }

 private:
  void showModel();
  void get();

  MemoryDialogModel& model_;
  Prompter& prompter_;
  ReadFn read_;
  QRadioButton *specific_, *auto_, *overwrite_, *append_, *datetime_, *titled_;
  QLineEdit *path_, *directory_, *title_;
  QPushButton *browseFile_, *browseDir_, *get_;
  QLabel *nameLabel_, *titleLabel_, *sample_;
  QPlainTextEdit* preview_;
};

// The "Status" window of a collection: its text, and a button that shows "OK" once done.
// Closing it while the reader runs asks the reader to stop.
class StatusDialog final : public QDialog {
  Q_OBJECT
 public:
  explicit StatusDialog(QWidget* parent);
  QLabel* text() const { return text_; }
  QPushButton* button() const { return button_; }
  bool abortRequested() const { return abort_; }
  void finished();
  void reject() override;

 private:
  QLabel* text_;
  QPushButton* button_;
  bool running_ = true;
  std::atomic<bool> abort_{false};
};

}  // namespace veltrix::ui
