// veltrix sheet: the configuration sheet of a settings file, and optionally its PDF.
#include <CLI/CLI.hpp>
#include <climits>
#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include "base/files.h"
#include "base/os_process.h"
#include "cli/cli.h"
#include "editor/print_form.h"
#include "model/models.h"
#include "sheet/config_sheet.h"
#include "sheet/print_options.h"

extern char** environ;

namespace veltrix::cli {

namespace {

struct SheetArgs {
  std::vector<std::string> paths;
  std::string path;  // the one file runSheet works on
  std::string output = sheet::kSheetFileName;
  std::string title;
  std::string render;
  bool twoD = false;
  bool numbered = false;
  bool yes = false;
};

// The printer program ships beside the veltrix executable.
std::string printerPath() {
  const std::string dir = os::programDir();
  return dir.empty() ? dir : dir + os::programFile(sheet::kPrinterProgram);
}

// Runs the printer and waits; -1 when it cannot be started.
int runPrinter(const std::string& program, const std::string& prn, const std::string& pdf) {
  return os::runAndWait({program, prn, "-o", pdf});
}

void runSheet(Context& ctx, const SheetArgs& a) {
  if (a.yes) ctx.yes = true;
  // Neither the sheet nor its PDF may replace the settings file, nor the PDF the sheet.
  for (const auto& [in, out] :
       {std::pair{a.path, a.output}, std::pair{a.path, a.render}, std::pair{a.output, a.render}})
    if (Status st = out.empty() ? Status::done() : refuseOutputOverInput(in, out); !st) {
      ctx.err << "Error: " << st.message << "\n";
      ctx.exitCode = kUsage;
      return;
    }
  Document doc;
  if (!loadDocument(ctx, a.path, doc)) return;
  // One encoding for the sheet whichever front end wrote it: the GUI's 8-bit text.
  const std::string title = sheet::sheetTextFromUtf8(a.title);
  if (title.size() > sheet::kMaxTitleLength || title.find_first_of("\r\n") != std::string::npos) {
    ctx.err << "Error: the title is one line of at most 80 characters\n";
    ctx.exitCode = kUsage;
    return;
  }
  // The options act on the print dialog as a user would.
  sheet::PrintOptions options;
  editor::PrintForm dialog(doc, options);
  dialog.setText("title", a.title);
  if (a.twoD) {
    if (dialog.control("barcodeType").items.size() < 2) {
      ctx.err << "Error: " << modelName(doc.modelId) << " sheets are printed as 1D barcodes only\n";
      ctx.exitCode = kUsage;
      return;
    }
    dialog.select("barcodeType", 1);
  } else if (!dialog.control("barcodeType").enabled) {
    ctx.err << "Note: in Multicode scanning mode the sheet is one 2D barcode\n";
  }
  if (a.numbered && !dialog.control("sequence").visible)
    ctx.err << "Note: sequence numbers are printed on 1D sheets only\n";
  dialog.setChecked("sequence", a.numbered);

  TerminalPrompter prompter(ctx);
  const Outcome outcome = sheet::writeConfigurationSheet(doc, dialog.choice(), a.output, prompter);
  if (outcome == Outcome::Cancelled) {
    ctx.exitCode = kCancelled;
    return;
  }
  if (outcome == Outcome::Failed) {
    ctx.exitCode = kFailed;
    return;
  }
  ctx.out << a.output << "\n";
  if (a.render.empty()) return;
  const int rc = runPrinter(printerPath(), a.output, a.render);
  if (rc < 0) {
    ctx.fail("Error", sheet::kPrinterInvalidText);
    return;
  }
  if (rc != 0) {
    ctx.exitCode = kFailed;  // the printer has said why on stderr
    return;
  }
  ctx.out << a.render << "\n";
}

// Several files in one run write one sheet each into the folder -o names (made when missing),
// as FOLDER/NAME.prn after the settings file's name; --render names a folder for the PDFs too.
// A file that fails is said on stderr and the others still get their sheets.
void runSheets(Context& ctx, const SheetArgs& a, bool outputGiven) {
  namespace fs = std::filesystem;
  if (a.paths.size() == 1) {
    SheetArgs one = a;
    one.path = a.paths.front();
    runSheet(ctx, one);
    return;
  }
  if (!outputGiven) {
    ctx.err << "Error: several settings files need -o FOLDER for their sheets\n";
    ctx.exitCode = kUsage;
    return;
  }
  std::map<std::string, std::string> byName;
  for (const std::string& path : a.paths) {
    const std::string name = fs::path(path).stem().string();
    const auto [it, added] = byName.emplace(name, path);
    if (!added) {
      ctx.err << "Error: " << it->second << " and " << path << " would both be written as " << name
              << ".prn\n";
      ctx.exitCode = kUsage;
      return;
    }
  }
  for (const std::string& dir : {a.output, a.render}) {
    std::error_code ec;
    if (dir.empty() || fs::is_directory(dir) || fs::create_directories(dir, ec)) continue;
    ctx.fail("Error", "cannot create the folder " + dir + (ec ? " (" + ec.message() + ")" : ""));
    return;
  }
  int worst = kDone;
  for (const std::string& path : a.paths) {
    SheetArgs one = a;
    one.path = path;
    const std::string name = fs::path(path).stem().string();
    one.output = (fs::path(a.output) / (name + ".prn")).string();
    if (!a.render.empty()) one.render = (fs::path(a.render) / (name + ".pdf")).string();
    ctx.exitCode = kDone;
    runSheet(ctx, one);
    // A failure outweighs a sheet the user declined.
    if (ctx.exitCode == kFailed || worst == kDone) worst = ctx.exitCode;
  }
  ctx.exitCode = worst;
}

}  // namespace

void addSheetCommands(CLI::App& app, Context& ctx) {
  auto args = std::make_shared<SheetArgs>();
  auto* cmd = app.add_subcommand(
      "sheet", "Write the configuration sheet (setup barcodes of every changed setting)");
  cmd->add_option("PATH", args->paths, "Settings files")->required();
  auto* output = refuseEmptyName(cmd->add_option("-o,--output", args->output,
                                                 "Sheet file to write (for several settings "
                                                 "files: the folder for their NAME.prn sheets)"))
                     ->capture_default_str();
  cmd->add_option("--title", args->title, "Title printed on the sheet (at most 80 characters)");
  cmd->add_flag("--2d", args->twoD, "All settings in QR Codes (models with a 2D sheet)");
  cmd->add_flag("--numbered", args->numbered, "Sequence number in front of each setup barcode");
  cmd->add_flag("--yes", args->yes, "Answer Yes to \"Set to scanner's default settings?\"");
  refuseEmptyName(cmd->add_option("--render", args->render,
                                  "Also render the sheet to this PDF with sheetwright (for several "
                                  "settings files: the folder for their NAME.pdf)"));
  cmd->callback([&ctx, args, output] { runSheets(ctx, *args, output->count() > 0); });
}

}  // namespace veltrix::cli
