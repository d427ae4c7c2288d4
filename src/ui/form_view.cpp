#include "ui/form_view.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>
#include <map>

#include "editor/multicode_dialog.h"
#include "ui/multicode_dialog.h"
#include "ui/tabbed_dialog.h"
#include "ui/text_spin_box.h"

namespace veltrix::ui {

using editor::Control;
using editor::ControlKind;

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

// Typing is clamped by the view-model, so the spin box itself must let any number of the
// field's length through rather than refuse it.
int spinCeiling(const Control& c) {
  const int digits = c.maxChars > 0 ? std::min(c.maxChars, 9) : 9;
  return std::max(c.maximum, static_cast<int>(std::pow(10, digits)) - 1);
}

}  // namespace

FormView::FormView(editor::Form& form, Prompter& prompter, QWidget* parent)
    : QWidget(parent), form_(form), prompter_(prompter) {
  const editor::Layout& layout = form_.layout();
  auto* outer = new QVBoxLayout(this);
  auto* columns = new QHBoxLayout;
  outer->addLayout(columns);
  auto newGrid = [] {
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);
    return grid;
  };
  for (const editor::LayoutColumn& col : layout.columns) {
    auto* column = new QVBoxLayout;
    columns->addLayout(column, 1);
    // The rows of a group share a grid, so that their captions, fields and buttons line up in
    // columns; unframed groups that follow each other share one grid too, so a column of the
    // page lines up all the way down.
    QGridLayout* shared = nullptr;
    int sharedRows = 0, sharedWidth = 0;
    auto closeShared = [&] {
      if (shared) shared->setColumnStretch(sharedWidth, 1);
      shared = nullptr;
      sharedRows = sharedWidth = 0;
    };
    for (const editor::LayoutGroup& g : col.groups) {
      if (!g.box.empty() && form_.has(g.box)) {
        closeShared();
        auto* box = new QGroupBox(qs(form_.control(g.box).caption), this);
        auto* inner = new QVBoxLayout(box);
        inner->setSpacing(4);
        column->addWidget(box);
        bound_[g.box].main = box;
        auto* grid = newGrid();
        inner->addLayout(grid);
        int width = 0;
        for (std::size_t r = 0; r < g.rows.size(); ++r)
          width = std::max(width, placeInGrid(g.rows[r], grid, static_cast<int>(r)));
        grid->setColumnStretch(width, 1);
        continue;
      }
      if (!shared) {
        shared = newGrid();
        column->addLayout(shared);
      }
      for (const auto& row : g.rows)
        sharedWidth = std::max(sharedWidth, placeInGrid(row, shared, sharedRows++));
    }
    closeShared();
    column->addStretch(1);
  }
  if (!layout.buttons.empty()) {
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    place(layout.buttons, buttons);
    outer->addLayout(buttons);
  }
  refresh();
}

// The caption label (labelled kinds), the widget and the unit label of a control.
FormView::Bound& FormView::makeParts(const Control& c) {
  Bound& b = bound_[c.name];
  const bool labelled = c.kind == ControlKind::Combo || c.kind == ControlKind::Number ||
                        c.kind == ControlKind::KeyCode || c.kind == ControlKind::Text;
  if (labelled && !c.caption.empty()) b.caption = new QLabel(qs(c.caption), this);
  b.main = build(c);
  b.main->setObjectName(qs(c.name));
  if (!c.unit.empty()) b.unit = new QLabel(qs(c.unit), this);
  return b;
}

int FormView::placeInGrid(const std::vector<std::string>& row, QGridLayout* grid, int r) {
  int column = 0, width = 0;
  std::map<std::string, int> startOf;  // caption -> first grid column of its control
  for (const std::string& name : row) {
    if (!form_.has(name)) continue;
    const Control& c = form_.control(name);
    // Controls of one caption in a row are alternatives, one shown at a time (the "kanji
    // Transmission" of each interface group): they take the same cells.
    if (!c.caption.empty()) {
      auto [at, fresh] = startOf.emplace(c.caption, column);
      if (!fresh) column = at->second;
    }
    Bound& b = makeParts(c);
    if (b.caption) grid->addWidget(b.caption, r, column++);
    const bool wide = c.kind == ControlKind::KeyCode || c.kind == ControlKind::Text;
    if (!b.unit) {
      grid->addWidget(b.main, r, column++, wide ? Qt::Alignment() : Qt::AlignLeft);
      width = std::max(width, column);
      continue;
    }
    // A unit stays right behind its field.
    auto* cell = new QHBoxLayout;
    cell->setSpacing(4);
    cell->addWidget(b.main, wide ? 1 : 0);
    cell->addWidget(b.unit);
    cell->addStretch(1);
    grid->addLayout(cell, r, column++);
    width = std::max(width, column);
  }
  return std::max(width, column);
}

