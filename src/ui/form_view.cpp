#include "ui/form_view.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFrame>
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
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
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
  if (!layout.header.empty()) {
    auto* header = new QGridLayout;
    header->setVerticalSpacing(4);
    int width = 0;
    for (std::size_t r = 0; r < layout.header.size(); ++r)
      width = std::max(width, placeInGrid(layout.header[r], header, static_cast<int>(r)));
    header->setColumnStretch(width, 1);
    outer->addLayout(header);
  }
  auto* columns = new QHBoxLayout;
  if (tabBar_) {
    // The tabs' pane: the columns sit in a frame joined to the tab bar, as a tab control's.
    auto* tabbed = new QVBoxLayout;
    tabbed->setSpacing(0);
    tabbed->addWidget(tabBar_);
    auto* pane = new QFrame(this);
    pane->setObjectName("tabPane");
    pane->setFrameShape(QFrame::StyledPanel);
    pane->setLayout(columns);
    tabbed->addWidget(pane, 1);
    outer->addLayout(tabbed, 1);
  } else {
    outer->addLayout(columns, 1);
  }
  auto newGrid = [] {
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);
    return grid;
  };
  // A list box takes the height its column has to spare, rather than leaving it empty below.
  auto holdsList = [this](const std::vector<std::string>& row) {
    return std::any_of(row.begin(), row.end(), [this](const std::string& n) {
      return form_.has(n) && form_.control(n).kind == ControlKind::List;
    });
  };
  // A framed group: its rows share one grid; a list in it takes the height to spare.
  auto framed = [&](const editor::LayoutGroup& g, bool& list) {
    auto* box = new QGroupBox(qs(form_.control(g.box).caption), this);
    box->setObjectName(qs(g.box));
    auto* inner = new QVBoxLayout(box);
    inner->setSpacing(4);
    bound_[g.box].main = box;
    auto* grid = newGrid();
    inner->addLayout(grid);
    int width = 0;
    list = false;
    for (std::size_t r = 0; r < g.rows.size(); ++r) {
      width = std::max(width, placeInGrid(g.rows[r], grid, static_cast<int>(r)));
      if (holdsList(g.rows[r])) {
        grid->setRowStretch(static_cast<int>(r), 1);
        list = true;
      }
    }
    spanRowEnds(grid, width);
    grid->setColumnStretch(width, 1);
    return box;
  };
  for (const editor::LayoutColumn& col : layout.columns) {
    auto* column = new QVBoxLayout;
    columns->addLayout(column, 1);
    bool grows = false;
    // The rows of a group share a grid, so that their captions, fields and buttons line up in
    // columns; unframed groups that follow each other share one grid too, so a column of the
    // page lines up all the way down.
    QGridLayout* shared = nullptr;
    int sharedRows = 0, sharedWidth = 0;
    auto closeShared = [&] {
      if (shared) spanRowEnds(shared, sharedWidth);
      if (shared) shared->setColumnStretch(sharedWidth, 1);
      shared = nullptr;
      sharedRows = sharedWidth = 0;
    };
    for (const editor::LayoutGroup& g : col.groups) {
      if (!g.box.empty() && form_.has(g.box)) {
        closeShared();
        bool list = false;
        QGroupBox* box = framed(g, list);
        column->addWidget(box);
        if (list) column->setStretchFactor(box, 1);
        grows = grows || list;
        continue;
      }
      if (!shared) {
        shared = newGrid();
        column->addLayout(shared);
      }
      for (const auto& row : g.rows) {
        if (g.lines) {
          auto* line = new QHBoxLayout;
          line->setSpacing(6);
          place(row, line);
          shared->addLayout(line, sharedRows++, 0, 1, -1);
          continue;
        }
        if (holdsList(row)) {
          shared->setRowStretch(sharedRows, 1);
          column->setStretchFactor(shared, 1);
          grows = true;
        }
        sharedWidth = std::max(sharedWidth, placeInGrid(row, shared, sharedRows++));
      }
    }
    closeShared();
    // Without a list the controls stay at the top; with one, the stretch only takes over
    // while the list is hidden.
    column->addStretch(grows ? 0 : 1);
  }
  for (const editor::LayoutGroup& g : layout.footer) {
    bool list = false;
    if (!g.box.empty() && form_.has(g.box)) {
      outer->addWidget(framed(g, list));
      continue;
    }
    auto* grid = newGrid();
    int width = 0;
    for (std::size_t r = 0; r < g.rows.size(); ++r)
      width = std::max(width, placeInGrid(g.rows[r], grid, static_cast<int>(r)));
    spanRowEnds(grid, width);
    grid->setColumnStretch(width, 1);
    outer->addLayout(grid);
  }
  if (!layout.buttons.empty()) {
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    place(layout.buttons, buttons);
    outer->addLayout(buttons);
  }
  refresh();
}

