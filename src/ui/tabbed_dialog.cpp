/*
 * Lays out a view-model dialog as tabs. The constructor builds one FormView per form in the
 * dialog's tab list. Tab changes are reported to the dialog, which then counts the tab as shown,
 * and the new tab's view is refreshed. OK and Cancel hand the outcome to the dialog before the
 * window closes. addTabKeys adds Ctrl+PageDown/PageUp tab stepping for any tab widget;
 * runTabbedDialog shows the dialog modally.
 */
#include "ui/tabbed_dialog.h"

#include <QDialogButtonBox>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>

#include "ui/form_view.h"

namespace veltrix::ui {

void addTabKeys(QWidget* sheet, QTabWidget* tabs) {
  // Steps in a circle: adding the count before the modulo keeps the index non-negative. With 3
  // tabs, stepping by -1 from index 0 gives (0 - 1 + 3) % 3 = 2. The count check avoids a modulo
  // by zero on an empty tab widget.
  auto step = [tabs](int by) {
    if (tabs->count() > 0)
      tabs->setCurrentIndex((tabs->currentIndex() + by + tabs->count()) % tabs->count());
  };
  // Parented to the sheet, each shortcut lives and is deleted with it.
  auto* next = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageDown), sheet);
  QObject::connect(next, &QShortcut::activated, tabs, [step] { step(1); });
  auto* previous = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageUp), sheet);
  QObject::connect(previous, &QShortcut::activated, tabs, [step] { step(-1); });
}

TabbedFormDialog::TabbedFormDialog(editor::Dialog& dialog, Prompter& prompter, QWidget* parent)
    : QDialog(parent), dialog_(dialog), tabs_(new QTabWidget(this)) {
  setObjectName("TabbedFormDialog");
  setWindowTitle(QString::fromStdString(dialog.caption()));
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  if (parent) setWindowIcon(parent->windowIcon());
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tabs_);
  for (editor::Form* form : dialog_.tabs()) {
    auto* view = new FormView(*form, prompter, tabs_);
    tabs_->addTab(view, QString::fromStdString(form->caption()));
    views_.push_back(view);
  }
  addTabKeys(this, tabs_);
  // The sheet opens on its first tab; a tab applies on OK once it has been shown.
  dialog_.tabShown(0);
  // A newly current tab is marked shown, so it applies on OK, and its view re-reads the
  // view-model's entries.
  connect(tabs_, &QTabWidget::currentChanged, this, [this](int i) {
    dialog_.tabShown(i);
    if (FormView* v = view(i)) v->refresh();
  });
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &TabbedFormDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &TabbedFormDialog::reject);
  layout->addWidget(buttons);
}

FormView* TabbedFormDialog::view(int tab) const {
  return tab >= 0 && tab < static_cast<int>(views_.size()) ? views_[static_cast<std::size_t>(tab)]
                                                           : nullptr;
}

void TabbedFormDialog::accept() {
  if (dialog_.accept()) {
    QDialog::accept();
    return;
  }
  // Refused (the user was told why): stay open on the entries as they are now.
  for (FormView* v : views_) v->refresh();
}

void TabbedFormDialog::reject() {
  dialog_.reject();
  QDialog::reject();
}

bool runTabbedDialog(editor::Dialog& dialog, Prompter& prompter, QWidget* parent) {
  TabbedFormDialog d(dialog, prompter, parent);
  return d.exec() == QDialog::Accepted;
}

}  // namespace veltrix::ui
