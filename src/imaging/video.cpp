#include "imaging/video.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#ifdef VELTRIX_HAVE_LIBAV
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
}
#endif

#include "imaging/jpeg.h"

namespace veltrix::imaging {

#ifdef VELTRIX_HAVE_LIBAV

namespace {
std::string avError(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return text;
}
}  // namespace

// One AVI file with one uncompressed video stream; every frame a key frame.
class AviWriter {
 public:
  ~AviWriter() { close(); }

  bool open(const std::string& path, int width, int height, std::string& error) {
    width_ = width;
    height_ = height;
    int rc = avformat_alloc_output_context2(&ctx_, nullptr, "avi", path.c_str());
    if (rc < 0 || !ctx_) return fail(error, "cannot set up the AVI file", rc);
    stream_ = avformat_new_stream(ctx_, nullptr);
    if (!stream_) return fail(error, "cannot add the video stream", AVERROR(ENOMEM));
    AVCodecParameters* par = stream_->codecpar;
    par->codec_type = AVMEDIA_TYPE_VIDEO;
    par->codec_id = AV_CODEC_ID_RAWVIDEO;
    par->codec_tag = 0;  // BI_RGB: an uncompressed DIB, rows padded to 4 bytes
    par->format = AV_PIX_FMT_BGR24;
    par->bits_per_coded_sample = 24;
    par->width = width;
    par->height = height;
    stream_->time_base = AVRational{1, kVideoFramesPerSecond};
    stream_->avg_frame_rate = AVRational{kVideoFramesPerSecond, 1};
    stream_->r_frame_rate = stream_->avg_frame_rate;
    rc = avio_open(&ctx_->pb, path.c_str(), AVIO_FLAG_WRITE);
    if (rc < 0) return fail(error, "cannot create " + path, rc);
    rc = avformat_write_header(ctx_, nullptr);
    if (rc < 0) return fail(error, "cannot write the AVI header", rc);
    headerWritten_ = true;
    packet_ = av_packet_alloc();
    return packet_ != nullptr || fail(error, "out of memory", AVERROR(ENOMEM));
  }

  bool write(const DibFrame& frame, std::string& error) {
    const std::size_t stride = (static_cast<std::size_t>(width_) * 3 + 3) & ~std::size_t{3};
    const std::size_t size = stride * static_cast<std::size_t>(height_);
    av_packet_unref(packet_);
    int rc = av_new_packet(packet_, static_cast<int>(size));
    if (rc < 0) return fail(error, "out of memory", rc);
    // libavformat marks the stream top-down (a negative DIB height), the order its frames
    // have: the decoded bottom-up rows are turned over. A frame of another size than the
    // first is placed at the top-left corner.
    std::memset(packet_->data, 0, size);
    const int w = std::min(frame.width, width_), h = std::min(frame.height, height_);
    for (int y = 0; y < h; ++y) {
      const uint8_t* src = frame.pixels.data() + (frame.height - 1 - y) * frame.stride;
      std::memcpy(packet_->data + y * stride, src, static_cast<std::size_t>(w) * 3);
    }
    packet_->stream_index = stream_->index;
    packet_->pts = packet_->dts = next_++;
    packet_->duration = 1;
    packet_->flags |= AV_PKT_FLAG_KEY;
    av_packet_rescale_ts(packet_, AVRational{1, kVideoFramesPerSecond}, stream_->time_base);
    rc = av_write_frame(ctx_, packet_);
    if (rc < 0) return fail(error, "cannot write a frame", rc);
    return true;
  }

  bool close(std::string* error = nullptr) {
    bool ok = true;
    if (ctx_) {
      if (headerWritten_) {
        const int rc = av_write_trailer(ctx_);
        if (rc < 0 && error) ok = fail(*error, "cannot finish the AVI file", rc);
      }
      if (ctx_->pb) {
        if (ctx_->pb->error < 0 && error && ok)
          ok = fail(*error, "cannot write the AVI file", ctx_->pb->error);
        avio_closep(&ctx_->pb);
      }
      avformat_free_context(ctx_);
      ctx_ = nullptr;
    }
    av_packet_free(&packet_);
    return ok;
  }

 private:
  static bool fail(std::string& error, const std::string& what, int rc) {
    error = what + " (" + avError(rc) + ")";
    return false;
  }

  AVFormatContext* ctx_ = nullptr;
  AVStream* stream_ = nullptr;
  AVPacket* packet_ = nullptr;
  bool headerWritten_ = false;
  int width_ = 0, height_ = 0;
  int64_t next_ = 0;
};

#else

// Builds without libavformat (the Windows build) record no video: the first frame says so.
class AviWriter {
 public:
  bool open(const std::string&, int, int, std::string& error) {
    error = "video recording is not part of this build (it needs libavformat)";
    return false;
  }
  bool write(const DibFrame&, std::string&) { return false; }
  bool close(std::string* = nullptr) { return true; }
};

#endif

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
  std::string error;
  for (const auto& jpeg : frames) {
    if (failed_) break;
    if (!decodeJpegToDib(jpeg.data(), jpeg.size(), frame, error)) {
      // A frame that does not decode (or is larger than a scanner sends) is left out; the
      // recording goes on.
      ++skipped_;
      skipReason_ = error;
      continue;
    }
    if (!avi_) {
      avi_ = std::make_unique<AviWriter>();
      if (!avi_->open(path_, frame.width, frame.height, error_)) {
        failed_ = true;
        break;
      }
    }
    if (!avi_->write(frame, error_)) {
      failed_ = true;
      break;
    }
    ++written_;
  }
  frames.clear();
}

bool VideoRecorder::finish() {
  if (closed_) return !failed_;
  join();  // the file is never closed under a batch being written
  if (!failed_ && !filling_.empty()) writeBatch(filling_);
  closed_ = true;
  if (avi_ && !avi_->close(&error_)) failed_ = true;
  avi_.reset();
  if (!failed_ && written_ == 0) {
    failed_ = true;
    error_ = skipped_ > 0 ? "no frame could be decoded: " + skipReason_ : "no frame was received";
  }
  if (failed_) std::remove(path_.c_str());
  return !failed_;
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
