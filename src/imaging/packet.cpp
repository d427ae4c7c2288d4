/*
 * Frames the image link's packets: a length byte L that counts every byte but the two trailing
 * checksum bytes, then opcode, source, status, payload, and a 16-bit checksum with its high byte
 * first. readPreamble parses an image's first packet at the fixed offsets that packetsFor writes.
 * buildPacket and packetsFor produce the scanner's side: packetsFor splits an image into payloads
 * and passes each one through buildPacket. formatFromCode and formatCharacter map between the
 * preamble's format byte and ImageFormat.
 */
#include "imaging/packet.h"

#include <algorithm>

namespace veltrix::imaging {

namespace {
uint32_t be32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 |
         static_cast<uint32_t>(p[2]) << 8 | p[3];
}
int be16(const uint8_t* p) { return p[0] << 8 | p[1]; }
void putBe32(std::vector<uint8_t>& v, uint32_t x) {
  for (int shift = 24; shift >= 0; shift -= 8) v.push_back(static_cast<uint8_t>(x >> shift));
}
}  // namespace

// Adding the bytes and the result wraps to zero mod 65536. For example, the acknowledgement 04 D0
// 04 00 sums to 0xD8, and its negation gives FF 28, the last two bytes of kAckPacket.
uint16_t packetChecksum(const uint8_t* bytes, std::size_t n) {
  uint16_t sum = 0;
  for (std::size_t i = 0; i < n; ++i) sum = static_cast<uint16_t>(sum + bytes[i]);
  return static_cast<uint16_t>(-sum);
}

bool checksumValid(const uint8_t* packet, std::size_t n) {
  // The length byte must match the buffer exactly: n is L + 2, so a truncated or padded packet is
  // rejected before any checksum is computed.
  if (n < 3 || packet[0] + 2u != n) return false;
  const uint16_t sum = packetChecksum(packet, n - 2);
  return packet[n - 2] == (sum >> 8) && packet[n - 1] == (sum & 0xFF);
}

ImageFormat formatFromCode(uint8_t code) {
  switch (code) {
    // Both the character and the plain number are accepted, because the format byte arrives in
    // either form depending on the opcode.
    case '1':
    case 1:
      return ImageFormat::Jpeg;
    case '3':
    case 3:
      return ImageFormat::Bmp;
    case '4':
    case 4:
      return ImageFormat::Tiff;
    default:
      return ImageFormat::Unknown;
  }
}

uint8_t formatCharacter(ImageFormat f) {
  switch (f) {
    case ImageFormat::Jpeg:
      return '1';
    case ImageFormat::Bmp:
      return '3';
    case ImageFormat::Tiff:
      return '4';
    case ImageFormat::Unknown:
      break;
  }
  return '0';
}

std::optional<Preamble> readPreamble(const uint8_t* packet, std::size_t n) {
  if (n < 6) return std::nullopt;
  const std::size_t end = n - 2;  // the data ends before the checksum
  Preamble p;
  p.opcode = packet[1];
  // For 0xF3 the layout is code type at 4, format at 5, a zero at 6, size at 7 to 10 and data from
  // 11. Only a decoder-sourced 'i' capture counts as an image.
  if (p.opcode == kDecodeData) {
    if (end < static_cast<std::size_t>(kDecodeDataStart)) return std::nullopt;
    if (packet[2] != kSourceDecoder || packet[4] != kSignatureCodeType) return std::nullopt;
    p.formatCode = packet[5];
    p.totalSize = be32(packet + 7);
    p.dataStart = kDecodeDataStart;
  } else if (p.opcode == kPictureData || p.opcode == kVideoFrameData) {
    // The layout here is size at 4 to 7, width at 8, height at 10, format at 12, a zero at 13 and
    // data from 14.
    if (end < static_cast<std::size_t>(kPictureDataStart)) return std::nullopt;
    p.totalSize = be32(packet + 4);
    p.width = be16(packet + 8);
    p.height = be16(packet + 10);
    p.formatCode = packet[12];
    p.dataStart = kPictureDataStart;
  } else {
    return std::nullopt;
  }
  p.format = formatFromCode(p.formatCode);
  return p;
}

std::vector<uint8_t> buildPacket(uint8_t opcode, uint8_t source, uint8_t status,
                                 const uint8_t* payload, std::size_t n) {
  std::vector<uint8_t> p;
  p.reserve(n + 6);
  // L counts the four header bytes plus the payload. With at most 251 payload bytes, which is what
  // packetsFor allows, L stays within one byte.
  p.push_back(static_cast<uint8_t>(n + 4));
  p.push_back(opcode);
  p.push_back(source);
  p.push_back(status);
  p.insert(p.end(), payload, payload + n);
  const uint16_t sum = packetChecksum(p.data(), p.size());
  p.push_back(static_cast<uint8_t>(sum >> 8));
  p.push_back(static_cast<uint8_t>(sum & 0xFF));
  return p;
}

std::vector<std::vector<uint8_t>> packetsFor(const ImageToSend& image, std::size_t chunk) {
  const bool decode = image.opcode == kDecodeData;
  std::vector<uint8_t> preamble;
  const uint32_t size =
      image.announcedSize ? image.announcedSize : static_cast<uint32_t>(image.bytes.size());
  if (decode) {
    preamble = {static_cast<uint8_t>(kSignatureCodeType), image.formatCode, 0};
    putBe32(preamble, size);
  } else {
    putBe32(preamble, size);
    preamble.push_back(static_cast<uint8_t>(image.width >> 8));
    preamble.push_back(static_cast<uint8_t>(image.width));
    preamble.push_back(static_cast<uint8_t>(image.height >> 8));
    preamble.push_back(static_cast<uint8_t>(image.height));
    preamble.push_back(image.formatCode);
    preamble.push_back(0);
  }
  // Later packets repeat nothing but, for 0xF3, the code type byte before their data.
  const std::size_t laterHead = decode ? 1 : 0;
  // 251 is 255 minus the four header bytes. The first packet gives 244 data bytes for 0xF3 (a
  // 7-byte preamble) and 241 for pictures (10 bytes).
  const std::size_t firstRoom = 251 - preamble.size();
  const std::size_t laterRoom = 251 - laterHead;
  std::vector<std::vector<uint8_t>> packets;
  std::size_t at = 0;
  const auto& data = image.bytes;
  bool first = true;
  // The loop is do-while, so an empty image still yields one packet that carries the preamble.
  do {
    std::size_t room = first ? firstRoom : laterRoom;
    if (chunk > 0) room = std::min(room, chunk);
    const std::size_t k = std::min(room, data.size() - at);
    std::vector<uint8_t> payload = first ? preamble : std::vector<uint8_t>{};
    if (!first && decode) payload.push_back(static_cast<uint8_t>(kSignatureCodeType));
    payload.insert(payload.end(), data.begin() + static_cast<std::ptrdiff_t>(at),
                   data.begin() + static_cast<std::ptrdiff_t>(at + k));
    at += k;
    // kStatusMore is set on every packet except the last, which is how the receiver knows where
    // the image ends.
    const uint8_t status = at < data.size() ? kStatusMore : 0;
    packets.push_back(
        buildPacket(image.opcode, kSourceDecoder, status, payload.data(), payload.size()));
    first = false;
  } while (at < data.size());
  return packets;
}

}  // namespace veltrix::imaging
