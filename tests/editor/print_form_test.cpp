// "Print scanner settings": the barcode types each model offers, the forced 2D sheet, the
// sequence box, and the title as the sheet's 8-bit text.
#include "editor/print_form.h"

#include <gtest/gtest.h>

#include "cases.h"
#include "model/models.h"

namespace veltrix::editor::test {
namespace {

using sheet::BarcodeType;
using sheet::PrintOptions;

Document docFor(int model, unsigned scanningMode = 6) {
  Document doc;
  doc.selectModel(model);
  doc.block.set(bits(1, 0, 3), scanningMode);
  return doc;
}

TEST(PrintForm, OffersTheTwoDEntryOnlyOnItsModels) {
  for (int id = 1; id <= kModelCount; ++id) {
    const bool twoD =
        id == 5 || id == 6 || id == 9 || id == 14 || id == 17 || id == 18 || id == 20 || id == 21;
    PrintOptions kept;
    PrintForm f(docFor(id), kept);
    std::vector<std::string> expected{"1D (One setting per barcode)"};
    if (twoD) expected.push_back("2D (All settings in one barcode) QR Code");
    EXPECT_EQ(itemTexts(f, "barcodeType"), expected) << "model " << id;
    checkStates(f, {{"barcodeType", 1, 1, -1, expected[0]}, {"sequence", 1, 1, 0}},
                static_cast<std::size_t>(id));
  }
}

TEST(PrintForm, MulticodeModeForcesTheTwoDEntry) {
  for (int id : {5, 9, 14, 18, 21}) {
    PrintOptions kept{"", BarcodeType::OneD, true};
    PrintForm f(docFor(id, 11), kept);
    checkStates(f, {{"barcodeType", 1, 0, -1, sheet::kTwoDEntry}, {"sequence", 0}},
                static_cast<std::size_t>(id));
    EXPECT_TRUE(f.select("barcodeType", 0).empty()) << "the combo is disabled";
    ASSERT_TRUE(f.accept());
    EXPECT_EQ(kept.type, BarcodeType::TwoD);
    EXPECT_TRUE(kept.sequenceNumbers) << "a 2D print keeps the earlier 1D choice for next time";
  }
  // Mode 11 on a model without multicode is not forced.
  PrintOptions kept;
  PrintForm rx06(docFor(6, 11), kept);
  checkStates(rx06, {{"barcodeType", 1, 1, -1, sheet::kOneDEntry}}, 6);
}

TEST(PrintForm, SequenceBoxCountsWithTheOneDEntryOnly) {
  struct Row {
    int line;
    bool kept;
    std::vector<Action> actions;
    bool visible;
    BarcodeType type;
    bool stored;
  };
  const std::vector<Row> rows = {
      {__LINE__, false, {}, true, BarcodeType::OneD, false},
      {__LINE__, false, {check("sequence")}, true, BarcodeType::OneD, true},
      {__LINE__, true, {uncheck("sequence")}, true, BarcodeType::OneD, false},
      // Hidden with the 2D entry: what was checked meanwhile does not count, the kept choice does.
      {__LINE__,
       false,
       {check("sequence"), pick("barcodeType", sheet::kTwoDEntry)},
       false,
       BarcodeType::TwoD,
       false},
      {__LINE__, true, {pick("barcodeType", sheet::kTwoDEntry)}, false, BarcodeType::TwoD, true},
      {__LINE__,
       false,
       {pick("barcodeType", sheet::kTwoDEntry), pick("barcodeType", sheet::kOneDEntry),
        check("sequence")},
       true,
       BarcodeType::OneD,
       true},
  };
  for (const Row& r : rows) {
    PrintOptions kept{"", BarcodeType::OneD, r.kept};
    PrintForm f(docFor(17), kept);
    std::string why;
    EXPECT_TRUE(run(f, r.actions, &why)) << "line " << r.line << ": " << why;
    EXPECT_EQ(f.control("sequence").visible, r.visible) << "line " << r.line;
    ASSERT_TRUE(f.accept());
    EXPECT_EQ(kept.type, r.type) << "line " << r.line;
    EXPECT_EQ(kept.sequenceNumbers, r.stored) << "line " << r.line;
  }
}

TEST(PrintForm, TitleIsOneLineOfEightyEightBitCharacters) {
  struct Row {
    std::string typed;
    std::string shown;   // UTF-8
    std::string stored;  // the sheet's 8-bit text
  };
  const Row rows[] = {
      {"Caf\xc3\xa9 \xce\xa9", "Caf\xc3\xa9 ?", "Caf\xe9 ?"},
      {std::string(100, 'x'), std::string(80, 'x'), std::string(80, 'x')},
      {"Line\r\none", "Lineone", "Lineone"},
  };
  for (const Row& r : rows) {
    PrintOptions kept;
    PrintForm f(docFor(1), kept);
    f.setText("title", r.typed);
    EXPECT_EQ(f.control("title").text, r.shown);
    ASSERT_TRUE(f.accept());
    EXPECT_EQ(kept.title, r.stored);
  }
  // 80 accented characters fit (one byte each in the sheet), and the kept title shows again as
  // it was typed, even where its bytes would also read as UTF-8 ("\xc3\xa9" is "Ã©" there).
  std::string accented;
  for (int i = 0; i < 90; ++i) accented += "\xc3\xa9";
  PrintOptions kept;
  PrintForm f(docFor(1), kept);
  f.setText("title", accented);
  ASSERT_TRUE(f.accept());
  EXPECT_EQ(kept.title, std::string(80, '\xe9'));
  kept.title = "\xc3\xa9";
  PrintForm again(docFor(1), kept);
  EXPECT_EQ(again.control("title").text, "\xc3\x83\xc2\xa9");
  ASSERT_TRUE(again.accept());
  EXPECT_EQ(kept.title, "\xc3\xa9");
}

TEST(PrintForm, CancelKeepsTheLastChoices) {
  PrintOptions kept{"old", BarcodeType::OneD, true};
  PrintForm f(docFor(17), kept);
  ASSERT_TRUE(run(f, {type("title", "new"), pick("barcodeType", sheet::kTwoDEntry)}));
  f.reject();
  EXPECT_EQ(kept.title, "old");
  EXPECT_EQ(kept.type, BarcodeType::OneD);
  EXPECT_EQ(f.choice().title, "new");
}

}  // namespace
}  // namespace veltrix::editor::test
