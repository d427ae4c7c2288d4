#include "printer/prn_format.h"

#include <cctype>

namespace sheetwright {

namespace {

bool blank(std::string_view s) {
  for (char c : s)
    if (!std::isspace(static_cast<unsigned char>(c))) return false;
  return true;
}

// "012.Caption" -> sequence 12 and "Caption". The writer pads to three digits and goes on
// counting past 999 ("1000."), so three digits or more followed by "." are a sequence.
void splitSequence(std::string_view caption, Token& t) {
  std::size_t n = 0;
  while (n < caption.size() && std::isdigit(static_cast<unsigned char>(caption[n]))) ++n;
  if (n >= 3 && n <= 9 && n < caption.size() && caption[n] == '.') {
    t.sequence = std::stoi(std::string(caption.substr(0, n)));
    caption.remove_prefix(n + 1);
  }
  t.caption = std::string(caption);
}

// Reads the tokens of one line; an error text when the line is not a run of tokens.
std::string parseTokens(std::string_view line, int lineNo, std::vector<Item>& out) {
  std::size_t at = 0;
  while (at < line.size()) {
    if (blank(line.substr(at))) break;
    const std::size_t open = line.find('<', at);
    if (open == std::string_view::npos) return "text after the last token";
    const std::string_view data = line.substr(at, open - at);
    if (data.empty() || blank(data)) return "a token with empty data";
    if (data.find('>') != std::string_view::npos) return "\">\" without \"<\"";
    const std::size_t close = line.find('>', open + 1);
    if (close == std::string_view::npos) return "a caption without its closing \">\"";
    const std::string_view caption = line.substr(open + 1, close - open - 1);
    if (caption.find('<') != std::string_view::npos) return "\"<\" inside a caption";
    Item item;
    item.kind = Item::Kind::Token;
    item.token.data = std::string(data);
    item.token.line = lineNo;
    splitSequence(caption, item.token);
    out.push_back(std::move(item));
    at = close + 1;
  }
  return {};
}

}  // namespace

std::vector<const Token*> Sheet::tokens() const {
  std::vector<const Token*> out;
  for (const Item& i : items)
    if (i.kind == Item::Kind::Token) out.push_back(&i.token);
  return out;
}

std::string Sheet::allData() const {
  std::string out;
  for (const Token* t : tokens()) out += t->data;
  return out;
}

veltrix::Result<Sheet> parseSheet(std::string_view text) {
  const auto refused = [](int line, const std::string& why) {
    return veltrix::Status::failed(std::to_string(line) + ": " + why);
  };
  Sheet sheet;
  std::vector<std::string_view> lines;
  // Lines end with CR LF as the writer makes them; a lone CR or LF ends a line too, so that no
  // line end is ever taken into a barcode's data.
  for (std::size_t at = 0; at <= text.size();) {
    std::size_t end = text.find_first_of("\r\n", at);
    if (end == std::string_view::npos) end = text.size();
    lines.push_back(text.substr(at, end - at));
    at = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
  }
  while (!lines.empty() && blank(lines.back())) lines.pop_back();
  if (lines.empty()) return refused(1, "the file is empty");
  if (lines[0].find_first_of("<>") != std::string_view::npos || blank(lines[0]))
    return refused(1, "the first line is not a sheet title");
  sheet.title = std::string(lines[0]);
  bool sawToken = false;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::string_view line = lines[i];
    const int lineNo = static_cast<int>(i + 1);
    if (blank(line)) continue;
    if (!sawToken && line == "%Print 2D Barcode%") {
      sheet.twoD = true;
      continue;
    }
    if (!sawToken && line.size() >= 2 && line.front() == '{' && line.back() == '}') {
      sheet.userTitle = std::string(line.substr(1, line.size() - 2));
      continue;
    }
    if (line.find_first_of("<>") == std::string_view::npos) {
      Item h;
      h.kind = Item::Kind::Header;
      h.header = std::string(line);
      sheet.items.push_back(std::move(h));
      continue;
    }
    const std::string error = parseTokens(line, lineNo, sheet.items);
    if (!error.empty()) return refused(lineNo, error);
    sawToken = true;
  }
  return sheet;
}

std::vector<std::string> splitForQr(const Sheet& sheet, std::size_t maxChars) {
  std::vector<std::string> pieces;
  std::string piece;
  for (const Token* t : sheet.tokens()) {
    std::string_view data = t->data;
    if (!piece.empty() && piece.size() + data.size() > maxChars) {
      pieces.push_back(std::move(piece));
      piece.clear();
    }
    while (data.size() > maxChars) {  // a single token longer than one code holds
      pieces.emplace_back(data.substr(0, maxChars));
      data.remove_prefix(maxChars);
    }
    piece += data;
  }
  if (!piece.empty()) pieces.push_back(std::move(piece));
  return pieces;
}

}  // namespace sheetwright
