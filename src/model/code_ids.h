// The code identifiers as the Code ID page keeps them: 43 slots of two bytes, where each slot
// lives in the block, and the five preset sets of the "Set 1" to "Set 5" buttons.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "model/models.h"

namespace veltrix {

constexpr int kCodeIdSlotCount = 43;
constexpr int kCodeIdPresetSets = 5;

// Slots 0-16 are the page's own fields, 17-31 and 39 the 1D dialog's, 32-38 and 40-42 the 2D
// dialog's.
constexpr int kFirstCodeIdDialogSlot = 17;

struct CodeIdSlot {
  const char* label;  // the field's caption on the page or in its dialog
  uint16_t at;        // first of the two bytes
  uint16_t altAt;     // first byte on the models of altModels (0: none)
  ModelSet altModels;
};

// The 43 slots in slot order.
const std::array<CodeIdSlot, kCodeIdSlotCount>& codeIdSlots();
// First byte of a slot's identifier on a model.
uint16_t codeIdByte(int slot, int modelId);

// A slot's identifier in a preset set (1-5) on a model: one or two characters, or empty.
using CodeId = std::array<uint8_t, 2>;
CodeId codeIdPreset(int set, int slot, int modelId);

}  // namespace veltrix
