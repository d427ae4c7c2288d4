/*
 * Shows report lines as a one-column tree built from their depths, and hides rows with a text
 * filter and a changed-only filter. Open branches are remembered by path, so the set survives a
 * rebuild by setLines. When filtering starts, the user's open set is saved in userExpanded_; the
 * filter then opens the branches where it found matches, and the saved set is restored when
 * filtering ends. kChangedRole stores each line's changed flag on its item.
 */
#include "ui/report_view.h"

#include <QHeaderView>
#include <QLabel>

namespace veltrix::ui {

namespace {
constexpr int kChangedRole = Qt::UserRole + 1;
}  // namespace

namespace {
// The path is every text from the root down to the item, each followed by 0x1F; for example, "B"
// under "A" gives "A", 0x1F, "B", 0x1F. Siblings with the same text get the same path, so they
// open and close together.
QString pathOf(const QTreeWidgetItem* item) {
  QString p;
  for (; item; item = item->parent()) p = item->text(0) + QChar(0x1F) + p;
  return p;
}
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
  empty_ = new QLabel(viewport());
  empty_->setObjectName("emptyNote");
  empty_->move(8, 6);
  empty_->hide();
}

std::set<QString> ReportView::expandedPaths() const {
  std::set<QString> out;
  for (QTreeWidgetItemIterator it(const_cast<ReportView*>(this)); *it; ++it)
    if ((*it)->isExpanded()) out.insert(pathOf(*it));
  return out;
}

void ReportView::expandPaths(const std::set<QString>& paths) {
  // Items without children are always closed, even when their path is in the set.
  for (QTreeWidgetItemIterator it(this); *it; ++it)
    (*it)->setExpanded((*it)->childCount() > 0 && paths.count(pathOf(*it)) > 0);
}

void ReportView::setLines(const std::vector<ReportLine>& lines) {
  // While a filter runs, the branches it opened are its own; the user's are kept aside.
  const std::set<QString> open = filtering() ? userExpanded_ : expandedPaths();
  setUpdatesEnabled(false);
  clear();
  std::vector<QTreeWidgetItem*> parents;
  QList<QTreeWidgetItem*> top;
  for (const ReportLine& l : lines) {
    // A negative depth counts as 0, and a depth more than one past the previous line's is cut
    // down; for example, depths 0 then 3 make the second line a child of the first.
    const std::size_t depth =
        std::min(static_cast<std::size_t>(std::max(0, l.depth)), parents.size());
    auto* item = new QTreeWidgetItem(QStringList{l.text});
    item->setData(0, kChangedRole, l.changed);
    if (depth == 0)
      top.push_back(item);
    else
      parents[depth - 1]->addChild(item);
    // `parents` holds the latest item at each depth; dropping the deeper entries makes the next
    // line attach to the right ancestor.
    parents.resize(depth);
    parents.push_back(item);
  }
  addTopLevelItems(top);
  expandPaths(open);
  // Keeps the saved user set for the rebuilt tree, since applyFilter below opens the filter's own
  // branches over it.
  if (filtering()) userExpanded_ = open;
  applyFilter();
  setUpdatesEnabled(true);
}

void ReportView::setFilterText(const QString& text) {
  const bool was = filtering();
  // The snapshot is taken only on entering filtering, so moving from one filter text to another
  // keeps the user's first set.
  if (!was) userExpanded_ = expandedPaths();
  filter_ = text.trimmed();
  applyFilter();
  if (was && !filtering()) expandPaths(userExpanded_);
}

void ReportView::setChangedOnly(bool on) {
  const bool was = filtering();
  if (!was) userExpanded_ = expandedPaths();
  changedOnly_ = on;
  applyFilter();
  if (was && !filtering()) expandPaths(userExpanded_);
}

bool ReportView::filterItem(QTreeWidgetItem* item, bool parentMatched) {
  // parentMatched means an ancestor's text matched, so everything under it passes the text test.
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
  bool any = false;
  for (int i = 0; i < topLevelItemCount(); ++i) any |= filterItem(topLevelItem(i), false);
  // An empty tree under a filter says why it is empty.
  if (!any && topLevelItemCount() > 0 && filtering()) {
    empty_->setText(!filter_.isEmpty()
                        ? QString("No setting matches \"%1\"%2.")
                              .arg(filter_, changedOnly_ ? " among the changed ones" : "")
                        : QString("No setting differs from the factory settings."));
    empty_->adjustSize();
    empty_->show();
  } else {
    empty_->hide();
  }
}

int ReportView::visibleLeafCount() const {
  int n = 0;
  for (QTreeWidgetItemIterator it(const_cast<ReportView*>(this)); *it; ++it)
    if (!(*it)->isHidden() && (*it)->childCount() == 0) ++n;
  return n;
}

}  // namespace veltrix::ui
