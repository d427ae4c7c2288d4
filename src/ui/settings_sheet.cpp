#include "ui/settings_sheet.h"

#include <QDialogButtonBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <map>
#include <tuple>

#include "ui/core.h"
#include "ui/form_view.h"
#include "ui/tabbed_dialog.h"

namespace veltrix::ui {

namespace {

// Says nothing and answers no: for pages built only to be measured.
class QuietPrompter final : public Prompter {
 public:
  void message(const std::string&, const std::string&, Icon) override {}
  Answer ask(const std::string&, const std::string&, Buttons buttons, Icon) override {
    return buttons == Buttons::YesNo ? Answer::No : Answer::Cancel;
  }
};

// The size of the largest page of a model's sheet. The sheet takes that size from the start, so
// it keeps one size (and OK and Cancel their places) whichever tab is shown. Building every
// page takes a while: measured once per model and block size in a run, on a copy of the
// document, so nothing of the user's changes.
QSize largestPage(const Document& doc) {
  static std::map<std::tuple<int, bool, bool>, QSize> measured;
  const auto key = std::make_tuple(doc.modelId, doc.extendedBlock, doc.largeBlock);
  if (auto it = measured.find(key); it != measured.end()) return it->second;
  Document copy = doc;
  QuietPrompter quiet;
  editor::SettingsSheet sheet(copy, quiet);
  QSize most(0, 0);
  for (int index = 0; index < sheet.pageCount(); ++index)
    if (editor::Page* page = sheet.show(index)) {
      FormView view(*page, quiet);
      most = most.expandedTo(view.sizeHint());
    }
  measured[key] = most;
  return most;
}

}  // namespace

SettingsSheetDialog::SettingsSheetDialog(Document& doc, Prompter& prompter, QWidget* parent)
    : QDialog(parent), sheet_(doc, prompter), prompter_(prompter), tabs_(new QTabWidget(this)) {
  setObjectName("SettingsSheet");
  setWindowTitle(QString::fromStdString(sheet_.caption()));
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  if (parent) setWindowIcon(parent->windowIcon());

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tabs_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &SettingsSheetDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &SettingsSheetDialog::reject);
  layout->addWidget(buttons);

  const QSize page = largestPage(doc) + QSize(8, 8);
  for (int index = 0; index < sheet_.pageCount(); ++index) {
    const editor::PageInfo& info = sheet_.pages()[static_cast<std::size_t>(index)];
    auto* holder = new QWidget(tabs_);
    holder->setObjectName(QString::fromStdString(info.templateName));
    holder->setMinimumSize(page);
    new QVBoxLayout(holder);
    holder->layout()->setContentsMargins(4, 4, 4, 4);
    tabs_->addTab(holder, QString::fromStdString(info.tabCaption));
    pageOfTab_.push_back(index);
    views_.push_back(nullptr);
  }
  // The sheet always opens on its first page.
  if (!pageOfTab_.empty()) showTab(0);
  connect(tabs_, &QTabWidget::currentChanged, this, &SettingsSheetDialog::showTab);
  addTabKeys(this, tabs_);
}

FormView* SettingsSheetDialog::pageView(int tab) const {
  return tab >= 0 && tab < static_cast<int>(views_.size()) ? views_[static_cast<std::size_t>(tab)]
                                                           : nullptr;
}

void SettingsSheetDialog::showTab(int tab) {
  if (tab < 0 || tab >= static_cast<int>(views_.size())) return;
  editor::Page* page = sheet_.show(pageOfTab_[static_cast<std::size_t>(tab)]);
  if (!page || views_[static_cast<std::size_t>(tab)]) return;
  QWidget* holder = tabs_->widget(tab);
  auto* view = new FormView(*page, prompter_, holder);
  holder->layout()->addWidget(view);
  views_[static_cast<std::size_t>(tab)] = view;
  // A page bigger than those shown so far enlarges the open sheet instead of being squeezed.
  // (Before the sheet is shown its first size comes from the layouts anyway.)
  if (isVisible()) {
    const QMargins m = holder->layout()->contentsMargins();
    const QSize need = view->sizeHint() + QSize(m.left() + m.right(), m.top() + m.bottom());
    const QSize grow = (need - holder->size()).expandedTo(QSize(0, 0));
    if (grow.width() > 0 || grow.height() > 0) resize(size() + grow);
  }
}

void SettingsSheetDialog::accept() {
  sheet_.ok();
  QDialog::accept();
}

void SettingsSheetDialog::reject() {
  sheet_.cancel();
  QDialog::reject();
}

void openSettingsSheet(QWidget* parent, Document& doc, Prompter& prompter) {
  SettingsSheetDialog dialog(doc, prompter, parent);
  dialog.exec();
}

}  // namespace veltrix::ui
