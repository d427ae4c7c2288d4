// The COM settings dialog's rules, for the front ends that draw it: which template a model
// gets, what the settings-type group shows for each purpose, when OK is enabled, and what OK
// stores. The GUI binds widgets to this; the CLI maps its options onto the same result.
#pragma once

#include <string>
#include <vector>

#include "device/link.h"
#include "device/session.h"

namespace veltrix {

// Why the dialog is shown.
enum class SessionPurpose { Tool = 0, Read = 1, Download = 2 };

// "ComSettingDlg" (no settings-type group) or "ComSettingDlg1".
enum class ComTemplate { Plain, WithSettingsType };
ComTemplate comTemplateFor(int modelId);
const char* comTemplateName(ComTemplate t);

inline constexpr const char* kComDialogCaption = "COM Port Properties";

// The lists, in index order.
const std::vector<std::string>& baudItems();      // "115200" ... "600"
const std::vector<std::string>& dataBitsItems();  // "7", "8"
const std::vector<std::string>& parityItems();    // "None", "Even", "Odd"
const std::vector<std::string>& stopBitsItems();  // "1 Stop Bit", "2 Stop Bits"
const std::vector<std::string>& flowItems();      // "None", "Hardware", "Xon/Xoff"

// Line options as typed on a command line ("--parity even"); false for an unknown word.
bool parityFromText(const std::string& text, Parity& out);     // none, even, odd
bool flowFromText(const std::string& text, FlowControl& out);  // none, hardware, xonxoff
// Fills the line settings from command-line values; false with the reason when one is not
// offered by the dialog (a baud rate outside the list, 9 data bits ...).
bool lineSettingsFromText(int baud, int dataBits, const std::string& parity, int stopBits,
                          const std::string& flow, PortSettings& out, std::string& error);

class ComSettingsDialog {
 public:
  // `kind` and `readUserDefined` are the session variables before the dialog opens.
  ComSettingsDialog(ComTemplate tmpl, SessionPurpose purpose, const PortSettings& settings,
                    SessionKind kind, bool readUserDefined);

  PortSettings settings;  // edited by the controls

  // The "Settings Type" group.
  bool groupVisible() const { return tmpl_ == ComTemplate::WithSettingsType; }
  bool groupEnabled() const { return purpose_ != SessionPurpose::Tool; }
  bool radiosVisible() const;      // read: "Current Settings" / "User Defined Settings" radios
  bool checkBoxesVisible() const;  // download: the two check boxes
  bool userDefinedRadio = false;   // read: "User Defined Settings" chosen
  bool currentChecked = false;     // download: "Current Settings" box
  bool userChecked = false;        // download: "User Defined Settings" box

  bool okEnabled() const;

  // What OK stores besides the port settings.
  struct Result {
    SessionKind kind;
    bool readUserDefined;
  };
  Result accept() const;

 private:
  ComTemplate tmpl_;
  SessionPurpose purpose_;
  SessionKind kind_;
  bool readUserDefined_;
};

}  // namespace veltrix
