/*
 * Registers the line and fleet options, then turns them into either one Device for a single port
 * or a fleet run that does the work once per port. collectPorts must run first: it merges --port
 * and --ports-from, rejects names that parse to the same scheme and address, and fills a.ports
 * (and a.port when there is exactly one). runFleet gives each port its own clock, link factory,
 * unattended PolicyPrompter and progress, and calls the work for each one through runEach. Every
 * port writes only its own row, while PortLines, EventLog and the counters are shared and locked.
 * LinePainter repaints the lines on a terminal, and WatchedLink records open failures and NAK
 * replies so that errorClassOf can name why a port failed.
 */
#include "cli/port_args.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <map>
#include <mutex>
#include <thread>

#include "base/os_process.h"
#include "cli/port_lines.h"
#include "device/link.h"
#include "device/ports.h"
#include "shell/settings_file.h"
#include "sim/sim_link.h"

namespace veltrix::cli {

// Each option writes straight into its LineArgs field, and capture_default_str makes the help show
// the struct's initial value, such as 115200.
void addLineOptions(CLI::App* cmd, LineArgs& a) {
  cmd->add_option("--port", a.port, "Device path, tcp:HOST:PORT, rfc2217:HOST:PORT or sim:MODEL")
      ->required();
  cmd->add_option("--baud", a.baud, "115200 57600 38400 19200 9600 4800 2400 1200 600")
      ->capture_default_str();
  cmd->add_option("--data-bits", a.dataBits, "7 or 8")->capture_default_str();
  cmd->add_option("--parity", a.parity, "none, even or odd")->capture_default_str();
  cmd->add_option("--stop-bits", a.stopBits, "1 or 2")->capture_default_str();
  cmd->add_option("--flow", a.flow, "none, hardware or xonxoff")->capture_default_str();
  cmd->add_option("--retries", a.retries,
                  "At most this many retries of a failed transfer when the retry question is "
                  "answered Yes at the terminal")
      ->capture_default_str();
}

void addFleetLineOptions(CLI::App* cmd, LineArgs& a) {
  addLineOptions(cmd, a);
  // Swaps the single required --port for one bound to a.ports, so a fleet command may give no
  // --port and use --ports-from instead; a.port stays empty until collectPorts sets it.
  cmd->remove_option(cmd->get_option("--port"));
  cmd->add_option("--port", a.ports,
                  "Device path, tcp:HOST:PORT, rfc2217:HOST:PORT or sim:MODEL; repeatable")
      ->allow_extra_args(false);
  cmd->add_option("--ports-from", a.portsFrom, "File naming one port per line");
  cmd->add_option("--jobs", a.jobs, "Sessions at once")
      ->check(CLI::Range(1, 256))
      ->capture_default_str();
  cmd->add_flag("--json", a.json,
                "Print JSON Lines events (start, port-start, progress, port-end, end) instead of "
                "the table");
  // Recorded here because runFleet puts the subcommand's name in its "start" event.
  a.command = cmd->get_name();
}

bool collectPorts(Context& ctx, LineArgs& a) {
  // The --port values come first and the file's lines after them, which sets the order of rows and
  // events.
  std::vector<std::string> all = a.ports;
  if (!a.portsFrom.empty()) {
    std::string text;
    if (Status st = readWholeFile(a.portsFrom, text); !st) {
      usage(ctx, st.message);
      return false;
    }
    // Splits on '\n', trims blanks and '\r' at both ends, and skips blank lines and lines whose
    // first non-blank character is '#'. For example, "  ttyS1\r\n# spare\n\nsim:RX05" yields
    // "ttyS1" and "sim:RX05". A '#' later in a line stays part of the name.
    std::size_t at = 0;
    while (at < text.size()) {
      std::size_t end = text.find('\n', at);
      if (end == std::string::npos) end = text.size();
      std::string line = text.substr(at, end - at);
      at = end + 1;
      const auto b = line.find_first_not_of(" \t\r");
      if (b == std::string::npos || line[b] == '#') continue;
      line = line.substr(b, line.find_last_not_of(" \t\r") - b + 1);
      all.push_back(line);
    }
  }
  if (all.empty()) {
    usage(ctx, "no port: give --port or --ports-from");
    return false;
  }
  // One session per scanner: a port named twice ("sim:RX05" twice, or "ttyS3" and
  // "/dev/pts/3") would run two sessions on one scanner at once.
  std::map<std::string, std::string> seen;
  for (const auto& port : all) {
    const Result<PortName> name = parsePortName(port);
    if (!name) {
      usage(ctx, name.message());
      return false;
    }
    // The map value keeps the first spelling of the port, so the error can quote both names.
    const auto [at, added] = seen.emplace(name->scheme + ":" + name->address, port);
    if (!added) {
      usage(ctx, "the port \"" + port + "\" is named twice (also as \"" + at->second + "\")");
      return false;
    }
  }
  // a.ports is replaced only after every name has parsed and none repeats; on any error it is left
  // as given.
  a.ports = all;
  if (all.size() == 1) a.port = all[0];
  return true;
}

// Returns kUsage so that a caller can write "return usage(...)".
int usage(Context& ctx, const std::string& text) {
  ctx.err << "Error: " << text << "\n";
  ctx.exitCode = kUsage;
  return kUsage;
}

void PolicyPrompter::message(const std::string& caption, const std::string& text, Icon icon) {
  if (inner_)
    inner_->message(caption, text, icon);
  else
    messages.push_back(caption + ": " + text);
}

// Attended, the terminal's answer is returned as is unless it is the affirmative one; only then is
// the budget spent, so a No at the terminal costs nothing. Unattended, every question uses up one
// unit of the budget. With yes = 2, the first two questions get Yes and every later one gets No.
// With yes = 0, every question gets No.
Answer PolicyPrompter::ask(const std::string& caption, const std::string& text, Buttons buttons,
                           Icon icon) {
  const Answer yes = affirmativeAnswer(buttons);
  if (inner_)
    if (const Answer given = inner_->ask(caption, text, buttons, icon); given != yes) return given;
  const bool allowed = yesLeft_-- > 0;
  if (!inner_) messages.push_back(caption + ": " + text + (allowed ? " [yes]" : " [no]"));
  return allowed ? yes : negativeAnswer(buttons);
}

// The terminal must exist before the prompter that points at it. Device declares terminal before
// prompter, so member order makes this hold. Registering the sim transport lets sim:MODEL ports
// open.
Device::Device(Context& ctx, const LineArgs& a) : terminal(ctx), prompter(a.retries, &terminal) {
  sim::addSimTransport(links);
}

// The Device is built first because lineSettingsFromText writes into d->settings. The port name is
// only checked here, and the raw text is what gets stored.
std::unique_ptr<Device> makeDevice(Context& ctx, const LineArgs& a) {
  auto d = std::make_unique<Device>(ctx, a);
  if (const Status line =
          lineSettingsFromText(a.baud, a.dataBits, a.parity, a.stopBits, a.flow, d->settings);
      !line) {
    usage(ctx, line.message);
    return nullptr;
  }
  if (const Result<PortName> name = parsePortName(a.port); !name) {
    usage(ctx, name.message());
    return nullptr;
  }
  d->settings.port = a.port;
  return d;
}

// Done leaves the exit code as it was.
void finish(Context& ctx, Outcome r) {
  if (r == Outcome::Failed) ctx.exitCode = kFailed;
  if (r == Outcome::Cancelled) ctx.exitCode = kCancelled;
}

namespace {

// Repaints the ports' lines on a terminal while the sessions run.
class LinePainter {
 public:
  // The thread starts only when stderr is a terminal; otherwise the painter does nothing at all,
  // not even the final paint.
  LinePainter(const PortLines& lines, std::ostream& err)
      : lines_(lines), err_(err), on_(os::isTerminal(stderr)) {
    if (on_) thread_ = std::thread([this] { loop(); });
  }
  // stop_ is set under the mutex so that loop cannot check it and then start waiting after the
  // notify. The last paint after join shows the final results, which are set after the thread's
  // last tick.
  ~LinePainter() {
    if (!on_) return;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
    paint();
  }

