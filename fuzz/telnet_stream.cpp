// A device server's byte stream on arbitrary bytes: wherever reads cut it, the decoder yields
// the same data and events as from one read, and data escaped for the wire decodes back to
// itself with no event.
#include <algorithm>
#include <string>
#include <vector>

#include "device/telnet.h"
#include "fuzz_support.h"

using namespace veltrix;

namespace {

struct Decoded {
  std::string data;
  std::vector<telnet::Event> events;
};

Decoded decodeCut(const uint8_t* bytes, std::size_t size, std::size_t step) {
  telnet::Decoder d;
  Decoded out;
  for (std::size_t at = 0; at < size; at += step)
    d.feed(bytes + at, std::min(step, size - at), out.data, out.events);
  return out;
}

bool sameEvents(const std::vector<telnet::Event>& a, const std::vector<telnet::Event>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].kind != b[i].kind || a[i].verb != b[i].verb || a[i].option != b[i].option ||
        a[i].payload != b[i].payload)
      return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const Decoded whole = decodeCut(data, size, size);
  const std::size_t step = 1 + data[0] % 7;
  const Decoded cut = decodeCut(data, size, step);
  fuzz::check(cut.data == whole.data, "read boundaries do not change the data");
  fuzz::check(sameEvents(cut.events, whole.events), "read boundaries do not change the events");
  for (const auto& e : whole.events)
    fuzz::check(e.payload.size() <= telnet::Decoder::kMaxPayload, "subnegotiations are bounded");

  const std::string wire = telnet::escape(data, size);
  const Decoded back = decodeCut(reinterpret_cast<const uint8_t*>(wire.data()), wire.size(), step);
  fuzz::check(back.data == std::string(reinterpret_cast<const char*>(data), size),
              "escaped data decodes to itself");
  fuzz::check(back.events.empty(), "escaped data holds no command");
  return 0;
}
