// The Telnet layer of rfc2217: ports, and the link on a scripted device server in virtual time.
#include <gtest/gtest.h>

#include <memory>

#include "device/rfc2217_link.h"
#include "device/telnet.h"
#include "support/scripted_link.h"

namespace veltrix {
namespace {

using namespace telnet;

// Narrows each integer to one char and appends it, so Telnet sequences can be written as byte
// lists, for example {255, 251, 44} for the three bytes IAC WILL COM-PORT-OPTION.
std::string iac(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s.push_back(static_cast<char>(b));
  return s;
}

// Feeds every chunk to the same Decoder, one call per chunk as separate reads would deliver them,
// and returns the data from all calls together. Events collect in the caller's vector across
// calls. A sequence cut between chunks therefore decodes correctly only if the decoder keeps its
// partial state from one feed to the next.
std::string decodeInChunks(Decoder& d, const std::vector<std::string>& chunks,
                           std::vector<Event>& events) {
  std::string data;
  for (const auto& c : chunks)
    d.feed(reinterpret_cast<const uint8_t*>(c.data()), c.size(), data, events);
  return data;
}

// Each case cuts a stream at an awkward place. The expected data holds no Telnet bytes at all. A
// subnegotiation's expected payload has its doubled 0xFF already undone: the wire bytes 101 0 0
// 255 255 0 come out as 101 0 0 255 0.
TEST(TelnetDecoder, SplitsDataFromCommandsAcrossReadBoundaries) {
  struct Case {
    const char* what;
    std::vector<std::string> chunks;
    std::string data;
    // Only subnegotiation payloads are compared. The other events carry an empty string that the
    // check below never reads.
    std::vector<std::pair<Event::Kind, std::string>> events;  // kind, payload
  } cases[] = {
      {"doubled 0xFF split over two reads",
       {"A" + iac({255}), iac({255}) + "B"},
       "A" + iac({255}) + "B",
       {}},
      {"negotiation split after IAC and after the verb",
       {"x" + iac({255}), iac({251}), iac({44}) + "y"},
       "xy",
       {{Event::Kind::Negotiation, ""}}},
      {"subnegotiation with a doubled 0xFF inside, cut at every part",
       {iac({255, 250}), iac({44, 101, 0, 0}), iac({255}), iac({255, 0}), iac({255}),
        iac({240}) + "z"},
       "z",
       {{Event::Kind::Subnegotiation, iac({101, 0, 0, 255, 0})}}},
      {"a bare command (NOP) is taken out",
       {"a" + iac({255, 241}) + "b"},
       "ab",
       {{Event::Kind::Command, ""}}},
      {"a subnegotiation that forgot SE ends at the next command",
       {iac({255, 250, 44, 106, 1, 255, 251, 3}) + "q"},
       "q",
       {{Event::Kind::Subnegotiation, iac({106, 1})}, {Event::Kind::Negotiation, ""}}},
  };
  for (const auto& c : cases) {
    Decoder d;
    std::vector<Event> events;
    EXPECT_EQ(decodeInChunks(d, c.chunks, events), c.data) << c.what;
    ASSERT_EQ(events.size(), c.events.size()) << c.what;
    for (std::size_t i = 0; i < events.size(); ++i) {
      EXPECT_EQ(events[i].kind, c.events[i].first) << c.what;
      // Negotiation and command events are matched by kind alone. Only subnegotiations are checked
      // for option and payload.
      if (events[i].kind == Event::Kind::Subnegotiation) {
        // Every subnegotiation in these cases is for the COM port option, so the expected option
        // is fixed here rather than stored in each case.
        EXPECT_EQ(events[i].option, kComPort) << c.what;
        EXPECT_EQ(events[i].payload, c.events[i].second) << c.what;
      }
    }
  }
}

// The 256 byte values plus three more 0xFF bytes are escaped, then cut at every position,
// including between the two halves of a doubled 0xFF. Each time the decoder must give back exactly
// the original bytes and raise no event.
TEST(TelnetDecoder, EveryByteSurvivesEscapingWhereverTheStreamIsCut) {
  std::string all;
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  all += iac({255, 255, 255});
  const std::string wire = escape(all);
  // One 0xFF in the 0..255 run plus the three appended ones are each doubled, so the wire is four
  // bytes longer.
  EXPECT_EQ(wire.size(), all.size() + 4);
  // The cut runs up to and including wire.size(), so an empty first chunk and an empty second
  // chunk are both covered.
  for (std::size_t cut = 0; cut <= wire.size(); ++cut) {
    Decoder d;
    std::vector<Event> events;
    EXPECT_EQ(decodeInChunks(d, {wire.substr(0, cut), wire.substr(cut)}, events), all)
        << "cut at " << cut;
    EXPECT_TRUE(events.empty());
  }
}

// A subnegotiation with 100000 payload bytes still ends as one event. Its stored payload stops at
// kMaxPayload bytes, and none of the 'n' bytes leak into the data.
TEST(TelnetDecoder, LongSubnegotiationIsBounded) {
  Decoder d;
  std::vector<Event> events;
  const std::string noise = iac({255, 250, 44}) + std::string(100000, 'n') + iac({255, 240});
  EXPECT_EQ(decodeInChunks(d, {noise}, events), "");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].payload.size(), Decoder::kMaxPayload);
}

