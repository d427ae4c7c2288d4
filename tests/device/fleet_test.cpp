// Several sessions at once, each on its own thread with its own link, clock and prompter.
#include "device/fleet.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "device/session.h"
#include "sim/sim_link.h"
#include "support/support.h"

namespace veltrix {
namespace {

// For 1, 3, 8 and 50 jobs over 20 indices, every index must run exactly once, and the peak number
// of calls in progress must stay between 1 and jobs.
TEST(Fleet, RunEachRunsEveryIndexOnceAndNoMoreAtOnceThanAsked) {
  for (int jobs : {1, 3, 8, 50}) {
    std::vector<std::atomic<int>> runs(20);
    std::atomic<int> running{0}, most{0};
    runEach(20, jobs, [&](int i) {
      const int now = ++running;
      // Raises most to now; a failed compare-exchange reloads seen, and the loop ends once most is
      // at least now.
      for (int seen = most; now > seen && !most.compare_exchange_weak(seen, now);) {
      }
      // Keeps each call busy long enough for calls to overlap.
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      ++runs[static_cast<std::size_t>(i)];
      --running;
    });
    for (const auto& r : runs) EXPECT_EQ(r, 1) << "jobs " << jobs;
    EXPECT_LE(most, jobs);
    EXPECT_GE(most, 1);
  }
  // A count of zero must never call the function.
  runEach(0, 4, [](int) { FAIL() << "no work for no ports"; });
}

TEST(Fleet, SessionsOnTheirOwnThreadsOneScannerOfAnotherModel) {
  Document plan;
  plan.selectModel(5);
  // The plan selects model 5, so the RX09 scanner at index 2 should be refused while the three
  // RX05 ones finish.
  const std::vector<std::string> ports = {"sim:RX05", "sim:RX05", "sim:RX09", "sim:RX05"};
  std::vector<PortRun> rows(ports.size());
  runEach(static_cast<int>(ports.size()), 4, [&](int i) {
    const auto at = static_cast<std::size_t>(i);
    test::VirtualClock clock;
    LinkFactory links(clock);
    sim::addSimTransport(links);
    PortSettings settings;
    settings.port = ports[at];
    test::ScriptedPrompter prompter;
    NoProgress progress;
    SessionEnv env{openerFor(links, settings), clock, prompter, progress};
    // Each thread works on its own copy of the plan and writes only its own row.
    Document mine = plan;
    SessionRequest request;
    request.direction = Direction::Download;
    rows[at].outcome = runDeviceSession(mine, request, env);
    rows[at].firmware = mine.firmwareVersion;
    const auto said = prompter.texts();
    rows[at].message = said.empty() ? "" : said.back();
  });
  for (std::size_t i = 0; i < ports.size(); ++i) {
    if (i == 2) {
      EXPECT_EQ(rows[i].outcome, Outcome::Failed);
      EXPECT_NE(rows[i].message.find("Scanner type is not match!"), std::string::npos)
          << rows[i].message;
    } else {
      EXPECT_EQ(rows[i].outcome, Outcome::Done) << i << ": " << rows[i].message;
      EXPECT_EQ(rows[i].firmware, "RX05 UV:1.50");
    }
  }
}

}  // namespace
}  // namespace veltrix
