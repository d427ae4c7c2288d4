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
// Puts `from` in the place of `to` in one step, replacing `to` when it exists. Returns the
// system's reason on failure, empty on success.
std::string replaceFile(const std::string& from, const std::string& to);
// Bytes the user may still write on the disk that holds `path` (a file, existing or not, or a
// folder). Nothing when the system cannot tell.
std::optional<uint64_t> freeBytes(const std::string& path);

}  // namespace veltrix::os
