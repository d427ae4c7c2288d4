#include "imaging/receiver.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "imaging/jpeg.h"

namespace veltrix::imaging {

const char* promptFor(CaptureKind kind) {
  return kind == CaptureKind::Video ? kVideoPrompt : kPicturePrompt;
}

namespace {

constexpr int kReadPiece = 4096;
// Below these a packet cannot carry its part of an image.
constexpr std::size_t kShortestFirst = 16, kShortestLater = 6;
// The fourth wrong checksum in a row ends the capture.
constexpr int kChecksumTries = 3;
// A video frame smaller than this is no picture.
constexpr std::size_t kSmallestFrame = 256;

class Receiver {
 public:
  Receiver(Link& link, Clock& clock, Progress& progress, CaptureWatcher& watcher,
           const ReceiveOptions& o)
      : link_(link), clock_(clock), progress_(progress), watcher_(watcher), o_(o) {}

  ReceiveResult run() {
    lastByte_ = started_ = clock_.nowMs();
    for (;;) {
      if (aborted()) return end(ReceiveStatus::Aborted, "aborted");
      std::size_t size = 0;
      if (!completePacket(size)) {
        if (auto r = waitForBytes()) return *r;
        continue;
      }
      std::vector<uint8_t> packet(in_.begin(), in_.begin() + static_cast<std::ptrdiff_t>(size));
      in_.erase(in_.begin(), in_.begin() + static_cast<std::ptrdiff_t>(size));
      ++packets_;
      if (auto r = handle(packet)) return *r;
    }
  }

 private:
  bool aborted() const { return (o_.aborted && o_.aborted()) || progress_.cancelRequested(); }

  bool completePacket(std::size_t& size) const {
    if (in_.empty()) return false;
    size = static_cast<std::size_t>(in_[0]) + 2;
    return in_.size() >= size;
  }

  ReceiveResult end(ReceiveStatus s, std::string detail) {
    result_.status = s;
    result_.detail = std::move(detail);
    if (s != ReceiveStatus::Done) result_.image = {};
    return std::move(result_);
  }

  void resetImage() {
    packets_ = 0;
    preambleRead_ = false;
    image_ = {};
  }

  void nak() {
    link_.purge();
    in_.clear();
    link_.write(kNakPacket.data(), static_cast<int>(kNakPacket.size()));
    ++result_.naks;
  }

  // Nothing whole to handle: decides whether the loop ends, else waits for bytes and reads them.
  std::optional<ReceiveResult> waitForBytes() {
    const ReceiveTiming& t = o_.timing;
    const int64_t now = clock_.nowMs();
    int64_t deadline = now + t.abortPollMs;
    if ((imageStarted_ || !in_.empty()) && now - lastByte_ > t.quietMs)
      return end(ReceiveStatus::TimedOut, "no data for " + std::to_string(t.quietMs) + " ms");
    // Counted from the start, not from the last byte: a peer that babbles, or sends barcode
    // reads, without ever beginning an image, ends here too.
    const bool firstWait = !imageStarted_ && !frameSeen_ && t.firstPacketMs >= 0;
    if (firstWait && now - started_ > t.firstPacketMs)
      return end(ReceiveStatus::TimedOut,
                 "no image began within " + std::to_string(t.firstPacketMs) + " ms");
    if (firstWait) deadline = std::min(deadline, started_ + t.firstPacketMs + 1);
    if (!in_.empty()) {
      // Half a packet: the rest is asked for again when it stays away. The scanner sends the
      // same packet once more, so what came before it is kept.
      const int64_t since = std::max(lastByte_, lastNak_);
      if (now - since > t.packetGapMs) {
        nak();
        lastNak_ = now;
        return std::nullopt;
      }
      deadline = std::min(deadline, since + t.packetGapMs + 1);
    } else if (imageStarted_) {
      deadline = std::min(deadline, lastByte_ + t.quietMs + 1);
    } else if (frameSeen_ && o_.kind != CaptureKind::Picture) {
      if (now - lastByte_ > t.videoEndMs) return end(ReceiveStatus::Done, {});
      deadline = std::min(deadline, lastByte_ + t.videoEndMs + 1);
    }
    // Half a packet whose length is known: sleep for as long as its other bytes take on the
    // line and read them in one go, instead of waking for every byte. Once: if they do not
    // come, the wait is for the next byte again.
    const int64_t restUs = restOfPacketUs();
    if (restUs > 0 && !restWaited_) {
      clock_.sleepUs(std::min(restUs, (deadline - now) * 1000));
      restWaited_ = true;
    } else {
      link_.waitReadable(deadline);
    }
    uint8_t buf[kReadPiece];
    bool got = false;
    for (;;) {
      const int k = link_.read(buf, kReadPiece);
      // A link that faults (a pulled adapter, a dropped stream) stays readable and never
      // brings another byte: the capture ends here instead of spinning until Abort.
      if (k < 0) return end(ReceiveStatus::LinkFault, "the link failed");
      if (k == 0) break;
      in_.insert(in_.end(), buf, buf + k);
      got = true;
      if (k < kReadPiece) break;
    }
    if (got) {
      lastByte_ = clock_.nowMs();
      restWaited_ = false;
    }
    return std::nullopt;
  }

  // How long the rest of the packet begun in in_ takes on the line (10 bits a character, the
  // shortest framing, so the wait never runs past its end); 0 when no packet is begun.
  int64_t restOfPacketUs() const {
    if (in_.empty()) return 0;
    const std::size_t size = static_cast<std::size_t>(in_[0]) + 2;
    if (in_.size() >= size) return 0;
    return static_cast<int64_t>(size - in_.size()) * 10 * 1000000 / std::max(link_.baud(), 1);
  }

