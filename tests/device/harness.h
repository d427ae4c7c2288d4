// A simulated scanner on virtual time and the session pieces around it.
#pragma once

#include <functional>
#include <memory>

#include "device/session.h"
#include "sim/sim_link.h"
#include "support/support.h"

namespace veltrix::test {

class RecordingProgress final : public Progress {
 public:
  int low = 0, high = 0, last = -1, updates = 0;
  std::string text;
  void setRange(int l, int h) override { low = l, high = h; }
  void setPosition(int p) override { last = p, ++updates; }
  void setText(const std::string& t) override { text = t; }
  // When set, the person watching asks to stop once it returns true.
  std::function<bool()> cancelWhen;
  bool cancelRequested() const override { return cancelWhen && cancelWhen(); }
};

struct SimHarness {
  explicit SimHarness(int model) : config(sim::defaultConfig(model)) { doc.selectModel(model); }

  // Builds the scanner from `config` on first use.
  sim::Scanner& scanner() {
    if (!scanner_) scanner_ = std::make_shared<sim::Scanner>(config);
    return *scanner_;
  }
  Outcome run(const SessionRequest& request) {
    scanner();
    SessionEnv env{sim::simOpener(scanner_, clock, timing), clock, prompter, progress};
    return runDeviceSession(doc, request, env);
  }
  Outcome read(bool userDefined = false) {
    SessionRequest r;
    r.direction = Direction::Read;
    r.readUserDefined = userDefined;
    return run(r);
  }
  Outcome download(SessionKind kind = SessionKind::Current) {
    SessionRequest r;
    r.direction = Direction::Download;
    r.kind = kind;
    return run(r);
  }

  // Commands the scanner received, in order, CR removed.
  const std::vector<std::string>& log() { return scanner().log(); }
  int count(const std::string& command) {
    int n = 0;
    for (const auto& l : log()) n += l == command;
    return n;
  }
  // Position of the first occurrence of a command in the log, or -1.
  int indexOf(const std::string& command) {
    for (std::size_t i = 0; i < log().size(); ++i)
      if (log()[i] == command) return static_cast<int>(i);
    return -1;
  }

  sim::ScannerConfig config;
  sim::LineTiming timing;
  Document doc;
  VirtualClock clock;
  ScriptedPrompter prompter;
  RecordingProgress progress;

 private:
  std::shared_ptr<sim::Scanner> scanner_;
};

}  // namespace veltrix::test
