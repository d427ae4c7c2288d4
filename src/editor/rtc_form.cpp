/*
 * Puts the scanner clock's six date and time fields on a form backed by an RtcDialogModel. Each
 * typed edit or arrow step goes to the model, and showModel then rewrites every field's text from
 * the model, so the model's rules decide what the user sees. accept asks the model for a problem
 * first and copies its command into command_ only when there is none.
 */
#include "editor/rtc_form.h"

#include <array>

#include "base/people.h"

namespace veltrix::editor {

namespace {
// Control names indexed by FieldId: idOf maps a control back to its field through these strings,
// and showModel finds each control by them.
constexpr std::array<const char*, RtcDialogModel::kFieldCount> kRtcFields = {
    "year", "month", "day", "hour", "minute", "second"};
}  // namespace

const char* RtcForm::fieldName(RtcDialogModel::FieldId f) { return kRtcFields[f]; }

RtcForm::RtcForm(const DateTime& now, Prompter& prompter)
    : Dialog("RTC Time Setup"), model_(now), prompter_(prompter) {
  // The captions label the rows; the separators sit behind the fields. The fields let any short
  // number through: the model's rules clamp what is typed and what the arrows step to.
  const char* captions[] = {"Date:", "", "", "Time:", "", ""};
  const char* separators[] = {"/", "/", "", ":", ":", ""};
  for (int f = 0; f < RtcDialogModel::kFieldCount; ++f) {
    const bool year = f == RtcDialogModel::Year;
    addNumber(kRtcFields[static_cast<std::size_t>(f)], captions[f], 0, year ? 9999 : 99,
              year ? 4 : 2, separators[f]);
  }
  // One column with one untitled group of two rows, the date fields first and the time fields
  // second.
  layoutData().columns.push_back(
      {{{"", {{"year", "month", "day"}, {"hour", "minute", "second"}}}}});
  showModel();
  // Runs after showModel, so the fields already hold the model's text when takeChanges is called.
  takeChanges();
}

RtcDialogModel::FieldId RtcForm::idOf(const Control& c) const {
  for (int f = 0; f < RtcDialogModel::kFieldCount; ++f)
    if (c.name == kRtcFields[static_cast<std::size_t>(f)])
      return static_cast<RtcDialogModel::FieldId>(f);
  // A control with none of these names is treated as the year field.
  return RtcDialogModel::Year;
}

void RtcForm::onTextChanged(Control& c) {
  model_.setText(idOf(c), c.text);
  showModel();
}

void RtcForm::onStepped(Control& c, int steps) {
  model_.step(idOf(c), steps);
  showModel();
}

void RtcForm::showModel() {
  for (int f = 0; f < RtcDialogModel::kFieldCount; ++f) {
    const auto id = static_cast<RtcDialogModel::FieldId>(f);
    Control& c = at(kRtcFields[static_cast<std::size_t>(f)]);
    c.text = model_.text(id);
  }
}

bool RtcForm::accept() {
  // A non-empty problem text blocks Update: the warning is shown, false keeps the dialog open, and
  // command_ keeps its previous value.
  if (const std::string why = model_.problem(); !why.empty()) {
    prompter_.message("RTC Time Setup", why, Icon::Warning);
    return false;
  }
  command_ = model_.command();
  return true;
}

}  // namespace veltrix::editor
