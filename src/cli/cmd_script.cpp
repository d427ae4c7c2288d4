// Headless configuration: settings (every control of the sheet) and set (assignments run as the
// user's actions on the sheet's view-models). The rules all live in the editor; this file only
// parses arguments and prints.
#include <CLI/CLI.hpp>
#include <memory>

#include "cli/cli.h"
#include "editor/script.h"
#include "shell/settings_file.h"

namespace veltrix::cli {

namespace {

// Builds one object per page with its caption and controls; each control carries its path, name,
// caption, kind, value and both flags, and only combo controls add their item list.
void printJson(std::ostream& out, const std::vector<editor::ListedPage>& pages) {
  Json all = Json::array();
  for (const auto& page : pages) {
    Json controls = Json::array();
    for (const auto& c : page.controls) {
      Json control = {{"path", c.path},      {"name", c.name},   {"caption", c.caption},
                      {"kind", c.kind},      {"value", c.value}, {"enabled", c.enabled},
                      {"visible", c.visible}};
      if (c.kind == "combo") control["items"] = c.items;
      controls.push_back(std::move(control));
    }
    all.push_back({{"page", page.caption}, {"controls", std::move(controls)}});
  }
  out << jsonText(all, 2) << "\n";
}

// The script status values serve directly as the process exit codes.
int exitOf(editor::ScriptStatus s) { return static_cast<int>(s); }

// Notes go to stderr even when the script succeeded; only a failure prints the message and sets
// the exit code from its status.
void report(Context& ctx, const editor::ScriptResult& r) {
  for (const auto& note : r.notes) ctx.err << note << "\n";
  if (r.ok()) return;
  ctx.err << "Error: " << r.message << "\n";
  ctx.exitCode = exitOf(r.status);
}

}  // namespace

void addScriptCommands(CLI::App& app, Context& ctx) {
  struct SettingsArgs {
    std::string path, page;
    bool json = false, changed = false;
  };
  auto sa = std::make_shared<SettingsArgs>();
  auto* settings = app.add_subcommand(
      "settings", "List every control of the settings sheet's pages and dialogs");
  settings->add_option("PATH", sa->path, "Settings file")->required();
  settings->add_option("--page", sa->page, "Only this page (its tab caption)");
  // Because --changed excludes --json, the recipe output is plain lines in every case.
  auto* json = settings->add_flag("--json", sa->json, "A list of pages with their controls");
  settings
      ->add_flag("--changed", sa->changed,
                 "The assignments that turn the factory settings into this file, as a recipe")
      ->excludes(json);
  settings->callback([&ctx, sa] {
    Document doc;
    if (!loadDocument(ctx, sa->path, doc)) return;
    // The recipe is printed one assignment per line and the page listing is skipped.
    if (sa->changed) {
      std::vector<std::string> lines;
      const auto r = editor::changedRecipe(doc, lines);
      if (!r.ok()) return report(ctx, r);
      for (const auto& line : lines) ctx.out << line << "\n";
      return;
    }
    std::vector<editor::ListedPage> pages;
    const auto r = editor::listSettings(doc, sa->page, pages);
    if (!r.ok()) return report(ctx, r);
    if (sa->json) return printJson(ctx.out, pages);
    // Text form: "path = value", followed by (hidden) and (disabled) when those flags are false.
    for (const auto& p : pages)
      for (const auto& c : p.controls) {
        ctx.out << c.path << " = " << c.value;
        if (!c.visible) ctx.out << " (hidden)";
        if (!c.enabled) ctx.out << " (disabled)";
        ctx.out << "\n";
      }
  });

  struct SetArgs {
    std::string path, output, from;
    std::vector<std::string> assignments;
    bool force = false;
  };
  auto args = std::make_shared<SetArgs>();
  auto* set =
      app.add_subcommand("set", "Change settings as the settings sheet would, and save the file");
  set->add_option("PATH", args->path, "Settings file")->required();
  set->add_option("ASSIGNMENT", args->assignments,
                  "Page/[Dialog/]Control=VALUE, run in order after the recipe's");
  refuseEmptyName(set->add_option("-o,--output", args->output,
                                  "Save here instead (the model extension is added)"));
  set->add_option("--from", args->from, "Recipe: one assignment per line, # comments");
  // --yes sets ctx.yes directly rather than a field of SetArgs.
  set->add_flag("--yes", ctx.yes, "Answer Yes to every question");
  set->add_flag("--force", args->force,
                "Rewrite in place a file whose length no settings file of its model has");
  set->callback([&ctx, args] {
    // Written in place (no -o, or -o naming the file itself): locked from the read to the
    // write, so a second writer waits instead of undoing this change.
    const bool inPlace =
        args->output.empty() ||
        !refuseOutputOverInput(args->path,
                               withModelExtension(args->output, modelFromPath(args->path)));
    // The output is compared after the input's model extension is added, since -o gets that
    // extension; a separate output leaves the input unlocked and skips the odd-length check.
    SettingsFileLock lock(inPlace ? args->path : std::string());
    if (!lock.status()) return void(ctx.fail("Error", lock.status().message));
    Document doc;
    if (!loadDocument(ctx, args->path, doc)) return;
    if (inPlace && refuseOddLengthRewrite(ctx, args->path, doc, args->force)) return;
    std::vector<editor::Assignment> list;
    // Recipe lines come first and command-line assignments run after them; each argument is tagged
    // "argument N", counting from 1, so an error can point at it.
    if (!args->from.empty()) {
      std::string text;
      if (Status st = readWholeFile(args->from, text); !st)
        return void(ctx.fail("Error", st.message));
      if (auto r = editor::parseRecipe(text, args->from, list); !r.ok()) return report(ctx, r);
    }
    int n = 0;
    for (const auto& text : args->assignments) {
      editor::Assignment a;
      // A malformed argument stops the run before the script starts, with no file written.
      if (auto r = editor::parseAssignment(text, a); !r.ok()) return report(ctx, r);
      a.origin = "argument " + std::to_string(++n);
      list.push_back(std::move(a));
    }
    // Neither a recipe nor an argument gave anything to run, which is a usage error raised before
    // any prompt.
    if (list.empty()) {
      ctx.err << "Error: no assignment (PATH=VALUE or --from RECIPE)\n";
      ctx.exitCode = kUsage;
      return;
    }
    TerminalPrompter prompter(ctx);
    // runScript applies the list to doc in order; any failure returns before saving, so the file
    // is left as it was.
    const auto r = editor::runScript(doc, list, prompter);
    report(ctx, r);
    if (!r.ok()) return;
    // Without -o the document goes back to its own path; the path printed is doc.currentPath, the
    // file that was written.
    const Status st = args->output.empty() ? saveSettings(doc) : saveSettingsAs(doc, args->output);
    if (!st) return void(ctx.fail("Error", st.message));
    ctx.out << doc.currentPath << "\n";
  });
}

}  // namespace veltrix::cli
