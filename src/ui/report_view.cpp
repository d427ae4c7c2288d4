#include "ui/report_view.h"

#include <QHeaderView>

namespace veltrix::ui {

namespace {
constexpr int kChangedRole = Qt::UserRole + 1;
}  // namespace

ReportView::ReportView(QWidget* parent) : QTreeWidget(parent) {
  setObjectName("reportTree");
  setHeaderHidden(true);
  setColumnCount(1);
  setRootIsDecorated(true);
  setDragDropMode(QAbstractItemView::NoDragDrop);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setUniformRowHeights(true);
  header()->setStretchLastSection(true);
}

void ReportView::setLines(const std::vector<ReportLine>& lines) {
  setUpdatesEnabled(false);
  clear();
  std::vector<QTreeWidgetItem*> parents;
  QList<QTreeWidgetItem*> top;
  for (const ReportLine& l : lines) {
    const std::size_t depth =
        std::min(static_cast<std::size_t>(std::max(0, l.depth)), parents.size());
    auto* item = new QTreeWidgetItem(QStringList{l.text});
    item->setData(0, kChangedRole, l.changed);
    if (depth == 0)
      top.push_back(item);
    else
      parents[depth - 1]->addChild(item);
    parents.resize(depth);
    parents.push_back(item);
  }
  addTopLevelItems(top);
  applyFilter();
  setUpdatesEnabled(true);
}

void ReportView::setFilterText(const QString& text) {
  filter_ = text.trimmed();
  applyFilter();
}

void ReportView::setChangedOnly(bool on) {
  changedOnly_ = on;
  applyFilter();
}

bool ReportView::filterItem(QTreeWidgetItem* item, bool parentMatched) {
  const bool textOk =
      parentMatched || filter_.isEmpty() || item->text(0).contains(filter_, Qt::CaseInsensitive);
  // A matching group shows what it holds.
  const bool passDown = textOk && !filter_.isEmpty();
  bool childShown = false;
  for (int i = 0; i < item->childCount(); ++i) childShown |= filterItem(item->child(i), passDown);
  const bool changedOk = !changedOnly_ || item->data(0, kChangedRole).toBool();
  const bool shown = childShown || (textOk && changedOk);
  item->setHidden(!shown);
  // While filtering, open the way to what was found; otherwise keep the tree as the user left it.
  if (childShown && (changedOnly_ || !filter_.isEmpty())) item->setExpanded(true);
  return shown;
}

void ReportView::applyFilter() {
  for (int i = 0; i < topLevelItemCount(); ++i) filterItem(topLevelItem(i), false);
}

int ReportView::visibleLeafCount() const {
  int n = 0;
  for (QTreeWidgetItemIterator it(const_cast<ReportView*>(this)); *it; ++it)
    if (!(*it)->isHidden() && (*it)->childCount() == 0) ++n;
  return n;
}

}  // namespace veltrix::ui
