// Page controls made from settings-table rows: the control a row describes, and the plain
// mapping between it and the row's field.
#pragma once

#include "editor/form.h"
#include "model/block.h"
#include "model/settings.h"

namespace veltrix::editor {

// The row's control with its caption, range and (for a combo) the row's items on the model.
Control settingControl(const setting::Setting& s, int model);
// Shows the stored value. A combo whose items lack the value shows the item reading as the
// value's printed word (the on/off beeper's volumes 2 and 3 read "Enable"), else no item.
void fillSetting(Control& c, const setting::Setting& s, const SettingsBlock& b, int model);
// Writes the control's value into the field; a combo with no item selected keeps the field.
void applySetting(SettingsBlock& b, const setting::Setting& s, const Control& c);

}  // namespace veltrix::editor
