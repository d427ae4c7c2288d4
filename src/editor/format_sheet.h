// "Configure Editing Format": the property sheet of one editing format, with its pages
// "Applicable Conditions", "Field Settings" and "Transmission Sequence", and the
// "Field%d Parameters" dialog. Every page edits a working copy; only the sheet's OK writes the
// format into the block.
#pragma once

#include <cstdint>
#include <vector>

#include "editor/code_type_boxes.h"
#include "editor/form.h"
#include "model/block.h"
#include "model/format_record.h"

namespace veltrix {
class Prompter;
}

namespace veltrix::editor {

// What the format's pages need to know of the model and the sheet that opened them.
struct FormatContext {
  int model = 0;
  bool keyboard = false;  // key-code fields show key names (the interface is a keyboard)
  bool noPdf417 = false;  // driver licence parsing is switched on
  int blockLength = static_cast<int>(kBlockCapacity);  // the extension lies inside it or not
  unsigned lengthLimit() const;                        // lengths and positions: 32767 or 254
  unsigned fieldLimit() const;  // same length and field lengths: 32767 or 127
};

class ApplicableConditionsPage : public Form {
 public:
  ApplicableConditionsPage(format::FormatRecord& work, const FormatContext& ctx,
                           Prompter& prompter);
  // Writes the page into the working copy; false (the user told) when no code type is chosen.
  bool apply();

 protected:
  ClickResult onClicked(Control& c) override;

 private:
  ControlRun run();
  format::FormatRecord& work_;
  FormatContext ctx_;
  Prompter& prompter_;
  std::vector<CodeTypeBox> boxes_;
};

class FieldSettingsPage : public Form {
 public:
  FieldSettingsPage(format::FormatRecord& work, const FormatContext& ctx, Prompter& prompter);
  void apply();
  bool touched() const { return touched_; }

 protected:
  void onToggled(Control& c) override;
  void onTextChanged(Control& c) override;
  ClickResult onClicked(Control& c) override;

 private:
  void updateFieldButtons();
  bool touched_ = false;
  format::FormatRecord& work_;
  FormatContext ctx_;
  Prompter& prompter_;
};

class TransmissionPage : public Form {
 public:
  TransmissionPage(format::FormatRecord& work, Prompter& prompter);
  void apply();
  const std::vector<uint8_t>& items() const { return items_; }
  bool touched() const { return touched_; }

 protected:
  ClickResult onClicked(Control& c) override;

 private:
  void show();
  bool touched_ = false;
  format::FormatRecord& work_;
  Prompter& prompter_;
  std::vector<uint8_t> items_;
};

// "Field%d Parameters": how field j of the working copy is cut from the data.
class FieldDialog : public Dialog {
 public:
  FieldDialog(format::FormatRecord& work, int field, const FormatContext& ctx, Prompter& prompter);
  bool accept() override;

 protected:
  void onToggled(Control& c) override;
  ClickResult onClicked(Control& c) override;

 private:
  void updateEnabling();
  format::FormatRecord& work_;
  int field_;
  FormatContext ctx_;
  Prompter& prompter_;
};

class EditingFormatSheet : public Dialog {
 public:
  // Edits format k (0-4) of the block; OK writes it there, Cancel writes nothing.
  EditingFormatSheet(SettingsBlock& block, int k, const FormatContext& ctx, Prompter& prompter);

  int format() const { return k_; }
  const format::FormatRecord& working() const { return work_; }
  ApplicableConditionsPage& conditions() { return conditions_; }
  FieldSettingsPage& fields() { return fields_; }
  TransmissionPage& transmission() { return transmission_; }

  std::vector<Form*> tabs() override { return {&conditions_, &fields_, &transmission_}; }
  void tabShown(int index) override;
  // Applies the shown pages in page order. A failed code-type check keeps the sheet open on
  // the same working copy and writes nothing.
  bool accept() override;

 private:
  SettingsBlock& block_;
  int k_;
  format::FormatRecord work_;
  ApplicableConditionsPage conditions_;
  FieldSettingsPage fields_;
  TransmissionPage transmission_;
  bool shown_[3] = {true, false, false};  // the sheet opens on its first page
};

// A key-code control's click: opens the grid editor on its bytes; OK puts the result back.
ClickResult openKeyCodeEditor(Control& c, bool keyboard, Prompter& prompter);

}  // namespace veltrix::editor
