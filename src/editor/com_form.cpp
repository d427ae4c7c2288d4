#include "editor/com_form.h"

#include "device/port_access.h"

namespace veltrix::editor {

namespace {

std::vector<ComboItem> itemsOf(const std::vector<std::string>& texts) {
  std::vector<ComboItem> out;
  for (const std::string& t : texts) out.push_back({t, static_cast<int>(out.size())});
  return out;
}

}  // namespace

std::string portAccessHint(const std::string& port) {
  // A path typed half-way is not worth a warning; a port that is there but shut is.
  const Result<PortName> name = parsePortName(port);
  if (!name || name->scheme != "serial") return {};
  const PortCheck c = checkPortPermissions(name->address);
  return c.access == PortAccess::NoPermission ? c.hint : std::string();
}

ComForm::ComForm(ComTemplate tmpl, SessionPurpose purpose, const PortSettings& settings,
                 SessionKind kind, bool readUserDefined, const std::vector<PortInfo>& ports,
                 const std::string& demoPort, HintFn hint)
    : Dialog(kComDialogCaption),
      tmpl_(tmpl),
      purpose_(purpose),
      settings_(settings),
      kind_(kind),
      readUserDefined_(readUserDefined),
      hint_(std::move(hint)) {
  // The ports found come first, each named by what is behind it, then its path.
  std::vector<ComboItem> items;
  for (const PortInfo& p : ports) {
    items.push_back({p.description.empty() ? p.path : p.description + "  \u2014  " + p.path,
                     static_cast<int>(items.size())});
    portOf_.push_back(p.path);
  }
  if (!demoPort.empty()) {
    const std::size_t colon = demoPort.find(':');
    const std::string model = colon == std::string::npos ? demoPort : demoPort.substr(colon + 1);
    items.push_back({"Demo scanner (simulated " + model + ")", static_cast<int>(items.size())});
    portOf_.push_back(demoPort);
  }
  // It takes a device path, a COM number (1~255) or a serial device server, not only numbers.
  Control& port = addEditCombo("port", "Port (device path or COM 1~255) :", std::move(items));
  port.placeholder = "/dev/ttyUSB0, a COM number, tcp:HOST:PORT or rfc2217:HOST:PORT";
  // Show the port used last; a new run starts on the first port found, or the demo scanner.
  // A demo scanner chosen last stands for the demo scanner of the model selected now.
  std::string last = settings.port;
  if (last.starts_with("sim:") && !demoPort.empty()) last = demoPort;
  int lastIndex = last.empty() && !portOf_.empty() ? 0 : -1;
  for (std::size_t i = 0; i < portOf_.size() && !last.empty(); ++i)
    if (portOf_[i] == last) lastIndex = static_cast<int>(i);
  port.selection = lastIndex;
  port.text = lastIndex >= 0 ? port.items[static_cast<std::size_t>(lastIndex)].text : last;

  addCombo("baud", "Baud rate :", itemsOf(baudItems())).selection = settings.baudIndex;
  addCombo("dataBits", "Data bits :", itemsOf(dataBitsItems())).selection =
      settings.dataBits == 7 ? 0 : 1;
  addCombo("parity", "Parity :", itemsOf(parityItems())).selection =
      static_cast<int>(settings.parity);
  addCombo("stopBits", "Stop Bit :", itemsOf(stopBitsItems())).selection =
      settings.stopBits == 2 ? 1 : 0;
  addCombo("flow", "Flow control :", itemsOf(flowItems())).selection =
      static_cast<int>(settings.flow);
  // Why the chosen port cannot be opened, before the user finds out from a failed session.
  addLabel("accessHint", "").wrap = true;

  Layout& l = layoutData();
  l.columns.push_back(
      {{{"",
         {{"port"}, {"baud"}, {"dataBits"}, {"parity"}, {"stopBits"}, {"flow"}, {"accessHint"}}}}});
  if (groupVisible()) {
    // The plain template has no such controls: all read unchecked.
    const bool enabled = purpose != SessionPurpose::Tool;
    const bool radios = purpose != SessionPurpose::Download;
    addGroup("settingsType", "Settings Type").enabled = enabled;
    for (auto [name, user] : {std::pair{"currentRadio", false}, std::pair{"userRadio", true}}) {
      Control& r = addRadio(name, user ? "User Defined Settings" : "Current Settings", "type");
      r.checked = readUserDefined == user;
      r.visible = radios;
      r.enabled = enabled;
    }
    for (auto [name, user] : {std::pair{"currentBox", false}, std::pair{"userBox", true}}) {
      Control& b = addCheck(name, user ? "User Defined Settings" : "Current Settings");
      b.checked = user ? kind == SessionKind::UserDefined || kind == SessionKind::Both
                       : kind != SessionKind::UserDefined;
      b.visible = !radios;
      b.enabled = enabled;
    }
    l.columns[0].groups.push_back(
        {"settingsType", {{"currentRadio"}, {"userRadio"}, {"currentBox"}, {"userBox"}}});
  }
  showHint();
  takeChanges();
}

bool ComForm::okEnabled() const {
  if (!has("currentBox") || !control("currentBox").visible) return true;
  return control("currentBox").checked || control("userBox").checked;
}

std::string ComForm::chosenPort() const {
  const Control& port = control("port");
  const bool listed =
      port.selection >= 0 && port.items[static_cast<std::size_t>(port.selection)].text == port.text;
  return listed ? portOf_[static_cast<std::size_t>(port.selection)] : portFromText(port.text);
}

ComForm::Choice ComForm::choice() const {
  // A tool session's OK stores only the port settings.
  Choice r{kind_, readUserDefined_};
  const auto on = [this](const char* name) { return has(name) && control(name).checked; };
  if (purpose_ == SessionPurpose::Read) r.readUserDefined = on("userRadio");
  if (purpose_ == SessionPurpose::Download) {
    const bool cur = on("currentBox"), user = on("userBox");
    r.kind = cur && user ? SessionKind::Both
             : user      ? SessionKind::UserDefined
                         : SessionKind::Current;
    r.readUserDefined = false;
  }
  return r;
}

bool ComForm::accept() {
  if (!okEnabled()) return false;
  settings_.port = chosenPort();
  settings_.baudIndex = control("baud").selection;
  settings_.dataBits = control("dataBits").selection == 0 ? 7 : 8;
  settings_.parity = static_cast<Parity>(control("parity").selection);
  settings_.stopBits = control("stopBits").selection == 1 ? 2 : 1;
  settings_.flow = static_cast<FlowControl>(control("flow").selection);
  return true;
}

void ComForm::onSelected(Control& c, bool) {
  if (c.name == "port") showHint();
}

void ComForm::onTextChanged(Control& c) {
  if (c.name != "port") return;
  // A COM number is kept within 1..255 as it is typed.
  const std::string clamped = clampPortNumber(c.text);
  if (clamped != c.text) {
    c.text = clamped;
    c.selection = -1;
  }
  showHint();
}

void ComForm::showHint() {
  Control& hint = at("accessHint");
  hint.caption = hint_ ? hint_(chosenPort()) : std::string();
  hint.visible = !hint.caption.empty();
}

}  // namespace veltrix::editor
