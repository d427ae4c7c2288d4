// The floor for a Qt Widgets program's start: a main window with a menu, a tool bar and a
// tree, shown, and left at its first paint (as veltrix-gui --quit-after-show is).
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>

namespace {

// Leaves the event loop once the tree has painted for the first time.
class Tree final : public QTreeWidget {
 protected:
  void paintEvent(QPaintEvent* event) override {
    QTreeWidget::paintEvent(event);
    if (painted_) return;
    painted_ = true;
    QTimer::singleShot(0, qApp, &QApplication::quit);
  }

 private:
  bool painted_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow window;
  window.menuBar()->addMenu("&File")->addAction("E&xit");
  window.addToolBar("Tools")->addAction("Open");
  auto* tree = new Tree;
  new QTreeWidgetItem(tree, QStringList{"Hello"});
  window.setCentralWidget(tree);
  window.show();
  return app.exec();
}
