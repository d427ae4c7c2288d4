// List controls of a FormView: a list box whose selection and double-clicks go to the
// view-model, which keeps the items and the selected rows; an editable drop-down list whose
// picks and typed text go to the view-model, which keeps the items and the text.
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <algorithm>

#include "ui/form_view.h"

namespace veltrix::ui {

QWidget* FormView::buildList(const editor::Control& c) {
  const std::string name = c.name;
  auto* w = new QListWidget(this);
  w->setSelectionMode(c.multiSelect ? QAbstractItemView::ExtendedSelection
                                    : QAbstractItemView::SingleSelection);
  w->setMinimumWidth(200);
  connect(w, &QListWidget::itemSelectionChanged, this, [this, name, w] {
    if (showing_) return;
    std::vector<int> rows;
    for (int i = 0; i < w->count(); ++i)
      if (w->item(i)->isSelected()) rows.push_back(i);
    act(name, form_.selectRows(name, rows));
  });
  connect(w, &QListWidget::itemDoubleClicked, this,
          [this, name](QListWidgetItem*) { act(name, form_.activate(name)); });
  return w;
}

void FormView::showList(const editor::Control& c, QListWidget* list) {
  bool same = list->count() == static_cast<int>(c.items.size());
  for (int i = 0; same && i < list->count(); ++i)
    same =
        list->item(i)->text() == QString::fromStdString(c.items[static_cast<std::size_t>(i)].text);
  if (!same) {
    list->clear();
    for (const editor::ComboItem& item : c.items) list->addItem(QString::fromStdString(item.text));
  }
  for (int i = 0; i < list->count(); ++i) {
    const bool on = std::find(c.rows.begin(), c.rows.end(), i) != c.rows.end();
    if (list->item(i)->isSelected() != on) list->item(i)->setSelected(on);
  }
  if (!c.rows.empty()) list->scrollToItem(list->item(c.rows.back()));
}

QWidget* FormView::buildEditCombo(const editor::Control& c) {
  const std::string name = c.name;
  auto* w = new QComboBox(this);
  w->setEditable(true);
  w->setInsertPolicy(QComboBox::NoInsert);
  // Room for a device path or a host name and port.
  w->setMinimumWidth(300);
  w->lineEdit()->setPlaceholderText(QString::fromStdString(c.placeholder));
  // Every change of the edit's text, typed, completed or picked: the view-model may clamp it.
  connect(w, &QComboBox::editTextChanged, this, [this, name](const QString& text) {
    if (!showing_) act(name, form_.setText(name, text.toStdString()));
  });
  connect(w, &QComboBox::activated, this, [this, name](int i) {
    if (!showing_) act(name, form_.select(name, i));
  });
  return w;
}

void FormView::showEditCombo(const editor::Control& c, QComboBox* box) {
  bool same = box->count() == static_cast<int>(c.items.size());
  for (int i = 0; same && i < box->count(); ++i)
    same = box->itemText(i) == QString::fromStdString(c.items[static_cast<std::size_t>(i)].text);
  if (!same) {
    box->clear();
    for (const editor::ComboItem& item : c.items)
      box->addItem(QString::fromStdString(item.text), item.data);
  }
  // An edit that already shows the text is left alone: resetting it would drop the caret and the
  // part an inline completion selected.
  const QString text = QString::fromStdString(c.text);
  if (box->currentText() == text) return;
  if (c.selection >= 0 && box->itemText(c.selection) == text)
    box->setCurrentIndex(c.selection);
  else
    box->setEditText(text);
}

}  // namespace veltrix::ui
