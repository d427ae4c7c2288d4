/*
 * Runs one capture on a link that is already open: purge, settle, purge again, send the kind's
 * command in Active mode, then receive. Every path ends with the end-of-imaging command.
 * Signatures repeat the receive while `another` accepts each one. capturePicture runs the same
 * steps for a single picture with default settings.
 */
#include "imaging/capture.h"

#include <algorithm>

namespace veltrix::imaging {

namespace {
// The scanner needs a moment after the port opens, and again after a command, before it
// listens and answers reliably; the closing wait lets the end-of-imaging command go out.
constexpr int64_t kSettleMs = 300, kAfterCommandMs = 200, kAfterEndMs = 500;
}  // namespace

const char* captureCommand(CaptureKind kind) {
  switch (kind) {
    case CaptureKind::Video:
      return kVideoCommand;
    case CaptureKind::Signature:
      return kSignatureCommand;
    case CaptureKind::Picture:
      break;
  }
  // Picture, and any value outside the enum, gets the picture command.
  return kPictureCommand;
}

ReceiveResult runCapture(Link& link, Clock& clock, Progress& progress, CaptureWatcher& watcher,
                         const CaptureRequest& request) {
  link.purge();
  clock.sleepMs(kSettleMs);
  // The second purge drops whatever the scanner sent while settling.
  link.purge();
  if (request.mode == ReceiveMode::Active) link.write(captureCommand(request.kind));
  clock.sleepMs(kAfterCommandMs);

  ReceiveOptions options;
  options.kind = request.kind;
  options.aborted = request.aborted;
  options.timing = request.timing;
  ReceiveResult result;
  bool commanded = request.mode == ReceiveMode::Active;
  for (;;) {
    // Only the receive that follows a command may use the quiet time: quietMs 2000 and
    // triggerWaitMs -1 give 2000 for it, then -1 for every later signature.
    options.timing.firstPacketMs =
        commanded ? std::max(request.timing.quietMs, request.triggerWaitMs) : request.triggerWaitMs;
    commanded = false;
    watcher.status(kReceivingText);
    watcher.status(promptFor(request.kind));
    progress.setRange(0, 0);
    progress.setPosition(0);
    result = receiveImage(link, clock, progress, watcher, options);
    if (!result.ok() || request.kind != CaptureKind::Signature || !request.another ||
        !request.another(result.image))
      break;
  }
  link.write(kEndImagingCommand);
  clock.sleepMs(kAfterEndMs);
  return result;
}

ReceiveResult capturePicture(Link& link, Clock& clock, ReceiveMode mode, Progress& progress,
                             std::function<bool()> aborted) {
  CaptureWatcher quiet;
  CaptureRequest request;
  request.mode = mode;
  request.aborted = std::move(aborted);
  return runCapture(link, clock, progress, quiet, request);
}

}  // namespace veltrix::imaging
