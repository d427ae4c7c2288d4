// The layout of the five editing formats: a 60-byte record in the block's first part and a
// 17-byte extension (the high bytes of its numbers and the second-set code types) behind it.
// The format page, the report and the configuration sheet all read a format through this.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "model/block.h"
#include "model/values.h"

namespace veltrix::format {

constexpr int kCount = 5;
constexpr std::size_t kRecordSize = 60;
constexpr std::size_t kExtensionSize = 17;
constexpr int kMaxFields = 6;      // fields cut from the data; the last takes the rest
constexpr int kDefinedFields = 5;  // fields with a definition (the last field has none)
constexpr int kAdditionalFields = 5;
constexpr int kAdditionalBytes = 4;  // key codes per additional field
constexpr int kMatchBytes = 4;       // key codes of the matching string
constexpr int kTerminatorBytes = 2;  // key codes of a field's terminating string
constexpr int kSequenceItems = 12;   // transmission items, two per byte

// Where format k (0-4) lives in the block, and whether a block of that length has the extension.
constexpr std::size_t recordAt(int k) {
  return field::kFormatRecordsAt + kRecordSize * static_cast<std::size_t>(k);
}
constexpr std::size_t extensionAt(int k) {
  return field::kFormatExtensionsAt + kExtensionSize * static_cast<std::size_t>(k);
}
constexpr bool hasExtension(int k, int blockLength) {
  return extensionAt(k) + kExtensionSize <= static_cast<std::size_t>(blockLength);
}

// Record offsets.
constexpr int kMinLengthLow = 4;
constexpr int kMaxLengthLow = 5;
constexpr int kMatchString = 6;
constexpr int kMatchLocationLow = 10;
constexpr int fieldDefinition(int j) { return 11 + 3 * (j - 1); }  // j = 1..5
constexpr int fieldTerminator(int j) { return fieldDefinition(j) + 1; }
constexpr int additionalAt(int i) { return 26 + kAdditionalBytes * (i - 1); }  // i = 1..5
constexpr int kSequence = 46;
constexpr int kFieldCount = 52;  // bits 0-3: fields minus 1
constexpr int kFieldFlags = 53;  // bit 0 from tail, bit 1 same length for all
constexpr int kSameLengthLow = 54;
constexpr int kPause = 55;  // bits 0-3: seconds minus 1
// Extension offsets.
constexpr int kMinLengthHigh = 3;
constexpr int kMaxLengthHigh = 4;
constexpr int kMatchLocationHigh = 5;
constexpr int fieldLengthHigh(int j) { return 5 + j; }  // j = 1..5, length bits 7-14
constexpr int kSameLengthHigh = 11;

// Transmission items: 1-6 field 1-6, 7-11 additional field 1-5, 12 pause, 13 null character.
constexpr uint8_t kItemField1 = 1;
constexpr uint8_t kItemAdditional1 = 7;
constexpr uint8_t kItemPause = 12;
constexpr uint8_t kItemNull = 13;
// "[F1]" ... "[F6]", "[A1]" ... "[A5]", "[P]", "[Null]"; empty for any other value.
std::string itemToken(unsigned item);

// One format as a value: the working copy the format sheet edits and what the report and the
// sheet read. A block without extensions (512 bytes) reads them as zeros.
struct FormatRecord {
  std::array<uint8_t, kRecordSize> record{};
  std::array<uint8_t, kExtensionSize> extension{};

  // A block of `blockLength` bytes holds the extension only when it lies inside; otherwise the
  // extension reads as zeros, whatever the memory beyond the block holds.
  static FormatRecord load(const SettingsBlock& block, int k, int blockLength);
  void store(SettingsBlock& block, int k) const;
  bool operator==(const FormatRecord&) const = default;

  // An applicable code type's bit (record bytes 0-3 or extension bytes 0-2).
  bool codeType(const FormatCodeTypeBit& t) const;
  void setCodeType(const FormatCodeTypeBit& t, bool on);

  unsigned minLength() const { return wide(kMinLengthLow, kMinLengthHigh); }
  unsigned maxLength() const { return wide(kMaxLengthLow, kMaxLengthHigh); }
  unsigned matchLocation() const { return wide(kMatchLocationLow, kMatchLocationHigh); }
  unsigned sameLength() const { return wide(kSameLengthLow, kSameLengthHigh); }
  void setMinLength(unsigned v) { setWide(kMinLengthLow, kMinLengthHigh, v); }
  void setMaxLength(unsigned v) { setWide(kMaxLengthLow, kMaxLengthHigh, v); }
  void setMatchLocation(unsigned v) { setWide(kMatchLocationLow, kMatchLocationHigh, v); }
  void setSameLength(unsigned v) { setWide(kSameLengthLow, kSameLengthHigh, v); }

  unsigned fieldCount() const { return (record[kFieldCount] & 0x0Fu) + 1; }  // 1-16 as stored
  bool fromTail() const { return record[kFieldFlags] & 1u; }
  bool sameLengthForAll() const { return record[kFieldFlags] & 2u; }
  unsigned pauseSeconds() const { return (record[kPause] & 0x0Fu) + 1; }

  // Field j (1-5): its length (0 = cut at the terminating string) and terminating string.
  unsigned fieldLength(int j) const;
  void setFieldLength(int j, unsigned length);
  bool includeTerminator(int j) const { return record[fieldDefinition(j)] & 0x80u; }

  // The transmission items up to the first empty one.
  std::vector<uint8_t> sequence() const;
  // Packs up to 12 items, two per byte, high nibble first; missing items are 0.
  void setSequence(const std::vector<uint8_t>& items);

  const uint8_t* at(int offset) const { return record.data() + offset; }
  uint8_t* at(int offset) { return record.data() + offset; }

 private:
  unsigned wide(int low, int high) const { return record[low] + 256u * extension[high]; }
  void setWide(int low, int high, unsigned v) {
    record[low] = static_cast<uint8_t>(v & 0xFFu);
    extension[high] = static_cast<uint8_t>((v >> 8) & 0xFFu);
  }
};

}  // namespace veltrix::format
