// Reading and writing the files the program keeps, safely: input files are read only when they
// are regular files and only as far as their format reaches, and output files are replaced
// whole or not at all.
#pragma once

#include <cstddef>
#include <string>

#include "base/result.h"

namespace veltrix {

// What a file longer than the limit gives.
enum class Oversize {
  Refuse,   // an error saying how large the format allows
  ReadHead  // its first `limit` bytes (formats that use a fixed head of the file)
};

// Reads a regular file of up to `limit` bytes. A folder, a FIFO or a device (/dev/zero) is
// refused without reading or blocking, so a link to one cannot exhaust memory or hang.
Status readFileLimited(const std::string& path, std::size_t limit, std::string& out,
                       Oversize oversize = Oversize::Refuse);

// The most any whole-file read takes in (simulator data, state files).
inline constexpr std::size_t kWholeFileLimit = 256u << 20;
Status readWholeFile(const std::string& path, std::string& out);

// Refuses to write `output` when it is the file `input` (one file however named: links and
// other spellings included), so a command never replaces its own input. Ok otherwise, also
// when the output does not exist yet.
Status refuseOutputOverInput(const std::string& input, const std::string& output);

// Writes the bytes to a temporary file beside the target and renames it over the target, so a
// failed write (a full disk) leaves the previous file intact. An existing target keeps its
// permissions (a 0600 file stays private), a symbolic link keeps pointing at the file that
// is replaced, and a new file is made 0644.
Status writeFileAtomically(const std::string& path, const std::string& bytes);

// Makes the folder and its parents where files will be saved (an existing folder is fine).
// Fails, creating nothing, for a name the folder-name rule refuses (base/names.h); fails with
// the system's reason when the folder cannot be made (no permission, a file in the way).
Status createFolder(const std::string& path);

}  // namespace veltrix
