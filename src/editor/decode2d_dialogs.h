// The "2D Decode Setting" dialogs behind the Scanner page's "2D Decode..." button: a single
// panel for most 2D imagers, and a tabbed dialog (image capture and decode mode, with its own
// image and decode tabs, and video mode) for the imager that captures pictures. Every panel is a
// table of fields; the panels differ only in their tables and enabling rules.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "editor/form.h"
#include "model/block.h"

namespace veltrix::editor {

// One control of a decode panel and the bits it edits.
struct DecodeField {
  enum class Kind { Check, Radio, Combo, Number };
  Kind kind = Kind::Check;
  std::string name;
  std::string caption;
  Field field{};
  bool sixteenBit = false;  // Number: a 16-bit number whose low byte is `field`'s byte
  std::string unit;
  // Number: up-down range, which is also the typing clamp; and ClampOrDefault(max, min,
  // default) on OK.
  int minimum = 0, maximum = 0;
  unsigned okMax = 0, okMin = 0, okDefault = 0;
  // Combo: the items with their stored values; a stored value none of them has shows the item
  // whose data is `fallback` (-1: no item).
  std::vector<ComboItem> items;
  int fallback = -1;
  // Radio: its group and the value the field holds while it is checked.
  std::string group;
  unsigned radioValue = 0;
};

// The `targets` are enabled while every control in `when` is checked; with `inverted`, they are
// disabled while every one of them is checked.
struct EnableRule {
  std::vector<std::string> when;
  std::vector<std::string> targets;
  bool inverted = false;
};

class DecodePanel : public Dialog {
 public:
  DecodePanel(std::string caption, SettingsBlock& block, std::vector<DecodeField> fields,
              std::vector<EnableRule> rules, Layout layout);

  // Writes the panel's fields, then each of its tabs' in order.
  bool accept() override;
  std::vector<Form*> tabs() override;

  void addTab(std::unique_ptr<DecodePanel> tab);
  // Shows these controls (and their labels) disabled whatever the rules say.
  void keepDisabled(const std::vector<std::string>& names);

 protected:
  void onToggled(Control& c) override;

 private:
  void applyRules();

  SettingsBlock& block_;
  std::vector<DecodeField> fields_;
  std::vector<EnableRule> rules_;
  std::vector<std::string> fixedOff_;
  std::vector<std::unique_ptr<DecodePanel>> tabs_;
};

// The dialog "2D Decode..." opens for the model, or nullptr for a model without one.
std::unique_ptr<Dialog> makeDecode2DDialog(int modelId, SettingsBlock& block);

}  // namespace veltrix::editor
