// What the report prints for every model, kept as reviewed files under tests/report/reference/.
// A change to a report line, its text or its gate shows up here as a failing comparison; when
// the change is meant, regenerate (VELTRIX_REGENERATE=1 ctest -R Reference) and review the diff.
#include <gtest/gtest.h>

#include "sheet/report.h"
#include "support/reference_documents.h"
#include "support/support.h"

namespace veltrix {
namespace {

std::string reportText(const Document& doc) {
  std::string out;
  for (const ReportItem& item : buildReport(doc))
    out += std::string(2 * static_cast<std::size_t>(item.depth), ' ') + item.text + "\n";
  return out;
}

TEST(Reference, ReportOfEveryModel) {
  for (int model = 1; model <= kModelCount; ++model) {
    const struct {
      const char* variant;
      Document doc;
    } cases[] = {{"factory", test::factoryDocument(model)},
                 {"changed", test::changedDocument(model)}};
    for (const auto& c : cases)
      EXPECT_TRUE(test::matchesReference(
          std::string(REFERENCE_DIR "/") + test::referenceName(model, c.variant) + ".txt",
          reportText(c.doc)));
    std::string perInterface;
    for (const auto& [name, doc] : test::changedPerInterface(model))
      perInterface += "==== " + name + "\n" + reportText(doc);
    EXPECT_TRUE(test::matchesReference(
        std::string(REFERENCE_DIR "/") + test::referenceName(model, "interfaces") + ".txt",
        perInterface));
  }
}

}  // namespace
}  // namespace veltrix
