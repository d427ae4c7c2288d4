// The receive loop of the image link: packets in, acknowledgements out, until a picture or
// signature is whole or a video recording ends.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/people.h"
#include "device/link.h"
#include "imaging/packet.h"

namespace veltrix::imaging {

enum class CaptureKind { Picture, Video, Signature };
enum class ReceiveMode { Active, Passive };

// The scanner's image buffer: an image announced or arriving larger than this is refused.
constexpr std::size_t kImageBufferSize = 10'036'224;

// Status texts of the receive window.
constexpr const char* kReceivingText = "Image File Receiving ...";
constexpr const char* kPicturePrompt = "Please press trigger to take picture";
constexpr const char* kVideoPrompt = "Please keep on pressing trigger to take video";
constexpr const char* kWaitInitialText = "Wait Initial......................";
const char* promptFor(CaptureKind kind);

struct ReceivedImage {
  uint8_t opcode = 0;
  uint8_t formatCode = 0;
  ImageFormat format = ImageFormat::Unknown;
  int width = 0, height = 0;
  std::vector<uint8_t> bytes;
};

// What the loop reports while it runs, on the caller's thread.
class CaptureWatcher {
 public:
  virtual ~CaptureWatcher() = default;
  virtual void status(const std::string&) {}
  // The scanner switched between pictures and video frames: the status window follows.
  virtual void videoWindow(bool) {}
  // A complete video frame (a JPEG of at least 256 bytes). False ends the recording.
  virtual bool frame(const ReceivedImage&) { return true; }
};

struct ReceiveTiming {
  int64_t quietMs = 2000;     // no byte this long in the middle of an image: failed
  int64_t packetGapMs = 200;  // a packet incomplete this long is asked for again
  int64_t videoEndMs = 1500;  // no frame this long after the last one: the recording is over
  int64_t abortPollMs = 100;  // how often a quiet link looks at the abort flag
  // No image begun this long after the loop started: failed. Below 0 the loop waits until
  // Abort (a scanner waiting for the user's trigger).
  int64_t firstPacketMs = -1;
};

struct ReceiveOptions {
  CaptureKind kind = CaptureKind::Picture;
  std::function<bool()> aborted;  // polled between packets and while the link is quiet
  ReceiveTiming timing;
  std::size_t bufferLimit = kImageBufferSize;
};

enum class ReceiveStatus {
  Done,          // an image, or a video recording, ended normally
  Aborted,       // the user stopped it
  BadChecksums,  // the fourth wrong checksum in a row
  TimedOut,      // the scanner fell silent in the middle of an image, or sent none in time
  TooLarge,      // the image does not fit the image buffer, or is larger than a scanner sends
  ShortPacket,   // a packet too short to carry its part of the image
  LinkFault,     // the link failed, or the acknowledgement could not be written
};

struct ReceiveResult {
  ReceiveStatus status = ReceiveStatus::Done;
  std::string detail;   // what went wrong, for logs and the command line
  ReceivedImage image;  // the picture or signature (empty for video)
  int frames = 0;       // video frames completed
  int naks = 0;         // negative acknowledgements sent
  bool ok() const { return status == ReceiveStatus::Done; }
};

// Receives one picture or signature, or the frames of one video recording, on an open link.
// Progress shows the bytes received of the announced size (pictures and signatures).
ReceiveResult receiveImage(Link& link, Clock& clock, Progress& progress, CaptureWatcher& watcher,
                           const ReceiveOptions& options);

}  // namespace veltrix::imaging
