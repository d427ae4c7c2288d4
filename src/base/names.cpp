/*
 * Checks file titles and folder names, returning an empty string when one is acceptable and
 * otherwise a message stating the rule it breaks.
 */
#include "base/names.h"

#include <cctype>
#include <string_view>

namespace veltrix {

namespace {
bool isControl(unsigned char c) { return c < 0x20 || c == 0x7F; }
}  // namespace

std::string fileTitleProblem(const std::string& title, std::size_t maxChars) {
  std::size_t chars = 0;
  for (const char ch : title) {
    const auto u = static_cast<unsigned char>(ch);
    if (ch == '/' || ch == '\\' || isControl(u) ||
        std::string_view("\"*:<>?|").find(ch) != std::string_view::npos)
      return "The file title may not hold \"/\", \"\\\", control characters or any of \" * : < > ? "
             "|.";
    // UTF-8 continuation bytes (10xxxxxx) are skipped, so a two-byte é counts once against
    // maxChars.
    if ((u & 0xC0) != 0x80) ++chars;  // UTF-8: count characters, not bytes
  }
  if (chars > maxChars)
    return "The file title may hold at most " + std::to_string(maxChars) + " characters.";
  return {};
}

std::string folderNameProblem(const std::string& folder) {
  for (std::size_t i = 0; i < folder.size(); ++i) {
    const auto u = static_cast<unsigned char>(folder[i]);
    // A colon passes only as the second character after a letter, as in "C:"; in "C:\a:b" the
    // second colon fails.
    const bool drive =
        folder[i] == ':' && i == 1 && std::isalpha(static_cast<unsigned char>(folder[0]));
    if (isControl(u) || std::string_view("\"*<>?|").find(folder[i]) != std::string_view::npos ||
        (folder[i] == ':' && !drive))
      return "The folder name may not hold control characters, any of \" * < > ? |, or \":\" but "
             "after a drive letter.";
  }
  return {};
}

}  // namespace veltrix
