#include "model/factory_reset.h"

#include <bit>

#include "model/caps.h"
#include "model/defaults.h"

namespace veltrix {

namespace {

// Models whose Scanner Reset empties the crop window: all but RX15 and the low-light imagers.
constexpr ModelSet kNoCropWindow = allModels() - caps::imageCapture - caps::lowLight;

// One line per deliberate difference; the reset test fails on any other.
//
// Not an exception but a narrower reach: the Scanner Reset writes Fixed Gain only on
// caps::fixedGain100 and RX15 and leaves it as it stands elsewhere. RX12's factory gain is 100
// (defaults.cpp) while caps::fixedGain100 leaves RX12 out: both are meant, RX12's Reset keeps
// its gain, so neither table has a slip (ScannerPage.ResetWritesFactoryValuesByModel).
const ResetException kResetExceptions[] = {
    {ResetButton::scanner, ResetArea(setting::kCropBottom, caps::lowLight), 479,
     "Scanner Reset crops the low-light imagers to 752 x 480; the factory block holds RX15's "
     "1280 x 1024 for every model (Symbology Reset All writes that one)"},
    {ResetButton::scanner, ResetArea(setting::kCropRight, caps::lowLight), 751,
     "the right edge of that 752 x 480 window"},
    {ResetButton::scanner, ResetArea(setting::kCropBottom, kNoCropWindow), 0,
     "Scanner Reset empties the crop window of the other models but RX15"},
    {ResetButton::scanner, ResetArea(setting::kCropRight, kNoCropWindow), 0,
     "the right edge of that empty window"},
    {ResetButton::symbology, ResetArea(field::kDataBarSecurity, allModels() - caps::ean8CheckOnly),
     1,
     "Symbology Reset All turns DataBar security on where the model lets it be set; the factory "
     "block leaves it 0"},
};

void writeException(const ResetException& e, SettingsBlock& block) {
  const FieldExtent& w = e.area.where;
  if (w.length == 2) {
    block.setU16(w.at, static_cast<uint16_t>(e.value));
    return;
  }
  const auto first = static_cast<uint8_t>(std::countr_zero(w.mask));
  const auto width = static_cast<uint8_t>(std::popcount(w.mask));
  block.set(Field{w.at, first, width}, e.value);
}

}  // namespace

std::span<const ResetException> resetExceptions() { return kResetExceptions; }

SettingsBlock factoryBlock(int modelId) {
  SettingsBlock factory;
  writeFactoryDefaults(modelId, factory);
  return factory;
}

void writeFactoryValues(ResetButton button, int modelId, SettingsBlock& block,
                        std::span<const ResetArea> areas) {
  const SettingsBlock factory = factoryBlock(modelId);
  for (const ResetArea& a : areas) {
    if (!a.on.contains(modelId)) continue;
    for (std::size_t i = a.where.at; i < a.where.at + a.where.length; ++i)
      block[i] = static_cast<uint8_t>((block[i] & ~a.where.mask) | (factory[i] & a.where.mask));
  }
  for (const ResetException& e : kResetExceptions)
    if (e.button == button && e.area.on.contains(modelId)) writeException(e, block);
}

}  // namespace veltrix
