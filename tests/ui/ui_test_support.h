// Helpers of the QTest programs: scripted file names and a hand on the next modal window.
#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <deque>
#include <functional>
#include <string>

#include "ui/file_dialogs.h"

namespace veltrix::uitest {

// Hands out file names from a script and counts the questions; empty = the user cancelled.
class ScriptedFiles final : public ui::FileChooser {
 public:
  std::deque<std::string> opens, saves;
  int asked = 0;
  int lastModel = -1;
  std::string openSettingsPath(QWidget*, int modelId) override { return next(opens, modelId); }
  std::string saveSettingsPath(QWidget*, int modelId) override { return next(saves, modelId); }

 private:
  std::string next(std::deque<std::string>& q, int modelId) {
    ++asked;
    lastModel = modelId;
    if (q.empty()) return {};
    std::string s = q.front();
    q.pop_front();
    return s;
  }
};

// Runs `fn` on the next modal window to open (polled from the event loop, which the modal
// window's own loop keeps running). Gives up after `tries` polls.
inline void onNextModal(std::function<void(QWidget*)> fn, int tries = 500) {
  QTimer::singleShot(10, [fn, tries] {
    if (QWidget* w = QApplication::activeModalWidget()) {
      fn(w);
      return;
    }
    if (tries > 0) onNextModal(fn, tries - 1);
  });
}

}  // namespace veltrix::uitest
