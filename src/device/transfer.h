// Block transfers of a device session: reading the settings, downloading them, downloading a
// keyboard table. Each ends with an acknowledged "UPDATE" (true) or abandons with "EXIT" (false).
#pragma once

#include <cstdint>

#include "base/people.h"
#include "model/document.h"

namespace veltrix {

class Protocol;

// Progress texts of the transfer window.
inline constexpr const char* kDownloadingText = "Downloading...";
inline constexpr const char* kUploadingText = "Uploading...";

// Reads every transferred line of the document's block (lines 48..63 only with the
// extended-block flag; skipped lines keep the document's bytes), then commits with "UPDATE".
// The document's block changes only after "UPDATE" was acknowledged.
bool readSettings(Protocol& protocol, Document& doc, Progress& progress);

// Writes the checksums into the document's block, sends the transferred lines as DataRecords
// and commits with "UPDATE".
bool downloadSettings(Protocol& protocol, Document& doc, Progress& progress);

// Sends the first 504 bytes of the table as 15 pieces of 32 bytes and one of 24, then
// "UPDATE". The progress range is the block length, as for the settings.
bool downloadKeyboardTable(Protocol& protocol, const uint8_t* table, int blockLength,
                           Progress& progress);

}  // namespace veltrix
