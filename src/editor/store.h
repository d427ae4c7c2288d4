// Moving control values to and from block fields.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "editor/form.h"
#include "model/block.h"

namespace veltrix::editor {

// Writes the selected item's data into the field; with nothing selected (a stored value the
// list does not offer) the field keeps what it holds.
inline void storeSelection(SettingsBlock& b, Field f, const Control& c) {
  int data = c.selectedData();
  if (data >= 0) b.set(f, static_cast<unsigned>(data));
}

// The number an edit holds, inside its range: typing already clamps, so this only lifts an
// emptied edit (read as 0) to the minimum.
inline unsigned readNumber(const Control& c) {
  unsigned v = c.number();
  return std::clamp(v, static_cast<unsigned>(c.minimum), static_cast<unsigned>(c.maximum));
}

// A key-code control's bytes into a run of `length` block bytes, zero-padded.
inline void storeKeyBytes(uint8_t* at, std::size_t length, const Control& c) {
  for (std::size_t i = 0; i < length; ++i) at[i] = i < c.bytes.size() ? c.bytes[i] : 0;
}

// Names and captions of numbered controls: numbered("field%d", 2) is "field2".
inline std::string numbered(const char* format, int n) {
  char buf[64];
  std::snprintf(buf, sizeof buf, format, n);
  return buf;
}

}  // namespace veltrix::editor
