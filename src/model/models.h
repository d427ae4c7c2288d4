// The 21 scanner models and the model sets that the capability registry (caps.h) is built of.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace veltrix {

constexpr int kModelCount = 21;  // ModelId 1..21; 0 means no scanner selected

// A set of ModelIds, for the many per-line and per-control gates of the pages, the report and
// the sheet. Write them as data: `constexpr ModelSet kFoo = models({1, 3, 7}) | range(10, 14);`
class ModelSet {
 public:
  constexpr ModelSet() = default;
  constexpr explicit ModelSet(uint32_t mask) : mask_(mask) {}
  constexpr bool contains(int id) const {
    return id >= 1 && id <= kModelCount && (mask_ >> id) & 1u;
  }
  constexpr ModelSet operator|(ModelSet o) const { return ModelSet(mask_ | o.mask_); }
  constexpr ModelSet operator&(ModelSet o) const { return ModelSet(mask_ & o.mask_); }
  constexpr ModelSet operator-(ModelSet o) const { return ModelSet(mask_ & ~o.mask_); }
  constexpr bool operator==(const ModelSet&) const = default;
  constexpr uint32_t mask() const { return mask_; }

 private:
  uint32_t mask_ = 0;
};

constexpr ModelSet models(std::initializer_list<int> ids) {
  uint32_t m = 0;
  for (int id : ids) m |= 1u << id;
  return ModelSet(m);
}
constexpr ModelSet range(int first, int last) {
  uint32_t m = 0;
  for (int id = first; id <= last; ++id) m |= 1u << id;
  return ModelSet(m);
}
constexpr ModelSet allModels() { return range(1, kModelCount); }

// One row per model: everything that varies by model as a whole. What a model can do is asked
// of the capability rows (caps.h): `modelCaps(id).has(caps::multicode)`.
struct ModelCaps {
  int id;
  const char* name;        // also the settings-file extension
  int baseBlockLength;     // 512 or 768, before the block flags
  uint8_t byte0Default;    // interface: 1 wedge PCAT (US), 64 Bluetooth HID PCAT (US)
  uint8_t byte509Default;  // model-family marker
  constexpr bool has(ModelSet set) const { return set.contains(id); }
};

// Row of a model 1..21; throws std::out_of_range for anything else.
const ModelCaps& modelCaps(int id);
const std::vector<ModelCaps>& modelTable();

bool isValidModel(int id);
// "RX01".."RX21"; empty for an id outside 1..21.
std::string_view modelName(int id);
// The models of a set as help texts name them: "RX07, RX08, RX19", runs of three or more as
// "RX07-RX14".
std::string modelNames(ModelSet set);
// Exact, case-sensitive lookup; 0 when no model has that name.
int modelIdByName(std::string_view name);
// The name the user sees: "RX06B / RX06" for RX06, otherwise the model name.
std::string displayName(int id);
// What a scanner of the model answers to the model query: its name, but "RX0" from RX01 and
// "RX06B" from RX06.
std::string modelAnswer(int id);
// The model of a model-query answer (its own answer or its name); 0 when none.
int modelIdByAnswer(std::string_view answer);

// Block length from the model and the two flags: 1152, 864, 768 or 512.
int blockLength(int id, bool extendedBlock, bool largeBlock);
// The flags a fresh selection of the model sets.
bool defaultExtendedBlock(int id);
bool defaultLargeBlock(int id);

// The model selector: "Select scanner" (id 0), then every model but RX02.
struct ModelChoice {
  std::string text;
  int modelId;
};
std::vector<ModelChoice> modelChoices();

// File-type list of the open and save dialogs: every model but RX02, in model order.
struct FileType {
  std::string description;  // "Scanner RX01 settings (*.RX01)"
  std::string pattern;      // "*.RX01"
  int modelId;
};
std::vector<FileType> fileTypes();

}  // namespace veltrix