// The server's answers to a client's five settings, each echoing what was asked.
std::string confirms(uint32_t baud, int bits, uint8_t parity, int stop, uint8_t flow) {
  // Each answer uses the client's code plus 100, in the order baud, data bits, parity, stop bits,
  // flow. The baud travels as four big-endian bytes, every other setting as one byte.
  return comPort(101, bigEndian32(baud)) + comPort(102, iac({bits})) + comPort(103, iac({parity})) +
         comPort(104, iac({stop})) + comPort(105, iac({flow}));
}

struct ScriptedServer {
  test::VirtualClock clock;
  // The pointer is taken before the stream moves into the link, so it stays valid only while the
  // link exists.
  test::ScriptedLink* wire = nullptr;  // owned by the link
  std::vector<std::string> warnings;
  std::unique_ptr<Rfc2217Link> link;
  ScriptedServer() {
    auto stream = std::make_unique<test::ScriptedLink>(clock);
    wire = stream.get();
    // The name "rfc2217:h:1" starts every error and warning, as the tests below check.
    link = std::make_unique<Rfc2217Link>(std::move(stream), clock, "rfc2217:h:1",
                                         [this](const std::string& w) { warnings.push_back(w); });
  }
  OpenError start(const PortSettings& s, std::string& error) { return link->start(s, error); }
};

PortSettings lineOf(int baud, int bits, Parity parity, int stop, FlowControl flow) {
  PortSettings s;
  // The rate is stored as an index from baudIndexOf, not as a number.
  s.baudIndex = baudIndexOf(baud);
  s.dataBits = bits;
  s.parity = parity;
  s.stopBits = stop;
  s.flow = flow;
  return s;
}

TEST(Rfc2217Link, NegotiatesTheOptionAndSetsEveryLineSetting) {
  ScriptedServer server;
  // ser2net's way: it offers nothing, accepts what is asked, and asks for echo, which would
  // change the data and is declined.
  server.wire->at(5, iac({255, 253, 44, 255, 253, 0, 255, 251, 0, 255, 251, 1, 255, 253, 24}));
  // Another server offers the option as well, twice: accepted once.
  server.wire->at(6, iac({255, 251, 44, 255, 251, 44}));
  // These answers at 8 ms echo every requested setting, so start succeeds with no warning.
  server.wire->at(8, confirms(9600, 7, kParityEven, 2, kControlHardware));
  std::string error;
  ASSERT_EQ(server.start(lineOf(9600, 7, Parity::Even, 2, FlowControl::Hardware), error),
            OpenError::None)
      << error;
  EXPECT_TRUE(server.warnings.empty());
  EXPECT_EQ(server.link->baud(), 9600);
  const std::string& out = server.wire->written;
  // rfind at offset 0 checks that the very first bytes written are WILL COM-PORT-OPTION.
  EXPECT_EQ(out.rfind(iac({255, 251, 44}), 0), 0u) << "the client asks for the option first";
  EXPECT_NE(out.find(iac({255, 254, 1})), std::string::npos) << "echo declined";
  EXPECT_NE(out.find(iac({255, 252, 24})), std::string::npos) << "unknown option refused";
  // The search starts after the first byte, so a second WILL would be found here. The server
  // offered the option twice, yet the client asked only once.
  EXPECT_EQ(out.find(iac({255, 251, 44}), 1), std::string::npos) << "nothing asked twice";
  const auto accepted = out.find(iac({255, 253, 44}));
  EXPECT_NE(accepted, std::string::npos);
  EXPECT_EQ(out.find(iac({255, 253, 44}), accepted + 1), std::string::npos) << "answered once";
  // 9600 = 00 00 25 80; 7 data bits; even parity; two stop bits; hardware flow. No DTR/RTS.
  EXPECT_NE(out.find(iac({255, 250, 44, 1, 0, 0, 0x25, 0x80, 255, 240}) +
                     iac({255, 250, 44, 2, 7, 255, 240}) + iac({255, 250, 44, 3, 3, 255, 240}) +
                     iac({255, 250, 44, 4, 2, 255, 240}) + iac({255, 250, 44, 5, 3, 255, 240})),
            std::string::npos);
  // By the test's own comment, the SET-CONTROL values 8 and 11 belong to DTR and RTS. Neither is
  // sent.
  EXPECT_EQ(out.find(iac({255, 250, 44, 5, 8})), std::string::npos);
  EXPECT_EQ(out.find(iac({255, 250, 44, 5, 11})), std::string::npos);
  // The whole negotiation stays under 100 ms of virtual time because every expected answer
  // arrived, so no answer wait ran out.
  EXPECT_LT(server.clock.now, 100);
}

