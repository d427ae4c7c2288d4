/*
 * Runs one scanner session over a link. Driver opens the port, probes for multicode support,
 * starts the session, checks the model, reads the firmware version to set the document's feature
 * flags, sends the command for the session kind, then hands over to the transfer routines.
 * attempts() loops, and each retry opens the port afresh; run() wraps it so that a cancel restores
 * the document. identify() uses the same opening steps to read a scanner's model name and version
 * without a document. The free functions build requests, and sendsRegions decides which downloads
 * carry the multicode regions.
 */
#include "device/session.h"

#include <cstring>
#include <memory>

#include "device/link.h"
#include "device/multicode.h"
#include "device/protocol.h"
#include "device/transfer.h"
#include "model/caps.h"
#include "model/values.h"

namespace veltrix {

namespace {

using namespace sessionrules;

// Returns the first gate whose model set contains the model, or nullptr when none does, so the
// table's order decides between gates that share a model.
const FirmwareGate* gateFor(const FirmwareGate* begin, const FirmwareGate* end, int model) {
  for (const FirmwareGate* g = begin; g != end; ++g)
    if (g->models.contains(model)) return g;
  return nullptr;
}
// Array overload: the size is deduced, so callers pass the gate table itself.
template <std::size_t N>
const FirmwareGate* gateFor(const FirmwareGate (&gates)[N], int model) {
  return gateFor(gates, gates + N, model);
}

// p() dereferences protocol_, so it may be used only between a successful open() and the next
// close(); every close() resets it.
class Driver {
 public:
  Driver(Document& doc, const SessionRequest& req, SessionEnv& env)
      : doc_(doc), req_(req), env_(env) {}

  Outcome run();
  Outcome attempts();
  Outcome identify(ScannerIdentity& out);

 private:
  bool download() const { return req_.direction == Direction::Download; }
  void pause(int ms) { env_.clock.sleepMs(ms); }
  Protocol& p() { return *protocol_; }

  bool open();
  void close();
  int multicodeProbe();
  int retryPrompt(const char* text);
  void firmwareGates();
  Outcome failCommand(const char* text, bool pauseFirst);
  bool commandOk(std::string_view command, int pauseBefore);
  bool transfer();
  bool askRetry(const char* text);
  bool cancelRequested() const { return env_.progress.cancelRequested(); }
  Outcome cancel();

