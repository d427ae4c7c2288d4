/*
 * Puts the simulated scanner behind the ordinary Link interface. Writes hand bytes to the
 * SimulatedLine stamped with the clock's time in microseconds, reads take what has arrived by
 * then, and waits step the line from event to event, sleeping on the clock in between.
 * addSimTransport keeps one Scanner per model in a map that the "sim" opener shares, so every open
 * gets a new SimLink and line but the same stored scanner state.
 */
#include "sim/sim_link.h"

#include <map>

#include "base/people.h"
#include "model/caps.h"
#include "model/models.h"

namespace veltrix::sim {

namespace {
constexpr int kDemoLineGapMs = 150;  // the demo's lines show up one by one in the preview
}

SimLink::SimLink(std::shared_ptr<Scanner> scanner, Clock& clock, LineTiming timing, int baud)
    : scanner_(std::move(scanner)), clock_(clock), line_(*scanner_, timing), baud_(baud) {
  // Scanners that act on their own after an open get that action scheduled kSendDataAfterOpenMs
  // later, measured from the moment the link is made.
  if (scanner_->actsAfterOpen())
    line_.scheduleSendData(nowUs() + kSendDataAfterOpenMs * 1000, true);
}

// Tells the line that the host closed the port.
SimLink::~SimLink() { line_.hostClosed(); }

int64_t SimLink::nowUs() { return clock_.nowMs() * 1000; }

int SimLink::write(const uint8_t* data, int n) {
  if (n <= 0 || data == nullptr) return 0;
  line_.hostWrote(data, static_cast<std::size_t>(n), nowUs());
  return n;
}

int SimLink::read(uint8_t* buffer, int n) {
  if (n <= 0 || buffer == nullptr) return 0;
  return static_cast<int>(line_.take(buffer, static_cast<std::size_t>(n), nowUs()));
}

bool SimLink::waitReadable(int64_t deadlineMs) {
  for (;;) {
    const int64_t now = nowUs();
    // Each pass first brings the line up to now, so bytes due by this moment count as arrived.
    line_.advance(now);
    if (line_.arrived(now) > 0) return true;
    const int64_t next = line_.nextEventUs();
    const int64_t deadlineUs = deadlineMs * 1000;
    if (next == SimulatedLine::kNever || next > deadlineUs) {
      // The deadline comes first or no event is pending: sleep only if the deadline is still
      // ahead, then look once more.
      if (deadlineMs > clock_.nowMs()) clock_.sleepMs(deadlineMs - clock_.nowMs());
      line_.advance(nowUs());
      return line_.arrived(nowUs()) > 0;
    }
    // Sleep to the millisecond in which the next event falls.
    const int64_t waitMs = (next - now + 999) / 1000;
    // At least 1 ms, so the clock always moves on and the loop cannot spin.
    clock_.sleepMs(waitMs > 0 ? waitMs : 1);
  }
}

void SimLink::purge() { line_.dropArrived(nowUs()); }

LinkOpener simOpener(std::shared_ptr<Scanner> scanner, Clock& clock, LineTiming timing) {
  // The clock is captured by reference and must outlive the opener.
  return [scanner, &clock, timing] {
    OpenResult r;
    r.link = std::make_unique<SimLink>(scanner, clock, timing);
    return r;
  };
}

void addSimTransport(LinkFactory& factory) {
  auto scanners = std::make_shared<std::map<int, std::shared_ptr<Scanner>>>();
  factory.addTransport(
      "sim", [scanners](const PortName& name, const PortSettings& settings, Clock& clock) {
        OpenResult r;
        const int model = modelIdByName(name.address);
        if (model == 0) {
          r.error = OpenError::CannotOpen;
          r.reason = "sim:" + name.address + ": no such scanner model (RX01 ... RX21)";
          return r;
        }
        // The first open of a model makes an empty entry here, filled just below; later opens
        // reuse that scanner.
        auto& scanner = (*scanners)[model];
        if (!scanner) {
          ScannerConfig config = defaultConfig(model);
          if (caps::bluetooth.contains(model)) {
            config.memoryData = demoMemoryData(model);
            config.memoryGapMs = kDemoLineGapMs;
          }
          // The demo user presses the trigger when the host sends no capture command (a
          // memory-mode scanner's user scans "Send Data" instead).
          if (config.imaging.enabled && !caps::bluetooth.contains(model))
            config.imaging.triggerKind = 0;
          scanner = std::make_shared<Scanner>(config);
        }
        // Replies are paced at one character time for the port's baud and bits per character.
        const LineTiming timing{charTimeUs(settings.baud(), settings.bitsPerChar()), 0};
        r.link = std::make_unique<SimLink>(scanner, clock, timing, settings.baud());
        return r;
      });
}

}  // namespace veltrix::sim