// The last cell of a row shorter than its grid spans the rest of the row: a wide field there
// (a long combo) does not push the columns of the other rows apart. Alternatives that share
// that cell span with it.
void FormView::spanRowEnds(QGridLayout* grid, int width) {
  struct Cell {
    QLayoutItem* item;
    int row, column, columns;
  };
  std::vector<Cell> cells;
  std::map<int, int> lastStart;  // row -> the column its last cell starts in
  for (int i = 0; i < grid->count(); ++i) {
    int row = 0, column = 0, rows = 0, columns = 0;
    grid->getItemPosition(i, &row, &column, &rows, &columns);
    cells.push_back({grid->itemAt(i), row, column, columns});
    auto [at, fresh] = lastStart.emplace(row, column);
    if (!fresh) at->second = std::max(at->second, column);
  }
  for (const Cell& c : cells) {
    if (c.column != lastStart[c.row] || c.column + c.columns >= width) continue;
    grid->removeItem(c.item);
    grid->addItem(c.item, c.row, c.column, 1, width - c.column, c.item->alignment());
  }
}

// The caption label (labelled kinds), the widget and the unit label of a control.
FormView::Bound& FormView::makeParts(const Control& c) {
  Bound& b = bound_[c.name];
  const bool labelled = c.kind == ControlKind::Combo || c.kind == ControlKind::Number ||
                        c.kind == ControlKind::KeyCode || c.kind == ControlKind::Text ||
                        c.kind == ControlKind::EditCombo;
  if (labelled && !c.caption.empty()) b.caption = new QLabel(qs(c.caption), this);
  b.main = build(c);
  b.main->setObjectName(qs(c.name));
  if (!c.unit.empty()) b.unit = new QLabel(qs(c.unit), this);
  return b;
}

