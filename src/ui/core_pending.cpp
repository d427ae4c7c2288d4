// Commands whose core layers are not part of this build yet say so plainly.
#include <QString>

#include "ui/core.h"

namespace veltrix::ui {

namespace {
void unavailable(Prompter& prompter, const char* what) {
  prompter.message(kWindowTitle, std::string(what) + " is not available in this version yet.",
                   Icon::Information);
}
}  // namespace

std::vector<ReportLine> reportLines(const Document&) { return {}; }

bool openSettingsSheet(QWidget*, Document&, Prompter&) { return false; }

Outcome runDeviceSession(QWidget*, Document&, Prompter& prompter, DeviceDirection dir) {
  unavailable(prompter, dir == DeviceDirection::Read ? "Reading scanner settings"
                                                     : "Downloading scanner settings");
  return Outcome::Cancelled;
}

void printSettings(QWidget*, Document&, Prompter& prompter) {
  unavailable(prompter, "Printing scanner settings");
}

}  // namespace veltrix::ui
