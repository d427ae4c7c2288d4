// Commands over the settings report: report (text tree or JSON) and diff of two files.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <memory>

#include "cli/cli.h"
#include "model/models.h"
#include "sheet/report.h"

namespace veltrix::cli {

namespace {

Json jsonNodes(const std::vector<ReportNode>& nodes) {
  Json list = Json::array();
  for (const auto& n : nodes)
    list.push_back({{"text", n.text}, {"children", jsonNodes(n.children)}});
  return list;
}

void printText(std::ostream& out, const Report& report) {
  for (const auto& item : report)
    out << std::string(2 * static_cast<std::size_t>(item.depth), ' ') << item.text << "\n";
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
    std::string path, firmware;
    bool json = false;
    bool changed = false;
    bool firmwareGiven = false;
  };
  auto args = std::make_shared<ReportArgs>();
  auto* report = app.add_subcommand("report", "Print every setting of a settings file as a tree");
  report->add_option("PATH", args->path, "Settings file")->required();
  report->add_option("--firmware", args->firmware,
                     "Firmware version text to show, as read from the scanner");
  report->add_flag("--json", args->json, "Print a nested list of {\"text\", \"children\"}");
  report->add_flag("--changed", args->changed,
                   "Only the settings that differ from the model's factory settings, with the "
                   "headings that lead to them");
  report->callback([&ctx, args, report] {
    Document doc;
    if (!loadDocument(ctx, args->path, doc)) return;
    if (report->count("--firmware") > 0) doc.firmwareVersion = args->firmware;
    const Report lines = args->changed ? changedOnly(buildReport(doc), doc) : buildReport(doc);
    if (args->json) {
      ctx.out << jsonText(jsonNodes(reportTree(lines)), 2) << "\n";
    } else {
      printText(ctx.out, lines);
    }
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
