// The simulated scanner's side of the device tools: the clock, keyboard-table pieces and
// memory-mode data on the wire.
#include <gtest/gtest.h>

#include <cstring>

#include "device/protocol.h"
#include "feed.h"
#include "model/block.h"
#include "sim/line.h"
#include "sim/scanner.h"

namespace veltrix::sim {
namespace {

using test::feed;

// A table whose bytes look like everything the framing could trip over: CR, NUL, "0" and
// the text of commands.
std::string awkwardTable() {
  std::string t;
  // Each byte is (i*7+13) mod 256, so i=0 gives 13 and i=1 gives 20. Because 7 and 256 share no
  // factor, all 256 values appear before the fixed bytes below overwrite some.
  for (int i = 0; i < 504; ++i) t += static_cast<char>((i * 7 + 13) % 256);
  // Bytes 40 to 46 carry UPDATE and CR inside piece 1, and byte 0 is the '0' a header starts with.
  // Bytes 32 and 479 are CRs opening piece 1 and closing piece 14, and byte 480 is a NUL opening
  // piece 15.
  std::memcpy(t.data() + 40, "UPDATE\r", 7);
  t[0] = '0';
  t[32] = '\r';
  t[479] = '\r';
  t[480] = '\0';
  return t;
}

// Piece i as the host frames it: "0hl0", count, raw bytes, CR.
std::string piece(const std::string& table, int i, const char* count = nullptr,
                  std::size_t bytes = 0) {
  // Piece 15 gets header "00F00C" and 24 bytes, and another piece, say 3, gets "003010" and 32
  // bytes. The count and bytes arguments override these to build malformed pieces.
  const bool last = i == 15;
  std::string p = "0";
  p += hexDigit(static_cast<unsigned>(i) >> 4);
  p += hexDigit(static_cast<unsigned>(i));
  p += "0";
  p += count ? count : (last ? "0C" : "10");
  std::string from = table;
  from.resize(512, 'p');  // a faulty host may send a full last piece
  // Padding to 512 lets piece 15 be cut at 32 bytes, 480 to 512, with 'p' after the table's 504.
  p += from.substr(static_cast<std::size_t>(i) * 32, bytes ? bytes : (last ? 24 : 32));
  return p + "\r";
}

TEST(SimTools, KeyboardTableArrivesPieceByPieceAndIsStoredOnUpdate) {
  Scanner s(defaultConfig(7));
  const std::string table = awkwardTable();
  feed(s, "#@285501\r");
  // SCAN_TBL answers OK, not ACK, and the pieces must then follow from 0.
  ASSERT_EQ(feed(s, "SCAN_TBL\r"), "OK\r");
  for (int i = 0; i < 16; ++i) ASSERT_EQ(feed(s, piece(table, i)), "ACK\r") << "piece " << i;
  EXPECT_TRUE(s.keyboardTable().empty()) << "nothing is stored before UPDATE";
  EXPECT_EQ(feed(s, "UPDATE\r"), "ACK\r");
  ASSERT_EQ(s.keyboardTable().size(), 504u);
  EXPECT_EQ(std::string(s.keyboardTable().begin(), s.keyboardTable().end()), table);
  EXPECT_EQ(s.tablesStored(), 1);
  // The log keeps only each piece's six-character header. Index 0 is the session start and 1 is
  // SCAN_TBL, so pieces 0 and 15 sit at 2 and 17.
  EXPECT_EQ(s.log()[2], "000010");
  EXPECT_EQ(s.log()[17], "00F00C");
}

TEST(SimTools, AWronglyFramedPieceIsRefusedAndATornTableNeverStored) {
  const std::string table = awkwardTable();
  struct Case {
    int at;            // the piece sent wrongly
    std::string sent;  // what is sent instead
  } cases[] = {
      {15, piece(table, 15, "10", 32)},  // the last piece carries 24 bytes, not 32
      {3, piece(table, 3, "0C", 24)},    // a full piece carries 32
      {4,
       "0" + piece(table, 4).substr(1, 2) + "1" + piece(table, 4).substr(4)},  // address not "0hl0"
      {5, piece(table, 5, "FF")},                // a count no piece has
      {6, piece(table, 7)},                      // out of order: 7 before 6
      {8, piece(table, 8).substr(0, 38) + "X"},  // no CR after the bytes
      {9, piece(table, 9, "1G")},                // a count that is not hex
  };
  int n = 0;
  for (const auto& c : cases) {
    ++n;
    Scanner s(defaultConfig(8));
    feed(s, "#@285501\r");
    feed(s, "SCAN_TBL\r");
    // Every piece before the faulty one is accepted, so the refusal comes from the faulty framing
    // alone.
    for (int i = 0; i < c.at; ++i) ASSERT_EQ(feed(s, piece(table, i)), "ACK\r") << "case " << n;
    // In case 8 a piece is 6 header characters, 32 bytes and a CR, 39 in all, so cutting at 38
    // drops the CR before X is added.
    const std::string answer = feed(s, c.sent);
    EXPECT_EQ(answer.substr(0, 4), "NAK\r") << "case " << n;
    // Only the start must be NAK, and any further replies the leftover bytes draw must not include
    // ACK.
    EXPECT_EQ(answer.find("ACK"), std::string::npos) << "case " << n << ": " << answer;
    // The host gives up: whatever it sends on, without every piece UPDATE stores nothing.
    for (int i = c.at + 1; i < 16; ++i) feed(s, piece(table, i));
    // With a piece refused the table is incomplete, so UPDATE refuses it.
    EXPECT_EQ(feed(s, "UPDATE\r"), "NAK\r") << "case " << n;
    EXPECT_TRUE(s.keyboardTable().empty()) << "case " << n;
    // EXIT still answers ACK, so a refused piece leaves the session usable.
    EXPECT_EQ(feed(s, "EXIT\r"), "ACK\r") << "case " << n;
  }
}

TEST(SimTools, APieceSentAgainIsAcceptedAndTheTableResetsPerSession) {
  Scanner s(defaultConfig(19));
  const std::string table = awkwardTable();
  feed(s, "#@285501\r");
  feed(s, "SCAN_TBL\r");
  EXPECT_EQ(feed(s, piece(table, 0)), "ACK\r");
  EXPECT_EQ(feed(s, piece(table, 0)), "ACK\r") << "a resend after a lost answer";
  // The repeat is ACKed, but only piece 0 is held, so UPDATE has an incomplete table.
  EXPECT_EQ(feed(s, "UPDATE\r"), "NAK\r");
  feed(s, "#@285501\r");
  feed(s, "SCAN_TBL\r");
  EXPECT_EQ(feed(s, piece(table, 1)), "NAK\r") << "a new download starts at piece 0";
}

TEST(SimTools, ClockAndTableSurviveTheStateFile) {
  Scanner a(defaultConfig(12));
  feed(a, "#@285501\r");
  // A 12-digit WRITE_T is stored, while the 10-digit one is refused and leaves the clock as it
  // was.
  EXPECT_EQ(feed(a, "WRITE_T260305140709\r"), "OK\r");
  EXPECT_EQ(feed(a, "WRITE_T2603051407\r"), "NAK\r");
  EXPECT_EQ(a.clock(), "260305140709");
  Scanner b(defaultConfig(12));
  ASSERT_TRUE(b.loadState(a.saveState()));
  EXPECT_EQ(b.clock(), "260305140709");
  EXPECT_TRUE(Scanner(defaultConfig(12)).clock().empty());
  Scanner c(defaultConfig(12));
  // Saving a scanner whose clock was never set and loading that state keeps clock() empty.
  ASSERT_TRUE(c.loadState(Scanner(defaultConfig(12)).saveState()));
  EXPECT_TRUE(c.clock().empty()) << "a clock never set stays unset";

  // A state file of the earlier layout (no clock) still loads.
  std::string v1 = "RXSIM1\n";
  // The older layout is the RXSIM1 line, two runs of kBlockCapacity bytes, the 504-byte table and
  // the multicode body, with no clock after it.
  v1.append(2 * kBlockCapacity, '\x05');
  v1.append(504, 'k');
  v1 += "02013B";
  Scanner d(defaultConfig(12));
  ASSERT_TRUE(d.loadState(v1));
  // Byte 0 reads 5, so the first run fills the block.
  EXPECT_EQ(d.block()[0], 5);
  EXPECT_EQ(d.keyboardTable().front(), 'k');
  EXPECT_EQ(d.multicodeBody(), "02013B");
  EXPECT_TRUE(d.clock().empty());
}

TEST(SimTools, GeneratedMemoryData) {
  struct Case {
    GeneratedMemory g;
    std::string expected;
  } cases[] = {
      {{2, 10, 0}, "0000001 IJ\r0000002 JK\r"},
      {{0, 10, 25}, "0000001 IJ\r0000002 JK\r00\r"},  // cut short, still ending on CR
      {{5, 3, 9}, "000\r000\r\r"},
      {{1, 0, 0}, "\r"},
      {{0, 32, 0}, ""},
  };
  // In case 2, 25 bytes are two 11-byte lines making 22, and the last 3 are cut to "00" plus CR,
  // so the data still ends on CR.
  int n = 0;
  for (const auto& c : cases) {
    ++n;
    EXPECT_EQ(generatedMemoryData(c.g), c.expected) << "case " << n;
    ScannerConfig config = defaultConfig(12);
    config.generatedMemory = c.g;
    Scanner s(config);
    // memorySize() equals the text's length, and draining takeMemoryData(4) until nothing is
    // pending rebuilds the same bytes.
    EXPECT_EQ(s.memorySize(), c.expected.size()) << "case " << n;
    s.sendMemoryData();
    std::string sent;
    while (s.memoryPending()) sent += s.takeMemoryData(4);
    EXPECT_EQ(sent, c.expected) << "case " << n << ": taken in small pieces";
  }
  const std::string big = generatedMemoryData({0, 40, 5'000'000});
  EXPECT_EQ(big.size(), 5'000'000u);
  EXPECT_EQ(big.back(), '\r');
  EXPECT_EQ(big.substr(41 * 1000, 8), "0001001 ");
}

// What reaches the host, in (time, bytes) pieces, while the line runs on virtual time.
std::vector<std::pair<int64_t, std::string>> collect(SimulatedLine& line, int64_t untilUs) {
  std::vector<std::pair<int64_t, std::string>> got;
  int64_t now = 0;
  uint8_t buf[256];
  // The loop ends once now passes untilUs or the line reports kNever, meaning no event is left.
  while (now <= untilUs) {
    const std::size_t n = line.take(buf, sizeof buf, now);
    if (n > 0) got.emplace_back(now, std::string(reinterpret_cast<char*>(buf), n));
    const int64_t next = line.nextEventUs();
    if (next == SimulatedLine::kNever) break;
    // A full buffer keeps now in place so the rest due at that time is drained. Otherwise now
    // moves at least 1 us, so a next event at or before now cannot repeat the same time forever.
    now = std::max(now + (n == sizeof buf ? 0 : 1), next);
  }
  return got;
}

TEST(SimTools, MemoryDataGoesOutAfterTheScanLineByLine) {
  ScannerConfig config = defaultConfig(9);
  config.memoryData = "one\rtwo\rthree\r";
  config.memoryGapMs = 100;
  Scanner s(config);
  // This RX09 config does not send its data on command, so only a scheduled scan sends it.
  EXPECT_FALSE(s.sendsDataOnCommand());
  SimulatedLine line(s, {});
  line.scheduleSendData(1'000'000, true);
  const auto got = collect(line, 10'000'000);
  // With the scan at 1,000,000 us and memoryGapMs of 100, the lines go out 100,000 us apart, one
  // line per piece.
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0], (std::pair<int64_t, std::string>{1'000'000, "one\r"}));
  EXPECT_EQ(got[1], (std::pair<int64_t, std::string>{1'100'000, "two\r"}));
  EXPECT_EQ(got[2], (std::pair<int64_t, std::string>{1'200'000, "three\r"}));
}

