// Commands of the device tools: scanner clock, keyboard table, memory data.
#include <CLI/CLI.hpp>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "base/os_time.h"
#include "cli/cli.h"
#include "cli/port_args.h"
#include "device/link.h"
#include "model/caps.h"
#include "model/models.h"
#include "tools/keyboard_table.h"
#include "tools/memory_dialog.h"
#include "tools/memory_reader.h"
#include "tools/rtc.h"

namespace veltrix::cli {

namespace {

// A model of the set, or a usage error naming what the model lacks.
int modelWith(Context& ctx, const std::string& name, ModelSet set, const std::string& lacks) {
  // Returns 0 for no usable model: either parseModel rejected the name or the model lies outside
  // set, the latter reported as a usage error naming lacks.
  const int id = parseModel(ctx, name);
  if (id == 0) return 0;
  if (!set.contains(id)) {
    usage(ctx, name + " has no " + lacks);
    return 0;
  }
  return id;
}

// "YYYY-MM-DD HH:MM:SS", or the computer's local time when empty.
bool parseTime(const std::string& text, DateTime& out) {
  // The local time is converted from struct tm's conventions: years counted from 1900 and months
  // from 0.
  if (text.empty()) {
    const std::time_t now = std::time(nullptr);
    const std::tm tm = os::localTime(now);
    out = {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
    return true;
  }
  char tail = 0;
  // The trailing %c catches any text after the seconds; sscanf then fills seven fields instead of
  // six, and the time is refused.
  if (std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%d%c", &out.year, &out.month, &out.day, &out.hour,
                  &out.minute, &out.second, &tail) != 6)
    return false;
  // Each field is range-checked, the day against the length of that month in that year and the
  // year against the clock dialog's limits.
  return out.year >= RtcDialogModel::kMinYear && out.year <= RtcDialogModel::kMaxYear &&
         out.month >= 1 && out.month <= 12 && out.day >= 1 &&
         out.day <= daysInMonth(out.year, out.month) && out.hour >= 0 && out.hour <= 23 &&
         out.minute >= 0 && out.minute <= 59 && out.second >= 0 && out.second <= 59;
}

// Preview lines go to stdout as they complete; the status to stderr.
class TerminalWatcher final : public MemoryWatcher {
 public:
  explicit TerminalWatcher(Context& ctx, bool quiet) : ctx_(ctx), quiet_(quiet) {}
  // Preview text is dropped here; only status lines are printed, to stderr, and none at all under
  // --quiet.
  void preview(const std::string&) override {}
  void status(const std::string& text) override {
    if (!quiet_) ctx_.err << text << "\n";
  }

