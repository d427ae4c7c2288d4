#include "tools/memory_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "base/os_files.h"
#include "tools/memory_dialog.h"

namespace veltrix {

namespace {

constexpr int64_t kAbortPollMs = 100;
// The preview is shown at most this often: a fast stream would otherwise flood the window
// with one whole preview per read.
constexpr int64_t kPreviewEveryMs = 100;
constexpr std::size_t kReadPiece = 4096;
constexpr std::size_t kReadBatch = 64 * 1024;
// How often the free space of the disk is looked at while data is written.
constexpr uint64_t kSpaceCheckEvery = 4u << 20;

#ifdef _WIN32
// The scanner's bytes as received: no CR added before each LF.
constexpr int kOutputFlags = O_WRONLY | O_CREAT | O_BINARY;
#else
constexpr int kOutputFlags = O_WRONLY | O_CREAT | O_CLOEXEC;
#endif

// The output file, opened on the first byte and written as data arrives. Plain write() calls,
// so that what reached the file is known to the byte when the disk fills up.
class Output {
 public:
  Output(const std::string& path, bool append) : path_(path), append_(append) {}
  ~Output() { close(); }

  bool write(const std::string& bytes) {
    if (bytes.empty()) return true;
    if (fd_ < 0) {
      fd_ = ::open(path_.c_str(), kOutputFlags | (append_ ? O_APPEND : O_TRUNC), 0666);
      if (fd_ < 0) return fail();
    }
    for (std::size_t done = 0; done < bytes.size();) {
      const ssize_t w = ::write(fd_, bytes.data() + done, bytes.size() - done);
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) return fail();
      done += static_cast<std::size_t>(w);
      written_ += static_cast<std::size_t>(w);
    }
    return true;
  }
  bool close() {
    if (fd_ < 0) return true;
    const bool ok = ::close(fd_) == 0;
    fd_ = -1;
    if (!ok && error_.empty()) error_ = std::strerror(errno);
    return ok;
  }
  const std::string& error() const { return error_; }
  // Bytes that reached the file.
  std::size_t written() const { return written_; }

 private:
  bool fail() {
    if (error_.empty()) error_ = errno == 0 ? "nothing could be written" : std::strerror(errno);
    return false;
  }
  std::string path_;
  bool append_;
  int fd_ = -1;
  std::size_t written_ = 0;
  std::string error_;
};

// Why the disk of `path` cannot take `more` bytes and keep `keepFree` free; empty when it can
// (or the system cannot tell).
std::string diskTooFull(const std::string& path, uint64_t more, uint64_t keepFree) {
  const auto free = os::freeBytes(path);
  if (!free || *free >= more + keepFree) return {};
  return "Cannot write \"" + path + "\": its disk has only " + std::to_string(*free) +
         " bytes free";
}

std::string withCount(const char* text, std::size_t bytes) {
  char tail[64];
  std::snprintf(tail, sizeof tail, ", %zu bytes kept.", bytes);
  return std::string(text) + tail;
}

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
  // Before the scanner is asked for anything: some send their memory only once.
  if (auto full = diskTooFull(request.path, 0, request.keepFree); !full.empty()) {
    result.outcome = Outcome::Failed;
    result.message = full + ".";
    watcher.status(withCount(kMemoryWriteFailed, 0));
    removeIfEmpty(request.path);
    return result;
  }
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
  std::string diskFull;
  uint64_t nextSpaceCheck = 0;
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
    // The link faulted (scanner unplugged, stream dropped): keep what arrived, and say so.
    if (faulted && n == 0) {
      result.linkLost = true;
      break;
    }
    // Looked at on every pass, not only while the link is quiet: a stream that never pauses
    // must not make the abort (Ctrl+C, the Status button) wait for ever. What was read in this
    // pass is still written.
    const bool abort = request.aborted && request.aborted();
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
      // Bounded: what passes the limit is no scanner's memory, and the disk keeps some room.
      if (out.written() + chunk.size() > request.maxBytes) {
        chunk.resize(static_cast<std::size_t>(request.maxBytes - out.written()));
        result.tooMuch = true;
      }
      if (out.written() >= nextSpaceCheck) {
        nextSpaceCheck = out.written() + kSpaceCheckEvery;
        diskFull = diskTooFull(request.path, std::max<uint64_t>(chunk.size(), kSpaceCheckEvery),
                               request.keepFree);
        if (!diskFull.empty()) break;
      }
      const bool wrote = out.write(chunk);
      result.bytes = out.written();
      if (!wrote) {
        writeFailed = true;
        break;
      }
      if (result.tooMuch) break;
      // Kept within twice the limit between showings, cut to the limit when shown.
      if (preview.size() > 2 * previewLimit) preview.erase(0, preview.size() - previewLimit);
      previewShown = false;
      if (clock.nowMs() - previewAt >= kPreviewEveryMs) showPreview();
    }
    if (abort) {
      result.aborted = true;
      break;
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
  result.bytes = out.written();
  if (writeFailed || !diskFull.empty()) {
    result.outcome = Outcome::Failed;
    result.message = writeFailed ? "Cannot write \"" + request.path + "\": " + out.error()
                                 : diskFull + ", " + std::to_string(result.bytes) + " bytes kept.";
    watcher.status(withCount(kMemoryWriteFailed, result.bytes));
  } else if (result.tooMuch) {
    result.outcome = Outcome::Failed;
    result.message = "The data passed " + std::to_string(request.maxBytes) +
                     " bytes, more than a scanner's memory holds: stopped, " +
                     std::to_string(result.bytes) + " bytes kept in \"" + request.path + "\".";
    watcher.status(withCount(kMemoryTooMuch, result.bytes));
  } else if (result.linkLost) {
    result.outcome = Outcome::Failed;
    result.message = "The connection was lost during the read: " + std::to_string(result.bytes) +
                     " bytes kept" + (result.bytes > 0 ? " in \"" + request.path + "\"." : ".");
    watcher.status(withCount(kMemoryConnectionLost, result.bytes));
  } else {
    watcher.status(result.bytes > 0 ? kMemoryFinished : kMemoryNoData);
  }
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
