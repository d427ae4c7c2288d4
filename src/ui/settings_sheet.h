// The "Scanner Settings" sheet: one tab per page that exists, each laid out from its view-model
// when first shown; OK applies the shown pages in page order, Cancel writes nothing of theirs.
#pragma once

#include <QDialog>
#include <vector>

#include "base/people.h"
#include "editor/sheet.h"
#include "model/document.h"

class QTabWidget;

namespace veltrix::ui {

class FormView;

class SettingsSheetDialog final : public QDialog {
  Q_OBJECT
 public:
  SettingsSheetDialog(Document& doc, Prompter& prompter, QWidget* parent);

  QTabWidget* tabs() const { return tabs_; }
  // The view of a tab, or nullptr while that page has not been shown.
  FormView* pageView(int tab) const;
  editor::SettingsSheet& sheet() { return sheet_; }

  void accept() override;
  void reject() override;

 private:
  void showTab(int tab);

  editor::SettingsSheet sheet_;
  Prompter& prompter_;
  QTabWidget* tabs_;
  std::vector<int> pageOfTab_;
  std::vector<FormView*> views_;
};

}  // namespace veltrix::ui
