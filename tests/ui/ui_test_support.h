// Helpers of the QTest programs: scripted file names and a hand on the next modal window.
#pragma once

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidgetItemIterator>
#include <QWidget>
#include <deque>
#include <functional>
#include <string>

#include "support/support.h"
#include "ui/com_dialog.h"
#include "ui/file_dialogs.h"
#include "ui/form_view.h"
#include "ui/main_window.h"
#include "ui/report_view.h"
#include "ui/settings_sheet.h"

namespace veltrix::uitest {

// Hands out file names from a script and counts the questions; empty = the user cancelled.
class ScriptedFiles final : public ui::FileChooser {
 public:
  std::deque<std::string> opens, saves;
  int asked = 0;
  int lastModel = -1;
  std::string openSettingsPath(QWidget*, int modelId) override { return next(opens, modelId); }
  std::string saveSettingsPath(QWidget*, int modelId) override { return next(saves, modelId); }

 private:
  std::string next(std::deque<std::string>& q, int modelId) {
    ++asked;
    lastModel = modelId;
    if (q.empty()) return {};
    std::string s = q.front();
    q.pop_front();
    return s;
  }
};

// A main window on a 1920x1080 screen whose prompts and file names come from scripts.
struct Fixture {
  test::ScriptedPrompter prompter;
  ScriptedFiles files;
  ui::MainWindow window;
  explicit Fixture(QSize screen = QSize(1920, 1080), QString programDir = {})
      : window(ui::MainWindowOptions{[screen] { return screen; }, &prompter, &files, [](int) {},
                                     programDir}) {}

