// The Barcode.prn reader of sheetwright on arbitrary text; what it accepts must split into
// 2D pieces that give the data back in order.
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "printer/prn_format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const veltrix::Result<sheetwright::Sheet> r = sheetwright::parseSheet(text);
  if (!r) {
    // "<line>: <reason>", the line counted from 1.
    const std::string& m = r.message();
    const std::size_t colon = m.find(": ");
    veltrix::fuzz::check(colon != std::string::npos && colon > 0 && m[0] != '0' &&
                             m.find_first_not_of("0123456789") == colon && m.size() > colon + 2,
                         "a refusal names its line and reason");
    return 0;
  }
  const sheetwright::Sheet& sheet = *r;
  for (const auto* t : sheet.tokens()) {
    veltrix::fuzz::check(!t->data.empty(), "no token without data");
    veltrix::fuzz::check(t->data.find_first_of("<>\r\n") == std::string::npos,
                         "token data holds no brackets or line ends");
  }
  for (std::size_t max : {1u, 7u, 300u}) {
    std::string joined;
    for (const auto& piece : sheetwright::splitForQr(sheet, max)) {
      veltrix::fuzz::check(!piece.empty() && piece.size() <= max, "pieces fit one code");
      joined += piece;
    }
    veltrix::fuzz::check(joined == sheet.allData(), "pieces give the data back in order");
  }
  return 0;
}
