// apply: bring scanners to wanted settings, writing only to those that differ. Each port reads
// first, compares what a download would send with what the scanner holds, and downloads and
// verifies only on a difference; --check never writes.
#include <CLI/CLI.hpp>
#include <memory>

#include "cli/cli.h"
#include "cli/port_args.h"
#include "device/compare.h"
#include "device/ports.h"
#include "device/session.h"
#include "editor/script.h"
#include "model/models.h"
#include "shell/settings_file.h"

namespace veltrix::cli {

namespace {

struct ApplyArgs {
  LineArgs line;
  std::string path, recipe, model, settings = "current";
  bool check = false, diff = false, noVerify = false;
};

Outcome readScanner(Document& doc, bool user, SessionEnv& env) {
  SessionRequest request;
  request.direction = Direction::Read;
  request.readUserDefined = user;
  return runDeviceSession(doc, request, env);
}

// The differences as `diff` prints them, and as pairs of one setting's values.
void describeDifferences(const Document& held, const Document& want, PortTask& task, bool lines) {
  Json pairs = Json::array();
  for (const auto& d : reportDifferences(held, want)) {
    if (lines) task.notes.push_back((d.inFirst ? "- " : "+ ") + sectionPath(d.path) + d.text);
    const auto colon = d.text.find(" : ");
    const std::string path =
        sectionPath(d.path) + (colon == std::string::npos ? d.text : d.text.substr(0, colon));
    const std::string value = colon == std::string::npos ? "" : d.text.substr(colon + 3);
    // The scanner's line comes first; the wanted line of the same setting completes it.
    if (!d.inFirst && !pairs.empty() && pairs.back()["path"] == path &&
        pairs.back()["after"].is_null())
      pairs.back()["after"] = value;
    else
      pairs.push_back(Json{{"path", path},
                           {"before", d.inFirst ? Json(value) : Json(nullptr)},
                           {"after", d.inFirst ? Json(nullptr) : Json(value)}});
  }
  task.extra["diff"] = std::move(pairs);
}

void fail(PortTask& task, const std::string& errorClass, const std::string& message) {
  task.row.outcome = Outcome::Failed;
  task.errorClass = errorClass;
  task.row.message = message;
}

// The session only learns that the scanner is not the file's model; asking which one it is
// costs a session, so only a port that failed that way pays for it.
void nameOtherModel(PortTask& task, int wanted) {
  if (task.row.outcome != Outcome::Failed || !task.messages) return;
  bool mismatch = false;
  for (const auto& m : *task.messages) mismatch |= m.find(msg::kTypeMismatch) != std::string::npos;
  if (!mismatch) return;
  ScannerIdentity who;
  if (identifyScanner(task.env, who) != Outcome::Done) return;
  task.row.firmware = who.firmwareVersion;
  fail(task, "model-mismatch",
       std::string(msg::kReadCaption) + ": " + msg::kTypeMismatch + " (the scanner is " +
           (who.modelId ? displayName(who.modelId) : "\"" + who.modelName + "\"") +
           ", the settings are for " + displayName(wanted) + ")");
}

void applyToPort(const ApplyArgs& args, const Document& file,
                 const std::vector<editor::Assignment>& recipe, SessionKind kind, PortTask& task) {
  PortRun& row = task.row;
  row.model = displayName(file.modelId);
  const bool user = kind == SessionKind::UserDefined;

  // What the scanner holds. A settings file is compared on a copy of itself, so that what a
  // read does not transfer stays equal; a recipe starts from what the scanner holds.
  task.phase("read");
  Document held = file;
  row.outcome = readScanner(held, user, task.env);
  row.firmware = held.firmwareVersion;
  if (row.outcome != Outcome::Done) return nameOtherModel(task, file.modelId);
  Document heldUser;
  if (kind == SessionKind::Both) {
    heldUser = held;
    row.outcome = readScanner(heldUser, true, task.env);
    if (row.outcome != Outcome::Done) return;
  }

  Document want = recipe.empty() ? file : held;
  want.firmwareVersion = held.firmwareVersion;
  if (!recipe.empty()) {
    const editor::ScriptResult r = editor::runScript(want, recipe, task.env.prompter);
    if (!r.ok()) return fail(task, "refused-setting", r.message);
  }

  task.phase("compare");
  bool differs = compareDownload(want, held).differs();
  if (kind == SessionKind::Both) differs = differs || compareDownload(want, heldUser).differs();
  describeDifferences(held, want, task, args.diff);
  if (!differs) {
    row.result = "unchanged";
    return;
  }
  if (args.check) {
    row.result = kWouldChange;
    return;
  }

  task.phase("download");
  SessionRequest request;
  request.direction = Direction::Download;
  request.kind = kind;
  Document sent = want;  // the download writes its checksums and the scanner's flags into it
  row.outcome = runDeviceSession(sent, request, task.env);
  if (row.outcome != Outcome::Done) return;  // never "changed": the scanner may hold half of it
  task.changed = true;
  row.result = "changed";
  if (args.noVerify) return;

  task.phase("verify");
  for (bool back : {false, true}) {
    if (back ? kind == SessionKind::Current : kind == SessionKind::UserDefined) continue;
    Document now = sent;
    row.outcome = readScanner(now, back, task.env);
    if (row.outcome != Outcome::Done) return;
    const DownloadComparison c = compareDownload(sent, now);
    if (c.differs())
      return fail(task, "verify-failed",
                  "Verify: " + std::string(back ? "user-defined " : "") +
                      (c.blockBytes.empty()
                           ? "the multicode regions differ"
                           : std::to_string(c.blockBytes.size()) + " byte(s) differ, first at " +
                                 std::to_string(c.blockBytes.front())));
  }
}

}  // namespace

void addApplyCommands(CLI::App& app, Context& ctx) {
  auto args = std::make_shared<ApplyArgs>();
  auto* apply = app.add_subcommand(
      "apply", "Bring scanners to a settings file or recipe, writing only where they differ");
  apply->add_option("PATH", args->path, "Settings file: the whole block (replaced)");
  auto* from = apply->add_option(
      "--from", args->recipe,
      "Recipe (PATH=VALUE lines, as settings --changed prints) applied on top of what each "
      "scanner holds (merged)");
  apply->add_option("--model", args->model, "Scanner model of the recipe, e.g. RX05")->needs(from);
  addFleetLineOptions(apply, args->line);
  apply->add_option("--settings", args->settings, "current, user or both")
      ->check(CLI::IsMember({"current", "user", "both"}))
      ->capture_default_str();
  apply->add_flag("--check", args->check, "Read and compare only; never write");
  apply->add_flag("--diff", args->diff, "Show the report lines that differ, per port");
  apply->add_flag("--no-verify", args->noVerify, "Do not read the settings back after a download");
  apply->add_flag("--yes", ctx.yes, "Answer Yes to the retry question (up to --retries times)");
  apply->callback([&ctx, args] {
    if (args->path.empty() == args->recipe.empty())
      return void(usage(ctx, "give a settings file or --from RECIPE with --model"));
    Document file;
    std::vector<editor::Assignment> recipe;
    if (!args->recipe.empty()) {
      if (args->model.empty()) return void(usage(ctx, "--from needs --model"));
      const int id = parseModel(ctx, args->model);
      if (id == 0) return void(ctx.exitCode = kUsage);
      file.selectModel(id);
      std::string text;
      if (Status st = readWholeFile(args->recipe, text); !st)
        return void(ctx.fail("Error", st.message));
      if (auto r = editor::parseRecipe(text, args->recipe, recipe); !r.ok()) {
        ctx.err << "Error: " << r.message << "\n";
        ctx.exitCode = static_cast<int>(r.status);
        return;
      }
      if (recipe.empty()) return void(usage(ctx, args->recipe + " holds no assignment"));
    } else if (!loadDocument(ctx, args->path, file)) {
      return;
    }
    const SessionKind kind = args->settings == "user"   ? SessionKind::UserDefined
                             : args->settings == "both" ? SessionKind::Both
                                                        : SessionKind::Current;
    if (kind != SessionKind::Current && comTemplateFor(file.modelId) == ComTemplate::Plain)
      return void(
          usage(ctx, std::string(modelName(file.modelId)) + " keeps no user-defined settings"));
    if (!collectPorts(ctx, args->line)) return;
    runFleet(ctx, args->line,
             [&](PortTask& task) { applyToPort(*args, file, recipe, kind, task); });
  });
}

}  // namespace veltrix::cli
