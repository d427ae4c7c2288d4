// The capability registry keeps one row per set of models, and every row gates something.
#include "model/caps.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace veltrix {
namespace {

// Every source file but the registry itself, as one text without its line comments (a row
// named in a comment gates nothing).
std::string sourcesOutsideTheRegistry() {
  const std::filesystem::path root = VELTRIX_SOURCE_DIR;
  std::string all;
  for (const auto& e : std::filesystem::recursive_directory_iterator(root)) {
    const auto ext = e.path().extension();
    if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
    if (e.path().lexically_relative(root) == std::filesystem::path("model/caps.h")) continue;
    std::ifstream in(e.path(), std::ios::binary);
    for (std::string line; std::getline(in, line);) {
      all += line.substr(0, line.find("//"));
      all += '\n';
    }
  }
  return all;
}

TEST(Caps, NoTwoRowsHoldTheSameModelsAndNoneIsEmpty) {
  const auto& rows = caps::kCapabilities;
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    EXPECT_NE(rows[i].models, ModelSet()) << rows[i].name << " holds no model";
    EXPECT_EQ(rows[i].models - allModels(), ModelSet()) << rows[i].name;
    for (std::size_t j = i + 1; j < std::size(rows); ++j)
      EXPECT_NE(rows[i].models, rows[j].models)
          << rows[i].name << " and " << rows[j].name << " hold the same models ("
          << modelNames(rows[i].models) << "): make them one row that names what both gate";
  }
}

bool isNamePart(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Whether `text` holds `word` not as part of a longer name.
bool holdsName(std::string_view text, std::string_view word) {
  for (auto at = text.find(word); at != std::string_view::npos; at = text.find(word, at + 1)) {
    const auto end = at + word.size();
    if ((at == 0 || !isNamePart(text[at - 1])) && (end == text.size() || !isNamePart(text[end])))
      return true;
  }
  return false;
}

// A row is used when code outside the registry asks it, or another row is built from it.
TEST(Caps, EveryRowIsUsed) {
  const std::string sources = sourcesOutsideTheRegistry();
  ASSERT_TRUE(holdsName(sources, "caps::multicode")) << "sources not found";
  for (const auto& row : caps::kCapabilities) {
    bool used = holdsName(sources, "caps::" + std::string(row.name));
    for (const auto& other : caps::kCapabilities)
      if (&other != &row && holdsName(other.definition, row.name)) used = true;
    EXPECT_TRUE(used) << "caps::" << row.name << " gates nothing: remove it";
  }
}

}  // namespace
}  // namespace veltrix
