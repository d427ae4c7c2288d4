/*
 * Starts other programs, finds the running program's folder and tells whether a stream is a
 * terminal, with one branch built on CreateProcess and the C runtime for Windows and one on
 * posix_spawn and /proc for POSIX. On Windows, runAndWait joins the arguments into one command
 * line and quotes each one so the child's parser splits it back unchanged. On POSIX, it copies the
 * strings so their buffers can be handed over as the writable char* array posix_spawn takes.
 */
#include "base/os_process.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
extern char** environ;
#endif

namespace veltrix::os {

#ifdef _WIN32

namespace {

// One argument as the C runtime's command-line parser reads it back.
std::string quoted(const std::string& arg) {
  // An argument with no space, tab or quote passes as it is; an empty one is quoted, since bare it
  // would vanish from the line.
  if (!arg.empty() && arg.find_first_of(" \t\"") == std::string::npos) return arg;
  std::string out = "\"";
  std::size_t backslashes = 0;
  for (char c : arg) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    // Backslashes matter only before a quote: for a\"b the one backslash becomes 1*2+1 = 3,
    // doubling it and escaping the quote, giving "a\\\"b"; elsewhere they stay as counted.
    out.append(c == '"' ? backslashes * 2 + 1 : backslashes, '\\');
    backslashes = 0;
    out += c;
  }
  // Trailing backslashes are doubled so the closing quote stays a quote.
  out.append(backslashes * 2, '\\');
  return out + "\"";
}

}  // namespace

std::string programDir() {
  char buf[MAX_PATH * 4];
  const DWORD n = ::GetModuleFileNameA(nullptr, buf, sizeof buf);
  // A result that fills the buffer may be cut short, so it counts as unknown.
  if (n == 0 || n >= sizeof buf) return {};
  std::string self(buf, n);
  return self.substr(0, self.find_last_of("\\/") + 1);
}

std::string programFile(const std::string& name) { return name + ".exe"; }

int runAndWait(const std::vector<std::string>& argv) {
  if (argv.empty()) return -1;
  std::string line;
  for (const std::string& a : argv) line += (line.empty() ? "" : " ") + quoted(a);
  STARTUPINFOA si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  // CreateProcessA may write into the command-line buffer, hence the non-const line.data();
  // argv[0] as application name is used as given, with no search of PATH.
  if (!::CreateProcessA(argv[0].c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &si, &pi))
    return -1;
  ::WaitForSingleObject(pi.hProcess, INFINITE);
  DWORD code = 0;
  const bool ok = ::GetExitCodeProcess(pi.hProcess, &code);
  ::CloseHandle(pi.hThread);
  ::CloseHandle(pi.hProcess);
  return ok ? static_cast<int>(code) : -1;
}

bool isTerminal(std::FILE* stream) { return _isatty(_fileno(stream)) != 0; }

void binaryStdout() { _setmode(_fileno(stdout), _O_BINARY); }

#else

std::string programDir() {
  char buf[PATH_MAX];
  const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  // readlink appends no terminator, so the returned length n bounds the copy.
  if (n <= 0) return {};
  std::string self(buf, static_cast<std::size_t>(n));
  return self.substr(0, self.find_last_of('/') + 1);
}

std::string programFile(const std::string& name) { return name; }

int runAndWait(const std::vector<std::string>& args) {
  if (args.empty() || ::access(args[0].c_str(), X_OK) != 0) return -1;
  // The copy gives posix_spawn writable char* buffers without touching the caller's strings.
  std::vector<std::string> copy = args;
  std::vector<char*> argv;
  for (auto& a : copy) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (::posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  // A child ended by a signal also gives -1, the same as one that could not start.
  if (::waitpid(pid, &status, 0) < 0 || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

bool isTerminal(std::FILE* stream) { return ::isatty(::fileno(stream)) != 0; }

void binaryStdout() {}

#endif

}  // namespace veltrix::os
