#include "ui/progress_dialog.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QThread>
#include <QVBoxLayout>
#include <atomic>

namespace veltrix::ui {

ProgressDialog::ProgressDialog(QWidget* parent)
    : QDialog(parent), text_(new QLabel(this)), bar_(new QProgressBar(this)) {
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
  setMinimumWidth(320);
}

void ProgressDialog::reject() {}

namespace {

// Forwards a worker's progress to the window without waiting for it. The window belongs to the
// data transfer only: it appears when the first record moves and closes when the transfer is
// over, before any message that follows.
class WindowProgress final : public Progress {
 public:
  explicit WindowProgress(ProgressDialog* dialog) : dialog_(dialog) {}
  void setRange(int low, int high) override {
    post([low, high](ProgressDialog* d) { d->bar()->setRange(low, high); });
  }
  void setPosition(int position) override {
    post([position](ProgressDialog* d) {
      d->bar()->setValue(position);
      if (!d->isVisible()) d->show();
    });
  }
  void setText(const std::string& text) override {
    post([t = QString::fromStdString(text)](ProgressDialog* d) { d->textLabel()->setText(t); });
  }
  void finished() override {
    post([](ProgressDialog* d) { d->hide(); });
  }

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

// While a worker runs and no modal window is up, the window it works for takes no input: the
// user cannot start a second command into the same port and document.
class InputBlocker final : public QObject {
 public:
  explicit InputBlocker(QWidget* window) : window_(window) {
    if (window_) QCoreApplication::instance()->installEventFilter(this);
  }
  ~InputBlocker() override {
    if (window_) QCoreApplication::instance()->removeEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::Wheel:
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
      case QEvent::ContextMenu:
      case QEvent::Shortcut:
        break;
      default:
        return false;
    }
    // Shortcuts arrive at their QShortcut, whose parent is the widget they belong to.
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w) w = qobject_cast<QWidget*>(watched->parent());
    return w && w->window() == window_;
  }

 private:
  QWidget* window_;
};

}  // namespace

Outcome runWithProgress(QWidget* parent, const QString& text, int range,
                        const std::function<Outcome(Progress&)>& job) {
  ProgressDialog dialog(parent);
  dialog.textLabel()->setText(text);
  dialog.bar()->setRange(0, range);
  dialog.bar()->setValue(0);

  InputBlocker blocker(parent ? parent->window() : nullptr);
  WindowProgress progress(&dialog);
  std::atomic<int> result{static_cast<int>(Outcome::Failed)};
  QEventLoop loop;
  QThread* worker = QThread::create([&] { result = static_cast<int>(job(progress)); });
  QObject::connect(worker, &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
  worker->start();
  loop.exec();
  // The loop ends only after the worker's end was seen, but wait anyway so the thread object
  // never outlives a running thread.
  worker->wait();
  delete worker;
  dialog.hide();
  return static_cast<Outcome>(result.load());
}

}  // namespace veltrix::ui