TEST(Rfc2217Link, RefusalsAreErrorsNamingTheSetting) {
  const std::string accept = iac({255, 253, 44});
  struct Case {
    std::string answers;
    OpenError error;
    const char* text;
  } cases[] = {
      {iac({255, 254, 44}), OpenError::SettingsRefused, "refuses the COM port option"},
      {accept + confirms(115200, 8, kParityNone, 1, kControlNoFlow), OpenError::SettingsRefused,
       "set the baud rate to 115200 instead of 57600"},
      {accept + confirms(57600, 8, kParityOdd, 1, kControlNoFlow), OpenError::SettingsRefused,
       "set the parity to odd instead of none"},
      {accept + confirms(57600, 8, kParityNone, 1, kControlXonXoff), OpenError::SettingsRefused,
       "set the flow control to Xon/Xoff instead of none"},
      {accept + comPort(101, bigEndian32(57600)), OpenError::CannotOpen, "closed the connection"},
  };
  for (const auto& c : cases) {
    ScriptedServer server;
    server.wire->at(5, c.answers);
    // The connection dies at 50 ms, after the scripted answers. The last case confirms only the
    // baud, so it fails as CannotOpen when the server closes, instead of warning about the missing
    // answers.
    server.wire->deadAt = 50;
    std::string error;
    EXPECT_EQ(server.start(lineOf(57600, 8, Parity::None, 1, FlowControl::None), error), c.error)
        << c.text;
    // Refusals name the value the server set and the value that was asked for, for example "115200
    // instead of 57600".
    EXPECT_NE(error.find(c.text), std::string::npos) << error;
    EXPECT_EQ(error.rfind("rfc2217:h:1: ", 0), 0u) << error;
  }
}

TEST(Rfc2217Link, MissingAnswersAreWarningsAfterTheirWait) {
  {
    // A server that never answers SET-CONTROL: everything else is confirmed.
    ScriptedServer server;
    // Everything except SET-CONTROL is confirmed at 5 ms.
    server.wire->at(5, iac({255, 253, 44}) + comPort(101, bigEndian32(9600)) +
                           comPort(102, iac({8})) + comPort(103, iac({1})) +
                           comPort(104, iac({1})));
    std::string error;
    EXPECT_EQ(server.start(lineOf(9600, 8, Parity::None, 1, FlowControl::None), error),
              OpenError::None);
    EXPECT_EQ(server.warnings,
              std::vector<std::string>{
                  "rfc2217:h:1: the device server did not confirm the flow control (none)"});
    // The missing answer's wait ends kAnswerWaitMs after the answers at 5 ms, not after the start.
    // A missing answer costs one wait and yields a warning, not an error.
    EXPECT_EQ(server.clock.now, 5 + Rfc2217Link::kAnswerWaitMs);
  }
  {
    // Silent from the start: one wait, then the link is used as it is (and a dead server
    // then times out like a dead port).
    ScriptedServer server;
    std::string error;
    EXPECT_EQ(server.start(lineOf(9600, 8, Parity::None, 1, FlowControl::None), error),
              OpenError::None);
    ASSERT_EQ(server.warnings.size(), 1u);
    EXPECT_NE(server.warnings[0].find("did not answer the COM port option"), std::string::npos);
    // A silent server costs one wait in total, not one wait per setting.
    EXPECT_EQ(server.clock.now, Rfc2217Link::kAnswerWaitMs);
    std::string line;
    // With no server answering, a later setLine gets no confirmation and fails.
    EXPECT_FALSE(server.link->setLine(lineOf(9600, 8, Parity::None, 1, FlowControl::None), line));
  }
}

