// The runs of code-type checkboxes of the substitution dialog and the editing format sheet: one
// box per code type (Trioptic Code 39 and Code 11 bound to the byte the model keeps them in) and
// the rules that offer only the types a model reads. The substitution boxes are settings rows; the
// format sheet's bits are a table of the format records.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "editor/sheet.h"
#include "model/settings.h"

namespace veltrix::editor {

struct CodeTypeBox {
  std::string name;     // control name
  std::string caption;  // the dialog's caption
  std::size_t entry;    // the table entry (the bit) the box stands for on this model
};

// Control name of a code type: its letters and digits, lower case ("Code 39" -> "code39").
std::string codeTypeControlName(const char* typeName);
// The dialogs' caption of a code type (the templates keep two misspellings).
std::string codeTypeCaption(const char* typeName);

// One box per code type name, in table order. A type kept in two places (a first-set and a
// second-set byte) maps to the entry whose models hold the model, else to the second-set one.
template <class Entry>
std::vector<CodeTypeBox> codeTypeBoxes(std::span<const Entry> table, int model) {
  std::vector<CodeTypeBox> out;
  for (std::size_t i = 0; i < table.size(); ++i) {
    const std::string name = codeTypeControlName(table[i].name);
    CodeTypeBox* seen = nullptr;
    for (CodeTypeBox& b : out)
      if (b.name == name) seen = &b;
    if (!seen) {
      out.push_back({name, codeTypeCaption(table[i].name), i});
    } else if (!table[seen->entry].models.contains(model)) {
      seen->entry = i;
    }
  }
  return out;
}

// One box per settings row's control name, in row order, bound to the row the model keeps the
// type in (`entry` indexes `rows`); the rows give the names and captions.
std::vector<CodeTypeBox> codeTypeBoxes(std::span<const setting::Setting* const> rows, int model);

// The boxes' names as layout rows of `perRow`, in table order.
std::vector<std::vector<std::string>> boxRows(const std::vector<CodeTypeBox>& boxes,
                                              std::size_t perRow);

// Enables the boxes of the run the model offers and unchecks the others. `prefix`: how many
// boxes (from the first) models without a full list offer; `noPdf417`: driver licence parsing
// takes PDF417 codes for itself.
void enableCodeTypeBoxes(const ControlRun& run, int model, int prefix, bool noPdf417);

}  // namespace veltrix::editor
