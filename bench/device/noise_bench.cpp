// A scanner that sends endless line noise without a CR (babble) and one that trickles it a byte
// every 1.9 s, against one that stays silent, for every device command, on virtual time with
// the line paced at 115200 baud. Silence is the slowest an honest failure can be: every wait
// runs to its deadline. Endless noise must end no later (babble / silence, target <= 1.00); a
// trickle renews each wait and is ended by the reply limit instead, so its bound is silence
// plus the limit for each of the four model queries (trickle / bound, target <= 1.00).
#include <algorithm>
#include <cstdio>
#include <string>

#include "device/protocol.h"
#include "device/session.h"
#include "sim/sim_link.h"

namespace {

using namespace veltrix;

class No final : public Prompter {
 public:
  void message(const std::string&, const std::string&, Icon) override {}
  Answer ask(const std::string&, const std::string&, Buttons, Icon) override { return Answer::No; }
};

enum class Line { Silent, Babble, Trickle };

struct Command {
  const char* name;
  int model;
  Direction direction;
  SessionKind kind;
  bool identify;
};

int64_t runMs(const Command& c, Line line) {
  sim::ScannerConfig config = sim::defaultConfig(c.model);
  config.faults.silent = line == Line::Silent;
  config.faults.babble = line != Line::Silent;
  auto scanner = std::make_shared<sim::Scanner>(config);
  VirtualClock clock;
  sim::LineTiming timing{sim::charTimeUs(115200, 10), line == Line::Trickle ? 1900000 : 0};
  No prompter;
  NoProgress progress;
  SessionEnv env{sim::simOpener(scanner, clock, timing), clock, prompter, progress};
  if (c.identify) {
    ScannerIdentity who;
    identifyScanner(env, who);
    return clock.now;
  }
  Document doc;
  doc.selectModel(c.model);
  SessionRequest request;
  request.direction = c.direction;
  request.kind = c.kind;
  request.rtcCommand = "WRITE_T260305140709\r";
  request.keyboardTable.assign(kKeyboardTableSize, 'k');
  runDeviceSession(doc, request, env);
  return clock.now;
}

}  // namespace

int main() {
  const Command commands[] = {
      {"read RX07", 7, Direction::Read, SessionKind::Current, false},
      {"download RX07", 7, Direction::Download, SessionKind::Current, false},
      {"download RX05 (multicode)", 5, Direction::Download, SessionKind::Current, false},
      {"read RX21 (multicode)", 21, Direction::Read, SessionKind::Current, false},
      {"clock RX13", 13, Direction::Download, SessionKind::Clock, false},
      {"keyboard table RX19", 19, Direction::Download, SessionKind::KeyboardTable, false},
      {"identify", 9, Direction::Read, SessionKind::Current, true},
  };
  double worst = 0;
  int64_t longest = 0;
  for (const Command& c : commands) {
    const int64_t silent = runMs(c, Line::Silent);
    for (Line line : {Line::Babble, Line::Trickle}) {
      const int64_t noisy = runMs(c, line);
      const int64_t bound = line == Line::Babble ? silent : silent + 4 * kReplyLimitMs;
      const double ratio = static_cast<double>(noisy) / static_cast<double>(bound);
      std::printf("%-28s %-8s %8.2f s  (bound %6.2f s)  ratio %.2f\n", c.name,
                  line == Line::Babble ? "babble" : "trickle", noisy / 1000.0, bound / 1000.0,
                  ratio);
      worst = std::max(worst, ratio);
      longest = std::max(longest, noisy);
    }
  }
  std::printf("worst noise / bound: %.2f (target <= 1.00); longest noisy session %.1f s\n", worst,
              longest / 1000.0);
  return worst <= 1.0 ? 0 : 1;
}