 private:
  // Wakes at least every 100 ms and repaints only when the generation has moved. It holds mutex_
  // while painting, and the destructor takes that mutex only briefly.
  void loop() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!stop_) {
      wake_.wait_for(lock, std::chrono::milliseconds(100));
      if (lines_.generation() != painted_) paint();
    }
  }
  // painted_ is read before the snapshot, so a change made between the two still triggers a paint
  // on the next tick. After the first paint, "\x1b[nA" moves the cursor back up over the block,
  // which always has one row per port. "\x1b[K" then clears what is left of a longer previous
  // line.
  void paint() {
    painted_ = lines_.generation();
    const auto lines = lines_.snapshot();
    if (shown_) err_ << "\x1b[" << lines.size() << "A";
    for (const auto& l : lines) err_ << "\r" << l << "\x1b[K\n";
    err_ << std::flush;
    shown_ = true;
  }

  const PortLines& lines_;
  std::ostream& err_;
  bool on_;
  bool shown_ = false;
  // ~0u differs from the starting generation 0, so the first tick paints even before any line is
  // set.
  unsigned painted_ = ~0u;
  bool stop_ = false;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::thread thread_;
};

// A text on one line of the table: a line break or other control character in a message
// (or a port name) becomes a space, so the table keeps one row per port. JSON keeps them.
std::string oneLine(std::string s) {
  // Only bytes below 0x20 and DEL are replaced; bytes of 0x80 and above, such as UTF-8, are kept.
  // The length never changes.
  for (char& c : s)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
  return s;
}

