// The "Scanner" page: scanning mode, redundancy and delays, time-outs, beeper, LED, battery,
// memory mode, centering window, auto sense and a few model-only switches; and the vibrator
// dialog behind its "More..." button.
#pragma once

#include "editor/sheet.h"

namespace veltrix::editor {

class ScannerPage : public Page {
 public:
  ScannerPage(Document& doc, Prompter& prompter);

  void fill() override;
  void apply() override;
  // "Reset": writes the page's factory values (the imager fields included) and fills again.
  void reset();

 protected:
  void onToggled(Control& c) override;
  void onSelected(Control& c, bool changed) override;
  ClickResult onClicked(Control& c) override;

 private:
  int mode() const;  // code of the selected scanning mode
  void applyModeTimeouts(int mode);
  void applyIgnoreScanMode(int mode);
  void applyMulticode(int mode);
  void applyLowLight(int mode);
  void applyMotionControls();
  void buildLayout();
};

// "Scanner Setting": the good-read vibrator and its duration.
class VibratorDialog : public Dialog {
 public:
  explicit VibratorDialog(SettingsBlock& block);
  bool accept() override;

 protected:
  void onToggled(Control& c) override;

 private:
  SettingsBlock& block_;
};

}  // namespace veltrix::editor
