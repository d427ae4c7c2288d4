// The image packet receiver on an arbitrary stream of packets (pieces at fuzzed times, silence
// or a hang-up at the end): with the user's Abort it must end, and never hand back more than
// its buffer holds.
#include "fuzz_support.h"
#include "imaging/receiver.h"

using namespace veltrix;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const uint8_t head = data[0];
  const std::string_view script(reinterpret_cast<const char*>(data + 1), size - 1);
  VirtualClock clock;
  fuzz::ScriptLink link(script, clock, head & 1);
  NoProgress progress;
  imaging::CaptureWatcher watcher;
  imaging::ReceiveOptions options;
  options.kind = static_cast<imaging::CaptureKind>((head >> 1) % 3);
  options.bufferLimit = 64 * 1024;
  // Before the first packet the receiver waits for the scanner until the user aborts, as the
  // status window's Abort does: here a user who gives up after ten minutes of silence.
  options.aborted = [&clock] { return clock.now > 10LL * 60 * 1000; };
  const imaging::ReceiveResult r = imaging::receiveImage(link, clock, progress, watcher, options);
  fuzz::check(r.image.bytes.size() <= options.bufferLimit, "an image fits the buffer");
  fuzz::check(clock.now < 24LL * 3600 * 1000, "the receiver ends in bounded time");
  return 0;
}
