// The recording module: AVI files with one uncompressed 24-bit video stream through
// libavformat (which also writes the OpenDML index of files past 1 GiB). Loaded at run time by
// the video recorder; it links libav* and nothing of ours.
#include "imaging/avi_module.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
}

namespace {

// Copies `text` into the caller's buffer, cut to errorSize - 1 bytes so that the terminating zero
// always fits; a null buffer or a size of 0 or less leaves it untouched.
void copyError(const std::string& text, char* error, int errorSize) {
  if (!error || errorSize <= 0) return;
  const std::size_t n = std::min(text.size(), static_cast<std::size_t>(errorSize - 1));
  std::memcpy(error, text.data(), n);
  error[n] = '\0';
}

// The message libavutil gives for an AVERROR code, appended to every error text of this module.
std::string avError(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return text;
}

// One AVI file; every frame a key frame.
class AviFile {
 public:
  ~AviFile() { close(nullptr); }

  // Sets up the muxer, declares one raw BGR24 stream, opens the file and writes the header. Each
  // failure returns through fail with the libav reason, and whatever was allocated so far is freed
  // by close when the object is destroyed.
  bool open(const std::string& path, int width, int height, int fps, std::string& error) {
    width_ = width;
    fps_ = fps;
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
    // A time base of 1/fps makes one tick one frame, so pts can simply count frames.
    stream_->time_base = AVRational{1, fps_};
    stream_->avg_frame_rate = AVRational{fps_, 1};
    stream_->r_frame_rate = stream_->avg_frame_rate;
    rc = avio_open(&ctx_->pb, path.c_str(), AVIO_FLAG_WRITE);
    if (rc < 0) return fail(error, "cannot create " + path, rc);
    rc = avformat_write_header(ctx_, nullptr);
    if (rc < 0) return fail(error, "cannot write the AVI header", rc);
    headerWritten_ = true;
    packet_ = av_packet_alloc();
    return packet_ != nullptr || fail(error, "out of memory", AVERROR(ENOMEM));
  }

  bool write(const uint8_t* rows, std::size_t srcStride, int width, int height,
             std::string& error) {
    // Rows are padded to 4 bytes: width 641 gives 1923 bytes, rounded up to 1924.
    const std::size_t stride = (static_cast<std::size_t>(width_) * 3 + 3) & ~std::size_t{3};
    const std::size_t size = stride * static_cast<std::size_t>(height_);
    av_packet_unref(packet_);
    int rc = av_new_packet(packet_, static_cast<int>(size));
    if (rc < 0) return fail(error, "out of memory", rc);
    // libavformat marks the stream top-down (a negative DIB height), the order its frames
    // have: the decoded bottom-up rows are turned over. A frame of another size than the
    // first is placed at the top-left corner.
    std::memset(packet_->data, 0, size);
    // Only the overlap of the given frame and the file's frame is copied; the zeroed rest stays
    // black.
    const int w = std::min(width, width_), h = std::min(height, height_);
    for (int y = 0; y < h; ++y) {
      // Output row y takes source row height-1-y, which is the y-th row from the top of the
      // bottom-up input.
      const uint8_t* src = rows + static_cast<std::size_t>(height - 1 - y) * srcStride;
      std::memcpy(packet_->data + y * stride, src, static_cast<std::size_t>(w) * 3);
    }
    packet_->stream_index = stream_->index;
    // Frames are numbered 0, 1, 2 ... in 1/fps units, each one tick long and a key frame.
    packet_->pts = packet_->dts = next_++;
    packet_->duration = 1;
    packet_->flags |= AV_PKT_FLAG_KEY;
    // avformat_write_header may have changed the stream's time base, so the frame-count stamps are
    // converted to it.
    av_packet_rescale_ts(packet_, AVRational{1, fps_}, stream_->time_base);
    rc = av_write_frame(ctx_, packet_);
    if (rc < 0) return fail(error, "cannot write a frame", rc);
    return true;
  }

  // Keeps only the first failure, and only when `error` is given (the destructor passes null). The
  // trailer is written only after a header, and the I/O context's recorded write error is checked
  // before it is closed.
  bool close(std::string* error) {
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
  int width_ = 0, height_ = 0, fps_ = 1;
  int64_t next_ = 0;
};

// fps must be above 0 for the 1/fps time base. On any failure the half-built file is deleted, its
// destructor freeing what open allocated, and the reason is copied out.
void* aviOpen(const char* path, int width, int height, int fps, char* error, int errorSize) {
  auto* avi = new (std::nothrow) AviFile;
  std::string text = "out of memory";
  if (avi && fps > 0 && avi->open(path, width, height, fps, text)) return avi;
  delete avi;
  copyError(text, error, errorSize);
  return nullptr;
}

int aviWrite(void* avi, const uint8_t* rows, int stride, int width, int height, char* error,
             int errorSize) {
  std::string text;
  if (static_cast<AviFile*>(avi)->write(rows, static_cast<std::size_t>(stride), width, height,
                                        text))
    return 1;
  copyError(text, error, errorSize);
  return 0;
}

// close frees the libav objects, so the destructor's own close finds nothing left; `avi` is gone
// whatever the result.
int aviClose(void* avi, char* error, int errorSize) {
  auto* file = static_cast<AviFile*>(avi);
  std::string text;
  const bool ok = file->close(&text);
  delete file;
  if (!ok) copyError(text, error, errorSize);
  return ok ? 1 : 0;
}

// The version lets the loader turn away a module built against other function signatures.
const VeltrixAviApi kApi = {VELTRIX_AVI_API_VERSION, aviOpen, aviWrite, aviClose};

}  // namespace

extern "C" __attribute__((visibility("default"))) const VeltrixAviApi* veltrix_avi_api(void) {
  return &kApi;
}
