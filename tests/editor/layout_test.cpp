#include <gtest/gtest.h>

#include <map>

#include "harness.h"

namespace veltrix::editor::test {
namespace {

// Every control of every page is laid out exactly once, for every model, so that a front end
// that builds pages from the layout shows all of them.
TEST(PageLayout, EveryControlPlacedOnce) {
  for (int model = 1; model <= kModelCount; ++model) {
    Harness h(model);
    SettingsSheet& s = h.open();
    for (int index = 0; index < s.pageCount(); ++index) {
      Page& p = *s.show(index);
      std::map<std::string, int> placed;
      for (const auto& row : p.layout().header)
        for (const auto& name : row) ++placed[name];
      for (const auto& col : p.layout().columns)
        for (const auto& g : col.groups) {
          if (!g.box.empty()) ++placed[g.box];
          for (const auto& row : g.rows)
            for (const auto& name : row) ++placed[name];
        }
      for (const auto& name : p.layout().buttons) ++placed[name];
      for (const auto& [name, count] : placed) {
        EXPECT_TRUE(p.has(name)) << "model " << model << " page " << index << " " << name;
        EXPECT_EQ(count, 1) << "model " << model << " page " << index << " " << name;
      }
      for (const Control* c : p.controls())
        EXPECT_EQ(placed.count(c->name), 1u)
            << "model " << model << " page " << index << " " << c->name;
    }
  }
}

// Opening both pages on the factory block and pressing OK changes nothing.
TEST(PageLayout, OkOnFactorySettingsKeepsTheBlock) {
  for (int model = 1; model <= kModelCount; ++model) {
    Harness h(model);
    SettingsSheet& s = h.open();
    s.show(1);
    s.ok();
    for (std::size_t i = 0; i < kBlockCapacity; ++i)
      EXPECT_EQ(h.doc.block[i], h.doc.defaults[i]) << "model " << model << " byte " << i;
    EXPECT_TRUE(h.doc.modified);
  }
}

}  // namespace
}  // namespace veltrix::editor::test
