#include "ui/memory_dialog.h"

#include <QButtonGroup>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace veltrix::ui {

namespace {

int64_t nowUtcSeconds() { return QDateTime::currentSecsSinceEpoch(); }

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

MemoryDialog::MemoryDialog(MemoryDialogModel& model, Prompter& prompter, ReadFn read,
                           QWidget* parent)
    : QDialog(parent), model_(model), prompter_(prompter), read_(std::move(read)) {
  setObjectName("MemoryDialog");
  setWindowTitle("Read Memory Data Properties");
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

  specific_ = new QRadioButton("Specific File", this);
  auto_ = new QRadioButton("Auto Save", this);
  path_ = new QLineEdit(qs(model_.filePath), this);
  path_->setMaxLength(static_cast<int>(MemoryDialogModel::kMaxPath));
  directory_ = new QLineEdit(qs(model_.directory), this);
  directory_->setMaxLength(static_cast<int>(MemoryDialogModel::kMaxPath));
  browseFile_ = new QPushButton("Browse", this);
  browseDir_ = new QPushButton("Browse", this);
  overwrite_ = new QRadioButton("Overwrite", this);
  append_ = new QRadioButton("Append", this);
  datetime_ = new QRadioButton("Datetime (YYYYMMDD_HHMMSS)", this);
  titled_ = new QRadioButton("File Title + Datetime", this);
  title_ = new QLineEdit(qs(model_.title), this);
  title_->setMaxLength(static_cast<int>(MemoryDialogModel::kMaxTitle));
  nameLabel_ = new QLabel("File Name: ", this);
  titleLabel_ = new QLabel("File Title: ", this);
  sample_ = new QLabel(this);
  sample_->setObjectName("sample");
  preview_ = new QPlainTextEdit(this);
  preview_->setReadOnly(true);
  preview_->setMinimumSize(420, 160);
  get_ = new QPushButton("Get Memory Data", this);
  auto* cancel = new QPushButton("Cancel", this);
  // Enter gets the data, as the dialog's first button; without this the first button in the
  // focus chain (a Browse) would take Enter.
  get_->setDefault(true);

  for (auto [a, b] : {std::pair{specific_, auto_}, std::pair{overwrite_, append_},
                      std::pair{datetime_, titled_}}) {
    auto* g = new QButtonGroup(this);
    g->addButton(a);
    g->addButton(b);
  }

  auto* save = new QGridLayout;
  save->addWidget(new QLabel("Save Mode: ", this), 0, 0);
  save->addWidget(specific_, 0, 1);
  save->addWidget(auto_, 0, 2);
  save->addWidget(path_, 1, 0, 1, 3);
  save->addWidget(browseFile_, 1, 3);
  save->addWidget(directory_, 2, 0, 1, 3);
  save->addWidget(browseDir_, 2, 3);
  save->addWidget(overwrite_, 3, 1);
  save->addWidget(append_, 3, 2);
  save->addWidget(nameLabel_, 4, 0);
  save->addWidget(datetime_, 4, 1);
  save->addWidget(titled_, 4, 2);
  save->addWidget(titleLabel_, 5, 0);
  save->addWidget(title_, 5, 1);
  save->addWidget(sample_, 5, 2, 1, 2);

  auto* previewBox = new QGroupBox("Read Data Preview", this);
  (new QVBoxLayout(previewBox))->addWidget(preview_);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(get_);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(save);
  layout->addWidget(previewBox, 1);
  layout->addLayout(buttons);

  using Mode = MemoryDialogModel;
  connect(specific_, &QRadioButton::clicked, this, [this] {
    model_.saveMode = Mode::SaveMode::SpecificFile;
    showModel();
  });
  connect(auto_, &QRadioButton::clicked, this, [this] {
    model_.saveMode = Mode::SaveMode::AutoSave;
    showModel();
  });
  connect(overwrite_, &QRadioButton::clicked, this,
          [this] { model_.writeMode = Mode::WriteMode::Overwrite; });
  connect(append_, &QRadioButton::clicked, this,
          [this] { model_.writeMode = Mode::WriteMode::Append; });
  connect(datetime_, &QRadioButton::clicked, this, [this] {
    model_.naming = Mode::Naming::Datetime;
    showModel();
  });
  connect(titled_, &QRadioButton::clicked, this, [this] {
    model_.naming = Mode::Naming::TitleDatetime;
    showModel();
  });
  connect(path_, &QLineEdit::textEdited, this,
          [this](const QString& t) { model_.filePath = t.toStdString(); });
  connect(directory_, &QLineEdit::textEdited, this,
          [this](const QString& t) { model_.directory = t.toStdString(); });
  connect(title_, &QLineEdit::textEdited, this, [this](const QString& t) {
    model_.title = t.toStdString();
    showModel();
  });
  connect(browseFile_, &QPushButton::clicked, this, [this] {
    QFileDialog dialog(this);
    setUpMemoryFileDialog(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    path_->setText(dialog.selectedFiles().front());
    model_.filePath = path_->text().toStdString();
  });
  connect(browseDir_, &QPushButton::clicked, this, [this] {
    const QString dir =
        QFileDialog::getExistingDirectory(this, "Select a directory", directory_->text());
    if (dir.isEmpty()) return;
    directory_->setText(dir);
    model_.directory = dir.toStdString();
  });
  connect(get_, &QPushButton::clicked, this, &MemoryDialog::get);
  connect(cancel, &QPushButton::clicked, this, &MemoryDialog::reject);
  showModel();
}

void MemoryDialog::showModel() {
  using Mode = MemoryDialogModel;
  (model_.saveMode == Mode::SaveMode::AutoSave ? auto_ : specific_)->setChecked(true);
  (model_.writeMode == Mode::WriteMode::Append ? append_ : overwrite_)->setChecked(true);
  (model_.naming == Mode::Naming::TitleDatetime ? titled_ : datetime_)->setChecked(true);
  path_->setVisible(model_.filePathVisible());
  browseFile_->setVisible(model_.filePathVisible());
  directory_->setVisible(model_.directoryVisible());
  browseDir_->setVisible(model_.directoryVisible());
  for (QWidget* w : {static_cast<QWidget*>(nameLabel_), static_cast<QWidget*>(titleLabel_),
                     static_cast<QWidget*>(sample_), static_cast<QWidget*>(datetime_),
                     static_cast<QWidget*>(titled_), static_cast<QWidget*>(title_)})
    w->setEnabled(model_.namingEnabled());
  sample_->setText(qs(model_.sample(nowUtcSeconds())));
}

void MemoryDialog::get() {
  const MemoryDialogModel::Target target = model_.prepare(nowUtcSeconds());
  if (!target.ok) {
    prompter_.message("Error", target.error, Icon::Warning);
    (model_.saveMode == MemoryDialogModel::SaveMode::AutoSave ? directory_ : path_)->setFocus();
    return;
  }
  // The controls are grayed while the reader runs, so no second run can start; the windows the
  // run opens over the dialog (the prompt, the Status window) stay usable.
  // The Status window of an earlier run goes: one result on screen at a time.
  for (StatusDialog* old : findChildren<StatusDialog*>()) old->close();
  const auto controls = findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
  for (QWidget* w : controls)
    if (!w->isWindow()) w->setEnabled(false);
  read_(*this, target);
  for (QWidget* w : controls)
    if (!w->isWindow()) w->setEnabled(true);
  showModel();  // the naming controls stay as the save mode has them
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
