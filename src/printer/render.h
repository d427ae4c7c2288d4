// Lays a parsed Barcode.prn out on pages: title, user title, group headers and one Code 128
// barcode per token with its caption, or the tokens' data in QR Codes for the 2D directive.
#pragma once

#include <string>
#include <vector>

#include "printer/prn_format.h"

namespace sheetwright {

enum class Paper { A4, Letter };

struct Rendered {
  int pages = 0;
  std::vector<std::string> files;  // PNG pages written
};

// The characters one QR Code of the sheet carries at most.
constexpr std::size_t kQrPieceChars = 1000;

// Needs a QGuiApplication (fonts); no display is used.
veltrix::Result<Rendered> renderPdf(const Sheet& sheet, const std::string& path, Paper paper);
// One PNG per page, "page-1.png" and up, in `folder` (created if missing), each written whole
// or not at all; no page may replace the file `keep` (the sheet being rendered). On failure
// the pages of this run are removed again.
veltrix::Result<Rendered> renderPng(const Sheet& sheet, const std::string& folder, Paper paper,
                                    const std::string& keep = {}, int dpi = 300);

}  // namespace sheetwright
