#include "imaging/video.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "imaging/avi_module.h"
#include "imaging/jpeg.h"

namespace veltrix::imaging {

// One AVI file written through the recording module, loaded with the first frame.
class AviWriter {
 public:
  ~AviWriter() { close(); }

  Status open(const std::string& path, int width, int height) {
    std::string error;
    api_ = loadVideoModule(error);
    if (!api_) return Status::failed(error);
    char text[kErrorSize] = {};
    file_ = api_->open(path.c_str(), width, height, kVideoFramesPerSecond, text, kErrorSize);
    return file_ ? Status::done() : Status::failed(text);
  }

  Status write(const DibFrame& frame) {
    char text[kErrorSize] = {};
    if (api_->write(file_, frame.pixels.data(), static_cast<int>(frame.stride), frame.width,
                    frame.height, text, kErrorSize))
      return Status::done();
    return Status::failed(text);
  }

  Status close() {
    if (!file_) return Status::done();
    char text[kErrorSize] = {};
    const bool ok = api_->close(file_, text, kErrorSize) != 0;
    file_ = nullptr;
    return ok ? Status::done() : Status::failed(text);
  }

 private:
  static constexpr int kErrorSize = 512;
  const VeltrixAviApi* api_ = nullptr;
  void* file_ = nullptr;
};

VideoRecorder::VideoRecorder(std::string path, std::size_t batch)
    : path_(std::move(path)), batch_(batch == 0 ? 1 : batch) {
  filling_.reserve(batch_);
}

VideoRecorder::~VideoRecorder() {
  if (!closed_) discard();
}

void VideoRecorder::join() {
  if (worker_.joinable()) worker_.join();
}

bool VideoRecorder::add(std::vector<uint8_t> jpeg) {
  if (closed_ || failed_) return false;
  filling_.push_back(std::move(jpeg));
  if (filling_.size() < batch_) return true;
  // The batch before must be written out before its buffer is filled again: at most two
  // batches are held, however fast frames come.
  join();
  if (failed_) return false;
  writing_.swap(filling_);
  filling_.clear();
  worker_ = std::thread([this] { writeBatch(writing_); });
  return true;
}

void VideoRecorder::writeBatch(std::vector<std::vector<uint8_t>>& frames) {
  DibFrame frame;
  for (const auto& jpeg : frames) {
    if (failed_) break;
    if (const Status st = decodeJpegToDib(jpeg.data(), jpeg.size(), frame); !st) {
      // A frame that does not decode (or is larger than a scanner sends) is left out; the
      // recording goes on.
      ++skipped_;
      skipReason_ = st.message;
      continue;
    }
    if (!avi_) {
      avi_ = std::make_unique<AviWriter>();
      if (const Status st = avi_->open(path_, frame.width, frame.height); !st) {
        error_ = st.message;
        failed_ = true;
        break;
      }
    }
    if (const Status st = avi_->write(frame); !st) {
      error_ = st.message;
      failed_ = true;
      break;
    }
    ++written_;
  }
  frames.clear();
}

Status VideoRecorder::finish() {
  if (closed_) return failed_ ? Status::failed(error_) : Status::done();
  join();  // the file is never closed under a batch being written
  if (!failed_ && !filling_.empty()) writeBatch(filling_);
  closed_ = true;
  if (avi_) {
    if (const Status st = avi_->close(); !st) {
      failed_ = true;
      error_ = st.message;
    }
  }
  avi_.reset();
  if (!failed_ && written_ == 0) {
    failed_ = true;
    error_ = skipped_ > 0 ? "no frame could be decoded: " + skipReason_ : "no frame was received";
  }
  if (!failed_) return Status::done();
  std::remove(path_.c_str());
  return Status::failed(error_);
}

void VideoRecorder::discard() {
  join();
  closed_ = true;
  filling_.clear();
  if (avi_) avi_->close();
  avi_.reset();
  std::remove(path_.c_str());
}

}  // namespace veltrix::imaging
