// Commands over settings files: models, new, info, dump.
#include <CLI/CLI.hpp>
#include <cstdio>

#include "cli/cli.h"
#include "model/caps.h"
#include "shell/settings_file.h"

namespace veltrix::cli {

namespace {

std::string groupsOf(const ModelCaps& m) {
  std::string out;
  for (const auto& g : caps::kGroups)
    if (m.has(g.models)) out += (out.empty() ? "" : ",") + std::string(g.name);
  return out.empty() ? "-" : out;
}

std::string blockLengths(int id) {
  std::string s = std::to_string(blockLength(id, false, false));
  if (defaultExtendedBlock(id)) s += "/" + std::to_string(blockLength(id, true, false));
  if (defaultLargeBlock(id)) s += "/" + std::to_string(blockLength(id, false, true));
  return s;
}

void hexDump(std::ostream& out, const uint8_t* p, int n) {
  char line[100];
  for (int at = 0; at < n; at += 16) {
    int len = std::snprintf(line, sizeof line, "%04x:", at);
    for (int i = at; i < at + 16 && i < n; ++i)
      len += std::snprintf(line + len, sizeof line - static_cast<std::size_t>(len), " %02x", p[i]);
    out << line << "\n";
  }
}

}  // namespace

void addFileCommands(CLI::App& app, Context& ctx) {
  auto* models = app.add_subcommand("models", "List the scanner models and what they offer");
  models->callback([&ctx] {
    ctx.out << "id  name  block    groups\n";
    for (const auto& m : modelTable()) {
      char line[64];
      std::snprintf(line, sizeof line, "%2d  %-4s  %-9s", m.id, m.name, blockLengths(m.id).c_str());
      ctx.out << line << groupsOf(m) << "\n";
    }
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
  auto* ext = create->add_flag("--extended", args->extended, "With the driver-licence area");
  create->add_flag("--no-extended", args->noExtended, "Without the driver-licence area")
      ->excludes(ext);
  auto* large = create->add_flag("--large", args->large, "With the large block (RX13)");
  create->add_flag("--no-large", args->noLarge, "Without the large block")->excludes(large);
  create->callback([&ctx, args] {
    const int id = parseModel(ctx, args->model);
    if (id == 0) return;
    Document doc;
    doc.selectModel(id);
    if (args->extended || args->noExtended) {
      if (!defaultExtendedBlock(id))
        return void(ctx.fail("Error", args->model + " has no driver-licence area"));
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
    hexDump(ctx.out, doc.extra.data(), static_cast<int>(kExtraBlockSize));
  });
}

}  // namespace veltrix::cli
