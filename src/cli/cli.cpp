/*
 * Shared helpers of the command-line tool: failure reporting through Context, a prompter and a
 * progress line on the terminal, loading settings files with a length check, parsing model names,
 * and a signal guard. TerminalPrompter answers each question from --yes, from a line typed on the
 * terminal, or with No when stdin is no terminal, and echoes it to the Context's error stream.
 * InterruptGuard installs handlers that only set a flag, which long commands poll through
 * interrupted().
 */
#include "cli/cli.h"

#include <CLI/CLI.hpp>
#include <csignal>

#include "base/os_process.h"
#include "model/models.h"
#include "shell/settings_file.h"

namespace veltrix::cli {

std::string jsonText(const Json& value, int indent) {
  return value.dump(indent, ' ', false, Json::error_handler_t::replace);
}

CLI::Option* refuseEmptyName(CLI::Option* option) {
  // For a CLI11 validator, an empty return means valid; any other text is the error shown.
  return option->check(CLI::Validator(
      [](const std::string& name) { return name.empty() ? std::string("an empty name") : ""; },
      ""));
}

int Context::fail(const std::string& caption, const std::string& text) {
  err << caption << ": " << text << "\n";
  exitCode = kFailed;
  return kFailed;
}

void TerminalPrompter::message(const std::string& caption, const std::string& text, Icon) {
  ++messages_;
  ctx_.err << caption << ": " << text << "\n";
}

Answer affirmativeAnswer(Buttons buttons) {
  // RetryCancel gives Retry, Ok and OkCancel give Ok, YesNo and YesNoCancel give Yes.
  return buttons == Buttons::RetryCancel                          ? Answer::Retry
         : buttons == Buttons::Ok || buttons == Buttons::OkCancel ? Answer::Ok
                                                                  : Answer::Yes;
}

Answer negativeAnswer(Buttons buttons) {
  return buttons == Buttons::YesNo || buttons == Buttons::YesNoCancel ? Answer::No : Answer::Cancel;
}

Answer TerminalPrompter::ask(const std::string& caption, const std::string& text, Buttons buttons,
                             Icon) {
  const Answer yes = affirmativeAnswer(buttons);
  const Answer no = negativeAnswer(buttons);
  // --yes is checked before the terminal, and the question is echoed with its chosen answer so a
  // log shows what was decided.
  if (ctx_.yes) {
    ctx_.err << caption << ": " << text << " [yes]\n";
    return yes;
  }
  // With stdin a pipe or a file, nobody can answer, so the negative answer is taken without
  // reading.
  if (!os::isTerminal(stdin)) {
    ctx_.err << caption << ": " << text << " [no]\n";
    return no;
  }
  ctx_.err << caption << ": " << text << " [y/N] " << std::flush;
  std::string line;
  std::getline(std::cin, line);
  // Only a line starting with y or Y means yes; an empty line, end of input or anything else means
  // no.
  return (!line.empty() && (line[0] == 'y' || line[0] == 'Y')) ? yes : no;
}

void TerminalProgress::setRange(int low, int high) {
  low_ = low;
  // A high not above low becomes low+1, so setPosition never divides by zero: setRange(5, 5) gives
  // 5..6.
  high_ = high > low ? high : low + 1;
  // Whether stderr is a terminal is checked here only, so setPosition prints nothing before the
  // first setRange.
  tty_ = os::isTerminal(stderr);
}

void TerminalProgress::setPosition(int position) {
  if (!tty_) return;
  started_ = true;
  // Range 0..200 at position 50 gives 25%; the "\r" redraws the same line, and a newline ends it
  // once high is reached.
  const int pct = (position - low_) * 100 / (high_ - low_);
  std::cerr << "\r" << text_ << " " << pct << "%   " << std::flush;
  if (position >= high_) std::cerr << "\n";
}

void TerminalProgress::setText(const std::string& text) { text_ = text; }

bool loadDocument(Context& ctx, const std::string& path, Document& doc) {
  Status st = openSettings(doc, path);
  // The comma operator records and prints the failure, then gives false.
  if (!st) return ctx.fail("Error", st.message), false;
  if (const SettingsLength l = checkSettingsLength(path, doc.modelId); !l.fits)
    ctx.err << "Warning: " << l.warning << "\n";
  return true;
}

bool refuseOddLengthRewrite(Context& ctx, const std::string& path, const Document& doc,
                            bool force) {
  const SettingsLength l = checkSettingsLength(path, doc.modelId);
  // False means not refused: the caller goes on to rewrite.
  if (l.fits || force) return false;
  ctx.fail("Error", "\"" + path + "\" is not rewritten in place: no " +
                        std::string(modelName(doc.modelId)) + " settings file is " +
                        std::to_string(l.length) +
                        " bytes long (save elsewhere with -o, or give --force)");
  return true;
}

int parseModel(Context& ctx, const std::string& name) {
  const int id = modelIdByName(name);
  // 0 is returned after the failure is recorded, so a caller only tests the id.
  if (id == 0) ctx.fail("Error", "unknown scanner model \"" + name + "\" (RX01 ... RX21)");
  return id;
}

namespace {
// The handler only stores to a volatile sig_atomic_t, the one kind of static object the C standard
// lets a signal handler write.
volatile std::sig_atomic_t interruptedFlag = 0;
void onInterrupt(int) { interruptedFlag = 1; }
}  // namespace

InterruptGuard::InterruptGuard() {
  // Cleared so an interrupt caught under an earlier guard does not end this command at once.
  interruptedFlag = 0;
  previousInt_ = std::signal(SIGINT, onInterrupt);
  previousTerm_ = std::signal(SIGTERM, onInterrupt);
}

InterruptGuard::~InterruptGuard() {
  std::signal(SIGINT, previousInt_);
  std::signal(SIGTERM, previousTerm_);
}

bool InterruptGuard::interrupted() { return interruptedFlag != 0; }

}  // namespace veltrix::cli
