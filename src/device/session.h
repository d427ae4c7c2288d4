// One conversation with a scanner, from opening the port to "UPDATE"/"EXIT" and closing it:
// read the settings, download them, set the clock or download a keyboard table.
//
// The driver runs synchronously on the calling thread (the GUI calls it from a worker) and
// reaches people only through the Prompter and Progress it is given; every wait has a deadline,
// so it never hangs. Port choice and line settings come in already chosen (the COM settings
// dialog is editor/com_form.h; its rules are in ports.h).
//
// Typical use:
//   LinkFactory links(clock);                    // + sim::addSimTransport(links) for "sim:"
//   SessionRequest req{Direction::Download, SessionKind::Current};
//   SessionEnv env{openerFor(links, settings), clock, prompter, progress};
//   Outcome r = runDeviceSession(doc, req, env);
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/people.h"
#include "device/ports.h"
#include "model/caps.h"
#include "model/document.h"

namespace veltrix {

enum class Direction { Read = 0, Download = 1 };

// What a download session writes, or which tool session it is.
enum class SessionKind {
  Current = 0,        // the current settings (no command before the records)
  UserDefined = 1,    // "WRITE_U": the user-defined settings
  Both = 2,           // "WRITE_B": current and user-defined
  Clock = 3,          // the clock command, then "UPDATE"
  KeyboardTable = 4,  // "SCAN_TBL", the 504-byte table, then "UPDATE"
};

struct SessionRequest {
  Direction direction = Direction::Read;
  SessionKind kind = SessionKind::Current;  // download direction only
  bool readUserDefined = false;             // read: ask "READ_U" first
  std::string rtcCommand;                   // Clock: the 20 bytes "WRITE_TyyMMddhhmmss\r"
  std::vector<uint8_t> keyboardTable;       // KeyboardTable: at least 504 bytes
};

// What a session sends of the multicode regions: a settings download sends the document's
// regions with its block. A tool session (clock, keyboard table) sends none, so the scanner
// keeps the regions it holds: the document's regions were not chosen for that scanner (a
// fresh document holds empty ones).
bool sendsRegions(const SessionRequest& request);

// The tool sessions, as both front ends start them: a download of that kind that leaves the
// scanner's settings and regions as they are.
SessionRequest clockSession(std::string rtcCommand);
SessionRequest keyboardTableSession(std::vector<uint8_t> table);

struct SessionEnv {
  LinkOpener open;  // opens the port afresh for every attempt
  Clock& clock;
  Prompter& prompter;
  Progress& progress;
};

// Runs the whole session on the document: multicode exchange, session start, model check,
// version and firmware gates, the command, the transfer with its retry question.
// Reads change the document's block only when the whole read succeeded. Every session may
// change the block flags (firmware gates), plainModelName, firmwareVersion and, on multicode
// models, the ExtraBlock (read) ; a download writes the checksums into the block.
// Done: finished; Failed: the user was told why; Cancelled: the progress asked to stop
// (Progress::cancelRequested), "EXIT" was sent, the port closed and the document is as it was.
// No reply can hold a session: each is capped in length and in time (kReplyLimitMs).
Outcome runDeviceSession(Document& doc, const SessionRequest& request, SessionEnv& env);

// What `veltrix identify` shows: the model query and version of whatever scanner answers.
struct ScannerIdentity {
  std::string modelName;  // the answer, "RX0" read as RX01 and "RX06B" as RX06
  int modelId = 0;        // 0 when the answer names no model of the table
  bool plainModelName = false;
  std::string firmwareVersion;  // empty when the scanner did not answer VERSION
};
// Session start, model query (no model check), version query, then "EXIT". Failed after
// "Communication error!" when no model answer comes.
Outcome identifyScanner(SessionEnv& env, ScannerIdentity& out);

// Per-model rules of a session, as data.
namespace sessionrules {
inline constexpr int kDrainPauseMs = 1000;
inline constexpr int kDrainBytes = 2046;

struct FirmwareGate {
  ModelSet models;
  const char* threshold;  // compared with the first seven characters from the first "U"
};
inline constexpr FirmwareGate kDriverLicenceGates[] = {{caps::driverLicenceGate106, "UV:1.06"},
                                                       {caps::rx14, "UV:1.03"}};
inline constexpr FirmwareGate kKeyboardTableGates[] = {{caps::keyboardTableGate130, "UV:1.30"},
                                                       {caps::keyboardTableGate114, "UV:1.14"},
                                                       {caps::keyboardTableGate107, "UV:1.07"}};
inline constexpr FirmwareGate kLargeBlockGates[] = {{caps::largeBlock, "UV:1.07"}};
}  // namespace sessionrules

// Messages and captions the sessions show.
namespace msg {
inline constexpr const char* kError = "Error";
inline constexpr const char* kWarning = "Warning";
inline constexpr const char* kReadCaption = "Read Scanner Settings";
inline constexpr const char* kDownloadCaption = "Download";
inline constexpr const char* kTypeMismatch = "Scanner type is not match!";
inline constexpr const char* kCommError = "Communication error!";
inline constexpr const char* kNoMulticode =
    "This device doesn't support Multicode mode. Please contact NORVALINK for further "
    "information.";
inline constexpr const char* kFailedDownload = "Failed to download!";
inline constexpr const char* kFailedRead = "Failed to read!";
inline constexpr const char* kFailedSetup = "Failed to setup!";
inline constexpr const char* kRetryDownload = "Failed to download, would you like to retry?";
inline constexpr const char* kRetryRead = "Failed to read, would you like to retry?";
inline constexpr const char* kDownloaded = "Downloaded completely!";
inline constexpr const char* kGateDriverLicence =
    "Current scanner firmware doesn't support driver licence, we recommend to update to the "
    "latest version.";
inline constexpr const char* kGateKeyboardTable =
    "Current scanner firmware doesn't support user-defined table download, we recommend to "
    "update to the latest version.";
inline constexpr const char* kGateLargeBlock =
    "Current scanner firmware doesn't support DivovIvud, we recommend to update to the latest "
    "version.";
inline constexpr const char* kKeyboardTableShort =
    "The keyboard table file holds fewer than 504 bytes.";
}  // namespace msg

}  // namespace veltrix
