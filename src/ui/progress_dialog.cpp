#include "ui/progress_dialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <atomic>

#include "ui/ui_thread.h"

namespace veltrix::ui {

ProgressDialog::ProgressDialog(QWidget* parent)
    : QDialog(parent),
      text_(new QLabel(this)),
      bar_(new QProgressBar(this)),
      cancel_(new QPushButton("Cancel", this)) {
  setObjectName("ProgressDlg");
  setWindowTitle("Progress");
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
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
  quiet_.start();
}

void ProgressDialog::setMoving(bool moving) {
  moving_ = moving;
  if (!moving) quiet_.restart();
}

// Esc and the close box are Cancel: the window stays until the worker has ended the session.
void ProgressDialog::reject() {
  if (!cancelRequested_) requestCancel();
}

void ProgressDialog::closeEvent(QCloseEvent* event) {
  event->ignore();
  reject();
}

// The worker sees the request at its next wait or step; the window stays until it has ended
// the session, so nothing is left half done behind a closed window.
void ProgressDialog::requestCancel() {
  cancelRequested_ = true;
  cancel_->setEnabled(false);
  text_->setText("Cancelling...");
}

namespace {

// A session that has moved no record by then is stuck on its scanner (silent, babbling): the
// window shows anyway, so that Cancel is in reach. A healthy handshake takes up to about 2.2 s
// (the multicode probe's pauses, or the drain after the version reply), so it never shows one.
constexpr int kShowStuckSessionMs = 4000;
constexpr int kStuckPollMs = 250;

// Forwards a worker's progress to the window without waiting for it. The window belongs to the
// data transfer: it appears when the first record moves (or when the session is stuck without
// one) and closes when the transfer is over, before any message that follows.
class WindowProgress final : public Progress {
 public:
  WindowProgress(UiThread& ui, ProgressDialog* dialog) : ui_(ui), dialog_(dialog) {}
  void setRange(int low, int high) override {
    post([low, high](ProgressDialog* d) { d->bar()->setRange(low, high); });
  }
  void setPosition(int position) override {
    post([position](ProgressDialog* d) {
      d->setMoving(true);
      d->bar()->setValue(position);
      if (!d->isVisible()) d->show();
    });
  }
  void setText(const std::string& text) override {
    post([t = QString::fromStdString(text)](ProgressDialog* d) {
      if (!d->cancelRequested()) d->textLabel()->setText(t);
    });
  }
  bool cancelRequested() const override { return dialog_->cancelRequested(); }
  void finished() override {
    post([](ProgressDialog* d) {
      d->setMoving(false);
      d->hide();
    });
  }

 private:
  template <typename F>
  void post(F f) {
    ui_.post([d = QPointer<ProgressDialog>(dialog_), f] {
      if (d) f(d.data());
    });
  }
  UiThread& ui_;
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
  UiThread ui;
  WindowProgress progress(ui, &dialog);
  Outcome result = Outcome::Failed;
  QEventLoop loop;
  // Not while a message of the session is up: the window never stands behind one.
  QTimer stuck;
  QObject::connect(&stuck, &QTimer::timeout, &dialog, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!dialog.moving() && !dialog.isVisible() && (!modal || modal == &dialog) &&
        dialog.quietMs() >= kShowStuckSessionMs)
      dialog.show();
  });
  stuck.start(kStuckPollMs);
  {
    Worker worker(
        ui, [&] { result = job(progress); }, [&] { loop.quit(); });
    loop.exec();
  }
  dialog.hide();
  return result;
}

}  // namespace veltrix::ui
