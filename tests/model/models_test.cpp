/*
 * Checks the model tables: names RX01 to RX21 and their exact lookup, block lengths and default
 * flags, the selector and file-type lists, capability sets, the replies scanners give to the model
 * query, and ModelSet with its name formatting. Ids run from 1 to 21, and 0 stands for no model,
 * giving empty names and lookups of 0. Capability lookups outside 1 to 21 throw.
 */
#include "model/models.h"

#include <gtest/gtest.h>

#include "model/caps.h"

namespace veltrix {
namespace {

TEST(Models, NamesAndLookupAreExactAndCaseSensitive) {
  for (int id = 1; id <= 21; ++id) {
    char name[8];
    // %02d pads to two digits, so id 5 must be named, and found, as "RX05"; lookups accept only
    // that exact spelling.
    std::snprintf(name, sizeof name, "RX%02d", id);
    EXPECT_EQ(modelName(id), name);
    EXPECT_EQ(modelIdByName(name), id);
  }
  EXPECT_EQ(modelIdByName("rx05"), 0);
  EXPECT_EQ(modelIdByName("RX5"), 0);
  EXPECT_EQ(modelIdByName("RX22"), 0);
  EXPECT_EQ(modelIdByName(""), 0);
  EXPECT_EQ(modelName(0), "");
  // displayName may add a second name, as it does for RX06; for RX05 it is the plain name.
  EXPECT_EQ(displayName(6), "RX06B / RX06");
  EXPECT_EQ(displayName(5), "RX05");
}

TEST(Models, BlockLengthsUnderEachFlag) {
  // {model, no flags, extended flag, large flag}
  const int cases[][4] = {
      {1, 512, 864, 1152},  {2, 512, 864, 1152},  {4, 512, 864, 1152},  {5, 768, 864, 1152},
      {6, 768, 864, 1152},  {9, 768, 864, 1152},  {11, 512, 864, 1152}, {12, 768, 864, 1152},
      {13, 768, 864, 1152}, {14, 768, 864, 1152}, {16, 512, 864, 1152}, {19, 512, 864, 1152},
      {21, 768, 864, 1152},
  };
  for (const auto& c : cases) {
    // Either flag overrides the model's own length: with a flag, every listed model gets 864 or
    // 1152, whatever its unflagged 512 or 768.
    EXPECT_EQ(blockLength(c[0], false, false), c[1]) << "RX" << c[0];
    EXPECT_EQ(blockLength(c[0], true, false), c[2]) << "RX" << c[0];
    EXPECT_EQ(blockLength(c[0], false, true), c[3]) << "RX" << c[0];
  }
  // Among ids 1 to 21 the default flags are set for these models and no others: extended for 5, 9
  // and 14, and large for 13.
  for (int id = 1; id <= 21; ++id) {
    const bool ext = id == 5 || id == 9 || id == 14;
    const bool large = id == 13;
    EXPECT_EQ(defaultExtendedBlock(id), ext) << id;
    EXPECT_EQ(defaultLargeBlock(id), large) << id;
  }
  EXPECT_EQ(blockLength(13, false, true), 1152);
  EXPECT_EQ(blockLength(5, true, false), 864);
}

TEST(Models, SelectorSkipsRx02AndNamesRx06) {
  const auto choices = modelChoices();
  // RX02 is left out of the selector, so positions after RX01 are one behind the ids: choices[2]
  // is RX03 and choices[20] is RX21.
  ASSERT_EQ(choices.size(), 21u);  // "Select scanner" + 20 models
  EXPECT_EQ(choices[0].text, "Select scanner");
  EXPECT_EQ(choices[0].modelId, 0);
  EXPECT_EQ(choices[1].text, "RX01");
  EXPECT_EQ(choices[2].text, "RX03");
  EXPECT_EQ(choices[5].text, "RX06B / RX06");
  EXPECT_EQ(choices[20].text, "RX21");
  EXPECT_EQ(choices[1].modelId, 1);
  EXPECT_EQ(choices[2].modelId, 3);
  EXPECT_EQ(choices[20].modelId, 21);
  for (const auto& c : choices) EXPECT_NE(c.modelId, 2);

  // File types mirror the selector without its placeholder, so file type i and choice i + 1 name
  // the same model.
  const auto types = fileTypes();
  ASSERT_EQ(types.size(), 20u);
  EXPECT_EQ(types[0].description, "Scanner RX01 settings (*.RX01)");
  EXPECT_EQ(types[0].pattern, "*.RX01");
  EXPECT_EQ(types[1].pattern, "*.RX03");
  // The file-type list and the selector share positions (selector index - 1).
  for (std::size_t i = 0; i < types.size(); ++i)
    EXPECT_EQ(types[i].modelId, choices[i + 1].modelId);
}

TEST(Models, CapabilityRowsMatchTheGroups) {
  struct Case {
    const char* group;
    ModelSet set;
    std::vector<int> members;
  } cases[] = {
      {"2D imagers", caps::imager2D, {5, 6, 9, 14, 15, 17, 18, 20, 21}},
      {"image capture", caps::imageCapture, {15}},
      {"second set", caps::secondSet, {5, 6, 9, 12, 14, 15, 17, 18, 20, 21}},
      {"RX06 family", caps::rx06Family, {6, 17, 20}},
      {"multicode", caps::multicode, {5, 9, 14, 18, 21}},
      {"driver licence", caps::driverLicence, {5, 9, 14}},
      {"date/time", caps::dateTimeStamp, {12, 13, 14}},
      {"large block", caps::largeBlock, {13}},
      {"keyboard table", caps::keyboardTableDownload, {7, 8, 19}},
      {"memory mode", caps::bluetooth, {7, 8, 9, 10, 11, 12, 13, 14, 19, 20, 21}},
  };
  // Each group is checked against all 21 models, so both a missing member and a stray one fail,
  // and the message names the group and the model.
  for (const auto& c : cases)
    for (int id = 1; id <= 21; ++id) {
      const bool expected = std::find(c.members.begin(), c.members.end(), id) != c.members.end();
      EXPECT_EQ(modelCaps(id).has(c.set), expected) << c.group << " RX" << id;
    }
  // modelCaps accepts only ids 1 to 21 and throws std::out_of_range for 0 and for 22.
  EXPECT_THROW(modelCaps(0), std::out_of_range);
  EXPECT_THROW(modelCaps(22), std::out_of_range);
}

// A scanner names itself in the model query as the table does, but RX01 and RX06 do not.
TEST(Models, ModelQueryAnswers) {
  // modelAnswer gives the reply a model sends to the model query; for RX01 and RX06 this reply
  // differs from the name.
  EXPECT_EQ(modelAnswer(1), "RX0");
  EXPECT_EQ(modelAnswer(6), "RX06B");
  EXPECT_EQ(modelAnswer(5), "RX05");
  const struct {
    const char* answer;
    int id;
  } cases[] = {{"RX0", 1}, {"RX01", 1}, {"RX06B", 6}, {"RX06", 6},   {"RX21", 21},
               {"RX", 0},  {"rx05", 0}, {"RX0 ", 0},  {"RX06BB", 0}, {"", 0}};
  // Both the reply and the name map back to the model, but matching is exact: a trailing space, an
  // extra letter or lower case gives 0.
  for (const auto& c : cases) EXPECT_EQ(modelIdByAnswer(c.answer), c.id) << c.answer;
  // Every model's own reply must lead back to that model, so no two replies may collide.
  for (int id = 1; id <= kModelCount; ++id) EXPECT_EQ(modelIdByAnswer(modelAnswer(id)), id);
}

TEST(Models, NamesOfASetCloseRunsOfThree) {
  const struct {
    ModelSet set;
    const char* names;
  } cases[] = {
      {models({7, 8, 19}), "RX07, RX08, RX19"},
      {range(7, 14) | range(19, 21), "RX07-RX14, RX19-RX21"},
      {models({1, 2, 4}), "RX01, RX02, RX04"},
      {models({12, 13, 21}), "RX12, RX13, RX21"},
      {allModels(), "RX01-RX21"},
      {ModelSet(), ""},
  };
  // Runs of three or more consecutive ids shrink to "first-last" and shorter runs are listed one
  // by one: {1, 2, 4} stays RX01, RX02, RX04, while 7 to 14 becomes RX07-RX14. An empty set gives
  // an empty string.
  for (const auto& c : cases) EXPECT_EQ(modelNames(c.set), c.names);
}

TEST(ModelSet, BuildsAndCombines) {
  constexpr ModelSet a = models({1, 3}) | range(10, 12);
  // The static_assert proves that models, range, | and contains all work at compile time.
  static_assert(a.contains(11) && !a.contains(2));
  EXPECT_TRUE(a.contains(1));
  EXPECT_FALSE(a.contains(0));
  EXPECT_FALSE(a.contains(22));
  // The - operator removes members, and & keeps only the members found in both sets.
  EXPECT_EQ((a - models({3})).contains(3), false);
  EXPECT_EQ((a & models({3, 4})), models({3}));
}

}  // namespace
}  // namespace veltrix
