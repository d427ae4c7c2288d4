#include "ui/memory_dialog.h"

#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/form_view.h"

namespace veltrix::ui {

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

void setUpMemoryFileDialog(QFileDialog& dialog) {
  dialog.setWindowTitle("Save As");
  dialog.setNameFilter("Text file (*.txt)");
  dialog.setDefaultSuffix("txt");
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  // Only a name is chosen here: whether an existing file is replaced or appended to is the
  // dialog's Overwrite / Append choice, so the picker asks nothing about it.
  dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
}

MemoryDialog::MemoryDialog(editor::MemoryForm& form, Prompter& prompter, ReadFn read,
                           QWidget* parent)
    : QDialog(parent),
      form_(form),
      read_(std::move(read)),
      view_(new FormView(form, prompter, this)),
      preview_(new QPlainTextEdit(this)),
      get_(new QPushButton(qs(form.okCaption()), this)) {
  setObjectName("MemoryDialog");
  setWindowTitle(qs(form.caption()));
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

  preview_->setObjectName("preview");
  preview_->setReadOnly(true);
  preview_->setMinimumSize(420, 160);
  auto* cancel = new QPushButton("Cancel", this);
  // Enter gets the data, as the dialog's first button; the form's buttons (the Browses) never
  // take Enter.
  get_->setDefault(true);

  auto* previewBox = new QGroupBox("Read Data Preview", this);
  (new QVBoxLayout(previewBox))->addWidget(preview_);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(get_);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(view_);
  layout->addWidget(previewBox, 1);
  layout->addLayout(buttons);

  // The pickers only fill the fields; what is picked goes to the form as if typed.
  auto pick = [this](const char* button, std::function<QString()> picker, const char* field) {
    auto* b = qobject_cast<QPushButton*>(view_->widget(button));
    connect(b, &QPushButton::clicked, this, [this, picker = std::move(picker), field] {
      const QString chosen = picker();
      if (!chosen.isEmpty()) view_->refresh(form_.setText(field, chosen.toStdString()));
    });
  };
  pick(
      "browseFile",
      [this] {
        QFileDialog dialog(this);
        setUpMemoryFileDialog(dialog);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
          return QString();
        return dialog.selectedFiles().front();
      },
      "path");
  pick(
      "browseDirectory",
      [this] {
        return QFileDialog::getExistingDirectory(this, "Select a directory",
                                                 qs(form_.control("directory").text));
      },
      "directory");
  connect(get_, &QPushButton::clicked, this, &MemoryDialog::get);
  connect(cancel, &QPushButton::clicked, this, &MemoryDialog::reject);
}

void MemoryDialog::get() {
  if (!form_.accept()) {
    if (QWidget* field = view_->widget(form_.problemField())) field->setFocus();
    return;
  }
  // The controls are grayed while the reader runs, so no second run can start; the windows the
  // run opens over the dialog (the prompt, the Status window) stay usable.
  // The Status window of an earlier run goes: one result on screen at a time.
  for (StatusDialog* old : findChildren<StatusDialog*>()) old->close();
  const auto controls = findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
  for (QWidget* w : controls)
    if (!w->isWindow()) w->setEnabled(false);
  read_(*this, form_.target());
  for (QWidget* w : controls)
    if (!w->isWindow()) w->setEnabled(true);
  form_.showModel();  // the naming controls stay as the save mode has them
  view_->refresh();
  // The result's window keeps the keys, so the Enter that dismisses "Finished." is its OK and
  // not this dialog's Get Memory Data.
  for (StatusDialog* status : findChildren<StatusDialog*>()) {
    if (!status->isVisible()) continue;
    status->activateWindow();
    status->button()->setFocus();
    return;
  }
  activateWindow();
}

StatusDialog::StatusDialog(QWidget* parent)
    : QDialog(parent), text_(new QLabel(this)), button_(new QPushButton("OK", this)) {
  setObjectName("Status");
  setWindowTitle("Status");
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  text_->setMinimumWidth(280);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(text_);
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  row->addWidget(button_);
  layout->addLayout(row);
  button_->hide();
  connect(button_, &QPushButton::clicked, this, &StatusDialog::accept);
}

void StatusDialog::finished() {
  running_ = false;
  button_->show();
  button_->setDefault(true);
  if (abort_) accept();
}

void StatusDialog::reject() {
  // While the reader runs, closing asks it to stop; the window goes once it has.
  if (running_) {
    abort_ = true;
    return;
  }
  QDialog::reject();
}

}  // namespace veltrix::ui
