#include "model/factory_reset.h"

#include <bit>

#include "model/caps.h"
#include "model/defaults.h"

namespace veltrix {

namespace {

using field::kCropBottomAt;
using field::kCropRightAt;

// Models whose Scanner Reset empties the crop window: neither RX15's capture sensor nor the
// 752 x 480 sensor of the low-light imagers.
constexpr ModelSet kNoCropWindow = allModels() - caps::imageCapture - caps::lowLight;

constexpr ResetException kResetExceptions[] = {
    {ResetButton::scanner, ResetArea::word(kCropBottomAt, caps::lowLight), 479,
     "Scanner Reset crops to the low-light imagers' 752 x 480 sensor; the factory block holds "
     "RX15's 1280 x 1024 for every model (Symbology Reset All writes that one)"},
    {ResetButton::scanner, ResetArea::word(kCropRightAt, caps::lowLight), 751,
     "the right edge of that 752 x 480 window"},
    {ResetButton::scanner, ResetArea::word(kCropBottomAt, kNoCropWindow), 0,
     "Scanner Reset clears the crop window of models without an image sensor"},
    {ResetButton::scanner, ResetArea::word(kCropRightAt, kNoCropWindow), 0,
     "the right edge of that empty window"},
    {ResetButton::symbology,
     ResetArea(field::kDataBarSecurity, allModels() - caps::dataBarSecurityFixed), 1,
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
