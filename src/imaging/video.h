// Recording video frames into an AVI file: uncompressed 24-bit frames at 3 frames per second,
// written by the recording module (libavformat, which also writes the OpenDML index of files
// past 1 GiB), loaded with the first frame so that no other command loads the codecs.
// Frames arrive as JPEGs and are collected in two alternating batches: a worker decodes and
// writes one batch while the receive loop fills the other.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "base/result.h"

namespace veltrix::imaging {

constexpr int kVideoFramesPerSecond = 3;
constexpr std::size_t kVideoBatch = 10;

class AviWriter;

class VideoRecorder {
 public:
  // The file is created with the first frame (its size fixes the stream's frame size).
  explicit VideoRecorder(std::string path, std::size_t batch = kVideoBatch);
  ~VideoRecorder();  // discards an unfinished recording
  VideoRecorder(const VideoRecorder&) = delete;
  VideoRecorder& operator=(const VideoRecorder&) = delete;

  // Queues one JPEG frame. False once writing has failed (finish() says why); the frame is
  // then dropped.
  bool add(std::vector<uint8_t> jpeg);
  // Writes every frame queued, the last incomplete batch too, and closes the file. Fails when
  // a frame could not be written, when none could be decoded, or no frame came at all.
  Status finish();
  // Stops and deletes the file.
  void discard();

  int framesWritten() const { return written_; }
  const std::string& path() const { return path_; }

 private:
  void join();
  void writeBatch(std::vector<std::vector<uint8_t>>& frames);

  std::string path_;
  std::size_t batch_;
  std::vector<std::vector<uint8_t>> filling_, writing_;
  std::thread worker_;
  std::unique_ptr<AviWriter> avi_;
  int written_ = 0;  // only the worker touches it while it runs
  int skipped_ = 0;
  std::string skipReason_;  // why the last frame left out did not decode
  std::string error_;
  std::atomic<bool> failed_{false};  // set by the worker, read between batches
  bool closed_ = false;
};

}  // namespace veltrix::imaging