TEST(Rfc2217Link, DataTravelsEscapedAndServerMessagesNeverReachTheProtocol) {
  ScriptedServer server;
  // The answers carry plain values. Starting with default PortSettings succeeds, so these must
  // equal what the defaults ask for.
  server.wire->at(1, iac({255, 253, 44}) + confirms(115200, 8, 1, 1, 1));
  std::string error;
  ASSERT_EQ(server.start(PortSettings{}, error), OpenError::None) << error;

  // Negotiation bytes are cleared so that only the data written afterwards is compared.
  server.wire->written.clear();
  const uint8_t block[] = {0x01, 0xFF, 0x02, 0xFF};
  EXPECT_EQ(server.link->write(block, 4), 4);
  // Each 0xFF in the data is doubled on the wire; every other byte passes unchanged.
  EXPECT_EQ(server.wire->written, iac({1, 255, 255, 2, 255, 255}));

  // The scanner's bytes with line and modem state notifications, a NOP and a flow-control
  // suspend among them, one doubled 0xFF cut by the read boundary.
  server.wire->at(20, "OK" + comPort(106, iac({0x60})) + iac({255}));
  server.wire->at(
      30, iac({255}) + comPort(107, iac({0x30})) + iac({255, 241}) + comPort(108, "") + "\r");
  std::string got;
  uint8_t buf[16];
  // The loop ends once four data bytes are in or a 1000 ms wait fails. A read may return zero when
  // it consumed only notifications.
  while (got.size() < 4 && server.link->waitReadable(server.clock.now + 1000)) {
    const int n = server.link->read(buf, sizeof buf);
    ASSERT_GE(n, 0);
    got.append(reinterpret_cast<char*>(buf), static_cast<std::size_t>(n));
  }
  // Only "OK", one 0xFF and the CR reach the caller. The notifications, the NOP and the suspend
  // are all removed.
  EXPECT_EQ(got, "OK" + iac({255}) + "\r");

  // Only notifications waiting: no data, the wait runs out.
  server.wire->at(40, comPort(106, iac({0})));
  // A notification alone never makes the link readable, so the wait runs its full 100 ms and
  // fails.
  EXPECT_FALSE(server.link->waitReadable(server.clock.now + 100));

  // Purge asks the server to drop the scanner's bytes and drops what arrived.
  server.wire->at(server.clock.now, "stale");
  server.wire->written.clear();
  server.link->purge();
  // Purge sends exactly one PURGE-DATA subnegotiation. The following read returns zero because
  // "stale" was dropped.
  EXPECT_EQ(server.wire->written, iac({255, 250, 44, 12, 1, 255, 240}));
  EXPECT_EQ(server.link->read(buf, sizeof buf), 0);

  // The server drops the connection: a fault, as on a pulled-out port.
  server.wire->deadAt = server.clock.now + 10;
  // The dropped connection counts as readable, so the caller reads and receives -1, a fault,
  // rather than a plain timeout.
  EXPECT_TRUE(server.link->waitReadable(server.clock.now + 1000));
  EXPECT_EQ(server.link->read(buf, sizeof buf), -1);
}

TEST(Rfc2217Link, MidSessionRateChangeGoesThroughSetBaudRate) {
  ScriptedServer server;
  server.wire->at(1, iac({255, 253, 44}) + confirms(9600, 8, 1, 1, 1));
  std::string error;
  ASSERT_EQ(server.start(lineOf(9600, 8, Parity::None, 1, FlowControl::None), error),
            OpenError::None);
  server.wire->written.clear();
  // The server confirms the new rate at 100 ms.
  server.wire->at(100, confirms(38400, 8, 1, 1, 1));
  EXPECT_TRUE(server.link->setLine(lineOf(38400, 8, Parity::None, 1, FlowControl::None), error))
      << error;
  EXPECT_EQ(server.link->baud(), 38400);
  // The first bytes written are SET-BAUDRATE with 38400 as the four bytes 00 00 96 00.
  EXPECT_EQ(server.wire->written.rfind(iac({255, 250, 44, 1, 0, 0, 0x96, 0x00, 255, 240}), 0), 0u);
  // A server that keeps the old rate: the change fails and the link keeps pacing by it.
  server.wire->at(200, confirms(38400, 8, 1, 1, 1));
  // Asking for 600 gets 38400 back, so setLine fails. baud() still reports 38400, so pacing does
  // not switch to the refused rate.
  EXPECT_FALSE(server.link->setLine(lineOf(600, 8, Parity::None, 1, FlowControl::None), error));
  EXPECT_NE(error.find("baud rate to 38400 instead of 600"), std::string::npos) << error;
  EXPECT_EQ(server.link->baud(), 38400);
}

}  // namespace
}  // namespace veltrix
