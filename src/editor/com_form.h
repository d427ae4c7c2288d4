// "COM Port Properties": the port and line settings of a device session, and for most models
// which settings a read or a download concerns. Shown before every conversation with a scanner;
// the plain template (no settings-type group) serves the tools that only need the port.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "device/ports.h"
#include "device/session.h"
#include "editor/form.h"

namespace veltrix::editor {

// Why a port string will not open for this user (no permission on the serial device), or empty.
std::string portAccessHint(const std::string& port);

class ComForm final : public Dialog {
 public:
  using HintFn = std::function<std::string(const std::string& port)>;
  // `kind` and `readUserDefined` are the session's choices before the dialog opens; `ports` the
  // serial ports found, listed first; `demoPort` the simulated scanner of the selected model
  // (empty: none). `hint` says why the chosen port will not open.
  ComForm(ComTemplate tmpl, SessionPurpose purpose, const PortSettings& settings, SessionKind kind,
          bool readUserDefined, const std::vector<PortInfo>& ports, const std::string& demoPort,
          HintFn hint = portAccessHint);

  ComTemplate templateKind() const { return tmpl_; }
  bool okEnabled() const override;
  // Stores the port and the line settings; refused while no settings type is chosen.
  bool accept() override;

  // What OK stored: the port settings, and the session's settings type.
  const PortSettings& settings() const { return settings_; }
  struct Choice {
    SessionKind kind;
    bool readUserDefined;
  };
  Choice choice() const;
  // The port string the port field stands for now.
  std::string chosenPort() const;

 protected:
  void onSelected(Control&, bool changed) override;
  void onTextChanged(Control&) override;

 private:
  void showHint();
  bool groupVisible() const { return tmpl_ == ComTemplate::WithSettingsType; }

  ComTemplate tmpl_;
  SessionPurpose purpose_;
  PortSettings settings_;
  SessionKind kind_;
  bool readUserDefined_;
  std::vector<std::string> portOf_;  // the port string of each listed item
  HintFn hint_;
};

}  // namespace veltrix::editor
