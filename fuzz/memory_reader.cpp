// The memory-data reader on an arbitrary stream (pieces at fuzzed times, silence or a hang-up
// at the end): the file holds exactly the bytes that arrived, NUL bytes dropped, and the
// result says how many.
#include "tools/memory_reader.h"

#include <cstdio>

#include "fuzz_support.h"

using namespace veltrix;

namespace {
struct Quiet final : MemoryWatcher {
  void preview(const std::string&) override {}
  void status(const std::string&) override {}
};

std::string readBack(const std::string& path) {
  std::string s;
  if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) s.append(buf, n);
    std::fclose(f);
  }
  return s;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const bool hangUp = data[0] & 1;
  const std::string_view script(reinterpret_cast<const char*>(data + 1), size - 1);
  VirtualClock clock;
  fuzz::ScriptLink link(script, clock, hangUp);
  Quiet quiet;
  MemoryReadRequest request;
  request.path = fuzz::scratchPath("memory.txt");
  request.previewLimit = 64;
  const MemoryReadResult r = readMemoryData(link, clock, request, quiet);
  const std::string kept = readBack(request.path);
  fuzz::check(kept.size() == r.bytes, "the result counts what is in the file");
  fuzz::check(kept.find('\0') == std::string::npos, "NUL bytes are dropped");
  fuzz::check(r.outcome == Outcome::Done || r.linkLost, "only a lost link fails here");
  std::remove(request.path.c_str());
  return 0;
}
