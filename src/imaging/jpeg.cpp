#include "imaging/jpeg.h"

// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

namespace veltrix::imaging {

namespace {

// libjpeg reports fatal errors through error_exit, which must not return: it jumps back to
// the call that set the jump buffer, with the library's message kept.
struct ErrorManager {
  jpeg_error_mgr pub;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
  char warning[JMSG_LENGTH_MAX];  // the first warning, empty while there is none
};

void onError(j_common_ptr info) {
  auto* err = reinterpret_cast<ErrorManager*>(info->err);
  (*info->err->format_message)(info, err->message);
  std::longjmp(err->jump, 1);
}

// Warnings (a damaged or truncated stream, decoded as far as it goes) do not stop the decoding,
// but the first is kept for the caller to pass on; trace messages are dropped.
void onMessage(j_common_ptr info, int level) {
  auto* err = reinterpret_cast<ErrorManager*>(info->err);
  if (level < 0 && err->warning[0] == '\0') (*info->err->format_message)(info, err->warning);
}

void putLe32(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
  p[2] = static_cast<uint8_t>(v >> 16);
  p[3] = static_cast<uint8_t>(v >> 24);
}
void putLe16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}

constexpr std::size_t kFileHeader = 14, kInfoHeader = 40, kPalette = 256 * 4;

}  // namespace

namespace {

// One decompression, set up so that error_exit returns here with the message.
class Decompressor {
 public:
  Decompressor() {
    info_.err = jpeg_std_error(&err_.pub);
    err_.pub.error_exit = onError;
    err_.pub.emit_message = onMessage;
    jpeg_create_decompress(&info_);
  }
  ~Decompressor() { jpeg_destroy_decompress(&info_); }
  jpeg_decompress_struct& info() { return info_; }
  ErrorManager& err() { return err_; }

 private:
  ErrorManager err_{};
  jpeg_decompress_struct info_{};
};

// Reads the header, checks the picture's size against the limits (before libjpeg allocates
// anything for the picture) and starts decompression with `out` as output colour space.
// Returns false (error set) when libjpeg refused or the picture is too large. (An out-parameter,
// not a Result: this frame is longjmp'd into and must hold no object with a destructor.)
// Rows are then fetched by readRows.
bool start(Decompressor& d, const uint8_t* jpeg, std::size_t n, bool wantColour,
           const DecodeLimits& limits, std::string& error) {
  auto& info = d.info();
  if (setjmp(d.err().jump)) {
    error = d.err().message;
    return false;
  }
  if (n == 0) {
    error = "Empty input file";
    return false;
  }
  jpeg_mem_src(&info, jpeg, static_cast<unsigned long>(n));
  jpeg_read_header(&info, TRUE);
  if (info.num_components != 1 && info.num_components != 3) {
    error = "unsupported JPEG with " + std::to_string(info.num_components) + " components";
    return false;
  }
  error = pictureSizeError(info.image_width, info.image_height, limits);
  if (!error.empty()) return false;
  info.out_color_space = (info.num_components == 1 && !wantColour) ? JCS_GRAYSCALE : JCS_EXT_BGR;
  jpeg_start_decompress(&info);
  return true;
}

// Reads every scanline into bottom-up rows of `stride` bytes at `base`.
bool readRows(Decompressor& d, uint8_t* base, std::size_t stride, std::string& error) {
  auto& info = d.info();
  if (setjmp(d.err().jump)) {
    error = d.err().message;
    return false;
  }
  const JDIMENSION h = info.output_height;
  while (info.output_scanline < h) {
    // Several rows per call, each pointing at its place from the bottom.
    JSAMPROW rows[16];
    const JDIMENSION first = info.output_scanline;
    JDIMENSION k = 0;
    for (; k < 16 && first + k < h; ++k) rows[k] = base + (h - 1 - (first + k)) * stride;
    jpeg_read_scanlines(&info, rows, k);
  }
  jpeg_finish_decompress(&info);
  return true;
}

}  // namespace

