/*
 * Plays the scanner's side of the image link. A capture starts from command() or trigger() through
 * start(). loadNext() turns each image of the capture, or a fixed barcode read first, into
 * packets_, and send() emits the packet at index_. The host's replies arrive byte by byte through
 * takes() and receive(): an ACK moves on to the next packet or image, and a NAK sends the same
 * packet again. The ImagingFaults settings act in loadNext() and send(), and kind_ stays -1
 * whenever no capture is in progress.
 */
#include "sim/imaging.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <utility>

#include "imaging/jpeg.h"
#include "imaging/receiver.h"

namespace veltrix::sim {

using namespace veltrix::imaging;

std::vector<uint8_t> generatedJpeg(int width, int height, int number, int components) {
  width = std::max(width, 16);
  height = std::max(height, 16);
  std::vector<uint8_t> pixels(static_cast<std::size_t>(width) * height * components);
  const int side = std::max(8, height / 4);
  // Sizes were raised to at least 16, so height - side is at least 8. For 640 x 480 and number 3:
  // side = 120, sx = 39 % 520 = 39 and sy = 21 % 360 = 21, so the square moves as number grows.
  const int sx = (number * 13) % std::max(1, width - side), sy = (number * 7) % (height - side);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      uint8_t* p = pixels.data() + (static_cast<std::size_t>(y) * width + x) * components;
      const bool square = x >= sx && x < sx + side && y >= sy && y < sy + side;
      const uint8_t r = square ? 240 : static_cast<uint8_t>(255 * x / width);
      const uint8_t g = square ? 40 : static_cast<uint8_t>(255 * y / height);
      const uint8_t b = square ? 40 : static_cast<uint8_t>((number * 30) & 0xFF);
      // Only a count of 1 is treated as gray, the mean of r, g and b; any other count writes the
      // first three channels.
      if (components == 1) {
        p[0] = static_cast<uint8_t>((r + g + b) / 3);
      } else {
        p[0] = r;
        p[1] = g;
        p[2] = b;
      }
    }
  }
  return encodeJpeg(pixels.data(), width, height, components);
}

uint8_t formatCodeForName(const std::string& name) {
  // The last four characters, lowercased, pick the code, so "scan.JPEG" gives '1'; names under
  // four characters give 0.
  std::string ext = name.size() >= 4 ? name.substr(name.size() - 4) : "";
  std::transform(ext.begin(), ext.end(), ext.begin(), [](char c) {
    return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  });
  if (ext == ".jpg" || ext == "jpeg") return '1';
  if (ext == ".bmp") return '3';
  if (ext == ".tif" || ext == "tiff") return '4';
  return 0;
}

bool ImagingServer::takes(uint8_t byte) const {
  // Bytes are taken only during a capture. Once a reply has begun, every byte belongs to it;
  // otherwise only the first byte of an ACK or a NAK starts one.
  return kind_ >= 0 && (!ackBuf_.empty() || byte == kAckPacket[0] || byte == kNakPacket[0]);
}

std::string ImagingServer::receive(uint8_t byte) {
  ackBuf_.push_back(static_cast<char>(byte));
  // The first byte decides which reply is being collected, and so how many bytes to wait for.
  const bool ack = static_cast<uint8_t>(ackBuf_[0]) == kAckPacket[0];
  const std::size_t need = ack ? kAckPacket.size() : kNakPacket.size();
  if (ackBuf_.size() < need) return {};
  const std::string word = std::move(ackBuf_);
  ackBuf_.clear();
  const std::string expected = ack ? std::string(kAckPacket.begin(), kAckPacket.end())
                                   : std::string(kNakPacket.begin(), kNakPacket.end());
  if (word != expected) return {};  // line noise: the host will ask again
  // A NAK repeats the current packet; resending_ tells send() it is a resend, so everyPacketOnce
  // lets it through correct.
  if (!ack) {
    ++naks_;
    resending_ = true;
    return send();
  }
  ++acks_;
  if (++index_ < packets_.size()) return send();
  // Reached after an image's last packet; the barcode read is not counted as an image.
  if (!barcodeNow_) ++imagesSent_;
  if (loadNext()) return send();
  kind_ = -1;
  return {};
}

std::string ImagingServer::command(int which) {
  if (which == 3) {
    kind_ = -1;
    packets_.clear();
    ackBuf_.clear();
    return {};
  }
  return start(which);
}

std::string ImagingServer::trigger() { return start(config_.triggerKind); }

void ImagingServer::lineReset() {
  kind_ = -1;
  packets_.clear();
  ackBuf_.clear();
}

