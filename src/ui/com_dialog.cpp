#include "ui/com_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QVBoxLayout>

#include "device/port_access.h"

namespace veltrix::ui {

namespace {

QComboBox* listBox(const std::vector<std::string>& items, int selected, QWidget* parent) {
  auto* box = new QComboBox(parent);
  for (const std::string& s : items) box->addItem(QString::fromStdString(s));
  box->setCurrentIndex(selected);
  return box;
}

bool isNumber(const QString& s) {
  static const QRegularExpression digits("^-?[0-9]+$");
  return digits.match(s.trimmed()).hasMatch();
}

}  // namespace

QString clampPortNumber(const QString& typed) {
  if (!isNumber(typed)) return typed;
  bool ok = false;
  const qlonglong n = typed.trimmed().toLongLong(&ok);
  if (!ok) return typed.trimmed().startsWith('-') ? "1" : "255";  // too long to read: clamp
  return QString::number(std::clamp<qlonglong>(n, 1, 255));
}

std::string portFromText(const QString& text) {
  const QString t = text.trimmed();
  if (isNumber(t)) return "/dev/ttyS" + std::to_string(clampPortNumber(t).toInt() - 1);
  return t.toStdString();
}

ComDialog::ComDialog(ComSettingsDialog& model, const std::vector<PortInfo>& ports,
                     const std::string& demoPort, QWidget* parent)
    : QDialog(parent), model_(model) {
  setObjectName(
      comTemplateName(model.groupVisible() ? ComTemplate::WithSettingsType : ComTemplate::Plain));
  setWindowTitle(kComDialogCaption);
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

  port_ = new QComboBox(this);
  port_->setObjectName("port");
  port_->setEditable(true);
  port_->setInsertPolicy(QComboBox::NoInsert);
  port_->setMinimumWidth(300);
  // The ports found come first, each named by what is behind it, then its path.
  for (const PortInfo& p : ports) {
    const QString path = QString::fromStdString(p.path);
    port_->addItem(
        p.description.empty() ? path : QString::fromStdString(p.description) + "  —  " + path,
        path);
  }
  if (!demoPort.empty())
    port_->addItem(QString("%1 (simulated %2)")
                       .arg(kDemoScannerText, QString::fromStdString(demoPort).section(':', 1)),
                   QString::fromStdString(demoPort));
  port_->lineEdit()->setPlaceholderText(
      "/dev/ttyUSB0, a COM number, tcp:HOST:PORT or rfc2217:HOST:PORT");
  // Show the port used last; a new run starts on the first port found, or the demo scanner.
  // A demo scanner chosen last stands for the demo scanner of the model selected now.
  QString last = QString::fromStdString(model_.settings.port);
  if (last.startsWith("sim:") && !demoPort.empty()) last = QString::fromStdString(demoPort);
  const int lastIndex = last.isEmpty() ? 0 : port_->findData(last);
  if (lastIndex >= 0)
    port_->setCurrentIndex(lastIndex);
  else
    port_->setEditText(last);
  connect(port_->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& t) {
    const QString clamped = clampPortNumber(t);
    if (clamped != t) port_->lineEdit()->setText(clamped);
  });

  const PortSettings& s = model_.settings;
  baud_ = listBox(baudItems(), s.baudIndex, this);
  dataBits_ = listBox(dataBitsItems(), s.dataBits == 7 ? 0 : 1, this);
  parity_ = listBox(parityItems(), static_cast<int>(s.parity), this);
  stopBits_ = listBox(stopBitsItems(), s.stopBits == 2 ? 1 : 0, this);
  flow_ = listBox(flowItems(), static_cast<int>(s.flow), this);

