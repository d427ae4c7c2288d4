#include "model/defaults.h"

#include <array>

#include "model/models.h"

namespace veltrix {

namespace {

struct NamedRange {
  uint16_t first, last;  // inclusive
  uint8_t mask;
};

// Every byte and bit that a field of the block layout names. Bytes and bits missing here are
// reserved: defaults leave them alone, so they keep what the previous model, file or scanner left.
constexpr NamedRange kNamed[] = {
    {0, 0, 0xFF},       {1, 1, 0xFF},     {2, 2, 0x3F},     {3, 3, 0xFF},     {4, 4, 0x0F},
    {5, 5, 0xDF},       {6, 6, 0x7F},     {7, 9, 0xFF},     {10, 10, 0x6F},   {11, 11, 0xFF},
    {12, 12, 0x07},     {14, 19, 0xFF},   {20, 20, 0xFB},   {21, 21, 0x0F},   {23, 23, 0xE2},
    {25, 34, 0xFF},     {35, 35, 0x03},   {36, 56, 0xFF},   {64, 66, 0xFF},   {67, 67, 0x17},
    {68, 68, 0xFF},     {69, 69, 0x3F},   {70, 70, 0xFF},   {71, 71, 0xA7},   {72, 88, 0xFF},
    {89, 89, 0xF7},     {90, 90, 0x7F},   {91, 91, 0x0F},   {92, 94, 0xFF},   {95, 95, 0xFF},
    {96, 96, 0xC7},     {97, 97, 0xFF},   {98, 98, 0x03},   {99, 99, 0x07},   {100, 101, 0xFF},
    {102, 102, 0x9B},   {103, 136, 0xFF}, {139, 163, 0xFF}, {164, 165, 0xFF}, {167, 169, 0xFF},
    {170, 170, 0x37},   {171, 171, 0x1F}, {173, 476, 0xFF}, {480, 482, 0xFF}, {483, 483, 0x04},
    {484, 484, 0x7F},   {487, 487, 0xFF}, {488, 488, 0x01}, {489, 490, 0xFF}, {496, 509, 0xFF},
    {512, 512, 0xFE},   {513, 515, 0xFF}, {516, 516, 0x03}, {517, 520, 0xFF}, {521, 521, 0xFB},
    {522, 553, 0xFF},   {554, 558, 0xFF}, {560, 560, 0xFF}, {561, 561, 0x30}, {562, 562, 0x07},
    {576, 576, 0xFF},   {577, 577, 0xFE}, {578, 579, 0xFF}, {584, 629, 0xFF}, {634, 635, 0xFF},
    {658, 658, 0xFE},   {659, 660, 0xFF}, {663, 747, 0xFF}, {769, 799, 0xFF}, {800, 863, 0xFF},
    {1025, 1057, 0xFF},
};

// Byte 95 bit 7 and bytes 552, 553, 576 and 769 are reserved but have factory values, so the
// table above counts them as named.

void clearNamed(SettingsBlock& b) {
  for (const auto& r : kNamed)
    for (unsigned i = r.first; i <= r.last; ++i) b[i] = static_cast<uint8_t>(b[i] & ~r.mask);
}

// Writes value into the field only on the given models (the field was cleared before).
void setOn(SettingsBlock& b, ModelSet on, Field f, unsigned value, int id) {
  if (on.contains(id)) b.set(f, value);
}

void imagerDefaults(int id, SettingsBlock& b) {
  const ModelSet all = allModels();
  b[513] = 0x3F;  // US Postnet, US Planet, UK, Japan, Australian, Dutch Postal
  b[514] = 0x35;  // PDF417, Data Matrix, QR Code, MicroQR
  setOn(b, all - models({6}), bit(514, 3), 1, id);  // Maxicode
  setOn(b, all - models({6}), bit(514, 6), 1, id);  // Aztec
  b.set(bit(517, 4), 1);
  b.set(bit(517, 5), 1);
  b.set(bits(517, 6, 7), models({17, 20}).contains(id) ? 0 : 1);
  b[518] = 225;
  b[519] = 211;
  b.set(bits(520, 5, 7), 1);
  b[521] = 138;
  b.set(bits(522, 1, 3), 4);
  b.setU16(523, 100);
  b[525] = models({5, 6, 9, 12, 13, 14, 17, 18, 20, 21}).contains(id) ? 100 : 50;
  b.setU16(531, 1023);
  b.setU16(533, 1279);
  b[535] = 180;
  b.setU16(536, id == 15 ? 160 : models({5, 6, 9, 17, 18, 20, 21}).contains(id) ? 40 : 0);
  b[538] = 65;
  b.setU16(539, 400);
  b.setU16(541, 100);
  b[543] = 65;
  b[544] = 22;
  b[545] = 17;
  const uint8_t maxLen = models({5, 9, 12, 14, 15, 18, 21}).contains(id) ? 55 : 127;
  for (unsigned at : {546u, 548u, 550u, 554u}) b.setCodeLength(at, CodeLength{true, maxLen, 4});
  b[552] = 255;
  b[553] = 1;
  b[576] = 1;
  b.set(bits(556, 0, 1), models({6, 17, 20}).contains(id) ? 0 : 2);
  b.set(bit(556, 7), 1);  // Check File Type
  b[557] = 10;
  b[558] = 10;
  b[560] = 10;
  b[658] = 254;
  b[659] = 255;
  b[660] = 255;
}

void scannerDefaults(int id, SettingsBlock& b) {
  b.set(bits(1, 0, 3), 6);  // Laser
  b.set(bits(1, 4, 6), 2);  // 0.4 sec
  b.set(bits(2, 0, 3), 1);
  b[3] = 10;
  setOn(b, models({3, 7, 16, 19}), bit(5, 3), 1, id);
  setOn(b, models({3, 5, 6, 7, 9}) | range(16, 21), bit(5, 4), 1, id);
  b.set(bits(6, 4, 6), 4);
  const unsigned addOn = models({5, 9, 12, 14, 18, 21}).contains(id) ? 10
                         : models({1, 3, 13, 16, 19}).contains(id)   ? 0
                                                                     : 2;
  b.set(bits(11, 0, 4), addOn);
  setOn(b, models({3, 7, 16, 19}), bits(11, 5, 7), 4, id);
  b.set(bits(92, 4, 7), 5);
  b[93] = 2;
  b[94] = 10;
  b.set(bits(95, 0, 1), 1);
  setOn(b, models({1}), bits(95, 2, 3), 2, id);
  b.set(bits(95, 4, 5), id == 2 ? 1 : 3);
  b.set(bit(95, 6), 1);
  setOn(b, models({5, 6, 9, 14, 17, 18, 20, 21}), bit(95, 7), 1, id);
  b.set(bits(96, 0, 1), 1);
  b.set(bit(96, 2), models({12, 13, 14}).contains(id) ? 0 : 1);
  b[97] = id == 1 ? 30 : 4;
  setOn(b, models({1}), bit(98, 0), 1, id);
}

void interfaceDefaults(int id, SettingsBlock& b) {
  b[0] = modelCaps(id).byte0Default;
  setOn(b, models({3, 5}) | range(15, 21), bit(67, 1), 1, id);
  setOn(b, models({5, 9, 12, 14, 18, 20, 21}), bit(67, 2), 1, id);
  b.set(bit(69, 4), models({1, 4, 8, 10, 11, 15}).contains(id) ? 0 : 1);
  b.set(bits(70, 0, 2), models({1, 3, 4}).contains(id) ? 4 : 0);
  b.set(bit(70, 5), 1);
  b[72] = 146;
  // The factory PIN is not fixed by the layout; "0000" is what our scanners ship with.
  b.setText(73, 16, kFactoryPin);
  b[89] = 0x35;  // Sniff Mode, Device Name Broadcasting, SSP Mode, Transmit Speed "Fast"
  setOn(b, range(11, 14), bits(90, 0, 4), 1, id);
  b.set(bits(91, 0, 3), 10);
}

void symbologyDefaults(int id, SettingsBlock& b) {
  b[7] = 0xD9;                         // Code 39, Industrial 25, Interleaved 25, Codabar, Code 93
  b[8] = 0x25 | (id == 1 ? 0 : 0x02);  // Code 128, UPCE, EAN 8 (no add-on); GS1-128
  b[9] = 0x09;                         // EAN 13, UPCA (no add-on)
  b.set(bit(10, 3), 1);                // ISBT 128
  b.set(bit(12, 2), 1);
  b[14] = 0x38;  // Transmit Check Digit of Code 39, Italian and French Pharmacode
  b[15] = 0x01 | (2 << 2) | 0x20 | 0x80;  // I25 start/stop 1, M25 start/stop 2, check digits
  b.set(bit(16, 1), 1);
  b.set(bit(16, 6), 1);
  for (uint8_t k : {1, 2, 3, 4, 6}) b.set(bit(18, k), 1);
  for (uint8_t k : {0, 1, 3}) b.set(bit(19, k), 1);
  const unsigned level = models({5, 6, 9, 12, 14, 15, 18, 21}).contains(id) ? 0 : 1;
  for (uint8_t k : {4, 5, 6}) b.set(bit(19, k), level);
  b.set(bits(20, 3, 7), 0x1F);
  setOn(b, models({3, 16, 19}), bit(21, 3), 1, id);
  const bool short25 = models({5, 9, 12, 14, 15, 18, 21}).contains(id);
  for (unsigned at : {25u, 27u, 29u, 31u}) {
    unsigned maxLen = short25 ? 55 : (at == 27 ? 126 : 127);
    b.setCodeLength(at, CodeLength{true, maxLen, 4});
  }
}

void editingDefaults(int id, SettingsBlock& b) {
  b[147] = 13;  // suffix: a carriage return
  b[167] = 0xFF;
  b[168] = 0xFF;
  b[169] = 0xFF;
  b[170] = 0x37;
  setOn(b, models({7, 9, 12, 13, 14, 20, 21}), bits(484, 0, 6), ',', id);
  b[473] = 0x80 | '-';
  b[474] = '/';
  b[475] = 0x80 | ':';
  b[476] = 0xF0 | (1 << 2);  // No Time Stamp, Year.Month.Day, month/day/hour/minute on

  uint8_t first[3] = {255, 255, 255};
  if (id == 12) first[0] = 219, first[2] = 127;
  uint8_t fourth = 5;
  if (id == 12) fourth = 4;
  if (models({6, 17, 20}).contains(id)) fourth = 21;
  if (models({1, 3, 7, 13, 16, 19}).contains(id)) fourth = 53;
  for (int k = 0; k < 5; ++k) {
    const std::size_t r = 173 + 60 * k;
    for (std::size_t i = 0; i < 60; ++i) b[r + i] = 0;
    b[r] = first[0];
    b[r + 1] = first[1];
    b[r + 2] = first[2];
    b[r + 3] = fourth;
    b[r + 5] = 127;
    for (std::size_t f : {11u, 14u, 17u, 20u, 23u}) b[r + f] = 128;
    b[r + 46] = 16;
    const std::size_t e = 663 + 17 * k;
    for (std::size_t i = 0; i < 17; ++i) b[e + i] = i < 3 ? 255 : 0;
  }
}

void driverLicenceDefaults(SettingsBlock& b) {
  b[769] = 255;
  const uint8_t separators[] = {32, 13, 44, 46, 45};
  for (std::size_t i = 0; i < 5; ++i) b[790 + i] = separators[i];
}

}  // namespace

void writeFactoryDefaults(int modelId, SettingsBlock& block) {
  if (!isValidModel(modelId)) return;
  clearNamed(block);
  imagerDefaults(modelId, block);
  scannerDefaults(modelId, block);
  interfaceDefaults(modelId, block);
  symbologyDefaults(modelId, block);
  editingDefaults(modelId, block);
  driverLicenceDefaults(block);
  block[509] = modelCaps(modelId).byte509Default;
}

}  // namespace veltrix
