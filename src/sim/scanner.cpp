#include "sim/scanner.h"

#include <algorithm>
#include <cstring>

#include "device/multicode.h"
#include "device/protocol.h"
#include "model/defaults.h"
#include "model/models.h"

namespace veltrix::sim {

namespace {

constexpr std::string_view kStateMagic = "RXSIM1\n";
constexpr std::size_t kMulticodeReply = 514;
constexpr std::string_view kNoise = "\x7f~#";  // no CR: it joins the reply that follows

bool isHex(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}
unsigned hex2(const std::string& s, std::size_t at) {
  return hexValue(static_cast<uint8_t>(s[at])) * 16 + hexValue(static_cast<uint8_t>(s[at + 1]));
}
bool startsWith(const std::string& s, std::string_view p) { return s.compare(0, p.size(), p) == 0; }
std::string noCr(std::string_view c) { return std::string(c.substr(0, c.size() - 1)); }

}  // namespace

std::string modelAnswer(int modelId) {
  if (modelId == 1) return "RX0";
  if (modelId == 6) return "RX06B";
  return std::string(modelName(modelId));
}

ScannerConfig defaultConfig(int modelId) {
  ScannerConfig c;
  c.modelId = modelId;
  writeFactoryDefaults(modelId, c.block);
  // A scanner keeps its block with valid checksums.
  c.block.writeChecksums(blockLength(modelId, defaultExtendedBlock(modelId), defaultLargeBlock(modelId)));
  c.userBlock = c.block;
  c.multicode = group::kMulticode.contains(modelId);
  return c;
}

Scanner::Scanner(ScannerConfig config) : config_(std::move(config)) {
  block_ = config_.block;
  user_ = config_.userBlock;
  multicodeBody_ = encodeMulticodeBody(config_.regions);
  if (config_.firmware.empty()) config_.firmware = std::string(modelName(config_.modelId)) + " UV:1.50";
  if (config_.modelReply.empty()) config_.modelReply = modelAnswer(config_.modelId);
}

void Scanner::lineReset() { input_.clear(); }

std::string Scanner::receive(uint8_t byte) {
  input_ += static_cast<char>(byte);
  // Keyboard-table pieces carry raw bytes (a CR among them is data): framed by their count.
  if (tableMode_ && input_[0] == '0') {
    if (input_.size() < 6) return {};
    const std::size_t need = 6 + 2 * hex2(input_, 4) + 1;
    if (input_.size() < need) return {};
    std::string piece;
    piece.swap(input_);
    log_.push_back(piece.substr(0, 6));
    if (config_.faults.silent || dead_) return {};
    return keyboardPiece(piece);
  }
  if (byte != '\r') {
    if (input_.size() > 2048) input_.erase(0, input_.size() - 2048);
    return {};
  }
  std::string line = input_.substr(0, input_.size() - 1);
  input_.clear();
  // Noise before a command: a "#@" command starts at its last "#@".
  if (const auto at = line.rfind("#@"); at != std::string::npos && at > 0) line.erase(0, at);
  log_.push_back(line);
  if (config_.faults.silent || dead_) return {};
  return handle(line);
}

std::string Scanner::reply(std::string text) {
  if (replies_++ < config_.faults.garbageReplies) text = std::string(kNoise) + text;
  return text;
}

bool Scanner::nakThisLine(int line) {
  if (line != config_.faults.nakLine || naksGiven_ >= config_.faults.nakCount) return false;
  ++naksGiven_;
  return true;
}

bool Scanner::countRecord() {
  if (config_.faults.stopAfterRecords >= 0 && records_ >= config_.faults.stopAfterRecords) {
    dead_ = true;
    return false;
  }
  ++records_;
  return true;
}

std::string Scanner::handle(const std::string& line) {
  const auto& refused = config_.faults.refuse;
  if (std::find(refused.begin(), refused.end(), line) != refused.end()) return reply("NAK\r");
  const bool multicode = config_.multicode;
  if (line == noCr(cmd::kMulticodeProbe)) return multicode ? reply("ACK\r") : std::string();
  if (line == noCr(cmd::kMulticodeRead)) {
    if (!multicode) return {};
    std::string body = multicodeBody_;
    body.resize(kMulticodeReply, '0');
    return reply(body);
  }
  if (startsWith(line, cmd::kMulticodeWriteHead)) {
    if (!multicode) return {};
    multicodeBody_ = line.substr(cmd::kMulticodeWriteHead.size());
    return ack();
  }
  if (line == noCr(cmd::kSessionStart)) {
    configMode_ = true;
    target_ = Target::Current;
    readUser_ = tableMode_ = staging_ = false;
    return {};
  }
  if (line == noCr(cmd::kSendData)) return config_.memoryData.empty() ? std::string() : reply(config_.memoryData);
  if (!configMode_) return {};  // outside a session the scanner is scanning, not listening

  if (line == "Mr?") return reply(config_.modelReply + "\r");
  if (line == "VERSION") return reply(config_.firmware + "\r");
  if (line == "WRITE_U" || line == "WRITE_B") {
    target_ = line == "WRITE_U" ? Target::User : Target::Both;
    return reply("OK\r");
  }
  if (line == "READ_U") {
    readUser_ = true;
    return reply("OK\r");
  }
  if (startsWith(line, "WRITE_T")) {
    const std::string digits = line.substr(7);
    if (digits.size() != 12 || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
      return reply("NAK\r");
    clock_ = digits;
    return reply("OK\r");
  }
  if (line == "SCAN_TBL") {
    tableMode_ = true;
    stageTable_.assign(kKeyboardTableSize, 0);
    return reply("OK\r");
  }
  if (line == "UPDATE") {
    if (config_.faults.ignoreUpdate) return {};
    if (staging_) {
      if (target_ != Target::User) block_ = stageCurrent_;
      if (target_ != Target::Current) user_ = stageUser_;
    }
    if (tableMode_) keyboardTable_ = stageTable_;
    staging_ = tableMode_ = configMode_ = false;
    ++commits_;
    return ack();
  }
  if (line == "EXIT") {
    staging_ = tableMode_ = configMode_ = false;
    return ack();
  }
  // "R0hl010": one block line.
  if (line.size() == 7 && line[0] == 'R' && line.compare(5, 2, "10") == 0 && isHex(line[2]) &&
      isHex(line[3])) {
    const int index = static_cast<int>(hex2(line, 2));
    if (!countRecord()) return {};
    if (nakThisLine(index) || index * 16 + 16 > static_cast<int>(kBlockCapacity)) return reply("NAK\r");
    const SettingsBlock& from = readUser_ ? user_ : block_;
    std::string out;
    for (int k = 0; k < 16; ++k) {
      const uint8_t b = from[static_cast<std::size_t>(index * 16 + k)];
      out += hexDigit(b >> 4);
      out += hexDigit(b);
    }
    return reply(out + "\r");
  }
  if (line.size() == 38 && line.compare(4, 2, "10") == 0) return settingsRecord(line);
  return reply("NAK\r");
}

std::string Scanner::settingsRecord(const std::string& line) {
  if (!std::all_of(line.begin(), line.end(), isHex)) return reply("NAK\r");
  const int index = static_cast<int>(hex2(line, 1));
  if (!countRecord()) return {};
  if (line[0] != '0' || line[3] != '0' || index * 16 + 16 > static_cast<int>(kBlockCapacity) ||
      nakThisLine(index))
    return reply("NAK\r");
  if (!staging_) {
    stageCurrent_ = block_;
    stageUser_ = user_;
    staging_ = true;
  }
  for (int k = 0; k < 16; ++k) {
    const auto at = static_cast<std::size_t>(index * 16 + k);
    const auto b = static_cast<uint8_t>(hex2(line, static_cast<std::size_t>(6 + 2 * k)));
    stageCurrent_[at] = b;
    stageUser_[at] = b;
  }
  return ack();
}

std::string Scanner::keyboardPiece(const std::string& piece) {
  const int index = static_cast<int>(hex2(piece, 1));
  const std::size_t count = 2 * hex2(piece, 4);
  const std::size_t expected = index == 15 ? 24 : 32;
  if (piece.back() != '\r' || index > 15 || count != expected) return reply("NAK\r");
  std::memcpy(stageTable_.data() + index * 32, piece.data() + 6, count);
  return ack();
}

std::string Scanner::saveState() const {
  std::string s(kStateMagic);
  s.append(reinterpret_cast<const char*>(block_.data()), kBlockCapacity);
  s.append(reinterpret_cast<const char*>(user_.data()), kBlockCapacity);
  std::vector<uint8_t> table = keyboardTable_;
  table.resize(kKeyboardTableSize, 0);
  s.append(reinterpret_cast<const char*>(table.data()), table.size());
  s += multicodeBody_;
  return s;
}

bool Scanner::loadState(const std::string& s) {
  const std::size_t fixed = kStateMagic.size() + 2 * kBlockCapacity + kKeyboardTableSize;
  if (s.size() < fixed || s.compare(0, kStateMagic.size(), kStateMagic) != 0) return false;
  const char* p = s.data() + kStateMagic.size();
  std::memcpy(block_.data(), p, kBlockCapacity);
  std::memcpy(user_.data(), p + kBlockCapacity, kBlockCapacity);
  keyboardTable_.assign(p + 2 * kBlockCapacity, p + 2 * kBlockCapacity + kKeyboardTableSize);
  multicodeBody_ = s.substr(fixed);
  return true;
}

}  // namespace veltrix::sim
