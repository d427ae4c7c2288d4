// The "Driver License Parsing" page (only with the extended block): the parsing switch, five
// separators and five additional strings, and the sequence of up to 64 items the scanner sends
// for a licence: licence data elements, separators and additional strings.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "editor/sheet.h"

namespace veltrix::editor {

class DriverLicencePage : public Page {
 public:
  DriverLicencePage(Document& doc, Prompter& prompter);

  void fill() override;
  void apply() override;
  void cancel() override;
  // "Reset All": writes the page's factory values at once and fills again.
  void resetAll();

  // The unconfirmed parsing switch (the editing format sheet keeps PDF417 for it).
  bool parsingOn() const { return control("enableParsing").checked; }
  const std::vector<uint8_t>& sequence() const { return items_; }

  static constexpr int kMaxItems = 64;
  static constexpr uint8_t kFirstSeparatorItem = 118;
  static constexpr uint8_t kFirstAdditionalItem = 123;

 protected:
  void onToggled(Control& c) override;
  void onActivated(Control& c) override;
  ClickResult onClicked(Control& c) override;
  void onDialogClosed(Control& c, bool accepted) override;

 private:
  bool keyboard() const;
  std::string separatorName(int i) const;  // i = 1..5: key name of the unconfirmed separator
  std::string itemText(uint8_t item) const;
  void showTab();
  void refreshButtons();
  void showSequence(int select);
  bool append(const std::vector<uint8_t>& items);
  void addSelectedElements();

  std::vector<uint8_t> items_;
  std::vector<std::string> texts_;  // each item's text as it was added
};

}  // namespace veltrix::editor
