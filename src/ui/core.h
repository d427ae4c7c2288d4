// The windows of the main window's commands that reach into the core layers.
#pragma once

#include <vector>

#include "base/people.h"
#include "model/document.h"
#include "ui/report_view.h"

class QWidget;

namespace veltrix::ui {

// The settings report of the document as tree lines.
std::vector<ReportLine> reportLines(const Document& doc);

// Shows the settings sheet modally. False when this build has no settings sheet.
bool openSettingsSheet(QWidget* parent, Document& doc, Prompter& prompter);

enum class DeviceDirection { Read, Download };
// Runs a device session: the COM settings dialog, then the conversation on a worker thread
// under the progress window.
Outcome runDeviceSession(QWidget* parent, Document& doc, Prompter& prompter, DeviceDirection dir);

// The print dialog, Barcode.prn and the sheet printer.
void printSettings(QWidget* parent, Document& doc, Prompter& prompter);

}  // namespace veltrix::ui
