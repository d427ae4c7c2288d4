#include "ui/print_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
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

namespace {

constexpr const char* kPrinterLogName = "sheetwright.log";

// The printer's own reasons from its log: its lines that start with its name.
QString printerReason(const QString& log) {
  QFile file(log);
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QString prefix = QString(sheet::kPrinterProgram) + ": ";
  QStringList reasons;
  for (const QString& line : QString::fromLocal8Bit(file.readAll()).split('\n'))
    if (line.startsWith(prefix)) reasons << line.mid(prefix.size()).trimmed();
  return reasons.join("; ");
}

}  // namespace

QString printSheet(const Document& doc, const sheet::PrintOptions& options, Prompter& prompter,
                   const QString& programDir, QObject* owner) {
  const Outcome written =
      sheet::writeConfigurationSheet(doc, options, sheet::kSheetFileName, prompter);
  if (written != Outcome::Done) return {};
  const QString folder = QDir::currentPath();
  // The printer reads the sheet after this returns, so it gets its own copy: a second Print
  // replaces Barcode.prn while the first printer may still be reading. The copy is removed when
  // the printer ends (it reads the sheet whole before it opens a viewer); the PDF goes beside
  // Barcode.prn as before.
  QTemporaryDir copyDir(QDir::temp().filePath("veltrix-print-XXXXXX"));
  const QString copy = copyDir.filePath(sheet::kSheetFileName);
  if (!copyDir.isValid() || !QFile::copy(QDir(folder).filePath(sheet::kSheetFileName), copy)) {
    prompter.message("Error", sheet::kPrinterInvalidText, Icon::Error);
    return {};
  }
  // From here the printer's end removes it.
  copyDir.setAutoRemove(false);
  const auto removeCopy = [root = copyDir.path()] { QDir(root).removeRecursively(); };
  // Beside this program (the build folder, a Windows folder), else on PATH: a window started
  // from elsewhere still finds the installed printer.
  QString program = QDir(programDir).filePath(sheet::kPrinterProgram);
  if (!QFileInfo(program).isExecutable()) {
    const QString onPath = QStandardPaths::findExecutable(sheet::kPrinterProgram);
    if (!onPath.isEmpty()) program = onPath;
  }
  // Not detached, so that its end can be seen; unowned, so that closing the window does not
  // end a sheet being printed.
  auto* printer = new QProcess;
  printer->setWorkingDirectory(folder);
  printer->setProcessChannelMode(QProcess::MergedChannels);
  // Everything the printer says (Qt's own warnings among it) goes to a log beside the sheet;
  // the user is shown only the printer's reason, the lines it marks as its own.
  const QString log = QDir(folder).filePath(kPrinterLogName);
  printer->setStandardOutputFile(log);
  QObject::connect(printer, &QProcess::finished, printer, removeCopy);
  QObject::connect(printer, &QProcess::finished, printer, &QObject::deleteLater);
  QObject::connect(printer, &QProcess::errorOccurred, printer,
                   [printer, removeCopy](QProcess::ProcessError e) {
                     if (e != QProcess::FailedToStart) return;
                     removeCopy();
                     printer->deleteLater();
                   });
  if (owner) {
    QObject::connect(printer, &QProcess::finished, owner, [folder, log, &prompter](int code) {
      if (code == 0) return;
      const QString said = printerReason(log);
      const QDir dir(folder);
      const QString text =
          QString(
              "The sheet was not shown%1.\n\nIt is in %2:\n%3\n%4\n\nThe printer's messages "
              "are in %5.\n\nOpen the folder?")
              .arg(said.isEmpty() ? QString() : ": " + said, folder,
                   dir.filePath(sheet::kSheetFileName), dir.filePath("Barcode.pdf"), log);
      if (prompter.ask("Print", text.toStdString(), Buttons::YesNo, Icon::Information) ==
          Answer::Yes)
        QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
    });
  }
  printer->start(program, {copy, "-o", QDir(folder).filePath("Barcode.pdf"), "--view"});
  if (!printer->waitForStarted(5000)) {
    prompter.message("Error", sheet::kPrinterInvalidText, Icon::Error);
    return {};
  }
  return QDir(folder).filePath(sheet::kSheetFileName);
}

}  // namespace veltrix::ui
