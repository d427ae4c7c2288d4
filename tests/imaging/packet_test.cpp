/*
 * Tests the framing of scanner image packets: the checksum, how packets are built and read, the
 * preamble carried by the first packet of an image, and how an image is split into packets. In the
 * layout these tests read, a packet holds a length byte, an opcode, a source and a status, then
 * its data and a big-endian 16-bit checksum. packetsFor splits an ImageToSend into packets;
 * readPreamble, together with a splice of the payloads, must recover the original sizes and bytes.
 */
#include "imaging/packet.h"

#include <gtest/gtest.h>

namespace veltrix::imaging {
namespace {

TEST(ImagePacket, ChecksumTable) {
  struct Case {
    int line;
    std::vector<uint8_t> bytes;  // L and the bytes up to the checksum
    uint16_t sum;
  };
  // The checksum is the two's complement of the byte sum modulo 0x10000. For the acknowledge, 0x04
  // + 0xD0 + 0x04 + 0x00 = 0xD8, and 0x10000 - 0xD8 = 0xFF28.
  const Case cases[] = {
      {__LINE__, {0x04, 0xD0, 0x04, 0x00}, 0xFF28},        // the acknowledge
      {__LINE__, {0x05, 0xD1, 0x04, 0x00, 0x01}, 0xFF25},  // the negative acknowledge
      {__LINE__, {0x00}, 0x0000},                          // -0 is 0
      {__LINE__, {0x01}, 0xFFFF},
      {__LINE__, std::vector<uint8_t>(255, 0xFF), static_cast<uint16_t>(-(255 * 255))},
      {__LINE__, std::vector<uint8_t>(258, 0xFF), static_cast<uint16_t>(-(258 * 255))},  // wraps
  };
  for (const Case& c : cases) {
    EXPECT_EQ(packetChecksum(c.bytes.data(), c.bytes.size()), c.sum) << "line " << c.line;
  }
  // checksumValid must accept the constant acknowledge and negative acknowledge packets as they
  // stand.
  EXPECT_TRUE(checksumValid(kAckPacket.data(), kAckPacket.size()));
  EXPECT_TRUE(checksumValid(kNakPacket.data(), kNakPacket.size()));
  // Packets built from their parts must equal the constants byte for byte; the NAK carries a
  // single data byte, 1.
  EXPECT_EQ(buildPacket(kAcknowledge, kSourceHost, 0, nullptr, 0),
            std::vector<uint8_t>(kAckPacket.begin(), kAckPacket.end()));
  const uint8_t one = 1;
  EXPECT_EQ(buildPacket(kNegativeAcknowledge, kSourceHost, 0, &one, 1),
            std::vector<uint8_t>(kNakPacket.begin(), kNakPacket.end()));
}

TEST(ImagePacket, ChecksumRefusesEveryDamage) {
  const auto good =
      buildPacket(kPictureData, 0, kStatusMore, reinterpret_cast<const uint8_t*>("abcd"), 4);
  // 0x08 + 0xB1 + 0x02 + "abcd" = 0x245
  EXPECT_EQ(good[8] << 8 | good[9], 0x10000 - 0x245);
  ASSERT_TRUE(checksumValid(good.data(), good.size()));
  // Flipping one bit in any byte, the checksum bytes included, must be caught.
  for (std::size_t i = 0; i < good.size(); ++i) {
    auto bad = good;
    bad[i] ^= 0x10;
    EXPECT_FALSE(checksumValid(bad.data(), bad.size())) << "byte " << i;
  }
  // A length byte that disagrees with the size passed in fails the check even though the bytes
  // themselves are unchanged.
  EXPECT_FALSE(checksumValid(good.data(), good.size() - 1)) << "L disagrees with the length";
  EXPECT_FALSE(checksumValid(good.data(), 2));
}

TEST(ImagePacket, PreambleTable) {
  struct Case {
    int line;
    ImageToSend image;
    bool read;
    uint32_t size;
    int width, height, dataStart;
    ImageFormat format;
  };
  // When the size field of ImageToSend is 0, the preamble reports the length of the data (600). A
  // nonzero value is reported as given, even when it exceeds the data sent.
  const std::vector<uint8_t> data(600, 0x5A);
  // Picture format codes are ASCII digits ('1' JPEG, '3' BMP, '4' TIFF, anything else Unknown),
  // while decode data uses the plain numbers 1 and 3. Decode data starts its image at byte 11
  // instead of 14.
  const Case cases[] = {
      {__LINE__,
       {kPictureData, data, 640, 480, '1', 0},
       true,
       600,
       640,
       480,
       14,
       ImageFormat::Jpeg},
      {__LINE__,
       {kVideoFrameData, data, 160, 120, '1', 0},
       true,
       600,
       160,
       120,
       14,
       ImageFormat::Jpeg},
      {__LINE__, {kPictureData, data, 1, 2, '3', 70000}, true, 70000, 1, 2, 14, ImageFormat::Bmp},
      {__LINE__, {kPictureData, data, 0, 0, '4', 0}, true, 600, 0, 0, 14, ImageFormat::Tiff},
      {__LINE__, {kPictureData, data, 0, 0, '9', 0}, true, 600, 0, 0, 14, ImageFormat::Unknown},
      {__LINE__, {kDecodeData, data, 0, 0, 1, 0}, true, 600, 0, 0, 11, ImageFormat::Jpeg},
      {__LINE__,
       {kDecodeData, data, 0, 0, 3, 12345678},
       true,
       12345678,
       0,
       0,
       11,
       ImageFormat::Bmp},
  };
  for (const Case& c : cases) {
    const auto packets = packetsFor(c.image);
    ASSERT_FALSE(packets.empty());
    const auto p = readPreamble(packets[0].data(), packets[0].size());
    ASSERT_EQ(p.has_value(), c.read) << "line " << c.line;
    EXPECT_EQ(p->totalSize, c.size) << "line " << c.line;
    EXPECT_EQ(p->width, c.width) << "line " << c.line;
    EXPECT_EQ(p->height, c.height) << "line " << c.line;
    EXPECT_EQ(p->dataStart, c.dataStart) << "line " << c.line;
    EXPECT_EQ(p->format, c.format) << "line " << c.line;
  }
}

TEST(ImagePacket, BarcodeReadsAndStrangersHaveNoPreamble) {
  // A 0xF3 packet that is a barcode read (code type 'Q'), one from another source, an
  // acknowledge, and a packet too short to hold a preamble.
  const std::string read =
      "Q\x01\x00\x00\x00\x00\x05"
      "12345";
  auto barcode = buildPacket(kDecodeData, kSourceDecoder, 0,
                             reinterpret_cast<const uint8_t*>(read.data()), read.size());
  // readPreamble refuses a decode-data read whose code type is a barcode, a decode-data packet
  // from the host even when it carries the signature code type, an acknowledge, and a picture
  // packet with only three data bytes.
  EXPECT_FALSE(readPreamble(barcode.data(), barcode.size()));
  std::string sig = read;
  sig[0] = kSignatureCodeType;
  auto host = buildPacket(kDecodeData, kSourceHost, 0, reinterpret_cast<const uint8_t*>(sig.data()),
                          sig.size());
  EXPECT_FALSE(readPreamble(host.data(), host.size()));
  EXPECT_FALSE(readPreamble(kAckPacket.data(), kAckPacket.size()));
  auto shortPicture = buildPacket(kPictureData, 0, 0, reinterpret_cast<const uint8_t*>("abc"), 3);
  EXPECT_FALSE(readPreamble(shortPicture.data(), shortPicture.size()));
}

TEST(ImagePacket, PacketsCarryTheImageWhole) {
  std::vector<uint8_t> data(2000);
  // Taking i * 7 truncated to a byte gives a pattern in which any misplaced or dropped byte would
  // show in the comparison.
  for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i * 7);
  for (uint8_t opcode : {kPictureData, kDecodeData}) {
    const auto packets = packetsFor({opcode, data, 10, 10, 1, 0});
    std::vector<uint8_t> joined;
    for (std::size_t i = 0; i < packets.size(); ++i) {
      const auto& p = packets[i];
      ASSERT_TRUE(checksumValid(p.data(), p.size()));
      ASSERT_LE(p.size(), static_cast<std::size_t>(kMaxPacket));
      // Every packet except the last carries the "more" status bit.
      EXPECT_EQ((p[3] & kStatusMore) != 0, i + 1 < packets.size()) << "packet " << i;
      // In the first packet the image bytes follow the preamble. Later packets start at byte 4, or
      // at 5 for decode data, and the two checksum bytes at the end of each packet are cut off
      // here.
      const std::size_t start =
          i == 0 ? (opcode == kDecodeData ? 11 : 14) : (opcode == kDecodeData ? 5 : 4);
      joined.insert(joined.end(), p.begin() + static_cast<std::ptrdiff_t>(start), p.end() - 2);
    }
    EXPECT_EQ(joined, data) << "opcode " << int{opcode};
  }
}

}  // namespace
}  // namespace veltrix::imaging