std::string resultText(const PortRun& r) {
  if (r.outcome == Outcome::Done) return r.result.empty() ? "done" : r.result;
  if (r.outcome == Outcome::Cancelled) return "cancelled";
  return r.message.empty() ? "failed" : oneLine("failed: " + r.message);
}

// The widths start at the header lengths (4, 5, 8), so pad's w - s.size() never underflows. pad
// leaves a gap of two spaces, so "sim:RX05" (8 characters) gets a 10-wide column. "%7.2f" matches
// the 7 characters of "seconds". Rows are cleaned in a copy, so the caller's rows are untouched.
void printSummary(Context& ctx, const std::vector<PortRun>& rows) {
  char seconds[32];
  std::vector<PortRun> shown = rows;
  std::size_t wPort = 4, wModel = 5, wFirmware = 8;
  for (auto& r : shown) {
    r.port = oneLine(r.port);
    r.model = oneLine(r.model);
    r.firmware = oneLine(r.firmware);
    wPort = std::max(wPort, r.port.size());
    wModel = std::max(wModel, r.model.size());
    wFirmware = std::max(wFirmware, r.firmware.size());
  }
  auto pad = [](const std::string& s, std::size_t w) {
    return s + std::string(w - s.size() + 2, ' ');
  };
  ctx.out << pad("port", wPort) << pad("model", wModel) << pad("firmware", wFirmware)
          << "seconds  result\n";
  for (const auto& r : shown) {
    std::snprintf(seconds, sizeof seconds, "%7.2f", r.seconds);
    ctx.out << pad(r.port, wPort) << pad(r.model, wModel) << pad(r.firmware, wFirmware) << seconds
            << "  " << resultText(r) << "\n";
  }
}

// Spaces become hyphens, so "would change" is reported as "would-change". A failure's message goes
// into the event's "error" object, not here.
std::string eventResult(const PortRun& r) {
  if (r.outcome == Outcome::Failed) return "failed";
  if (r.outcome == Outcome::Cancelled) return "cancelled";
  std::string text = r.result.empty() ? "done" : r.result;
  for (char& c : text)
    if (c == ' ') c = '-';
  return text;
}

// What a port's link saw, to tell why a session failed: the port would not open, or the
// scanner answered NAK.
struct LinkWatch {
  bool openFailed = false;
  std::string openReason;
  bool nak = false;
};

class WatchedLink final : public Link {
 public:
  WatchedLink(std::unique_ptr<Link> inner, LinkWatch& watch)
      : inner_(std::move(inner)), watch_(watch) {}
  int write(const uint8_t* data, int n) override { return inner_->write(data, n); }
  // tail_ keeps the last four bytes across reads, so a "NAK\r" split over two reads is still seen.
  // Once set, nak stays true.
  int read(uint8_t* buffer, int n) override {
    const int got = inner_->read(buffer, n);
    for (int i = 0; i < got; ++i) {
      tail_ += static_cast<char>(buffer[i]);
      if (tail_.size() > 4) tail_.erase(0, tail_.size() - 4);
      if (tail_ == "NAK\r") watch_.nak = true;
    }
    return got;
  }
  bool waitReadable(int64_t deadlineMs) override { return inner_->waitReadable(deadlineMs); }
  void purge() override { inner_->purge(); }
  int baud() const override { return inner_->baud(); }

 private:
  std::unique_ptr<Link> inner_;
  LinkWatch& watch_;
  std::string tail_;
};

// Captures watch by reference, so the LinkWatch must outlive both the opener and its link. In
// runFleet, watch is declared before env and so is destroyed after it.
LinkOpener watchedOpener(LinkOpener inner, LinkWatch& watch) {
  return [inner = std::move(inner), &watch] {
    OpenResult r = inner();
    if (!r) {
      watch.openFailed = true;
      watch.openReason = r.reason;
      return r;
    }
    r.link = std::make_unique<WatchedLink>(std::move(r.link), watch);
    return r;
  };
}

