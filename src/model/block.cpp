/*
 * Converts between the settings block's raw bytes and typed values: BCD digits and lengths,
 * code-length pairs with a mode bit, zero-ended text and the checksum pairs. Indices go through
 * at() unless bounded first, so a field that runs past the block end throws std::out_of_range.
 */
#include "model/block.h"

namespace veltrix {

uint8_t bcdByte(unsigned twoDigits) {
  // Only the last two decimal digits survive: 47 gives 0x47, and 123 gives 0x23.
  twoDigits %= 100;
  return static_cast<uint8_t>(((twoDigits / 10) << 4) | (twoDigits % 10));
}

unsigned fromBcdByte(uint8_t b) { return (b >> 4) * 10u + (b & 0x0F); }

unsigned SettingsBlock::bcdLength(std::size_t at) const {
  return fromBcdByte(bytes.at(at)) * 100u + fromBcdByte(bytes.at(at + 1));
}

void SettingsBlock::setBcdLength(std::size_t at, unsigned value) {
  // Values above 9999 lose their top digits: 12345 is stored as 0x23 0x45 and reads back as 2345.
  bytes.at(at) = bcdByte((value / 100) % 100);
  bytes.at(at + 1) = bcdByte(value % 100);
}

CodeLength SettingsBlock::codeLength(std::size_t at) const {
  return CodeLength{(bytes.at(at) & 0x80) != 0, bytes.at(at) & 0x7Fu, bytes.at(at + 1)};
}

void SettingsBlock::setCodeLength(std::size_t at, CodeLength pair) {
  bytes.at(at) = static_cast<uint8_t>((pair.maxMin ? 0x80 : 0) | (pair.first & 0x7F));
  bytes.at(at + 1) = static_cast<uint8_t>(pair.second);
}

std::string SettingsBlock::text(std::size_t at, std::size_t maxLen) const {
  std::string out;
  for (std::size_t i = 0; i < maxLen && at + i < kSize && bytes[at + i] != 0; ++i)
    out.push_back(static_cast<char>(bytes[at + i]));
  return out;
}

void SettingsBlock::setText(std::size_t at, std::size_t maxLen, std::string_view text) {
  for (std::size_t i = 0; i < maxLen; ++i)
    bytes.at(at + i) = i < text.size() ? static_cast<uint8_t>(text[i]) : 0;
}

void SettingsBlock::writeChecksums(int blockLength) {
  auto sumInto = [this](std::size_t from, std::size_t to) {
    unsigned sum = 0;
    for (std::size_t i = from; i < to; ++i) sum += bytes[i];
    // For example, a sum of 0x1234 stores 0x34 and then 0xCB.
    bytes[to] = static_cast<uint8_t>(sum & 0xFF);
    bytes[to + 1] = static_cast<uint8_t>(~sum & 0xFF);
  };
  if (blockLength >= 512) sumInto(0, 510);
  if (blockLength >= 768) sumInto(512, 766);
}

}  // namespace veltrix
