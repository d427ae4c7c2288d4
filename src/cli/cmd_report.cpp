// Commands over the settings report: report (text tree or JSON) and diff of two files.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <thread>
#include <utility>
#include <vector>

#include "cli/cli.h"
#include "model/models.h"
#include "sheet/report.h"
#include "shell/settings_file.h"

namespace veltrix::cli {

namespace {

// Reports held at once while several files are reported.
constexpr std::size_t kReportBatch = 64;

Json jsonNodes(const std::vector<ReportNode>& nodes) {
  Json list = Json::array();
  for (const auto& n : nodes)
    list.push_back({{"text", n.text}, {"children", jsonNodes(n.children)}});
  return list;
}

// The text tree as one string, written at once: a thousand reports in one run would otherwise
// spend most of their time in the stream, line piece by line piece.
std::string reportText(const Report& report) {
  std::string text;
  for (const auto& item : report)
    text.append(2 * static_cast<std::size_t>(item.depth), ' ').append(item.text).push_back('\n');
  return text;
}

}  // namespace

std::string sectionPath(const std::vector<std::string>& path) {
  std::string out;
  for (const auto& p : path) out += p + " > ";
  return out;
}

std::vector<ReportDifference> reportDifferences(const Document& a, const Document& b) {
  return diffReports(buildReport(a), buildReport(b));
}

void addReportCommands(CLI::App& app, Context& ctx) {
  struct ReportArgs {
    std::vector<std::string> paths;
    std::string firmware;
    bool json = false;
    bool changed = false;
  };
  auto args = std::make_shared<ReportArgs>();
  auto* report =
      app.add_subcommand("report", "Print every setting of one or more settings files as a tree");
  report->add_option("PATH", args->paths, "Settings files")->required();
  report->add_option("--firmware", args->firmware,
                     "Firmware version text to show, as read from the scanner");
  report->add_flag("--json", args->json,
                   "Print a nested list of {\"text\", \"children\"} (for several files a list "
                   "of {\"file\", \"report\"})");
  report->add_flag("--changed", args->changed,
                   "Only the settings that differ from the model's factory settings, with the "
                   "headings that lead to them");
  report->callback([&ctx, args, report] {
    // Several files in one run, so that a script over a thousand files starts us once: each
    // report under a "==> PATH <==" header. A file that cannot be read is reported on stderr
    // and the others still are; the exit code then says that one failed.
    const bool several = args->paths.size() > 1;
    const bool firmware = report->count("--firmware") > 0;
    auto files = Json::array();
    bool first = true;
    // Files are read and their reports built a batch at a time on every core, then printed
    // in the order given.
    struct Built {
      Status status;
      std::string warning;  // a length no settings file has
      Report lines;         // for JSON
      std::string text;     // for the text tree, made on the worker too
    };
    std::vector<Built> batch;
    const std::size_t workers = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 4);
    for (std::size_t start = 0; start < args->paths.size(); start += kReportBatch) {
      const std::size_t count = std::min(kReportBatch, args->paths.size() - start);
      batch.assign(count, {});
      const auto build = [&](std::size_t from) {
        for (std::size_t i = from; i < count; i += workers) {
          Document doc;
          batch[i].status = openSettings(doc, args->paths[start + i]);
          if (!batch[i].status) continue;
          if (const SettingsLength l = checkSettingsLength(args->paths[start + i], doc.modelId);
              !l.fits)
            batch[i].warning = l.warning;
          if (firmware) doc.firmwareVersion = args->firmware;
          batch[i].lines = args->changed ? changedOnly(buildReport(doc), doc) : buildReport(doc);
          if (!args->json) batch[i].text = reportText(std::exchange(batch[i].lines, {}));
        }
      };
      std::vector<std::thread> helpers;
      for (std::size_t w = 1; w < std::min(workers, count); ++w) helpers.emplace_back(build, w);
      build(0);
      for (auto& t : helpers) t.join();

      for (std::size_t i = 0; i < count; ++i) {
        const std::string& path = args->paths[start + i];
        if (!batch[i].status) {
          ctx.fail("Error", batch[i].status.message);
          continue;
        }
        if (!batch[i].warning.empty()) ctx.err << "Warning: " << batch[i].warning << "\n";
        const Report& lines = batch[i].lines;
        if (args->json && several) {
          files.push_back(Json{{"file", path}, {"report", jsonNodes(reportTree(lines))}});
        } else if (args->json) {
          ctx.out << jsonText(jsonNodes(reportTree(lines)), 2) << "\n";
        } else {
          if (several) ctx.out << (first ? "" : "\n") << "==> " << path << " <==\n";
          ctx.out << batch[i].text;
        }
        first = false;
      }
    }
    if (args->json && several) ctx.out << jsonText(files, 2) << "\n";
  });

  struct DiffArgs {
    std::string first, second;
  };
  auto diffArgs = std::make_shared<DiffArgs>();
  auto* diff = app.add_subcommand(
      "diff", "Print the report lines that differ between two settings files of one model");
  diff->add_option("PATH_A", diffArgs->first, "First settings file")->required();
  diff->add_option("PATH_B", diffArgs->second, "Second settings file")->required();
  diff->callback([&ctx, diffArgs] {
    Document a, b;
    if (!loadDocument(ctx, diffArgs->first, a) || !loadDocument(ctx, diffArgs->second, b)) return;
    if (a.modelId != b.modelId) {
      ctx.fail("Error", "cannot compare settings of different models (" +
                            std::string(modelName(a.modelId)) + " and " +
                            std::string(modelName(b.modelId)) + ")");
      return;
    }
    for (const auto& d : reportDifferences(a, b))
      ctx.out << (d.inFirst ? "- " : "+ ") << sectionPath(d.path) << d.text << "\n";
  });
}

}  // namespace veltrix::cli
