// "Print scanner settings": title, barcode type and sequence numbers, by the sheet layer's
// PrintDialogModel; then Barcode.prn in the current folder and the sheet printer.
#pragma once

#include <QDialog>
#include <QString>
#include <string>

#include "base/people.h"
#include "model/document.h"
#include "sheet/print_options.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace veltrix::ui {

// The sheet's 8-bit text (Latin-1) from and to what the title field shows.
std::string toSheetText(const QString& text);
QString fromSheetText(const std::string& text);

class PrintDialog final : public QDialog {
  Q_OBJECT
 public:
  PrintDialog(sheet::PrintDialogModel& model, QWidget* parent);
  QLineEdit* titleEdit() const { return title_; }
  QComboBox* typeBox() const { return type_; }
  QCheckBox* sequenceBox() const { return sequence_; }

 private:
  void showModel();
  sheet::PrintDialogModel& model_;
  QLineEdit* title_;
  QComboBox* type_;
  QCheckBox* sequence_;
};

// Writes Barcode.prn in the current folder and starts the sheet printer from `programDir`
// without waiting for it. Tells the user when either fails; when the printer ends without
// having shown the sheet (no PDF viewer, say), tells what it said, where Barcode.prn and the PDF
// are, and offers to open that folder. Returns the path of Barcode.prn when the printer was
// started, else an empty text. `owner` bounds the printer's report: none comes after it is gone.
QString printSheet(const Document& doc, const sheet::PrintOptions& options, Prompter& prompter,
                   const QString& programDir, QObject* owner = nullptr);

}  // namespace veltrix::ui
