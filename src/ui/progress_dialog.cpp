#include "ui/progress_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>
#include <atomic>

namespace veltrix::ui {

ProgressDialog::ProgressDialog(QWidget* parent)
    : QDialog(parent),
      text_(new QLabel(this)),
      bar_(new QProgressBar(this)),
      cancel_(new QPushButton("Cancel", this)) {
  setObjectName("ProgressDlg");
  setWindowTitle("Progress");
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint & ~Qt::WindowCloseButtonHint);
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(14, 12, 14, 16);
  layout->addWidget(text_);
  layout->addWidget(bar_);
  bar_->setFixedHeight(20);
  bar_->setTextVisible(false);
  bar_->setValue(0);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cancel_);
  layout->addLayout(buttons);
  cancel_->setAutoDefault(false);
  connect(cancel_, &QPushButton::clicked, this, &ProgressDialog::requestCancel);
  setMinimumWidth(320);
}

void ProgressDialog::reject() {}

// The worker sees the request at its next wait or step; the window stays until it has ended
// the session, so nothing is left half done behind a closed window.
void ProgressDialog::requestCancel() {
  cancelRequested_ = true;
  cancel_->setEnabled(false);
  text_->setText("Cancelling...");
}

namespace {

// Forwards a worker's progress to the window without waiting for it.
class WindowProgress final : public Progress {
 public:
  explicit WindowProgress(ProgressDialog* dialog) : dialog_(dialog) {}
  void setRange(int low, int high) override {
    post([low, high](ProgressDialog* d) { d->bar()->setRange(low, high); });
  }
  void setPosition(int position) override {
    post([position](ProgressDialog* d) { d->bar()->setValue(position); });
  }
  void setText(const std::string& text) override {
    post([t = QString::fromStdString(text)](ProgressDialog* d) {
      if (!d->cancelRequested()) d->textLabel()->setText(t);
    });
  }
  bool cancelRequested() const override { return dialog_->cancelRequested(); }

 private:
  template <typename F>
  void post(F f) {
    QPointer<ProgressDialog> d = dialog_;
    QMetaObject::invokeMethod(
        dialog_,
        [d, f] {
          if (d) f(d.data());
        },
        Qt::QueuedConnection);
  }
  ProgressDialog* dialog_;
};

}  // namespace

Outcome runWithProgress(QWidget* parent, const QString& text, int range,
                        const std::function<Outcome(Progress&)>& job) {
  ProgressDialog dialog(parent);
  dialog.textLabel()->setText(text);
  dialog.bar()->setRange(0, range);
  dialog.bar()->setValue(0);

  WindowProgress progress(&dialog);
  std::atomic<int> result{static_cast<int>(Outcome::Failed)};
  QThread* worker = QThread::create([&] { result = static_cast<int>(job(progress)); });
  QObject::connect(
      worker, &QThread::finished, &dialog, [&dialog] { dialog.done(0); }, Qt::QueuedConnection);
  worker->start();
  dialog.exec();
  // exec() returns only after the worker's end was seen, but wait anyway so the thread
  // object never outlives a running thread.
  worker->wait();
  delete worker;
  return static_cast<Outcome>(result.load());
}

}  // namespace veltrix::ui
