// The apply decision: which downloaded bytes differ from what a read found, and the settings
// fingerprint.
#include "device/compare.h"

#include <gtest/gtest.h>

#include <string>

#include "base/sha256.h"
#include "device/multicode.h"
#include "support/support.h"

namespace veltrix {
namespace {

using test::fresh;

// What a scanner holds after a download of `d`: the checksums written.
Document downloaded(Document d) {
  d.block.writeChecksums(d.blockLength());
  return d;
}

TEST(CompareDownload, CountsOnlyTheBytesADownloadWrites) {
  const Document want = fresh(5);
  EXPECT_FALSE(compareDownload(want, downloaded(want)).differs());

  // A setting that differs, and the checksums with it.
  Document held = downloaded(want);
  held.block[95] ^= 0x01;
  const auto c = compareDownload(want, held);
  ASSERT_TRUE(c.differs());
  EXPECT_EQ(c.blockBytes.front(), 95);
  EXPECT_FALSE(c.regions);

  // Checksums the scanner lacks are a difference: the download would write them.
  held = downloaded(want);
  held.block[510] ^= 0xFF;
  EXPECT_EQ(compareDownload(want, held).blockBytes, std::vector<int>{510});

  // The driver-licence lines travel only with the extended flag the read's gates chose; bytes
  // beyond the block length never travel.
  Document plain = want, extended = want;
  plain.extendedBlock = false;
  extended.extendedBlock = true;
  held = downloaded(plain);
  held.block[800] ^= 0xFF;
  held.block[1100] ^= 0xFF;
  EXPECT_FALSE(compareDownload(extended, held).differs());
  held = downloaded(extended);
  held.block[800] ^= 0xFF;
  EXPECT_EQ(compareDownload(plain, held).blockBytes, std::vector<int>{800});
}

TEST(CompareDownload, RegionsCompareAsTheMulticodeCommandSendsThem) {
  Document want = fresh(13);
  Document held = downloaded(want);
  want.extra[kRegionLeft] = 10;
  want.extra[kRegionRight] = 40;
  want.extra[kRegionBottom] = 40;
  want.extra[kRegionTop] = 10;
  auto c = compareDownload(want, held);
  EXPECT_TRUE(c.regions);
  EXPECT_TRUE(c.blockBytes.empty());
  // What a read of those regions gives back is the same command.
  decodeMulticodeReply(encodeMulticodeBody(want.extra), held.extra);
  EXPECT_FALSE(compareDownload(want, held).differs());
}

TEST(Sha256, KnownDigests) {
  const struct {
    std::string in, digest;
  } cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      // 56 bytes: the length no longer fits the first padding chunk.
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {std::string(1000, 'a'), "41edece42d63e8d9bf515a9ba6932e1c20cbc9f5a5d134645adb5db1b9737ea3"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(sha256Hex(reinterpret_cast<const uint8_t*>(c.in.data()), c.in.size()), c.digest)
        << c.in.size();
}

}  // namespace
}  // namespace veltrix