  // What the user does by picking an entry of the model selector.
  void choose(int modelId) {
    QComboBox* c = window.modelCombo();
    const int i = c->findData(modelId);
    c->setCurrentIndex(i);
    emit c->activated(i);
  }
};

// The widget bound to a control of a page view, as its Qt class (nullptr, with a warning, when
// there is none).
template <class W>
W* widget(ui::FormView* view, const std::string& name) {
  auto* w = qobject_cast<W*>(view->widget(name));
  if (!w) qWarning("no widget %s", name.c_str());
  return w;
}

// Shows the sheet's tab of that caption and returns its page view (nullptr: no such tab). A page
// built now is shown by the event loop, which this lets run.
inline ui::FormView* showPage(ui::SettingsSheetDialog& sheet, const QString& caption) {
  QTabWidget* tabs = sheet.tabs();
  for (int i = 0; i < tabs->count(); ++i)
    if (tabs->tabText(i) == caption) {
      tabs->setCurrentIndex(i);
      QApplication::processEvents();
      return sheet.pageView(i);
    }
  return nullptr;
}

// Runs `fn` on the next modal window to open (polled from the event loop, which the modal
// window's own loop keeps running). Gives up after `tries` polls.
inline void onNextModal(std::function<void(QWidget*)> fn, int tries = 500) {
  QTimer::singleShot(10, [fn, tries] {
    if (QWidget* w = QApplication::activeModalWidget()) {
      fn(w);
      return;
    }
    if (tries > 0) onNextModal(fn, tries - 1);
  });
}

// Runs `fn` on the next modal window with that object name or title (the progress window, for one,
// is modal too and comes and goes in between).
inline void onModal(const QString& objectName, std::function<void(QWidget*)> fn, int tries = 3000) {
  QTimer::singleShot(10, [objectName, fn, tries] {
    QWidget* w = QApplication::activeModalWidget();
    if (w && (w->objectName() == objectName || w->windowTitle() == objectName)) {
      fn(w);
      return;
    }
    if (tries > 0) onModal(objectName, fn, tries - 1);
  });
}

// Types into an edit (or the edit inside a spin box) over what it holds.
inline void typeInto(QWidget* w, const QString& text) {
  QLineEdit* edit = qobject_cast<QLineEdit*>(w);
  if (!edit) edit = w->findChild<QLineEdit*>();
  QVERIFY(edit);
  edit->selectAll();
  QTest::keyClicks(edit, text);
}

// Picks the demo scanner in the COM dialog and confirms it.
inline void chooseDemoScanner(QWidget* w) {
  auto* d = qobject_cast<QDialog*>(w);
  QVERIFY(d);
  QComboBox* port = d->findChild<QComboBox*>("port");
  QVERIFY(port);
  for (int i = 0; i < port->count(); ++i)
    if (port->itemText(i).startsWith("Demo scanner")) port->setCurrentIndex(i);
  QVERIFY(port->currentText().startsWith("Demo scanner"));
  d->accept();
}

// The report tree has a line with exactly this text.
inline bool reportHas(ui::ReportView* tree, const QString& text) {
  for (QTreeWidgetItemIterator it(tree); *it; ++it)
    if ((*it)->text(0) == text) return true;
  return false;
}

// Every bound widget shows its control's state.
inline void expectBound(ui::FormView* view, const char* where) {
  for (const editor::Control* c : view->form().controls()) {
    QWidget* w = view->widget(c->name);
    if (!w) continue;
    const QByteArray at = QByteArray(where) + ": " + QByteArray::fromStdString(c->name);
    const QString caption = QString::fromStdString(c->caption);
    QVERIFY2(w->isHidden() == !c->visible, at);
    QVERIFY2(w->testAttribute(Qt::WA_Disabled) == !c->enabled, at);
    if (QLabel* label = view->captionLabel(c->name)) {
      QVERIFY2(label->text() == caption, at);
      QVERIFY2(label->isHidden() == !c->visible, at);
    }
    if (QLabel* unit = view->unitLabel(c->name))
      QVERIFY2(unit->text() == QString::fromStdString(c->unit), at);
    if (auto* b = qobject_cast<QAbstractButton*>(w))
      QVERIFY2((c->icon.empty() ? b->text() : b->toolTip()) == caption, at);
    if (auto* g = qobject_cast<QGroupBox*>(w)) QVERIFY2(g->title() == caption, at);
    if (auto* tabs = qobject_cast<QTabBar*>(w); tabs && c->checked)
      QVERIFY2(tabs->tabText(tabs->currentIndex()) == caption, at);
    if (c->kind == editor::ControlKind::Label)  // a display may wrap at zero-width spaces
      QVERIFY2(qobject_cast<QLabel*>(w)->text().remove(QChar(0x200B)) == caption, at);
    if (auto* b = qobject_cast<QCheckBox*>(w)) QVERIFY2(b->isChecked() == c->checked, at);
    if (auto* r = qobject_cast<QRadioButton*>(w)) QVERIFY2(r->isChecked() == c->checked, at);
    if (auto* box = qobject_cast<QComboBox*>(w)) {
      QVERIFY2(box->currentIndex() == c->selection, at);
      QVERIFY2(box->count() == static_cast<int>(c->items.size()), at);
      for (int i = 0; i < box->count(); ++i)
        QVERIFY2(box->itemText(i).toStdString() == c->items[static_cast<std::size_t>(i)].text, at);
    }
    if (auto* list = qobject_cast<QListWidget*>(w)) {
      QVERIFY2(list->count() == static_cast<int>(c->items.size()), at);
      for (int i = 0; i < list->count(); ++i)
        QVERIFY2(list->item(i)->text().toStdString() == c->items[static_cast<std::size_t>(i)].text,
                 at);
    }
    if (auto* spin = qobject_cast<QSpinBox*>(w)) {
      QVERIFY2(spin->cleanText() == QString::fromStdString(c->text), at);
      QVERIFY2(spin->maximum() >= c->maximum, at);  // the box never refuses a number in range
    }
    if (c->kind == editor::ControlKind::KeyCode || c->kind == editor::ControlKind::Text)
      QVERIFY2(qobject_cast<QLineEdit*>(w)->text() == QString::fromStdString(c->text), at);
    if (c->kind == editor::ControlKind::Text && c->maxChars > 0)
      QVERIFY2(qobject_cast<QLineEdit*>(w)->maxLength() == c->maxChars, at);
  }
}

}  // namespace veltrix::uitest
