// A spin box that shows the text its view-model holds (a leading zero, an emptied field)
// rather than re-formatting its number, which QSpinBox does whenever it repaints.
#pragma once

#include <QLineEdit>
#include <QSpinBox>
#include <functional>

namespace veltrix::ui {

class TextSpinBox final : public QSpinBox {
  Q_OBJECT
 public:
  explicit TextSpinBox(QWidget* parent = nullptr) : QSpinBox(parent) {
    connect(lineEdit(), &QLineEdit::textChanged, this, &TextSpinBox::edited);
  }

  // Shows exactly this text (its number becomes the box's value).
  void showText(const QString& text) {
    shown_ = text;
    if (text.isEmpty()) {
      lineEdit()->clear();
      return;
    }
    setValue(text.toInt());
    if (lineEdit()->text() != text) lineEdit()->setText(text);
  }

  // When set, the arrows (and Up/Down, PgUp/PgDn) ask the view-model to step instead of
  // stepping the box's own number, so the view-model's range and format apply.
  std::function<void(int steps)> stepper;

  // When set, an empty text is a valid state of the box: it stays empty when the box loses
  // focus instead of being corrected to a number the user did not type.
  bool allowEmpty = false;

  QValidator::State validate(QString& input, int& pos) const override {
    if (allowEmpty && input.trimmed().isEmpty()) return QValidator::Acceptable;
    return QSpinBox::validate(input, pos);
  }
  int valueFromText(const QString& text) const override {
    return allowEmpty && text.trimmed().isEmpty() ? value() : QSpinBox::valueFromText(text);
  }

  void stepBy(int steps) override {
    if (stepper)
      stepper(steps);
    else
      QSpinBox::stepBy(steps);
  }

 protected:
  StepEnabled stepEnabled() const override {
    return stepper ? (StepUpEnabled | StepDownEnabled) : QSpinBox::stepEnabled();
  }

  QString textFromValue(int value) const override {
    return !shown_.isEmpty() && shown_.toInt() == value ? shown_ : QString::number(value);
  }

 signals:
  // Every change of the edit's text, typed or shown, empty included.
  void edited(const QString& text);

 private:
  QString shown_;
};

}  // namespace veltrix::ui
