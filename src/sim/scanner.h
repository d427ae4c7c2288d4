// The scanner's side of the command protocol: what an RX scanner answers, with the faults a
// test or an integrator may want it to show. Pure state machine: bytes in, bytes out; timing
// (line rate, slow replies) is the SimulatedLine's business.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/block.h"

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
  std::vector<std::string> refuse;  // these commands (CR removed) are answered "NAK"
};

struct ScannerConfig {
  int modelId = 1;
  SettingsBlock block;       // current settings
  SettingsBlock userBlock;   // user-defined settings
  ExtraBlock regions;        // multicode regions it starts with
  std::string firmware;      // "VERSION" answer; empty: "<model> UV:1.50"
  std::string modelReply;    // "Mr?" answer; empty: the model's own ("RX0", "RX06B", "RX05")
  bool multicode = false;    // answers the multicode probe
  std::string memoryData;    // sent on "#@SendData"
  Faults faults;
};

// A scanner with the model's factory settings as current and user-defined blocks.
ScannerConfig defaultConfig(int modelId);
// The model's own answer to "Mr?": RX01 answers "RX0", RX06 answers "RX06B".
std::string modelAnswer(int modelId);

class Scanner {
 public:
  explicit Scanner(ScannerConfig config);

  // One byte from the host; returns what the scanner sends in answer (often nothing).
  std::string receive(uint8_t byte);
  // The port was closed: a half-received command is dropped.
  void lineReset();

  // What it keeps.
  const SettingsBlock& block() const { return block_; }
  const SettingsBlock& userBlock() const { return user_; }
  const std::string& multicodeBody() const { return multicodeBody_; }
  const std::vector<uint8_t>& keyboardTable() const { return keyboardTable_; }
  const std::string& clock() const { return clock_; }  // "yyMMddhhmmss" of the last WRITE_T
  int commits() const { return commits_; }             // acknowledged UPDATEs that stored
  // Every command received, CR removed, records shortened to their address.
  const std::vector<std::string>& log() const { return log_; }

  // For --state files: the stored blocks, regions and table.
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

  ScannerConfig config_;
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
  int naksGiven_ = 0;
  int records_ = 0;
  int replies_ = 0;
  int commits_ = 0;
  bool dead_ = false;
  std::vector<std::string> log_;
};

}  // namespace veltrix::sim
