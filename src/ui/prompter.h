// The GUI's side of the core's people interfaces: message boxes and a progress window that
// workers reach from their own thread.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "base/people.h"

namespace veltrix::ui {

// Runs fn on the thread of `context` and waits for it; runs it at once when already there.
// Workers use it for every call that needs an answer from a person.
void callOnThreadOf(QObject* context, const std::function<void()>& fn);

// Message boxes owned by a window. Safe to call from a worker: the box opens on the UI thread
// while the worker waits for the answer.
class QtPrompter final : public QObject, public Prompter {
  Q_OBJECT
 public:
  explicit QtPrompter(QWidget* owner);
  void message(const std::string& caption, const std::string& text, Icon icon) override;
  Answer ask(const std::string& caption, const std::string& text, Buttons buttons,
             Icon icon) override;

 private:
  QPointer<QWidget> owner_;
};

}  // namespace veltrix::ui
