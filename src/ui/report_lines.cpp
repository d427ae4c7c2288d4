/*
 * Builds the report for a document and pairs each entry's text and depth with the changed flag
 * that changedLines gives at the same index.
 */
#include "sheet/report.h"
#include "ui/core.h"

namespace veltrix::ui {

std::vector<ReportLine> reportLines(const Document& doc) {
  const Report report = buildReport(doc);
  const std::vector<bool> changed = changedLines(report, doc);
  std::vector<ReportLine> lines;
  for (std::size_t i = 0; i < report.size(); ++i)
    lines.push_back({QString::fromStdString(report[i].text), report[i].depth, changed[i]});
  return lines;
}

}  // namespace veltrix::ui
