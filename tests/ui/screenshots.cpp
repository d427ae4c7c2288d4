// Renders the main window and its dialogs offscreen into PNG files for review:
//   ui_screenshots OUTPUT_FOLDER
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QPixmap>
#include <QTreeWidget>
#include <cstdio>

#include "ui/main_window.h"
#include "ui/report_view.h"

using namespace veltrix::ui;

namespace {

void save(QWidget* w, const QDir& dir, const QString& name) {
  QApplication::processEvents();
  const QString path = dir.filePath(name + ".png");
  if (!w->grab().save(path)) std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
  else std::printf("%s\n", qPrintable(path));
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QDir dir(argc > 1 ? argv[1] : ".");
  dir.mkpath(".");

  MainWindowOptions options;
  options.screenSize = [] { return QSize(1920, 1080); };
  MainWindow window(options);
  window.show();
  save(&window, dir, "main-empty");

  window.modelCombo()->setCurrentIndex(window.modelCombo()->findData(5));
  window.reportView()->expandAll();
  save(&window, dir, "main-rx05");
  return 0;
}
