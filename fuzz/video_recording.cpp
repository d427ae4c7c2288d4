// AVI recording of received video frames on arbitrary bytes: the input is cut into frames at
// each "\xFF\xD9\xFF\xD8" (the end of one JPEG and the start of the next), and the frames go
// through the recorder in batches of three. A recording that finishes leaves its file; one that
// fails leaves none.
#include <sys/stat.h>

#include <cstdio>
#include <string_view>

#include "fuzz_support.h"
#include "imaging/video.h"

using namespace veltrix;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size > 256 * 1024) return 0;
  const std::string path = fuzz::scratchPath("video.avi");
  const std::string_view all(reinterpret_cast<const char*>(data), size);
  constexpr std::string_view cut("\xFF\xD9\xFF\xD8", 4);
  {
    imaging::VideoRecorder recorder(path, 3);
    std::size_t at = 0;
    int frames = 0;
    while (at < all.size() && frames < 12) {
      std::size_t end = all.find(cut, at);
      end = end == std::string_view::npos ? all.size() : end + 2;
      if (!recorder.add(std::vector<uint8_t>(data + at, data + end))) break;
      ++frames;
      at = end;
    }
    const Status finished = recorder.finish();
    const bool ok = finished.ok;
    struct stat st {};
    const bool exists = ::stat(path.c_str(), &st) == 0;
    fuzz::check(ok == exists, "a finished recording leaves its file, a failed one none");
    fuzz::check(ok || !finished.message.empty(), "a failed recording says why");
    fuzz::check(!ok || recorder.framesWritten() > 0, "a finished recording holds a frame");
  }
  std::remove(path.c_str());
  return 0;
}