// Only the text is lowercased, so `what` must already be lowercase.
bool mentions(const std::string& text, const char* what) {
  std::string lower = text;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower.find(what) != std::string::npos;
}

// The first match wins, in this order: cancelled, open failure (by reason text), model mismatch,
// NAK, then a communication or retry message as "timeout". A port that saw a NAK and then a
// communication error is classed "nak".
std::string errorClassOf(const PortRun& row, const LinkWatch& watch,
                         const std::vector<std::string>& messages) {
  if (row.outcome == Outcome::Cancelled) return "other";
  if (watch.openFailed) {
    if (mentions(watch.openReason, "permission")) return "permission";
    if (mentions(watch.openReason, "busy") || mentions(watch.openReason, "in use") ||
        mentions(watch.openReason, "access is denied"))
      return "busy";
    return "other";
  }
  for (const auto& m : messages)
    if (m.find(msg::kTypeMismatch) != std::string::npos) return "model-mismatch";
  if (watch.nak) return "nak";
  for (const auto& m : messages)
    if (m.find(msg::kCommError) != std::string::npos ||
        m.find(msg::kRetryDownload) != std::string::npos ||
        m.find(msg::kRetryRead) != std::string::npos)
      return "timeout";
  return "other";
}

}  // namespace

// JSON Lines on stdout: each event one whole line, under one lock, so that the ports'
// threads never interleave.
class EventLog {
 public:
  // When off, emit does nothing, so callers emit without checking. The line is built before the
  // lock is taken, so only the write is serialized.
  EventLog(std::ostream& out, bool on) : out_(out), on_(on) {}
  void emit(const Json& event) {
    if (!on_) return;
    const std::string line = jsonText(event) + "\n";
    std::lock_guard<std::mutex> lock(mutex_);
    out_ << line << std::flush;
  }

 private:
  std::ostream& out_;
  bool on_;
  std::mutex mutex_;
};

// A port's progress: its terminal line, and with --json one "progress" event per percent
// reached in the phase the work named.
class PhaseProgress final : public Progress {
 public:
  PhaseProgress(Progress& line, EventLog& events, std::string port)
      : line_(line), events_(events), port_(std::move(port)) {}
  // Every phase starts with a 0% event. Setting percent_ to 0 then stops setPosition from sending
  // 0 again.
  void setPhase(const std::string& phase) {
    phase_ = phase;
    percent_ = 0;
    emit(0);
  }
  void setRange(int low, int high) override {
    line_.setRange(low, high);
    low_ = low;
    // Keeps the divisor positive: setRange(5, 5) gives high_ = 6.
    high_ = high > low ? high : low + 1;
  }
  void setPosition(int position) override {
    line_.setPosition(position);
    // Every tenth percent is enough for a watcher, and keeps the stream short.
    const int pct = std::clamp((position - low_) * 100 / (high_ - low_), 0, 100) / 10 * 10;
    // Before any phase is named, only the terminal line moves and no events are sent.
    if (pct == percent_ || phase_.empty()) return;
    percent_ = pct;
    emit(pct);
  }
  void setText(const std::string& text) override { line_.setText(text); }
  // Cancellation follows the process-wide interrupt, so Ctrl+C cancels every port at once.
  bool cancelRequested() const override { return InterruptGuard::interrupted(); }

 private:
  void emit(int percent) {
    events_.emit(
        Json{{"event", "progress"}, {"port", port_}, {"phase", phase_}, {"percent", percent}});
  }
  Progress& line_;
  EventLog& events_;
  std::string port_, phase_;
  int low_ = 0, high_ = 100, percent_ = -1;
};

void PortTask::phase(const std::string& name) {
  if (progress) progress->setPhase(name);
}

void runOnEveryPort(Context& ctx, const LineArgs& a, const PortWork& work) {
  runFleet(ctx, a, [&work](PortTask& t) { work(t.index, t.env, t.row); });
}

