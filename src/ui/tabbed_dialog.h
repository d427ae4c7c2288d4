// A parameter dialog that is itself a tabbed property sheet (the editing format sheet): one
// FormView per tab of the view-model, then OK and Cancel for all of them.
#pragma once

#include <QDialog>
#include <vector>

#include "base/people.h"
#include "editor/form.h"

class QTabWidget;

namespace veltrix::ui {

class FormView;

class TabbedFormDialog final : public QDialog {
  Q_OBJECT
 public:
  TabbedFormDialog(editor::Dialog& dialog, Prompter& prompter, QWidget* parent);
  QTabWidget* tabs() const { return tabs_; }
  FormView* view(int tab) const;
  void accept() override;
  void reject() override;

 private:
  editor::Dialog& dialog_;
  QTabWidget* tabs_;
  std::vector<FormView*> views_;
};

// Ctrl+PageDown and Ctrl+PageUp change the tabs of a sheet as Ctrl+Tab and Ctrl+Shift+Tab do,
// whatever control of the sheet has focus.
void addTabKeys(QWidget* sheet, QTabWidget* tabs);

// Shows a tabbed view-model dialog modally; true when it ended with OK.
bool runTabbedDialog(editor::Dialog& dialog, Prompter& prompter, QWidget* parent);

}  // namespace veltrix::ui
