#include "sim/scanner.h"

#include <algorithm>
#include <cstring>

#include "device/multicode.h"
#include "device/protocol.h"
#include "model/caps.h"
#include "model/defaults.h"
#include "model/models.h"

namespace veltrix::sim {

namespace {

constexpr std::string_view kStateMagic = "RXSIM2\n";    // blocks, table, clock, multicode
constexpr std::string_view kStateMagicV1 = "RXSIM1\n";  // the same without the clock
constexpr std::size_t kClockDigits = 12;
constexpr int kTablePieces = 16;
// Models that send their memory data when told to with "#@SendData".
constexpr std::size_t kMulticodeReply = 514;
constexpr std::string_view kNoise = "\x7f~#";  // no CR: it joins the reply that follows
constexpr std::size_t kVersionBurst = 300;     // bytes, fewer than the host drains

bool isHex(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}
unsigned hex2(const std::string& s, std::size_t at) {
  return hexValue(static_cast<uint8_t>(s[at])) * 16 + hexValue(static_cast<uint8_t>(s[at + 1]));
}
bool startsWith(const std::string& s, std::string_view p) { return s.compare(0, p.size(), p) == 0; }
std::string noCr(std::string_view c) { return std::string(c.substr(0, c.size() - 1)); }

std::size_t generatedSize(const GeneratedMemory& g) {
  const std::size_t perLine = static_cast<std::size_t>(std::max(g.lineLength, 0)) + 1;
  if (g.lines <= 0) return g.totalBytes;
  const std::size_t all = static_cast<std::size_t>(g.lines) * perLine;
  return g.totalBytes > 0 ? std::min(all, g.totalBytes) : all;
}

// Line `index` of a generated stream of `size` bytes: "0000001 BCDEF...\r", the last line cut
// short to end the stream on its CR.
std::string generatedLine(const GeneratedMemory& g, std::size_t index, std::size_t size) {
  const std::size_t length = static_cast<std::size_t>(std::max(g.lineLength, 0));
  const std::size_t start = index * (length + 1);
  if (start >= size) return {};
  std::string text = std::to_string(index + 1);
  if (text.size() < 7) text.insert(0, 7 - text.size(), '0');
  text += ' ';
  // The letters run on from position to position: character k is 'A' + (index + k) % 26.
  static constexpr std::string_view kLetters =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQRSTUVWXYZ";
  const std::size_t keep = std::min(length, size - start - 1);
  text.reserve(keep + 1);
  while (text.size() < keep) {
    const std::size_t from = (index + text.size()) % 26;
    text.append(kLetters.substr(from, std::min<std::size_t>(26, keep - text.size())));
  }
  text.resize(keep);
  text += '\r';
  return text;
}

}  // namespace

std::string generatedMemoryData(const GeneratedMemory& g) {
  const std::size_t size = generatedSize(g);
  std::string all;
  all.reserve(size);
  for (std::size_t i = 0; all.size() < size; ++i) all += generatedLine(g, i, size);
  return all;
}

std::string demoMemoryData(int modelId) {
  return "4006381333931\r"
         "9780201379624\r"
         "LOT-2026-0042\r"
         "5012345678900\r"
         "SN " +
         std::string(modelName(modelId)) + "-000317\r";
}

ScannerConfig defaultConfig(int modelId) {
  ScannerConfig c;
  c.modelId = modelId;
  writeFactoryDefaults(modelId, c.block);
  // A scanner keeps its block with valid checksums.
  c.block.writeChecksums(
      blockLength(modelId, defaultExtendedBlock(modelId), defaultLargeBlock(modelId)));
  c.userBlock = c.block;
  c.multicode = caps::multicode.contains(modelId);
  c.imaging.enabled = (caps::imageCapture | caps::multicode).contains(modelId);
  return c;
}

bool isWriteCommand(const std::string& logged) {
  if (startsWith(logged, "WRITE_") || logged == "SCAN_TBL" ||
      startsWith(logged, cmd::kMulticodeWriteHead))
    return true;
  // A settings record ("0hl010" + 32 hex digits) or a table piece (logged as its header).
  const bool record = logged.size() == 38 && logged.compare(4, 2, "10") == 0;
  const bool piece = logged.size() == 6 && logged[0] == '0' &&
                     (logged.compare(4, 2, "10") == 0 || logged.compare(4, 2, "0C") == 0);
  return (record || piece) && std::all_of(logged.begin(), logged.end(), isHex);
}

Scanner::Scanner(ScannerConfig config) : config_(std::move(config)) {
  block_ = config_.block;
  user_ = config_.userBlock;
  multicodeBody_ = encodeMulticodeBody(config_.regions);
  if (config_.firmware.empty())
    config_.firmware = std::string(modelName(config_.modelId)) + " UV:1.50";
  if (config_.modelReply.empty()) config_.modelReply = modelAnswer(config_.modelId);
}

void Scanner::lineReset() {
  imaging_.lineReset();
  input_.clear();
  pieceRefused_ = false;
  memorySent_ = memoryEnd_;
  babbling_ = false;
}

std::string Scanner::receive(uint8_t byte) {
  // While an image goes out, the host's acknowledgements are binary packets, not commands.
  if (imaging_.takes(byte)) return config_.faults.silent ? std::string() : imaging_.receive(byte);
  input_ += static_cast<char>(byte);
  // A piece whose header is wrong cannot be framed by its count: it runs to the next CR.
  if (pieceRefused_) {
    if (byte != '\r') return {};
    log_.push_back(input_.substr(0, std::min<std::size_t>(6, input_.size() - 1)));
    input_.clear();
    pieceRefused_ = false;
    if (config_.faults.silent || dead_) return {};
    return reply("NAK\r");
  }
  // Keyboard-table pieces carry raw bytes (a CR among them is data): framed by their count.
  if (tableMode_ && input_[0] == '0') {
    if (input_.size() < 6) return {};
    if (input_.size() == 6 && !pieceHeaderValid()) {
      pieceRefused_ = true;
      return {};
    }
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
  // The first reply turns into noise that never ends: sent as a stream, so it flows as fast
  // as the line and the host take it, however long the host listens.
  if (config_.faults.babble) {
    if (!babbling_) ++memoryStreams_;
    babbling_ = true;
    return {};
  }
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
    if (!config_.faults.forgetRegions)
      multicodeBody_ = line.substr(cmd::kMulticodeWriteHead.size());
    return ack();
  }
  if (line == noCr(cmd::kSessionStart)) {
    configMode_ = true;
    target_ = Target::Current;
    readUser_ = tableMode_ = staging_ = false;
    piecesStaged_ = 0;
    return {};
  }
  if (line == noCr(cmd::kSendData)) {
    if (sendsDataOnCommand()) sendMemoryData();
    return {};
  }
  if (line.size() == 8 && startsWith(line, "#@10992") && line[7] >= '0' && line[7] <= '3')
    return imaging_.command(line[7] - '0');
  if (!configMode_) return {};  // outside a session the scanner is scanning, not listening

  if (line == "Mr?") return reply(config_.modelReply + "\r");
  if (line == "VERSION") {
    // These models follow their version with a burst of status bytes that no command asked
    // for, longer than any reply and without a CR: a host that does not drain it reads it
    // as the answer to its next command.
    if (caps::drainAfterVersion.contains(config_.modelId) && !config_.faults.babble)
      afterReply_.assign(kVersionBurst, '\x1f');
    return reply(config_.firmware + "\r");
  }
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
    if (digits.size() != 12 ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
      return reply("NAK\r");
    clock_ = digits;
    return reply("OK\r");
  }
  if (line == "SCAN_TBL") {
    tableMode_ = true;
    stageTable_.assign(kKeyboardTableSize, 0);
    piecesStaged_ = 0;
    return reply("OK\r");
  }
  if (line == "UPDATE") {
    if (config_.faults.ignoreUpdate) return {};
    // A torn table is never stored: every piece must have come.
    if (tableMode_ && piecesStaged_ != kTablePieces) return reply("NAK\r");
    if (tableMode_) ++tablesStored_;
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
    if (nakThisLine(index) || index * 16 + 16 > static_cast<int>(kBlockCapacity))
      return reply("NAK\r");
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

// "0hl0" address, then count "10" (32 bytes) or "0C" (24 bytes).
bool Scanner::pieceHeaderValid() const {
  if (input_.size() < 6 || input_[0] != '0' || !isHex(input_[1]) || !isHex(input_[2]) ||
      input_[3] != '0' || !isHex(input_[4]) || !isHex(input_[5]))
    return false;
  const unsigned count = hex2(input_, 4);
  return count == 0x10 || count == 0x0C;
}

// Fifteen pieces of 32 bytes, then one of 24, in order; the same piece may come again (a
// resend after an answer was lost). Anything else is a faulty host and is refused.
std::string Scanner::keyboardPiece(const std::string& piece) {
  const int index = static_cast<int>(hex2(piece, 1));
  const std::size_t count = 2 * hex2(piece, 4);
  const std::size_t expected = index == kTablePieces - 1 ? 24 : 32;
  if (piece.back() != '\r' || index >= kTablePieces || count != expected) return reply("NAK\r");
  if (index != piecesStaged_ && index != piecesStaged_ - 1) return reply("NAK\r");
  std::memcpy(stageTable_.data() + index * 32, piece.data() + 6, count);
  if (index == piecesStaged_) ++piecesStaged_;
  return ack();
}

std::size_t Scanner::memorySize() const {
  if (!config_.memoryData.empty()) return config_.memoryData.size();
  return generatedSize(config_.generatedMemory);
}

bool Scanner::sendsDataOnCommand() const { return caps::dualInterface.contains(config_.modelId); }

void Scanner::sendMemoryData() {
  memorySent_ = 0;
  memoryEnd_ = memorySize();
  if (memoryEnd_ > 0) ++memoryStreams_;
}

std::string Scanner::pressTrigger() {
  if (imaging_.triggers()) return imaging_.trigger();
  sendMemoryData();
  return {};
}

bool Scanner::actsAfterOpen() const {
  return (hasMemoryData() && !sendsDataOnCommand()) || imaging_.triggers();
}

std::string Scanner::takeMemoryData(std::size_t max) {
  if (babbling_) {
    std::string noise(max, '~');
    for (std::size_t k = 0; k < max; k += 3) noise[k] = '\x7f';
    return noise;
  }
  std::string out;
  const bool lineByLine = config_.memoryGapMs > 0;
  const std::string& text = config_.memoryData;
  while (out.size() < max && memorySent_ < memoryEnd_) {
    std::size_t n = std::min(max - out.size(), memoryEnd_ - memorySent_);
    bool lineEnds = false;
    if (!text.empty()) {
      if (lineByLine) {
        const auto cr = text.find('\r', memorySent_);
        if (cr != std::string::npos && cr < memorySent_ + n) {
          n = cr + 1 - memorySent_;
          lineEnds = true;
        }
      }
      out.append(text, memorySent_, n);
    } else {
      const std::size_t perLine =
          static_cast<std::size_t>(std::max(config_.generatedMemory.lineLength, 0)) + 1;
      const std::size_t index = memorySent_ / perLine, within = memorySent_ % perLine;
      const std::string line = generatedLine(config_.generatedMemory, index, memoryEnd_);
      n = std::min(n, line.size() - within);
      lineEnds = within + n == line.size();
      out.append(line, within, n);
    }
    memorySent_ += n;
    if (lineByLine && lineEnds) break;
  }
  return out;
}

std::string Scanner::saveState() const {
  std::string s(kStateMagic);
  s.append(reinterpret_cast<const char*>(block_.data()), kBlockCapacity);
  s.append(reinterpret_cast<const char*>(user_.data()), kBlockCapacity);
  std::vector<uint8_t> table = keyboardTable_;
  table.resize(kKeyboardTableSize, 0);
  s.append(reinterpret_cast<const char*>(table.data()), table.size());
  std::string clock = clock_;
  clock.resize(kClockDigits, ' ');  // spaces: never set
  s += clock;
  s += multicodeBody_;
  return s;
}

bool Scanner::loadState(const std::string& s) {
  const bool v1 = s.compare(0, kStateMagicV1.size(), kStateMagicV1) == 0;
  if (!v1 && s.compare(0, kStateMagic.size(), kStateMagic) != 0) return false;
  const std::size_t tables = kStateMagic.size() + 2 * kBlockCapacity + kKeyboardTableSize;
  const std::size_t fixed = tables + (v1 ? 0 : kClockDigits);
  if (s.size() < fixed) return false;
  const char* p = s.data() + kStateMagic.size();
  std::memcpy(block_.data(), p, kBlockCapacity);
  std::memcpy(user_.data(), p + kBlockCapacity, kBlockCapacity);
  keyboardTable_.assign(p + 2 * kBlockCapacity, p + 2 * kBlockCapacity + kKeyboardTableSize);
  clock_ = v1 ? std::string() : s.substr(tables, kClockDigits);
  if (clock_ == std::string(kClockDigits, ' ')) clock_.clear();
  multicodeBody_ = s.substr(fixed);
  return true;
}

}  // namespace veltrix::sim
