#include "ui/ui_thread.h"

#include <QThread>

namespace veltrix::ui {

UiThread::UiThread(QObject* parent) : QObject(parent) {}

void UiThread::post(std::function<void()> fn) {
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(fn));
  }
  // By name, so that nothing of ours travels through Qt's queue: the work itself waits in ours.
  QMetaObject::invokeMethod(this, "drain", Qt::QueuedConnection);
}

void UiThread::call(const std::function<void()>& fn) {
  if (QThread::currentThread() == thread()) {
    fn();
    return;
  }
  bool done = false;
  post([&] {
    fn();
    std::lock_guard lock(mutex_);
    done = true;
    ran_.notify_all();
  });
  std::unique_lock lock(mutex_);
  ran_.wait(lock, [&] { return done; });
}

// One item at a time and unlocked while it runs: an item may open a window whose event loop
// drains the items posted meanwhile.
void UiThread::drain() {
  for (;;) {
    std::function<void()> fn;
    {
      std::lock_guard lock(mutex_);
      if (queue_.empty()) return;
      fn = std::move(queue_.front());
      queue_.pop_front();
    }
    fn();
  }
}

Worker::Worker(UiThread& ui, std::function<void()> job, std::function<void()> ended)
    : thread_([&ui, job = std::move(job), ended = std::move(ended)]() mutable {
        job();
        ui.post(std::move(ended));
      }) {}

Worker::~Worker() { thread_.join(); }

}  // namespace veltrix::ui
