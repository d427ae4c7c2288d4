#include "sheet/print_options.h"

#include <gtest/gtest.h>

#include "model/models.h"

namespace veltrix::sheet {
namespace {

Document docFor(int model, unsigned scanningMode = 6) {
  Document doc;
  doc.selectModel(model);
  doc.block.set(bits(1, 0, 3), scanningMode);
  return doc;
}

TEST(PrintDialog, OffersTheTwoDEntryOnlyOnItsModels) {
  for (int id = 1; id <= kModelCount; ++id) {
    const bool twoD =
        id == 5 || id == 6 || id == 9 || id == 14 || id == 17 || id == 18 || id == 20 || id == 21;
    PrintDialogModel dlg(docFor(id));
    ASSERT_EQ(dlg.barcodeTypes().size(), twoD ? 2u : 1u) << "model " << id;
    EXPECT_EQ(dlg.barcodeTypes()[0].text, "1D (One setting per barcode)");
    if (twoD) {
      EXPECT_EQ(dlg.barcodeTypes()[1].text, "2D (All settings in one barcode) QR Code");
    }
    EXPECT_EQ(dlg.selectedType(), 0) << "model " << id;
    EXPECT_TRUE(dlg.typeEnabled()) << "model " << id;
  }
}

TEST(PrintDialog, MulticodeModeForcesTheTwoDEntry) {
  for (int id : {5, 9, 14, 18, 21}) {
    PrintDialogModel dlg(docFor(id, 11), PrintOptions{"", BarcodeType::OneD, true});
    EXPECT_EQ(dlg.selectedType(), 1) << "model " << id;
    EXPECT_FALSE(dlg.typeEnabled());
    EXPECT_FALSE(dlg.sequenceVisible());
    dlg.selectType(0);  // the combo is disabled
    EXPECT_EQ(dlg.selectedType(), 1);
    const PrintOptions o = dlg.accept();
    EXPECT_EQ(o.type, BarcodeType::TwoD);
    EXPECT_TRUE(o.sequenceNumbers) << "a 2D print keeps the earlier 1D choice for next time";
  }
  // Mode 11 on a model without multicode is not forced.
  PrintDialogModel rx06(docFor(6, 11));
  EXPECT_EQ(rx06.selectedType(), 0);
  EXPECT_TRUE(rx06.typeEnabled());
}

TEST(PrintDialog, SequenceBoxFollowsTheOneDEntry) {
  PrintDialogModel dlg(docFor(17));
  EXPECT_TRUE(dlg.sequenceVisible());
  dlg.setSequence(true);
  EXPECT_TRUE(dlg.accept().sequenceNumbers);
  dlg.selectType(1);
  EXPECT_FALSE(dlg.sequenceVisible());
  EXPECT_FALSE(dlg.accept().sequenceNumbers)
      << "the box is stored for 1D only: the opening choice stays";
  dlg.selectType(5);  // out of range: unchanged
  EXPECT_EQ(dlg.selectedType(), 1);
}

TEST(PrintDialog, TitleHoldsEightyCharactersOnOneLine) {
  PrintDialogModel dlg(docFor(1));
  dlg.setTitle(std::string(100, 'x'));
  EXPECT_EQ(dlg.title(), std::string(80, 'x'));
  dlg.setTitle("Line\r\none");
  EXPECT_EQ(dlg.accept().title, "Lineone");
}

}  // namespace
}  // namespace veltrix::sheet
