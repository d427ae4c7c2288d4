// The windows of the main window's commands that reach into the core layers.
#pragma once

#include <memory>
#include <vector>

#include "base/people.h"
#include "model/document.h"
#include "ui/report_view.h"

class QString;
class QWidget;

namespace veltrix::ui {

// What the commands keep for the whole run: the COM choices and session variables, the last
// print choices, the transports (a demo scanner remembers what was downloaded to it).
struct CommandMemory;
struct CommandMemoryDeleter {
  void operator()(CommandMemory* m) const;
};
using CommandMemoryPtr = std::unique_ptr<CommandMemory, CommandMemoryDeleter>;
CommandMemoryPtr makeCommandMemory();

// The settings report of the document as tree lines, each marked when it shows a setting that
// differs from the model's factory settings.
std::vector<ReportLine> reportLines(const Document& doc);

// Shows the settings sheet modally.
void openSettingsSheet(QWidget* parent, Document& doc, Prompter& prompter);

enum class DeviceDirection { Read, Download };
// Runs a device session: the COM settings dialog, then the conversation on a worker thread
// under the progress window.
Outcome runDeviceSession(QWidget* parent, Document& doc, Prompter& prompter, DeviceDirection dir,
                         CommandMemory& memory);

// "RTC Time Setup", then a clock session. When it is done, `timeSet` (if given) receives the
// time that was sent, "YYYY-MM-DD HH:MM:SS".
Outcome setScannerClock(QWidget* parent, Document& doc, Prompter& prompter, CommandMemory& memory,
                        QString* timeSet = nullptr);
// "Select user-defined keyboard table", then a keyboard-table session.
Outcome downloadKeyboardTable(QWidget* parent, Document& doc, Prompter& prompter,
                              CommandMemory& memory);

// "Read Memory Data Properties" and the collections run from it.
void readMemoryData(QWidget* parent, Document& doc, Prompter& prompter, CommandMemory& memory);

// "2D Image Processing" and the captures run from it.
void processImages(QWidget* parent, Document& doc, Prompter& prompter, CommandMemory& memory);

// The print dialog, then Barcode.prn in the current folder and the sheet printer started from
// `programDir`.
void printSettings(QWidget* parent, Document& doc, Prompter& prompter, CommandMemory& memory,
                   const QString& programDir);

}  // namespace veltrix::ui
