#include "sheet/print_options.h"

#include <gtest/gtest.h>

namespace veltrix::sheet {
namespace {

TEST(PrintOptions, SheetTextRoundTripsThroughUtf8) {
  struct Row {
    std::string typed, sheet;
  };
  const Row rows[] = {
      {"plain", "plain"},
      {"Caf\xc3\xa9 \xce\xa9", "Caf\xe9 ?"},  // beyond Latin-1: "?"
      {"\xe9t\xe9", "\xe9t\xe9"},             // not UTF-8: already 8-bit
      {"\xc0\xaf", "\xc0\xaf"},               // overlong: no UTF-8 either
  };
  for (const Row& r : rows) {
    EXPECT_EQ(sheetTextFromUtf8(r.typed), r.sheet) << r.typed;
    EXPECT_EQ(sheetTextFromUtf8(sheetTextToUtf8(r.sheet)), r.sheet) << r.typed;
  }
}

}  // namespace
}  // namespace veltrix::sheet
