// "COM Port Properties": the port and line settings of a device session, and for most models
// which settings a read or a download concerns. The rules are the device layer's
// ComSettingsDialog; this window shows them and hands it every choice.
#pragma once

#include <QDialog>
#include <string>
#include <vector>

#include "device/com_dialog.h"
#include "device/ports.h"

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QGroupBox;
class QLabel;
class QRadioButton;

namespace veltrix::ui {

// The port field takes a serial device path, a listed port, the demo scanner, or a COM number.
// A number is kept within 1..255 as it is typed (above 255 reads 255, 0 or less reads 1).
QString clampPortNumber(const QString& typed);
// The port string a field's text stands for: a COM number n is the n-th serial port
// /dev/ttyS(n-1); other text is taken as it is.
std::string portFromText(const QString& text);

inline constexpr const char* kDemoScannerText = "Demo scanner";

class ComDialog final : public QDialog {
  Q_OBJECT
 public:
  // `demoPort` is the port string of the simulated scanner of the selected model (empty: this
  // build has none).
  ComDialog(ComSettingsDialog& model, const std::vector<PortInfo>& ports,
            const std::string& demoPort, QWidget* parent);

  QComboBox* portBox() const { return port_; }
  QComboBox* baudBox() const { return baud_; }
  QGroupBox* settingsTypeGroup() const { return group_; }
  QRadioButton* currentRadio() const { return currentRadio_; }
  QRadioButton* userRadio() const { return userRadio_; }
  QCheckBox* currentBox() const { return currentBox_; }
  QCheckBox* userBox() const { return userBox_; }
  QPushButton* okButton() const;
  // Why the chosen serial port will not open for this user; hidden when nothing is wrong.
  QLabel* accessHint() const { return accessHint_; }

  void accept() override;

 private:
  void showModel();
  void showAccessHint();
  std::string chosenPort() const;  // the port string the field stands for

  ComSettingsDialog& model_;
  QComboBox* port_;
  QComboBox *baud_, *dataBits_, *parity_, *stopBits_, *flow_;
  QGroupBox* group_ = nullptr;
  QRadioButton *currentRadio_ = nullptr, *userRadio_ = nullptr;
  QCheckBox *currentBox_ = nullptr, *userBox_ = nullptr;
  QDialogButtonBox* buttons_;
  QLabel* accessHint_;
};

}  // namespace veltrix::ui
