#include "sheet/report.h"
#include "ui/core.h"

namespace veltrix::ui {

std::vector<ReportLine> reportLines(const Document& doc) {
  std::vector<ReportLine> lines;
  for (const ReportItem& item : buildReport(doc))
    lines.push_back({QString::fromStdString(item.text), item.depth, false});
  return lines;
}

}  // namespace veltrix::ui
