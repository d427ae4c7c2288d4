#include "base/os_files.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#endif

namespace veltrix::os {

#ifdef _WIN32

bool syncFile(int fd) { return _commit(fd) == 0; }

namespace {
// The volume and file index of an existing file or folder; false when it cannot be opened.
bool fileIdentity(const std::string& path, BY_HANDLE_FILE_INFORMATION& info) {
  const HANDLE h =
      ::CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  const bool ok = ::GetFileInformationByHandle(h, &info) != 0;
  ::CloseHandle(h);
  return ok;
}
}  // namespace

long long lockFile(const std::string& path, int waitMs, bool& busy, std::string& error) {
  busy = false;
  const ULONGLONG deadline = ::GetTickCount64() + static_cast<ULONGLONG>(waitMs);
  for (;;) {
    // Shared for reading, writing and deleting: the atomic save renames over the file.
    const HANDLE h = ::CreateFileA(path.c_str(), GENERIC_READ,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                   OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
      error = "cannot open (error " + std::to_string(::GetLastError()) + ")";
      return -1;
    }
    OVERLAPPED at{};
    if (::LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at)) {
      BY_HANDLE_FILE_INFORMATION held{}, now{};
      if (::GetFileInformationByHandle(h, &held) && fileIdentity(path, now) &&
          held.nFileIndexHigh == now.nFileIndexHigh && held.nFileIndexLow == now.nFileIndexLow)
        return reinterpret_cast<long long>(h);
      ::CloseHandle(h);  // replaced while we waited: lock the new file
      continue;
    }
    ::CloseHandle(h);
    if (::GetTickCount64() >= deadline) {
      busy = true;
      return -1;
    }
    ::Sleep(50);
  }
}

void unlockFile(long long handle) {
  if (handle >= 0) ::CloseHandle(reinterpret_cast<HANDLE>(handle));
}

bool sameFile(const std::string& a, const std::string& b) {
  BY_HANDLE_FILE_INFORMATION x{}, y{};
  return fileIdentity(a, x) && fileIdentity(b, y) &&
         x.dwVolumeSerialNumber == y.dwVolumeSerialNumber && x.nFileIndexHigh == y.nFileIndexHigh &&
         x.nFileIndexLow == y.nFileIndexLow;
}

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

long long lockFile(const std::string& path, int waitMs, bool& busy, std::string& error) {
  busy = false;
  int waited = 0;
  for (;;) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
      error = std::strerror(errno);
      return -1;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      struct stat held {
      }, now{};
      if (::fstat(fd, &held) == 0 && ::stat(path.c_str(), &now) == 0 && held.st_dev == now.st_dev &&
          held.st_ino == now.st_ino)
        return fd;
      ::close(fd);  // replaced while we waited: lock the new file
      continue;
    }
    ::close(fd);
    if (waited >= waitMs) {
      busy = true;
      return -1;
    }
    // Polled rather than blocking in flock: the wait must end on time.
    ::usleep(50 * 1000);
    waited += 50;
  }
}

void unlockFile(long long handle) {
  if (handle >= 0) ::close(static_cast<int>(handle));
}

bool sameFile(const std::string& a, const std::string& b) {
  struct stat x {
  }, y{};
  return ::stat(a.c_str(), &x) == 0 && ::stat(b.c_str(), &y) == 0 && x.st_dev == y.st_dev &&
         x.st_ino == y.st_ino;
}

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
