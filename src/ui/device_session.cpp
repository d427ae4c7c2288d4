// Device sessions: the COM settings dialog on the UI thread, then the whole conversation on a
// worker thread under the progress window, reaching people through the thread-safe prompter.
#include <QDateTime>
#include <QMainWindow>
#include <QPointer>
#include <QStatusBar>

#include "model/models.h"
#include "tools/rtc.h"
#include "ui/com_dialog.h"
#include "ui/command_memory.h"
#include "ui/progress_dialog.h"
#include "ui/tool_dialogs.h"

namespace veltrix::ui {

namespace {

// The session's messages come after its transfer, whose window has gone by then; one that comes
// while the window shows for a session stuck before its transfer takes the window down first.
class AsideFirstPrompter final : public Prompter {
 public:
  AsideFirstPrompter(Prompter& inner, Progress& progress) : inner_(inner), progress_(progress) {}
  void message(const std::string& caption, const std::string& text, Icon icon) override {
    progress_.finished();
    inner_.message(caption, text, icon);
  }
  Answer ask(const std::string& caption, const std::string& text, Buttons buttons,
             Icon icon) override {
    progress_.finished();
    return inner_.ask(caption, text, buttons, icon);
  }

 private:
  Prompter& inner_;
  Progress& progress_;
};

// Opening a port can take seconds on a silent scanner before the progress window has anything
// to show: the main window's status bar says at once what is going on.
class ConnectingNote {
 public:
  ConnectingNote(QWidget* parent, const std::string& port) {
    auto* main = parent ? qobject_cast<QMainWindow*>(parent->window()) : nullptr;
    if (!main) return;
    bar_ = main->statusBar();
    text_ = QString("Connecting to %1\u2026").arg(QString::fromStdString(port));
    bar_->showMessage(text_);
    bar_->repaint();
  }
  ~ConnectingNote() {
    if (bar_ && bar_->currentMessage() == text_) bar_->clearMessage();
  }
  ConnectingNote(const ConnectingNote&) = delete;
  ConnectingNote& operator=(const ConnectingNote&) = delete;

 private:
  QPointer<QStatusBar> bar_;
  QString text_;
};

Outcome runSession(QWidget* parent, Document& doc, Prompter& prompter, CommandMemory& memory,
                   SessionPurpose purpose, SessionRequest request) {
  // A tool session is a kind of its own: the next download starts again from the current
  // settings only, not from the settings type an earlier download chose.
  if (purpose == SessionPurpose::Tool) memory.kind = request.kind;
  editor::ComForm com(comTemplateFor(doc.modelId), purpose, memory.port, memory.kind,
                      memory.readUserDefined, enumeratePorts(),
                      demoPort(memory.links, doc.modelId));
  if (!runComDialog(com, prompter, parent)) return Outcome::Cancelled;
  memory.port = com.settings();
  const editor::ComForm::Choice chosen = com.choice();
  if (purpose == SessionPurpose::Read) {
    memory.readUserDefined = chosen.readUserDefined;
    request.readUserDefined = chosen.readUserDefined;
  } else if (purpose == SessionPurpose::Download) {
    memory.kind = chosen.kind;
    memory.readUserDefined = false;
    request.kind = chosen.kind;
  }

  ConnectingNote connecting(parent, memory.port.port);
  // The worker owns the document until it ends; the window only repaints meanwhile.
  const bool download = request.direction == Direction::Download;
  return runWithProgress(
      parent, download ? "Downloading..." : "Uploading...", doc.blockLength(),
      [&](Progress& progress) {
        AsideFirstPrompter people(prompter, progress);
        SessionEnv env{openerFor(memory.links, memory.port), memory.clock, people, progress};
        return veltrix::runDeviceSession(doc, request, env);
      });
}

}  // namespace

Outcome runDeviceSession(QWidget* parent, Document& doc, Prompter& prompter, DeviceDirection dir,
                         CommandMemory& memory) {
  SessionRequest request;
  const bool download = dir == DeviceDirection::Download;
  request.direction = download ? Direction::Download : Direction::Read;
  return runSession(parent, doc, prompter, memory,
                    download ? SessionPurpose::Download : SessionPurpose::Read, request);
}

Outcome setScannerClock(QWidget* parent, Document& doc, Prompter& prompter, CommandMemory& memory,
                        QString* timeSet) {
  const QDateTime now = QDateTime::currentDateTime();
  editor::RtcForm form({now.date().year(), now.date().month(), now.date().day(), now.time().hour(),
                        now.time().minute(), now.time().second()},
                       prompter);
  if (!runRtcDialog(form, prompter, parent)) return Outcome::Cancelled;
  const Outcome r =
      runSession(parent, doc, prompter, memory, SessionPurpose::Tool, clockSession(form.command()));
  // What was sent, read back from the command itself.
  if (r == Outcome::Done && timeSet)
    *timeSet = QString::fromStdString(rtcCommandTime(form.command()));
  return r;
}

Outcome downloadKeyboardTable(QWidget* parent, Document& doc, Prompter& prompter,
                              CommandMemory& memory) {
  editor::KeyboardTableForm form(prompter);
  if (!runKeyboardTableDialog(form, prompter, parent)) return Outcome::Cancelled;
  return runSession(parent, doc, prompter, memory, SessionPurpose::Tool,
                    keyboardTableSession({form.table().begin(), form.table().end()}));
}

}  // namespace veltrix::ui
