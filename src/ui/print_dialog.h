// Printing a configuration sheet: Barcode.prn in the current folder and the sheet printer. The
// "Print scanner settings" dialog before it is a view-model (editor/print_form.h) in a FormDialog.
#pragma once

#include <QObject>
#include <QString>

#include "base/people.h"
#include "model/document.h"
#include "sheet/print_options.h"

namespace veltrix::ui {

// Writes Barcode.prn in the current folder and starts the sheet printer from `programDir`
// without waiting for it. Tells the user when either fails; when the printer ends without
// having shown the sheet (no PDF viewer, say), tells what it said, where Barcode.prn and the PDF
// are, and offers to open that folder. Returns the path of Barcode.prn when the printer was
// started, else an empty text. `owner` bounds the printer's report: none comes after it is gone.
QString printSheet(const Document& doc, const sheet::PrintOptions& options, Prompter& prompter,
                   const QString& programDir, QObject* owner = nullptr);

}  // namespace veltrix::ui
