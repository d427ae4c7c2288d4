/*
 * Maps a model to one of two COM dialog templates, supplies the dialog's choice lists, turns
 * command-line words into PortSettings, and holds the state of the "Settings Type" group. The
 * constructor seeds the radio and check boxes from the session variables only when the template
 * has the group. The visibility methods then pick radios or check boxes by purpose, okEnabled
 * gates OK, and accept folds the control state into the session variables that OK stores.
 */
#include "device/com_dialog.h"

#include "model/caps.h"

namespace veltrix {

ComTemplate comTemplateFor(int modelId) {
  // Models listed in caps::noFirmwareVersion get the template without the settings-type group;
  // every other id, known or not, gets the one with it.
  return caps::noFirmwareVersion.contains(modelId) ? ComTemplate::Plain
                                                   : ComTemplate::WithSettingsType;
}

const char* comTemplateName(ComTemplate t) {
  return t == ComTemplate::Plain ? "ComSettingDlg" : "ComSettingDlg1";
}

const std::vector<std::string>& baudItems() {
  // Same order as kBaudRates, so a list index is also a valid PortSettings::baudIndex.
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

bool parityFromText(const std::string& text, Parity& out) {
  if (text == "none")
    out = Parity::None;
  else if (text == "even")
    out = Parity::Even;
  else if (text == "odd")
    out = Parity::Odd;
  else
    return false;
  return true;
}

bool flowFromText(const std::string& text, FlowControl& out) {
  if (text == "none")
    out = FlowControl::None;
  else if (text == "hardware")
    out = FlowControl::Hardware;
  else if (text == "xonxoff")
    out = FlowControl::XonXoff;
  else
    return false;
  return true;
}

bool lineSettingsFromText(int baud, int dataBits, const std::string& parity, int stopBits,
                          const std::string& flow, PortSettings& out, std::string& error) {
  // A rate outside kBaudRates, such as 14400, gives -1 here and fails before anything in out is
  // touched.
  const int index = baudIndexOf(baud);
  if (index < 0) {
    error = "baud rate " + std::to_string(baud) +
            " is not offered (115200, 57600, 38400, 19200, 9600, 4800, 2400, 1200, 600)";
    return false;
  }
  if (dataBits != 7 && dataBits != 8) {
    error = "data bits must be 7 or 8";
    return false;
  }
  if (stopBits != 1 && stopBits != 2) {
    error = "stop bits must be 1 or 2";
    return false;
  }
  // Parity and then flow are written into out as they are parsed, so a false return from the flow
  // check can leave out.parity already changed.
  if (!parityFromText(parity, out.parity)) {
    error = "parity must be none, even or odd";
    return false;
  }
  if (!flowFromText(flow, out.flow)) {
    error = "flow control must be none, hardware or xonxoff";
    return false;
  }
  // The numeric fields are stored only once every check has passed.
  out.baudIndex = index;
  out.dataBits = dataBits;
  out.stopBits = stopBits;
  return true;
}

ComSettingsDialog::ComSettingsDialog(ComTemplate tmpl, SessionPurpose purpose,
                                     const PortSettings& s, SessionKind kind, bool readUserDefined)
    : settings(s), tmpl_(tmpl), purpose_(purpose), kind_(kind), readUserDefined_(readUserDefined) {
  if (!groupVisible()) return;  // the plain template has no such controls: all read unchecked
  userDefinedRadio = readUserDefined;
  // currentChecked holds for Current and Both, userChecked for UserDefined and Both; Both
  // therefore starts with both boxes ticked.
  currentChecked = kind != SessionKind::UserDefined;
  userChecked = kind == SessionKind::UserDefined || kind == SessionKind::Both;
}

bool ComSettingsDialog::radiosVisible() const {
  // Tool sessions also show the radios, but groupEnabled makes them inactive there.
  return groupVisible() && purpose_ != SessionPurpose::Download;
}

bool ComSettingsDialog::checkBoxesVisible() const {
  return groupVisible() && purpose_ == SessionPurpose::Download;
}

bool ComSettingsDialog::okEnabled() const {
  // OK is disabled in one case only: the download check boxes are shown and both are clear.
  return !checkBoxesVisible() || currentChecked || userChecked;
}

ComSettingsDialog::Result ComSettingsDialog::accept() const {
  // A tool session's OK stores only the port settings.
  Result r{kind_, readUserDefined_};
  // With the plain template the radio cannot be seen, so a read always stores false.
  if (purpose_ == SessionPurpose::Read) r.readUserDefined = groupVisible() && userDefinedRadio;
  if (purpose_ == SessionPurpose::Download) {
    const bool cur = groupVisible() && currentChecked;
    const bool user = groupVisible() && userChecked;
    // Both boxes give Both, only the user box gives UserDefined, and anything else gives Current,
    // including the plain template, where both read false.
    r.kind = cur && user ? SessionKind::Both
             : user      ? SessionKind::UserDefined
                         : SessionKind::Current;
    // A download always clears the read choice, whatever it held before.
    r.readUserDefined = false;
  }
  return r;
}

}  // namespace veltrix
