// Collecting the data a scanner kept in memory mode: everything that arrives until the stream
// goes quiet, written to a text file as it arrives.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "base/people.h"
#include "device/link.h"
#include "device/ports.h"

namespace veltrix {

constexpr const char* kSendDataCommand = "#@SendData\r";
constexpr const char* kMemoryReading = "Memory data reading...";
constexpr const char* kMemoryFinished = "Memory data reading...Finished.";
constexpr const char* kMemoryNoData = "Memory data reading...No Data Read.";
// Followed by ", N bytes kept." (and where, in the result's message).
constexpr const char* kMemoryConnectionLost = "Memory data reading...Connection lost";
constexpr const char* kMemoryWriteFailed = "Memory data reading...Writing the file failed";
constexpr const char* kMemoryTooMuch = "Memory data reading...Stopped at the size limit";

// No scanner's memory holds this much: a peer that sends more is no scanner in memory mode.
constexpr uint64_t kMemoryDataLimit = uint64_t{256} << 20;
// A read stops (keeping what arrived) rather than fill the disk past this.
constexpr uint64_t kMemoryKeepFree = uint64_t{16} << 20;

// Timing of the reader, in milliseconds.
struct MemoryTiming {
  int64_t startWait = 1500;     // data must begin within this
  int64_t firstGap = 8000;      // quiet time allowed after the first line
  int64_t extraAfterGap = 500;  // added to the measured line-to-line interval
};

// What the reader shows while it runs. Called on the reader's thread.
class MemoryWatcher {
 public:
  virtual ~MemoryWatcher() = default;
  // The preview (CR followed by LF), bounded to its most recent part.
  virtual void preview(const std::string& text) = 0;
  virtual void status(const std::string& text) = 0;
};

struct MemoryReadRequest {
  std::string path;              // the output file (created beforehand by the dialog)
  bool append = false;           // Append, or Overwrite
  bool sendDataCommand = false;  // models 11-14: ask the scanner to send
  MemoryTiming timing;
  std::size_t previewLimit = 64 * 1024;  // bytes of preview kept
  // Polled on every pass; true stops the reader once what it has read so far is written.
  std::function<bool()> aborted;
  uint64_t maxBytes = kMemoryDataLimit;  // data bytes kept at most; the read stops there
  uint64_t keepFree = kMemoryKeepFree;   // free bytes left on the file's disk at least
};

struct MemoryReadResult {
  // Failed: the file could not be written (or the disk is nearly full), the data passed the
  // size limit, or the link died mid-stream (message says why and how much was kept).
  Outcome outcome = Outcome::Done;
  std::size_t bytes = 0;  // data bytes that reached the file (NUL bytes dropped)
  int lines = 0;
  bool aborted = false;
  bool linkLost = false;
  bool tooMuch = false;  // stopped at the size limit
  std::string message;
};

// Runs the reader on an open link. The output file is opened (truncated for Overwrite) only
// when the first byte arrives, so an abort before any data leaves it as it was; a file that is
// empty at the end is deleted.
// Deletes the file when it exists and is empty (a created output that nothing filled).
void removeIfEmpty(const std::string& path);

MemoryReadResult readMemoryData(Link& link, Clock& clock, const MemoryReadRequest& request,
                                MemoryWatcher& watcher);

// The steps around the reader that every front end runs the same way.
// Opens the port of a memory read. When it cannot be opened, `failure` says what to show and
// the prepared output file, which nothing will fill now, is removed.
struct MemoryPort {
  std::unique_ptr<Link> link;
  OpenMessage failure;
  explicit operator bool() const { return link != nullptr; }
};
MemoryPort openMemoryPort(LinkFactory& links, const PortSettings& port, const std::string& path);
// The reader's request for a scanner of the model and the prepared output file.
MemoryReadRequest memoryReadRequest(int modelId, const std::string& path, bool append,
                                    std::function<bool()> aborted);

}  // namespace veltrix
