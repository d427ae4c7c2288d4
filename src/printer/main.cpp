// sheetwright: prints a Barcode.prn configuration sheet.
//   sheetwright Barcode.prn [-o sheet.pdf] [--png DIR] [--paper a4|letter] [--print] [--view]
// With neither -o nor --png the PDF goes beside the input and opens in the desktop's viewer;
// --view opens it also when -o names it.
#include <QGuiApplication>
#include <QProcess>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "base/files.h"
#include "printer/prn_format.h"
#include "printer/render.h"
#include "veltrix_version.h"

namespace {

constexpr const char* kUsage =
    "usage: sheetwright Barcode.prn [-o sheet.pdf] [--png DIR] [--paper a4|letter] [--print] "
    "[--view]\n";

constexpr const char* kHelp =
    "Renders a Barcode.prn configuration sheet, as `veltrix sheet` and the Veltrix window write\n"
    "it, into a PDF with real barcodes, PNG pages, or paper.\n"
    "\n"
    "  -o, --output FILE      write the PDF to FILE\n"
    "  --png DIR              write one PNG per page into DIR\n"
    "  --paper a4|letter      the paper size (a4 unless told)\n"
    "  --print                send the sheet to the default printer\n"
    "  --view                 open the PDF in the desktop's viewer also when -o names it\n"
    "  -h, --help             show this help and exit\n"
    "  --version              show the version and exit\n"
    "\n"
    "With neither -o nor --png the PDF goes beside the input (sheet.prn -> sheet.pdf) and opens\n"
    "in the desktop's viewer.\n";

int usage(const std::string& why) {
  std::cerr << "sheetwright: " << why << "\n" << kUsage;
  return 2;
}

int fail(const std::string& why) {
  std::cerr << "sheetwright: " << why << "\n";
  return 1;
}

// Runs a program and waits for it. Returns its exit status, or -1 when it could not be started
// or crashed.
int run(const QString& program, const QStringList& args) {
  const int code = QProcess::execute(program, args);
  return code < 0 ? -1 : code;
}

// The desktop's own viewer. Pages are drawn on the offscreen platform, whose services open
// nothing, so the desktop's opener is started directly.
bool openInViewer(const QString& file) {
#if defined(Q_OS_WIN)
  return QProcess::startDetached("cmd", {"/c", "start", "", file});
#elif defined(Q_OS_MACOS)
  return QProcess::startDetached("open", {file});
#else
  return QProcess::startDetached("xdg-open", {file});
#endif
}

std::string besideInput(const std::string& input) {
  const auto slash = input.find_last_of('/');
  const auto dot = input.find_last_of('.');
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
    return input.substr(0, dot) + ".pdf";
  return input + ".pdf";
}

}  // namespace

int main(int argc, char** argv) {
  std::string input, output, pngDir;
  sheetwright::Paper paper = sheetwright::Paper::A4;
  bool print = false, viewAsked = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&](std::string& into) {
      if (i + 1 >= argc) return false;
      into = argv[++i];
      return true;
    };
    if (a == "-o" || a == "--output") {
      if (!value(output)) return usage("-o needs a file name");
    } else if (a == "--png") {
      if (!value(pngDir)) return usage("--png needs a folder");
    } else if (a == "--paper") {
      std::string p;
      if (!value(p)) return usage("--paper needs a4 or letter");
      if (p == "a4")
        paper = sheetwright::Paper::A4;
      else if (p == "letter")
        paper = sheetwright::Paper::Letter;
      else
        return usage("unknown paper \"" + p + "\"");
    } else if (a == "--print") {
      print = true;
    } else if (a == "--view") {
      viewAsked = true;
    } else if (a == "-h" || a == "--help") {
      std::cout << kUsage << kHelp;
      return 0;
    } else if (a == "--version") {
      std::cout << "sheetwright (Veltrix) " << VELTRIX_VERSION << "\n";
      return 0;
    } else if (!a.empty() && a[0] == '-') {
      return usage("unknown option " + a);
    } else if (input.empty()) {
      input = a;
    } else {
      return usage("more than one input file");
    }
  }
  if (input.empty()) return usage("no input file");

  // A sheet of every setting of the largest block is some tens of kilobytes; anything near the
  // limit is not a configuration sheet, and a device or FIFO is refused before it is read.
  std::string text;
  if (auto st = veltrix::readFileLimited(input, sheetwright::kMaxSheetBytes, text); !st)
    return fail(st.message);
  const veltrix::Result<sheetwright::Sheet> parsed = sheetwright::parseSheet(text);
  if (!parsed) return fail(input + ":" + parsed.message());

  // Pages are drawn off screen: no window is ever shown.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);

  const bool view = viewAsked || (output.empty() && pngDir.empty());
  if (output.empty() && (view || print)) output = besideInput(input);
  // The PDF never replaces the sheet it is drawn from (nor does a page, checked as it is
  // written).
  if (auto st = veltrix::refuseOutputOverInput(input, output); !output.empty() && !st)
    return usage(st.message);
  if (!pngDir.empty()) {
    const auto r = sheetwright::renderPng(*parsed, pngDir, paper, input);
    if (!r) return fail(input + ": " + r.message());
  }
  if (!output.empty()) {
    const auto r = sheetwright::renderPdf(*parsed, output, paper);
    if (!r) return fail(input + ": " + r.message());
  }
  if (print && run("lp", {QString::fromStdString(output)}) != 0)
    return fail(output + ": lp could not print it");
  if (view && !openInViewer(QString::fromStdString(output)))
    return fail(output + ": written, but no viewer could be started");
  return 0;
}
