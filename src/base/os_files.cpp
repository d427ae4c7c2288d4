#include "base/os_files.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#endif

namespace veltrix::os {

#ifdef _WIN32

bool syncFile(int fd) { return _commit(fd) == 0; }

void setFileMode(int, unsigned) {}

std::string replaceFile(const std::string& from, const std::string& to) {
  // rename() refuses an existing target on Windows; MoveFileEx replaces it in one step.
  if (::MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    return {};
  char* text = nullptr;
  const DWORD err = ::GetLastError();
  const DWORD n = ::FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, err, 0, reinterpret_cast<char*>(&text), 0, nullptr);
  std::string why = n ? std::string(text, n) : "error " + std::to_string(err);
  if (text) ::LocalFree(text);
  while (!why.empty() && (why.back() == '\n' || why.back() == '\r' || why.back() == '.'))
    why.pop_back();
  return why;
}

std::optional<uint64_t> freeBytes(const std::string& path) {
  // A file not made yet: the folder it goes in, up to the current one.
  ULARGE_INTEGER available{};
  for (std::string at = path;;) {
    if (::GetDiskFreeSpaceExA(at.empty() ? "." : at.c_str(), &available, nullptr, nullptr))
      return available.QuadPart;
    if (at.empty()) return std::nullopt;
    const std::size_t cut = at.find_last_of("\\/");
    at.erase(cut == std::string::npos ? 0 : cut);
  }
}

#else

bool syncFile(int fd) { return ::fsync(fd) == 0; }

void setFileMode(int fd, unsigned mode) { (void)::fchmod(fd, static_cast<mode_t>(mode)); }

std::string replaceFile(const std::string& from, const std::string& to) {
  if (std::rename(from.c_str(), to.c_str()) == 0) return {};
  return std::strerror(errno);
}

std::optional<uint64_t> freeBytes(const std::string& path) {
  // A file not made yet: the folder it goes in, up to the current one (or the root).
  struct statvfs st {};
  for (std::string at = path;;) {
    if (::statvfs(at.empty() ? "." : at.c_str(), &st) == 0)
      return uint64_t{st.f_bavail} * st.f_frsize;
    if (at.empty() || at == "/") return std::nullopt;
    const std::size_t cut = at.find_last_of('/');
    at.erase(cut == std::string::npos ? 0 : std::max<std::size_t>(cut, 1));
  }
}

#endif

}  // namespace veltrix::os
