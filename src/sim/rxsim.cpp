// rxsim: an RX scanner on a pseudo-terminal, for tests, demos and integrators who want to try
// their scripts without a scanner. Prints the device path on its first line, then serves until
// interrupted.
#include <CLI/CLI.hpp>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <unistd.h>

#include "model/document.h"
#include "model/models.h"
#include "shell/settings_file.h"
#include "sim/pty_server.h"
#include "sim/scanner.h"

namespace {

std::atomic<bool> gStop{false};  // set by the signal handler only
void onSignal(int) { gStop = true; }

int fail(const std::string& text) {
  std::cerr << "rxsim: " << text << "\n";
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace veltrix;
  CLI::App app{"rxsim: a simulated RX scanner on a pseudo-terminal", "rxsim"};
  std::string model, settingsPath, statePath, firmware, multicode, answerAs, modelReply,
      memoryPath, linkPath;
  bool pace = false, ignoreUpdate = false, silent = false, done = false, log = false;
  int baud = 0, nakLine = -1, nakCount = 1, stopAfter = -1, garbage = 0, byteDelay = 0;
  app.add_option("MODEL", model, "Scanner model, e.g. RX05")->required();
  app.add_option("--settings", settingsPath, "Start with the block of this settings file");
  app.add_option("--state", statePath, "Keep the stored settings in this file across runs");
  app.add_option("--firmware", firmware, "Answer to VERSION (default \"<MODEL> UV:1.50\")");
  app.add_option("--multicode", multicode, "Answer the multicode commands")
      ->check(CLI::IsMember({"on", "off"}));
  app.add_flag("--pace", pace, "Send and receive no faster than the line rate");
  app.add_option("--baud", baud, "Pace at this rate instead of the one the host set");
  app.add_option("--nak-line", nakLine, "Answer NAK for this block line ...");
  app.add_option("--nak-count", nakCount, "... this many times (default 1)");
  app.add_flag("--ignore-update", ignoreUpdate, "Neither answer nor carry out UPDATE");
  app.add_option("--stop-after", stopAfter, "Fall silent after this many block lines");
  app.add_option("--answer-as", answerAs, "Answer the model query as this model");
  app.add_option("--model-reply", modelReply, "Answer the model query with this text");
  app.add_flag("--silent", silent, "Never answer");
  app.add_option("--garbage", garbage, "Send line noise before the first N replies");
  app.add_option("--byte-delay", byteDelay, "Send replies byte by byte, this many ms apart");
  std::vector<std::string> refuse;
  app.add_option("--refuse", refuse, "Answer NAK to this command (e.g. WRITE_U); repeatable");
  app.add_flag("--done", done, "Acknowledge with DONE instead of ACK");
  app.add_option("--memory-data", memoryPath, "Send this file's text on #@SendData");
  app.add_option("--link", linkPath, "Also make this path a symbolic link to the device");
  app.add_flag("--log", log, "Print every command received on stderr");
  CLI11_PARSE(app, argc, argv);

  const int id = modelIdByName(model);
  if (id == 0) return fail("unknown scanner model \"" + model + "\" (RX01 ... RX21)");
  sim::ScannerConfig config = sim::defaultConfig(id);
  if (!settingsPath.empty()) {
    Document doc;
    if (FileStatus st = openSettings(doc, settingsPath); !st) return fail(st.message);
    if (doc.modelId != id) return fail(settingsPath + " holds " + std::string(modelName(doc.modelId)) + " settings");
    config.block = doc.block;
    config.block.writeChecksums(doc.blockLength());
    config.userBlock = config.block;
    config.regions = doc.extra;
  }
  if (!firmware.empty()) config.firmware = firmware;
  if (!multicode.empty()) config.multicode = multicode == "on";
  if (!answerAs.empty()) {
    const int other = modelIdByName(answerAs);
    if (other == 0) return fail("unknown scanner model \"" + answerAs + "\"");
    config.modelReply = sim::modelAnswer(other);
  }
  if (!modelReply.empty()) config.modelReply = modelReply;
  if (!memoryPath.empty()) {
    if (FileStatus st = readWholeFile(memoryPath, config.memoryData); !st) return fail(st.message);
  }
  config.faults.nakLine = nakLine;
  config.faults.nakCount = nakLine >= 0 ? nakCount : 0;
  config.faults.ignoreUpdate = ignoreUpdate;
  config.faults.stopAfterRecords = stopAfter;
  config.faults.silent = silent;
  config.faults.garbageReplies = garbage;
  config.faults.doneForAck = done;
  config.faults.refuse = refuse;

  sim::Scanner scanner(config);
  if (!statePath.empty() && std::filesystem::exists(statePath)) {
    std::string bytes;
    if (FileStatus st = readWholeFile(statePath, bytes); !st) return fail(st.message);
    if (!scanner.loadState(bytes)) return fail(statePath + " is not an rxsim state file");
  }

  sim::PtyOptions options;
  options.pace = pace || baud > 0;
  options.paceBaud = baud;
  options.byteDelayUs = static_cast<int64_t>(byteDelay) * 1000;
  if (!statePath.empty())
    options.onCommit = [&] {
      if (FileStatus st = writeFileAtomically(statePath, scanner.saveState()); !st)
        std::cerr << "rxsim: " << st.message << "\n";
    };
  if (log) options.onCommand = [](const std::string& c) { std::cerr << "rxsim: < " << c << "\n"; };

  sim::PtyServer server(scanner, options);
  std::string error;
  if (!server.open(error)) return fail(error);
  if (!linkPath.empty()) {
    std::error_code ec;
    std::filesystem::remove(linkPath, ec);
    std::filesystem::create_symlink(server.path(), linkPath, ec);
    if (ec) return fail(linkPath + ": " + ec.message());
  }
  std::signal(SIGINT, onSignal);
  std::signal(SIGTERM, onSignal);
  std::signal(SIGHUP, onSignal);
  std::cout << server.path() << std::endl;
  const int rc = server.run(gStop);
  if (!linkPath.empty()) {
    std::error_code ec;
    std::filesystem::remove(linkPath, ec);
  }
  return rc;
}