TEST(SimTools, AHostThatTalksFirstCallsTheScanOffAndOnlyRx11To14TakeTheCommand) {
  for (int model : {9, 12}) {
    ScannerConfig config = defaultConfig(model);
    config.memoryData = "data\r";
    Scanner s(config);
    SimulatedLine line(s, {});
    line.scheduleSendData(1'000'000, true);
    const std::string cmd(cmd::kSendData);
    // The command arrives at 500,000 us, half a second before the scheduled scan.
    line.hostWrote(reinterpret_cast<const uint8_t*>(cmd.data()), cmd.size(), 500'000);
    const auto got = collect(line, 5'000'000);
    // RX12 answers the command at once with its data, and the scan adds no second copy. RX09
    // ignores the command and its scan is called off, so nothing arrives.
    if (model == 12) {
      ASSERT_EQ(got.size(), 1u);
      EXPECT_EQ(got[0].first, 500'000);
      EXPECT_EQ(got[0].second, "data\r");
    } else {
      EXPECT_TRUE(got.empty()) << "RX09 neither knows the command nor was scanned";
    }
  }
}

TEST(SimTools, ALongStreamIsHeldBackUntilTheHostTakesItAndEndsWithThePort) {
  ScannerConfig config = defaultConfig(10);
  config.generatedMemory = {0, 99, 5'000'000};
  Scanner s(config);
  SimulatedLine line(s, {});
  line.scheduleSendData(0, false);
  line.advance(0);
  // Right after the scan at time 0, at most kStreamAhead plus 16 KiB wait for the host, not all
  // 5,000,000 bytes.
  EXPECT_LE(line.pendingToHost(), SimulatedLine::kStreamAhead + 16 * 1024);
  std::string got;
  std::vector<uint8_t> buf(50'000);
  // Forty takes of 50,000 bytes, all at time 0, get 2,000,000 bytes, in generated order, so more
  // is released as the host takes.
  for (int i = 0; i < 40; ++i) {
    const std::size_t n = line.take(buf.data(), buf.size(), 0);
    got.append(reinterpret_cast<char*>(buf.data()), n);
  }
  EXPECT_EQ(got, generatedMemoryData(config.generatedMemory).substr(0, got.size()));
  EXPECT_EQ(got.size(), 2'000'000u);
  // Closing the host side drops what was pending, and a later take gets nothing.
  line.hostClosed();
  EXPECT_FALSE(s.memoryPending()) << "nobody listens any more";
  EXPECT_EQ(line.take(buf.data(), buf.size(), 1), 0u);
  // A new scan restarts the stream from the first line.
  s.sendMemoryData();
  EXPECT_EQ(s.takeMemoryData(8), "0000001 ") << "the next scan sends it all again";
}

TEST(SimTools, PacedStreamTakesItsLineTime) {
  ScannerConfig config = defaultConfig(11);
  config.memoryData = std::string(99, 'x') + "\r";
  Scanner s(config);
  SimulatedLine line(s, {charTimeUs(9600, 10), 0});
  const std::string cmd(cmd::kSendData);
  // The command is written at time 0, so the last piece's time is line time alone.
  line.hostWrote(reinterpret_cast<const uint8_t*>(cmd.data()), cmd.size(), 0);
  const auto got = collect(line, 10'000'000);
  ASSERT_FALSE(got.empty());
  std::string all;
  for (const auto& g : got) all += g.second;
  EXPECT_EQ(all, config.memoryData);
  // 11 command characters in, then 100 out, at 1042 us each.
  EXPECT_EQ(got.back().first, 111 * charTimeUs(9600, 10));
}

}  // namespace
}  // namespace veltrix::sim
