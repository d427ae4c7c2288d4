// veltrix-gui: the configuration utility's window.
#include <QApplication>
#include <QEvent>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ui/main_window.h"

namespace {

bool displayAvailable() {
  for (const char* var : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    const char* v = std::getenv(var);
    if (v && *v) return true;
  }
  return false;
}

// Leaves the event loop once the window has painted for the first time (used to time start-up).
class FirstPaintQuit final : public QObject {
 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !seen_) {
      seen_ = true;
      QMetaObject::invokeMethod(qApp, &QApplication::quit, Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  bool seen_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  bool quitAfterShow = false;
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--quit-after-show") == 0) quitAfterShow = true;

  if (!displayAvailable()) {
    std::fprintf(stderr,
                 "veltrix-gui: no display is available, so the window cannot open.\n"
                 "Every non-interactive job is available from the command-line tool: "
                 "veltrix --help\n");
    return 1;
  }

  QApplication app(argc, argv);
  QApplication::setApplicationName("Veltrix");
  QApplication::setApplicationVersion("1.97");
  veltrix::ui::MainWindow window;
  window.show();
  FirstPaintQuit quitter;
  if (quitAfterShow) app.installEventFilter(&quitter);
  return app.exec();
}
