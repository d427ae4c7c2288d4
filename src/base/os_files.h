// Files on this system: the steps of an atomic save that POSIX and Windows spell apart.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace veltrix::os {

// Flushes what was written to a descriptor to the disk. False when the system refuses.
bool syncFile(int fd);
// Gives a file the permission bits `mode` (POSIX); Windows keeps no such bits: nothing to do.
void setFileMode(int fd, unsigned mode);
// True when both paths name one existing file: the same device and file number (inode), so
// hard links, symbolic links and different spellings of one path all count.
bool sameFile(const std::string& a, const std::string& b);
// An exclusive advisory lock on an existing file (flock on POSIX, LockFileEx on Windows) for
// a read-change-write, waiting up to `waitMs` while another program holds it. The lock is on
// the file the path names when it is taken: a holder that replaced the file meanwhile (an
// atomic save) is noticed and the new file locked. Returns a handle for unlockFile, or -1:
// `busy` when the wait ran out, else `error` says why the file could not be opened.
long long lockFile(const std::string& path, int waitMs, bool& busy, std::string& error);
void unlockFile(long long handle);
// Puts `from` in the place of `to` in one step, replacing `to` when it exists. Returns the
// system's reason on failure, empty on success.
std::string replaceFile(const std::string& from, const std::string& to);
// Bytes the user may still write on the disk that holds `path` (a file, existing or not, or a
// folder). Nothing when the system cannot tell.
std::optional<uint64_t> freeBytes(const std::string& path);

}  // namespace veltrix::os
