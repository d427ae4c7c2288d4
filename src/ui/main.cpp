// veltrix-gui: the configuration utility's window.
#include <QApplication>
#include <QEvent>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "model/document.h"
#include "ui/main_window.h"

namespace {

// True when any of the three variables is set and not empty; an empty value counts as unset, and a
// set QT_QPA_PLATFORM alone is enough.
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
    // Only the first Paint event seen triggers; the quit is queued so the event loop finishes
    // delivering that paint before it ends.
    if (event->type() == QEvent::Paint && !seen_) {
      seen_ = true;
      QMetaObject::invokeMethod(qApp, &QApplication::quit, Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  bool seen_ = false;
};

constexpr const char* kUsage =
    "Usage: veltrix-gui [OPTION]... [FILE]\n"
    "The Veltrix window: edit the settings of RX01-RX21 barcode scanners, keep them in settings\n"
    "files (*.RX01 ... *.RX21), read them from and write them to a scanner over a serial port,\n"
    "print configuration sheets and read every setting as a report.\n"
    "\n"
    "  FILE               a settings file to open, e.g. plan.RX05\n"
    "  --quit-after-show  close again once the window has painted (start-up checks)\n"
    "  -h, --help         show this help and exit\n"
    "  --version          show the version and exit\n"
    "\n"
    "Qt's own options (-platform, -style ...) are accepted too.\n"
    "Every non-interactive job is available from the command-line tool: veltrix --help\n";

}  // namespace

int main(int argc, char** argv) {
  bool quitAfterShow = false;
  std::string file;
  // Options are read before QApplication exists, so --help and --version work without a display.
  // The first argument not starting with '-' is the file, later ones are ignored, and the others
  // are left to Qt.
  for (int i = 1; i < argc; ++i) {
    const char* a = argv[i];
    if (std::strcmp(a, "--quit-after-show") == 0) {
      quitAfterShow = true;
    } else if (std::strcmp(a, "-h") == 0 || std::strcmp(a, "--help") == 0) {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (std::strcmp(a, "--version") == 0) {
      std::printf("veltrix-gui (Veltrix) %s\n", veltrix::kProgramVersion);
      return 0;
    } else if (a[0] != '-' && file.empty()) {
      file = a;
    }
  }

  // Checked before QApplication is built, so a missing display is reported in the program's own
  // words with exit status 1.
  if (!displayAvailable()) {
    std::fprintf(stderr,
                 "veltrix-gui: no display is available, so the window cannot open.\n"
                 "Every non-interactive job is available from the command-line tool: "
                 "veltrix --help\n");
    return 1;
  }

  QApplication app(argc, argv);
  QApplication::setApplicationName("Veltrix");
  QApplication::setApplicationVersion(veltrix::kProgramVersion);
  veltrix::ui::MainWindow window;
  window.show();
  if (!file.empty()) window.openFile(file);
  FirstPaintQuit quitter;
  // Installed on the application, the filter sees every object's events, so the first paint
  // anywhere ends the run.
  if (quitAfterShow) app.installEventFilter(&quitter);
  return app.exec();
}