  auto* form = new QFormLayout;
  // It takes a device path, a COM number (1~255) or a serial device server, not only numbers.
  form->addRow("Port (device path or COM 1~255) :", port_);
  form->addRow("Baud rate :", baud_);
  form->addRow("Data bits :", dataBits_);
  form->addRow("Parity :", parity_);
  form->addRow("Stop Bit :", stopBits_);
  form->addRow("Flow control :", flow_);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  // Why the chosen port cannot be opened, before the user finds out from a failed session.
  accessHint_ = new QLabel(this);
  accessHint_->setObjectName("accessHint");
  accessHint_->setWordWrap(true);
  accessHint_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  layout->addWidget(accessHint_);
  connect(port_, &QComboBox::currentTextChanged, this, &ComDialog::showAccessHint);
  showAccessHint();

  if (model_.groupVisible()) {
    group_ = new QGroupBox("Settings Type", this);
    auto* g = new QVBoxLayout(group_);
    currentRadio_ = new QRadioButton("Current Settings", group_);
    userRadio_ = new QRadioButton("User Defined Settings", group_);
    currentBox_ = new QCheckBox("Current Settings", group_);
    userBox_ = new QCheckBox("User Defined Settings", group_);
    for (QWidget* w : {static_cast<QWidget*>(currentRadio_), static_cast<QWidget*>(userRadio_),
                       static_cast<QWidget*>(currentBox_), static_cast<QWidget*>(userBox_)})
      g->addWidget(w);
    layout->addWidget(group_);
    connect(userRadio_, &QRadioButton::toggled, this,
            [this](bool on) { model_.userDefinedRadio = on; });
    connect(currentBox_, &QCheckBox::clicked, this, [this](bool on) {
      model_.currentChecked = on;
      showModel();
    });
    connect(userBox_, &QCheckBox::clicked, this, [this](bool on) {
      model_.userChecked = on;
      showModel();
    });
  }

  buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons_, &QDialogButtonBox::accepted, this, &ComDialog::accept);
  connect(buttons_, &QDialogButtonBox::rejected, this, &ComDialog::reject);
  layout->addWidget(buttons_);
  showModel();
}

std::string ComDialog::chosenPort() const {
  const int i = port_->currentIndex();
  const bool listed = i >= 0 && port_->itemText(i) == port_->currentText();
  return listed ? port_->itemData(i).toString().toStdString() : portFromText(port_->currentText());
}

void ComDialog::showAccessHint() {
  const std::string port = chosenPort();
  std::string hint;
  // A path typed half-way is not worth a warning; a port that is there but shut is.
  if (const Result<PortName> name = parsePortName(port); name && name->scheme == "serial") {
    const PortCheck c = checkPortPermissions(name->address);
    if (c.access == PortAccess::NoPermission) hint = c.hint;
  }
  accessHint_->setText(QString::fromStdString(hint));
  accessHint_->setVisible(!hint.empty());
}

QPushButton* ComDialog::okButton() const { return buttons_->button(QDialogButtonBox::Ok); }

void ComDialog::showModel() {
  if (group_) {
    group_->setEnabled(model_.groupEnabled());
    currentRadio_->setVisible(model_.radiosVisible());
    userRadio_->setVisible(model_.radiosVisible());
    (model_.userDefinedRadio ? userRadio_ : currentRadio_)->setChecked(true);
    currentBox_->setVisible(model_.checkBoxesVisible());
    userBox_->setVisible(model_.checkBoxesVisible());
    currentBox_->setChecked(model_.currentChecked);
    userBox_->setChecked(model_.userChecked);
  }
  okButton()->setEnabled(model_.okEnabled());
}

void ComDialog::accept() {
  if (!model_.okEnabled()) return;
  model_.settings.port = chosenPort();
  model_.settings.baudIndex = baud_->currentIndex();
  model_.settings.dataBits = dataBits_->currentIndex() == 0 ? 7 : 8;
  model_.settings.parity = static_cast<Parity>(parity_->currentIndex());
  model_.settings.stopBits = stopBits_->currentIndex() == 1 ? 2 : 1;
  model_.settings.flow = static_cast<FlowControl>(flow_->currentIndex());
  QDialog::accept();
}

}  // namespace veltrix::ui
