#include "tools/memory_reader.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "tools/memory_dialog.h"

namespace veltrix {

namespace {

constexpr int64_t kAbortPollMs = 100;
// The preview is shown at most this often: a fast stream would otherwise flood the window
// with one whole preview per read.
constexpr int64_t kPreviewEveryMs = 100;
constexpr std::size_t kFileBuffer = 256 * 1024;
constexpr std::size_t kReadPiece = 4096;
constexpr std::size_t kReadBatch = 64 * 1024;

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
      std::setvbuf(f_, nullptr, _IOFBF, kFileBuffer);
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
  // What has arrived is drained in one go (a terminal hands out a few KB per read) and then
  // handled together: the less time between reads, the less the sender is held up.
  std::vector<uint8_t> buf(kReadBatch);
  bool writeFailed = false;
  bool previewShown = true;
  int64_t previewAt = clock.nowMs() - kPreviewEveryMs;
  const std::size_t previewLimit = std::max<std::size_t>(request.previewLimit, 1);
  const auto showPreview = [&] {
    if (preview.size() > previewLimit) preview.erase(0, preview.size() - previewLimit);
    watcher.preview(preview);
    previewShown = true;
    previewAt = clock.nowMs();
  };

  for (;;) {
    int n = 0;
    bool faulted = false;
    while (kReadBatch - static_cast<std::size_t>(n) >= kReadPiece) {
      const int k = link.read(buf.data() + n, static_cast<int>(kReadPiece));
      if (k < 0) faulted = true;
      if (k <= 0) break;
      n += k;
    }
    if (faulted && n == 0) break;  // the link faulted: keep what arrived
    if (n == 0) {
      if (request.aborted && request.aborted()) {
        result.aborted = true;
        break;
      }
    }
    // NUL bytes are line noise, not data.
    chunk.clear();
    for (const uint8_t *p = buf.data(), *end = buf.data() + n; p < end;) {
      const auto* nul =
          static_cast<const uint8_t*>(std::memchr(p, 0, static_cast<std::size_t>(end - p)));
      const uint8_t* stop = nul ? nul : end;
      chunk.append(reinterpret_cast<const char*>(p), static_cast<std::size_t>(stop - p));
      p = nul ? nul + 1 : end;
    }
    if (!chunk.empty()) {
      // The preview adds LF after every CR; a line's time is when it was read.
      int lines = 0;
      for (std::size_t at = 0; at < chunk.size();) {
        const std::size_t cr = chunk.find('\r', at);
        const std::size_t stop = cr == std::string::npos ? chunk.size() : cr + 1;
        preview.append(chunk, at, stop - at);
        if (cr != std::string::npos) {
          preview.push_back('\n');
          ++lines;
        }
        at = stop;
      }
      if (lines > 0) {
        const int64_t now = clock.nowMs();
        // From the second line on the gap is the latest line-to-line interval; lines read
        // together are no time apart.
        if (result.lines + lines >= 2) gap = lines >= 2 ? 0 : now - lastLine;
        lastLine = now;
        result.lines += lines;
      }
      if (!out.write(chunk)) {
        writeFailed = true;
        break;
      }
      result.bytes += chunk.size();
      // Kept within twice the limit between showings, cut to the limit when shown.
      if (preview.size() > 2 * previewLimit) preview.erase(0, preview.size() - previewLimit);
      previewShown = false;
      if (clock.nowMs() - previewAt >= kPreviewEveryMs) showPreview();
    }
    const int64_t deadline = lastLine + gap + t.extraAfterGap;
    const bool started = result.lines > 0 || result.bytes > 0;
    if (!started || clock.nowMs() > deadline) break;
    // Wait in short slices so an abort is seen promptly while the stream is quiet.
    if (n == 0) {
      int64_t wakeAt = std::min(deadline + 1, clock.nowMs() + kAbortPollMs);
      if (!previewShown) {
        // Lines held back by the rate limit show when it allows, stream or no stream.
        if (clock.nowMs() - previewAt >= kPreviewEveryMs)
          showPreview();
        else
          wakeAt = std::min(wakeAt, previewAt + kPreviewEveryMs);
      }
      link.waitReadable(wakeAt);
    }
  }
  if (!previewShown) showPreview();

  if (!out.close()) writeFailed = true;
  if (writeFailed) {
    result.outcome = Outcome::Failed;
    result.message = "Cannot write \"" + request.path + "\": " + out.error();
  }
  watcher.status(result.bytes > 0 ? kMemoryFinished : kMemoryNoData);
  removeIfEmpty(request.path);
  return result;
}

MemoryPort openMemoryPort(LinkFactory& links, const PortSettings& port, const std::string& path) {
  MemoryPort out;
  OpenResult opened = links.open(port);
  if (!opened) {
    out.failure = openFailureMessageForMemoryData(opened);
    removeIfEmpty(path);
    return out;
  }
  out.link = std::move(opened.link);
  return out;
}

MemoryReadRequest memoryReadRequest(int modelId, const std::string& path, bool append,
                                    std::function<bool()> aborted) {
  MemoryReadRequest r;
  r.path = path;
  r.append = append;
  r.sendDataCommand = MemoryDialogModel::sendsDataCommand(modelId);
  r.aborted = std::move(aborted);
  return r;
}

}  // namespace veltrix
