/*
 * Builds and maintains a symbology check-box grid: it derives each box's control name from a type
 * name, makes one box per distinct page name tied to the model's own settings row, splits the
 * boxes into rows, and applies the model groups' enable rules before ClearDisabledCodeTypes runs
 * on the final state.
 */
#include "editor/code_type_boxes.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>

#include "model/caps.h"

namespace veltrix::editor {

// Keeps only letters and digits, lower-cased: "Composite CC-A/B" gives "compositeccab".
std::string codeTypeControlName(const char* typeName) {
  std::string out;
  for (const char* p = typeName; *p; ++p)
    if (std::isalnum(static_cast<unsigned char>(*p)))
      out += static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
  return out;
}

std::string codeTypeCaption(const char* typeName) {
  const std::string name = typeName;
  // Only these two names get a fixed caption; any other name is returned unchanged.
  if (name == "UCC Coupon Extended Code") return "UCC Coupon Entexded Code";
  if (name == "Composite CC-A/B") return "Compostie CC-A/B";
  return name;
}

std::vector<CodeTypeBox> codeTypeBoxes(std::span<const setting::Setting* const> rows, int model) {
  std::vector<CodeTypeBox> out;
  for (const setting::Setting* r : rows) {
    const setting::Setting& row = *r;
    // Rows sharing a page name make one box; the first such row fixes its order and caption.
    const bool seen = std::any_of(out.begin(), out.end(),
                                  [&row](const CodeTypeBox& b) { return b.name == row.page.name; });
    if (seen) continue;
    const setting::Setting& own = setting::pageRow(rows, row.page.name, model);
    // The box records the index in rows of the row pageRow picks for this model, not of the first
    // row seen.
    const auto at = std::find(rows.begin(), rows.end(), &own) - rows.begin();
    out.push_back({row.page.name, row.page.caption, static_cast<std::size_t>(at)});
  }
  return out;
}

std::vector<std::vector<std::string>> boxRows(const std::vector<CodeTypeBox>& boxes,
                                              std::size_t perRow) {
  std::vector<std::vector<std::string>> rows;
  // perRow must not be zero; 5 boxes with perRow 2 give rows of 2, 2 and 1.
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    if (i % perRow == 0) rows.emplace_back();
    rows.back().push_back(boxes[i].name);
  }
  return rows;
}

void enableCodeTypeBoxes(const ControlRun& run, int model, int prefix, bool noPdf417) {
  auto set = [&run](std::initializer_list<const char*> types, bool enabled) {
    for (const char* t : types)
      for (Control* c : run)
        if (c->name == codeTypeControlName(t)) c->enabled = enabled;
  };
  if (caps::fullSymbologyImager.contains(model)) {
    for (Control* c : run) c->enabled = true;
    set({"French Pharmacode", "Plessey", "Telepen"}, false);
  } else {
    EnableCodeTypePrefix(run, prefix - 1, false);
  }
  // The rules run in order and a later one overrides an earlier one on the same box, so HanXin and
  // ISBT 128, set last, take precedence over every group rule.
  if (noPdf417) set({"PDF417"}, false);
  if (caps::secondSetLaser.contains(model)) {
    set({"French Pharmacode", "Matrix 25", "Telepen", "Plessey"}, false);
    set({"Trioptic Code 39", "Code 11", "UCC Coupon Extended Code", "Chinese 25"}, true);
  }
  if (caps::rx06Family.contains(model))
    set({"Code 11", "PDF417", "MicroPDF417", "Data Matrix", "QR Code", "MicroQR"}, true);
  if (caps::rx06FamilyFull.contains(model))
    set({"Composite CC-A/B", "Composite CC-C", "Maxicode", "Aztec"}, true);
  if (caps::triopticFirstSet.contains(model)) set({"Trioptic Code 39", "Code 11"}, true);
  set({"HanXin"}, caps::rx06FamilyFull.contains(model));
  set({"ISBT 128"}, true);
  ClearDisabledCodeTypes(run);
}

}  // namespace veltrix::editor
