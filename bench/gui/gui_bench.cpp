// GUI timings: the whole veltrix-gui process from start to its first painted window, Configure
// to the painted Scanner page and to the painted Symbology page, and "Configure..." to the
// painted Code 39 dialog, and a key-code field to the painted grid editor, inside one process.
// Each prints its median against its limit (300 ms, then 150 ms each, and 30 ms for the grid
// editor, on the development machine).
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEvent>
#include <QProcess>
#include <QTabWidget>
#include <QTableWidget>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "support/support.h"
#include "ui/form_view.h"
#include "ui/main_window.h"
#include "ui/settings_sheet.h"

namespace {

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

void report(const char* what, double ms, double limit) {
  std::printf("%-40s median %7.1f ms   limit %5.0f ms   ratio %.2f %s\n", what, ms, limit,
              ms / limit, ms <= limit ? "" : "(over)");
}

// Counts paint events of a widget and its children.
class PaintSeen final : public QObject {
 public:
  bool painted = false;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Paint) painted = true;
    return QObject::eventFilter(o, e);
  }
};

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // The offscreen platform warns about every dialog it cannot size natively.
  qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& msg) {
    if (type != QtDebugMsg && !msg.contains("propagateSizeHints") && !msg.contains("XDG_RUNTIME"))
      std::fprintf(stderr, "%s\n", qPrintable(msg));
  });
  QApplication app(argc, argv);
  int status = 0;

  const QString gui = QCoreApplication::applicationDirPath() + "/veltrix-gui";
  std::vector<double> starts;
  for (int i = 0; i < 7; ++i) {
    QElapsedTimer t;
    t.start();
    QProcess p;
    p.start(gui, {"--quit-after-show"});
    if (!p.waitForFinished(10000) || p.exitCode() != 0) {
      std::fprintf(stderr, "veltrix-gui --quit-after-show failed: %s\n",
                   p.readAllStandardError().constData());
      return 1;
    }
    starts.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
  }
  const double start = median(starts);
  report("start to first painted main window", start, 300);
  status |= start > 300;

  veltrix::test::ScriptedPrompter prompter;
  veltrix::ui::MainWindow window({[] { return QSize(1920, 1080); }, &prompter, nullptr, {}, {}});
  window.show();
  QComboBox* combo = window.modelCombo();
  combo->setCurrentIndex(combo->findData(5));
  emit combo->activated(combo->currentIndex());
  QApplication::processEvents();

  std::vector<double> opens;
  for (int i = 0; i < 15; ++i) {
    QElapsedTimer t;
    t.start();
    veltrix::ui::SettingsSheetDialog sheet(window.document(), prompter, &window);
    PaintSeen seen;
    for (QObject* o : sheet.findChildren<QWidget*>()) o->installEventFilter(&seen);
    sheet.show();
    while (!seen.painted) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    opens.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
    sheet.reject();
  }
  const double open = median(opens);
  report("Configure to painted Scanner page", open, 150);
  status |= open > 150;

  // Configure, then the Symbology tab: the page is built and filled on its first showing.
  std::vector<double> symbology;
  for (int i = 0; i < 15; ++i) {
    QElapsedTimer t;
    t.start();
    veltrix::ui::SettingsSheetDialog sheet(window.document(), prompter, &window);
    sheet.show();
    sheet.tabs()->setCurrentIndex(2);
    PaintSeen seen;
    QWidget* page = sheet.pageView(2);
    if (!page) {
      std::fprintf(stderr, "no Symbology page\n");
      return 1;
    }
    page->installEventFilter(&seen);
    for (QObject* o : page->findChildren<QWidget*>()) o->installEventFilter(&seen);
    while (!seen.painted) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    symbology.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
    sheet.reject();
  }
  const double page = median(symbology);
  report("Configure to painted Symbology page", page, 150);
  status |= page > 150;

  // "Configure..." beside Code 39: the dialog's view-model loads, then its window paints.
  veltrix::ui::SettingsSheetDialog sheet(window.document(), prompter, &window);
  sheet.show();
  sheet.tabs()->setCurrentIndex(2);
  veltrix::editor::Form& symbologyPage = sheet.pageView(2)->form();
  std::vector<double> dialogs;
  for (int i = 0; i < 15; ++i) {
    QElapsedTimer t;
    t.start();
    veltrix::editor::ClickResult r = symbologyPage.click("code39Configure");
    if (!r.dialog) {
      std::fprintf(stderr, "the Code 39 dialog did not open\n");
      return 1;
    }
    veltrix::ui::FormDialog d(*r.dialog, prompter, &sheet);
    PaintSeen seen;
    for (QObject* o : d.findChildren<QWidget*>()) o->installEventFilter(&seen);
    d.show();
    while (!seen.painted) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    dialogs.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
    d.reject();
    symbologyPage.dialogClosed("code39Configure", false);
  }
  const double dialog = median(dialogs);
  report("Configure... to painted Code 39 dialog", dialog, 150);
  status |= dialog > 150;

  // A click on a key-code field: the grid editor's view-model loads, then its window with the
  // grid of key names paints. It should come as fast as any small dialog.
  std::vector<double> grids;
  for (int i = 0; i < 15; ++i) {
    QElapsedTimer t;
    t.start();
    veltrix::editor::ClickResult r = symbologyPage.click("prefix");
    if (!r.dialog) {
      std::fprintf(stderr, "the grid editor did not open\n");
      return 1;
    }
    veltrix::ui::FormDialog d(*r.dialog, prompter, &sheet);
    PaintSeen seen;
    if (d.grid()) d.grid()->viewport()->installEventFilter(&seen);
    d.show();
    while (!seen.painted) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    grids.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
    d.reject();
    symbologyPage.dialogClosed("prefix", false);
  }
  sheet.reject();
  const double grid = median(grids);
  report("key-code field to painted grid editor", grid, 30);
  status |= grid > 30;
  return status;
}
