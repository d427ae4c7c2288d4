// The floor for a Qt Widgets program's start: a main window with a menu, a tool bar and a
// tree, shown, and left at its first paint (as veltrix-gui --quit-after-show does).
#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QToolBar>
#include <QTreeWidget>

namespace {

class QuitAtFirstPaint final : public QObject {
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
  QApplication app(argc, argv);
  QMainWindow window;
  window.menuBar()->addMenu("&File")->addAction("E&xit");
  window.addToolBar("Tools")->addAction("Open");
  auto* tree = new QTreeWidget;
  new QTreeWidgetItem(tree, QStringList{"Hello"});
  window.setCentralWidget(tree);
  window.show();
  QuitAtFirstPaint quitter;
  app.installEventFilter(&quitter);
  return app.exec();
}
