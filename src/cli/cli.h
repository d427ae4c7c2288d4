// Shared pieces of the veltrix command-line tool: exit codes, messages, the terminal prompter.
#pragma once

#include <iostream>
#include <nlohmann/json.hpp>
#include <string>

#include "base/people.h"
#include "model/document.h"
#include "sheet/report.h"

namespace CLI {
class App;
class Option;
}  // namespace CLI

namespace veltrix::cli {

enum Exit { kDone = 0, kFailed = 1, kUsage = 2, kCancelled = 3 };

struct Context {
  int exitCode = kDone;
  bool yes = false;  // answer Yes to every question
  std::ostream& out = std::cout;
  std::ostream& err = std::cerr;

  // Prints "Caption: text" on stderr and records a failure.
  int fail(const std::string& caption, const std::string& text);
};

// Yes and No in a question's own words: Retry or Ok for yes, Cancel for no where those are its
// buttons.
Answer affirmativeAnswer(Buttons buttons);
Answer negativeAnswer(Buttons buttons);

// Messages go to stderr as "Caption: text"; questions are answered Yes with --yes, asked on a
// terminal, and answered No when nobody can answer.
class TerminalPrompter final : public Prompter {
 public:
  explicit TerminalPrompter(Context& ctx) : ctx_(ctx) {}
  void message(const std::string& caption, const std::string& text, Icon icon) override;
  Answer ask(const std::string& caption, const std::string& text, Buttons buttons,
             Icon icon) override;
  int messages() const { return messages_; }

 private:
  Context& ctx_;
  int messages_ = 0;
};

// Progress as a single updating line on stderr when it is a terminal.
class TerminalProgress final : public Progress {
 public:
  void setRange(int low, int high) override;
  void setPosition(int position) override;
  void setText(const std::string& text) override;

 private:
  int low_ = 0, high_ = 100;
  std::string text_;
  bool tty_ = false;
  bool started_ = false;
};

// Loads a settings file for a command; prints the error and returns false when it cannot. A
// file of a length no settings file has is loaded with a warning on stderr.
bool loadDocument(Context& ctx, const std::string& path, Document& doc);
// For a command about to rewrite a settings file in place: refuses (with the reason, and true)
// a file whose length no settings file of its model has, unless `force`.
bool refuseOddLengthRewrite(Context& ctx, const std::string& path, const Document& doc, bool force);

// A model name as typed on the command line ("RX05"); prints the error and returns 0 if unknown.
int parseModel(Context& ctx, const std::string& name);

// JSON keeps its members in the order they were added, so the output reads as documented.
using Json = nlohmann::ordered_json;
// The text of a JSON value: indented by `indent` (one line when negative). Bytes that are not
// UTF-8 (a firmware reply, a settings file) come out as U+FFFD instead of stopping the command.
std::string jsonText(const Json& value, int indent = -1);

// The report lines that differ between two documents of one model (`veltrix diff`), and the
// sections that lead to a line as "Scanner > More > ".
std::vector<ReportDifference> reportDifferences(const Document& a, const Document& b);
std::string sectionPath(const std::vector<std::string>& path);

// Makes a file or folder option refuse an empty name: "-o ''" must not fall back to a
// default (for `set`, the input file itself). Returns the option.
CLI::Option* refuseEmptyName(CLI::Option* option);

// Parses the command line and runs the command; returns the exit code.
int run(int argc, char** argv);

// Each file adds its own commands (and run() calls each of these).
void addFileCommands(CLI::App& app, Context& ctx);
void addReportCommands(CLI::App& app, Context& ctx);
void addDeviceCommands(CLI::App& app, Context& ctx);
void addSheetCommands(CLI::App& app, Context& ctx);
void addToolCommands(CLI::App& app, Context& ctx);
void addImagingCommands(CLI::App& app, Context& ctx);
void addScriptCommands(CLI::App& app, Context& ctx);
void addRegionsCommands(CLI::App& app, Context& ctx);
void addApplyCommands(CLI::App& app, Context& ctx);
// Last: the hidden table of every command and option, for the shell completion.
void addCompletionCommands(CLI::App& app, Context& ctx);

// Ctrl+C, or a polite kill (SIGTERM), while a long command runs (a memory read, a capture):
// the command's abort check sees it and ends cleanly, keeping what it got. The previous
// handling comes back when the guard ends.
class InterruptGuard {
 public:
  InterruptGuard();
  ~InterruptGuard();
  InterruptGuard(const InterruptGuard&) = delete;
  InterruptGuard& operator=(const InterruptGuard&) = delete;
  static bool interrupted();

 private:
  void (*previousInt_)(int);
  void (*previousTerm_)(int);
};

}  // namespace veltrix::cli
