// Test helpers shared by every area.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "base/people.h"
#include "model/document.h"

namespace veltrix::test {

// Answers questions from a script (default: the first button's "no" answer) and records
// every message and question it was shown.
class ScriptedPrompter final : public Prompter {
 public:
  struct Shown {
    std::string caption, text;
    Icon icon;
    bool question;
  };
  std::deque<Answer> answers;
  std::vector<Shown> shown;
  Answer fallback = Answer::No;

  void message(const std::string& caption, const std::string& text, Icon icon) override;
  Answer ask(const std::string& caption, const std::string& text, Buttons buttons,
             Icon icon) override;
  std::vector<std::string> texts() const;
};

// Virtual time: sleeping advances it at once.
using VirtualClock = veltrix::VirtualClock;

// A fresh folder under the system temp directory, removed with the object.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::string file(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

// Whole-file helpers for fixtures.
std::string slurp(const std::string& path);
void spit(const std::string& path, const std::string& bytes);

// rxsim as a child process: the device path is its first output line; its stderr goes to
// logPath. The destructor (or stop()) ends it and waits, so its state file and log are complete.
#ifndef _WIN32
class RxsimProcess {
 public:
  RxsimProcess(const std::string& binary, const std::string& args,
               const std::string& logPath = "/dev/null");
  ~RxsimProcess() { stop(); }
  RxsimProcess(const RxsimProcess&) = delete;
  RxsimProcess& operator=(const RxsimProcess&) = delete;
  void stop();
  const std::string& path() const { return path_; }
  int pid() const { return pid_; }

 private:
  int pid_ = -1;
  std::string path_;
};
#endif

// Runs a shell command and returns its exit code, collecting stdout and stderr.
struct CommandResult {
  int exitCode = -1;
  std::string out, err;
};
CommandResult runCommand(const std::string& command);

// A new document of one model, with its factory settings.
inline Document fresh(int model) {
  Document d;
  d.selectModel(model);
  return d;
}

// Reviewed output kept under tests/<area>/reference/: `actual` must equal the file byte for
// byte. With VELTRIX_REGENERATE set in the environment the file is written instead (review the
// diff before committing it): VELTRIX_REGENERATE=1 ctest -R Reference
::testing::AssertionResult matchesReference(const std::string& path, const std::string& actual);

}  // namespace veltrix::test
