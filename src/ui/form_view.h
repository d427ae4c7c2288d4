// Lays out an editor view-model (a page or a parameter dialog) from its layout description and
// binds one widget per control by name. Every user action goes to the view-model; the widgets
// only show the controls' state. No rules live here.
#pragma once

#include <QDialog>
#include <QWidget>
#include <map>
#include <string>
#include <vector>

#include "base/people.h"
#include "editor/form.h"

class QBoxLayout;
class QButtonGroup;
class QComboBox;
class QPushButton;
class QGridLayout;
class QLabel;
class QListWidget;
class QTabBar;
class QTableWidget;
class QTabWidget;

namespace veltrix::ui {

class FormView final : public QWidget {
  Q_OBJECT
 public:
  FormView(editor::Form& form, Prompter& prompter, QWidget* parent = nullptr);

  // Shows the state of the named controls (all when empty) as the view-model holds it.
  void refresh(const std::vector<std::string>& names = {});
  // The widget bound to a control (the edit, box or button itself; the tab bar for a tab), or
  // nullptr.
  QWidget* widget(const std::string& name) const;
  // The label in front of a control's box and the one behind it (nullptr: none).
  QLabel* captionLabel(const std::string& name) const;
  QLabel* unitLabel(const std::string& name) const;
  editor::Form& form() const { return form_; }

 signals:
  // The user did something; the view-model may have changed more than its controls.
  void acted();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Bound {
    QWidget* main = nullptr;
    QLabel* caption = nullptr;
    QLabel* unit = nullptr;
  };
  QWidget* build(const editor::Control& c);
  QWidget* buildList(const editor::Control& c);  // form_view_list.cpp
  void showList(const editor::Control& c, QListWidget* list);
  QWidget* buildEditCombo(const editor::Control& c);  // form_view_list.cpp
  void showEditCombo(const editor::Control& c, QComboBox* box);
  Bound& makeParts(const editor::Control& c);
  // A radio marked as a tab: one more tab of the form's tab bar.
  void addTab(const editor::Control& c);
  // Lays a row out left to right (the bottom row of buttons).
  void place(const std::vector<std::string>& row, QBoxLayout* line);
  // Lays a row of a group into the group's grid; returns the number of grid columns it took.
  int placeInGrid(const std::vector<std::string>& row, QGridLayout* grid, int r);
  void spanRowEnds(QGridLayout* grid, int width);
  void show(const editor::Control& c, Bound& b);
  void act(const std::string& name, std::vector<std::string> changed);
  void click(const std::string& name);

  editor::Form& form_;
  Prompter& prompter_;
  std::map<std::string, Bound, std::less<>> bound_;
  std::map<std::string, QButtonGroup*> radioGroups_;
  QTabBar* tabBar_ = nullptr;
  std::vector<std::string> tabNames_;  // the radio of each tab, in tab order
  bool showing_ = false;
};

// A parameter dialog: its form, then OK and Cancel. OK asks the view-model to accept (it may
// refuse and keep the dialog open); Cancel writes nothing.
class FormDialog final : public QDialog {
  Q_OBJECT
 public:
  FormDialog(editor::Dialog& dialog, Prompter& prompter, QWidget* parent);
  FormView* view() const { return view_; }
  // The grid of named cells beside the controls, or nullptr when the dialog has none.
  QTableWidget* grid() const { return grid_; }
  // The dialog's tabs (nullptr when it has none); a tab's form may have tabs of its own.
  QTabWidget* tabs() const { return tabs_; }
  // The OK button (captioned as the dialog says), enabled while the dialog allows OK.
  QPushButton* okButton() const { return ok_; }
  void accept() override;
  void reject() override;

 private:
  void showGrid();
  QTabWidget* buildTabs(editor::Dialog& dialog, Prompter& prompter);
  editor::Dialog& dialog_;
  FormView* view_;
  QTableWidget* grid_ = nullptr;
  QTabWidget* tabs_ = nullptr;
  QPushButton* ok_ = nullptr;
};

// Shows a view-model's sub-dialog modally; returns true when it ended with OK.
bool runFormDialog(editor::Dialog& dialog, Prompter& prompter, QWidget* parent);

}  // namespace veltrix::ui
