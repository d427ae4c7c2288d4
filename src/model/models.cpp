/*
 * Builds one row per model on first use, from two local model sets and the capability sets, and
 * answers lookups by id, name and model-query answer from it. Rows are pushed in id order, so id N
 * sits at index N-1. Name and answer lookups scan the whole table.
 */
#include "model/models.h"

#include <stdexcept>

#include "model/caps.h"

namespace veltrix {

namespace {

// Models whose byte 509 (model-family marker) is "1".
constexpr ModelSet kFamilyMarker1 = models({1, 3, 4, 7, 8, 10, 11});
// Models whose block is 768 bytes long when no flag enlarges it.
constexpr ModelSet kBlock768 = models({5, 6, 9, 12, 13, 14, 15, 17, 18, 20, 21});

// kNames is indexed by id, so index 0 is a blank filler and id must be 1..21. Example: id 5 is in
// kBlock768 but not in kFamilyMarker1, which gives a base block of 768 and a byte 509 default of
// 0.
ModelCaps row(int id) {
  static const char* const kNames[] = {
      "",     "RX01", "RX02", "RX03", "RX04", "RX05", "RX06", "RX07", "RX08", "RX09", "RX10",
      "RX11", "RX12", "RX13", "RX14", "RX15", "RX16", "RX17", "RX18", "RX19", "RX20", "RX21"};
  return ModelCaps{id, kNames[id], kBlock768.contains(id) ? 768 : 512,
                   static_cast<uint8_t>(caps::bluetooth.contains(id) ? 64 : 1),
                   static_cast<uint8_t>(kFamilyMarker1.contains(id) ? 49 : 0)};
}

std::vector<ModelCaps> buildTable() {
  std::vector<ModelCaps> t;
  for (int id = 1; id <= kModelCount; ++id) t.push_back(row(id));
  return t;
}

}  // namespace

const std::vector<ModelCaps>& modelTable() {
  static const std::vector<ModelCaps> table = buildTable();
  return table;
}

const ModelCaps& modelCaps(int id) {
  // This check comes first because index id-1 would fall outside the vector for 0 or 22.
  if (!isValidModel(id)) throw std::out_of_range("no scanner model " + std::to_string(id));
  return modelTable()[static_cast<std::size_t>(id - 1)];
}

bool isValidModel(int id) { return id >= 1 && id <= kModelCount; }

// The guard makes an invalid id give "" instead of letting modelCaps throw.
std::string_view modelName(int id) { return isValidModel(id) ? modelCaps(id).name : ""; }

std::string modelNames(ModelSet set) {
  std::string out;
  for (int id = 1; id <= kModelCount; ++id) {
    if (!set.contains(id)) continue;
    int last = id;
    while (set.contains(last + 1)) ++last;
    if (!out.empty()) out += ", ";
    out += modelName(id);
    // Only runs of three or more are joined. For {7,8,9,10,19}, id 7 finds last = 10, prints
    // "RX07-RX10" and jumps to 10. For {7,8} the gap is 1, so id stays 7 and 8 prints on its own.
    if (last - id >= 2) {
      out += "-" + std::string(modelName(last));
      id = last;
    }
  }
  return out;
}

int modelIdByName(std::string_view name) {
  for (const auto& m : modelTable())
    if (name == m.name) return m.id;
  return 0;
}

std::string displayName(int id) {
  if (id == 6) return "RX06B / RX06";
  return std::string(modelName(id));
}

std::string modelAnswer(int id) {
  std::string answer(modelName(id));
  if (caps::rx01.contains(id)) answer.pop_back();  // "RX0"
  if (caps::rx06FamilyBasic.contains(id)) answer += 'B';
  return answer;
}

int modelIdByAnswer(std::string_view answer) {
  // Answers are tried before names, so "RX0" resolves to RX01, and a plain name still resolves
  // through the fallback.
  for (const auto& m : modelTable())
    if (answer == modelAnswer(m.id)) return m.id;
  return modelIdByName(answer);
}

int blockLength(int id, bool extendedBlock, bool largeBlock) {
  // The flags override the model, and large wins over extended. For id 5: 864 with extendedBlock
  // alone, 1152 with both flags.
  if (largeBlock) return 1152;
  if (extendedBlock) return 864;
  if (kBlock768.contains(id)) return 768;
  return 512;
}

bool defaultExtendedBlock(int id) { return caps::driverLicence.contains(id); }
bool defaultLargeBlock(int id) { return caps::largeBlock.contains(id); }

std::vector<ModelChoice> modelChoices() {
  std::vector<ModelChoice> out{{"Select scanner", 0}};
  for (const auto& m : modelTable())
    if (m.id != 2) out.push_back({displayName(m.id), m.id});
  return out;
}

std::vector<FileType> fileTypes() {
  std::vector<FileType> out;
  for (const auto& m : modelTable()) {
    if (m.id == 2) continue;
    std::string pattern = std::string("*.") + m.name;
    out.push_back(
        {std::string("Scanner ") + m.name + " settings (" + pattern + ")", pattern, m.id});
  }
  return out;
}

}  // namespace veltrix
