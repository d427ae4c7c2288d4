// The report tree of the main window, with the search box's filter and the changed-lines view.
#pragma once

#include <QString>
#include <QTreeWidget>
#include <set>
#include <vector>

class QLabel;

namespace veltrix::ui {

struct ReportLine {
  QString text;
  int depth = 0;
  bool changed = false;  // differs from the model's factory settings
};

class ReportView final : public QTreeWidget {
  Q_OBJECT
 public:
  explicit ReportView(QWidget* parent = nullptr);

  // Replaces the tree. The branches the user had open stay open (a branch is known by its text
  // and its parents' texts); new ones are inserted collapsed.
  void setLines(const std::vector<ReportLine>& lines);
  // Shows only lines containing the text (case-insensitive) and the parents that lead to them.
  void setFilterText(const QString& text);
  // Shows only changed lines and the parents that lead to them.
  void setChangedOnly(bool on);

  int visibleLeafCount() const;
  // The note shown instead of an empty tree when the filter finds nothing.
  QLabel* emptyNote() const { return empty_; }

 private:
  bool filtering() const { return changedOnly_ || !filter_.isEmpty(); }
  void applyFilter();
  bool filterItem(QTreeWidgetItem* item, bool parentMatched);
  std::set<QString> expandedPaths() const;
  void expandPaths(const std::set<QString>& paths);

  QString filter_;
  bool changedOnly_ = false;
  // The branches the user had open before a filter opened its own, given back when it ends.
  std::set<QString> userExpanded_;
  QLabel* empty_ = nullptr;
};

}  // namespace veltrix::ui
