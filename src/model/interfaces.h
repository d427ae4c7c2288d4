// The host interfaces of byte 0 and the per-model interface lists of the Interface page.
#pragma once

#include <cstdint>
#include <span>

#include "model/caps.h"
#include "model/keycodes.h"
#include "model/values.h"

namespace veltrix {

enum class InterfaceKind {
  None,  // a byte 0 value that names no interface
  Rs232,
  KeyboardWedge,     // 1-44, value = wedge keyboard type
  BluetoothHid,      // 64-90, HID keyboard type = value - 64
  UsbVcomCdcHb20,    // 95
  UsbVcomBase,       // 96, via the HB20/HB30 base or the cradle
  UsbHidBase,        // 97-123, HID keyboard type = value - 97
  DirectUsbVcomCdc,  // 127
  DirectUsbVcom,     // 128
  DirectUsbHid,      // 129-155, HID keyboard type = value - 129
  Wand,              // 250
  SppSlave,          // 251
  SppMaster,         // 252
};

// The interface a byte 0 value selects (None for the gaps between the ranges).
InterfaceKind interfaceKindOf(uint8_t byte0);
bool isHid(InterfaceKind kind);
bool isKeyboard(InterfaceKind kind);  // wedge or any HID interface
bool isSpp(InterfaceKind kind);       // Bluetooth SPP slave or master
bool isVcom(InterfaceKind kind);      // any USB virtual COM port, through a base or direct

// The first byte 0 code of an interface kind and how many codes it spans (the keyboard types).
struct InterfaceCodes {
  uint8_t first;
  uint8_t count;
};
InterfaceCodes interfaceCodes(InterfaceKind kind);

// The keyboard type list of a keyboard interface (wedge or HID); nullptr for other kinds.
const ValueList* keyboardList(InterfaceKind kind);
// The keyboard type word of a byte 0 value ("PCAT (US)", "HID PCAT (German)"), or nullptr.
const char* keyboardTypeName(uint8_t byte0);

// One entry of a model's "Scanner Interface :" list.
struct InterfaceEntry {
  const char* name;  // "Keyboard Wedge", "USB HID via HB30", ...
  InterfaceKind kind;
  uint8_t firstCode;  // byte 0 code stored for the entry (plus the keyboard type index)
  uint8_t lastCode;   // last code of the entry's range (== firstCode for single codes)
};

// The model's interface list, in list order; empty for model 0 or an unknown model.
std::span<const InterfaceEntry> interfaceList(int modelId);

// Position of byte 0's interface in the model's list, as the Interface page selects it:
// unnamed codes fall back to "Keyboard Wedge"; code 95 selects "USB VCOM via HB20" only while
// the scanner reported its plain model name. -1 when the list has no matching entry.
int interfacePosition(int modelId, uint8_t byte0, bool plainModelName = false);

// Whether text fields are shown in key-code form for the model at this list position.
bool keyCodeFormAt(int modelId, int position);
// The form of the report's text rendering for the block's current interface.
TextForm textFormFor(int modelId, uint8_t byte0, bool plainModelName = false);

// The keyboard options a HID interface shows on a model (report lines and sheet tokens): the
// short set of the HB20 models (inter-character delay, special keyboard) ...
bool hidShortOptions(int modelId, InterfaceKind kind);
// ... and the full set (kanji, special keyboard of the wedge models). Both may hold at once.
bool hidFullOptions(int modelId, InterfaceKind kind);

// An entry of the second interface list of the dual-interface models (byte 90, bits 0-4).
struct SecondaryEntry {
  const char* name;
  InterfaceKind kind;  // None for "Disable"
  uint8_t firstCode;   // stored value; the HID entry adds the keyboard type
};
// The model's second interface list; empty for the models without one.
std::span<const SecondaryEntry> secondaryInterfaceList(int modelId);
// Position of a stored second-interface value in the model's list, or -1.
int secondaryPosition(int modelId, unsigned value);
// The entry a stored value selects; nullptr when the list has none.
const SecondaryEntry* secondaryEntry(int modelId, unsigned value);

// Entries of the keyboard type tables a model's "Keyboard Type :" list shows: wedge table
// indexes 0-43 (type = index + 1) and HID table indexes 0-26.
bool wedgeKeyboardShown(int modelId, int index);
bool hidKeyboardShown(int modelId, int index);

}  // namespace veltrix
