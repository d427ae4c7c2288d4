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

  // Model sets of the page's rules.
  static constexpr ModelSet kSetT = models({5, 6, 9, 14, 17, 18, 20, 21});  // 2D imagers
  static constexpr ModelSet kSetW = range(7, 14) | range(19, 21);
  static constexpr ModelSet kSetAS = models({3, 5, 6, 7, 9, 16, 17, 18, 19, 20, 21});
  static constexpr ModelSet kSetM = models({3, 7, 16, 19});  // motion detection
  static constexpr ModelSet kSetC = models({1, 2, 3, 4, 7, 8, 10, 11, 12, 13, 16, 19});
  static constexpr ModelSet kSetP = models({5, 6, 9, 14, 15, 17, 18, 20, 21});
  static constexpr ModelSet kSetL = models({5, 6, 9, 17, 18, 20, 21});  // low light
  static constexpr ModelSet kSetI = models({7, 8, 9, 19, 20, 21});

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
