/*
 * Presents MemoryDialogModel's choices for where read memory data is saved and how files are
 * named. Every toggle or text edit first writes its value into the model, and then showModel
 * derives all checks, visibility, enabled states and the name sample from the model again, so the
 * model stays the only source of state. The injected clock supplies the time both for the sample
 * and for prepare. accept hands the preparation to the model and keeps the file path that prepare
 * returns.
 */
#include "editor/memory_form.h"

#include "base/people.h"

namespace veltrix::editor {

namespace {
using Mode = MemoryDialogModel;
// The path edits accept as many characters as the model's path limit.
constexpr int kMemoryPathChars = static_cast<int>(Mode::kMaxPath);
}  // namespace

MemoryForm::MemoryForm(MemoryDialogModel& model, Prompter& prompter, Now now)
    : Dialog("Read Memory Data Properties"),
      model_(model),
      prompter_(prompter),
      now_(std::move(now)) {
  addLabel("saveModeLabel", "Save Mode: ");
  addRadio("specificFile", "Specific File", "saveMode");
  addRadio("autoSave", "Auto Save", "saveMode");
  addText("path", "", kMemoryPathChars).text = model_.filePath;
  // The front end's pickers fill the path and the directory.
  addButton("browseFile", "Browse");
  Control& dir = addText("directory", "", kMemoryPathChars);
  dir.text = model_.directory;
  // The directory edit and its button share the cells of the file path edit and its button.
  // showModel sets which pair is visible from the model.
  dir.sameCellAs = "path";
  addButton("browseDirectory", "Browse").sameCellAs = "browseFile";
  addLabel("writeModeLabel", "");
  addRadio("overwrite", "Overwrite", "writeMode");
  addRadio("append", "Append", "writeMode");
  addLabel("nameLabel", "File Name: ");
  addRadio("datetime", "Datetime (YYYYMMDD_HHMMSS)", "naming");
  addRadio("titled", "File Title + Datetime", "naming");
  addLabel("titleLabel", "File Title: ");
  Control& title = addText("title", "", static_cast<int>(Mode::kMaxTitle));
  title.text = model_.title;
  // As wide as a lot name needs, not as the limit: the naming radios above share its column.
  title.widthChars = 14;
  addLabel("sample", "");

  Layout& l = layoutData();
  l.columns.push_back({{{"", {{"saveModeLabel", "specificFile", "autoSave"}}},
                        {"", {{"path", "browseFile", "directory", "browseDirectory"}}, true},
                        {"",
                         {{"writeModeLabel", "overwrite", "append"},
                          {"nameLabel", "datetime", "titled"},
                          {"titleLabel", "title", "sample"}}}}});
  // Shows the model's stored choices before the first change set is taken.
  showModel();
  takeChanges();
}

void MemoryForm::showModel() {
  at("specificFile").checked = model_.saveMode == Mode::SaveMode::SpecificFile;
  at("autoSave").checked = model_.saveMode == Mode::SaveMode::AutoSave;
  at("overwrite").checked = model_.writeMode == Mode::WriteMode::Overwrite;
  at("append").checked = model_.writeMode == Mode::WriteMode::Append;
  at("datetime").checked = model_.naming == Mode::Naming::Datetime;
  at("titled").checked = model_.naming == Mode::Naming::TitleDatetime;
  // Visibility and enabled states come only from the model's predicates, so the save mode radios
  // decide which path edit is shown.
  for (const char* name : {"path", "browseFile"}) at(name).visible = model_.filePathVisible();
  for (const char* name : {"directory", "browseDirectory"})
    at(name).visible = model_.directoryVisible();
  for (const char* name : {"nameLabel", "titleLabel", "sample", "datetime", "titled", "title"})
    at(name).enabled = model_.namingEnabled();
  // The sample is computed from the current clock on every refresh, so it follows title edits
  // immediately.
  at("sample").caption = model_.sample(now_());
}

// Each toggle sets at most one model choice, and then the whole form is refreshed from the model.
void MemoryForm::onToggled(Control& c) {
  if (c.name == "specificFile") model_.saveMode = Mode::SaveMode::SpecificFile;
  if (c.name == "autoSave") model_.saveMode = Mode::SaveMode::AutoSave;
  if (c.name == "overwrite") model_.writeMode = Mode::WriteMode::Overwrite;
  if (c.name == "append") model_.writeMode = Mode::WriteMode::Append;
  if (c.name == "datetime") model_.naming = Mode::Naming::Datetime;
  if (c.name == "titled") model_.naming = Mode::Naming::TitleDatetime;
  showModel();
}

void MemoryForm::onTextChanged(Control& c) {
  if (c.name == "path") model_.filePath = c.text;
  if (c.name == "directory") model_.directory = c.text;
  if (c.name == "title") model_.title = c.text;
  showModel();
}

bool MemoryForm::accept() {
  // Cleared first, so a refused preparation leaves target() empty rather than stale.
  target_.clear();
  const Result<std::string> prepared = model_.prepare(now_());
  if (!prepared) {
    prompter_.message("Error", prepared.message(), Icon::Warning);
    return false;
  }
  target_ = prepared.value();
  return true;
}

std::string MemoryForm::problemField() const {
  // Auto Save uses the directory edit; Specific File uses the path edit.
  return model_.saveMode == Mode::SaveMode::AutoSave ? "directory" : "path";
}

}  // namespace veltrix::editor