std::string ImagingServer::start(int kind) {
  // Kind 3 (end) and a triggerKind of -1 start nothing.
  if (!config_.enabled || kind < 0 || kind > 2) return {};
  kind_ = kind;
  // A signature pad is signed again and again until the host ends the imaging.
  framesLeft_ = kind == 1 ? config_.videoFrames : kind == 2 ? std::numeric_limits<int>::max() : 1;
  barcodePending_ = config_.faults.barcodeFirst;
  // Silence from a silenceAfter fault lasts until a capture starts here.
  silent_ = false;
  ackBuf_.clear();
  if (!loadNext()) {
    kind_ = -1;
    return {};
  }
  return send();
}

bool ImagingServer::loadNext() {
  // Per-image counters restart, so silenceAfter counts the packets of this image only.
  index_ = 0;
  sentThisImage_ = 0;
  barcodeNow_ = false;
  // The barcode read goes first as a single decode-data packet and uses up no frame.
  if (barcodePending_) {
    barcodePending_ = false;
    barcodeNow_ = true;
    const std::string read =
        "Q\x00\x00"
        "0123456789";
    packets_ = {buildPacket(kDecodeData, kSourceDecoder, 0,
                            reinterpret_cast<const uint8_t*>(read.data()), read.size())};
    return true;
  }
  // Frames left come from start(): 1 for a picture, config_.videoFrames for video, and effectively
  // unlimited for a signature.
  if (framesLeft_ <= 0) return false;
  --framesLeft_;
  ImageToSend image;
  const ImageFile* file = nullptr;
  if (kind_ == 0) {
    image.opcode = kPictureData;
    if (!config_.picture.bytes.empty())
      file = &config_.picture;
    else {
      // Numbered by imagesSent_, so successive generated pictures differ.
      image.bytes = generatedJpeg(config_.pictureWidth, config_.pictureHeight, imagesSent_);
      image.width = config_.pictureWidth;
      image.height = config_.pictureHeight;
    }
  } else if (kind_ == 1) {
    image.opcode = kVideoFrameData;
    // Files are used in turn: with 3 files, frame number 4 sends frames[1]. frameNumber_ is never
    // reset, so a new recording continues the sequence.
    if (!config_.frames.empty())
      file = &config_.frames[static_cast<std::size_t>(frameNumber_) % config_.frames.size()];
    else {
      image.bytes = generatedJpeg(config_.frameWidth, config_.frameHeight, frameNumber_);
      image.width = config_.frameWidth;
      image.height = config_.frameHeight;
    }
    ++frameNumber_;
  } else {
    image.opcode = kDecodeData;
    if (!config_.signature.bytes.empty())
      file = &config_.signature;
    else
      image.bytes = generatedJpeg(320, 120, imagesSent_, 1);
  }
  if (file) {
    image.bytes = file->bytes;
    image.width = file->width;
    image.height = file->height;
    image.formatCode = file->formatCode;
  }
  // A signature's preamble gives the format as a number, a picture's as a character.
  if (image.opcode == kDecodeData && image.formatCode >= '0') image.formatCode -= '0';
  // The fault override comes after the conversion, so its code is announced exactly as given.
  if (config_.faults.formatCode >= 0)
    image.formatCode = static_cast<uint8_t>(config_.faults.formatCode);
  // The announced size is one more than kImageBufferSize.
  if (config_.faults.oversized) image.announcedSize = static_cast<uint32_t>(kImageBufferSize + 1);
  packets_ = packetsFor(image, config_.chunk);
  return true;
}

std::string ImagingServer::send() {
  if (silent_ || index_ >= packets_.size()) return {};
  if (config_.faults.silenceAfter >= 0 && sentThisImage_ >= config_.faults.silenceAfter) {
    silent_ = true;
    return {};
  }
  // This is a copy, so the stored packet stays correct for a resend. Each fault below flips the
  // last byte with 0x5A to spoil the checksum.
  std::vector<uint8_t> p = packets_[index_];
  ++sentThisImage_;
  // The flag is cleared on every send, so only the packet sent straight after a NAK counts as a
  // resend.
  const bool resent = std::exchange(resending_, false);
  if (config_.faults.everyPacketOnce && !resent) {
    p.back() ^= 0x5A;
  } else if (corrupted_ < config_.faults.badChecksums) {
    ++corrupted_;
    p.back() ^= 0x5A;
  } else if (config_.faults.nakStorm && index_ >= 1) {
    p.back() ^= 0x5A;
  }
  return std::string(p.begin(), p.end());
}

}  // namespace veltrix::sim
