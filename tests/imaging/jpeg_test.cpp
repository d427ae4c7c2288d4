// JPEG to BMP: the header as the file format gives it, and the palette and pixels byte for
// byte against libjpeg-turbo's own djpeg.
#include "imaging/jpeg.h"

#include <gtest/gtest.h>

#include "declared_size.h"
#include "sim/imaging.h"
#include "support/support.h"

namespace veltrix::imaging {
namespace {

// Reads a little-endian 32-bit field at `at`. The top byte is widened to uint32_t before the shift
// because a uint8_t promotes to int, and shifting a value of 0x80 or more left by 24 would
// overflow that int. Bounds are not checked, so callers must keep `at + 3` inside the vector.
uint32_t le32(const std::vector<uint8_t>& b, std::size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}
// Little-endian 16-bit read, used here for the plane count and the bit depth in the BMP info
// header.
uint16_t le16(const std::vector<uint8_t>& b, std::size_t at) {
  return static_cast<uint16_t>(b[at] | b[at + 1] << 8);
}

TEST(JpegToBmp, MatchesDjpegForGreyAndColourPictures) {
  struct Case {
    int components, width, height;
  };
  // Odd widths need row padding: 101 grey bytes pad to 104, 101 x 3 = 303 to 304.
  for (const Case& c : {Case{1, 101, 37}, Case{3, 101, 37}, Case{3, 64, 48}, Case{1, 17, 16}}) {
    SCOPED_TRACE(std::to_string(c.components) + " components, " + std::to_string(c.width) + " x " +
                 std::to_string(c.height));
    test::TempDir dir;
    const auto jpeg = sim::generatedJpeg(c.width, c.height, 3, c.components);
    const std::string in = dir.file("in.jpg"), ref = dir.file("ref.bmp");
    // The converter works on the bytes in memory; the same bytes are written to in.jpg only so
    // that djpeg can read them later.
    test::spit(in, std::string(jpeg.begin(), jpeg.end()));
    const Result<Bmp> bmp = convertJpegToBmp(jpeg);
    ASSERT_TRUE(bmp.ok()) << bmp.message();
    const auto& b = bmp->bytes;

    // Each BMP row is padded to a multiple of four bytes, so for 101 colour pixels (303 + 3) / 4 *
    // 4 = 304.
    const std::size_t stride = (static_cast<std::size_t>(c.width) * c.components + 3) / 4 * 4;
    // Pixel data follows the 14-byte file header and the 40-byte info header. For 8-bit grey a
    // 256-entry palette of 4 bytes each also comes first: 14 + 40 + 1024 = 1078.
    const uint32_t offset = c.components == 1 ? 1078 : 54;
    EXPECT_EQ(b[0], 'B');
    EXPECT_EQ(b[1], 'M');
    EXPECT_EQ(le32(b, 2), offset + stride * c.height) << "file size";
    EXPECT_EQ(b.size(), offset + stride * c.height);
    EXPECT_EQ(le32(b, 6), 0u);
    EXPECT_EQ(le32(b, 10), offset);
    EXPECT_EQ(le32(b, 14), 40u);
    EXPECT_EQ(le32(b, 18), static_cast<uint32_t>(c.width));
    // A positive height means the rows are stored bottom-up.
    EXPECT_EQ(le32(b, 22), static_cast<uint32_t>(c.height));
    EXPECT_EQ(le16(b, 26), 1);
    EXPECT_EQ(le16(b, 28), 8 * c.components);
    EXPECT_EQ(le32(b, 30), 0u) << "no compression";
    EXPECT_EQ(le32(b, 34), static_cast<uint32_t>(c.width * c.height * c.components));
    // Bytes 38 to 53 hold the two resolutions and the two palette colour counts, and all of them
    // must be zero.
    for (std::size_t i = 38; i < 54; ++i) EXPECT_EQ(b[i], 0) << "header byte " << i;

    // djpeg's -bmp output is the reference. Only bytes from 54 on are compared, so header fields
    // that djpeg fills differently do not matter, but its palette and rows must match exactly.
    const auto djpeg = test::runCommand("djpeg -bmp -outfile " + ref + " " + in);
    ASSERT_EQ(djpeg.exitCode, 0) << djpeg.err;
    const std::string r = test::slurp(ref);
    const std::vector<uint8_t> reference(r.begin(), r.end());
    // The data offsets must agree first; otherwise the comparison from byte 54 would set a palette
    // against pixel rows.
    ASSERT_EQ(le32(reference, 10), offset);
    ASSERT_EQ(reference.size(), b.size());
    EXPECT_TRUE(std::equal(b.begin() + 54, b.end(), reference.begin() + 54))
        << "palette and rows differ from djpeg's";
  }
}

TEST(JpegToBmp, BrokenInputIsAnErrorNotACrash) {
  const auto jpeg = sim::generatedJpeg(64, 48, 1);
  // Each of these inputs must be refused with a message: an empty buffer, an SOI marker followed
  // by a lone 0xFF, the first 20 bytes of a valid picture, and a BMP signature.
  const std::vector<std::vector<uint8_t>> inputs = {
      {},
      {0xFF, 0xD8, 0xFF},
      std::vector<uint8_t>(jpeg.begin(), jpeg.begin() + 20),
      {'B', 'M', 0, 0},
  };
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    const Result<Bmp> r = convertJpegToBmp(inputs[i]);
    EXPECT_FALSE(r.ok()) << "input " << i;
    EXPECT_FALSE(r.message().empty()) << "input " << i;
  }
}

TEST(JpegToBmp, FramesAreBottomUpBgr) {
  // A picture whose top half is red and bottom half blue.
  std::vector<uint8_t> rgb(16 * 16 * 3);
  // Only red (p[0]) and blue (p[2]) are set; green stays zero because the vector starts
  // zero-filled.
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      uint8_t* p = &rgb[static_cast<std::size_t>((y * 16 + x) * 3)];
      p[0] = y < 8 ? 255 : 0;
      p[2] = y < 8 ? 0 : 255;
    }
  const auto jpeg = encodeJpeg(rgb.data(), 16, 16, 3, 95);
  DibFrame f;
  const Status st = decodeJpegToDib(jpeg.data(), jpeg.size(), f);
  ASSERT_TRUE(st) << st.message;
  // 16 pixels x 3 bytes = 48, already a multiple of four, so the rows carry no padding.
  EXPECT_EQ(f.stride, 48u);
  const uint8_t* firstRow = f.pixels.data();  // the bottom of the picture: blue
  // The pixels are stored blue, green, red, so index 0 is blue. The wide bounds leave room for
  // JPEG loss at quality 95.
  EXPECT_GT(firstRow[0], 200);
  EXPECT_LT(firstRow[2], 50);
  const uint8_t* lastRow = f.pixels.data() + 15 * f.stride;  // the top: red
  EXPECT_LT(lastRow[0], 50);
  EXPECT_GT(lastRow[2], 200);
}

