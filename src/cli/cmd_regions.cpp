// veltrix regions: the ten multicode regions of a settings file, listed and edited through the
// rules of the "Multicode Settings" dialog.
#include <CLI/CLI.hpp>
#include <cstdio>

#include "cli/cli.h"
#include "editor/multicode_dialog.h"
#include "model/caps.h"
#include "model/models.h"
#include "shell/settings_file.h"

namespace veltrix::cli {

namespace {

using editor::MulticodeDialog;

// One --set after parsing: row is the 0-based region, edges are left, top, right and bottom in
// percent in that order, and an empty code type later selects entry 0 of the dialog's list.
struct RegionEdit {
  int row = 0;  // 0-9
  int edges[4] = {};
  std::string codeType;  // empty: none
};

// Accepts only one to three decimal digits, so no sign, space or overflow reaches std::stoi; the
// value must then lie in [low, high], and out is written even when that range check fails.
bool parseNumber(const std::string& s, int low, int high, int& out) {
  if (s.empty() || s.size() > 3 || s.find_first_not_of("0123456789") != std::string::npos)
    return false;
  out = std::stoi(s);
  return out >= low && out <= high;
}

// "K=LEFT,TOP,RIGHT,BOTTOM[,CODE TYPE]"; the code type is the rest after the fourth comma.
bool parseSet(const std::string& text, RegionEdit& out) {
  // Worked example: "3=10,20,90,80,Name" gives row 2, edges 10, 20, 90, 80 and code type "Name";
  // "3=10,20,90,80" or a trailing comma after the fourth edge leaves the code type empty. Fewer
  // than four edges fails at the missing comma.
  const auto eq = text.find('=');
  if (eq == std::string::npos || !parseNumber(text.substr(0, eq), 1, 10, out.row)) return false;
  --out.row;
  std::size_t at = eq + 1;
  for (int i = 0; i < 4; ++i) {
    std::size_t comma = text.find(',', at);
    const bool last = i == 3;
    if (comma == std::string::npos && !last) return false;
    const std::string part = text.substr(at, comma == std::string::npos ? comma : comma - at);
    if (!parseNumber(part, 0, 100, out.edges[i])) return false;
    at = comma == std::string::npos ? text.size() : comma + 1;
    if (last && comma != std::string::npos) out.codeType = text.substr(at);
  }
  return true;
}

// What keeps the edges from being a region: empty when they are all 0 or Left < Right and
// Top < Bottom. The dialog only says that something is wrong; a command line can say what.
std::string rectangleProblem(const RegionEdit& e) {
  const int left = e.edges[0], top = e.edges[1], right = e.edges[2], bottom = e.edges[3];
  // For left 50, right 20, top 10, bottom 90 the result is "left 50 is not less than right 20";
  // when both pairs fail, the two reasons are joined with ", and ".
  if (left == 0 && top == 0 && right == 0 && bottom == 0) return {};
  std::string why;
  if (left >= right)
    why = "left " + std::to_string(left) + " is not less than right " + std::to_string(right);
  if (top >= bottom)
    why += (why.empty() ? "" : ", and ") +
           ("top " + std::to_string(top) + " is not less than bottom " + std::to_string(bottom));
  return why;
}

// Reads the cells back from the dialog's grid, with columns 1 to 4 the edges and column 5 the code
// type, padded to the header's widths; trailing spaces are cut so a row with no code type ends at
// its last edge.
void printRegions(std::ostream& out, const MulticodeDialog& d) {
  out << "Region  Left  Top  Right  Bottom  Code Type\n";
  for (int k = 0; k < editor::kMulticodeRegions; ++k) {
    char line[128];
    std::snprintf(line, sizeof line, "%6d  %4s  %3s  %5s  %6s  ", k + 1, d.gridCell(k, 1).c_str(),
                  d.gridCell(k, 2).c_str(), d.gridCell(k, 3).c_str(), d.gridCell(k, 4).c_str());
    std::string text = line + d.gridCell(k, 5);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    out << text << "\n";
  }
}

}  // namespace

void addRegionsCommands(CLI::App& app, Context& ctx) {
  struct Args {
    std::string path;
    std::vector<std::string> sets;
    std::vector<int> clears;
    bool force = false;
  };
  auto args = std::make_shared<Args>();
  auto* cmd = app.add_subcommand(
      "regions", "List or edit the multicode regions of a settings file (clears, then sets)");
  cmd->add_option("PATH", args->path, "Settings file")->required();
  cmd->add_option("--set", args->sets,
                  "Region K (1-10): edges in percent and an optional code type name or number")
      ->type_name("K=LEFT,TOP,RIGHT,BOTTOM[,CODE TYPE]");
  cmd->add_option("--clear", args->clears, "Empty region K")->check(CLI::Range(1, 10));
  cmd->add_flag("--force", args->force,
                "Rewrite a file whose length no settings file of its model has");
  // The options live in a shared Args owned by the callback, because this function returns before
  // parsing happens; ctx is held by reference and must outlive the app.
  cmd->callback([&ctx, args] {
    // Every --set is checked before the file is locked or read, and the first bad one ends the run
    // with kUsage and nothing written.
    std::vector<RegionEdit> edits;
    for (const std::string& s : args->sets) {
      RegionEdit e;
      if (!parseSet(s, e) ||
          (!e.codeType.empty() && editor::multicodeCodeTypeIndex(e.codeType) < 0)) {
        ctx.fail("Error", "bad region \"" + s + "\" (K=LEFT,TOP,RIGHT,BOTTOM[,CODE TYPE])");
        ctx.exitCode = kUsage;
        return;
      }
      if (const std::string why = rectangleProblem(e); !why.empty()) {
        ctx.fail("Error", "region " + std::to_string(e.row + 1) + ": " + why +
                              " (edges are all 0, or LEFT < RIGHT and TOP < BOTTOM)");
        ctx.exitCode = kUsage;
        return;
      }
      edits.push_back(e);
    }
    // Only an edit locks the file, checks its length and needs a model with regions; a plain
    // listing passes an empty string to the lock and prints whatever the file holds.
    const bool editing = !edits.empty() || !args->clears.empty();
    SettingsFileLock lock(editing ? args->path : std::string());  // read to write, in place
    if (!lock.status()) return void(ctx.fail("Error", lock.status().message));
    Document doc;
    if (!loadDocument(ctx, args->path, doc)) return;
    if (editing && refuseOddLengthRewrite(ctx, args->path, doc, args->force)) return;
    if (editing && !caps::multicode.contains(doc.modelId))
      return void(ctx.fail("Error", displayName(doc.modelId) + " has no multicode regions"));

    TerminalPrompter prompter(ctx);
    MulticodeDialog dialog(doc, prompter);
    // Clears run before sets, so a region named by both ends with the set values; K arrives
    // 1-based from the command line.
    for (int k : args->clears) {
      dialog.choose(k - 1);
      dialog.clear();
    }
    const char* names[] = {"left", "top", "right", "bottom"};
    for (const RegionEdit& e : edits) {
      dialog.choose(e.row);
      // The edges go in as text through the dialog's own fields, so the dialog's rules decide what
      // modify accepts.
      for (int i = 0; i < 4; ++i) dialog.setText(names[i], std::to_string(e.edges[i]));
      dialog.select("codeType",
                    e.codeType.empty() ? 0 : editor::multicodeCodeTypeIndex(e.codeType));
      // The rule's message is already on stderr.
      if (!dialog.modify()) return void(ctx.exitCode = kFailed);
    }
    // A failed modify has already returned, leaving the file as read; accept commits the dialog
    // into doc before saveSettings writes it.
    if (editing) {
      dialog.accept();
      Status st = saveSettings(doc);
      if (!st) return void(ctx.fail("Error", st.message));
    }
    // Printed from the dialog after the edits, so it shows the result that was saved.
    printRegions(ctx.out, dialog);
  });
}

}  // namespace veltrix::cli
