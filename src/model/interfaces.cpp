/*
 * Maps byte 0 of the settings block to an interface kind and to the per-model lists the Interface
 * page shows. interfaceKindOf classifies a byte by its code range, and interfacePosition finds
 * that kind in the model's list from interfaceList. keyCodeFormAt and textFormFor then read a
 * per-model bit mask at that position to choose how text is rendered. Separate tables give the
 * visible keyboard types per model and the second-interface list of the dual-interface models,
 * with secondaryPosition mapping a stored value back to an entry.
 */
#include "model/interfaces.h"

namespace veltrix {

namespace {

using K = InterfaceKind;

// Entries shared by several lists; firstCode and lastCode bound the byte 0 range an entry covers,
// such as 1-44 for the wedge keyboard types.
constexpr InterfaceEntry kWedge{"Keyboard Wedge", K::KeyboardWedge, 1, 44};
constexpr InterfaceEntry kRs232{"RS-232", K::Rs232, 0, 0};
constexpr InterfaceEntry kWand{"Wand Emulation", K::Wand, 250, 250};
constexpr InterfaceEntry kDirectHid{"Direct USB HID", K::DirectUsbHid, 129, 155};
constexpr InterfaceEntry kDirectVcom{"Direct USB VCOM", K::DirectUsbVcom, 128, 128};
constexpr InterfaceEntry kDirectVcomCdc{"Direct USB VCOM_CDC", K::DirectUsbVcomCdc, 127, 127};
constexpr InterfaceEntry kBtHid{"Bluetooth HID", K::BluetoothHid, 64, 90};
constexpr InterfaceEntry kSppSlave{"Bluetooth SPP Slave", K::SppSlave, 251, 251};
constexpr InterfaceEntry kSppMaster{"Bluetooth SPP Master", K::SppMaster, 252, 252};

// List order is the order the page shows, and positions in these arrays are what kKeyCodePositions
// refers to.
constexpr InterfaceEntry kList1[] = {kWedge,     kRs232,      kWand,
                                     kDirectHid, kDirectVcom, kDirectVcomCdc};
constexpr InterfaceEntry kList4[] = {kWedge, kRs232, kWand};
constexpr InterfaceEntry kList2[] = {kWedge, kDirectHid, kDirectVcom, kDirectVcomCdc};
constexpr InterfaceEntry kList5[] = {kWedge, kRs232, kDirectHid, kDirectVcom, kDirectVcomCdc};
constexpr InterfaceEntry kList15[] = {kWedge, kRs232, kDirectHid, kDirectVcom};
constexpr InterfaceEntry kList10[] = {kBtHid,
                                      kSppSlave,
                                      kSppMaster,
                                      {"USB HID via HB20", K::UsbHidBase, 97, 123},
                                      {"USB VCOM via HB20", K::UsbVcomBase, 96, 96}};
constexpr InterfaceEntry kList7[] = {kBtHid,
                                     kSppSlave,
                                     kSppMaster,
                                     {"USB HID via HB30", K::UsbHidBase, 97, 123},
                                     {"USB VCOM via HB30", K::UsbVcomBase, 96, 96},
                                     kWedge,
                                     kRs232};
constexpr InterfaceEntry kList19[] = {kBtHid,
                                      kSppSlave,
                                      kSppMaster,
                                      {"USB HID via Cradle", K::UsbHidBase, 97, 123},
                                      {"USB VCOM via Cradle", K::UsbVcomBase, 96, 96},
                                      kWedge,
                                      kRs232};

struct ListRow {
  ModelSet models;
  std::span<const InterfaceEntry> list;
};
// Searched in order by interfaceList and the first row holding the model wins; a model in no row
// gets an empty list.
const ListRow kLists[] = {
    {models({1, 3}), kList1},    {models({4}), kList4},
    {models({2}), kList2},       {models({5, 6, 16, 17, 18}), kList5},
    {models({15}), kList15},     {range(10, 14), kList10},
    {models({7, 8, 9}), kList7}, {models({19, 20, 21}), kList19},
};

// List positions whose text fields hold key codes: the keyboard entries of each list.
struct KeyCodeRow {
  ModelSet models;
  uint8_t positions;  // bit p = position p
};
// Each mask marks list positions by bit: 0b0010'1001 sets positions 0, 3 and 5, which in kList7
// are Bluetooth HID, USB HID via HB30 and Keyboard Wedge.
constexpr KeyCodeRow kKeyCodePositions[] = {
    {models({1, 3, 4}) | range(10, 14), 0b0000'1001},
    {models({7, 8, 9, 19, 20, 21}), 0b0010'1001},
    {models({5, 6}) | range(15, 18), 0b0000'0101},
    {models({2}), 0b0000'0011},
};

struct KeyboardRow {
  ModelSet models;
  uint64_t wedge;  // bit i = wedge table index i
  uint32_t hid;    // bit i = HID table index i
};
// Sets the n lowest bits, so firstN(33) marks wedge indexes 0-32.
constexpr uint64_t firstN(int n) { return (uint64_t{1} << n) - 1; }
constexpr uint64_t bitsAt(std::initializer_list<int> at) {
  uint64_t m = 0;
  for (int i : at) m |= uint64_t{1} << i;
  return m;
}
// Each row is the 33 or 16 common types plus model-specific extras; model 2 shows all 44 wedge and
// all 27 HID types.
constexpr KeyboardRow kKeyboards[] = {
    {models({1, 3, 4, 7, 8, 19}) | range(10, 16), firstN(33), static_cast<uint32_t>(firstN(16))},
    {models({5, 9}), firstN(33) | bitsAt({36, 41, 42}),
     static_cast<uint32_t>(firstN(16) | bitsAt({19, 24, 25}))},
    {models({6, 17, 18, 20, 21}), firstN(33) | bitsAt({36, 41, 42, 43}),
     static_cast<uint32_t>(firstN(16) | bitsAt({19, 24, 25, 26}))},
    {models({2}), firstN(44), static_cast<uint32_t>(firstN(27))},
};

// firstCode is the stored value itself; on the HID entry it is the base that the keyboard type is
// added to.
constexpr SecondaryEntry kSecondaryShort[] = {{"Disable", K::None, 0},
                                              {"Direct USB VCOM", K::DirectUsbVcom, 1},
                                              {"Direct USB HID", K::DirectUsbHid, 2}};
constexpr SecondaryEntry kSecondary[] = {{"Disable", K::None, 0},
                                         {"Direct USB VCOM", K::DirectUsbVcom, 1},
                                         {"Direct USB VCOM_CDC", K::DirectUsbVcomCdc, 2},
                                         {"Direct USB HID", K::DirectUsbHid, 3}};

// Returns the first matching row, or nullptr, which makes both keyboard-shown checks false.
const KeyboardRow* keyboardRow(int modelId) {
  for (const auto& r : kKeyboards)
    if (r.models.contains(modelId)) return &r;
  return nullptr;
}

}  // namespace

// Values in the gaps, such as 45-63, 91-94, 124-126, 156-249 and 253-255, fall through to None.
InterfaceKind interfaceKindOf(uint8_t b) {
  if (b == 0) return K::Rs232;
  if (b <= 44) return K::KeyboardWedge;
  if (b >= 64 && b <= 90) return K::BluetoothHid;
  if (b == 95) return K::UsbVcomCdcHb20;
  if (b == 96) return K::UsbVcomBase;
  if (b >= 97 && b <= 123) return K::UsbHidBase;
  if (b == 127) return K::DirectUsbVcomCdc;
  if (b == 128) return K::DirectUsbVcom;
  if (b >= 129 && b <= 155) return K::DirectUsbHid;
  if (b == 250) return K::Wand;
  if (b == 251) return K::SppSlave;
  if (b == 252) return K::SppMaster;
  return K::None;
}

bool isHid(InterfaceKind k) {
  return k == K::BluetoothHid || k == K::UsbHidBase || k == K::DirectUsbHid;
}
bool isKeyboard(InterfaceKind k) { return k == K::KeyboardWedge || isHid(k); }
bool isSpp(InterfaceKind k) { return k == K::SppSlave || k == K::SppMaster; }
bool isVcom(InterfaceKind k) {
  return k == K::UsbVcomCdcHb20 || k == K::UsbVcomBase || k == K::DirectUsbVcomCdc ||
         k == K::DirectUsbVcom;
}

// count is how many consecutive byte 0 codes the kind covers; the HID kinds span 27 keyboard types
// and None spans none.
InterfaceCodes interfaceCodes(InterfaceKind k) {
  switch (k) {
    case K::Rs232:
      return {0, 1};
    case K::KeyboardWedge:
      return {1, 44};
    case K::BluetoothHid:
      return {64, 27};
    case K::UsbVcomCdcHb20:
      return {95, 1};
    case K::UsbVcomBase:
      return {96, 1};
    case K::UsbHidBase:
      return {97, 27};
    case K::DirectUsbVcomCdc:
      return {127, 1};
    case K::DirectUsbVcom:
      return {128, 1};
    case K::DirectUsbHid:
      return {129, 27};
    case K::Wand:
      return {250, 1};
    case K::SppSlave:
      return {251, 1};
    case K::SppMaster:
      return {252, 1};
    case K::None:
      break;
  }
  return {0, 0};
}

const ValueList* keyboardList(InterfaceKind k) {
  if (k == K::KeyboardWedge) return &values::kWedgeKeyboard;
  if (isHid(k)) return &values::kHidKeyboard;
  return nullptr;
}

const char* keyboardTypeName(uint8_t byte0) {
  const InterfaceKind k = interfaceKindOf(byte0);
  // For byte0 131 the kind is DirectUsbHid, whose first code is 129, so the HID list is searched
  // for 2.
  const ValueList* list = keyboardList(k);
  if (!list) return nullptr;
  // Wedge types are keyed by byte 0 itself, HID types by the offset from the first code.
  return k == K::KeyboardWedge ? list->find(byte0) : list->find(byte0 - interfaceCodes(k).first);
}

std::span<const InterfaceEntry> interfaceList(int modelId) {
  for (const auto& row : kLists)
    if (row.models.contains(modelId)) return row.list;
  return {};
}

int interfacePosition(int modelId, uint8_t byte0, bool plainModelName) {
  const auto list = interfaceList(modelId);
  InterfaceKind kind = interfaceKindOf(byte0);
  // Code 95 is looked up as the plain VCOM entry, but only for a list that names "USB VCOM via
  // HB20" and only with the plain model name; otherwise it gets no position.
  if (kind == K::UsbVcomCdcHb20) {
    // Only the plain-named scanners of the HB20 models show 95 as their VCOM entry.
    if (!plainModelName) return -1;
    kind = K::UsbVcomBase;
    bool hb20 = false;
    for (const auto& e : list) hb20 = hb20 || std::string_view(e.name) == "USB VCOM via HB20";
    if (!hb20) return -1;
  } else if (kind == K::None) {
    // An unnamed code is shown as the wedge entry, so a list without one returns -1.
    kind = K::KeyboardWedge;
  }
  // Matches on kind, not code range, so every code of a keyboard interface selects the same entry.
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].kind == kind) return static_cast<int>(i);
  return -1;
}

bool keyCodeFormAt(int modelId, int position) {
  // Rejects -1 from interfacePosition and positions beyond the eight bits of a mask.
  if (position < 0 || position > 7) return false;
  for (const auto& row : kKeyCodePositions)
    if (row.models.contains(modelId)) return (row.positions >> position) & 1u;
  return false;
}

TextForm textFormFor(int modelId, uint8_t byte0, bool plainModelName) {
  // A byte 0 with no position in the model's list renders as characters.
  return keyCodeFormAt(modelId, interfacePosition(modelId, byte0, plainModelName))
             ? TextForm::KeyCode
             : TextForm::Character;
}

bool wedgeKeyboardShown(int modelId, int index) {
  const KeyboardRow* r = keyboardRow(modelId);
  // The upper bounds match the 44 wedge and 27 HID table sizes, keeping the shifts inside the
  // masks.
  return r && index >= 0 && index < 44 && ((r->wedge >> index) & 1u);
}

bool hidKeyboardShown(int modelId, int index) {
  const KeyboardRow* r = keyboardRow(modelId);
  return r && index >= 0 && index < 27 && ((r->hid >> index) & 1u);
}

bool hidShortOptions(int modelId, InterfaceKind k) {
  // Both functions test different capability sets, so a model and kind may get the short set, the
  // full set, both or neither.
  return (caps::hidOptionsViaBase.contains(modelId) &&
          (k == K::BluetoothHid || k == K::UsbHidBase)) ||
         (caps::rx02.contains(modelId) && k == K::DirectUsbHid);
}

bool hidFullOptions(int modelId, InterfaceKind k) {
  return k == K::BluetoothHid ||
         (k == K::DirectUsbHid && caps::hidOptionsDirect.contains(modelId)) ||
         (k == K::UsbHidBase && caps::hidOptionsBase.contains(modelId));
}

std::span<const SecondaryEntry> secondaryInterfaceList(int modelId) {
  // The short list is checked first, so a model in both capability sets gets the three-entry list.
  if (caps::secondInterfaceShortList.contains(modelId)) return kSecondaryShort;
  if (caps::dualInterface.contains(modelId)) return kSecondary;
  return {};
}

int secondaryPosition(int modelId, unsigned value) {
  // Scans from the last entry so the HID range wins; in kSecondary, value 5 matches HID at
  // position 3, while value 2 skips HID (below 3) and matches VCOM_CDC at position 2.
  const auto list = secondaryInterfaceList(modelId);
  // The HID entry spans its keyboard types: every value from its first code on.
  for (std::size_t i = list.size(); i-- > 0;)
    if (value >= list[i].firstCode &&
        (list[i].kind == K::DirectUsbHid || value == list[i].firstCode))
      return static_cast<int>(i);
  return -1;
}

const SecondaryEntry* secondaryEntry(int modelId, unsigned value) {
  const int at = secondaryPosition(modelId, value);
  // Calls secondaryInterfaceList again to index the same list secondaryPosition searched.
  return at < 0 ? nullptr : &secondaryInterfaceList(modelId)[static_cast<std::size_t>(at)];
}

}  // namespace veltrix