TEST(JpegToBmp, DeclaredSizeIsCheckedBeforeAnythingIsAllocated) {
  // A few kilobytes may declare gigapixels: the header decides, before the rows exist.
  const auto small = sim::generatedJpeg(64, 48, 1);
  struct Case {
    int width, height;
    uint64_t maxPixels;
    bool ok;
    const char* says;
  };
  for (const Case& c : {Case{65500, 65500, kDefaultMaxPixels, false, "65500 x 65500 pixels"},
                        Case{64, 48, 64 * 48 - 1, false, "limit of 3071 pixels"},
                        Case{64, 48, 64 * 48, true, ""}}) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) + " within " +
                 std::to_string(c.maxPixels));
    // declaringSize gives the small picture a different declared size, and readJpegHeader must
    // report that declared size rather than the amount of data actually present.
    const auto jpeg = veltrix::test::declaringSize(small, c.width, c.height);
    const Result<JpegHeader> header = readJpegHeader(jpeg.data(), jpeg.size());
    ASSERT_TRUE(header.ok()) << header.message();
    EXPECT_EQ(header->width, c.width);
    EXPECT_EQ(header->height, c.height);
    EXPECT_EQ(header->components, 3);
    DecodeLimits limits;
    limits.maxPixels = c.maxPixels;
    const Result<Bmp> r = convertJpegToBmp(jpeg, limits);
    EXPECT_EQ(r.ok(), c.ok) << r.message();
    EXPECT_EQ(passesLimits(jpeg.data(), jpeg.size(), limits), !c.ok);
    EXPECT_NE(r.message().find(c.says), std::string::npos) << r.message();
  }
}

