/*
 * Converts the multicode regions kept in an ExtraBlock to and from the hex text exchanged with the
 * scanner. encodeMulticodeBody emits a length byte, a count byte, and then one item group per
 * region in use. multicodeWriteCommand wraps that body in the command head and a carriage return.
 * decodeMulticodeReply parses a reply of the same layout back into the block. Code types travel as
 * four-character texts from a fixed table, and edges as two hex digits.
 */
#include "device/multicode.h"

#include <algorithm>

#include "device/protocol.h"

namespace veltrix {

namespace {

constexpr std::string_view kTypeTexts[kMulticodeCodeTypes] = {
    "0000", "0054", "0000", "0056", "0005", "0006", "F16A", "0007", "0009", "0008", "0002",
    "000C", "0004", "0003", "000B", "000E", "0001", "F052", "F073", "000D", "000A", "F055",
    "000F", "00E3", "F024", "F026", "F025", "0059", "005A", "005B", "F022", "F023", "F046",
    "F056", "00BC", "F098", "F13E", "F13D", "F150", "F163", "0055"};

void appendHex2(std::string& s, unsigned v) {
  s += hexDigit(v >> 4);
  s += hexDigit(v);
}

// Edges travel as 100 minus the percentage.
unsigned edgeOut(uint8_t edge) { return 100u - std::min<unsigned>(edge, 100u); }
// The reverse of edgeOut: a received 70 gives 30. A value above 100 gives 0 instead of wrapping.
uint8_t edgeIn(unsigned v) { return static_cast<uint8_t>(v > 100 ? 0 : 100 - v); }

// Reads the two characters at at and at + 1; the caller must make sure both exist.
unsigned hex2(std::string_view s, std::size_t at) {
  return hexValue(static_cast<uint8_t>(s[at])) * 16 + hexValue(static_cast<uint8_t>(s[at + 1]));
}

}  // namespace

std::string_view multicodeTypeText(int value) {
  return value >= 0 && value < kMulticodeCodeTypes ? kTypeTexts[value] : kTypeTexts[0];
}

int multicodeTypeValue(std::string_view text) {
  // The search starts at 1, leaving 0 as the result for any text not in the table; the first
  // matching entry wins.
  for (int v = 1; v < kMulticodeCodeTypes; ++v)
    if (kTypeTexts[v] == text) return v;
  return 0;
}

// A region counts as used when any one of its four edges or its code type is nonzero.
bool regionInUse(const ExtraBlock& extra, int k) {
  const auto at = static_cast<std::size_t>(k);
  return extra[kRegionLeft + at] || extra[kRegionTop + at] || extra[kRegionRight + at] ||
         extra[kRegionBottom + at] || extra[kRegionCodeType + at];
}

std::string encodeMulticodeBody(const ExtraBlock& extra) {
  std::string items;
  int count = 0;
  for (int k = 0; k < kRegionCount; ++k) {
    if (!regionInUse(extra, k)) continue;
    const auto at = static_cast<std::size_t>(k);
    ++count;
    // The type item is sent only for a nonzero type.
    if (const uint8_t type = extra[kRegionCodeType + at]; type != 0) {
      items += "4302";
      items += multicodeTypeText(type);
    }
    // Any nonzero edge sends all four edges, in the order right, bottom, left, top, which
    // decodeMulticodeReply reads back in the same order.
    if (extra[kRegionLeft + at] || extra[kRegionTop + at] || extra[kRegionRight + at] ||
        extra[kRegionBottom + at]) {
      items += "5204";
      appendHex2(items, edgeOut(extra[kRegionRight + at]));
      appendHex2(items, edgeOut(extra[kRegionBottom + at]));
      appendHex2(items, edgeOut(extra[kRegionLeft + at]));
      appendHex2(items, edgeOut(extra[kRegionTop + at]));
    }
    items += "3B";
  }
  // Without any region in use, a fixed body is sent.
  if (count == 0) return "02013B";
  std::string body;
  // The length is in bytes and counts the count byte plus the items. For example, one region with
  // a type only has 10 item characters (5 bytes), giving length 6 and count 1.
  appendHex2(body, static_cast<unsigned>(1 + items.size() / 2));
  appendHex2(body, static_cast<unsigned>(count));
  return body + items;
}

std::string multicodeWriteCommand(const ExtraBlock& extra) {
  return std::string(cmd::kMulticodeWriteHead) + encodeMulticodeBody(extra) + "\r";
}

void decodeMulticodeReply(std::string_view r, ExtraBlock& extra) {
  // The block is cleared first, so regions missing from the reply read as zero, and a reply
  // shorter than two characters leaves everything zero.
  extra.fill(0);
  if (r.size() < 2) return;
  // The scan stops at twice the length byte in characters, clamped to the reply. It starts at 4,
  // skipping the length and count bytes.
  const std::size_t end = std::min<std::size_t>(2 * hex2(r, 0), r.size());
  std::size_t pos = 4;
  std::size_t entry = 0;
  auto at = [&](std::size_t p, std::string_view s) { return r.substr(p, s.size()) == s; };
  while (pos < end && pos + 2 <= r.size()) {
    if (at(pos, "4302") && pos + 8 <= r.size()) {
      // Items beyond kRegionCount are still stepped over but not stored.
      if (entry < kRegionCount)
        extra[kRegionCodeType + entry] =
            static_cast<uint8_t>(multicodeTypeValue(r.substr(pos + 4, 4)));
      pos += 8;
    } else if (at(pos, "5204") && pos + 12 <= r.size()) {
      if (entry < kRegionCount) {
        extra[kRegionRight + entry] = edgeIn(hex2(r, pos + 4));
        extra[kRegionBottom + entry] = edgeIn(hex2(r, pos + 6));
        extra[kRegionLeft + entry] = edgeIn(hex2(r, pos + 8));
        extra[kRegionTop + entry] = edgeIn(hex2(r, pos + 10));
      }
      pos += 12;
    } else {
      // The region index advances only at a "3B" followed by another item, so the closing "3B"
      // adds nothing. Unrecognised pairs are skipped two characters at a time.
      if (at(pos, "3B") && (at(pos + 2, "52") || at(pos + 2, "43"))) ++entry;
      pos += 2;
    }
  }
}

}  // namespace veltrix
