// The "Code ID" page: the identifier the scanner sends before each symbology's data, the
// "AIM Code ID" switch that replaces them all, the five preset sets, and the "1D - Code ID "
// and "2D - Code ID " dialogs for the identifiers beyond the page's own seventeen.
//
// Unlike other pages, the set buttons and the dialogs' OK write into the block at once; Cancel
// on the sheet puts those bytes back as they were when the page opened.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "editor/sheet.h"
#include "model/code_ids.h"

namespace veltrix::editor {

class CodeIdPage : public Page {
 public:
  static constexpr int kPageSlots = 17;  // slots 0-16 are edited on the page itself

  CodeIdPage(Document& doc, Prompter& prompter);

  void fill() override;
  void apply() override;
  void cancel() override;

  // The working identifier of a slot (0-42).
  const CodeId& slot(int i) const { return table_.at(static_cast<std::size_t>(i)); }
  // The preset set last chosen on the page (0: none, or cleared).
  int chosenSet() const { return set_; }

  static std::string fieldName(int slot) { return "id" + std::to_string(slot); }

 protected:
  void onToggled(Control& c) override;
  ClickResult onClicked(Control& c) override;

 private:
  friend class CodeIdDialog;

  bool aimChecked() const { return control("aim").checked; }
  void applyEnableRules();
  void applyAimRule();
  void clearAll();
  void choose(int set);
  void writeThrough();
  void writeSlot(int slot);
  void showSlot(int slot);
  void buildLayout();

  std::array<CodeId, kCodeIdSlotCount> table_{};
  int set_ = 0;
  bool keyboard_ = false;  // the block's interface shows key names
  // What Cancel puts back: the dialog slots' bytes and the document's set state.
  struct Saved {
    uint16_t at;
    CodeId bytes;
  };
  std::vector<Saved> snapshot_;
  int savedSet_ = 0;
  std::array<uint8_t, kCodeIdSlotCount> savedSource_{};
};

// "1D - Code ID " (slots 17-31 and 39) or "2D - Code ID " (slots 32-38 and 40-42). Loads its
// identifiers from the block; OK writes them into the block and the page's table at once.
class CodeIdDialog : public Dialog {
 public:
  enum class Kind { OneD, TwoD };
  CodeIdDialog(CodeIdPage& page, Kind kind);

  const std::vector<int>& fieldSlots() const { return slots_; }
  bool accept() override;

 protected:
  ClickResult onClicked(Control& c) override;

 private:
  void applyEnableRules();
  void buildLayout();

  CodeIdPage& page_;
  Kind kind_;
  std::vector<int> slots_;
  std::array<CodeId, kCodeIdSlotCount> ids_{};
};

}  // namespace veltrix::editor
