#include "ui/print_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include "sheet/config_sheet.h"

namespace veltrix::ui {

// Barcode.prn is 8-bit text that the sheet printer reads as Latin-1: a title keeps one byte
// per character (the 80-character limit is then one of bytes too), and what Latin-1 cannot
// hold shows as "?" before it is printed.
std::string toSheetText(const QString& text) {
  const QByteArray bytes = text.toLatin1();
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

QString fromSheetText(const std::string& text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

PrintDialog::PrintDialog(sheet::PrintDialogModel& model, QWidget* parent)
    : QDialog(parent),
      model_(model),
      title_(new QLineEdit(this)),
      type_(new QComboBox(this)),
      sequence_(new QCheckBox(sheet::kSequenceCaption, this)) {
  setObjectName("PRINT_DLG");
  setWindowTitle(sheet::kDialogTitle);
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

  title_->setObjectName("title");
  title_->setMaxLength(static_cast<int>(sheet::kMaxTitleLength));
  title_->setText(fromSheetText(model_.title()));
  title_->setMinimumWidth(320);
  type_->setObjectName("barcodeType");
  for (const auto& c : model_.barcodeTypes()) type_->addItem(QString::fromStdString(c.text));
  sequence_->setObjectName("sequence");

  auto* form = new QFormLayout;
  form->addRow("Title :", title_);
  form->addRow("Barcode type :", type_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(sequence_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &PrintDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &PrintDialog::reject);
  layout->addWidget(buttons);

  connect(title_, &QLineEdit::textEdited, this, [this](const QString& t) {
    model_.setTitle(toSheetText(t));
    const QString kept = fromSheetText(model_.title());
    if (kept != t) title_->setText(kept);
  });
  connect(type_, &QComboBox::activated, this, [this](int i) {
    model_.selectType(i);
    showModel();
  });
  connect(sequence_, &QCheckBox::clicked, this, [this](bool on) {
    model_.setSequence(on);
    showModel();
  });
  showModel();
}

void PrintDialog::showModel() {
  type_->setCurrentIndex(model_.selectedType());
  type_->setEnabled(model_.typeEnabled());
  sequence_->setVisible(model_.sequenceVisible());
  sequence_->setChecked(model_.sequenceChecked());
}

void printSheet(const Document& doc, const sheet::PrintOptions& options, Prompter& prompter,
                const QString& programDir) {
  const Outcome written =
      sheet::writeConfigurationSheet(doc, options, sheet::kSheetFileName, prompter);
  if (written != Outcome::Done) return;
  // The printer reads the sheet after this returns, so it gets its own copy: a second Print
  // replaces Barcode.prn while the first printer may still be reading. The copy stays in the
  // temporary folder (the printer outlives us); the PDF goes beside Barcode.prn as before.
  QTemporaryDir copyDir(QDir::temp().filePath("veltrix-print-XXXXXX"));
  copyDir.setAutoRemove(false);
  const QString copy = copyDir.filePath(sheet::kSheetFileName);
  const QString pdf = QDir::current().absoluteFilePath("Barcode.pdf");
  const QString program = QDir(programDir).filePath(sheet::kPrinterProgram);
  if (!copyDir.isValid() || !QFile::copy(sheet::kSheetFileName, copy) ||
      !QProcess::startDetached(program, {copy, "-o", pdf, "--view"}, QDir::currentPath()))
    prompter.message("Error", sheet::kPrinterInvalidText, Icon::Error);
}

}  // namespace veltrix::ui