 private:
  Context& ctx_;
  bool quiet_;
};

}  // namespace

void addToolCommands(CLI::App& app, Context& ctx) {
  // rtc
  struct RtcArgs {
    LineArgs line;
    std::string model, time;
  };
  auto rtcArgs = std::make_shared<RtcArgs>();
  auto* rtc = app.add_subcommand("rtc", "Set the scanner's clock");
  // Each tool takes the shared line options for reaching the scanner, then a required model that
  // modelWith checks against that tool's capability set.
  addLineOptions(rtc, rtcArgs->line);
  rtc->add_option("--model", rtcArgs->model,
                  "Scanner model (" + modelNames(caps::dateTimeStamp) + ")")
      ->required();
  rtc->add_option("--time", rtcArgs->time, "\"YYYY-MM-DD HH:MM:SS\" (default: now)");
  // The model and time are checked before makeDevice, so bad input never opens the line.
  rtc->callback([&ctx, rtcArgs] {
    const int id = modelWith(ctx, rtcArgs->model, caps::dateTimeStamp, "clock");
    if (id == 0) return;
    DateTime t;
    if (!parseTime(rtcArgs->time, t))
      return void(usage(ctx, "--time wants a valid \"YYYY-MM-DD HH:MM:SS\" from 2000 to 2040"));
    auto d = makeDevice(ctx, rtcArgs->line);
    if (!d) return;
    const Outcome r = d->runTool(
        id, clockSession(rtcCommand(t.year, t.month, t.day, t.hour, t.minute, t.second)));
    finish(ctx, r);
    // The time shown is the one sent, zero-padded; nothing is printed unless the tool ended with
    // Done.
    if (r == Outcome::Done) {
      char shown[32];
      std::snprintf(shown, sizeof shown, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day,
                    t.hour, t.minute, t.second);
      ctx.out << "Clock set to " << shown << "\n";
    }
  });

  // keyboard-table
  struct TableArgs {
    LineArgs line;
    std::string model, path;
  };
  auto tableArgs = std::make_shared<TableArgs>();
  auto* table = app.add_subcommand("keyboard-table", "Download a user-defined keyboard table");
  table->add_option("FILE", tableArgs->path, "Keyboard table file (*.kbt)")->required();
  addLineOptions(table, tableArgs->line);
  table
      ->add_option("--model", tableArgs->model,
                   "Scanner model (" + modelNames(caps::keyboardTableDownload) + ")")
      ->required();
  table->callback([&ctx, tableArgs] {
    const int id = modelWith(ctx, tableArgs->model, caps::keyboardTableDownload,
                             "user-defined keyboard table");
    if (id == 0) return;
    const Result<std::string> kbt = loadKeyboardTable(tableArgs->path);
    // A missing table file is reported under the caption Warning, any other load failure under
    // Error.
    if (!kbt)
      return void(
          ctx.fail(kbt.message() == kKeyboardTableMissing ? "Warning" : "Error", kbt.message()));
    auto d = makeDevice(ctx, tableArgs->line);
    if (!d) return;
    // The table's text is handed to the session as a byte range built from the loaded string's
    // iterators.
    finish(ctx, d->runTool(id, keyboardTableSession({kbt->begin(), kbt->end()})));
  });

  // memory
  struct MemoryArgs {
    LineArgs line;
    std::string model, output, autoDir, title;
    // Defaults come from kMemoryDataLimit and from the extraAfterGap of a default MemoryTiming.
    uint64_t maxBytes = kMemoryDataLimit;
    int64_t quietMs = MemoryTiming{}.extraAfterGap;
    bool append = false, quiet = false;
  };
  auto memArgs = std::make_shared<MemoryArgs>();
  auto* memory = app.add_subcommand("memory", "Collect the data a scanner kept in memory mode");
  addLineOptions(memory, memArgs->line);
  memory
      ->add_option("--model", memArgs->model, "Scanner model (" + modelNames(caps::bluetooth) + ")")
      ->required();
  auto* out =
      refuseEmptyName(memory->add_option("-o,--output", memArgs->output, "Text file to write"));
  auto* dir = refuseEmptyName(memory->add_option(
      "--auto-dir", memArgs->autoDir, "Folder for a file named by the date and time (UTC+8)"));
  // -o and --auto-dir exclude each other and --title needs --auto-dir; the rule that one of the
  // two must be given is checked in the callback.
  out->excludes(dir);
  memory->add_option("--title", memArgs->title, "File title before the date and time")->needs(dir);
  memory->add_flag("--append", memArgs->append, "Append to the file instead of replacing it");
  memory
      ->add_option("--max-bytes", memArgs->maxBytes,
                   "Stop when the data passes this many bytes (default 268435456)")
      ->check(CLI::PositiveNumber);
  // Over a network device server a pause of half a second is no end of data.
  memory
      ->add_option("--quiet-ms", memArgs->quietMs,
                   "The data has ended once the line stays quiet this many ms longer than the "
                   "scanner's own line interval (default 500); raise it for a slow network link")
      ->check(CLI::Range(int64_t{1}, int64_t{600000}));
  memory->add_flag("-q,--quiet", memArgs->quiet, "Do not print the status");
  memory->callback([&ctx, memArgs] {
    const int id = modelWith(ctx, memArgs->model, caps::bluetooth, "memory mode");
    if (id == 0) return;
    if (memArgs->output.empty() && memArgs->autoDir.empty())
      return void(usage(ctx, "give the file with -o or a folder with --auto-dir"));
    auto d = makeDevice(ctx, memArgs->line);
    if (!d) return;

    MemoryDialogModel dialog(".");
    // --append sets the write mode in both save modes; with --auto-dir the file is named by date
    // and time, with the title first when one is given.
    dialog.writeMode = memArgs->append ? MemoryDialogModel::WriteMode::Append
                                       : MemoryDialogModel::WriteMode::Overwrite;
    if (!memArgs->autoDir.empty()) {
      dialog.saveMode = MemoryDialogModel::SaveMode::AutoSave;
      dialog.directory = memArgs->autoDir;
      dialog.naming = memArgs->title.empty() ? MemoryDialogModel::Naming::Datetime
                                             : MemoryDialogModel::Naming::TitleDatetime;
      dialog.title = memArgs->title;
    } else {
      dialog.filePath = memArgs->output;
    }
    // prepare turns the chosen mode and the current time into the one target path that the reader
    // writes and the run prints.
    const Result<std::string> prepared = dialog.prepare(static_cast<int64_t>(std::time(nullptr)));
    if (!prepared) return void(ctx.fail("Error", prepared.message()));
    const std::string& target = prepared.value();

    MemoryPort link = openMemoryPort(d->links, d->settings, target);
    if (!link) return void(ctx.fail(link.failure.caption, link.failure.text));
    // The model's prompt goes to stderr before reading starts, unless --quiet is given.
    if (!memArgs->quiet) ctx.err << MemoryDialogModel::promptText(id) << "\n";

    // Ctrl+C and a polite kill alike stop the reader with what it got written out.
    MemoryReadResult r;
    {
      // The reader polls InterruptGuard::interrupted() through the lambda while the guard is
      // alive; the guard ends with this block, before the result is judged.
      InterruptGuard guard;
      MemoryReadRequest request = memoryReadRequest(id, target, memArgs->append,
                                                    [] { return InterruptGuard::interrupted(); });
      // The command-line values override the request's defaults: the byte cap and the extra quiet
      // time that marks the end of data.
      request.maxBytes = memArgs->maxBytes;
      request.timing.extraAfterGap = memArgs->quietMs;
      TerminalWatcher watcher(ctx, memArgs->quiet);
      r = readMemoryData(*link.link, d->clock, request, watcher);
    }

    if (r.outcome == Outcome::Failed) return void(ctx.fail("Error", r.message));
    // With no bytes read, an abort exits kCancelled and anything else kFailed; with data, the
    // target is printed and an abort still sets kCancelled.
    if (r.bytes == 0) {
      ctx.exitCode = r.aborted ? kCancelled : kFailed;
      return;
    }
    ctx.out << target << "\n";
    if (r.aborted) ctx.exitCode = kCancelled;
  });
}

}  // namespace veltrix::cli
