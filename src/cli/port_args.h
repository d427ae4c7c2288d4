// The port and line options of every command that talks to a scanner, and what they build.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/people.h"
#include "cli/cli.h"
#include "device/fleet.h"
#include "device/ports.h"
#include "device/session.h"

namespace CLI {
class App;
}

namespace veltrix::cli {

struct LineArgs {
  std::string port;
  int baud = 115200;
  int dataBits = 8;
  std::string parity = "none";
  int stopBits = 1;
  std::string flow = "none";
  int retries = 3;
  // Commands that work on several ports at once.
  std::vector<std::string> ports;
  std::string portsFrom;
  int jobs = 8;
  bool json = false;
  std::string command;  // the subcommand's name, for the "start" event
};

void addLineOptions(CLI::App* cmd, LineArgs& a);
// The line options with --port repeatable, --ports-from LIST, --jobs N and --json (JSON Lines
// events instead of the table).
void addFleetLineOptions(CLI::App* cmd, LineArgs& a);
// The ports named by --port and --ports-from (one per line, '#' comments), in that order; with
// exactly one, it also becomes `a.port`. Prints a usage error and returns false when none is
// named or the list cannot be read.
bool collectPorts(Context& ctx, LineArgs& a);

// Prints "Error: text" and records a usage error.
int usage(Context& ctx, const std::string& text);

// The one answer policy of the command line: --yes answers the retry question, but a script
// must end, so a question is answered yes (in its own words: Retry, Ok) at most `yes` times and
// no after that. Attended, the questions go to `inner` (the terminal) and only its yes answers
// are counted; unattended (a port of a fleet, nobody to ask) the policy answers alone and keeps
// each message and question with its answer for the port's summary.
class PolicyPrompter final : public Prompter {
 public:
  explicit PolicyPrompter(int yes, Prompter* inner = nullptr) : inner_(inner), yesLeft_(yes) {}
  void message(const std::string& caption, const std::string& text, Icon icon) override;
  Answer ask(const std::string& caption, const std::string& text, Buttons buttons,
             Icon icon) override;
  std::vector<std::string> messages;  // "Caption: text", unattended only

 private:
  Prompter* inner_;
  int yesLeft_;
};

// Everything a port command needs, built from its options.
struct Device {
  SystemClock clock;
  LinkFactory links{clock};
  PortSettings settings;
  TerminalPrompter terminal;
  PolicyPrompter prompter;
  TerminalProgress progress;

  Device(Context& ctx, const LineArgs& a);
  SessionEnv env() { return SessionEnv{openerFor(links, settings), clock, prompter, progress}; }
  // One device session on the document over this port.
  Outcome run(Document& doc, const SessionRequest& request) {
    SessionEnv e = env();
    return runDeviceSession(doc, request, e);
  }
  // A tool session (clock, keyboard table) to a scanner of the model, whose settings and
  // regions it does not touch.
  Outcome runTool(int modelId, const SessionRequest& request) {
    Document doc;
    doc.selectModel(modelId);
    return run(doc, request);
  }
};

// Builds the device from the options; null after a usage message.
std::unique_ptr<Device> makeDevice(Context& ctx, const LineArgs& a);

// Turns a session's outcome into the exit code.
void finish(Context& ctx, Outcome r);

// The result of a port whose settings differ while --check forbids writing.
inline constexpr const char* kWouldChange = "would change";

// What the work of a fleet command sees of one port.
class PhaseProgress;
struct PortTask {
  PortTask(int i, SessionEnv& e, PortRun& r) : index(i), env(e), row(r) {}
  int index;
  SessionEnv& env;
  PortRun& row;
  bool changed = false;            // the scanner's settings were written
  std::string errorClass;          // why a failed port failed, when the work knows it
  Json extra = Json::object();     // more members of the port's "port-end" event
  std::vector<std::string> notes;  // lines shown under the port after the summary table
  PhaseProgress* progress = nullptr;
  const std::vector<std::string>* messages = nullptr;  // what the sessions told ("Caption: text")
  // What the next progress belongs to: "read", "compare", "download", "verify".
  void phase(const std::string& name);
};

// One session per port of `a.ports`, at most `a.jobs` at once, each with its own link, clock,
// prompter (Yes to `a.retries` questions with --yes, else No) and a progress line on a terminal.
// `work` fills the port's row. Prints the summary table, or with --json the JSON Lines events
// (start, port-start, progress, port-end, end), each line written whole. The exit code is 0
// when every port is Done, 3 when one was cancelled (Ctrl+C) and none failed, else 1.
using FleetWork = std::function<void(PortTask& task)>;
void runFleet(Context& ctx, const LineArgs& a, const FleetWork& work);

// runFleet for work that needs only the session environment and the row.
using PortWork = std::function<void(int index, SessionEnv& env, PortRun& row)>;
void runOnEveryPort(Context& ctx, const LineArgs& a, const PortWork& work);

}  // namespace veltrix::cli
