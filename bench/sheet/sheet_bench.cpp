// Renders a configuration sheet of several hundred tokens to PDF and reports the time and the
// file size per token against stated limits:
//   per token: at most 0.5 ms of rendering and 1 KB of PDF; a PNG page in at most 20 ms.
// The sheet is written by the real sheet writer from a document with many changed settings,
// then padded with setup tokens to at least 300.
#include <QGuiApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "printer/prn_format.h"
#include "printer/render.h"
#include "sheet/config_sheet.h"

namespace {

class AlwaysYes final : public veltrix::Prompter {
 public:
  void message(const std::string&, const std::string&, veltrix::Icon) override {}
  veltrix::Answer ask(const std::string&, const std::string&, veltrix::Buttons,
                      veltrix::Icon) override {
    return veltrix::Answer::Yes;
  }
};

std::string largeSheet(int minTokens) {
  veltrix::Document doc;
  doc.selectModel(5);
  doc.block[3] = 123;
  doc.block[97] = 250;
  doc.block.setText(139, 8, "ABCDEFGH");
  doc.block.setText(147, 8, "12345678");
  for (int k = 0; k < 5; ++k) doc.block.setText(103 + 2 * k, 2, "XY");
  AlwaysYes yes;
  std::string text = veltrix::sheet::buildConfigurationSheet(doc, {}, yes).text;
  int tokens = static_cast<int>(sheetwright::parseSheet(text)->tokens().size());
  text += "\r\nPadding\r\n";
  for (int i = 0; tokens < minTokens; ++i, ++tokens)
    text += std::to_string(100300 + i % 200) + "<Pad>";
  return text + "\r\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const auto parsed = sheetwright::parseSheet(largeSheet(320));
  if (!parsed) return std::fprintf(stderr, "bad sheet: %s\n", parsed.message().c_str()), 1;
  const double tokens = static_cast<double>(parsed->tokens().size());
  const std::string pdf =
      (std::filesystem::temp_directory_path() / "veltrix_bench_sheet.pdf").string();

  constexpr int kRuns = 5;
  // The best of kRuns renderings in ms; pages and failure from the last one.
  int pages = 0;
  std::string failure;
  const auto bestOf = [&](auto render) {
    double best = 1e9;
    for (int i = 0; i < kRuns && failure.empty(); ++i) {
      const auto t0 = std::chrono::steady_clock::now();
      const auto r = render();
      const auto t1 = std::chrono::steady_clock::now();
      if (!r) failure = r.message();
      pages = r ? r->pages : 0;
      best = std::min(best, std::chrono::duration<double, std::milli>(t1 - t0).count());
    }
    return best;
  };
  const double best =
      bestOf([&] { return sheetwright::renderPdf(*parsed, pdf, sheetwright::Paper::A4); });
  if (!failure.empty()) return std::fprintf(stderr, "render failed: %s\n", failure.c_str()), 1;
  const int pdfPages = pages;
  const double bytes = static_cast<double>(std::filesystem::file_size(pdf));
  std::filesystem::remove(pdf);

  // PNG pages: the rendering and encoding of one page.
  const std::string pngDir =
      (std::filesystem::temp_directory_path() / "veltrix_bench_sheet_png").string();
  const double bestPng =
      bestOf([&] { return sheetwright::renderPng(*parsed, pngDir, sheetwright::Paper::A4); });
  if (!failure.empty()) return std::fprintf(stderr, "PNG render failed: %s\n", failure.c_str()), 1;
  const int pngPages = std::max(1, pages);
  std::filesystem::remove_all(pngDir);

  const double msPerToken = best / tokens, kbPerToken = bytes / tokens / 1024.0;
  constexpr double kMsLimit = 0.5, kKbLimit = 1.0;
  std::printf("sheet of %.0f tokens, %d pages, best of %d runs\n", tokens, pdfPages, kRuns);
  std::printf("time per token: %.3f ms (limit %.1f ms, ratio %.2f)\n", msPerToken, kMsLimit,
              msPerToken / kMsLimit);
  std::printf("PDF size per token: %.2f KB (limit %.1f KB, ratio %.2f)\n", kbPerToken, kKbLimit,
              kbPerToken / kKbLimit);
  const double msPerPage = bestPng / pngPages;
  constexpr double kPngMsLimit = 20.0;
  std::printf("PNG time per page: %.1f ms (limit %.0f ms, ratio %.2f)\n", msPerPage, kPngMsLimit,
              msPerPage / kPngMsLimit);
  return 0;
}
