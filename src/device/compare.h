// What a settings download would change on a scanner, from what a read found there: the
// decision of an idempotent apply (write only when something differs) and of its verify.
#pragma once

#include <vector>

#include "model/document.h"

namespace veltrix {

struct DownloadComparison {
  std::vector<int> blockBytes;  // block offsets whose downloaded byte differs from the scanner's
  bool regions = false;         // the multicode regions the download sends differ
  bool differs() const { return regions || !blockBytes.empty(); }
};

// Compares the bytes a download of `want` would send with those of `held`, a document a read
// session filled from the scanner. Only what a download writes counts: the transferred lines
// of the block length that the firmware gates of `held`'s session chose, with the checksums the
// download writes, and the regions as the multicode command sends them. `held` must have
// started as a copy of `want` (or `want` as a copy of it): a read keeps the bytes and regions
// it does not transfer, so they compare equal.
DownloadComparison compareDownload(const Document& want, const Document& held);

}  // namespace veltrix
