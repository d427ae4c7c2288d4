// The "Progress" window of a device transfer and the worker thread it waits for.
#pragma once

#include <QDialog>
#include <functional>

#include "base/people.h"

class QLabel;
class QProgressBar;

namespace veltrix::ui {

// A text and a bar. It has no Cancel: a transfer ends only by finishing or failing, so the
// close box and Esc are ignored while the worker runs.
class ProgressDialog final : public QDialog {
  Q_OBJECT
 public:
  explicit ProgressDialog(QWidget* parent);
  QLabel* textLabel() const { return text_; }
  QProgressBar* bar() const { return bar_; }
  void reject() override;

 private:
  QLabel* text_;
  QProgressBar* bar_;
};

// Runs `job` on a worker thread and returns its result, keeping the application responsive and
// the parent's window closed to input meanwhile. The modal progress window shows only while
// data moves: from the first position the job reports until it reports the work finished (or
// ends). The job reaches the window only through the Progress it is given (and people through
// a thread-safe Prompter).
Outcome runWithProgress(QWidget* parent, const QString& text, int range,
                        const std::function<Outcome(Progress&)>& job);

}  // namespace veltrix::ui