  std::optional<ReceiveResult> handle(const std::vector<uint8_t>& packet) {
    if (!checksumValid(packet.data(), packet.size())) {
      if (failures_++ >= kChecksumTries)
        return end(ReceiveStatus::BadChecksums, "four wrong checksums in a row");
      nak();
      return std::nullopt;
    }
    if (link_.write(kAckPacket.data(), static_cast<int>(kAckPacket.size())) <
        static_cast<int>(kAckPacket.size())) {
      link_.purge();
      return end(ReceiveStatus::LinkFault, "the acknowledgement could not be written");
    }
    std::size_t dataStart = 0;
    if (!preambleRead_) {
      const auto p = readPreamble(packet.data(), packet.size());
      if (!p) {
        // A barcode read, or anything else that is no image: acknowledged and passed over.
        resetImage();
        return std::nullopt;
      }
      if (p->opcode == kVideoFrameData && !videoShown_) {
        videoShown_ = true;
        watcher_.videoWindow(true);
      } else if (p->opcode == kPictureData && videoShown_) {
        videoShown_ = false;
        watcher_.videoWindow(false);
      }
      if (p->totalSize > o_.bufferLimit)
        return end(ReceiveStatus::TooLarge, tooLarge(p->totalSize));
      if (auto e = pictureSizeError(static_cast<uint64_t>(p->width),
                                    static_cast<uint64_t>(p->height), kScannerLimits);
          !e.empty())
        return end(ReceiveStatus::TooLarge, e);
      if (packet.size() < kShortestFirst)
        return end(ReceiveStatus::ShortPacket,
                   "a first packet of " + std::to_string(packet.size()) + " bytes");
      image_.opcode = p->opcode;
      image_.formatCode = p->formatCode;
      image_.format = p->format;
      image_.width = p->width;
      image_.height = p->height;
      image_.bytes.reserve(p->totalSize);
      total_ = p->totalSize;
      preambleRead_ = true;
      imageStarted_ = true;
      if (showsProgress()) {
        progress_.setRange(0, static_cast<int>(total_));
        progress_.setPosition(0);
      }
      dataStart = static_cast<std::size_t>(p->dataStart);
    } else {
      if (packet.size() < kShortestLater)
        return end(ReceiveStatus::ShortPacket,
                   "a packet of " + std::to_string(packet.size()) + " bytes");
      dataStart = image_.opcode == kDecodeData ? kLaterDecodeDataStart : kLaterPictureDataStart;
    }
    const std::size_t dataEnd = packet.size() - 2;
    if (dataStart < dataEnd) {
      if (image_.bytes.size() + (dataEnd - dataStart) > o_.bufferLimit)
        return end(ReceiveStatus::TooLarge, tooLarge(image_.bytes.size() + dataEnd - dataStart));
      image_.bytes.insert(image_.bytes.end(),
                          packet.begin() + static_cast<std::ptrdiff_t>(dataStart),
                          packet.begin() + static_cast<std::ptrdiff_t>(dataEnd));
    }
    if (showsProgress())
      progress_.setPosition(static_cast<int>(std::min<std::size_t>(image_.bytes.size(), total_)));
    failures_ = 0;
    if (packet[3] & kStatusMore) return std::nullopt;

    // The last packet of an image. A JPEG may declare another size than the preamble's: what
    // the picture itself says is what a decoder would allocate.
    if (image_.format == ImageFormat::Jpeg || image_.opcode == kVideoFrameData) {
      if (const auto header = readJpegHeader(image_.bytes.data(), image_.bytes.size())) {
        auto e = pictureSizeError(static_cast<uint64_t>(header->width),
                                  static_cast<uint64_t>(header->height), kScannerLimits);
        if (!e.empty()) return end(ReceiveStatus::TooLarge, e);
      }
    }
    if (image_.opcode != kVideoFrameData) {
      result_.image = std::move(image_);
      return end(ReceiveStatus::Done, {});
    }
    bool more = true;
    if (image_.bytes.size() >= kSmallestFrame) {
      ++result_.frames;
      more = watcher_.frame(image_);
    }
    resetImage();
    imageStarted_ = false;
    frameSeen_ = true;
    lastByte_ = clock_.nowMs();
    if (!more) return end(ReceiveStatus::Done, {});
    return std::nullopt;
  }

  bool showsProgress() const { return image_.opcode != kVideoFrameData; }

  std::string tooLarge(std::size_t size) const {
    return "an image of " + std::to_string(size) + " bytes does not fit the " +
           std::to_string(o_.bufferLimit) + "-byte image buffer";
  }

  Link& link_;
  Clock& clock_;
  Progress& progress_;
  CaptureWatcher& watcher_;
  const ReceiveOptions& o_;
  ReceiveResult result_;
  std::vector<uint8_t> in_;
  ReceivedImage image_;
  std::size_t total_ = 0;
  int packets_ = 0;
  int failures_ = 0;
  bool preambleRead_ = false;
  bool imageStarted_ = false;
  bool frameSeen_ = false;
  bool videoShown_ = false;
  bool restWaited_ = false;
  int64_t lastByte_ = 0;
  int64_t lastNak_ = 0;
  int64_t started_ = 0;
};

}  // namespace

ReceiveResult receiveImage(Link& link, Clock& clock, Progress& progress, CaptureWatcher& watcher,
                           const ReceiveOptions& options) {
  return Receiver(link, clock, progress, watcher, options).run();
}

}  // namespace veltrix::imaging
