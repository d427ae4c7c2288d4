// The "Format Editing" page: character substitution, the five editing formats (each edited in
// the "Configure Editing Format" sheet), "Exclusive", and the date and time stamp of the models
// that have one; with the substitution code types and time stamp dialogs.
#pragma once

#include <array>

#include "editor/code_type_boxes.h"
#include "editor/format_sheet.h"
#include "editor/sheet.h"
#include "model/format_record.h"

namespace veltrix::editor {

class FormatEditingPage : public Page {
 public:
  FormatEditingPage(Document& doc, Prompter& prompter);

  void fill() override;
  void apply() override;
  // "Reset": writes the page's factory values (formats and time stamp included) and fills again.
  void reset();

  // The working copy of format k (0-4) and whether its sheet was confirmed since the fill.
  const format::FormatRecord& working(int k) const { return work_[static_cast<std::size_t>(k)]; }
  bool configured(int k) const { return configured_[static_cast<std::size_t>(k)]; }

 protected:
  void onToggled(Control& c) override;
  ClickResult onClicked(Control& c) override;
  void onDialogClosed(Control& c, bool accepted) override;

 private:
  bool keyboard() const;
  bool licenceParsingOn() const;
  void showStamp();
  int configureIndex(const Control& c) const;  // 0-4 for "Configure..." k, else -1

  std::array<format::FormatRecord, format::kCount> work_{};
  std::array<format::FormatRecord, format::kCount> remembered_{};
  std::array<bool, format::kCount> configured_{};
};

// "Substitution Applicable Code Types": the code types the three substitution strings apply to.
class SubstitutionDialog : public Dialog {
 public:
  SubstitutionDialog(SettingsBlock& block, int model);
  bool accept() override;

 protected:
  ClickResult onClicked(Control& c) override;

 private:
  ControlRun run();
  SettingsBlock& block_;
  std::vector<CodeTypeBox> boxes_;
};

// "Date & Time Stamp Settings". Unchecking a separator clears its character in the block at
// once; OK writes the rest.
class TimeStampDialog : public Dialog {
 public:
  TimeStampDialog(SettingsBlock& block, int model, Prompter& prompter);
  bool accept() override;

 protected:
  void onToggled(Control& c) override;
  ClickResult onClicked(Control& c) override;

 private:
  SettingsBlock& block_;
  int model_;
  Prompter& prompter_;
};

}  // namespace veltrix::editor