void FormView::place(const std::vector<std::string>& row, QBoxLayout* line) {
  for (const std::string& name : row) {
    if (!form_.has(name)) continue;
    Bound& b = makeParts(form_.control(name));
    for (QWidget* w : {static_cast<QWidget*>(b.caption), b.main, static_cast<QWidget*>(b.unit)})
      if (w) line->addWidget(w);
  }
}

QWidget* FormView::build(const Control& c) {
  const std::string name = c.name;
  switch (c.kind) {
    case ControlKind::Label:
      return new QLabel(qs(c.caption), this);
    case ControlKind::GroupBox:
      return new QGroupBox(qs(c.caption), this);
    case ControlKind::CheckBox: {
      auto* w = new QCheckBox(qs(c.caption), this);
      connect(w, &QCheckBox::clicked, this, [this, name](bool on) {
        if (form_.has(name) && form_.control(name).opensDialog)
          click(name);
        else
          act(name, form_.setChecked(name, on));
      });
      return w;
    }
    case ControlKind::Radio: {
      auto* w = new QRadioButton(qs(c.caption), this);
      QButtonGroup*& group = radioGroups_[c.radioGroup];
      if (!group) group = new QButtonGroup(this);
      group->addButton(w);
      connect(w, &QRadioButton::clicked, this,
              [this, name] { act(name, form_.setChecked(name, true)); });
      return w;
    }
    case ControlKind::Combo: {
      auto* w = new QComboBox(this);
      w->setSizeAdjustPolicy(QComboBox::AdjustToContents);
      connect(w, &QComboBox::activated, this,
              [this, name](int i) { act(name, form_.select(name, i)); });
      return w;
    }
    case ControlKind::Number: {
      auto* w = new TextSpinBox(this);
      w->allowEmpty = true;  // the view-model has a rule for an emptied box
      w->setRange(0, spinCeiling(c));
      w->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
      w->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
      w->setMinimumWidth(60);
      // The edit's own text, every change of it: the spin box reports no text it cannot read
      // as a number, and an emptied box means something of its own to the view-model.
      connect(w, &TextSpinBox::edited, this, [this, name](const QString& text) {
        if (!showing_) act(name, form_.setText(name, text.trimmed().toStdString()));
      });
      return w;
    }
    case ControlKind::Text: {
      auto* w = new QLineEdit(this);
      if (c.maxChars > 0) {
        w->setMaxLength(c.maxChars);
        // Wide enough for the limit, and no wider for short fields.
        const QFontMetrics fm(w->font());
        const int width = fm.horizontalAdvance(QString(std::min(c.maxChars, 30), 'W')) + 16;
        if (c.maxChars <= 8)
          w->setFixedWidth(std::max(width, 40));
        else
          w->setMinimumWidth(width);
      }
      connect(w, &QLineEdit::textEdited, this, [this, name](const QString& text) {
        if (!showing_) act(name, form_.setText(name, text.toStdString()));
      });
      return w;
    }
    case ControlKind::KeyCode: {
      auto* w = new QLineEdit(this);
      w->setReadOnly(true);
      w->setMinimumWidth(160);
      w->installEventFilter(this);
      w->setCursor(Qt::PointingHandCursor);
      return w;
    }
    case ControlKind::Button: {
      auto* w = new QPushButton(qs(c.caption), this);
      w->setAutoDefault(false);
      connect(w, &QPushButton::clicked, this, [this, name] { click(name); });
      return w;
    }
    case ControlKind::List:
      return buildList(c);
  }
  return new QWidget(this);
}

bool FormView::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonRelease) {
    for (const auto& [name, b] : bound_) {
      if (b.main == watched && form_.has(name) &&
          form_.control(name).kind == ControlKind::KeyCode) {
        click(name);
        return true;
      }
    }
  }
  return QWidget::eventFilter(watched, event);
}

QWidget* FormView::widget(const std::string& name) const {
  auto it = bound_.find(name);
  return it == bound_.end() ? nullptr : it->second.main;
}

