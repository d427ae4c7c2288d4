// The scanner parameter block and the multicode region block, with field access
// that reads and writes only the bits of one field.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace veltrix {

constexpr std::size_t kBlockCapacity = 1152;  // the largest block; shorter models use a prefix
constexpr std::size_t kExtraBlockSize = 50;

// A field is `width` bits of byte `byte`, starting at bit `firstBit` (bit 0 = least significant).
// The editor, the report and the sheet all name fields this way.
struct Field {
  uint16_t byte = 0;
  uint8_t firstBit = 0;
  uint8_t width = 8;

  constexpr uint8_t mask() const { return static_cast<uint8_t>(((1u << width) - 1u) << firstBit); }
  constexpr unsigned maxValue() const { return (1u << width) - 1u; }
  constexpr bool operator==(const Field&) const = default;
};

constexpr Field bits(uint16_t byte, uint8_t first, uint8_t last) {
  return Field{byte, first, static_cast<uint8_t>(last - first + 1)};
}
constexpr Field bit(uint16_t byte, uint8_t b) { return Field{byte, b, 1}; }
constexpr Field wholeByte(uint16_t byte) { return Field{byte, 0, 8}; }

// A code-length pair: mode bit 7 of the first byte (1 = Max/Min, 0 = two fixed lengths).
struct CodeLength {
  bool maxMin = true;
  unsigned first = 0;   // Max Length or Fixed Length 1 (7 bits)
  unsigned second = 0;  // Min Length or Fixed Length 2
  constexpr bool operator==(const CodeLength&) const = default;
};

template <std::size_t N>
class ByteArea {
 public:
  static constexpr std::size_t kSize = N;
  std::array<uint8_t, N> bytes{};

  uint8_t& operator[](std::size_t i) { return bytes.at(i); }
  uint8_t operator[](std::size_t i) const { return bytes.at(i); }
  uint8_t* data() { return bytes.data(); }
  const uint8_t* data() const { return bytes.data(); }
  bool operator==(const ByteArea&) const = default;

  unsigned get(Field f) const { return (bytes.at(f.byte) >> f.firstBit) & f.maxValue(); }
  bool on(Field f) const { return get(f) != 0; }
  // Clears the field's bits and ors in the value; the other bits of the byte stay.
  void set(Field f, unsigned value) {
    uint8_t& b = bytes.at(f.byte);
    b = static_cast<uint8_t>((b & ~f.mask()) | ((value & f.maxValue()) << f.firstBit));
  }
  void fill(uint8_t value) { bytes.fill(value); }
};

class SettingsBlock : public ByteArea<kBlockCapacity> {
 public:
  // 16-bit numbers are little-endian.
  uint16_t u16(std::size_t at) const {
    return static_cast<uint16_t>(bytes.at(at) | (bytes.at(at + 1) << 8));
  }
  void setU16(std::size_t at, uint16_t v) {
    bytes.at(at) = static_cast<uint8_t>(v & 0xFF);
    bytes.at(at + 1) = static_cast<uint8_t>(v >> 8);
  }

  // Output-sequence lengths: hundreds in the first byte, tens and units in the second,
  // each byte read as high nibble * 10 + low nibble.
  unsigned bcdLength(std::size_t at) const;
  void setBcdLength(std::size_t at, unsigned value);

  CodeLength codeLength(std::size_t at) const;
  void setCodeLength(std::size_t at, CodeLength pair);

  // Text of up to maxLen raw bytes, ending at the first 0 byte.
  std::string text(std::size_t at, std::size_t maxLen) const;
  // Writes the text and zero-fills the rest of the field; longer text is cut to maxLen.
  void setText(std::size_t at, std::size_t maxLen, std::string_view text);

  // Checksums are the 8-bit sum of a range and its complement in the two bytes after it.
  void writeChecksums(int blockLength);
};

using ExtraBlock = ByteArea<kExtraBlockSize>;

uint8_t bcdByte(unsigned twoDigits);  // 0..99 to a BCD byte
unsigned fromBcdByte(uint8_t b);      // high nibble * 10 + low nibble

}  // namespace veltrix
