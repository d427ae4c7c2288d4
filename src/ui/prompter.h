// The GUI's side of the core's people interfaces: message boxes and a progress window that
// workers reach from their own thread.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include "base/people.h"
#include "ui/ui_thread.h"

class QMessageBox;

namespace veltrix::ui {

// Makes a message box at least as wide as its title as the window frame draws it (with its
// icon and buttons), so that a short text does not leave the title cut off.
void fitTitle(QMessageBox& box);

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
  UiThread ui_;
  QPointer<QWidget> owner_;
};

}  // namespace veltrix::ui
