#include "model/defaults.h"

#include <array>
#include <span>

#include "model/caps.h"
#include "model/format_record.h"
#include "model/models.h"
#include "model/settings.h"
#include "model/values.h"

namespace veltrix {

namespace {

using namespace field;

constexpr ModelSet kEveryModel = allModels();
// Max Length 55 instead of 127 on the code-length pairs.
constexpr ModelSet kShortLengths = models({5, 9, 12, 14, 15, 18, 21});
// 2D imagers whose factory beep marker is set (every 2D imager but RX15).
constexpr ModelSet kImagerMarked = caps::imager2D - models({15});

// One factory value of a field the settings table has no row for: `value` written into `field`
// on the models of `on`. Every named field that no row reaches stays 0, and a later row
// overrides an earlier one, so a row for every model comes before its exceptions.
struct FieldDefault {
  Field field;
  unsigned value;
  ModelSet on = kEveryModel;
};

constexpr FieldDefault kFieldDefaults[] = {
    // scanner behaviour (the settings table holds the rest)
    {kImagerMarker, 1, kImagerMarked},

    // host interface (the settings table holds the rest)
    {kSecondInterface, 1, range(11, 14)},

    // second set: symbologies, imager and capture
    {kCaptureAimingPattern, 1},
    {kJpegImageOption, 1},        // "JPEG Quality Selector"
    {kSignatureFileFormat, 1},    // "JPEG"
    {kSignatureBitsPerPixel, 2},  // "8"
    {kSpareLengthFirst, 255},
    {kSpareLengthSecond, 1},
    {kResetMarker, 1},

    // data output: the serial separator (the settings table holds the rest)
    {kSerialSeparator, ',', models({7, 9, 12, 13, 14, 20, 21})},

    {kLicenceResetMarker, 255},
};

// Code-length pairs: Max/Min mode, Max Length as given (55 on kShortLengths), Min Length 4.
struct LengthDefault {
  uint16_t at;
  uint8_t max;
};

constexpr LengthDefault kLengthDefaults[] = {
    {kLengthIndustrial25At, 127}, {kLengthInterleaved25At, 126}, {kLengthMatrix25At, 127},
    {kLengthMsiAt, 127},          {kLengthCode39At, 127},        {kLengthCodabarAt, 127},
    {kLengthCode93At, 127},       {kLengthCode11At, 127},
};

// The applicable code types of every format (record bytes 0-3); a later row overrides.
struct FormatCodeTypesDefault {
  std::array<uint8_t, 4> bytes;
  ModelSet on;
};

constexpr FormatCodeTypesDefault kFormatCodeTypeDefaults[] = {
    {{255, 255, 255, 5}, kEveryModel},
    {{219, 255, 127, 4}, models({12})},
    {{255, 255, 255, 21}, caps::rx06Family},
    {{255, 255, 255, 53}, models({1, 3, 7, 13, 16, 19})},
};

constexpr uint8_t kLicenceSeparators[] = {' ', '\r', ',', '.', '-'};

void clearNamed(SettingsBlock& b) {
  const BitMap named = namedBits();
  for (std::size_t i = 0; i < named.size(); ++i) b[i] = static_cast<uint8_t>(b[i] & ~named[i]);
}

void writeFormats(int id, SettingsBlock& b) {
  format::FormatRecord f;
  for (const auto& row : kFormatCodeTypeDefaults)
    if (row.on.contains(id)) std::copy(row.bytes.begin(), row.bytes.end(), f.record.begin());
  f.record[format::kMaxLengthLow] = 127;
  // Every field is cut at its terminating string, which is sent with it.
  for (int j = 1; j <= format::kDefinedFields; ++j) f.record[format::fieldDefinition(j)] = 0x80;
  f.setSequence({format::kItemField1});
  // The second-set code types of the extension: all on.
  f.extension[0] = f.extension[1] = f.extension[2] = 255;
  for (int k = 0; k < format::kCount; ++k) f.store(b, k);
}

}  // namespace

void writeFactoryDefaults(int modelId, SettingsBlock& block) {
  if (!isValidModel(modelId)) return;
  clearNamed(block);
  const ModelCaps& caps = modelCaps(modelId);
  block.set(kInterface, caps.byte0Default);
  block.set(kModelFamilyMarker, caps.byte509Default);
  for (const setting::Setting* s : setting::all())
    setting::store(*s, block, setting::factoryValue(*s, modelId));
  for (const auto& d : kFieldDefaults)
    if (d.on.contains(modelId)) block.set(d.field, d.value);
  for (const auto& d : kLengthDefaults) {
    const unsigned max = kShortLengths.contains(modelId) ? 55 : d.max;
    block.setCodeLength(d.at, CodeLength{true, max, 4});
  }
  // The factory PIN is not fixed by the layout; "0000" is what our scanners ship with.
  block.setText(kPinCode.at, kPinCode.length, kFactoryPin);
  block.setText(kSuffix.at, kSuffix.length, "\r");
  writeFormats(modelId, block);
  std::copy(std::begin(kLicenceSeparators), std::end(kLicenceSeparators),
            block.data() + kLicenceSeparatorsAt);
}

}  // namespace veltrix
