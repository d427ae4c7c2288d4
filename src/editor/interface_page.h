// The "Interface" page: the host interface (byte 0, and the secondary interface of RX11-RX14)
// and the parameters of each interface: keyboard emulation, RS-232, wand emulation, Bluetooth
// and USB options, with the PIN, device name and remote MAC address as key-code fields.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "editor/sheet.h"
#include "model/interfaces.h"

namespace veltrix::editor {

// "UTF-8 Convert" is offered only for keyboard types outside the availability list.
bool utf8Available(int modelId, const std::string& keyboardTypeText);

class InterfacePage : public Page {
 public:
  InterfacePage(Document& doc, Prompter& prompter);

  void fill() override;
  void apply() override;
  // "Reset": writes the page's factory values and fills again on the primary interface.
  void reset();

  // The interface the page shows now, and whether its text fields hold key codes.
  InterfaceKind currentKind() const;
  bool keyboardInterface() const { return isKeyboard(currentKind()); }

 protected:
  void onToggled(Control& c) override;
  void onSelected(Control& c, bool changed) override;
  ClickResult onClicked(Control& c) override;

 private:
  void fillInterfaceList();
  void showInterface(bool loading);
  void fillKeyboardTypes(InterfaceKind kind, int keep);
  void updateUtf8();
  void storeInterface();
  void storeFields();
  void setPin(const std::vector<uint8_t>& bytes);
  void setDeviceName(const std::vector<uint8_t>& bytes);
  void setMac(const std::vector<uint8_t>& bytes);
  const Control* shownOf(std::initializer_list<const char*> names) const;
  void buildLayout();

  bool secondary_ = false;
  int primaryIndex_ = -1;
  int secondaryIndex_ = 0;
  uint8_t loadedByte0_ = 0;
  unsigned loadedSecondary_ = 0;  // byte 90, bits 0-4 as loaded
  bool loadedAuth_ = false, loadedBroadcast_ = false, loadedSniff_ = false, loadedUtf8_ = false;
  const ValueList* keyboardTable_ = nullptr;  // the table the "Keyboard Type :" list shows
};

}  // namespace veltrix::editor
