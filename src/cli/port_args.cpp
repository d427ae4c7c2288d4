#include "cli/port_args.h"

#include <CLI/CLI.hpp>

#include "device/com_dialog.h"
#include "sim/sim_link.h"

namespace veltrix::cli {

void addLineOptions(CLI::App* cmd, LineArgs& a) {
  cmd->add_option("--port", a.port, "Device path, tcp:HOST:PORT or sim:MODEL")->required();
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

}  // namespace veltrix::cli
