// What a page's Reset button writes: the model's factory values of the bits the page owns,
// read from the one factory table (defaults.h), plus the few values that the Reset buttons
// give differently on purpose, listed in one place.
#pragma once

#include <span>
#include <string_view>

#include "model/block.h"
#include "model/models.h"
#include "model/settings.h"
#include "model/values.h"

namespace veltrix {

// Bits a Reset owns, on the models of `on`: a field, a text, or whole bytes (a 16-bit number is
// two whole bytes).
struct ResetArea {
  FieldExtent where;
  ModelSet on = allModels();

  // Not explicit: a page lists its fields as they are.
  constexpr ResetArea(Field f, ModelSet models = allModels())
      : where{f.byte, 1, f.mask()}, on(models) {}
  constexpr ResetArea(TextField t, ModelSet models = allModels())
      : where{t.at, t.length, 0xFF}, on(models) {}
  // A settings-table row's bits: both bytes of a 16-bit number.
  constexpr ResetArea(const setting::Setting& s, ModelSet models = allModels())
      : where(setting::extent(s)), on(models) {}
  static constexpr ResetArea bytes(std::size_t at, std::size_t length,
                                   ModelSet models = allModels()) {
    return ResetArea(FieldExtent{static_cast<uint16_t>(at), static_cast<uint16_t>(length), 0xFF},
                     models);
  }
  static constexpr ResetArea word(uint16_t at, ModelSet models = allModels()) {
    return bytes(at, 2, models);
  }
  // Every bit of the bytes from the first field's to the last field's.
  static constexpr ResetArea through(Field first, Field last, ModelSet models = allModels()) {
    return bytes(first.byte, last.byte - first.byte + 1u, models);
  }

 private:
  constexpr ResetArea(FieldExtent e, ModelSet models) : where(e), on(models) {}
};

// The buttons that reset block bytes.
enum class ResetButton {
  scanner,
  interface,
  symbology,
  outputSequence,
  codeLength,
  formatEditing,
  driverLicence,
};

// A value one Reset button writes in place of the factory value, on the models of `area.on`.
// A one-byte area takes `value` in its mask's bits; a two-byte area is a 16-bit number.
struct ResetException {
  ResetButton button;
  ResetArea area;
  unsigned value;
  std::string_view reason;
};

// Every deliberate difference between a Reset button and the factory block.
std::span<const ResetException> resetExceptions();

// The factory block of the model as the Reset buttons see it: the defaults written over a block
// of zeros, so that bits no field names come out 0.
SettingsBlock factoryBlock(int modelId);

// Writes the factory bits of every area whose model set holds the model, then the button's
// exceptions for that model.
void writeFactoryValues(ResetButton button, int modelId, SettingsBlock& block,
                        std::span<const ResetArea> areas);

}  // namespace veltrix