void FormView::act(const std::string& name, std::vector<std::string> changed) {
  // The acted-on widget may show what the rules refused or clamped: show the model's state.
  changed.push_back(name);
  refresh(changed);
  emit acted();
}

void FormView::refresh(const std::vector<std::string>& names) {
  showing_ = true;
  if (names.empty()) {
    for (auto& [name, b] : bound_)
      if (form_.has(name)) show(form_.control(name), b);
  } else {
    for (const std::string& name : names) {
      auto it = bound_.find(name);
      if (it != bound_.end() && form_.has(name)) show(form_.control(name), it->second);
    }
  }
  showing_ = false;
}

void FormView::show(const Control& c, Bound& b) {
  QWidget* w = b.main;
  if (!w) return;
  switch (c.kind) {
    case ControlKind::Label:
      static_cast<QLabel*>(w)->setText(qs(c.caption));
      break;
    case ControlKind::GroupBox:
      static_cast<QGroupBox*>(w)->setTitle(qs(c.caption));
      break;
    case ControlKind::CheckBox:
    case ControlKind::Radio: {
      auto* button = static_cast<QAbstractButton*>(w);
      button->setText(qs(c.caption));
      button->setChecked(c.checked);
      break;
    }
    case ControlKind::Combo: {
      auto* box = static_cast<QComboBox*>(w);
      bool same = box->count() == static_cast<int>(c.items.size());
      for (int i = 0; same && i < box->count(); ++i)
        same = box->itemText(i) == qs(c.items[static_cast<std::size_t>(i)].text) &&
               box->itemData(i).toInt() == c.items[static_cast<std::size_t>(i)].data;
      if (!same) {
        box->clear();
        for (const editor::ComboItem& item : c.items) box->addItem(qs(item.text), item.data);
        // The box is as wide as its longest item, whatever was shown when it was laid out.
        box->setMinimumWidth(box->sizeHint().width());
      }
      box->setCurrentIndex(c.selection);
      break;
    }
    case ControlKind::Number: {
      auto* spin = static_cast<TextSpinBox*>(w);
      if (spin->cleanText() != qs(c.text)) spin->showText(qs(c.text));
      break;
    }
    case ControlKind::Text: {
      // The rules may drop what was typed; setText leaves the caret at the end.
      auto* edit = static_cast<QLineEdit*>(w);
      if (edit->text() != qs(c.text)) edit->setText(qs(c.text));
      break;
    }
    case ControlKind::KeyCode: {
      auto* edit = static_cast<QLineEdit*>(w);
      edit->setText(qs(c.text));
      edit->setCursorPosition(0);
      edit->setStyleSheet(c.highlighted ? "QLineEdit { background: #0000ff; color: #0000ff; }"
                                        : QString());
      break;
    }
    case ControlKind::Button:
      static_cast<QPushButton*>(w)->setText(qs(c.caption));
      break;
    case ControlKind::List:
      showList(c, static_cast<QListWidget*>(w));
      break;
  }
  for (QWidget* part : {static_cast<QWidget*>(b.main), static_cast<QWidget*>(b.caption),
                        static_cast<QWidget*>(b.unit)}) {
    if (!part) continue;
    part->setVisible(c.visible);
    part->setEnabled(c.enabled);
  }
}

void FormView::click(const std::string& name) {
  editor::ClickResult r = form_.click(name);
  // A checkbox that opens a dialog has already flipped on screen: show the model's state.
  r.changed.push_back(name);
  refresh(r.changed);
  emit acted();
  switch (r.kind) {
    case editor::ClickResult::Kind::Handled:
      break;
    case editor::ClickResult::Kind::NotAvailable:
      prompter_.message(form_.caption(), r.note, Icon::Information);
      break;
    case editor::ClickResult::Kind::OpenDialog: {
      // OK of one dialog may lead on to the next; the earlier ones stay alive until the end.
      std::vector<std::unique_ptr<editor::Dialog>> chain;
      bool accepted = false;
      for (auto d = std::move(r.dialog); d;) {
        accepted = runFormDialog(*d, prompter_, window());
        auto following = accepted ? d->next() : nullptr;
        chain.push_back(std::move(d));
        d = std::move(following);
      }
      form_.dialogClosed(name, accepted);
      // The dialog's OK may have written into the page's controls before it closed.
      refresh();
      break;
    }
  }
}

