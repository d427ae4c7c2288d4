// The settings report: every setting of the document as an ordered tree of text lines, the
// text the main window shows in its tree view and `veltrix report` prints.
#pragma once

#include <string>
#include <vector>

#include "model/document.h"

namespace veltrix {

// One line of the report; depth 0 is a section, 1 a line of a section, 2-4 deeper lines.
struct ReportItem {
  std::string text;
  int depth = 0;
  bool operator==(const ReportItem&) const = default;
};
using Report = std::vector<ReportItem>;

// Builds the report from scratch. Empty when no model is selected.
Report buildReport(const Document& doc);

// The same lines nested under their parents, for tree views and JSON.
struct ReportNode {
  std::string text;
  std::vector<ReportNode> children;
};
std::vector<ReportNode> reportTree(const Report& report);

// The texts of an item's ancestors, section first.
std::vector<std::string> reportPath(const Report& report, std::size_t index);

// A line present in only one of two reports, with its ancestors' texts.
struct ReportDifference {
  bool inFirst = false;  // true: only in the first report; false: only in the second
  std::vector<std::string> path;
  std::string text;
};
// Lines that differ between two reports, in report order (the first report's line of a pair
// before the second's).
std::vector<ReportDifference> diffReports(const Report& first, const Report& second);

}  // namespace veltrix
