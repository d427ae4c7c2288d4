// The application frame: toolbar with the model selector, the report tree, the status bar and
// the menus, and the commands behind them. It owns the one Document of the run.
#pragma once

#include <QMainWindow>
#include <QRect>
#include <QSize>
#include <QString>
#include <functional>
#include <map>
#include <memory>

#include "base/people.h"
#include "model/document.h"
#include "ui/core.h"
#include "ui/ui_thread.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLineEdit;

namespace veltrix::ui {

class FileChooser;
class ReportView;

// Command ids of the menu, the toolbar and the accelerators.
enum Command : int {
  kNew = 1010,
  kOpen = 1020,
  kSave = 1030,
  kSaveAs = 1040,
  kExit = 1090,
  kConfigure = 1120,
  kReadSettings = 1130,
  kPrint = 1210,
  kDownload = 1220,
  kAbout = 1310,
  kImageProcessing = 40002,
  kRtcSetup = 40004,
  kKeyboardTable = 40005,
  kReadMemory = 40012,
};

// Two thirds of the screen, centred, by integer division of the screen size.
QRect initialGeometry(QSize screen);

struct MainWindowOptions {
  std::function<QSize()> screenSize;  // default: the primary screen's size
  Prompter* prompter = nullptr;       // default: message boxes over the window
  FileChooser* files = nullptr;       // default: the file dialogs
  std::function<void(int ms)> pause;  // default: waits while the window keeps repainting
  QString programDir;                 // where sheetwright is; default: the program's folder
};

class MainWindow final : public QMainWindow {
  Q_OBJECT
 public:
  explicit MainWindow(MainWindowOptions options = {});
  ~MainWindow() override;

  Document& document() { return doc_; }
  QAction* action(int command) const;
  QComboBox* modelCombo() const { return combo_; }
  ReportView* reportView() const { return tree_; }
  QLineEdit* searchBox() const { return search_; }
  QCheckBox* changedOnlyBox() const { return changedOnly_; }

  // Runs a command as the menu would.
  void run(int command);
  // Rebuilds the tree from the document.
  void rebuildReport();
  // Opens a settings file given on the command line (a double click in the file manager) and
  // shows its report; false after telling the user why not.
  bool openFile(const std::string& path);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void createActions();
  void createMenus();
  void createToolBar();
  void applyMenuRules();
  void updateTitle();
  void showModelInCombo();
  void onModelChosen(int index);
  bool guard();
  bool keepEditsAsked();
  bool identityKeptAsked();

  void newDocument();
  void openDocument();
  bool saveDocument();
  bool saveDocumentAs();
  void configure();
  void readSettings();
  void download();
  void print();
  void about();
  void pause(int ms);

  Document doc_;
  MainWindowOptions options_;
  std::unique_ptr<Prompter> ownPrompter_;
  std::unique_ptr<FileChooser> ownFiles_;
  Prompter* prompter_ = nullptr;
  FileChooser* files_ = nullptr;

  // Declared before memory_, whose ports' warning sink posts here, so that memory_ goes first.
  UiThread ui_;
  CommandMemoryPtr memory_;

  std::map<int, QAction*> actions_;
  QComboBox* combo_ = nullptr;
  ReportView* tree_ = nullptr;
  QLineEdit* search_ = nullptr;
  QCheckBox* changedOnly_ = nullptr;
};

}  // namespace veltrix::ui
