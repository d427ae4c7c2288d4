// The 514-byte multicode read reply parser on arbitrary bytes: the regions it yields stay in
// range, and encoding them gives a body that parses back to the same regions when every
// region in use comes first.
#include <string_view>

#include "device/multicode.h"
#include "fuzz_support.h"

using namespace veltrix;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view reply(reinterpret_cast<const char*>(data), size);
  ExtraBlock extra;
  extra.fill(0xAA);
  decodeMulticodeReply(reply, extra);
  for (int k = 0; k < kRegionCount; ++k) {
    const auto at = static_cast<std::size_t>(k);
    for (int g : {kRegionLeft, kRegionTop, kRegionRight, kRegionBottom})
      fuzz::check(extra[static_cast<std::size_t>(g) + at] <= 100, "edges are percentages");
    fuzz::check(extra[kRegionCodeType + at] < kMulticodeCodeTypes, "code types are 0..40");
  }
  // Written and read again (packed from region 0, as the scanner keeps them).
  ExtraBlock packed{};
  int used = 0;
  for (int k = 0; k < kRegionCount; ++k) {
    if (!regionInUse(extra, k)) continue;
    for (int g : {kRegionLeft, kRegionTop, kRegionRight, kRegionBottom, kRegionCodeType})
      packed[static_cast<std::size_t>(g + used)] = extra[static_cast<std::size_t>(g + k)];
    ++used;
  }
  ExtraBlock back;
  decodeMulticodeReply(encodeMulticodeBody(packed), back);
  fuzz::check(back == packed, "regions survive the write command's body");
  return 0;
}
