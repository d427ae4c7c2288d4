// Record formats, the multicode codec and the acknowledged-exchange primitives.
#include "device/protocol.h"

#include <gtest/gtest.h>

#include <functional>

#include "device/multicode.h"
#include "harness.h"

namespace veltrix {
namespace {

TEST(Records, AddressesRequestsAndDataRecordsAreByteExact) {
  EXPECT_EQ(lineAddress(0), "0000");
  EXPECT_EQ(lineAddress(31), "01F0");
  EXPECT_EQ(lineAddress(71), "0470");
  EXPECT_EQ(readRequest(5), "R005010\r");

  SettingsBlock b;
  for (int k = 0; k < 16; ++k)
    b[static_cast<std::size_t>(2 * 16 + k)] = static_cast<uint8_t>(0xA0 + k);
  b[2 * 16 + 15] = 0x0f;
  const std::string r = settingsRecord(b, 2);
  EXPECT_EQ(r, "002010A0A1A2A3A4A5A6A7A8A9AAABACADAE0F\r");
  EXPECT_EQ(r.size(), static_cast<std::size_t>(kRecordLength));

  uint8_t table[kKeyboardTableSize];
  for (int i = 0; i < kKeyboardTableSize; ++i) table[i] = static_cast<uint8_t>(i);
  const std::string first = keyboardRecord(table, 0), last = keyboardRecord(table, 15);
  EXPECT_EQ(first.size(), 39u);
  EXPECT_EQ(first.substr(0, 6), "000010");
  EXPECT_EQ(static_cast<uint8_t>(first[6 + 13]), 13);  // raw bytes, a CR among them
  EXPECT_EQ(last.size(), 31u);
  EXPECT_EQ(last.substr(0, 6), "00F00C");
  EXPECT_EQ(static_cast<uint8_t>(last[6]), static_cast<uint8_t>(480));
  EXPECT_EQ(last.back(), '\r');
}

TEST(Records, HexDigitsReadInEitherCaseAndAnythingElseIsZero) {
  EXPECT_EQ(hexValue('7'), 7u);
  EXPECT_EQ(hexValue('b'), 11u);
  EXPECT_EQ(hexValue('B'), 11u);
  EXPECT_EQ(hexValue('g'), 0u);
  EXPECT_EQ(hexValue(' '), 0u);
}

TEST(Records, PacingDelayByBaud) {
  const std::pair<int, int> cases[] = {{600, 50},  {1200, 25}, {2400, 20}, {4800, 20}, {9600, 15},
                                       {19200, 5}, {38400, 1}, {57600, 1}, {115200, 0}};
  for (auto [baud, ms] : cases) EXPECT_EQ(pacingDelayMs(baud), ms) << baud;
}

TEST(Records, DriverLicenceLinesTravelOnlyWithTheExtendedFlag) {
  EXPECT_TRUE(lineTransferred(47, false));
  EXPECT_FALSE(lineTransferred(48, false));
  EXPECT_FALSE(lineTransferred(63, false));
  EXPECT_TRUE(lineTransferred(64, false));
  EXPECT_TRUE(lineTransferred(50, true));
}

TEST(Multicode, EncodesRegionsAsItems) {
  ExtraBlock e;
  EXPECT_EQ(multicodeWriteCommand(e), "#@Yiyqevoaf63275202013B\r");

  // Region 2: Code 128 (9 -> "0008") inside left 10, top 20, right 90, bottom 80.
  e[kRegionLeft + 2] = 10;
  e[kRegionTop + 2] = 20;
  e[kRegionRight + 2] = 90;
  e[kRegionBottom + 2] = 80;
  e[kRegionCodeType + 2] = 9;
  // Region 5: a code type only.
  e[kRegionCodeType + 5] = 40;
  const std::string body = encodeMulticodeBody(e);
  // Items: 4302 0008 5204 0A 14 5A 50 3B | 4302 0055 3B -> 22 + 10 chars = 16 pairs + count pair.
  EXPECT_EQ(body,
            "1102"
            "43020008"
            "52040A145A50"
            "3B"
            "43020055"
            "3B");

  ExtraBlock back;
  back.fill(7);
  decodeMulticodeReply(body + std::string(514 - body.size(), '0'), back);
  // Regions come back packed from region 0.
  ExtraBlock packed;
  packed[kRegionLeft + 0] = 10;
  packed[kRegionTop + 0] = 20;
  packed[kRegionRight + 0] = 90;
  packed[kRegionBottom + 0] = 80;
  packed[kRegionCodeType + 0] = 9;
  packed[kRegionCodeType + 1] = 40;
  EXPECT_EQ(back, packed);
}

TEST(Multicode, CodeTypeTextsReadBackAmongOneToForty) {
  EXPECT_EQ(multicodeTypeValue("0000"), 2);  // value 0 shares its text with value 2
  EXPECT_EQ(multicodeTypeValue("F16A"), 6);
  EXPECT_EQ(multicodeTypeValue("0055"), 40);
  EXPECT_EQ(multicodeTypeValue("ZZZZ"), 0);
  for (int v = 1; v <= 40; ++v)
    if (v != 2) {
      EXPECT_EQ(multicodeTypeValue(multicodeTypeText(v)), v) << v;
    }
}

TEST(Multicode, EmptyAndMalformedRepliesClearTheRegions) {
  // No items, nothing, a length beyond the data, a length of zero before an item.
  for (const char* reply : {"02013B", "", "FF", "000143020008"}) {
    ExtraBlock e;
    e.fill(3);
    decodeMulticodeReply(reply, e);
    EXPECT_EQ(e, ExtraBlock{}) << reply;
  }
}

// The primitives against a scripted scanner.
struct Wire {
  explicit Wire(sim::ScannerConfig c) : scanner(std::make_shared<sim::Scanner>(std::move(c))) {
    link = std::make_unique<sim::SimLink>(scanner, clock);
    p = std::make_unique<Protocol>(*link, clock);
    p->writeRaw(cmd::kSessionStart);
  }
  test::VirtualClock clock;
  std::shared_ptr<sim::Scanner> scanner;
  std::unique_ptr<sim::SimLink> link;
  std::unique_ptr<Protocol> p;
};

TEST(Primitives, ReadReplyLineRetriesNakUpToFourTimes) {
  struct Case {
    int naks;
    bool ok;
    int requests;
  } cases[] = {{0, true, 1}, {3, true, 4}, {4, false, 4}};
  for (const auto& c : cases) {
    sim::ScannerConfig config = sim::defaultConfig(7);
    config.faults.nakLine = 5;
    config.faults.nakCount = c.naks;
    Wire w(config);
    EXPECT_EQ(w.p->readReplyLine(5 * 32, readRequest(5)), c.ok) << c.naks;
    int requests = 0;
    for (const auto& l : w.scanner->log()) requests += l == "R005010";
    EXPECT_EQ(requests, c.requests) << c.naks;
  }
}

TEST(Primitives, SilenceEndsAnAcknowledgedSendAfterTwoSecondsWithoutRetry) {
  sim::ScannerConfig config = sim::defaultConfig(7);
  config.faults.silent = true;
  Wire w(config);
  const int64_t start = w.clock.now;
  EXPECT_FALSE(w.p->sendAcknowledged(cmd::kUpdate));
  EXPECT_EQ(w.clock.now - start, kReplyWaitMs);
  EXPECT_EQ(w.scanner->log().size(), 2u);  // session start and one UPDATE
}

TEST(Primitives, OtherRepliesAreRetriedFourTimes) {
  sim::ScannerConfig config = sim::defaultConfig(7);
  config.faults.refuse = {"UPDATE"};
  Wire w(config);
  EXPECT_FALSE(w.p->sendAcknowledged(cmd::kUpdate));
  EXPECT_EQ(w.scanner->log().size(), 5u);
}

TEST(Primitives, NoiseBeforeAReplyCostsOneAttempt) {
  sim::ScannerConfig config = sim::defaultConfig(7);
  config.faults.garbageReplies = 1;
  Wire w(config);
  EXPECT_TRUE(w.p->sendAcknowledged(settingsRecord(SettingsBlock{}, 0)));
  EXPECT_EQ(w.scanner->log().size(), 3u);
}

TEST(Primitives, LinkReadableWithNothingToReadStillTimesOut) {
  // A link that says "readable" but reads nothing (a hung-up device) must not hold a wait
  // past its deadline. Each wait costs a millisecond; the cap only stops a broken build.
  struct Stuck final : Link {
    test::VirtualClock& clock;
    int waits = 0;
    explicit Stuck(test::VirtualClock& c) : clock(c) {}
    int write(const uint8_t*, int n) override { return n; }
    int read(uint8_t*, int) override { return 0; }
    bool waitReadable(int64_t) override { return ++waits < 100000 && (clock.sleepMs(1), true); }
    void purge() override {}
    int baud() const override { return 115200; }
  };
  test::VirtualClock clock;
  Stuck link(clock);
  Protocol p(link, clock);
  EXPECT_FALSE(p.queryVersion().has_value());
  EXPECT_EQ(clock.now, kReplyWaitMs);
  EXPECT_FALSE(p.sendAcknowledged(cmd::kUpdate));
  EXPECT_FALSE(p.readReplyLine(0, readRequest(0)));
  EXPECT_LT(link.waits, 100000);
}

TEST(Primitives, ReplyRenewsTheDeadlineByteByByte) {
  // Each byte 1.5 s after the last: slower than nothing, within the renewed 2 s.
  sim::ScannerConfig config = sim::defaultConfig(7);
  auto scanner = std::make_shared<sim::Scanner>(config);
  test::VirtualClock clock;
  sim::SimLink link(scanner, clock, sim::LineTiming{0, 1500000});
  Protocol p(link, clock);
  p.writeRaw(cmd::kSessionStart);
  const auto version = p.queryVersion();
  ASSERT_TRUE(version.has_value());
  EXPECT_EQ(*version, "RX07 UV:1.50");
}

// A scanner whose first reply turns into noise that never ends its line: every primitive that
// waits for a line gives up once more bytes came than the protocol's longest reply.
TEST(Primitives, EndlessNoiseWithoutLineEndEndsEveryExchange) {
  sim::ScannerConfig config = sim::defaultConfig(7);
  config.faults.babble = true;
  struct Case {
    const char* what;
    std::function<bool(Protocol&)> fails;
  } cases[] = {
      {"model query",
       [](Protocol& p) {
         bool plain = false;
         return p.queryModel(7, plain) == ModelAnswer::NoAnswer;
       }},
      {"version query", [](Protocol& p) { return !p.queryVersion().has_value(); }},
      {"block line", [](Protocol& p) { return !p.readReplyLine(0, readRequest(0)); }},
      {"OK line",
       [](Protocol& p) { return p.writeRaw(cmd::kWriteUser) > 0 && !p.readReplyLine(0); }},
      {"acknowledged send", [](Protocol& p) { return !p.sendAcknowledged(cmd::kUpdate); }},
  };
  for (const auto& c : cases) {
    Wire w(config);
    EXPECT_TRUE(c.fails(*w.p)) << c.what;
    EXPECT_LE(w.clock.now, 1000) << c.what;  // the noise is fast: no wait ran out
  }
  // The multicode reply is counted, not framed: 514 bytes of noise are read and no more.
  Wire w(config);
  w.p->writeRaw(cmd::kModelQuery);  // its answer starts the noise
  std::string reply;
  EXPECT_TRUE(w.p->collect(kMulticodeReplyLength, kReplyWaitMs, kBulkNextWaitMs, reply));
  EXPECT_EQ(reply.size(), static_cast<std::size_t>(kMulticodeReplyLength));
}

TEST(Primitives, NoiseTricklingInEndsAtTheReplyLimit) {
  // One byte every 1.9 s renews the 2 s wait for ever; the reply limit ends it.
  sim::ScannerConfig config = sim::defaultConfig(7);
  config.faults.babble = true;
  auto scanner = std::make_shared<sim::Scanner>(config);
  test::VirtualClock clock;
  sim::SimLink link(scanner, clock, sim::LineTiming{0, 1900000});
  Protocol p(link, clock);
  p.writeRaw(cmd::kSessionStart);
  const int64_t start = clock.now;
  EXPECT_FALSE(p.queryVersion().has_value());
  EXPECT_LE(clock.now - start, kReplyLimitMs + kReplyWaitMs);
  EXPECT_GE(clock.now - start, kReplyLimitMs - kReplyWaitMs);
}

TEST(Primitives, ACancelEndsAWaitWithinAPoll) {
  sim::ScannerConfig config = sim::defaultConfig(7);
  config.faults.silent = true;
  Wire w(config);
  w.p->cancelled = [&w] { return w.clock.now >= 300; };
  EXPECT_FALSE(w.p->sendAcknowledged(cmd::kUpdate));
  EXPECT_LE(w.clock.now, 300 + kCancelPollMs);
}

}  // namespace
}  // namespace veltrix
