// Factory defaults of the 21 models.
#pragma once

#include "model/block.h"

namespace veltrix {

// Writes the factory value of every named field of the model into the block: fields the
// defaults table lists get their value, every other named field becomes 0. Bits that no field
// names (reserved bits and bytes) keep what they held. Does nothing for model 0.
void writeFactoryDefaults(int modelId, SettingsBlock& block);

// The factory Bluetooth PIN, four ASCII digits in bytes 73-76.
inline constexpr char kFactoryPin[] = "0000";

}  // namespace veltrix
