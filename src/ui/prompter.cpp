/*
 * Maps the core's Icon, Buttons and Answer values to QMessageBox ones and back, and shows each
 * message or question as a modal QMessageBox run through ui_.call. Both message and ask build,
 * size with fitTitle and exec the box inside that call, and ask carries the chosen button out
 * through a variable captured by reference. fitTitle widens a box by adding a fixed-width spacer
 * row under its grid.
 */
#include "ui/prompter.h"

#include <QApplication>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

namespace veltrix::ui {

namespace {

// Icon::None, and any value the switch does not list, give a box with no icon.
QMessageBox::Icon boxIcon(Icon icon) {
  switch (icon) {
    case Icon::Information:
      return QMessageBox::Information;
    case Icon::Warning:
      return QMessageBox::Warning;
    case Icon::Error:
      return QMessageBox::Critical;
    case Icon::Question:
      return QMessageBox::Question;
    case Icon::None:
      break;
  }
  return QMessageBox::NoIcon;
}

// A value the switch does not list gives a box with Ok alone.
QMessageBox::StandardButtons boxButtons(Buttons buttons) {
  switch (buttons) {
    case Buttons::Ok:
      return QMessageBox::Ok;
    case Buttons::OkCancel:
      return QMessageBox::Ok | QMessageBox::Cancel;
    case Buttons::YesNo:
      return QMessageBox::Yes | QMessageBox::No;
    case Buttons::YesNoCancel:
      return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case Buttons::RetryCancel:
      return QMessageBox::Retry | QMessageBox::Cancel;
  }
  return QMessageBox::Ok;
}

// `button` is the standard button code that QMessageBox::exec returns; the five known codes map
// one to one, and the set of buttons shown only decides the fallback.
Answer answerOf(int button, Buttons buttons) {
  switch (button) {
    case QMessageBox::Ok:
      return Answer::Ok;
    case QMessageBox::Yes:
      return Answer::Yes;
    case QMessageBox::No:
      return Answer::No;
    case QMessageBox::Retry:
      return Answer::Retry;
    case QMessageBox::Cancel:
      return Answer::Cancel;
    default:
      break;
  }
  // Closing the box with Esc or the close box: the safe answer of its buttons.
  return buttons == Buttons::YesNo ? Answer::No : Answer::Cancel;
}

}  // namespace

// A box whose layout is not a grid is left as it was.
void fitTitle(QMessageBox& box) {
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  if (!grid) return;
  // Frames draw their titles in a bold face, beside the window icon and two or three buttons;
  // the box's own estimate (the plain font and 50 pixels) falls short of that.
  constexpr int kFrameAllowance = 130;
  QFont font = QApplication::font();
  font.setBold(true);
  const int need = QFontMetrics(font).horizontalAdvance(box.windowTitle()) + kFrameAllowance;
  // The spacer fills a new bottom row across every column, so the grid cannot get narrower than
  // `need`; for example, a title 200 pixels wide in the bold font gives a spacer of 330 pixels.
  grid->addItem(new QSpacerItem(need, 0, QSizePolicy::Fixed, QSizePolicy::Minimum),
                grid->rowCount(), 0, 1, grid->columnCount());
}

// owner_ is a QPointer, so a box opened after the owner window has been deleted gets a null parent
// rather than a dangling one.
QtPrompter::QtPrompter(QWidget* owner) : QObject(owner), ui_(this), owner_(owner) {}

void QtPrompter::message(const std::string& caption, const std::string& text, Icon icon) {
  ui_.call([&] {
    QMessageBox box(boxIcon(icon), QString::fromStdString(caption), QString::fromStdString(text),
                    QMessageBox::Ok, owner_);
    fitTitle(box);
    box.exec();
  });
}

Answer QtPrompter::ask(const std::string& caption, const std::string& text, Buttons buttons,
                       Icon icon) {
  // Cancel is only the starting value; the box's answer replaces it inside the call.
  Answer answer = Answer::Cancel;
  ui_.call([&] {
    QMessageBox box(boxIcon(icon), QString::fromStdString(caption), QString::fromStdString(text),
                    boxButtons(buttons), owner_);
    fitTitle(box);
    // answerOf is given the button set so that a box closed without a button maps to that set's
    // safe answer.
    answer = answerOf(box.exec(), buttons);
  });
  return answer;
}

}  // namespace veltrix::ui
