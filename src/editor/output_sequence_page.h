// The "Output Seq." page: the multi-barcode output sequence mode and its five slots (code type,
// code length, match character), and the normalising pass that tidies the slots on OK.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "editor/sheet.h"

namespace veltrix::editor {

// Positions in the code-type table (codeTypeTable()) that a model's slot lists offer, in
// table order.
std::vector<int> offeredCodeTypes(int modelId);

// In "Enforce" and "Apply" mode: empties the length and match of slots without a code type,
// empties later duplicates of a used slot, and moves the used slots to the front.
void normaliseOutputSequence(SettingsBlock& block);

class OutputSequencePage : public Page {
 public:
  static constexpr int kSlots = 5;

  OutputSequencePage(Document& doc, Prompter& prompter);

  void fill() override;
  void apply() override;
  // "Reset": mode "Ignore", every slot empty, written at once.
  void reset();

  static std::string codeTypeName(int k) { return "codeType" + std::to_string(k + 1); }
  static std::string lengthName(int k) { return "length" + std::to_string(k + 1); }
  static std::string matchName(int k) { return "match" + std::to_string(k + 1); }

 protected:
  void onSelected(Control& c, bool changed) override;
  ClickResult onClicked(Control& c) override;

 private:
  void enableSlots();
  void buildLayout();

  // The length texts as filled: an untouched length keeps its bytes even when they are not
  // valid BCD (rewriting would turn them into another length).
  std::array<std::string, kSlots> filledLength_;
};

}  // namespace veltrix::editor
