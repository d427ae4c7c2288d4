/*
 * Checks parseSheet, which reads a configuration sheet text into a title, an optional braced user
 * title, a 2D flag and items. Each item is either a token (data followed by a caption in angle
 * brackets) or a header line. Also checks the error messages, each prefixed with the number of the
 * offending line counted from 1, how lone CR and LF end lines, and splitForQr, which cuts the
 * joined token data into pieces no longer than a given limit.
 */
#include "printer/prn_format.h"

#include <gtest/gtest.h>

namespace sheetwright {
namespace {

using veltrix::Result;

TEST(PrnFormat, ReadsTheSheetInFileOrder) {
  const std::string text =
      "RX06B / RX06 Scanner Configuration Sheet\r\n"
      "{Front desk}\r\n"
      "1459054425982558<Enter Setup>\r\n"
      "109993<Restore Default Settings>\r\n"
      "\r\nScanner Settings\r\n"
      "100235<Scanning Timeout>109902<0x02>109910<0x0A>109994<Validate>"
      "102270<Enable AIM Code ID>\n"
      "\r\n109999<Update>\r\n  \r\n"
      "\r\n[Bluetooth SPP Master - Mac Address Input]\r\n"
      "0x001122AABBCC<Mac Address - 0x001122AABBCC>\r\n";
  const Result<Sheet> r = parseSheet(text);
  ASSERT_TRUE(r.ok()) << r.message();
  EXPECT_EQ(r->title, "RX06B / RX06 Scanner Configuration Sheet");
  EXPECT_EQ(r->userTitle, "Front desk");
  EXPECT_FALSE(r->twoD);
  const auto tokens = r->tokens();
  ASSERT_EQ(tokens.size(), 9u);
  EXPECT_EQ(tokens[0]->data, "1459054425982558");
  EXPECT_EQ(tokens[0]->caption, "Enter Setup");
  EXPECT_EQ(tokens[3]->data, "109902");
  EXPECT_EQ(tokens[3]->caption, "0x02");
  // Lines are counted from 1 and include the title, the braced user title and the blank line,
  // which puts the Scanner Settings tokens on the seventh line.
  EXPECT_EQ(tokens[3]->line, 7);
  EXPECT_EQ(tokens[6]->caption, "Enable AIM Code ID");
  EXPECT_EQ(tokens[8]->data, "0x001122AABBCC");
  // Items hold one entry per token or header line, and blank or whitespace-only lines add none.
  // Two tokens, "Scanner Settings", six more tokens and then the Bluetooth header make that header
  // items[9].
  ASSERT_EQ(r->items[2].kind, Item::Kind::Header);
  EXPECT_EQ(r->items[2].header, "Scanner Settings");
  EXPECT_EQ(r->items[9].header, "[Bluetooth SPP Master - Mac Address Input]");
  // allData joins the data of all tokens in file order, with no separators.
  EXPECT_EQ(r->allData().substr(0, 22), "1459054425982558109993");
}

TEST(PrnFormat, SequencePrefixesAndTheTwoDDirective) {
  const Result<Sheet> r = parseSheet(
      "RX05 Scanner Configuration Sheet\r\n%Print 2D Barcode%\r\n"
      "1459054425982558<001.Enter Setup>\r\n109993<002.Restore Default Settings>\r\n");
  ASSERT_TRUE(r.ok()) << r.message();
  EXPECT_TRUE(r->twoD);
  const auto tokens = r->tokens();
  ASSERT_EQ(tokens.size(), 2u);
  // A "NNN." prefix on a caption becomes the token's sequence number and is removed from the
  // caption.
  EXPECT_EQ(tokens[1]->sequence, 2);
  EXPECT_EQ(tokens[1]->caption, "Restore Default Settings");
  EXPECT_EQ(tokens[0]->sequence, 1);

  // Numbered sheets count on past 999 as the writer does.
  const Result<Sheet> big = parseSheet("T\r\n100235<999.A>100236<1000.B>100237<12345.C>\r\n");
  ASSERT_TRUE(big.ok()) << big.message();
  const auto t = big->tokens();
  ASSERT_EQ(t.size(), 3u);
  EXPECT_EQ(t[0]->sequence, 999);
  EXPECT_EQ(t[1]->sequence, 1000);
  EXPECT_EQ(t[1]->caption, "B");
  EXPECT_EQ(t[2]->sequence, 12345);
  EXPECT_EQ(t[2]->caption, "C");
}

TEST(PrnFormat, RefusesWhatItCannotPrintNamingTheLine) {
  struct Bad {
    std::string text;
    int line;
    std::string error;
  };
  // Line ends alone count as an empty file, reported on the first line; spaces between two tokens
  // read as a token whose data is empty.
  const Bad cases[] = {
      {"", 1, "the file is empty"},
      {"\r\n\r\n", 1, "the file is empty"},
      {"109993<Restore>\r\n", 1, "the first line is not a sheet title"},
      {"T\r\n<Validate>\r\n", 2, "a token with empty data"},
      {"T\r\nH\r\n100001<A>  <B>\r\n", 3, "a token with empty data"},
      {"T\r\n100001<Unclosed\r\n", 2, "a caption without its closing \">\""},
      {"T\r\n100001<A>tail\r\n", 2, "text after the last token"},
      {"T\r\n10>0001<A>\r\n", 2, "\">\" without \"<\""},
      {"T\r\nheader > text\r\n", 2, "text after the last token"},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Result<Sheet> r = parseSheet(cases[i].text);
    EXPECT_FALSE(r.ok()) << "case " << i;
    EXPECT_EQ(r.message(), std::to_string(cases[i].line) + ": " + cases[i].error) << "case " << i;
  }
}

TEST(PrnFormat, ALoneCrOrLfEndsALineAndNeverJoinsTheData) {
  // Here "\n" ends the title, "\r" ends an empty second line, "\r" ends the third, "\n" ends the
  // fourth and "\r\n" ends the fifth.
  const Result<Sheet> r = parseSheet("T\n\r100235<A>\r109902<B>\n109905<C>\r\n");
  ASSERT_TRUE(r.ok()) << r.message();
  const auto t = r->tokens();
  ASSERT_EQ(t.size(), 3u);
  EXPECT_EQ(t[0]->data, "100235");
  EXPECT_EQ(t[1]->data, "109902");
  EXPECT_EQ(t[2]->line, 5) << "CR LF is one line end, a lone CR or LF one each";
}

TEST(PrnFormat, QrPiecesCutBetweenTokensAndKeepTheOrder) {
  std::string text = "T\r\n";
  for (int i = 0; i < 10; ++i) text += std::to_string(100000 + i) + "<c>";
  text += std::string(25, '7') + "<long>\r\n";
  const Result<Sheet> r = parseSheet(text);
  ASSERT_TRUE(r.ok());
  const auto pieces = splitForQr(*r, 20);
  std::string joined;
  for (const auto& p : pieces) {
    EXPECT_LE(p.size(), 20u);
    joined += p;
  }
  EXPECT_EQ(joined, r->allData());
  // Each token here is six digits long, so three tokens make 18 characters and a fourth would pass
  // 20. The 25-character token is longer than any piece may be, so it is the one token that must
  // be split to keep every piece within 20.
  EXPECT_EQ(pieces[0], "100000100001100002");  // three whole tokens, not a cut one
  // With a limit larger than all the data, the whole sheet stays in one piece.
  EXPECT_EQ(splitForQr(*r, 1000).size(), 1u);
}

}  // namespace
}  // namespace sheetwright
