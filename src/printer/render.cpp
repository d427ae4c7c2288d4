#include "printer/render.h"

#include <zint.h>

#include <QBuffer>
#include <QDir>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>

#include "base/files.h"

namespace sheetwright {

namespace {

// Page geometry in millimetres; the painter is scaled so that one unit is one millimetre.
constexpr double kMargin = 15.0;
constexpr double kColumnGap = 6.0;
constexpr int kColumns = 3;
constexpr double kBarHeight = 11.0;
constexpr double kModule = 0.33;     // X-dimension of the 1D codes
constexpr double kMinModule = 0.19;  // narrowest we print before giving a code the full width
constexpr double kQuietZone = 10;    // modules of white on both sides of a 1D code
constexpr double kQrMaxModule = 0.6;

struct Bars {
  // Dark rectangles in modules (x, width) and the row they start on (for matrix codes).
  struct Rect {
    double x, y, w, h;
  };
  std::vector<Rect> rects;
  double width = 0, height = 0;  // in modules
  std::string error;
};

Bars encode(int symbology, const std::string& data) {
  Bars out;
  std::unique_ptr<zint_symbol, void (*)(zint_symbol*)> sym(ZBarcode_Create(), ZBarcode_Delete);
  if (!sym) {
    out.error = "zint: out of memory";
    return out;
  }
  sym->symbology = symbology;
  sym->input_mode = DATA_MODE;
  sym->show_hrt = 0;
  sym->whitespace_width = 0;
  sym->border_width = 0;
  if (symbology == BARCODE_QRCODE) sym->option_1 = 2;  // error correction level M
  const int rc = ZBarcode_Encode_and_Buffer_Vector(
      sym.get(), reinterpret_cast<const unsigned char*>(data.data()), static_cast<int>(data.size()),
      0);
  if (rc >= ZINT_ERROR) {
    out.error = std::string("zint: ") + sym->errtxt;
    return out;
  }
  const zint_vector* v = sym->vector;
  if (!v || sym->width <= 0) {
    out.error = "zint: no symbol";
    return out;
  }
  // The vector's unit is a fixed multiple of the module; measure it from the symbol's width.
  const double unit = v->width / sym->width;
  out.width = sym->width;
  out.height = v->height / unit;
  for (const zint_vector_rect* r = v->rectangles; r; r = r->next)
    out.rects.push_back({r->x / unit, r->y / unit, r->width / unit, r->height / unit});
  return out;
}

QFont font(double points, bool bold = false) {
  QFont f(QStringLiteral("DejaVu Sans"));
  f.setPointSizeF(points);
  f.setBold(bold);
  return f;
}

// Draws text whose top-left corner is at (x, y) mm; returns its height in mm. The painter
// works in device pixels, so fonts keep their point sizes at the device's resolution.
double drawText(QPainter& p, double x, double y, double width, const QString& text, const QFont& f,
                Qt::Alignment align = Qt::AlignLeft) {
  const double k = p.device()->logicalDpiY() / 25.4;  // pixels per millimetre
  p.setFont(f);
  const QFontMetricsF m(f, p.device());
  QRectF used;
  p.drawText(QRectF(x * k, y * k, width * k, m.height() * 4),
             static_cast<int>(align | Qt::AlignTop | Qt::TextWordWrap), text, &used);
  return std::max(used.height(), m.height()) / k;
}

// A title prints whole: it wraps between words, and a word wider than the page (80 characters
// without a space) breaks where the line ends instead of being cut at the margin.
double drawTitle(QPainter& p, double x, double y, double width, const QString& text,
                 const QFont& f) {
  const double k = p.device()->logicalDpiY() / 25.4;
  p.setFont(f);
  const QFontMetricsF m(f, p.device());
  bool wordTooWide = false;
  for (const QString& word : text.split(' ', Qt::SkipEmptyParts))
    wordTooWide = wordTooWide || m.horizontalAdvance(word) > width * k;
  const int wrap = wordTooWide ? Qt::TextWrapAnywhere : Qt::TextWordWrap;
  QRectF used;
  p.drawText(QRectF(x * k, y * k, width * k, m.height() * 8),
             static_cast<int>(Qt::AlignLeft | Qt::AlignTop | wrap), text, &used);
  return std::max(used.height(), m.height()) / k;
}

// Everything laid out goes through this: it starts pages and keeps the cursor.
class Layout {
 public:
  Layout(QPainter& painter, QSizeF page, std::function<bool()> newPage)
      : p_(painter), page_(page), newPage_(std::move(newPage)), y_(kMargin) {}

  double contentWidth() const { return page_.width() - 2 * kMargin; }
  int pages() const { return pages_; }
  bool failed() const { return failed_; }

  // Makes room for `height` mm from the cursor, starting a new page when needed.
  void reserve(double height) {
    if (y_ + height > page_.height() - kMargin && y_ > kMargin + 0.01) breakPage();
  }
  void breakPage() {
    if (!newPage_()) failed_ = true;
    ++pages_;
    y_ = kMargin;
    column_ = 0;
    rowHeight_ = 0;
  }
  void advance(double h) { y_ += h; }
  double y() const { return y_; }
  QPainter& painter() { return p_; }

