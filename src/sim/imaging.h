// The scanner's side of the image link: on a capture command (or the trigger, in Passive
// mode) it sends a picture, a signature or video frames in packets, each after the host
// acknowledged the one before, and sends a packet again when the host asks for it.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "imaging/packet.h"

namespace veltrix::sim {

// Misbehaviour of the image link on request.
struct ImagingFaults {
  int badChecksums = 0;          // the first N packets go out once with a wrong checksum
  bool nakStorm = false;         // every packet after the first goes out with a wrong checksum
  bool everyPacketOnce = false;  // every packet goes out wrong first, right when asked again
  int silenceAfter = -1;      // after this many packets of an image, silence until the next command
  bool oversized = false;     // the preamble announces more than the host's image buffer
  int formatCode = -1;        // announce this format code instead of the file's
  bool barcodeFirst = false;  // a barcode read (0xF3, code type 'Q') comes before the image
};

struct ImageFile {
  std::vector<uint8_t> bytes;
  uint8_t formatCode = '1';  // '1' JPEG, '3' BMP, '4' TIFF
  int width = 0, height = 0;
};

struct ImagingConfig {
  bool enabled = false;           // the model has an imager that captures
  ImageFile picture;              // empty: a generated JPEG of pictureWidth x pictureHeight
  ImageFile signature;            // empty: a generated JPEG of 320 x 120
  std::vector<ImageFile> frames;  // video frames to send in turn; empty: generated ones
  int pictureWidth = 640, pictureHeight = 480;
  int frameWidth = 160, frameHeight = 120;
  int videoFrames = 15;   // frames sent per recording (the user keeps the trigger pressed)
  std::size_t chunk = 0;  // data bytes per packet; 0: as many as a packet holds
  // What the trigger captures when the host sends no command (Passive mode); -1: nothing.
  int triggerKind = -1;  // 0 picture, 1 video, 2 signature
  ImagingFaults faults;
};

// A made-up picture: a gradient with a moving square and its number, as a JPEG.
std::vector<uint8_t> generatedJpeg(int width, int height, int number, int components = 3);
// The format code for a file name's extension (.jpg, .bmp, .tif); 0 when it is none of them.
uint8_t formatCodeForName(const std::string& name);

class ImagingServer {
 public:
  explicit ImagingServer(ImagingConfig config) : config_(std::move(config)) {}

  // Whether this byte belongs to an acknowledgement of the host (consumed by receive()).
  bool takes(uint8_t byte) const;
  std::string receive(uint8_t byte);
  // "#@10992N" for N = 0 picture, 1 video, 2 signature, 3 end of imaging.
  std::string command(int which);
  // The user pressed the trigger: the configured capture starts.
  std::string trigger();
  bool triggers() const { return config_.enabled && config_.triggerKind >= 0; }
  void lineReset();

  int imagesSent() const { return imagesSent_; }
  int acks() const { return acks_; }
  int naks() const { return naks_; }

 private:
  std::string start(int kind);
  bool loadNext();  // the next image of the capture into packets_; false when none is left
  std::string send();

  ImagingConfig config_;
  int kind_ = -1;  // capture in progress
  std::vector<std::vector<uint8_t>> packets_;
  std::size_t index_ = 0;
  int framesLeft_ = 0;
  int frameNumber_ = 0;
  bool barcodePending_ = false;
  bool barcodeNow_ = false;
  bool silent_ = false;
  int sentThisImage_ = 0;
  int corrupted_ = 0;
  bool resending_ = false;  // the host asked for the packet again
  std::string ackBuf_;
  int imagesSent_ = 0, acks_ = 0, naks_ = 0;
};

}  // namespace veltrix::sim
