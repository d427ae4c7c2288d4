// Every Reset button writes the model's factory block over the bits it owns, except the values
// the exception list names; the bits it does not own keep what they held.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>

#include "harness.h"
#include "model/factory_reset.h"
#include "model/models.h"

namespace veltrix::editor::test {
namespace {

struct ResetCase {
  ResetButton button;
  const char* control;
};

const std::map<std::string, ResetCase> kResetByTab = {
    {"Scanner", {ResetButton::scanner, "reset"}},
    {"Interface", {ResetButton::interface, "reset"}},
    {"Symbology", {ResetButton::symbology, "resetAll"}},
    {"Output Seq.", {ResetButton::outputSequence, "reset"}},
    {"Code Length", {ResetButton::codeLength, "reset"}},
    {"Format Editing", {ResetButton::formatEditing, "reset"}},
    {"Driver License Parsing", {ResetButton::driverLicence, "resetAll"}},
};

// The bits of an exception's area, as a mask per block byte.
BitMap exceptionBits(ResetButton button, int model) {
  BitMap bits{};
  for (const ResetException& e : resetExceptions())
    if (e.button == button && e.area.on.contains(model))
      for (std::size_t i = e.area.where.at; i < e.area.where.at + e.area.where.length; ++i)
        bits[i] |= e.area.where.mask;
  return bits;
}

SettingsBlock garbage(unsigned seed) {
  SettingsBlock b;
  std::mt19937 random(seed);
  for (auto& byte : b.bytes) byte = static_cast<uint8_t>(random());
  return b;
}

TEST(Reset, EveryButtonWritesTheFactoryBlockBarTheListedExceptions) {
  const SettingsBlock fills[] = {SettingsBlock{},
                                 [] {
                                   SettingsBlock b;
                                   b.fill(0xFF);
                                   return b;
                                 }(),
                                 garbage(1), garbage(2)};
  for (int model = 1; model <= kModelCount; ++model) {
    Harness probe(model);
    const SettingsBlock& factory = probe.doc.defaults;
    const int pages = probe.open().pageCount();
    for (int page = 0; page < pages; ++page) {
      const std::string tab = probe.sheet->pages()[static_cast<std::size_t>(page)].tabCaption;
      Page* shown = probe.sheet->show(page);
      ASSERT_NE(shown, nullptr) << tab;
      const auto found = kResetByTab.find(tab);
      if (found == kResetByTab.end()) {  // a page without a Reset button
        EXPECT_FALSE(shown->has("reset") || shown->has("resetAll")) << tab;
        continue;
      }
      const ResetCase& c = found->second;
      // What Reset writes over each fill; the other pages' tabs are never opened.
      std::vector<SettingsBlock> after;
      for (const SettingsBlock& fill : fills) {
        Harness h(model);
        h.doc.block = fill;
        Page* p = h.open().show(page);
        p->click(c.control);
        after.push_back(h.doc.block);
      }
      // The expected block: the factory values with the button's exceptions over them.
      SettingsBlock expected = factory;
      writeFactoryValues(c.button, model, expected, {});
      const BitMap excepted = exceptionBits(c.button, model);
      const auto length = static_cast<std::size_t>(probe.doc.blockLength());
      for (std::size_t i = 0; i < length; ++i) {
        // Bits the 0s and the 1s fills both come out with are the ones Reset writes.
        const auto written = static_cast<uint8_t>(~(after[0][i] ^ after[1][i]));
        const std::string where =
            "model " + std::to_string(model) + ", " + tab + ", byte " + std::to_string(i);
        EXPECT_EQ(excepted[i] & ~written, 0) << where << ": an exception Reset does not write";
        EXPECT_EQ(factory[i] & written & ~excepted[i], after[0][i] & written & ~excepted[i])
            << where << ": differs from the factory block";
        for (std::size_t f = 0; f < std::size(fills); ++f) {
          EXPECT_EQ(after[f][i] & written, expected[i] & written) << where << ", fill " << f;
          EXPECT_EQ(after[f][i] & ~written, fills[f][i] & ~written)
              << where << ", fill " << f << ": a bit that depends on the block before";
        }
      }
    }
  }
}

// Each exception names a real difference from the factory block and says why.
TEST(Reset, ExceptionsDifferFromTheFactoryValueAndGiveAReason) {
  for (const ResetException& e : resetExceptions()) {
    EXPECT_FALSE(e.reason.empty());
    EXPECT_TRUE(e.area.where.length == 1 ||
                (e.area.where.length == 2 && e.area.where.mask == 0xFF));
    for (int model = 1; model <= kModelCount; ++model) {
      if (!e.area.on.contains(model)) continue;
      Harness h(model);
      SettingsBlock reset = h.doc.defaults;
      writeFactoryValues(e.button, model, reset, {});
      bool differs = false;
      for (std::size_t i = e.area.where.at; i < e.area.where.at + e.area.where.length; ++i)
        differs = differs || ((reset[i] ^ h.doc.defaults[i]) & e.area.where.mask) != 0;
      EXPECT_TRUE(differs) << "model " << model << ": " << e.reason;
    }
  }
}

}  // namespace
}  // namespace veltrix::editor::test
