// The "Progress" window of a device transfer and the worker thread it waits for.
#pragma once

#include <QDialog>
#include <QElapsedTimer>
#include <atomic>
#include <functional>

#include "base/people.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace veltrix::ui {

// A text, a bar and Cancel. Cancel asks the worker to stop (it ends the session cleanly and
// the window closes when it has); the close box and Esc do the same.
class ProgressDialog final : public QDialog {
  Q_OBJECT
 public:
  explicit ProgressDialog(QWidget* parent);
  QLabel* textLabel() const { return text_; }
  QProgressBar* bar() const { return bar_; }
  QPushButton* cancelButton() const { return cancel_; }
  void reject() override;
  // Read by the worker's thread.
  bool cancelRequested() const { return cancelRequested_.load(); }
  // Records moving, or not (the transfer over, or none yet): how long the session has waited
  // without one tells whether it is stuck.
  void setMoving(bool moving);
  bool moving() const { return moving_; }
  qint64 quietMs() const { return quiet_.elapsed(); }

 private:
  void closeEvent(QCloseEvent* event) override;
  void requestCancel();
  QLabel* text_;
  QProgressBar* bar_;
  QPushButton* cancel_;
  std::atomic<bool> cancelRequested_{false};
  bool moving_ = false;
  QElapsedTimer quiet_;
};

// Runs `job` on a worker thread and returns its result, keeping the application responsive and
// the parent's window closed to input meanwhile. The modal progress window shows while data
// moves: from the first position the job reports until it reports the work finished (or ends);
// a job stuck for seconds before that shows it too, for its Cancel. The job reaches the window
// only through the Progress it is given (and people through a thread-safe Prompter).
Outcome runWithProgress(QWidget* parent, const QString& text, int range,
                        const std::function<Outcome(Progress&)>& job);

}  // namespace veltrix::ui
