/*
 * Implements the shared test helpers, most of them built on a temp folder that is removed with its
 * object. runCommand sends a shell command's stdout and stderr into files in such a folder and
 * reads them back whole, and matchesReference compares output byte for byte with a reviewed file
 * or rewrites it. RxsimProcess starts rxsim under a shell, takes its device path from the first
 * stdout line and sends its stderr to a log. Tests call stop() before reading that log or state
 * file, since only then has the child exited. ScriptedPrompter answers from a queue and records
 * every message and question.
 */
#include "support/support.h"

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

namespace veltrix::test {

void ScriptedPrompter::message(const std::string& caption, const std::string& text, Icon icon) {
  shown.push_back({caption, text, icon, false});
}

Answer ScriptedPrompter::ask(const std::string& caption, const std::string& text, Buttons,
                             Icon icon) {
  shown.push_back({caption, text, icon, true});
  // With the script used up, every question gets fallback, which is No unless a test sets another.
  if (answers.empty()) return fallback;
  Answer a = answers.front();
  answers.pop_front();
  return a;
}

std::vector<std::string> ScriptedPrompter::texts() const {
  std::vector<std::string> out;
  for (const auto& s : shown) out.push_back(s.text);
  return out;
}

TempDir::TempDir() {
  std::string templ = (std::filesystem::temp_directory_path() / "veltrix-test-XXXXXX").string();
  // mkdtemp fills in the XXXXXX in place, and if it fails path_ is the system temp directory
  // itself.
  char* made = mkdtemp(templ.data());
  path_ = made ? std::filesystem::path(made) : std::filesystem::temp_directory_path();
}

TempDir::~TempDir() {
  std::error_code ec;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(path_, ec);
}

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void spit(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

RxsimProcess::RxsimProcess(const std::string& binary, const std::string& args,
                           const std::string& logPath) {
  int fds[2];
  // If the pipe fails, pid_ stays -1 and path_ stays empty, which callers see as an empty path().
  if (::pipe(fds) != 0) return;
  pid_ = ::fork();
  if (pid_ == 0) {
    ::dup2(fds[1], STDOUT_FILENO);
    ::close(fds[0]);
    ::close(fds[1]);
    // exec makes rxsim replace the shell, so pid_ is rxsim itself and the SIGTERM and waitpid in
    // stop() reach it.
    const std::string cmd = "exec " + binary + " " + args + " 2>" + logPath;
    ::execl("/bin/sh", "sh", "-c", cmd.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(fds[1]);
  // This blocks until rxsim prints its first line, reading one byte at a time. If the child exits
  // first, EOF ends the loop with whatever was read.
  char c;
  while (::read(fds[0], &c, 1) == 1 && c != '\n') path_ += c;
  ::close(fds[0]);
}

void RxsimProcess::stop() {
  if (pid_ <= 0) return;
  ::kill(pid_, SIGTERM);
  ::waitpid(pid_, nullptr, 0);
  // Resetting pid_ makes a second stop() or the destructor do nothing.
  pid_ = -1;
}

CommandResult runCommand(const std::string& command) {
  TempDir dir;
  const std::string out = dir.file("out"), err = dir.file("err");
  // The parentheses send the output of the whole command, pipelines included, to the files, and
  // stdin from /dev/null keeps a command from waiting for input.
  const std::string full = "(" + command + ") >" + out + " 2>" + err + " </dev/null";
  int status = std::system(full.c_str());
  CommandResult r;
  // A command ended by a signal reports -1.
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.out = slurp(out);
  r.err = slurp(err);
  return r;
}

::testing::AssertionResult matchesReference(const std::string& path, const std::string& actual) {
  const char* regenerate = std::getenv("VELTRIX_REGENERATE");
  // Any non-empty value other than "0" rewrites the reference instead of comparing.
  if (regenerate && *regenerate && std::string(regenerate) != "0") {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    spit(path, actual);
    return ::testing::AssertionSuccess() << "regenerated " << path;
  }
  if (!std::filesystem::exists(path))
    return ::testing::AssertionFailure()
           << path << " is missing: VELTRIX_REGENERATE=1 ctest -R Reference writes it";
  const std::string expected = slurp(path);
  if (expected == actual) return ::testing::AssertionSuccess();
  // The first differing line, with its number, says what changed.
  std::size_t line = 1, at = 0;
  while (at < expected.size() && at < actual.size() && expected[at] == actual[at])
    if (expected[at++] == '\n') ++line;
  const auto lineOf = [](const std::string& s, std::size_t pos) {
    // lineOf returns the whole line holding pos. At pos 2, rfind from 1 finds the newline at 1, so
    // the line starts at 2 and reads "b".
    const std::size_t begin = s.rfind('\n', pos == 0 ? 0 : pos - 1);
    const std::size_t from = begin == std::string::npos || pos == 0 ? 0 : begin + 1;
    return s.substr(from, s.find('\n', from) - from);
  };
  return ::testing::AssertionFailure()
         << path << " differs at line " << line << ":\n  reference: " << lineOf(expected, at)
         << "\n  now:       " << lineOf(actual, at)
         << "\nIf the change is meant, regenerate with VELTRIX_REGENERATE=1 ctest -R Reference "
            "and review the diff.";
}

}  // namespace veltrix::test
