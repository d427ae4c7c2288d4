// Whole device sessions against the simulated scanner, on virtual time.
#include "device/session.h"

#include <gtest/gtest.h>

#include "device/multicode.h"
#include "device/protocol.h"
#include "harness.h"
#include "model/models.h"

namespace veltrix {
namespace {

using test::ScriptedPrompter;
using test::SimHarness;

// A block that differs from the factory one in every transferred line.
void scribble(Document& doc) {
  // Byte i becomes (i*7+3) mod 256: byte 0 is 3, byte 40 is 283 mod 256 = 27. This changes every
  // transferred line from the factory block.
  for (int i = 0; i < doc.blockLength(); ++i)
    doc.block[static_cast<std::size_t>(i)] = static_cast<uint8_t>(i * 7 + 3);
  // The pattern could put 11 in this field, and 11 selects multicode mode, which would need the
  // scanner's multicode support. 6 avoids that.
  doc.block.set(bits(1, 0, 3), 6);  // not multicode mode
}

// Only direction and kind are set. Callers add a keyboard table or clock command where their kind
// needs one.
SessionRequest downloadOf(SessionKind kind) {
  SessionRequest r;
  r.direction = Direction::Download;
  r.kind = kind;
  return r;
}

TEST(Session, DownloadThenReadReturnsTheSameBlockForEveryModel) {
  for (int model = 1; model <= kModelCount; ++model) {
    SimHarness h(model);
    scribble(h.doc);
    ASSERT_EQ(h.download(), Outcome::Done) << "model " << model;
    // This is taken after the download, because the download writes checksums into the document's
    // block.
    const SettingsBlock sent = h.doc.block;  // checksums written in
    const int length = h.doc.blockLength();

    // Resetting to defaults before the read makes every transferred byte prove that it came back
    // from the scanner.
    h.doc.block = h.doc.defaults;
    ASSERT_EQ(h.read(), Outcome::Done) << "model " << model;
    for (int i = 0; i < length; ++i) {
      // Lines that lineTransferred skips, the driver-licence lines when the extended flag is off,
      // never travel, so they keep their default values.
      const bool skipped = !lineTransferred(i / 16, h.doc.extendedBlock);
      EXPECT_EQ(h.doc.block[i], skipped ? h.doc.defaults[i] : sent[i])
          << "model " << model << " byte " << i;
    }
    // The last two bytes are a checksum pair that sums to 0xFF modulo 256; for example 0x5A and
    // 0xA5 pass.
    EXPECT_EQ((h.doc.block[510] + h.doc.block[511]) & 0xFF, 0xFF) << "model " << model;
    EXPECT_EQ(h.prompter.texts(), std::vector<std::string>{msg::kDownloaded}) << "model " << model;
    // Each session commits once, so the download and the read make two commits.
    EXPECT_EQ(h.scanner().commits(), 2) << "model " << model;
  }
}

TEST(Session, Model13MovesLargeBlockOnlyWhenFirmwarePassesTheGate) {
  struct Case {
    const char* firmware;
    int length, records;
    bool warned;
  } cases[] = {{"RX13 UV:1.07", 1152, 56, false}, {"RX13 UV:1.06", 768, 48, true}};
  for (const auto& c : cases) {
    SimHarness h(13);
    h.config.firmware = c.firmware;
    ASSERT_EQ(h.download(), Outcome::Done) << c.firmware;
    EXPECT_EQ(h.doc.blockLength(), c.length) << c.firmware;
    int records = 0;
    for (const auto& l : h.log()) records += l.size() == 38;
    EXPECT_EQ(records, c.records) << c.firmware;
    // Progress covers the full block length even when skipped lines mean fewer bytes travel.
    EXPECT_EQ(h.progress.high, c.length) << c.firmware;
    EXPECT_EQ(h.progress.last, c.length) << c.firmware;
    EXPECT_EQ(h.prompter.texts().front() == msg::kGateLargeBlock, c.warned) << c.firmware;
  }
}

TEST(Session, FirmwareGatesAtAndBelowTheirThresholds) {
  struct Case {
    int model;
    const char* firmware;
    SessionKind kind;
    const char* warning;  // nullptr: none
    bool extended, large;
  } cases[] = {
      {5, "RX05 UV:1.06", SessionKind::Current, nullptr, true, false},
      {5, "RX05 UV:1.05", SessionKind::Current, msg::kGateDriverLicence, false, false},
      {9, "UV:1.06", SessionKind::Current, nullptr, true, false},
      {14, "xx UV:1.03", SessionKind::Current, nullptr, true, false},
      {14, "xx UV:1.02Z", SessionKind::Current, msg::kGateDriverLicence, false, false},
      {13, "UV:1.07", SessionKind::Current, nullptr, false, true},
      {13, "UV:0.99", SessionKind::Current, msg::kGateLargeBlock, false, false},
      {8, "UV:1.30", SessionKind::KeyboardTable, nullptr, false, false},
      {8, "UV:1.29", SessionKind::KeyboardTable, msg::kGateKeyboardTable, false, false},
      {7, "UV:1.06", SessionKind::KeyboardTable, msg::kGateKeyboardTable, false, false},
      {7, "UV:1.06", SessionKind::Current, nullptr, false, false},  // table gate only for tables
      // No "U" in the reply: no gate runs and the flags stay as they were.
      {5, "V1.00", SessionKind::Current, nullptr, true, false},
  };
  // n numbers the cases for the failure messages, since some share a model and firmware.
  int n = 0;
  for (const auto& c : cases) {
    ++n;
    SimHarness h(c.model);
    h.config.firmware = c.firmware;
    SessionRequest r = downloadOf(c.kind);
    // The table is filled for every case so that the keyboard-table kinds are not refused for
    // length.
    r.keyboardTable.assign(kKeyboardTableSize, 0x41);
    ASSERT_EQ(h.run(r), Outcome::Done) << "case " << n;
    EXPECT_EQ(h.doc.firmwareVersion, c.firmware) << "case " << n;
    const auto texts = h.prompter.texts();
    if (c.warning) {
      // A gate adds its warning before the usual downloaded message, so exactly two texts appear.
      ASSERT_EQ(texts.size(), 2u) << "case " << n;
      EXPECT_EQ(texts[0], c.warning) << "case " << n;
      EXPECT_EQ(h.prompter.shown[0].caption, "Warning") << "case " << n;
    } else {
      EXPECT_EQ(texts.size(), 1u) << "case " << n;
    }
    EXPECT_EQ(texts.back(), msg::kDownloaded) << "case " << n;
    EXPECT_EQ(h.doc.extendedBlock, c.extended) << "case " << n;
    EXPECT_EQ(h.doc.largeBlock, c.large) << "case " << n;
  }
}

TEST(Session, FailureTableShowsEachMessageOnceAndFails) {
  struct Case {
    int model;
    Direction direction;
    SessionKind kind;
    bool readUser;
    // Captureless lambdas convert to this plain function pointer.
    void (*setup)(SimHarness&);
    const char* caption;
    const char* text;
    bool exitSent;
  } cases[] = {
      {5, Direction::Read, SessionKind::Current, false,
       [](SimHarness& h) { h.config.modelReply = "RX09"; }, msg::kReadCaption, msg::kTypeMismatch,
       true},
      {5, Direction::Read, SessionKind::Current, false,
       [](SimHarness& h) { h.config.modelReply = "XYZ"; }, msg::kReadCaption, msg::kTypeMismatch,
       true},
      {3, Direction::Download, SessionKind::Current, false,
       [](SimHarness& h) { h.config.faults.silent = true; }, msg::kReadCaption, msg::kCommError,
       true},
      {5, Direction::Download, SessionKind::Current, false,
       [](SimHarness& h) {
         // The scanner lacks multicode while the block asks for multicode mode (11). This case
         // fails without ever sending EXIT.
         h.config.multicode = false;
         h.doc.block.set(bits(1, 0, 3), 11);
       },
       msg::kError, msg::kNoMulticode, false},
      {7, Direction::Download, SessionKind::UserDefined, false,
       [](SimHarness& h) { h.config.faults.refuse = {"WRITE_U"}; }, msg::kError,
       msg::kFailedDownload, true},
      {7, Direction::Download, SessionKind::Both, false,
       [](SimHarness& h) { h.config.faults.refuse = {"WRITE_B"}; }, msg::kError,
       msg::kFailedDownload, true},
      {8, Direction::Download, SessionKind::KeyboardTable, false,
       [](SimHarness& h) { h.config.faults.refuse = {"SCAN_TBL"}; }, msg::kError,
       msg::kFailedDownload, true},
      {7, Direction::Read, SessionKind::Current, true,
       [](SimHarness& h) { h.config.faults.refuse = {"READ_U"}; }, msg::kError, msg::kFailedRead,
       true},
      {12, Direction::Download, SessionKind::Clock, false,
       [](SimHarness& h) { h.config.faults.refuse = {"WRITE_T260305140709"}; }, msg::kError,
       msg::kFailedSetup, true},
  };
  int n = 0;
  for (const auto& c : cases) {
    ++n;
    SimHarness h(c.model);
    c.setup(h);
    // Read failures are checked against this snapshot: the document's block must not change.
    const SettingsBlock before = h.doc.block;
    SessionRequest r = downloadOf(c.kind);
    r.direction = c.direction;
    r.readUserDefined = c.readUser;
    // Every case gets the clock command. The scanner matches it without its CR, as the clock
    // case's refusal entry shows.
    r.rtcCommand = "WRITE_T260305140709\r";
    // A table of full size keeps the keyboard case from being refused before the port opens.
    r.keyboardTable.assign(kKeyboardTableSize, 0);
    EXPECT_EQ(h.run(r), Outcome::Failed) << "case " << n;
    ASSERT_EQ(h.prompter.shown.size(), 1u) << "case " << n;
    EXPECT_EQ(h.prompter.shown[0].caption, c.caption) << "case " << n;
    EXPECT_EQ(h.prompter.shown[0].text, c.text) << "case " << n;
    EXPECT_FALSE(h.prompter.shown[0].question) << "case " << n;
    EXPECT_EQ(h.count("EXIT") > 0, c.exitSent) << "case " << n;
    // None of the failures may leave a commit on the scanner.
    EXPECT_EQ(h.scanner().commits(), 0) << "case " << n;
    if (c.direction == Direction::Read) {
      EXPECT_EQ(h.doc.block, before) << "case " << n;
    }
  }
}

TEST(Session, ModelQueryIsTriedFourTimesAcrossReopenedPorts) {
  // Another model's name ends a query at once; a name of no model is asked again, four times.
  struct Case {
    const char* reply;
    int queries;
  } cases[] = {{"RX09", 4}, {"XYZ", 16}, {"", 16}};
  for (const auto& c : cases) {
    SimHarness h(5);
    h.config.modelReply = c.reply;
    if (!*c.reply) h.config.modelReply = std::string(1, '\0');  // an empty name
    ASSERT_EQ(h.read(), Outcome::Failed) << c.reply;
    EXPECT_EQ(h.count("Mr?"), c.queries) << c.reply;
    // This command appears once per reopened port, four times in all.
    EXPECT_EQ(h.count("#@285501"), 4) << c.reply;
    EXPECT_EQ(h.prompter.texts(), std::vector<std::string>{msg::kTypeMismatch}) << c.reply;
  }
}

TEST(Session, PortThatCannotBeOpenedIsReportedWithTheSystemReason) {
  test::VirtualClock clock;
  ScriptedPrompter prompter;
  NoProgress progress;
  LinkFactory links(clock);
  PortSettings settings;
  settings.port = "/nonexistent/ttyUSB9";
  SessionEnv env{openerFor(links, settings), clock, prompter, progress};
  Document doc;
  doc.selectModel(5);
  EXPECT_EQ(runDeviceSession(doc, SessionRequest{}, env), Outcome::Failed);
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(prompter.shown[0].caption, "Error");
  // The first 25 characters are the 24-character headline plus its newline. The system's reason
  // follows, and it includes the path.
  EXPECT_EQ(prompter.shown[0].text.substr(0, 25), "Can't open the COM port!\n");
  EXPECT_NE(prompter.shown[0].text.find("/nonexistent/ttyUSB9"), std::string::npos);
}

TEST(Session, FailedTransferAsksToRetryAndYesStartsOver) {
  struct Case {
    Direction direction;
    int naks;  // the scanner NAKs line 5 this many times
    std::deque<Answer> answers;
    Outcome result;
    int questions;
  } cases[] = {
      {Direction::Read, 2, {}, Outcome::Done, 0},  // two NAKs are retried within the line
      {Direction::Read, 4, {Answer::No}, Outcome::Failed, 1},
      {Direction::Read, 4, {Answer::Yes}, Outcome::Done, 1},
      {Direction::Download, 4, {Answer::No}, Outcome::Failed, 1},
      {Direction::Download, 4, {Answer::Yes}, Outcome::Done, 1},
  };
  int n = 0;
  for (const auto& c : cases) {
    ++n;
    SimHarness h(7);
    h.config.faults.nakLine = 5;
    h.config.faults.nakCount = c.naks;
    h.prompter.answers = c.answers;
    scribble(h.doc);
    const SettingsBlock before = h.doc.block;
    SessionRequest r = downloadOf(SessionKind::Current);
    r.direction = c.direction;
    EXPECT_EQ(h.run(r), c.result) << "case " << n;
    int questions = 0;
    for (const auto& s : h.prompter.shown) {
      if (!s.question) continue;
      ++questions;
      EXPECT_EQ(s.caption, "Error") << "case " << n;
      EXPECT_EQ(s.text, c.direction == Direction::Read ? msg::kRetryRead : msg::kRetryDownload)
          << "case " << n;
    }
    EXPECT_EQ(questions, c.questions) << "case " << n;
    if (c.naks == 4) {
      // A failed attempt still ends the scanner session with EXIT.
      EXPECT_GE(h.count("EXIT"), 1) << "case " << n;
    }
    if (c.direction == Direction::Read) {
      // A successful read takes the scanner's block. A refused retry leaves the document as it
      // was.
      EXPECT_EQ(h.doc.block, c.result == Outcome::Done ? h.scanner().block() : before)
          << "case " << n;
    }
  }
}

TEST(Session, UnacknowledgedUpdateOnReadLeavesBlockAndSendsExit) {
  SimHarness h(7);
  h.config.faults.ignoreUpdate = true;
  // This byte differs from the document's, so a wrongly applied read would show in the comparison
  // below.
  h.config.block[20] = 0x5A;
  const SettingsBlock before = h.doc.block;
  EXPECT_EQ(h.read(), Outcome::Failed);
  EXPECT_EQ(h.doc.block, before);
  const int update = h.indexOf("UPDATE");
  ASSERT_GE(update, 0);
  // EXIT follows the unanswered UPDATE at once. The only message is the retry question, which is
  // refused here, so the session fails.
  EXPECT_EQ(h.log()[static_cast<std::size_t>(update) + 1], "EXIT");
  EXPECT_EQ(h.prompter.texts(), std::vector<std::string>{msg::kRetryRead});
}

TEST(Session, DoneIsAsGoodAsAck) {
  SimHarness h(5);
  h.config.faults.doneForAck = true;
  scribble(h.doc);
  // A region value keeps the multicode body from being the empty-regions form, so DONE must work
  // for that write too.
  h.doc.extra[0] = 10;
  ASSERT_EQ(h.download(), Outcome::Done);
  EXPECT_EQ(h.scanner().block(), h.doc.block);
  EXPECT_EQ(h.scanner().multicodeBody(), encodeMulticodeBody(h.doc.extra));
}

TEST(Session, MulticodeWriteGoesBeforeSessionStartAndReadsBackIntoTheDocument) {
  // Empty regions: the fixed command.
  {
    SimHarness h(9);
    ASSERT_EQ(h.download(), Outcome::Done);
    // With no regions the body is the same item-free body that the decode tests treat as empty. It
    // is written after the first command below and before the second.
    const int write = h.indexOf(
        "#@Yiyqevoaf632752"
        "02013B");
    ASSERT_GE(write, 0);
    EXPECT_LT(write, h.indexOf("#@285501"));
    EXPECT_LT(h.indexOf("#@940561"), write);
  }
  // Every region in use: a read on another document brings them all back.
  SimHarness h(18);
  // Each region gets distinct values, so a region that is lost, shifted or reordered changes the
  // comparison.
  for (int k = 0; k < kRegionCount; ++k) {
    const auto at = static_cast<std::size_t>(k);
    h.doc.extra[kRegionLeft + at] = static_cast<uint8_t>(k);
    h.doc.extra[kRegionTop + at] = static_cast<uint8_t>(10 + k);
    h.doc.extra[kRegionRight + at] = static_cast<uint8_t>(60 + k);
    h.doc.extra[kRegionBottom + at] = static_cast<uint8_t>(90 + k);
    h.doc.extra[kRegionCodeType + at] = static_cast<uint8_t>(30 + k);
  }
  const ExtraBlock regions = h.doc.extra;
  ASSERT_EQ(h.download(), Outcome::Done);
  // Clearing the regions makes the read prove it restored them. With every region in use, packing
  // from region 0 gives the same layout.
  h.doc.extra.fill(0);
  ASSERT_EQ(h.read(), Outcome::Done);
  EXPECT_EQ(h.doc.extra, regions);
}

TEST(Session, OnlyASettingsDownloadSendsTheDocumentsRegions) {
  // The scanner keeps regions of its own; the document holds others (or none at all).
  struct Case {
    SessionRequest request;
    bool sent;
  } cases[] = {
      {clockSession("WRITE_T260305140709\r"), false},
      {keyboardTableSession(std::vector<uint8_t>(kKeyboardTableSize, 7)), false},
      {downloadOf(SessionKind::Current), true},
      {downloadOf(SessionKind::Both), true},
  };
  int n = 0;
  for (const auto& c : cases) {
    ++n;
    EXPECT_EQ(sendsRegions(c.request), c.sent) << "case " << n;
    for (bool emptyDocument : {true, false}) {
      SimHarness h(14);
      // The scanner starts with regions of its own, which only a settings download may replace.
      h.config.regions[kRegionLeft] = 12;
      h.config.regions[kRegionCodeType + 3] = 5;
      if (!emptyDocument) h.doc.extra[kRegionRight + 1] = 40;
      const std::string kept = h.scanner().multicodeBody();
      ASSERT_EQ(h.run(c.request), Outcome::Done) << "case " << n;
      // When regions are sent, even an empty document replaces the scanner's regions with its own
      // encoding.
      EXPECT_EQ(h.scanner().multicodeBody(), c.sent ? encodeMulticodeBody(h.doc.extra) : kept)
          << "case " << n << (emptyDocument ? " empty document" : " document with regions");
    }
  }
}

TEST(Session, RegionsReadFromScannerJoinTheDocumentOnlyWithTheBlock) {
  SimHarness h(14);
  h.config.regions[kRegionCodeType] = 5;
  h.config.faults.nakLine = 3;
  h.config.faults.nakCount = 100;
  ASSERT_EQ(h.read(), Outcome::Failed);
  EXPECT_EQ(h.doc.extra, ExtraBlock{});
}

TEST(Session, MulticodeProbeAnswerTricklingInByteByByteIsStillUnderstood) {
  SimHarness h(21);
  // At 40 ms per byte the answer still arrives, because each byte renews the wait.
  h.timing.byteDelayUs = 40000;        // 40 ms between reply bytes
  h.doc.block.set(bits(1, 0, 3), 11);  // multicode mode needs the probe's "ACK"
  ASSERT_EQ(h.download(), Outcome::Done);
  EXPECT_EQ(h.scanner().block(), h.doc.block);
}

TEST(Session, ModelNamesAndPlainModelName) {
  struct Case {
    int model;
    const char* reply;
    Outcome result;
    bool plain;
  } cases[] = {
      {6, "RX06B", Outcome::Done, true},          {1, "RX0", Outcome::Done, true},
      {12, "RX12_newHB20", Outcome::Done, false}, {12, "RX12", Outcome::Done, true},
      {12, "RX12_other", Outcome::Failed, true},  {6, "RX06", Outcome::Done, true},
  };
  int n = 0;
  for (const auto& c : cases) {
    ++n;
    SimHarness h(c.model);
    h.config.modelReply = c.reply;
    // The flag starts opposite to the expected result, so a pass shows the session set it.
    h.doc.plainModelName = !c.plain;
    EXPECT_EQ(h.read(), c.result) << "case " << n;
    if (c.result == Outcome::Done) {
      EXPECT_EQ(h.doc.plainModelName, c.plain) << "case " << n;
    }
  }
}

TEST(Session, ClockSessionSendsTheCommandThenUpdate) {
  SimHarness h(13);
  SessionRequest r = downloadOf(SessionKind::Clock);
  r.rtcCommand = "WRITE_T260305140709\r";
  ASSERT_EQ(h.run(r), Outcome::Done);
  // The scanner's clock takes the command's digits. Only UPDATE follows, with no message, and
  // there is one commit.
  EXPECT_EQ(h.scanner().clock(), "260305140709");
  EXPECT_EQ(h.log().back(), "UPDATE");
  EXPECT_TRUE(h.prompter.shown.empty());
  EXPECT_EQ(h.scanner().commits(), 1);
}

TEST(Session, KeyboardTableTravelsUnchangedIncludingCarriageReturns) {
  SimHarness h(19);
  SessionRequest r = downloadOf(SessionKind::KeyboardTable);
  // Values run modulo 251, and CR bytes are placed at 40 and 503. The table travels as raw bytes,
  // so CR must not end a record early.
  for (int i = 0; i < kKeyboardTableSize; ++i)
    r.keyboardTable.push_back(static_cast<uint8_t>(i % 251));
  r.keyboardTable[40] = '\r';
  r.keyboardTable[503] = '\r';
  ASSERT_EQ(h.run(r), Outcome::Done);
  EXPECT_EQ(h.scanner().keyboardTable(), r.keyboardTable);
  // Progress is measured against the settings block length, not the table size.
  EXPECT_EQ(h.progress.high, h.doc.blockLength());
  EXPECT_EQ(h.progress.last, h.doc.blockLength());
  EXPECT_EQ(h.prompter.texts(), std::vector<std::string>{msg::kDownloaded});
  EXPECT_EQ(h.scanner().block(), h.config.block);  // the settings were not touched
}

TEST(Session, ShortKeyboardTableIsRefusedBeforeThePortOpens) {
  SimHarness h(19);
  SessionRequest r = downloadOf(SessionKind::KeyboardTable);
  // A table shorter than kKeyboardTableSize is refused before anything is written, so the log
  // stays empty.
  r.keyboardTable.assign(503, 0);
  EXPECT_EQ(h.run(r), Outcome::Failed);
  EXPECT_TRUE(h.log().empty());
  EXPECT_EQ(h.prompter.texts(), std::vector<std::string>{msg::kKeyboardTableShort});
}

TEST(Session, UserDefinedSettingsAreWrittenAndReadSeparately) {
  SimHarness h(7);
  scribble(h.doc);
  ASSERT_EQ(h.download(SessionKind::UserDefined), Outcome::Done);
  // A user-defined download fills only the user block; the main block keeps its configured
  // content.
  EXPECT_EQ(h.scanner().userBlock(), h.doc.block);
  EXPECT_EQ(h.scanner().block(), h.config.block);
  const SettingsBlock sent = h.doc.block;
  h.doc.block = h.doc.defaults;
  ASSERT_EQ(h.read(true), Outcome::Done);
  EXPECT_EQ(h.doc.block, sent);
  // The Both kind writes the main block as well.
  ASSERT_EQ(h.download(SessionKind::Both), Outcome::Done);
  EXPECT_EQ(h.scanner().block(), sent);
}

TEST(Session, IdentifyReportsModelAndFirmwareWithoutModelCheck) {
  SimHarness h(6);
  h.config.firmware = "RX06 UV:2.00";
  h.scanner();
  test::ScriptedPrompter prompter;
  NoProgress progress;
  auto scanner = std::make_shared<sim::Scanner>(h.config);
  // This environment uses its own scanner and no document, so no model is checked against the
  // reply.
  SessionEnv env{sim::simOpener(scanner, h.clock), h.clock, prompter, progress};
  ScannerIdentity who;
  ASSERT_EQ(identifyScanner(env, who), Outcome::Done);
  EXPECT_EQ(who.modelId, 6);
  EXPECT_EQ(who.modelName, "RX06");
  EXPECT_EQ(who.firmwareVersion, "RX06 UV:2.00");
  // Identification still ends the scanner session with EXIT.
  EXPECT_EQ(scanner->log().back(), "EXIT");
}

}  // namespace
}  // namespace veltrix
