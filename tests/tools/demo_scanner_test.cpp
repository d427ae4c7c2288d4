// The in-process simulator behind the memory reader, on virtual time: the demo scanner
// (sim:MODEL) and a long stream.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "device/ports.h"
#include "device/session.h"
#include "model/document.h"
#include "model/models.h"
#include "sim/scanner.h"
#include "sim/sim_link.h"
#include "support/support.h"
#include "tools/memory_reader.h"

namespace veltrix {
namespace {

struct Watcher final : MemoryWatcher {
  std::string lastPreview;
  int previews = 0;
  void preview(const std::string& t) override {
    lastPreview = t;
    ++previews;
  }
  void status(const std::string&) override {}
};

using test::slurp;

TEST(DemoScanner, SendsItsMemoryDataToTheReader) {
  for (int model : {7, 9, 12, 21}) {
    test::TempDir dir;
    test::VirtualClock clock;
    LinkFactory links(clock);
    sim::addSimTransport(links);
    PortSettings settings;
    settings.port = "sim:" + std::string(modelName(model));
    OpenResult link = links.open(settings);
    ASSERT_TRUE(link) << model;
    MemoryReadRequest req;
    req.path = dir.file("out.txt");
    req.sendDataCommand = model >= 11 && model <= 14;
    Watcher w;
    const MemoryReadResult r = readMemoryData(*link.link, clock, req, w);
    EXPECT_EQ(r.outcome, Outcome::Done) << model;
    const std::string demo = sim::demoMemoryData(model);
    EXPECT_EQ(slurp(req.path), demo) << model;
    EXPECT_EQ(r.lines, 5) << model;
    // Lines 150 ms apart at 115200 baud: the reader stops about 650 ms after the last.
    EXPECT_LT(clock.now, 5000) << model;
  }
}

TEST(DemoScanner, ASessionIsNotDisturbedByTheData) {
  // A device session talks within half a second of opening, before the demo user "scans".
  for (int model : {9, 10}) {
    test::VirtualClock clock;
    LinkFactory links(clock);
    sim::addSimTransport(links);
    PortSettings settings;
    settings.port = "sim:" + std::string(modelName(model));
    test::ScriptedPrompter prompter;
    NoProgress progress;
    SessionEnv env{openerFor(links, settings), clock, prompter, progress};
    Document doc;
    doc.selectModel(model);
    SessionRequest request;
    request.direction = Direction::Read;
    EXPECT_EQ(runDeviceSession(doc, request, env), Outcome::Done) << model;
    EXPECT_TRUE(prompter.shown.empty()) << model << ": " << prompter.texts().front();
  }
}

TEST(SimulatedStream, FiveMegabytesKeptWholeWithAFewBoundedPreviews) {
  test::TempDir dir;
  test::VirtualClock clock;
  sim::ScannerConfig config = sim::defaultConfig(12);
  config.generatedMemory = {0, 63, 5'000'000};
  auto scanner = std::make_shared<sim::Scanner>(config);
  // 115200 baud: 5 MB take about 434 virtual seconds on the wire.
  sim::SimLink link(scanner, clock, {sim::charTimeUs(115200, 10), 0});
  MemoryReadRequest req;
  req.path = dir.file("big.txt");
  req.sendDataCommand = true;
  req.previewLimit = 4096;
  Watcher w;
  const MemoryReadResult r = readMemoryData(link, clock, req, w);
  const std::string expected = sim::generatedMemoryData(config.generatedMemory);
  EXPECT_EQ(r.bytes, expected.size());
  EXPECT_EQ(r.lines, 5'000'000 / 64);
  EXPECT_TRUE(slurp(req.path) == expected) << "the stream differs";
  std::string tail;
  for (char c : expected.substr(expected.size() - 4096)) {
    tail += c;
    if (c == '\r') tail += '\n';
  }
  EXPECT_EQ(w.lastPreview, tail.substr(tail.size() - 4096)) << "the latest part, LF after CR";
  // Shown at most every 100 ms of the stream (and when it pauses), not once per read.
  EXPECT_LE(w.previews, 434 * 10 + 20);
  EXPECT_GE(w.previews, 434 * 10 / 2);
}

}  // namespace
}  // namespace veltrix
