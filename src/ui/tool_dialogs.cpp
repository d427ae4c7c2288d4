#include "ui/tool_dialogs.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "tools/keyboard_table.h"
#include "ui/text_spin_box.h"

namespace veltrix::ui {

RtcDialog::RtcDialog(RtcDialogModel& model, Prompter& prompter, QWidget* parent)
    : QDialog(parent), model_(model), prompter_(prompter) {
  setObjectName("RtcDialog");
  setWindowTitle("RTC Time Setup");
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  auto* grid = new QGridLayout;
  const char* separators[] = {"/", "/", "", ":", ":", ""};
  for (int f = 0; f < RtcDialogModel::kFieldCount; ++f) {
    auto* spin = new TextSpinBox(this);
    // The dialog's rules clamp what is typed; the box itself lets any short number through.
    spin->setRange(0, f == RtcDialogModel::Year ? 9999 : 99);
    spin->setMinimumWidth(f == RtcDialogModel::Year ? 70 : 50);
    fields_[f] = spin;
    const auto id = static_cast<RtcDialogModel::FieldId>(f);
    spin->stepper = [this, id](int steps) {
      model_.step(id, steps);
      showModel();
    };
    connect(spin, &QSpinBox::textChanged, this, [this, id, spin] {
      if (showing_) return;
      model_.setText(id, spin->cleanText().toStdString());
      showModel();
    });
    const int row = f < 3 ? 0 : 1, column = 1 + (f % 3) * 2;
    grid->addWidget(spin, row, column);
    if (*separators[f]) grid->addWidget(new QLabel(separators[f], this), row, column + 1);
  }
  grid->addWidget(new QLabel("Date:", this), 0, 0);
  grid->addWidget(new QLabel("Time:", this), 1, 0);

  auto* update = new QPushButton("Update", this);
  update->setObjectName("update");
  update->setDefault(true);
  connect(update, &QPushButton::clicked, this, [this] {
    if (const std::string why = model_.problem(); !why.empty()) {
      prompter_.message("RTC Time Setup", why, Icon::Warning);
      return;
    }
    command_ = model_.command();
    QDialog::accept();
  });
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(update);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addLayout(buttons);
  showModel();
}

void RtcDialog::showModel() {
  showing_ = true;
  for (int f = 0; f < RtcDialogModel::kFieldCount; ++f) {
    const QString text =
        QString::fromStdString(model_.text(static_cast<RtcDialogModel::FieldId>(f)));
    if (fields_[f]->cleanText() != text) fields_[f]->showText(text);
  }
  showing_ = false;
}

KeyboardTableDialog::KeyboardTableDialog(Prompter& prompter, QWidget* parent)
    : QDialog(parent), prompter_(prompter), path_(new QLineEdit(this)) {
  setObjectName("KeyboardTableDialog");
  setWindowTitle("Select user-defined keyboard table");
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  path_->setObjectName("path");
  path_->setMinimumWidth(320);
  auto* browse = new QPushButton("Browse", this);
  browse->setObjectName("browse");
  // The picker starts with an empty name; a cancelled Browse leaves the field as it was.
  connect(browse, &QPushButton::clicked, this, [this] {
    QFileDialog dialog(this, "Open");
    dialog.setNameFilter("Keyboard table file (*.kbt)");
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
      path_->setText(dialog.selectedFiles().front());
  });
  auto* row = new QHBoxLayout;
  row->addWidget(path_, 1);
  row->addWidget(browse);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &KeyboardTableDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &KeyboardTableDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(row);
  layout->addWidget(buttons);
}

void KeyboardTableDialog::accept() {
  const Result<std::string> t = loadKeyboardTable(path_->text().toStdString());
  if (!t) {
    prompter_.message("Warning", t.message(), Icon::Warning);
    return;
  }
  table_ = *t;
  QDialog::accept();
}

}  // namespace veltrix::ui
