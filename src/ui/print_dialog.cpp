#include "ui/print_dialog.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include "sheet/config_sheet.h"

namespace veltrix::ui {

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