FormDialog::FormDialog(editor::Dialog& dialog, Prompter& prompter, QWidget* parent)
    : QDialog(parent), dialog_(dialog), view_(new FormView(dialog, prompter, this)) {
  setWindowTitle(qs(dialog.caption()));
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(view_);
  if (dialog_.controls().empty()) view_->hide();
  if (!dialog_.tabs().empty()) {
    tabs_ = buildTabs(dialog_, prompter);
    layout->addWidget(tabs_);
  }
  if (dialog_.gridRows() > 0) {
    grid_ = new QTableWidget(this);
    grid_->setObjectName("grid");
    grid_->horizontalHeader()->hide();
    grid_->verticalHeader()->hide();
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionMode(QAbstractItemView::NoSelection);
    grid_->setFocusPolicy(Qt::NoFocus);
    grid_->horizontalHeader()->setMinimumSectionSize(20);
    auto clicked = [this](int row, int column) {
      view_->refresh(dialog_.clickGridCell(row, column));
      showGrid();
    };
    // Every click adds its key: the second click of a quick pair arrives as a double-click,
    // which a table reports instead of a click.
    connect(grid_, &QTableWidget::cellClicked, this, clicked);
    connect(grid_, &QTableWidget::cellDoubleClicked, this, clicked);
    layout->addWidget(grid_, 1);
    showGrid();
  }
  connect(view_, &FormView::acted, this, [this] { showGrid(); });
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  if (dialog_.okCaption() != "OK")
    buttons->button(QDialogButtonBox::Ok)->setText(qs(dialog_.okCaption()));
  connect(buttons, &QDialogButtonBox::accepted, this, &FormDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &FormDialog::reject);
  layout->addWidget(buttons);
}

// One page per tab, each its form's controls followed by the form's own tabs, if any.
QTabWidget* FormDialog::buildTabs(editor::Dialog& dialog, Prompter& prompter) {
  auto* tabs = new QTabWidget(this);
  for (editor::Form* form : dialog.tabs()) {
    auto* page = new QWidget(tabs);
    auto* column = new QVBoxLayout(page);
    if (!form->controls().empty()) column->addWidget(new FormView(*form, prompter, page));
    if (auto* nested = dynamic_cast<editor::Dialog*>(form); nested && !nested->tabs().empty())
      column->addWidget(buildTabs(*nested, prompter));
    column->addStretch(1);
    tabs->addTab(page, qs(form->caption()));
  }
  return tabs;
}

void FormDialog::showGrid() {
  if (!grid_) return;
  const int rows = dialog_.gridRows(), columns = dialog_.gridColumns();
  grid_->setRowCount(rows);
  grid_->setColumnCount(columns);
  const QFontMetrics fm(grid_->font());
  int width = fm.horizontalAdvance("Insert");
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      const QString name = qs(dialog_.gridCell(r, c));
      QTableWidgetItem* item = grid_->item(r, c);
      if (!item) {
        item = new QTableWidgetItem;
        item->setTextAlignment(Qt::AlignCenter);
        grid_->setItem(r, c, item);
      }
      item->setText(name);
      width = std::max(width, fm.horizontalAdvance(name));
    }
  }
  for (int c = 0; c < columns; ++c) grid_->setColumnWidth(c, width + 10);
  for (int r = 0; r < rows; ++r) grid_->setRowHeight(r, fm.height() + 6);
  grid_->setMinimumSize(columns * (width + 10) + 4, rows * (fm.height() + 6) + 4);
}

void FormDialog::accept() {
  if (dialog_.accept()) QDialog::accept();
}

void FormDialog::reject() {
  dialog_.reject();
  QDialog::reject();
}

bool runFormDialog(editor::Dialog& dialog, Prompter& prompter, QWidget* parent) {
  // The regions dialog draws over a picture: its own window.
  if (auto* regions = dynamic_cast<editor::MulticodeDialog*>(&dialog))
    return runMulticodeDialog(*regions, prompter, parent);
  // Tabs whose pages hold tabs of their own (the 2D decode dialog) are laid out here; a plain
  // tabbed sheet gets its own window.
  bool nested = false;
  for (editor::Form* tab : dialog.tabs())
    if (auto* d = dynamic_cast<editor::Dialog*>(tab)) nested = nested || !d->tabs().empty();
  if (!dialog.tabs().empty() && !nested) return runTabbedDialog(dialog, prompter, parent);
  FormDialog d(dialog, prompter, parent);
  return d.exec() == QDialog::Accepted;
}

}  // namespace veltrix::ui
