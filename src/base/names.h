// The one rule for the file titles and folder names a user types (memory data, captures).
#pragma once

#include <cstddef>
#include <string>

namespace veltrix {

// Why `title` cannot be the title part of a file name in a chosen folder, or empty when it can.
// It may not lead out of the folder ("/", "\"), hold a control character or a character some
// system refuses in names (" * : < > ? |), nor be longer than `maxChars` characters (UTF-8
// characters, not bytes).
std::string fileTitleProblem(const std::string& title, std::size_t maxChars);

// Why `folder` cannot name a folder to save into, or empty when it can: no control character,
// none of " * < > ? |, and ":" only after a drive letter ("C:\data").
std::string folderNameProblem(const std::string& folder);

}  // namespace veltrix
