// A document of one model with its sheet open, driven the way a user drives it.
#pragma once

#include <memory>
#include <string>

#include "editor/sheet.h"
#include "model/document.h"
#include "support/support.h"

namespace veltrix::editor::test {

struct Harness {
  Document doc;
  veltrix::test::ScriptedPrompter prompter;
  std::unique_ptr<SettingsSheet> sheet;

  explicit Harness(int model) { doc.selectModel(model); }
  // Opens the sheet over the block as it stands (the caller may change bytes first).
  SettingsSheet& open() {
    sheet = std::make_unique<SettingsSheet>(doc, prompter);
    return *sheet;
  }
  Page& scanner() { return *sheet->show(0); }
  Page& interface() { return *sheet->show(1); }
  Page& symbology() { return *sheet->show(2); }
};

}  // namespace veltrix::editor::test
