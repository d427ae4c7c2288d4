#include "device/com_dialog.h"

namespace veltrix {

ComTemplate comTemplateFor(int modelId) {
  return sessionrules::kPlainComDialog.contains(modelId) ? ComTemplate::Plain
                                                         : ComTemplate::WithSettingsType;
}

const char* comTemplateName(ComTemplate t) {
  return t == ComTemplate::Plain ? "ComSettingDlg" : "ComSettingDlg1";
}

const std::vector<std::string>& baudItems() {
  static const std::vector<std::string> items = {"115200", "57600", "38400", "19200", "9600",
                                                 "4800",   "2400",  "1200",  "600"};
  return items;
}
const std::vector<std::string>& dataBitsItems() {
  static const std::vector<std::string> items = {"7", "8"};
  return items;
}
const std::vector<std::string>& parityItems() {
  static const std::vector<std::string> items = {"None", "Even", "Odd"};
  return items;
}
const std::vector<std::string>& stopBitsItems() {
  static const std::vector<std::string> items = {"1 Stop Bit", "2 Stop Bits"};
  return items;
}
const std::vector<std::string>& flowItems() {
  static const std::vector<std::string> items = {"None", "Hardware", "Xon/Xoff"};
  return items;
}

ComSettingsDialog::ComSettingsDialog(ComTemplate tmpl, SessionPurpose purpose,
                                     const PortSettings& s, SessionKind kind, bool readUserDefined)
    : settings(s), tmpl_(tmpl), purpose_(purpose), kind_(kind) {
  if (!groupVisible()) return;  // the plain template has no such controls: all read unchecked
  userDefinedRadio = readUserDefined;
  currentChecked = kind != SessionKind::UserDefined;
  userChecked = kind == SessionKind::UserDefined || kind == SessionKind::Both;
}

bool ComSettingsDialog::radiosVisible() const {
  return groupVisible() && purpose_ != SessionPurpose::Download;
}

bool ComSettingsDialog::checkBoxesVisible() const {
  return groupVisible() && purpose_ == SessionPurpose::Download;
}

bool ComSettingsDialog::okEnabled() const {
  return !checkBoxesVisible() || currentChecked || userChecked;
}

ComSettingsDialog::Result ComSettingsDialog::accept() const {
  Result r{kind_, false};
  if (purpose_ == SessionPurpose::Read) r.readUserDefined = groupVisible() && userDefinedRadio;
  if (purpose_ == SessionPurpose::Download) {
    const bool cur = groupVisible() && currentChecked;
    const bool user = groupVisible() && userChecked;
    r.kind = cur && user ? SessionKind::Both : user ? SessionKind::UserDefined : SessionKind::Current;
    r.readUserDefined = false;
  }
  return r;
}

}  // namespace veltrix