  double columnWidth() const { return (contentWidth() - (kColumns - 1) * kColumnGap) / kColumns; }

  // Token cells flow in columns, row by row; a wide code takes a whole row.
  void cell(double height, bool wide,
            const std::function<void(double x, double y, double w)>& draw) {
    if (wide && column_ > 0) endRow();
    if (column_ == 0) reserve(height);
    const double x = kMargin + column_ * (columnWidth() + kColumnGap);
    draw(x, y_, wide ? contentWidth() : columnWidth());
    rowHeight_ = std::max(rowHeight_, height);
    if (wide || ++column_ == kColumns) endRow();
  }
  void endRow() {
    y_ += rowHeight_;
    rowHeight_ = 0;
    column_ = 0;
  }

 private:
  QPainter& p_;
  QSizeF page_;
  std::function<bool()> newPage_;
  double y_;
  int pages_ = 1;
  int column_ = 0;
  double rowHeight_ = 0;
  bool failed_ = false;
};

void drawBars(QPainter& p, const Bars& bars, double x, double y, double module, double height) {
  const double k = p.device()->logicalDpiX() / 25.4;
  const double rowScale = bars.height > 0 && height > 0 ? height / bars.height : module;
  for (const auto& r : bars.rects)
    p.fillRect(QRectF((x + r.x * module) * k, (y + r.y * rowScale) * k, r.w * module * k,
                      r.h * rowScale * k),
               Qt::black);
}

QString captionOf(const Token& t) {
  QString s = QString::fromLatin1(t.caption.data(), static_cast<int>(t.caption.size()));
  if (t.sequence > 0) s = QString::asprintf("%03d. ", t.sequence) + s;
  return s;
}

std::string layOut(const Sheet& sheet, QPainter& p, QSizeF page,
                   const std::function<bool()>& newPage, int& pages) {
  Layout l(p, page, newPage);
  p.setPen(Qt::black);
  l.advance(drawTitle(p, kMargin, l.y(), l.contentWidth(), QString::fromLatin1(sheet.title.c_str()),
                      font(14, true)));
  if (!sheet.userTitle.empty())
    l.advance(1 + drawTitle(p, kMargin, l.y() + 1, l.contentWidth(),
                            QString::fromLatin1(sheet.userTitle.c_str()), font(12)));
  l.advance(4);

  if (sheet.twoD) {
    const auto pieces = splitForQr(sheet, kQrPieceChars);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      const Bars qr = encode(BARCODE_QRCODE, pieces[i]);
      if (!qr.error.empty()) return qr.error;
      const double module = std::min(kQrMaxModule, (l.contentWidth() - 8) / (qr.width + 8));
      const double side = qr.width * module;
      l.reserve(side + 8 * module + 8);
      const double x = kMargin + (l.contentWidth() - side) / 2;
      drawBars(p, qr, x, l.y() + 4 * module, module, side);
      l.advance(side + 8 * module);
      l.advance(drawText(p, kMargin, l.y(), l.contentWidth(),
                         QString::asprintf("%zu of %zu", i + 1, pieces.size()), font(9),
                         Qt::AlignHCenter) +
                6);
    }
    pages = l.pages();
    return l.failed() ? "cannot start a new page" : "";
  }

  const double captionHeight = 5;
  const double cellHeight = kBarHeight + captionHeight + 4;
  for (const Item& item : sheet.items) {
    if (item.kind == Item::Kind::Header) {
      l.endRow();
      l.reserve(7 + cellHeight);
      l.advance(3.5 + drawText(p, kMargin, l.y() + 2, l.contentWidth(),
                               QString::fromLatin1(item.header.c_str()), font(10.5, true)));
      continue;
    }
    const Token& t = item.token;
    const Bars bars = encode(BARCODE_CODE128, t.data);
    if (!bars.error.empty()) return "line " + std::to_string(t.line) + ": " + bars.error;
    const double needed = (bars.width + 2 * kQuietZone);
    const bool wide = needed * kMinModule > l.columnWidth();
    l.cell(cellHeight, wide, [&](double x, double y, double w) {
      const double module = std::min(kModule, w / needed);
      drawBars(p, bars, x + kQuietZone * module, y, module, kBarHeight);
      drawText(p, x, y + kBarHeight + 0.8, w, captionOf(t), font(7.5));
    });
  }
  l.endRow();
  pages = l.pages();
  return l.failed() ? "cannot start a new page" : "";
}

QPageSize pageSize(Paper paper) {
  return QPageSize(paper == Paper::Letter ? QPageSize::Letter : QPageSize::A4);
}

}  // namespace

