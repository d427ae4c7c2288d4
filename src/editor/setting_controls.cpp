/*
 * Turns a settings-table row into a page control and moves values between that control and the
 * row's field in a SettingsBlock. settingControl builds the control once for a model; fillSetting
 * then loads it from the block and applySetting writes it back. Both switch on the control's kind,
 * so a row whose kind is None gives a control that neither call touches.
 */
#include "editor/setting_controls.h"

#include "editor/store.h"

namespace veltrix::editor {

Control settingControl(const setting::Setting& s, int model) {
  using setting::Control;
  editor::Control c;
  c.name = s.page.name;
  c.caption = s.page.caption;
  switch (s.page.kind) {
    case Control::Combo:
      c.kind = ControlKind::Combo;
      for (const ValueWord& w : setting::pageWords(s, model).items())
        c.items.push_back({w.word, static_cast<int>(w.value)});
      break;
    case Control::Check:
      c.kind = ControlKind::CheckBox;
      break;
    case Control::Number:
      c.kind = ControlKind::Number;
      c.minimum = s.page.minimum;
      c.maximum = s.page.maximum;
      c.maxChars = s.page.maxChars;
      c.unit = s.page.unit;
      break;
    case Control::None:
      break;
  }
  return c;
}

void fillSetting(Control& c, const setting::Setting& s, const SettingsBlock& b, int model) {
  const unsigned value = setting::stored(s, b);
  switch (c.kind) {
    case ControlKind::Combo:
      selectByData(c, static_cast<int>(value));
      // The stored value has no item of its own, so the item whose text equals the value's printed
      // word is picked instead. With several equal texts the last one wins; with no printed word
      // the selection stays empty.
      if (c.selection < 0) {
        const char* printed = setting::words(s, model).find(value);
        for (std::size_t i = 0; printed && i < c.items.size(); ++i)
          if (c.items[i].text == printed) c.selection = static_cast<int>(i);
      }
      break;
    case ControlKind::CheckBox:
      c.checked = (s.form == setting::Form::Inverted) ? value == 0 : value != 0;
      break;
    case ControlKind::Number:
      setNumber(c, value);
      break;
    default:
      break;
  }
}

void applySetting(SettingsBlock& b, const setting::Setting& s, const Control& c) {
  switch (c.kind) {
    case ControlKind::Combo:
      storeSelection(b, s.field, c);
      break;
    case ControlKind::CheckBox:
      b.set(s.field, (s.form == setting::Form::Inverted) ? !c.checked : c.checked);
      break;
    case ControlKind::Number:
      setting::store(s, b, readNumber(c));
      break;
    default:
      break;
  }
}

}  // namespace veltrix::editor
