// One capture over the image link: the steps before the receive loop (settle, purge, the
// kind's command in Active mode), the loop itself, and the end-of-imaging command after it.
// The caller opens the link before and closes it after.
#pragma once

#include <functional>

#include "imaging/receiver.h"

namespace veltrix::imaging {

struct CaptureRequest {
  CaptureKind kind = CaptureKind::Picture;
  ReceiveMode mode = ReceiveMode::Active;
  std::function<bool()> aborted;
  ReceiveTiming timing;
  // How long to wait for an image to begin when the scanner waits for the user's trigger
  // (Passive mode, and every signature after the first); below 0 until Abort. In Active mode
  // the scanner answers the command at once: the first image must begin within the quiet
  // time of `timing`, or within this wait when it is longer.
  int64_t triggerWaitMs = -1;
  // Signatures: called with each one received; true receives another within the same capture.
  std::function<bool(const ReceivedImage&)> another;
};

const char* captureCommand(CaptureKind kind);

// Runs a capture on an open link. For signatures the result is that of the last receive
// (`another` has seen every earlier one). The end-of-imaging command is always sent.
ReceiveResult runCapture(Link& link, Clock& clock, Progress& progress, CaptureWatcher& watcher,
                         const CaptureRequest& request);

// One picture, for callers that want only its bytes (the multicode dialog): the JPEG, BMP or
// TIFF file as the scanner sent it, in `image.bytes` of a Done result.
ReceiveResult capturePicture(Link& link, Clock& clock, ReceiveMode mode, Progress& progress,
                             std::function<bool()> aborted = {});

}  // namespace veltrix::imaging
