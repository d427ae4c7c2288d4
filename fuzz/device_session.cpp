// A whole device session (read, download, identify) against a scanner whose every reply comes
// from the fuzzer: it must end, and only a finished read may change the block.
#include "device/session.h"
#include "fuzz_support.h"
#include "model/models.h"

using namespace veltrix;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const int model = 1 + data[0] % kModelCount;
  const int mode = data[1] % 4;
  const std::string_view script(reinterpret_cast<const char*>(data + 2), size - 2);
  VirtualClock clock;
  fuzz::FixedPrompter prompter(Answer::No);
  NoProgress progress;
  bool opened = false;
  LinkOpener open = [&]() {
    OpenResult r;
    if (opened) return r;  // one attempt: a retry would replay nothing
    opened = true;
    r.link = std::make_unique<fuzz::ScriptLink>(script, clock, mode == 3);
    return r;
  };
  SessionEnv env{open, clock, prompter, progress};
  if (mode == 2) {
    ScannerIdentity who;
    identifyScanner(env, who);
    return 0;
  }
  Document doc;
  doc.selectModel(model);
  const Document before = doc;
  SessionRequest request;
  request.direction = mode == 1 ? Direction::Download : Direction::Read;
  const Outcome r = runDeviceSession(doc, request, env);
  if (request.direction == Direction::Read && r != Outcome::Done)
    fuzz::check(doc.block == before.block, "a failed read leaves the block alone");
  fuzz::check(clock.now < 24LL * 3600 * 1000, "the session ends in bounded time");
  return 0;
}
