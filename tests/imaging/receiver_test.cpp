// The receive loop and the capture flow against the simulated scanner, on virtual time.
#include <gtest/gtest.h>

#include <map>

#include "declared_size.h"
#include "imaging/capture.h"
#include "sim/line.h"
#include "sim/sim_link.h"
#include "support/scripted_link.h"
#include "support/support.h"

namespace veltrix::imaging {
namespace {

// The scanner model passed to sim::defaultConfig for every Bench.
constexpr int kRx15 = 15;

// Progress that remembers its range and every position.
struct RecordingProgress final : Progress {
  int low = 0, high = 0;
  std::vector<int> positions;
  // Setting a new range clears the positions, so they always belong to the latest range.
  void setRange(int l, int h) override {
    low = l;
    high = h;
    positions.clear();
  }
  void setPosition(int p) override { positions.push_back(p); }
  void setText(const std::string&) override {}
};

struct RecordingWatcher final : CaptureWatcher {
  std::vector<std::string> statuses;
  std::vector<bool> windows;
  std::vector<ReceivedImage> frames;
  int stopAfter = 0;
  void status(const std::string& t) override { statuses.push_back(t); }
  void videoWindow(bool shown) override { windows.push_back(shown); }
  // Returning false stops the capture. A stopAfter of 0 never stops; 2 stops once the second frame
  // has arrived.
  bool frame(const ReceivedImage& f) override {
    frames.push_back(f);
    return stopAfter == 0 || static_cast<int>(frames.size()) < stopAfter;
  }
};

// A scanner on a link at 115200 baud, the whole capture on virtual time.
struct Bench {
  test::VirtualClock clock;
  std::shared_ptr<sim::Scanner> scanner;
  std::unique_ptr<sim::SimLink> link;
  RecordingProgress progress;
  RecordingWatcher watcher;