// Line settings are checked once into base before any event; on an error, the usage message is the
// only output and no port runs.
void runFleet(Context& ctx, const LineArgs& a, const FleetWork& work) {
  PortSettings base;
  if (const Status line =
          lineSettingsFromText(a.baud, a.dataBits, a.parity, a.stopBits, a.flow, base);
      !line)
    return void(usage(ctx, line.message));
  const int count = static_cast<int>(a.ports.size());
  // rows and notes are indexed by position in a.ports. Each worker writes only its own slot, and
  // the slots are read only after runEach has returned.
  std::vector<PortRun> rows(a.ports.size());
  std::vector<std::vector<std::string>> notes(a.ports.size());
  PortLines lines(count);
  EventLog events(ctx.out, a.json);
  events.emit(Json{{"event", "start"}, {"command", a.command}, {"ports", a.ports}});
  std::size_t width = 0;
  // Every prefix pads to the longest name plus two. With "ttyS1" and "sim:RX05" the width is 8, so
  // "ttyS1" gets five spaces.
  for (const auto& p : a.ports) width = std::max(width, p.size());
  int ok = 0, changed = 0, failed = 0;
  std::mutex countMutex;
  {
    InterruptGuard interrupt;  // Ctrl+C stops every session cleanly
    LinePainter painter(lines, ctx.err);
    runEach(count, a.jobs, [&](int i) {
      const auto at = static_cast<std::size_t>(i);
      PortRun& row = rows[at];
      row.port = a.ports[at];
      events.emit(Json{{"event", "port-start"}, {"port", row.port}});
      const std::string prefix = oneLine(row.port) + std::string(width - row.port.size() + 2, ' ');
      lines.set(i, prefix + "waiting");
      // Everything of the session is its own: clock, transports, prompter, progress.
      SystemClock clock;
      LinkFactory links(clock);
      sim::addSimTransport(links);
      PortSettings settings = base;
      settings.port = row.port;
      // Without an inner prompter, this prompter is unattended and records every exchange. With
      // --yes it gives up to a.retries Yes answers per port; otherwise it gives 0, so every
      // question is answered No.
      PolicyPrompter prompter(ctx.yes ? a.retries : 0);
      PortLineProgress lineProgress(lines, i, prefix);
      PhaseProgress progress(lineProgress, events, row.port);
      LinkWatch watch;
      SessionEnv env{watchedOpener(openerFor(links, settings), watch), clock, prompter, progress};
      PortTask task{i, env, row};
      task.progress = &progress;
      task.messages = &prompter.messages;
      const int64_t start = clock.nowMs();
      work(task);
      row.seconds = static_cast<double>(clock.nowMs() - start) / 1000.0;
      // When the work leaves no reason on a port that did not finish, the last exchange the
      // prompter recorded becomes the reason.
      if (row.message.empty() && row.outcome != Outcome::Done && !prompter.messages.empty())
        row.message = prompter.messages.back();
      lines.set(i, prefix + resultText(row));
      notes[at] = std::move(task.notes);

      Json end{{"event", "port-end"},
               {"port", row.port},
               {"model", row.model},
               {"firmware", row.firmware},
               {"result", eventResult(row)},
               {"changed", task.changed},
               {"seconds", static_cast<double>(static_cast<int64_t>(row.seconds * 100)) / 100}};
      // Members from the work overwrite standard ones that have the same name.
      for (auto& [key, value] : task.extra.items()) end[key] = value;
      if (row.outcome != Outcome::Done) {
        const std::string why = row.outcome == Outcome::Cancelled ? "cancelled" : row.message;
        end["error"] =
            Json{{"class", task.errorClass.empty() ? errorClassOf(row, watch, prompter.messages)
                                                   : task.errorClass},
                 {"message", why}};
      }
      events.emit(end);
      // The counters are shared by every port thread. A cancelled port counts in neither ok nor
      // failed, and changed includes ports under --check that would change.
      std::lock_guard<std::mutex> lock(countMutex);
      if (row.outcome == Outcome::Done) ++ok;
      if (row.outcome == Outcome::Failed) ++failed;
      if (task.changed || row.result == kWouldChange) ++changed;
    });
  }
  events.emit(Json{{"event", "end"}, {"ok", ok}, {"changed", changed}, {"failed", failed}});
  if (!a.json) {
    printSummary(ctx, rows);
    for (std::size_t i = 0; i < rows.size(); ++i) {
      if (notes[i].empty()) continue;
      ctx.out << "\n" << rows[i].port << ":\n";
      for (const auto& line : notes[i]) ctx.out << line << "\n";
    }
  }
  // Cancellation sets the exit code only while it is still kDone. The failure loop runs last, so
  // any failed port makes the code kFailed even when others were cancelled.
  for (const auto& r : rows)
    if (r.outcome == Outcome::Cancelled && ctx.exitCode == kDone) ctx.exitCode = kCancelled;
  for (const auto& r : rows)
    if (r.outcome == Outcome::Failed) ctx.exitCode = kFailed;
}

}  // namespace veltrix::cli