  Document& doc_;
  const SessionRequest& req_;
  SessionEnv& env_;
  std::unique_ptr<Link> link_;
  std::unique_ptr<Protocol> protocol_;
  std::string quietHint_;  // the open's advice for a port that does not answer
  // With a hint from the open, the hint follows the common message on a new line.
  std::string commError() const {
    return quietHint_.empty() ? std::string(msg::kCommError)
                              : msg::kCommError + ("\n" + quietHint_);
  }
  // Regions read from a multicode scanner; they join the document with the block, so a failed
  // read leaves the document as it was.
  bool haveRegions_ = false;
  ExtraBlock regions_;
};

// Closing first means a retry always works on a fresh connection. On failure the user is shown why
// and no link is left. The cancelled hook lets Protocol's waits end as soon as the user cancels.
bool Driver::open() {
  close();
  OpenResult r = env_.open();
  if (!r) {
    const OpenMessage m = openFailureMessage(r);
    env_.prompter.message(m.caption, m.text, Icon::Warning);
    return false;
  }
  link_ = std::move(r.link);
  quietHint_ = r.quietHint;
  protocol_ = std::make_unique<Protocol>(*link_, env_.clock);
  protocol_->cancelled = [this] { return cancelRequested(); };
  return true;
}

// The Protocol goes first because it holds a reference to the link; the purge drops unread bytes
// before the link is destroyed.
void Driver::close() {
  protocol_.reset();
  if (link_) link_->purge();
  link_.reset();
}

// The user stopped the session: the scanner is told to drop what it got, the port closes and
// the document goes back to what it was (run() restores it).
Outcome Driver::cancel() {
  // protocol_ is null when the port was already closed, and then no EXIT is sent.
  if (protocol_) p().writeRaw(cmd::kExit);
  close();
  return Outcome::Cancelled;
}

// Returns 0 to restart the attempt, with the port left open for open() to close, or -1 to stop.
// Only a "No" closes the port here; after a cancel, the caller's cancel() closes it.
int Driver::retryPrompt(const char* text) {
  if (cancelRequested()) return -1;
  pause(800);
  if (env_.prompter.ask(msg::kError, text, Buttons::YesNo, Icon::Question) == Answer::Yes) return 0;
  close();
  return -1;
}

// Unlike retryPrompt this closes nothing, because its caller already closed the port.
bool Driver::askRetry(const char* text) {
  if (cancelRequested()) return false;
  pause(800);
  return env_.prompter.ask(msg::kError, text, Buttons::YesNo, Icon::Question) == Answer::Yes;
}

// 1 go on, 0 start the attempt again, -1 stop (the user was told).
int Driver::multicodeProbe() {
  // Models without multicode skip the probe and its pauses entirely.
  if (!caps::multicode.contains(doc_.modelId)) return 1;
  pause(500);
  p().writeRaw(cmd::kMulticodeProbe);
  pause(100);
  // The answer is "ACK" + CR; it is taken whole even when it trickles in byte by byte.
  std::string answer;
  int64_t deadline = env_.clock.nowMs() + kProbeWaitMs;
  // Stops at 4 bytes or at a CR. For example "A", "C", "K", "\r" arriving singly each renew the
  // 500 ms deadline.
  while (answer.size() < 4 && (answer.empty() || answer.back() != '\r')) {
    if (!link_->waitReadable(deadline)) break;
    uint8_t chunk[4];
    // Only the bytes still missing are asked for, so the answer never exceeds 4 bytes.
    const int r = link_->read(chunk, static_cast<int>(4 - answer.size()));
    if (r < 0) break;
    if (r > 0) {
      answer.append(reinterpret_cast<const char*>(chunk), static_cast<std::size_t>(r));
      deadline = env_.clock.nowMs() + kProbeWaitMs;
    } else if (env_.clock.nowMs() >= deadline) {
      break;
    }
  }
  // The last byte taken is dropped before comparing, so "ACK\r" counts as support.
  const bool supported = !answer.empty() && answer.substr(0, answer.size() - 1) == "ACK";
  // Whatever follows the answer is discarded so it cannot mix into the replies of the session
  // start.
  link_->purge();

  if (download()) {
    // A document set to multicode scanning cannot go to a scanner without it, so the session stops
    // instead of downloading.
    if (!supported && doc_.block.get(field::kScanningMode) == scanmode::kMulticode) {
      env_.prompter.message(msg::kError, msg::kNoMulticode, Icon::Error);
      close();
      return -1;
    }
    if (!supported || !sendsRegions(req_)) return 1;
    if (p().sendAcknowledged(multicodeWriteCommand(doc_.extra))) return 1;
    return retryPrompt(msg::kRetryDownload);
  }
  if (!supported) return 1;
  p().writeRaw(cmd::kMulticodeRead);
  std::string reply;
  // The first byte must come within 2000 ms, each later piece within 5000 ms of the one before.
  if (p().collect(kMulticodeReplyLength, kReplyWaitMs, kBulkNextWaitMs, reply)) {
    decodeMulticodeReply(reply, regions_);
    haveRegions_ = true;
    return 1;
  }
  return retryPrompt(msg::kRetryRead);
}

void Driver::firmwareGates() {
  doc_.firmwareVersion.clear();
  const std::optional<std::string> version = p().queryVersion();
  if (version) {
    doc_.firmwareVersion = version->substr(0, 63);
    // Only the text from the first 'U' onward is compared, bytewise over at most 7 characters.
    // Without a version or a 'U', extendedBlock and largeBlock keep their values.
    const auto u = version->find('U');
    if (u != std::string::npos) {
      const std::string from = version->substr(u);
      const auto below = [&](const FirmwareGate& g) {
        return std::strncmp(from.c_str(), g.threshold, 7) < 0;
      };
      const auto warn = [&](const char* text) {
        env_.prompter.message(msg::kWarning, text, Icon::Warning);
      };
      const int model = doc_.modelId;
      // Models without a driver-licence gate lose the extended block; gated models get it only at
      // or above the threshold.
      if (const FirmwareGate* g = gateFor(kDriverLicenceGates, model)) {
        doc_.extendedBlock = !below(*g);
        if (below(*g)) warn(msg::kGateDriverLicence);
      } else {
        doc_.extendedBlock = false;
      }
      if (download() && req_.kind == SessionKind::KeyboardTable)
        if (const FirmwareGate* g = gateFor(kKeyboardTableGates, model); g && below(*g))
          warn(msg::kGateKeyboardTable);
      // Models without a large-block gate keep their current flag.
      if (const FirmwareGate* g = gateFor(kLargeBlockGates, model)) {
        doc_.largeBlock = !below(*g);
        if (below(*g)) warn(msg::kGateLargeBlock);
      }
    }
  }
  // The drain runs for these models even when no version came.
  if (caps::drainAfterVersion.contains(doc_.modelId)) {
    pause(kDrainPauseMs);
    p().discardWaiting(kDrainBytes);
  }
}

Outcome Driver::failCommand(const char* text, bool pauseFirst) {
  // A failure caused by the user's cancel is reported as a cancel, not an error.
  if (cancelRequested()) return cancel();
  env_.prompter.message(msg::kError, text, Icon::Warning);
  if (pauseFirst) pause(200);
  p().writeRaw(cmd::kExit);
  close();
  return Outcome::Failed;
}

// Sends a command that the scanner answers "OK\r".
bool Driver::commandOk(std::string_view command, int pauseBefore) {
  // Cleared first so that replyIs at offset 0 cannot match an earlier reply.
  p().clearBuffers();
  if (pauseBefore > 0) pause(pauseBefore);
  if (p().writeRaw(command) < 0) return false;
  // readReplyLine without a request keeps the CR, hence the comparison with "OK\r".
  return p().readReplyLine(0) && p().replyIs(0, cmd::kOk);
}

// The transfer window: runs the transfer, closes the port whatever the result, and reports a
// finished download.
bool Driver::transfer() {
  bool ok;
  if (!download()) {
    ok = readSettings(p(), doc_, env_.progress);
  } else if (req_.kind == SessionKind::KeyboardTable) {
    ok = downloadKeyboardTable(p(), req_.keyboardTable.data(), doc_.blockLength(), env_.progress);
  } else {
    ok = downloadSettings(p(), doc_, env_.progress);
  }
  env_.progress.finished();
  close();
  // Only a successful download gets the closing message, after a 1 s pause.
  if (ok && download()) {
    pause(1000);
    env_.prompter.message(msg::kDownloadCaption, msg::kDownloaded, Icon::Warning);
  }
  return ok;
}

Outcome Driver::run() {
  // A cancelled session leaves the document as it found it: flags the firmware gates changed,
  // checksums a download wrote and regions a read got all go back.
  const Document before = doc_;
  const Outcome r = attempts();
  if (r == Outcome::Cancelled) doc_ = before;
  return r;
}

Outcome Driver::attempts() {
  // A table shorter than 504 bytes is refused before any port is opened.
  if (download() && req_.kind == SessionKind::KeyboardTable &&
      req_.keyboardTable.size() < static_cast<std::size_t>(kKeyboardTableSize)) {
    env_.prompter.message(msg::kError, msg::kKeyboardTableShort, Icon::Warning);
    return Outcome::Failed;
  }
  // Failures 0, 1 and 2 each allow one more attempt, so the fourth non-matching answer of the
  // session ends it. Each queryModel itself asks up to four times.
  int modelFailures = 0;  // lives across attempts: a retry does not reset it
  for (;;) {
    if (cancelRequested()) return cancel();
    if (!open()) return Outcome::Failed;
    const int probe = multicodeProbe();
    if (cancelRequested()) return cancel();
    if (probe < 0) return Outcome::Failed;
    // A probe result of 0 loops back to open(), which closes the current port first.
    if (probe == 0) continue;

    pause(100);
    p().writeRaw(cmd::kSessionStart);
    pause(500);

    const ModelAnswer answer = p().queryModel(doc_.modelId, doc_.plainModelName);
    if (cancelRequested()) return cancel();
    if (answer != ModelAnswer::Match) {
      if (modelFailures < 3) {
        ++modelFailures;
        close();
        pause(500);
        continue;
      }
      env_.prompter.message(msg::kReadCaption,
                            answer == ModelAnswer::NoAnswer ? commError() : msg::kTypeMismatch,
                            Icon::Warning);
      p().writeRaw(cmd::kExit);
      close();
      return Outcome::Failed;
    }
    firmwareGates();
    if (cancelRequested()) return cancel();

    if (download()) {
      switch (req_.kind) {
        case SessionKind::UserDefined:
        case SessionKind::Both:
          if (!commandOk(req_.kind == SessionKind::Both ? cmd::kWriteBoth : cmd::kWriteUser, 0))
            return failCommand(msg::kFailedDownload, false);
          break;
        case SessionKind::Clock: {
          std::string rtc = req_.rtcCommand.substr(0, kRtcCommandLength);
          // A command shorter than 20 bytes fails before anything is sent; a longer one is cut to
          // 20.
          if (rtc.size() != static_cast<std::size_t>(kRtcCommandLength) || !commandOk(rtc, 200))
            return failCommand(msg::kFailedSetup, true);
          if (cancelRequested()) return cancel();
          pause(200);
          // The UPDATE acknowledgement is not checked, and the clock session ends as Done after
          // it.
          p().sendAcknowledged(cmd::kUpdate);
          close();
          return Outcome::Done;
        }
        case SessionKind::KeyboardTable:
          if (!commandOk(cmd::kKeyboardTable, 200)) return failCommand(msg::kFailedDownload, true);
          break;
        // The current settings need no preparing command.
        case SessionKind::Current:
          break;
      }
    } else if (req_.readUserDefined) {
      if (!commandOk(cmd::kReadUser, 0)) return failCommand(msg::kFailedRead, false);
    }

    if (cancelRequested()) return cancel();
    if (transfer()) {
      // Regions join the document only after the whole read succeeded.
      if (!download() && haveRegions_) doc_.extra = regions_;
      return Outcome::Done;
    }
    // The transfer abandoned with "EXIT" and closed the port.
    if (cancelRequested()) return Outcome::Cancelled;
    if (askRetry(download() ? msg::kRetryDownload : msg::kRetryRead)) continue;
    return Outcome::Failed;
  }
}

// A single attempt with model id 0. Only NoAnswer fails, and any other answer is taken as the
// model name.
Outcome Driver::identify(ScannerIdentity& out) {
  if (!open()) return Outcome::Failed;
  pause(100);
  p().writeRaw(cmd::kSessionStart);
  pause(500);
  bool plain = false;
  std::string name;
  if (p().queryModel(0, plain, &name) == ModelAnswer::NoAnswer) {
    env_.prompter.message(msg::kReadCaption, commError(), Icon::Warning);
    p().writeRaw(cmd::kExit);
    close();
    return Outcome::Failed;
  }
  out.modelName = name;
  out.modelId = modelIdByName(name);
  out.plainModelName = plain;
  // A missing version leaves firmwareVersion as it was in `out`.
  if (auto v = p().queryVersion()) out.firmwareVersion = v->substr(0, 63);
  p().sendAcknowledged(cmd::kExit);
  close();
  return Outcome::Done;
}

}  // namespace

bool sendsRegions(const SessionRequest& request) {
  if (request.direction != Direction::Download) return false;
  switch (request.kind) {
    case SessionKind::Current:
    case SessionKind::UserDefined:
    case SessionKind::Both:
      return true;
    case SessionKind::Clock:
    case SessionKind::KeyboardTable:
      return false;
  }
  // Reached only for values outside the enumerators.
  return false;
}

// A download of the clock command alone; attempts() checks its length.
SessionRequest clockSession(std::string rtcCommand) {
  SessionRequest r;
  r.direction = Direction::Download;
  r.kind = SessionKind::Clock;
  r.rtcCommand = std::move(rtcCommand);
  return r;
}

// The table's size is checked by attempts() before any port opens.
SessionRequest keyboardTableSession(std::vector<uint8_t> table) {
  SessionRequest r;
  r.direction = Direction::Download;
  r.kind = SessionKind::KeyboardTable;
  r.keyboardTable = std::move(table);
  return r;
}

Outcome runDeviceSession(Document& doc, const SessionRequest& request, SessionEnv& env) {
  Driver driver(doc, request, env);
  return driver.run();
}

Outcome identifyScanner(SessionEnv& env, ScannerIdentity& out) {
  // The empty Document only lets Driver run; nothing in it is returned.
  Document none;
  SessionRequest request;
  Driver driver(none, request, env);
  return driver.identify(out);
}

}  // namespace veltrix