TEST(JpegToBmp, HeaderCheckReadsTheSizeLibjpegDecodes) {
  // Oddities libjpeg reads past before the frame header: the check must find the same size.
  const auto jpeg = sim::generatedJpeg(40, 30, 1);
  const std::vector<std::vector<uint8_t>> before = {
      {},
      {0x12, 0xFF, 0x00, 0x34},  // garbage with a stuffed 0xFF between markers
      {0xFF, 0xE1, 0x00, 0x01},  // a segment whose length is below the 2 bytes it counts
      {0xFF, 0xFF, 0xFF, 0xFE, 0x00, 0x04, 0xFF, 0xD9},  // fill bytes, a comment holding EOI
  };
  for (std::size_t i = 0; i < before.size(); ++i) {
    SCOPED_TRACE("case " + std::to_string(i));
    // The extra bytes are spliced in directly after the two-byte SOI marker, ahead of every other
    // segment. Case 0 leaves the file unchanged.
    std::vector<uint8_t> odd(jpeg.begin(), jpeg.begin() + 2);
    odd.insert(odd.end(), before[i].begin(), before[i].end());
    odd.insert(odd.end(), jpeg.begin() + 2, jpeg.end());
    const Result<Bmp> bmp = convertJpegToBmp(odd);
    ASSERT_TRUE(bmp.ok()) << bmp.message();
    const Result<JpegHeader> header = readJpegHeader(odd.data(), odd.size());
    ASSERT_TRUE(header.ok()) << header.message();
    // The header check agrees with libjpeg when its width and height equal the ones libjpeg wrote
    // into the BMP info header.
    EXPECT_EQ(header->width, static_cast<int>(le32(bmp->bytes, 18)));
    EXPECT_EQ(header->height, static_cast<int>(le32(bmp->bytes, 22)));
  }
}

TEST(JpegToBmp, FramesLargerThanAScannerSendsAreRefused) {
  const auto small = sim::generatedJpeg(64, 48, 1);
  struct Case {
    int width, height;
    bool ok;
  };
  // The largest picture a scanner sends, with its margin, still decodes (grey past the data).
  for (const Case& c :
       {Case{kScannerMaxWidth, kScannerMaxHeight, true}, Case{kScannerMaxWidth + 1, 16, false},
        Case{16, kScannerMaxHeight + 1, false}, Case{20000, 20000, false}}) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    const auto jpeg = veltrix::test::declaringSize(small, c.width, c.height);
    DibFrame f;
    const Status st = decodeJpegToDib(jpeg.data(), jpeg.size(), f);
    // The limits are inclusive: the maximum width and height themselves decode, and one more pixel
    // in either dimension is refused.
    EXPECT_EQ(st.ok, c.ok) << st.message;
    if (!c.ok) {
      EXPECT_NE(st.message.find("larger than a scanner sends"), std::string::npos) << st.message;
      // An empty pixel vector shows that the refusal came from the header, before the frame buffer
      // was sized.
      EXPECT_TRUE(f.pixels.empty()) << "nothing allocated";
    }
  }
}

TEST(JpegToBmp, TruncatedPictureDecodesWithLibjpegsWarning) {
  const auto whole = sim::generatedJpeg(160, 120, 2);
  const Result<Bmp> sound = convertJpegToBmp(whole);
  ASSERT_TRUE(sound.ok()) << sound.message();
  // A whole file leaves the warning empty; only libjpeg's warning text marks a file that was cut
  // short.
  EXPECT_EQ(sound->warning, "");

  // Cutting the file at half its length loses later scan data but keeps the headers, so libjpeg
  // still knows the full picture size.
  const std::vector<uint8_t> half(whole.begin(), whole.begin() + whole.size() / 2);
  const Result<Bmp> cut = convertJpegToBmp(half);
  ASSERT_TRUE(cut.ok()) << cut.message();
  EXPECT_NE(cut->warning.find("Premature end of JPEG file"), std::string::npos) << cut->warning;
  EXPECT_EQ(cut->bytes.size(), sound->bytes.size()) << "the whole picture, its lower part grey";
}

}  // namespace
}  // namespace veltrix::imaging
