#include "tools/memory_reader.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace veltrix {

namespace {

constexpr int64_t kAbortPollMs = 100;

// The output file, opened on the first byte and written in chunks as data arrives.
class Output {
 public:
  Output(const std::string& path, bool append) : path_(path), append_(append) {}
  ~Output() { close(); }

  bool write(const std::string& bytes) {
    if (bytes.empty()) return true;
    if (!f_) {
      f_ = std::fopen(path_.c_str(), append_ ? "ab" : "wb");
      if (!f_) return fail();
    }
    if (std::fwrite(bytes.data(), 1, bytes.size(), f_) != bytes.size()) return fail();
    return true;
  }
  bool close() {
    if (!f_) return true;
    const bool ok = std::fclose(f_) == 0;
    f_ = nullptr;
    if (!ok && error_.empty()) error_ = std::strerror(errno);
    return ok;
  }
  const std::string& error() const { return error_; }

 private:
  bool fail() {
    if (error_.empty()) error_ = std::strerror(errno);
    return false;
  }
  std::string path_;
  bool append_;
  std::FILE* f_ = nullptr;
  std::string error_;
};

}  // namespace

void removeIfEmpty(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size == 0)
    ::unlink(path.c_str());
}

MemoryReadResult readMemoryData(Link& link, Clock& clock, const MemoryReadRequest& request,
                                MemoryWatcher& watcher) {
  MemoryReadResult result;
  watcher.status(kMemoryReading);
  if (request.sendDataCommand) {
    clock.sleepMs(500);
    link.write(kSendDataCommand);
    clock.sleepMs(500);
  }

  const MemoryTiming& t = request.timing;
  int64_t gap = t.firstGap;
  int64_t lastLine = clock.nowMs() + t.firstGap;
  clock.sleepMs(t.startWait);

  Output out(request.path, request.append);
  std::string preview;
  std::string chunk;
  uint8_t buf[4096];
  bool writeFailed = false;

  for (;;) {
    const int n = link.read(buf, sizeof buf);
    if (n < 0) break;  // the link faulted: keep what arrived
    if (n == 0) {
      if (request.aborted && request.aborted()) {
        result.aborted = true;
        break;
      }
    }
    chunk.clear();
    for (int i = 0; i < n; ++i) {
      const uint8_t b = buf[i];
      if (b == 0) continue;  // NUL bytes are line noise, not data
      chunk.push_back(static_cast<char>(b));
      preview.push_back(static_cast<char>(b));
      if (b == '\r') {
        const int64_t now = clock.nowMs();
        if (++result.lines >= 2) gap = now - lastLine;
        lastLine = now;
        preview.push_back('\n');
      }
    }
    if (!chunk.empty()) {
      if (!out.write(chunk)) {
        writeFailed = true;
        break;
      }
      result.bytes += chunk.size();
      if (preview.size() > request.previewLimit)
        preview.erase(0, preview.size() - request.previewLimit);
      watcher.preview(preview);
    }
    const int64_t deadline = lastLine + gap + t.extraAfterGap;
    const bool started = result.lines > 0 || result.bytes > 0;
    if (!started || clock.nowMs() > deadline) break;
    // Wait in short slices so an abort is seen promptly while the stream is quiet.
    if (n == 0) link.waitReadable(std::min(deadline + 1, clock.nowMs() + kAbortPollMs));
  }

  if (!out.close()) writeFailed = true;
  if (writeFailed) {
    result.outcome = Outcome::Failed;
    result.message = "Cannot write \"" + request.path + "\": " + out.error();
  }
  watcher.status(result.bytes > 0 ? kMemoryFinished : kMemoryNoData);
  removeIfEmpty(request.path);
  return result;
}

}  // namespace veltrix