veltrix::Result<Rendered> renderPdf(const Sheet& sheet, const std::string& path, Paper paper) {
  using veltrix::Status;
  Rendered r;
  // Drawn in memory and written whole: a sheet that fails half-way leaves no torn PDF, and an
  // earlier PDF of that name stays as it was.
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter pdf(&buffer);
  pdf.setResolution(600);
  pdf.setPageSize(pageSize(paper));
  pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
  pdf.setCreator(QStringLiteral("sheetwright"));
  pdf.setTitle(QString::fromLatin1(sheet.title.c_str()));
  QPainter p;
  if (!p.begin(&pdf)) return Status::failed("cannot write " + path);
  const QSizeF page = pageSize(paper).size(QPageSize::Millimeter);
  const std::string error = layOut(
      sheet, p, page, [&] { return pdf.newPage(); }, r.pages);
  if (!p.end() && error.empty()) return Status::failed("cannot write " + path);
  if (!error.empty()) return Status::failed(error);
  const QByteArray& bytes = buffer.data();
  if (auto st = veltrix::writeFileAtomically(path, std::string(bytes.constData(), bytes.size()));
      !st)
    return st;
  return r;
}

// Qt maps PNG quality to the zlib level as (100 - quality) * 9 / 91: 80 is level 1.
constexpr int kPngQuality = 80;

// Thresholds a grayscale page at 128 into `mono` (pixel 0 in the high bit, 1 = white), as
// QImage::convertToFormat(Format_Mono, Qt::ThresholdDither) does, but eight pixels at a time:
// Qt's pixel-by-pixel conversion took about 35 ms of a page's 40.
void threshold(const QImage& gray, QImage& mono) {
  const int width = gray.width();
  for (int y = 0; y < gray.height(); ++y) {
    const uchar* in = gray.constScanLine(y);
    uchar* out = mono.scanLine(y);
    int x = 0;
    for (; x + 8 <= width; x += 8) {
      uint64_t v;
      std::memcpy(&v, in + x, 8);
      // The top bit of each gray byte, gathered so that the first pixel lands in bit 7.
      const uint64_t white = (v >> 7) & 0x0101010101010101ull;
      out[x >> 3] = static_cast<uchar>((white * 0x8040201008040201ull) >> 56);
    }
    if (x < width) {
      unsigned last = 0;
      for (int k = 0; k < 8; ++k) last = (last << 1) | (x + k < width && in[x + k] >= 128);
      out[x >> 3] = static_cast<uchar>(last);
    }
  }
}

veltrix::Result<Rendered> renderPng(const Sheet& sheet, const std::string& folder, Paper paper,
                                    const std::string& keep, int dpi) {
  if (!QDir().mkpath(QString::fromStdString(folder)))
    return veltrix::Status::failed("cannot create " + folder);
  Rendered r;
  const QSizeF page = pageSize(paper).size(QPageSize::Millimeter);
  const QSize px(static_cast<int>(std::lround(page.width() / 25.4 * dpi)),
                 static_cast<int>(std::lround(page.height() / 25.4 * dpi)));
  QImage image(px, QImage::Format_Grayscale8);
  const int dpm = static_cast<int>(std::lround(dpi / 0.0254));
  image.setDotsPerMeterX(dpm);
  image.setDotsPerMeterY(dpm);
  image.fill(Qt::white);
  // One 1-bit page, reused: a page is black on white.
  QImage mono(px, QImage::Format_Mono);
  mono.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
  mono.setDotsPerMeterX(dpm);
  mono.setDotsPerMeterY(dpm);
  QPainter p(&image);
  const QRect all = image.rect();
  int number = 0;
  std::string saveError;  // the first page that could not be written, and why
  auto save = [&] {
    if (!saveError.empty()) return false;
    const std::string file = folder + "/page-" + std::to_string(++number) + ".png";
    if (auto st = veltrix::refuseOutputOverInput(keep, file); !keep.empty() && !st) {
      saveError = st.message;
      return false;
    }
    // A page is black on white: one bit per pixel at the fastest zlib level keeps the file
    // small and the encoding quick (grayscale at the default level spent ~95 ms a page), and
    // 300 dpi keeps the text sharp without its anti-aliasing.
    threshold(image, mono);
    // Encoded in memory and written whole: a full disk fails the page with its reason instead
    // of leaving a short PNG under the page's name.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!mono.save(&buffer, "PNG", kPngQuality)) {
      saveError = "cannot encode " + file;
      return false;
    }
    if (auto st = veltrix::writeFileAtomically(file, std::string(png.constData(), png.size()));
        !st) {
      saveError = st.message;
      return false;
    }
    r.files.push_back(file);
    return true;
  };
  auto next = [&] {
    p.end();
    const bool ok = save();
    p.begin(&image);
    p.fillRect(all, Qt::white);
    return ok;
  };
  const std::string error = layOut(sheet, p, page, next, r.pages);
  p.end();
  if (error.empty()) save();
  const std::string failure = !saveError.empty() ? saveError : error;
  if (failure.empty()) return r;
  // A failed run leaves no pages of its own: an incomplete set would pass for the sheet.
  for (const std::string& file : r.files) std::remove(file.c_str());
  return veltrix::Status::failed(failure);
}

}  // namespace sheetwright