  // Every bench starts with a 200 x 100 picture and four video frames, set before setUp runs so a
  // test can change them. The link delivers each character in the time 10 bits take at 115200
  // baud, measured on the virtual clock.
  explicit Bench(const std::function<void(sim::ImagingConfig&)>& setUp = {}) {
    sim::ScannerConfig config = sim::defaultConfig(kRx15);
    config.imaging.pictureWidth = 200;
    config.imaging.pictureHeight = 100;
    config.imaging.videoFrames = 4;
    if (setUp) setUp(config.imaging);
    scanner = std::make_shared<sim::Scanner>(config);
    link = std::make_unique<sim::SimLink>(scanner, clock,
                                          sim::LineTiming{sim::charTimeUs(115200, 10), 0});
  }
  // A triggerWaitMs of -1 sets no explicit wait. In the time-out test, active captures then wait
  // 2000 ms.
  ReceiveResult capture(CaptureKind kind, ReceiveMode mode = ReceiveMode::Active,
                        std::function<bool()> aborted = {}, int64_t triggerWaitMs = -1) {
    CaptureRequest r;
    r.kind = kind;
    r.mode = mode;
    r.aborted = std::move(aborted);
    r.triggerWaitMs = triggerWaitMs;
    return runCapture(*link, clock, progress, watcher, r);
  }
  // Commands the scanner received, in order, once the port is closed (the last one written
  // reaches it then at the latest).
  std::vector<std::string> commands() {
    // Destroying the link makes sure the scanner has seen the last write. The Bench cannot capture
    // again afterwards because `link` is then null.
    link.reset();
    return scanner->log();
  }
};

// The Bench argument is unused; the expected bytes depend only on the size and the index.
std::vector<uint8_t> expectedPicture(const Bench&, int w, int h, int n) {
  return sim::generatedJpeg(w, h, n);
}

TEST(ImageReceive, CompletePictureArrivesWholeWithProgressInBytes) {
  Bench b;
  const ReceiveResult r = b.capture(CaptureKind::Picture);
  ASSERT_EQ(r.status, ReceiveStatus::Done) << r.detail;
  EXPECT_EQ(r.image.bytes, expectedPicture(b, 200, 100, 0));
  EXPECT_EQ(r.image.format, ImageFormat::Jpeg);
  EXPECT_EQ(r.image.width, 200);
  EXPECT_EQ(r.image.height, 100);
  EXPECT_EQ(r.naks, 0);
  // The progress range is the image size in bytes. Positions end at that full value and never go
  // back.
  EXPECT_EQ(b.progress.high, static_cast<int>(r.image.bytes.size()));
  ASSERT_FALSE(b.progress.positions.empty());
  EXPECT_EQ(b.progress.positions.back(), b.progress.high);
  EXPECT_TRUE(std::is_sorted(b.progress.positions.begin(), b.progress.positions.end()));
  // The picture command goes out first and the end command "#@109923" goes out last.
  EXPECT_EQ(b.commands(), (std::vector<std::string>{"#@109920", "#@109923"}));
  EXPECT_EQ(b.watcher.statuses,
            (std::vector<std::string>{kReceivingText, "Please press trigger to take picture"}));
  // The first progress position is set before any packet arrives, so the number of positions minus
  // one is the packet count.
  EXPECT_EQ(b.scanner->imaging().acks(), static_cast<int>(b.progress.positions.size()) - 1)
      << "one acknowledgement for each packet";
}

TEST(ImageReceive, WrongChecksumIsAnsweredWithNakAndTheResendAccepted) {
  // Three wrong checksums in a row are survived; the fourth ends the capture.
  // Only a run counts: a good packet starts the count again, so bad, good, bad, good... on
  // every packet of the picture still brings it whole.
  struct Case {
    int bad;
    bool nakStorm;
    ReceiveStatus status;
    int naks;  // -1: one for each packet, as many as the scanner was sent
    bool everyPacketOnce = false;
  };
  // Case by case: one or three bad checksums are survived with the same number of NAKs. Four in a
  // row end with BadChecksums after the third NAK, and the storm fault also ends after three. One
  // bad checksum on every packet still completes.
  for (const Case& c :
       {Case{1, false, ReceiveStatus::Done, 1}, Case{3, false, ReceiveStatus::Done, 3},
        Case{4, false, ReceiveStatus::BadChecksums, 3},
        Case{0, true, ReceiveStatus::BadChecksums, 3},
        Case{0, false, ReceiveStatus::Done, -1, true}}) {
    Bench b([&](sim::ImagingConfig& i) {
      i.faults.badChecksums = c.bad;
      i.faults.nakStorm = c.nakStorm;
      i.faults.everyPacketOnce = c.everyPacketOnce;
      if (c.everyPacketOnce) i.chunk = 256;  // many packets, more than four of them
    });
    const ReceiveResult r = b.capture(CaptureKind::Picture);
    EXPECT_EQ(r.status, c.status) << "bad " << c.bad << " storm " << c.nakStorm;
    // For everyPacketOnce the expected count is the scanner's own NAK count. It must exceed 4 to
    // show that the limit applies to runs of bad packets, not to their total.
    const int naks = c.naks >= 0 ? c.naks : b.scanner->imaging().naks();
    EXPECT_GT(naks, c.everyPacketOnce ? 4 : 0);
    EXPECT_EQ(r.naks, naks) << "bad " << c.bad;
    EXPECT_EQ(b.scanner->imaging().naks(), naks) << "the scanner read each NAK";
    if (r.ok()) {
      EXPECT_EQ(r.image.bytes, expectedPicture(b, 200, 100, 0));
    }
    EXPECT_EQ(b.commands().back(), "#@109923") << "the end of imaging goes out in every case";
  }
}

TEST(ImageReceive, SilenceMidImageFailsAfterTwoSeconds) {
  // The scanner goes quiet after its third packet, and nothing of the partial picture is returned.
  Bench b([](sim::ImagingConfig& i) { i.faults.silenceAfter = 3; });
  const int64_t start = b.clock.now;
  const ReceiveResult r = b.capture(CaptureKind::Picture);
  EXPECT_EQ(r.status, ReceiveStatus::TimedOut);
  EXPECT_TRUE(r.image.bytes.empty());
  // 300 + 200 before, about 2 s of silence after the third packet, 500 after.
  const int64_t took = b.clock.now - start;
  // The upper bound leaves 300 ms for the three packets themselves to arrive.
  EXPECT_GE(took, 3000);
  EXPECT_LT(took, 3300);
}

TEST(ImageReceive, OversizedPreambleIsRefusedBeforeAnyDataIsKept) {
  Bench b([](sim::ImagingConfig& i) { i.faults.oversized = true; });
  const ReceiveResult r = b.capture(CaptureKind::Picture);
  EXPECT_EQ(r.status, ReceiveStatus::TooLarge);
  // The refusal rests on the preamble alone, and the detail quotes the buffer size used for the
  // receive.
  EXPECT_NE(r.detail.find("10036224-byte image buffer"), std::string::npos) << r.detail;
  EXPECT_EQ(b.commands().back(), "#@109923");
}

TEST(ImageReceive, DataBeyondTheBufferIsRefusedWhateverThePreambleSaid) {
  // The preamble announces little; the packets keep coming.
  Bench b([](sim::ImagingConfig& i) {
    i.pictureWidth = 400;
    i.pictureHeight = 400;
  });
  // receiveImage is called directly here with a 1000-byte limit, so runCapture's command and end
  // command are skipped and the picture command is written by hand. A 400 x 400 picture exceeds
  // the limit whatever the preamble said.
  ReceiveOptions o;
  o.bufferLimit = 1000;
  // The cast calls write as Link declares it.
  static_cast<Link&>(*b.link).write(kPictureCommand);
  const ReceiveResult r = receiveImage(*b.link, b.clock, b.progress, b.watcher, o);
  EXPECT_EQ(r.status, ReceiveStatus::TooLarge);
}

TEST(ImageReceive, AbortEndsTheCaptureAndStillSendsTheEnd) {
  Bench b([](sim::ImagingConfig& i) { i.chunk = 64; });
  int polls = 0;
  // With 64-byte chunks the picture takes many packets, so the abort, which turns true after 20
  // polls, comes in the middle of the image.
  const ReceiveResult r =
      b.capture(CaptureKind::Picture, ReceiveMode::Active, [&] { return ++polls > 20; });
  EXPECT_EQ(r.status, ReceiveStatus::Aborted);
  EXPECT_EQ(b.commands().back(), "#@109923");
}

TEST(ImageReceive, AbortIsSeenWhileTheLinkIsQuiet) {
  // Passive mode with nobody pressing the trigger: only the abort ends the wait.
  Bench b;
  const int64_t start = b.clock.now;
  const ReceiveResult r = b.capture(CaptureKind::Picture, ReceiveMode::Passive,
                                    [&] { return b.clock.now - start > 60000; });
  EXPECT_EQ(r.status, ReceiveStatus::Aborted);
  // The bound allows 500 ms after and 300 ms before the wait, on top of the 60 s.
  EXPECT_LT(b.clock.now - start, 60000 + 500 + 300);
}

TEST(ImageReceive, ScannerThatSendsNothingEndsTheCaptureInTime) {
  // Active mode: the scanner answers the command at once, so the quiet time of an image
  // applies from the start. Passive mode waits for the trigger as long as it is told to.
  struct Case {
    CaptureKind kind;
    ReceiveMode mode;
    int64_t triggerWaitMs;
    int64_t waited;  // from the command (or the start) to the time-out
  };
  // Active picture and video captures wait 2000 ms; the signature and passive cases wait exactly
  // the triggerWaitMs they are given.
  for (const Case& c : {Case{CaptureKind::Picture, ReceiveMode::Active, -1, 2000},
                        Case{CaptureKind::Video, ReceiveMode::Active, -1, 2000},
                        Case{CaptureKind::Signature, ReceiveMode::Active, 10000, 10000},
                        Case{CaptureKind::Picture, ReceiveMode::Passive, 30000, 30000}}) {
    SCOPED_TRACE(std::string(captureCommand(c.kind)) + " waiting " +
                 std::to_string(c.triggerWaitMs));
    // The scanner sends no packet at all. The abort at 600 s is a backstop that none of the cases
    // should reach.
    Bench b([](sim::ImagingConfig& i) { i.faults.silenceAfter = 0; });
    const int64_t start = b.clock.now;
    const ReceiveResult r = b.capture(
        c.kind, c.mode, [&] { return b.clock.now - start > 600000; }, c.triggerWaitMs);
    EXPECT_EQ(r.status, ReceiveStatus::TimedOut) << r.detail;
    EXPECT_NE(r.detail.find("no image began within " + std::to_string(c.waited) + " ms"),
              std::string::npos)
        << r.detail;
    // 300 + 200 before the wait, 500 after it.
    EXPECT_GE(b.clock.now - start, 1000 + c.waited);
    EXPECT_LT(b.clock.now - start, 1200 + c.waited);
    EXPECT_EQ(b.commands().back(), "#@109923");
  }
}

TEST(ImageReceive, LaterSignaturesWaitForTheTrigger) {
  // After the first signature the scanner waits for the user again: the quiet time of the
  // command does not apply, only the wait given (here none, so the abort ends it).
  test::VirtualClock clock;
  test::ScriptedLink link(clock);
  ImageToSend signature;
  signature.opcode = kDecodeData;
  signature.bytes = sim::generatedJpeg(64, 32, 0, 1);
  signature.formatCode = 1;
  std::vector<uint8_t> all;
  for (const auto& p : packetsFor(signature)) all.insert(all.end(), p.begin(), p.end());
  // All packets of the signature arrive at 600 ms as one block.
  link.at(600, all);
  RecordingProgress progress;
  RecordingWatcher watcher;
  CaptureRequest request;
  request.kind = CaptureKind::Signature;
  request.aborted = [&] { return clock.now > 60000; };
  int received = 0;
  // Returning true asks for another signature. Only one ever arrives, so `received` stays at 1 and
  // the abort at 60 s ends the capture.
  request.another = [&](const ReceivedImage& image) {
    EXPECT_EQ(image.bytes, signature.bytes);
    return ++received < 5;
  };
  const ReceiveResult r = runCapture(link, clock, progress, watcher, request);
  EXPECT_EQ(received, 1);
  EXPECT_EQ(r.status, ReceiveStatus::Aborted) << r.detail;
}

TEST(ImageReceive, PictureLargerThanAScannerSendsIsRefused) {
  // Whether the preamble or only the JPEG inside says so.
  const auto huge = veltrix::test::declaringSize(sim::generatedJpeg(200, 100, 0), 20000, 20000);
  struct Case {
    CaptureKind kind;
    int preambleWidth, preambleHeight;
  };
  // The second case also announces the huge size in the preamble; the video case sends the same
  // file as a frame.
  for (const Case& c :
       {Case{CaptureKind::Picture, 200, 100}, Case{CaptureKind::Picture, 20000, 20000},
        Case{CaptureKind::Video, 200, 100}}) {
    SCOPED_TRACE(std::string(captureCommand(c.kind)) + " announced as " +
                 std::to_string(c.preambleWidth));
    Bench b([&](sim::ImagingConfig& i) {
      const sim::ImageFile file{huge, '1', c.preambleWidth, c.preambleHeight};
      i.picture = file;
      i.frames = {file};
    });
    const ReceiveResult r = b.capture(c.kind);
    EXPECT_EQ(r.status, ReceiveStatus::TooLarge) << r.detail;
    EXPECT_NE(r.detail.find("20000 x 20000 pixels is larger than a scanner sends"),
              std::string::npos)
        << r.detail;
    // The refusal happens before the watcher is handed any frame.
    EXPECT_TRUE(b.watcher.frames.empty()) << "no frame handed on";
    EXPECT_TRUE(r.image.bytes.empty());
  }
}

TEST(ImageReceive, PassiveModeSendsNoCommandButEndsTheCapture) {
  Bench b([](sim::ImagingConfig& i) { i.triggerKind = 0; });
  const ReceiveResult r = b.capture(CaptureKind::Picture, ReceiveMode::Passive);
  ASSERT_EQ(r.status, ReceiveStatus::Done) << r.detail;
  EXPECT_EQ(r.image.bytes, expectedPicture(b, 200, 100, 0));
  // In passive mode the only command sent is the end command.
  EXPECT_EQ(b.commands(), (std::vector<std::string>{"#@109923"}));
}

TEST(ImageReceive, BarcodeReadWhileWaitingIsAcknowledgedAndIgnored) {
  // The scanner sends a barcode read before the picture. The receive acknowledges it and keeps
  // waiting, and the result carries the picture packet's opcode.
  Bench b([](sim::ImagingConfig& i) { i.faults.barcodeFirst = true; });
  const ReceiveResult r = b.capture(CaptureKind::Picture);
  ASSERT_EQ(r.status, ReceiveStatus::Done) << r.detail;
  EXPECT_EQ(r.image.bytes, expectedPicture(b, 200, 100, 0));
  EXPECT_EQ(r.image.opcode, kPictureData);
}

TEST(ImageReceive, SignatureComesAsDecodeData) {
  Bench b;
  const ReceiveResult r = b.capture(CaptureKind::Signature);
  ASSERT_EQ(r.status, ReceiveStatus::Done) << r.detail;
  EXPECT_EQ(r.image.opcode, kDecodeData);
  EXPECT_EQ(r.image.format, ImageFormat::Jpeg);
  // A signature is a 320 x 120 single-component JPEG sent in decode-data packets, and its command
  // is "#@109922".
  EXPECT_EQ(r.image.bytes, sim::generatedJpeg(320, 120, 0, 1));
  EXPECT_EQ(b.commands().front(), "#@109922");
}

TEST(ImageReceive, VideoEndsOneAndAHalfSecondsAfterTheLastFrame) {
  Bench b;
  const ReceiveResult r = b.capture(CaptureKind::Video);
  ASSERT_EQ(r.status, ReceiveStatus::Done) << r.detail;
  EXPECT_EQ(r.frames, 4);
  ASSERT_EQ(b.watcher.frames.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    // Each frame is the generated 160 x 120 picture with its own index, in order.
    EXPECT_EQ(b.watcher.frames[static_cast<std::size_t>(i)].bytes, sim::generatedJpeg(160, 120, i))
        << "frame " << i;
    EXPECT_EQ(b.watcher.frames[static_cast<std::size_t>(i)].width, 160);
  }
  EXPECT_EQ(b.watcher.windows, std::vector<bool>{true}) << "switched to the video window once";
  // Video uses "#@109921", followed by the end command.
  EXPECT_EQ(b.commands(), (std::vector<std::string>{"#@109921", "#@109923"}));
}

TEST(ImageReceive, VideoStopsAtTheFrameLimit) {
  Bench b;
  // The watcher refuses further frames after the second; this still counts as Done, with 2 frames.
  b.watcher.stopAfter = 2;
  const ReceiveResult r = b.capture(CaptureKind::Video);
  EXPECT_EQ(r.status, ReceiveStatus::Done);
  EXPECT_EQ(r.frames, 2);
}

using test::ScriptedLink;

// Counts what the receive loop reads, passing everything through.
struct CountingLink final : Link {
  explicit CountingLink(Link& inner) : inner(inner) {}
  int write(const uint8_t* d, int n) override { return inner.write(d, n); }
  // Only reads that return data are counted, so empty polls do not lower the average.
  int read(uint8_t* d, int n) override {
    const int r = inner.read(d, n);
    if (r > 0) {
      ++reads;
      bytes += r;
    }
    return r;
  }
  bool waitReadable(int64_t deadline) override { return inner.waitReadable(deadline); }
  void purge() override { inner.purge(); }
  int baud() const override { return inner.baud(); }
  Link& inner;
  int reads = 0, bytes = 0;
};

TEST(ImageReceive, PacketsAreReadInBlocksNotByteByByte) {
  Bench b([](sim::ImagingConfig& c) {
    c.pictureWidth = 640;
    c.pictureHeight = 480;
  });
  CountingLink counting(*b.link);
  CaptureRequest request;
  request.kind = CaptureKind::Picture;
  const ReceiveResult r = runCapture(counting, b.clock, b.progress, b.watcher, request);
  ASSERT_EQ(r.status, ReceiveStatus::Done) << r.detail;
  EXPECT_EQ(r.image.bytes, expectedPicture(b, 640, 480, 0));
  ASSERT_GT(counting.reads, 0);
  // An average of 64 bytes or more per read shows that whole blocks are taken; a byte-by-byte loop
  // would average 1.
  EXPECT_GE(counting.bytes / counting.reads, 64)
      << counting.bytes << " bytes in " << counting.reads << " reads";
}

TEST(ImageReceive, PacketCutShortIsAskedForAgainAndTheImageKept) {
  test::VirtualClock clock;
  ScriptedLink link(clock);
  std::vector<uint8_t> data(600);
  for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i);
  // 600 bytes make 3 packets: 241 image bytes in the first after the preamble, 251 in the second
  // and 108 in the last.
  const auto packets = packetsFor({kPictureData, data, 20, 30, '1', 0});
  ASSERT_EQ(packets.size(), 3u);
  link.at(10, packets[0]);
  // The second packet stops halfway; 200 ms later the host asks for it again.
  link.at(50, std::vector<uint8_t>(packets[1].begin(), packets[1].begin() + 100));
  link.at(400, packets[1]);
  link.at(450, packets[2]);
  RecordingProgress progress;
  CaptureWatcher watcher;
  const ReceiveResult r = receiveImage(link, clock, progress, watcher, {});
  ASSERT_EQ(r.status, ReceiveStatus::Done) << r.detail;
  EXPECT_EQ(r.image.bytes, data);
  const std::string ack(kAckPacket.begin(), kAckPacket.end()),
      nak(kNakPacket.begin(), kNakPacket.end());
  // One ACK for the first packet, a NAK for the cut one, an ACK for its resend and one for the
  // last packet.
  EXPECT_EQ(link.writes, (std::vector<std::string>{ack, nak, ack, ack}));
}

TEST(ImageReceive, LinkThatDiesEndsTheCaptureAtOnce) {
  // A pulled adapter mid-image and before any packet: the link stays readable and reads as a
  // fault; the capture ends there instead of spinning until Abort.
  for (const bool midImage : {true, false}) {
    test::VirtualClock clock;
    ScriptedLink link(clock);
    const auto packets =
        packetsFor({kPictureData, std::vector<uint8_t>(600, 0x22), 20, 30, '1', 0});
    if (midImage) link.at(10, packets[0]);
    link.deadAt = 50;
    RecordingProgress progress;
    CaptureWatcher watcher;
    const ReceiveResult r = receiveImage(link, clock, progress, watcher, {});
    EXPECT_EQ(r.status, ReceiveStatus::LinkFault) << midImage;
    // Ending before 1000 ms of virtual time shows that the fault ends the receive without waiting
    // out the 2000 ms quiet time.
    EXPECT_LT(clock.now, 1000) << midImage;
  }
}

TEST(ImageReceive, ProgressOfATwoThousandBytePicture) {
  test::VirtualClock clock;
  ScriptedLink link(clock);
  const std::vector<uint8_t> data(2000, 0x11);
  const auto packets = packetsFor({kPictureData, data, 20, 30, '1', 0});
  for (std::size_t i = 0; i < packets.size(); ++i)
    link.at(10 + 20 * static_cast<int64_t>(i), packets[i]);
  RecordingProgress progress;
  CaptureWatcher watcher;
  const ReceiveResult r = receiveImage(link, clock, progress, watcher, {});
  ASSERT_TRUE(r.ok()) << r.detail;
  EXPECT_EQ(progress.low, 0);
  EXPECT_EQ(progress.high, 2000);
  // One position per packet, the bytes received so far.
  ASSERT_EQ(progress.positions.size(), packets.size() + 1);
  EXPECT_EQ(progress.positions[0], 0);
  EXPECT_EQ(progress.positions[1], 241) << "251 bytes a packet, 10 of them the preamble";
  EXPECT_EQ(progress.positions.back(), 2000);
}

TEST(ImageReceive, ShortFirstPacketFails) {
  test::VirtualClock clock;
  ScriptedLink link(clock);
  // A signature preamble and no data: 13 bytes, below the 16 a first packet needs.
  const std::vector<uint8_t> pre = {'i', 1, 0, 0, 0, 0, 5};
  // The packet says more data follows, yet it is refused with ShortPacket on its length alone.
  link.at(10, buildPacket(kDecodeData, 0, kStatusMore, pre.data(), pre.size()));
  RecordingProgress progress;
  CaptureWatcher watcher;
  EXPECT_EQ(receiveImage(link, clock, progress, watcher, {}).status, ReceiveStatus::ShortPacket);
}

}  // namespace
}  // namespace veltrix::imaging
