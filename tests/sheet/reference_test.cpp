// What the configuration sheet (Barcode.prn) holds for every model, kept as reviewed files under
// tests/sheet/reference/. A change to a setup code, a caption or a gate shows up here as a
// failing comparison; when the change is meant, regenerate (VELTRIX_REGENERATE=1 ctest -R
// Reference) and review the diff.
#include <gtest/gtest.h>

#include "sheet/config_sheet.h"
#include "support/reference_documents.h"
#include "support/support.h"

namespace veltrix {
namespace {

std::string sheetText(const Document& doc, sheet::BarcodeType type) {
  test::ScriptedPrompter prompter;
  prompter.fallback = Answer::Yes;  // the factory sheet asks whether to print the defaults
  sheet::PrintOptions options;
  options.title = "Reference";
  options.type = type;
  const sheet::SheetText s = sheet::buildConfigurationSheet(doc, options, prompter);
  EXPECT_EQ(s.outcome, Outcome::Done) << modelName(doc.modelId);
  return s.text;
}

TEST(Reference, SheetOfEveryModel) {
  for (int model = 1; model <= kModelCount; ++model) {
    const struct {
      const char* variant;
      Document doc;
      sheet::BarcodeType type;
    } cases[] = {{"factory", test::factoryDocument(model), sheet::BarcodeType::OneD},
                 {"changed", test::changedDocument(model), sheet::BarcodeType::OneD},
                 {"changed-2d", test::changedDocument(model), sheet::BarcodeType::TwoD}};
    for (const auto& c : cases) {
      if (c.type == sheet::BarcodeType::TwoD && !sheet::offersTwoD(model)) continue;
      EXPECT_TRUE(test::matchesReference(
          std::string(REFERENCE_DIR "/") + test::referenceName(model, c.variant) + ".prn",
          sheetText(c.doc, c.type)));
    }
    std::string perInterface;
    for (const auto& [name, doc] : test::changedPerInterface(model))
      perInterface += "==== " + name + "\n" + sheetText(doc, sheet::BarcodeType::OneD);
    EXPECT_TRUE(test::matchesReference(
        std::string(REFERENCE_DIR "/") + test::referenceName(model, "interfaces") + ".prn",
        perInterface));
  }
}

}  // namespace
}  // namespace veltrix