int FormView::placeInGrid(const std::vector<std::string>& row, QGridLayout* grid, int r) {
  // A row of buttons only is a row of its own, evenly spaced, not cut into the columns of the
  // captions and fields around it.
  const bool buttons =
      row.size() > 1 && std::all_of(row.begin(), row.end(), [this](const std::string& n) {
        return !form_.has(n) || form_.control(n).kind == ControlKind::Button;
      });
  if (buttons) {
    auto* line = new QHBoxLayout;
    line->setSpacing(6);
    place(row, line);
    line->addStretch(1);
    grid->addLayout(line, r, 0, 1, -1);
    return 1;
  }
  int column = 0, width = 0;
  std::map<std::string, int> startOf;  // caption -> first grid column of its control
  std::map<std::string, int> cellOf;   // name -> first grid column of that control
  for (const std::string& name : row) {
    if (!form_.has(name)) continue;
    const Control& c = form_.control(name);
    if (c.kind == ControlKind::Radio && c.tab) {
      addTab(c);  // drawn above the columns, not in this grid
      continue;
    }
    // Controls of one caption in a row are alternatives, one shown at a time (the "kanji
    // Transmission" of each interface group): they take the same cells.
    if (!c.caption.empty()) {
      auto [at, fresh] = startOf.emplace(c.caption, column);
      if (!fresh) column = at->second;
    }
    if (auto at = cellOf.find(c.sameCellAs); !c.sameCellAs.empty() && at != cellOf.end())
      column = at->second;
    cellOf[c.name] = column;
    Bound& b = makeParts(c);
    if (b.caption) grid->addWidget(b.caption, r, column++);
    const bool wide = c.kind == ControlKind::KeyCode || c.kind == ControlKind::Text ||
                      c.kind == ControlKind::EditCombo;
    if (c.display || c.wrap || c.kind == ControlKind::List) {
      grid->addWidget(b.main, r, column++, 1, -1);  // displays and lists take the whole width
      width = std::max(width, column);
      continue;
    }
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

void FormView::addTab(const Control& c) {
  if (!tabBar_) {
    tabBar_ = new QTabBar(this);
    tabBar_->setObjectName("tabs");
    tabBar_->setExpanding(false);
    tabBar_->setDrawBase(false);
    connect(tabBar_, &QTabBar::currentChanged, this, [this](int i) {
      if (showing_ || i < 0 || i >= static_cast<int>(tabNames_.size())) return;
      const std::string& name = tabNames_[static_cast<std::size_t>(i)];
      act(name, form_.setChecked(name, true));
    });
  }
  tabNames_.push_back(c.name);
  tabBar_->addTab(qs(c.caption));
  bound_[c.name].main = tabBar_;
}

QWidget* FormView::build(const Control& c) {
  const std::string name = c.name;
  switch (c.kind) {
    case ControlKind::Label: {
      auto* w = new QLabel(qs(c.caption), this);
      if (c.display) {
        // A read-only value: dark grey on white in a sunken box, wrapped between its tokens so
        // a long text makes the box taller, never the window wider.
        w->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        w->setAutoFillBackground(true);
        QPalette p = w->palette();
        p.setColor(QPalette::Window, Qt::white);
        p.setColor(QPalette::WindowText, Qt::darkGray);
        w->setPalette(p);
        w->setWordWrap(true);
        w->setMargin(3);
        w->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        w->setMinimumWidth(240);
      } else if (c.wrap) {
        w->setWordWrap(true);
        w->setTextInteractionFlags(Qt::TextSelectableByMouse);
        w->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
      }
      return w;
    }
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
      // The arrows step as the view-model's rules say, within the ranges they hold now.
      w->stepper = [this, name](int steps) { act(name, form_.step(name, steps)); };
      return w;
    }
    case ControlKind::Text: {
      auto* w = new QLineEdit(this);
      if (c.maxChars > 0) {
        w->setMaxLength(c.maxChars);
        // Wide enough for the limit, and no wider for short fields.
        const QFontMetrics fm(w->font());
        const int chars = c.widthChars > 0 ? c.widthChars : std::min(c.maxChars, 30);
        const int width = fm.horizontalAdvance(QString(chars, 'W')) + 16;
        if (c.maxChars <= 8)
          w->setFixedWidth(std::max(width, 40));
        else
          w->setMinimumWidth(width);
      }
      w->setPlaceholderText(qs(c.placeholder));
      connect(w, &QLineEdit::textEdited, this, [this, name](const QString& text) {
        if (!showing_) act(name, form_.setText(name, text.toStdString()));
      });
      return w;
    }
    case ControlKind::EditCombo:
      return buildEditCombo(c);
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
      if (!c.icon.empty()) {
        static const std::map<std::string, QStyle::StandardPixmap> icons = {
            {"add", QStyle::SP_ArrowRight},
            {"up", QStyle::SP_ArrowUp},
            {"down", QStyle::SP_ArrowDown}};
        auto it = icons.find(c.icon);
        w->setIcon(style()->standardIcon(it == icons.end() ? QStyle::SP_CustomBase : it->second));
        w->setText(QString());
      }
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

QLabel* FormView::captionLabel(const std::string& name) const {
  auto it = bound_.find(name);
  return it == bound_.end() ? nullptr : it->second.caption;
}

QLabel* FormView::unitLabel(const std::string& name) const {
  auto it = bound_.find(name);
  return it == bound_.end() ? nullptr : it->second.unit;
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
  if (c.kind == ControlKind::Radio && c.tab) {
    const auto at = std::find(tabNames_.begin(), tabNames_.end(), c.name);
    const int i = static_cast<int>(at - tabNames_.begin());
    if (at == tabNames_.end()) return;
    tabBar_->setTabText(i, qs(c.caption));
    tabBar_->setTabVisible(i, c.visible);
    tabBar_->setTabEnabled(i, c.enabled);
    if (c.checked) tabBar_->setCurrentIndex(i);
    return;
  }
  switch (c.kind) {
    case ControlKind::Label: {
      auto* label = static_cast<QLabel*>(w);
      if (!c.display) {
        label->setText(qs(c.caption));
        break;
      }
      // A zero-width space after each token's "]" lets the text wrap between tokens.
      QString wrapped = qs(c.caption);
      wrapped.replace("][", QString("]") + QChar(0x200B) + "[");
      label->setText(wrapped);
      label->setToolTip(qs(c.caption));
      break;
    }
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
      if (spin->maximum() != spinCeiling(c)) spin->setRange(0, spinCeiling(c));
      if (spin->cleanText() != qs(c.text)) spin->showText(qs(c.text));
      break;
    }
    case ControlKind::Text: {
      // The rules may drop what was typed; setText leaves the caret at the end.
      auto* edit = static_cast<QLineEdit*>(w);
      const int limit = c.maxChars > 0 ? c.maxChars : 32767;
      if (edit->maxLength() != limit) edit->setMaxLength(limit);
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
    case ControlKind::Button: {
      auto* button = static_cast<QPushButton*>(w);
      if (c.icon.empty()) {
        button->setText(qs(c.caption));
      } else {
        button->setToolTip(qs(c.caption));
        button->setAccessibleName(qs(c.caption));
      }
      break;
    }
    case ControlKind::List:
      showList(c, static_cast<QListWidget*>(w));
      break;
    case ControlKind::EditCombo:
      showEditCombo(c, static_cast<QComboBox*>(w));
      break;
  }
  // The rules rename fields ("Max Length :" becomes "Fixed Length 1:"), and their units with them.
  if (b.caption && b.caption->text() != qs(c.caption)) b.caption->setText(qs(c.caption));
  if (b.unit && b.unit->text() != qs(c.unit)) b.unit->setText(qs(c.unit));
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
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid_->verticalHeader()->setMinimumSectionSize(10);
    grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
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
  auto* buttons = new QDialogButtonBox(
      dialog_.hasCancel() ? QDialogButtonBox::Ok | QDialogButtonBox::Cancel : QDialogButtonBox::Ok,
      this);
  ok_ = buttons->button(QDialogButtonBox::Ok);
  ok_->setObjectName("ok");
  if (dialog_.okCaption() != "OK") ok_->setText(qs(dialog_.okCaption()));
  ok_->setEnabled(dialog_.okEnabled());
  connect(view_, &FormView::acted, this, [this] {
    showGrid();
    ok_->setEnabled(dialog_.okEnabled());
  });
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
  // A few hundred cells: painted once, sized by the headers' defaults, and only the cells whose
  // name changed are touched again (each touched cell repaints and re-measures).
  grid_->setUpdatesEnabled(false);
  const QFontMetrics fm(grid_->font());
  if (grid_->rowCount() != rows || grid_->columnCount() != columns) {
    grid_->setRowCount(rows);
    grid_->setColumnCount(columns);
  }
  int width = fm.horizontalAdvance("Insert");
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      const QString name = qs(dialog_.gridCell(r, c));
      QTableWidgetItem* item = grid_->item(r, c);
      if (!item) {
        item = new QTableWidgetItem(name);
        item->setTextAlignment(Qt::AlignCenter);
        grid_->setItem(r, c, item);
      } else if (item->text() != name) {
        item->setText(name);
      }
      width = std::max(width, fm.horizontalAdvance(name));
    }
  }
  QHeaderView* across = grid_->horizontalHeader();
  QHeaderView* down = grid_->verticalHeader();
  if (across->defaultSectionSize() != width + 10) across->setDefaultSectionSize(width + 10);
  if (down->defaultSectionSize() != fm.height() + 6) down->setDefaultSectionSize(fm.height() + 6);
  grid_->setMinimumSize(columns * (width + 10) + 4, rows * (fm.height() + 6) + 4);
  grid_->setUpdatesEnabled(true);
}

void FormDialog::accept() {
  if (dialog_.okEnabled() && dialog_.accept()) QDialog::accept();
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