namespace {

Result<Bmp> convertUnguarded(const uint8_t* jpeg, std::size_t n, const DecodeLimits& limits) {
  Bmp r;
  Decompressor d;
  std::string error;
  if (!start(d, jpeg, n, false, limits, error)) return Status::failed(error);
  const auto& info = d.info();
  const int comps = info.output_components;
  const uint32_t w = info.output_width, h = info.output_height;
  const std::size_t stride = (static_cast<std::size_t>(w) * comps + 3) & ~std::size_t{3};
  const std::size_t offset = kFileHeader + kInfoHeader + (comps == 1 ? kPalette : 0);
  const std::size_t fileSize = offset + stride * h;
  if (fileSize > 0xFFFFFFFFu) return Status::failed("the picture is too large for a BMP file");
  // Padding bytes stay zero: the buffer starts zeroed.
  r.bytes.assign(fileSize, 0);
  uint8_t* b = r.bytes.data();
  b[0] = 'B';
  b[1] = 'M';
  putLe32(b + 2, static_cast<uint32_t>(fileSize));
  putLe32(b + 10, static_cast<uint32_t>(offset));
  uint8_t* ih = b + kFileHeader;
  putLe32(ih, kInfoHeader);
  putLe32(ih + 4, w);
  putLe32(ih + 8, h);
  putLe16(ih + 12, 1);
  putLe16(ih + 14, static_cast<uint16_t>(8 * comps));
  putLe32(ih + 20, static_cast<uint32_t>(static_cast<uint64_t>(w) * h * comps));
  if (comps == 1) {
    uint8_t* pal = ih + kInfoHeader;
    for (int i = 0; i < 256; ++i) {
      pal[4 * i] = pal[4 * i + 1] = pal[4 * i + 2] = static_cast<uint8_t>(i);
    }
  }
  if (!readRows(d, b + offset, stride, error)) return Status::failed(error);
  r.warning = d.err().warning;
  return r;
}

const char* const kOutOfMemory = "there is not enough memory to decode the picture";

}  // namespace

Result<Bmp> convertJpegToBmp(const uint8_t* jpeg, std::size_t n, const DecodeLimits& limits) {
  // Within the limits a picture can still be more than the memory there is.
  try {
    return convertUnguarded(jpeg, n, limits);
  } catch (const std::bad_alloc&) {
    return Status::failed(kOutOfMemory);
  }
}

Status decodeJpegToDib(const uint8_t* jpeg, std::size_t n, DibFrame& out,
                       const DecodeLimits& limits) {
  Decompressor d;
  std::string error;
  if (!start(d, jpeg, n, true, limits, error)) return Status::failed(error);
  const auto& info = d.info();
  out.width = static_cast<int>(info.output_width);
  out.height = static_cast<int>(info.output_height);
  out.stride = (static_cast<std::size_t>(out.width) * 3 + 3) & ~std::size_t{3};
  try {
    out.pixels.assign(out.stride * static_cast<std::size_t>(out.height), 0);
  } catch (const std::bad_alloc&) {
    out.pixels = {};
    return Status::failed(kOutOfMemory);
  }
  if (!readRows(d, out.pixels.data(), out.stride, error)) return Status::failed(error);
  return Status::done();
}

namespace {
class Compressor {
 public:
  Compressor() {
    info_.err = jpeg_std_error(&err_.pub);
    err_.pub.error_exit = onError;
    err_.pub.emit_message = onMessage;
    jpeg_create_compress(&info_);
  }
  ~Compressor() { jpeg_destroy_compress(&info_); }
  jpeg_compress_struct& info() { return info_; }
  ErrorManager& err() { return err_; }

 private:
  ErrorManager err_{};
  jpeg_compress_struct info_{};
};

// Runs the compression; memory from jpeg_mem_dest is handed back in `mem`, freed by the caller.
bool compress(Compressor& c, const uint8_t* pixels, int width, int height, int components,
              int quality, unsigned char*& mem, unsigned long& size) {
  auto& info = c.info();
  if (setjmp(c.err().jump)) return false;
  jpeg_mem_dest(&info, &mem, &size);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = components;
  info.in_color_space = components == 1 ? JCS_GRAYSCALE : JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  jpeg_start_compress(&info, TRUE);
  const std::size_t stride = static_cast<std::size_t>(width) * components;
  while (info.next_scanline < info.image_height) {
    JSAMPROW row = const_cast<uint8_t*>(pixels + info.next_scanline * stride);
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  return true;
}
}  // namespace

std::vector<uint8_t> encodeJpeg(const uint8_t* pixels, int width, int height, int components,
                                int quality) {
  Compressor c;
  unsigned char* mem = nullptr;
  unsigned long size = 0;
  const bool ok = compress(c, pixels, width, height, components, quality, mem, size);
  std::vector<uint8_t> out;
  if (ok && mem) out.assign(mem, mem + size);
  std::free(mem);
  return out;
}

}  // namespace veltrix::imaging
