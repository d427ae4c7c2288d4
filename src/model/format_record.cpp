/*
 * Holds one editing format as a copy of its 60 record bytes and 17 extension bytes. load copies
 * both out of the block, the accessors pack and unpack numbers split across the two parts, and
 * store writes both back at format k's offsets. A number wider than a byte keeps its low bits in
 * the record and its high bits in the extension.
 */
#include "model/format_record.h"

#include <algorithm>

namespace veltrix::format {

std::string itemToken(unsigned item) {
  // Items 1-6 give "[F1]"-"[F6]"; items 7-11 are renumbered from 1, so item 8 gives "[A2]".
  if (item >= kItemField1 && item < kItemAdditional1) return "[F" + std::to_string(item) + "]";
  if (item >= kItemAdditional1 && item < kItemPause)
    return "[A" + std::to_string(item - kItemAdditional1 + 1) + "]";
  if (item == kItemPause) return "[P]";
  if (item == kItemNull) return "[Null]";
  return {};
}

FormatRecord FormatRecord::load(const SettingsBlock& block, int k, int blockLength) {
  FormatRecord f;
  std::copy_n(block.data() + recordAt(k), kRecordSize, f.record.begin());
  // When the extension lies past blockLength, f.extension keeps its zero initialisation rather
  // than reading beyond the block.
  if (hasExtension(k, blockLength))
    std::copy_n(block.data() + extensionAt(k), kExtensionSize, f.extension.begin());
  return f;
}

void FormatRecord::store(SettingsBlock& block, int k) const {
  std::copy(record.begin(), record.end(), block.data() + recordAt(k));
  std::copy(extension.begin(), extension.end(), block.data() + extensionAt(k));
}

namespace {
constexpr uint8_t kExtensionByte = 100;  // FormatCodeTypeBit::recordByte of extension byte 0
}

bool FormatRecord::codeType(const FormatCodeTypeBit& t) const {
  // A recordByte of 100 or more addresses the extension, so 101 reads extension[1]; smaller values
  // index the record directly.
  const uint8_t b = t.recordByte >= kExtensionByte ? extension[t.recordByte - kExtensionByte]
                                                   : record[t.recordByte];
  return (b >> t.bit) & 1u;
}

void FormatRecord::setCodeType(const FormatCodeTypeBit& t, bool on) {
  uint8_t& b = t.recordByte >= kExtensionByte ? extension[t.recordByte - kExtensionByte]
                                              : record[t.recordByte];
  const auto mask = static_cast<uint8_t>(1u << t.bit);
  b = static_cast<uint8_t>(on ? b | mask : b & ~mask);
}

unsigned FormatRecord::fieldLength(int j) const {
  // Bits 0-6 of the definition byte are the low part and the extension byte holds bits 7-14; for
  // example, 2 and 0x85 give 2 * 128 + 5 = 261, since bit 7 is not part of the length.
  return extension[fieldLengthHigh(j)] * 128u + (record[fieldDefinition(j)] & 0x7Fu);
}

void FormatRecord::setFieldLength(int j, unsigned length) {
  uint8_t& def = record[fieldDefinition(j)];
  // Keeps bit 7, the include-terminator flag, and replaces only the seven low bits; a length of
  // 300 stores 44 here and 2 in the extension.
  def = static_cast<uint8_t>((def & 0x80u) | (length & 0x7Fu));
  extension[fieldLengthHigh(j)] = static_cast<uint8_t>((length >> 7) & 0xFFu);
}

std::vector<uint8_t> FormatRecord::sequence() const {
  std::vector<uint8_t> out;
  for (int i = 0; i < kSequenceItems; ++i) {
    const uint8_t b = record[kSequence + i / 2];
    // Even items take the high nibble and odd items the low one, so byte 0x1C yields items 1 and
    // 12.
    const auto item = static_cast<uint8_t>(i % 2 == 0 ? b >> 4 : b & 0x0Fu);
    if (item == 0) break;
    out.push_back(item);
  }
  return out;
}

void FormatRecord::setSequence(const std::vector<uint8_t>& items) {
  // All six sequence bytes are cleared first because the loop below only ORs nibbles in.
  for (int i = 0; i < kSequenceItems / 2; ++i) record[kSequence + i] = 0;
  // Items past the twelfth are dropped, and each item keeps only its low four bits.
  for (std::size_t i = 0; i < items.size() && i < kSequenceItems; ++i) {
    uint8_t& b = record[kSequence + i / 2];
    b = static_cast<uint8_t>(b | (i % 2 == 0 ? (items[i] & 0x0Fu) << 4 : items[i] & 0x0Fu));
  }
}

}  // namespace veltrix::format
