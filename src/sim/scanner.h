// The scanner's side of the command protocol: what an RX scanner answers, with the faults a
// test or an integrator may want it to show. Pure state machine: bytes in, bytes out; timing
// (line rate, slow replies) is the SimulatedLine's business.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "model/block.h"
#include "sim/imaging.h"

namespace veltrix::sim {

// Misbehaviour on request.
struct Faults {
  int nakLine = -1;           // this block line is answered "NAK" ...
  int nakCount = 0;           // ... this many times (reads and records alike)
  bool ignoreUpdate = false;  // "UPDATE" is neither answered nor carried out
  int stopAfterRecords = -1;  // after this many block lines (read or written), silence for good
  bool silent = false;        // never answers anything
  int garbageReplies = 0;     // the first N replies are preceded by line noise
  bool doneForAck = false;    // acknowledges with "DONE" instead of "ACK"
  bool babble = false;        // answers with line noise that never ends (no CR), for good
  std::vector<std::string> refuse;  // these commands (CR removed) are answered "NAK"
  bool forgetRegions = false;       // multicode regions are acknowledged but not kept
};

// Memory-mode data made up on the fly: numbered lines of printable text, each ending with CR.
struct GeneratedMemory {
  int lines = 0;               // this many lines ...
  int lineLength = 32;         // ... of this many characters before the CR;
  std::size_t totalBytes = 0;  // when set, the stream ends after exactly this many bytes
                               // (lines = 0: as many lines as that takes; the last one is cut
                               // short but still ends with CR)
  bool any() const { return lines > 0 || totalBytes > 0; }
};
// The whole generated stream, as the scanner sends it.
std::string generatedMemoryData(const GeneratedMemory& g);
// A few lines of scanned codes, what the demo scanner keeps in memory mode.
std::string demoMemoryData(int modelId);

struct ScannerConfig {
  int modelId = 1;
  SettingsBlock block;      // current settings
  SettingsBlock userBlock;  // user-defined settings
  ExtraBlock regions;       // multicode regions it starts with
  std::string firmware;     // "VERSION" answer; empty: "<model> UV:1.50"
  std::string modelReply;   // "Mr?" answer; empty: the model's own ("RX0", "RX06B", "RX05")
  bool multicode = false;   // answers the multicode probe
  // Memory mode: the kept data (sent as it is) or, when it is empty, generated lines; sent
  // when the user scans "Send Data" or, on the models that take it, on "#@SendData".
  std::string memoryData;
  GeneratedMemory generatedMemory;
  int memoryGapMs = 0;  // pause between the lines sent
  Faults faults;
  ImagingConfig imaging;  // the image link (2D imagers, multicode models); read when made
};

// Whether a command as the scanner logs it asks it to store something: a settings record,
// "WRITE_U"/"WRITE_B", the clock, a keyboard table or its pieces, the multicode regions.
bool isWriteCommand(const std::string& logged);

// A scanner with the model's factory settings as current and user-defined blocks.
ScannerConfig defaultConfig(int modelId);

class Scanner {
 public:
  explicit Scanner(ScannerConfig config);

  // One byte from the host; returns what the scanner sends in answer (often nothing).
  std::string receive(uint8_t byte);
  // What the scanner sends a moment after its last answer, unasked (then forgotten): the
  // burst some models send after their version.
  std::string takeAfterReply() { return std::exchange(afterReply_, {}); }
  static constexpr int64_t kAfterReplyGapUs = 20000;
  // The port was closed: a half-received command is dropped.
  void lineReset();

  // What it keeps.
  const SettingsBlock& block() const { return block_; }
  const SettingsBlock& userBlock() const { return user_; }
  const std::string& multicodeBody() const { return multicodeBody_; }
  const std::vector<uint8_t>& keyboardTable() const { return keyboardTable_; }
  const std::string& clock() const { return clock_; }  // "yyMMddhhmmss" of the last WRITE_T
  int commits() const { return commits_; }             // acknowledged UPDATEs that stored
  int tablesStored() const { return tablesStored_; }   // ... of them, keyboard tables
  // Every command received, CR removed, records shortened to their address.
  const std::vector<std::string>& log() const { return log_; }

  // Memory mode. Every start sends the data again from its beginning; the port closing
  // (lineReset) ends a stream nobody listens to any more.
  bool hasMemoryData() const { return memorySize() > 0; }
  std::size_t memorySize() const;
  // Models 11 to 14 send on "#@SendData"; the others when their "Send Data" barcode is scanned.
  bool sendsDataOnCommand() const;
  void sendMemoryData();  // the barcode was scanned (or the command came)
  // The user pressed the trigger or scanned "Send Data": what the scanner sends at once (an
  // image's first packet in Passive capture) and the memory stream it starts.
  std::string pressTrigger();
  // Whether the user does something a while after a host opens the port, unless the host
  // talks first: scans "Send Data", or presses the trigger for a capture.
  bool actsAfterOpen() const;
  const ImagingServer& imaging() const { return imaging_; }
  bool memoryPending() const { return memorySent_ < memoryEnd_ || babbling_; }
  // The next bytes of the stream: at most `max`, and at most one line when lines are sent
  // with a pause between them.
  std::string takeMemoryData(std::size_t max);
  int64_t memoryGapUs() const { return static_cast<int64_t>(config_.memoryGapMs) * 1000; }
  int memoryStreams() const { return memoryStreams_; }  // how many streams have started

  // For --state files: the stored blocks, regions, table and clock.
  std::string saveState() const;
  bool loadState(const std::string& bytes);

  ScannerConfig& config() { return config_; }

 private:
  std::string handle(const std::string& line);
  std::string reply(std::string text);
  std::string ack() { return reply(config_.faults.doneForAck ? "DONE\r" : "ACK\r"); }
  bool nakThisLine(int line);
  bool countRecord();
  std::string settingsRecord(const std::string& line);
  std::string keyboardPiece(const std::string& line);
  bool pieceHeaderValid() const;
  std::string memoryLine(std::size_t index) const;

  ScannerConfig config_;
  ImagingServer imaging_{config_.imaging};
  SettingsBlock block_, user_;
  std::string multicodeBody_;
  std::vector<uint8_t> keyboardTable_;
  std::string clock_;

  // The conversation.
  std::string input_;
  bool configMode_ = false;
  enum class Target { Current, User, Both } target_ = Target::Current;
  bool readUser_ = false;
  bool tableMode_ = false;
  bool staging_ = false;
  SettingsBlock stageCurrent_, stageUser_;
  std::vector<uint8_t> stageTable_;
  int piecesStaged_ = 0;       // keyboard-table pieces received in order
  bool pieceRefused_ = false;  // a piece with a bad header: swallowed up to its CR, then NAK
  int tablesStored_ = 0;
  std::size_t memorySent_ = 0, memoryEnd_ = 0;
  int memoryStreams_ = 0;
  int naksGiven_ = 0;
  int records_ = 0;
  int replies_ = 0;
  int commits_ = 0;
  bool dead_ = false;
  std::string afterReply_;
  bool babbling_ = false;  // the babble fault has begun: the stream is noise until the port closes
  std::vector<std::string> log_;
};

}  // namespace veltrix::sim
