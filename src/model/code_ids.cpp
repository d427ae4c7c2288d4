#include "model/code_ids.h"

#include "model/caps.h"

namespace veltrix {

namespace {

constexpr std::array<CodeIdSlot, kCodeIdSlotCount> kSlots = {{
    {"Code 39", 103, 0, {}},
    {"Italian Pharmacode", 105, 0, {}},
    {"French Pharmacode", 107, 0, {}},
    {"Industrial 25", 109, 0, {}},
    {"Interleaved 25", 111, 0, {}},
    {"Matrix 25", 113, 0, {}},
    {"Codabar", 115, 0, {}},
    {"Code 93", 117, 0, {}},
    {"Code 128", 119, 0, {}},
    {"UPCE", 121, 0, {}},
    {"EAN 8", 123, 0, {}},
    {"EAN 13", 125, 0, {}},
    {"UPCA", 127, 0, {}},
    {"MSI", 129, 0, {}},
    {"Plessey", 131, 0, {}},
    {"Telepen", 133, 0, {}},
    {"ISBT 128", 135, 0, {}},
    {"UCC Coupon Entexded Code", 584, 0, {}},
    {"Trioptic Code 39", 586, 489, caps::triopticFirstSet},
    {"Code 11 ", 588, 164, caps::code11FirstSet},
    {"Compostie CC-A/B", 590, 0, {}},
    {"Compostie CC-C", 592, 0, {}},
    {"Compostie TCL-39", 594, 0, {}},
    {"Chinese 25", 596, 0, {}},
    {"US Postnet", 598, 0, {}},
    {"US Planet", 600, 0, {}},
    {"UK Postal", 602, 0, {}},
    {"Japan Postal", 604, 0, {}},
    {"Australian Postal", 606, 0, {}},
    {"Dutch Postal", 608, 0, {}},
    {"USPS 4CB/One", 610, 0, {}},
    {"UPU FICS Postal", 612, 0, {}},
    {"PDF417", 614, 0, {}},
    {"MicroPDF417", 616, 0, {}},
    {"Data Matrix", 618, 0, {}},
    {"Maxicode", 620, 0, {}},
    {"QR Code", 622, 0, {}},
    {"MicroQR", 624, 0, {}},
    {"Aztec", 626, 0, {}},
    {"IATA", 628, 0, {}},
    {"Macro PDF417", 630, 0, {}},
    {"Macro MicroPDF417", 632, 0, {}},
    {"HanXin", 634, 0, {}},
}};

// Preset identifiers per slot, Set 1 to Set 5; "" is an empty identifier. The composite
// slots' Set 5 values hold two characters only on the models of caps::imager2D.
constexpr const char* kPresets[kCodeIdSlotCount][kCodeIdPresetSets] = {
    {"A", "C", "Y", "M", "A"},   // Code 39
    {"A", "C", "Y", "M", "A"},   // Italian Pharmacode
    {"A", "C", "Y", "M", "A"},   // French Pharmacode
    {"C", "H", "H", "H", "S"},   // Industrial 25
    {"D", "I", "Z", "I", "S"},   // Interleaved 25
    {"E", "G", "G", "G", "S"},   // Matrix 25
    {"F", "N", "X", "N", "F"},   // Codabar
    {"I", "L", "L", "L", "G"},   // Code 93
    {"H", "K", "K", "K", "C"},   // Code 128
    {"S", "E", "C", "E", "E"},   // UPCE
    {"P", "B", "B", "FF", "E"},  // EAN 8
    {"M", "A", "A", "F", "E"},   // EAN 13
    {"J", "A", "A", "A", "E"},   // UPCA
    {"V", "V", "D", "P", "M"},   // MSI
    {"W", "W", "E", "Q", "P"},   // Plessey
    {"Z", "", "", "", ""},       // Telepen
    {"H", "K", "K", "K", "C"},   // ISBT 128
    {"G", "F", "I", "C", "C"},   // UCC Coupon
    {"A", "C", "Y", "M", "X"},   // Trioptic Code 39
    {"K", "J", "J", "D", "H"},   // Code 11
    {"L", "X", "M", "J", "La"},  // Composite CC-A/B
    {"N", "Y", "N", "O", "Lc"},  // Composite CC-C
    {"O", "Z", "O", "R", "L2"},  // Composite TLC-39
    {"Q", "M", "P", "S", "X"},   // Chinese 25
    {"h", "a", "s", "i", "X"},   // US Postnet
    {"i", "b", "t", "j", "X"},   // US Planet
    {"j", "c", "u", "k", "X"},   // UK Postal
    {"k", "d", "v", "l", "X"},   // Japan Postal
    {"l", "e", "w", "m", "X"},   // Australian Postal
    {"m", "f", "x", "n", "X"},   // Dutch Postal
    {"n", "g", "y", "o", "X"},   // USPS 4CB/One
    {"o", "h", "z", "p", "X"},   // UPU FICS Postal
    {"a", "O", "W", "T", "L"},   // PDF417
    {"b", "P", "V", "U", "L"},   // MicroPDF417
    {"c", "Q", "U", "V", "d"},   // Data Matrix
    {"d", "R", "T", "W", "U"},   // Maxicode
    {"e", "S", "S", "X", "Q"},   // QR Code
    {"f", "T", "R", "Y", "Q"},   // MicroQR
    {"g", "U", "Q", "Z", "z"},   // Aztec
    {"z", "z", "r", "h", "S"},   // IATA
    {"p", "i", "a", "q", "L"},   // Macro PDF417
    {"q", "j", "b", "r", "L"},   // Macro MicroPDF417
    {"r", "k", "c", "s", "X"},   // HanXin
};

}  // namespace

const std::array<CodeIdSlot, kCodeIdSlotCount>& codeIdSlots() { return kSlots; }

uint16_t codeIdByte(int slot, int modelId) {
  const CodeIdSlot& s = kSlots.at(static_cast<std::size_t>(slot));
  return s.altAt != 0 && s.altModels.contains(modelId) ? s.altAt : s.at;
}

CodeId codeIdPreset(int set, int slot, int modelId) {
  CodeId id{};
  if (set < 1 || set > kCodeIdPresetSets || slot < 0 || slot >= kCodeIdSlotCount) return id;
  const std::string_view text = kPresets[slot][set - 1];
  for (std::size_t i = 0; i < text.size() && i < id.size(); ++i)
    id[i] = static_cast<uint8_t>(text[i]);
  // Other models get a plain "L" for the composite codes in Set 5.
  if (!caps::imager2D.contains(modelId) && text.size() == 2 && text[0] == 'L') id[1] = 0;
  return id;
}

}  // namespace veltrix
