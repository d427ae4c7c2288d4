// The report tree of the main window, with the search box's filter and the changed-lines view.
#pragma once

#include <QString>
#include <QTreeWidget>
#include <vector>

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

  // Replaces the tree; items are inserted collapsed.
  void setLines(const std::vector<ReportLine>& lines);
  // Shows only lines containing the text (case-insensitive) and the parents that lead to them.
  void setFilterText(const QString& text);
  // Shows only changed lines and the parents that lead to them.
  void setChangedOnly(bool on);

  int visibleLeafCount() const;

 private:
  void applyFilter();
  bool filterItem(QTreeWidgetItem* item, bool parentMatched);

  QString filter_;
  bool changedOnly_ = false;
};

}  // namespace veltrix::ui
