// The image link's framing: the packets in which a 2D imager sends pictures, signatures and
// video frames, and the acknowledgements the host answers each one with.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace veltrix::imaging {

// The capture commands; each is sent only in Active receive mode, the end of imaging always.
constexpr const char* kPictureCommand = "#@109920\r";
constexpr const char* kVideoCommand = "#@109921\r";
constexpr const char* kSignatureCommand = "#@109922\r";
constexpr const char* kEndImagingCommand = "#@109923\r";

enum Opcode : uint8_t {
  kPictureData = 0xB1,
  kVideoFrameData = 0xB4,
  kDecodeData = 0xF3,  // carries signature captures (code type 'i') and barcode reads
  kAcknowledge = 0xD0,
  kNegativeAcknowledge = 0xD1,
};
constexpr uint8_t kSourceDecoder = 0;
constexpr uint8_t kSourceHost = 4;
constexpr uint8_t kStatusMore = 0x02;  // more packets of the same image follow
constexpr char kSignatureCodeType = 'i';

constexpr std::array<uint8_t, 6> kAckPacket = {0x04, 0xD0, 0x04, 0x00, 0xFF, 0x28};
constexpr std::array<uint8_t, 7> kNakPacket = {0x05, 0xD1, 0x04, 0x00, 0x01, 0xFF, 0x25};

// The longest packet: L is one byte, then two checksum bytes.
constexpr int kMaxPacket = 255 + 2;
// Where the data of an image starts in its first and in later packets.
constexpr int kPictureDataStart = 14;
constexpr int kDecodeDataStart = 11;
constexpr int kLaterPictureDataStart = 4;
constexpr int kLaterDecodeDataStart = 5;

// The two's complement of the 16-bit sum of the bytes.
uint16_t packetChecksum(const uint8_t* bytes, std::size_t n);
// Whether the last two bytes of a whole packet (L + 2 bytes) hold its checksum, high byte first.
bool checksumValid(const uint8_t* packet, std::size_t n);

// Formats of the received file, as the preamble names them ("1", "3", "4" or 1, 3, 4).
enum class ImageFormat { Unknown, Jpeg, Bmp, Tiff };
ImageFormat formatFromCode(uint8_t code);
uint8_t formatCharacter(ImageFormat f);  // '1', '3', '4'; '0' for Unknown

// What the first packet of an image says about it.
struct Preamble {
  uint8_t opcode = 0;
  uint32_t totalSize = 0;
  int width = 0, height = 0;  // 0 for signatures, whose preamble does not carry them
  uint8_t formatCode = 0;     // as sent: a character for 0xB1/0xB4, a number for 0xF3
  ImageFormat format = ImageFormat::Unknown;
  int dataStart = 0;  // where the image data starts in this packet
};

// Reads the preamble of a whole packet (checksum included). Nothing for a packet too short to
// hold one, or a 0xF3 packet that is not a signature capture from the decoder (a barcode read).
std::optional<Preamble> readPreamble(const uint8_t* packet, std::size_t n);

// The scanner's side, for the simulator and tests: one packet with its checksum.
std::vector<uint8_t> buildPacket(uint8_t opcode, uint8_t source, uint8_t status,
                                 const uint8_t* payload, std::size_t n);

// Splits a whole image into the packets that carry it, the first with its preamble. Each packet
// carries at most `chunk` data bytes (the longest a packet can hold when 0).
struct ImageToSend {
  uint8_t opcode = kPictureData;
  std::vector<uint8_t> bytes;
  int width = 0, height = 0;
  uint8_t formatCode = '1';
  uint32_t announcedSize = 0;  // the size the preamble gives; 0: the real size
};
std::vector<std::vector<uint8_t>> packetsFor(const ImageToSend& image, std::size_t chunk = 0);

}  // namespace veltrix::imaging
