// The way between worker threads and the interface thread. What a worker hands over goes
// through a std::mutex, and workers are std::threads that are joined: a hand-over any race
// checker can follow (Qt's event queue synchronises inside Qt, where a checker cannot see).
#pragma once

#include <QObject>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace veltrix::ui {

class UiThread final : public QObject {
  Q_OBJECT
 public:
  explicit UiThread(QObject* parent = nullptr);
  // From any thread: fn runs on this object's thread at its next event; returns at once. What
  // is still queued when the object goes is dropped.
  void post(std::function<void()> fn);
  // From any thread: fn runs on this object's thread, and the caller waits for it to end.
  void call(const std::function<void()>& fn);

 private:
  Q_INVOKABLE void drain();
  std::mutex mutex_;
  std::condition_variable ran_;
  std::deque<std::function<void()>> queue_;
};

// A job on its own thread whose end is posted back: `ended` runs on the interface thread once
// the job has returned. The destructor joins, so whatever the job wrote is safely seen after.
class Worker {
 public:
  Worker(UiThread& ui, std::function<void()> job, std::function<void()> ended);
  ~Worker();
  Worker(const Worker&) = delete;
  Worker& operator=(const Worker&) = delete;

 private:
  std::thread thread_;
};

}  // namespace veltrix::ui
