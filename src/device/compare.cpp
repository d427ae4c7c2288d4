#include "device/compare.h"

#include "device/multicode.h"
#include "device/protocol.h"

namespace veltrix {

DownloadComparison compareDownload(const Document& want, const Document& held) {
  // The download runs the same firmware gates as the read did, so the scanner's flags decide
  // the block length and the lines that travel.
  Document sent = want;
  sent.extendedBlock = held.extendedBlock;
  sent.largeBlock = held.largeBlock;
  const int length = sent.blockLength();
  sent.block.writeChecksums(length);
  DownloadComparison out;
  for (int i = 0; i < length; ++i) {
    if (!lineTransferred(i / 16, sent.extendedBlock)) continue;
    const auto at = static_cast<std::size_t>(i);
    if (sent.block[at] != held.block[at]) out.blockBytes.push_back(i);
  }
  out.regions = encodeMulticodeBody(sent.extra) != encodeMulticodeBody(held.extra);
  return out;
}

}  // namespace veltrix
