// The settings report: every setting of the document as an ordered tree of text lines, the
// text the main window shows in its tree view and `veltrix report` prints.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/document.h"

namespace veltrix {

// Block bytes a report line shows: `length` bytes from `at`, each under `mask`.
struct ShownBytes {
  uint16_t at = 0;
  uint16_t length = 1;
  uint8_t mask = 0xFF;
  bool operator==(const ShownBytes&) const = default;
};

// One line of the report; depth 0 is a section, 1 a line of a section, 2-4 deeper lines.
struct ReportItem {
  std::string text;
  int depth = 0;
  std::vector<ShownBytes> shows;  // the fields the line shows; none for headings
  bool operator==(const ReportItem&) const = default;
};
using Report = std::vector<ReportItem>;

// Builds the report from scratch. Empty when no model is selected.
Report buildReport(const Document& doc);

// A line is changed when a field it shows differs from the model's factory block. How a line
// reads does not matter: text that follows another setting (a suffix named "[CR]" or "[Enter]"
// by the interface) or a line that appears with another setting at its factory value is not a
// change. Bytes beyond the block length are never compared.
bool lineChanged(const ReportItem& item, const Document& doc);
std::vector<bool> changedLines(const Report& report, const Document& doc);
// The changed lines with the headings that lead to them, in report order.
Report changedOnly(const Report& report, const Document& doc);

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
