#include "cli/port_args.h"

#include <CLI/CLI.hpp>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <thread>

#include "base/os_process.h"
#include "device/com_dialog.h"
#include "shell/settings_file.h"
#include "sim/sim_link.h"

namespace veltrix::cli {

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
  cmd->remove_option(cmd->get_option("--port"));
  cmd->add_option("--port", a.ports,
                  "Device path, tcp:HOST:PORT, rfc2217:HOST:PORT or sim:MODEL; repeatable")
      ->allow_extra_args(false);
  cmd->add_option("--ports-from", a.portsFrom, "File naming one port per line");
  cmd->add_option("--jobs", a.jobs, "Sessions at once")
      ->check(CLI::Range(1, 256))
      ->capture_default_str();
  cmd->add_flag("--json", a.json, "Print the summary as JSON");
}

bool collectPorts(Context& ctx, LineArgs& a) {
  std::vector<std::string> all = a.ports;
  if (!a.portsFrom.empty()) {
    std::string text;
    if (FileStatus st = readWholeFile(a.portsFrom, text); !st) {
      usage(ctx, st.message);
      return false;
    }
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
  for (const auto& port : all) {
    PortName name;
    std::string error;
    if (!parsePortName(port, name, error)) {
      usage(ctx, error);
      return false;
    }
  }
  a.ports = all;
  if (all.size() == 1) a.port = all[0];
  return true;
}

int usage(Context& ctx, const std::string& text) {
  ctx.err << "Error: " << text << "\n";
  ctx.exitCode = kUsage;
  return kUsage;
}

Answer LimitedPrompter::ask(const std::string& c, const std::string& t, Buttons b, Icon i) {
  const Answer a = inner_.ask(c, t, b, i);
  if (a != Answer::Yes) return a;
  if (left_-- > 0) return Answer::Yes;
  return Answer::No;
}

Device::Device(Context& ctx, const LineArgs& a) : terminal(ctx), prompter(terminal, a.retries) {
  sim::addSimTransport(links);
}

std::unique_ptr<Device> makeDevice(Context& ctx, const LineArgs& a) {
  auto d = std::make_unique<Device>(ctx, a);
  std::string error;
  if (!lineSettingsFromText(a.baud, a.dataBits, a.parity, a.stopBits, a.flow, d->settings, error)) {
    usage(ctx, error);
    return nullptr;
  }
  PortName name;
  if (!parsePortName(a.port, name, error)) {
    usage(ctx, error);
    return nullptr;
  }
  d->settings.port = a.port;
  return d;
}

void finish(Context& ctx, Outcome r) {
  if (r == Outcome::Failed) ctx.exitCode = kFailed;
  if (r == Outcome::Cancelled) ctx.exitCode = kCancelled;
}

namespace {

// Repaints the ports' lines on a terminal while the sessions run.
class LinePainter {
 public:
  LinePainter(const PortLines& lines, std::ostream& err)
      : lines_(lines), err_(err), on_(os::isTerminal(stderr)) {
    if (on_) thread_ = std::thread([this] { loop(); });
  }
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
  void loop() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!stop_) {
      wake_.wait_for(lock, std::chrono::milliseconds(100));
      if (lines_.generation() != painted_) paint();
    }
  }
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
  unsigned painted_ = ~0u;
  bool stop_ = false;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::thread thread_;
};

std::string resultText(const PortRun& r) {
  if (r.outcome == Outcome::Done) return "done";
  return r.message.empty() ? "failed" : "failed: " + r.message;
}

void printSummary(Context& ctx, const std::vector<PortRun>& rows, bool json) {
  char seconds[32];
  if (json) {
    ctx.out << "[\n";
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const PortRun& r = rows[i];
      std::snprintf(seconds, sizeof seconds, "%.2f", r.seconds);
      ctx.out << "  {\"port\": ";
      jsonString(ctx.out, r.port);
      ctx.out << ", \"model\": ";
      jsonString(ctx.out, r.model);
      ctx.out << ", \"firmware\": ";
      jsonString(ctx.out, r.firmware);
      ctx.out << ", \"result\": \"" << (r.outcome == Outcome::Done ? "done" : "failed")
              << "\", \"message\": ";
      jsonString(ctx.out, r.message);
      ctx.out << ", \"seconds\": " << seconds << "}" << (i + 1 < rows.size() ? "," : "") << "\n";
    }
    ctx.out << "]\n";
    return;
  }
  std::size_t wPort = 4, wModel = 5, wFirmware = 8;
  for (const auto& r : rows) {
    wPort = std::max(wPort, r.port.size());
    wModel = std::max(wModel, r.model.size());
    wFirmware = std::max(wFirmware, r.firmware.size());
  }
  auto pad = [](const std::string& s, std::size_t w) {
    return s + std::string(w - s.size() + 2, ' ');
  };
  ctx.out << pad("port", wPort) << pad("model", wModel) << pad("firmware", wFirmware)
          << "seconds  result\n";
  for (const auto& r : rows) {
    std::snprintf(seconds, sizeof seconds, "%7.2f", r.seconds);
    ctx.out << pad(r.port, wPort) << pad(r.model, wModel) << pad(r.firmware, wFirmware) << seconds
            << "  " << resultText(r) << "\n";
  }
}

}  // namespace

void runOnEveryPort(Context& ctx, const LineArgs& a, const PortWork& work) {
  PortSettings base;
  std::string error;
  if (!lineSettingsFromText(a.baud, a.dataBits, a.parity, a.stopBits, a.flow, base, error))
    return void(usage(ctx, error));
  const int count = static_cast<int>(a.ports.size());
  std::vector<PortRun> rows(a.ports.size());
  PortLines lines(count);
  std::size_t width = 0;
  for (const auto& p : a.ports) width = std::max(width, p.size());
  {
    LinePainter painter(lines, ctx.err);
    runEach(count, a.jobs, [&](int i) {
      const auto at = static_cast<std::size_t>(i);
      PortRun& row = rows[at];
      row.port = a.ports[at];
      const std::string prefix = row.port + std::string(width - row.port.size() + 2, ' ');
      lines.set(i, prefix + "waiting");
      // Everything of the session is its own: clock, transports, prompter, progress.
      SystemClock clock;
      LinkFactory links(clock);
      sim::addSimTransport(links);
      PortSettings settings = base;
      settings.port = row.port;
      UnattendedPrompter prompter(ctx.yes ? a.retries : 0);
      PortLineProgress progress(lines, i, prefix);
      SessionEnv env{openerFor(links, settings), clock, prompter, progress};
      const int64_t start = clock.nowMs();
      work(i, env, row);
      row.seconds = static_cast<double>(clock.nowMs() - start) / 1000.0;
      if (row.message.empty() && row.outcome != Outcome::Done && !prompter.messages.empty())
        row.message = prompter.messages.back();
      lines.set(i, prefix + resultText(row));
    });
  }
  printSummary(ctx, rows, a.json);
  for (const auto& r : rows)
    if (r.outcome != Outcome::Done) ctx.exitCode = kFailed;
}

}  // namespace veltrix::cli
