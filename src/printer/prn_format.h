// The Barcode.prn file as the sheet printer reads it: a title line, an optional
// "%Print 2D Barcode%" directive, an optional "{user title}", then group headers and lines of
// setup tokens, each token being its data followed by a caption in angle brackets.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"

namespace sheetwright {

// The largest Barcode.prn the printer takes in.
inline constexpr std::size_t kMaxSheetBytes = 1u << 20;

struct Token {
  std::string data;     // what the barcode carries
  std::string caption;  // the human-readable text, without a sequence prefix
  int sequence = 0;     // the "%03d." prefix of numbered sheets (1000 and on: four digits or
                        // more), 0 when there is none
  int line = 0;         // 1-based line of the file
};

// One printable item in file order: a group header or a token.
struct Item {
  enum class Kind { Header, Token };
  Kind kind = Kind::Token;
  std::string header;
  Token token;
};

struct Sheet {
  std::string title;
  std::string userTitle;
  bool twoD = false;
  std::vector<Item> items;

  std::vector<const Token*> tokens() const;
  // The data of every token, in order, run together (what the 2D codes carry).
  std::string allData() const;
};

// The sheet, or why the file cannot be printed led by the line it is on ("2: text after the
// last token").
veltrix::Result<Sheet> parseSheet(std::string_view text);

// Splits the tokens' data into pieces of at most `maxChars` characters for one 2D code each,
// cutting between tokens where it can; the pieces run together give the data back in order.
std::vector<std::string> splitForQr(const Sheet& sheet, std::size_t maxChars);

}  // namespace sheetwright
