// The settings table's rows hold together: no two rows share a bit, every model a row reaches
// has its words, every factory value is a value the row can show, and the factory block and the
// named-bit mask are made of the rows.
#include "model/settings.h"

#include <gtest/gtest.h>

#include <string>

#include "model/defaults.h"

namespace veltrix {
namespace {

using setting::Form;

std::string where(const setting::Setting& s, int model) {
  return "byte " + std::to_string(s.field.byte) + " bits " + std::to_string(s.field.firstBit) +
         "+" + std::to_string(s.field.width) + " on RX" + std::to_string(model);
}

TEST(SettingsTable, NoTwoRowsShareABit) {
  BitMap seen{};
  for (const setting::Setting* s : setting::all()) {
    const FieldExtent e = setting::extent(*s);
    for (unsigned i = e.at; i < e.at + e.length; ++i) {
      EXPECT_EQ(seen.at(i) & e.mask, 0) << where(*s, 0);
      seen.at(i) |= e.mask;
    }
  }
}

TEST(SettingsTable, RowsHaveWordsAndFactoryValuesTheyCanShow) {
  for (const setting::Setting* s : setting::all()) {
    for (int m = 1; m <= kModelCount; ++m) {
      const unsigned factory = setting::factoryValue(*s, m);
      EXPECT_LE(factory, setting::maxValue(*s)) << where(*s, m);
      const bool reached = s->report.gate.contains(m) || s->sheet.gate.contains(m);
      if (s->form == Form::Words && reached) {
        ASSERT_GT(setting::words(*s, m).size(), 0u) << where(*s, m);
        EXPECT_NE(setting::words(*s, m).find(factory), nullptr) << where(*s, m);
      }
      if (s->page.kind == setting::Control::Combo) {
        EXPECT_NE(setting::pageWords(*s, m).find(factory), nullptr) << where(*s, m);
      }
      if (s->page.kind == setting::Control::Number) {
        // The edit offers the factory value where the model has the setting (elsewhere it may be
        // 0, as the JPEG target size is), and stores nothing its field cannot hold.
        if (reached) {
          EXPECT_GE(static_cast<int>(factory), s->page.minimum) << where(*s, m);
        }
        EXPECT_LE(static_cast<int>(factory), s->page.maximum) << where(*s, m);
        EXPECT_LE(s->page.maximum, static_cast<int>(setting::maxValue(*s))) << where(*s, m);
      }
    }
  }
}

TEST(SettingsTable, FactoryBlockAndNamedBitsAreMadeOfTheRows) {
  const BitMap named = namedBits();
  for (int m = 1; m <= kModelCount; ++m) {
    SettingsBlock b;
    b.fill(0xA5);  // reserved bits keep this; every row's bits must not
    writeFactoryDefaults(m, b);
    for (const setting::Setting* s : setting::all()) {
      EXPECT_EQ(setting::stored(*s, b), setting::factoryValue(*s, m)) << where(*s, m);
      const FieldExtent e = setting::extent(*s);
      for (unsigned i = e.at; i < e.at + e.length; ++i)
        EXPECT_EQ(named.at(i) & e.mask, e.mask) << where(*s, m);
    }
  }
}

TEST(SettingsTable, ReportValues) {
  struct Case {
    const setting::Setting& row;
    int model;
    unsigned stored;
    const char* shown;
  };
  const Case cases[] = {
      {setting::kBeeperVolume, 1, 2, "Med"},
      {setting::kBeeperVolume, 2, 2, "Enable"},  // the on/off beeper
      {setting::kGoodReadLedDuration, 1, 4, "40ms"},
      {setting::kBeepFrequency, 1, 1, "4 khz"},
      {setting::kCenteringLeft, 1, 0, "Left 50%"},
      {setting::kTransmitBuffer, 1, 0, "Enable"},          // inverted
      {setting::kReReadDelay, 1, 9, "9"},                  // beyond the list: the number
      {setting::kFixedExposure, 5, 5000, "5000  x100us"},  // 16 bits
      {setting::kJpegTargetSize, 15, 600, "600 KB"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(setting::reportValue(c.row, c.model, c.stored), c.shown) << c.row.report.caption;
}

}  // namespace
}  // namespace veltrix
