// Commands over settings files: models, new, info, dump.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdio>
#include <string_view>

#include "cli/cli.h"
#include "model/caps.h"
#include "shell/settings_file.h"

namespace veltrix::cli {

namespace {

// Joins with commas the names of every group whose model set includes this model, in kGroups
// order; "-" keeps the column from being blank when there is none.
std::string groupsOf(const ModelCaps& m) {
  std::string out;
  for (const auto& g : caps::kGroups)
    if (m.has(g.models)) out += (out.empty() ? "" : ",") + std::string(g.name);
  return out.empty() ? "-" : out;
}

// Gives the plain length first, then the extended-only and large-only lengths for models that
// default to those blocks; a length with both flags set is never shown. A model with only an
// extended default prints two numbers, "plain/extended".
std::string blockLengths(int id) {
  std::string s = std::to_string(blockLength(id, false, false));
  if (defaultExtendedBlock(id)) s += "/" + std::to_string(blockLength(id, true, false));
  if (defaultLargeBlock(id)) s += "/" + std::to_string(blockLength(id, false, true));
  return s;
}

void printModels(std::ostream& out) {
  out << "id  name  block    groups\n";
  for (const auto& m : modelTable()) {
    char line[64];
    // Fixed columns: the id right-aligned in 2, the name in 4, the lengths in 9, then the groups,
    // matching the header line above.
    std::snprintf(line, sizeof line, "%2d  %-4s  %-9s", m.id, m.name, blockLengths(m.id).c_str());
    out << line << groupsOf(m) << "\n";
  }
}

Json modelNameList(ModelSet set) {
  Json names = Json::array();
  for (const auto& m : modelTable())
    if (m.has(set)) names.push_back(m.name);
  return names;
}

Json modelsJson() {
  Json list = Json::array();
  for (const auto& m : modelTable()) {
    // Same order as blockLengths: the plain length is always first.
    Json lengths = Json::array({blockLength(m.id, false, false)});
    if (defaultExtendedBlock(m.id)) lengths.push_back(blockLength(m.id, true, false));
    if (defaultLargeBlock(m.id)) lengths.push_back(blockLength(m.id, false, true));
    Json groups = Json::array();
    for (const auto& g : caps::kGroups)
      if (m.has(g.models)) groups.push_back(g.name);
    list.push_back(
        {{"id", m.id}, {"name", m.name}, {"block_lengths", lengths}, {"groups", groups}});
  }
  return list;
}

Json capabilitiesJson() {
  Json list = Json::array();
  for (const auto& c : caps::kCapabilities)
    list.push_back({{"name", c.name}, {"models", modelNameList(c.models)}, {"gates", c.gates}});
  return list;
}

// One line per capability row, a column per model: "x" where the model has it.
void printCapabilityMatrix(std::ostream& out) {
  // The name column is as wide as the longest capability name or the heading, so the padding below
  // never goes negative.
  std::size_t width = std::string_view("capability").size();
  for (const auto& c : caps::kCapabilities)
    width = std::max(width, std::string_view(c.name).size());
  auto padded = [width](std::string_view text) {
    return std::string(text) + std::string(width - text.size(), ' ');
  };
  out << padded("capability");
  // Each heading is the model name without its first two characters, after one space, and each
  // cell is two spaces and a mark: for a four-character name such as "RX05", the heading " 05"
  // sits over its three-character cells.
  for (const auto& m : modelTable()) out << ' ' << std::string_view(m.name).substr(2);
  out << "\n";
  for (const auto& c : caps::kCapabilities) {
    out << padded(c.name);
    for (const auto& m : modelTable()) out << (m.has(c.models) ? "  x" : "  .");
    out << "\n";
  }
}

void hexDump(std::ostream& out, const uint8_t* p, int n) {
  char line[100];
  // Sixteen bytes per line after a four-digit hex offset; the last line is shorter when n is not a
  // multiple of 16, and an n of 0 prints nothing. At most 5 + 16 * 3 characters go into the
  // 100-byte buffer.
  for (int at = 0; at < n; at += 16) {
    int len = std::snprintf(line, sizeof line, "%04x:", at);
    for (int i = at; i < at + 16 && i < n; ++i)
      len += std::snprintf(line + len, sizeof line - static_cast<std::size_t>(len), " %02x", p[i]);
    out << line << "\n";
  }
}

}  // namespace

void addFileCommands(CLI::App& app, Context& ctx) {
  struct ModelsArgs {
    bool caps = false, json = false;
  };
  auto modelsArgs = std::make_shared<ModelsArgs>();
  auto* models = app.add_subcommand("models", "List the scanner models and what they offer");
  models->add_flag("--caps", modelsArgs->caps,
                   "Every capability row: which models have it (one line each, a column per "
                   "model), with --json also what it gates");
  models->add_flag("--json", modelsArgs->json, "As JSON");
  models->callback([&ctx, modelsArgs] {
    // --json wins over the text forms: with --caps it gives the capability list, otherwise the
    // model list, indented by 2.
    if (modelsArgs->json)
      ctx.out << jsonText(modelsArgs->caps ? capabilitiesJson() : modelsJson(), 2) << "\n";
    else if (modelsArgs->caps)
      printCapabilityMatrix(ctx.out);
    else
      printModels(ctx.out);
  });

  struct NewArgs {
    std::string model, output;
    bool extended = false, noExtended = false, large = false, noLarge = false;
  };
  auto args = std::make_shared<NewArgs>();
  auto* create =
      app.add_subcommand("new", "Write a settings file holding a model's factory settings");
  create->add_option("MODEL", args->model, "Scanner model, e.g. RX05")->required();
  refuseEmptyName(create->add_option("-o,--output", args->output,
                                     "File to write (the model extension is added)"))
      ->required();
  // Each flag excludes its opposite; giving neither keeps the default that selectModel chose for
  // the model.
  auto* ext = create->add_flag("--extended", args->extended, "With the driver-licence area");
  create->add_flag("--no-extended", args->noExtended, "Without the driver-licence area")
      ->excludes(ext);
  auto* large = create->add_flag("--large", args->large,
                                 "With the large block (" + modelNames(caps::largeBlock) + ")");
  create->add_flag("--no-large", args->noLarge, "Without the large block")->excludes(large);
  create->callback([&ctx, args] {
    const int id = parseModel(ctx, args->model);
    if (id == 0) return;
    Document doc;
    doc.selectModel(id);
    // Either flag is refused for a model that has no such area, --no-extended included.
    if (args->extended || args->noExtended) {
      if (!defaultExtendedBlock(id))
        return void(ctx.fail("Error", args->model + " has no driver-licence area"));
      // Set straight from --extended, so --no-extended gives false.
      doc.extendedBlock = args->extended;
    }
    if (args->large || args->noLarge) {
      if (!defaultLargeBlock(id))
        return void(ctx.fail("Error", args->model + " has no large block"));
      doc.largeBlock = args->large;
    }
    Status st = saveSettingsAs(doc, args->output);
    if (!st) return void(ctx.fail("Error", st.message));
    ctx.out << doc.currentPath << "\n";
  });

  auto path = std::make_shared<std::string>();
  auto* info = app.add_subcommand("info", "Describe a settings file");
  info->add_option("PATH", *path, "Settings file")->required();
  info->callback([&ctx, path] {
    Document doc;
    if (!loadDocument(ctx, *path, doc)) return;
    // The file length comes from checking the file on disk, apart from the block length of the
    // loaded document.
    ctx.out << "model: " << displayName(doc.modelId) << "\n"
            << "extended block: " << (doc.extendedBlock ? "yes" : "no") << "\n"
            << "large block: " << (doc.largeBlock ? "yes" : "no") << "\n"
            << "block length: " << doc.blockLength() << "\n"
            << "file length: " << checkSettingsLength(*path, doc.modelId).length << "\n"
            << "bytes differing from defaults: " << doc.differingBytes() << "\n";
  });

  auto dumpPath = std::make_shared<std::string>();
  auto* dump = app.add_subcommand("dump", "Hex dump of a settings file's block and regions");
  dump->add_option("PATH", *dumpPath, "Settings file")->required();
  dump->callback([&ctx, dumpPath] {
    Document doc;
    if (!loadDocument(ctx, *dumpPath, doc)) return;
    ctx.out << "block (" << doc.blockLength() << " bytes)\n";
    hexDump(ctx.out, doc.block.data(), doc.blockLength());
    ctx.out << "regions (" << kExtraBlockSize << " bytes)\n";
    // The regions are always dumped at the fixed kExtraBlockSize, whatever the model.
    hexDump(ctx.out, doc.extra.data(), static_cast<int>(kExtraBlockSize));
  });
}

}  // namespace veltrix::cli
