// "Read Memory Data Properties": where the data goes, then the prompt, the plain COM dialog and
// the "Status" window while the reader collects what the scanner sends on a worker thread.
#pragma once

#include <QDialog>
#include <atomic>
#include <functional>
#include <string>

#include "base/people.h"
#include "editor/memory_form.h"

class QFileDialog;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace veltrix::ui {

class FormView;

// The file picker of "Specific File": text files, ".txt" by default.
void setUpMemoryFileDialog(QFileDialog& dialog);

// The form laid out by FormView, the "Read Data Preview" pane under it, then "Get Memory Data"
// and "Cancel".
class MemoryDialog final : public QDialog {
  Q_OBJECT
 public:
  // `read` runs one collection into the file the form prepared; the dialog is disabled
  // meanwhile and shows the preview it is given.
  using ReadFn = std::function<void(MemoryDialog& dialog, const std::string& path)>;
  MemoryDialog(editor::MemoryForm& form, Prompter& prompter, ReadFn read, QWidget* parent);

  FormView* view() const { return view_; }
  QPlainTextEdit* preview() const { return preview_; }
  QPushButton* getButton() const { return get_; }

 private:
  void get();

  editor::MemoryForm& form_;
  ReadFn read_;
  FormView* view_;
  QPlainTextEdit* preview_;
  QPushButton* get_;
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
