// The settings sheet: the tabbed, modal editor of the document's settings block, its page
// protocol and the helpers the pages share.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "editor/form.h"
#include "model/document.h"
#include "model/models.h"

namespace veltrix {
class Prompter;
}

namespace veltrix::editor {

class SettingsSheet;

// A page of the sheet. Pages edit the document's block in place: nothing is written while the
// user works except where a page's rules say so (Reset, a few immediate writes); apply() writes
// every control on OK. A page is built (constructor: lists, ranges) and filled when first shown.
class Page : public Form {
 public:
  Page(std::string caption, Document& doc, Prompter& prompter);

  // Loads every control from the block and applies the enable and show rules.
  virtual void fill() = 0;
  // OK: writes the controls into their bits of the block and sets the document's modified flag.
  virtual void apply() = 0;
  // Cancel: writes none of the page's own edits.
  virtual void cancel() {}

 protected:
  // The sheet the page belongs to (nullptr for a page built on its own), for the few rules that
  // read another page's unconfirmed state.
  const SettingsSheet* sheet() const { return sheet_; }
  Document& doc() { return doc_; }
  const Document& doc() const { return doc_; }
  Prompter& prompter() { return prompter_; }
  int model() const { return doc_.modelId; }

 private:
  friend class SettingsSheet;
  Document& doc_;
  Prompter& prompter_;
  const SettingsSheet* sheet_ = nullptr;
};

// The sheet's pages, in tab order.
enum class PageId {
  Scanner,
  Interface,
  Symbology,
  OutputSequence,
  CodeLength,
  CodeId,
  FormatEditing,
  DriverLicenseParsing,
};

struct PageInfo {
  PageId id;
  std::string templateName;  // "SCANNER_DLG"
  std::string tabCaption;    // "Scanner"
};

class SettingsSheet {
 public:
  // Builds the sheet over the document and shows the first page.
  SettingsSheet(Document& doc, Prompter& prompter);
  ~SettingsSheet();

  // "Scanner Settings", with the firmware version for the models that report a full one.
  std::string caption() const;
  // Seven pages, and the driver licence page while the document has the extended block.
  const std::vector<PageInfo>& pages() const { return pages_; }
  int pageCount() const { return static_cast<int>(pages_.size()); }

  // Shows the page at that position: builds and fills it on its first showing, and returns it
  // (nullptr for a position outside pages()). Showing another page writes nothing.
  Page* show(int index);
  int current() const { return current_; }
  // The page at that position if it has been shown, else nullptr.
  Page* page(int index) const;
  // The page of that kind if it has been shown, else nullptr.
  Page* page(PageId id) const;

  // OK: every page shown at least once applies, in page order. Cancel: none writes its edits.
  // Either way the caller rebuilds the settings report from the block.
  void ok();
  void cancel();

 private:
  Document& doc_;
  Prompter& prompter_;
  std::vector<PageInfo> pages_;
  std::vector<std::unique_ptr<Page>> built_;
  int current_ = -1;
};

// Sheet caption for a model and a firmware version text.
std::string sheetCaption(int modelId, const std::string& firmwareVersion);

// The value, or `def` when it lies above a non-zero max or below a non-zero min.
unsigned ClampOrDefault(unsigned value, unsigned max, unsigned min, unsigned def);

// Runs of code-type checkboxes.
using ControlRun = std::vector<Control*>;
// Checks every enabled checkbox of the run; disabled ones keep their state.
void SelectAllCodeTypes(const ControlRun& run);
// Unchecks every checkbox of the run.
void ClearAllCodeTypes(const ControlRun& run);
// Unchecks the disabled checkboxes of the run.
void ClearDisabledCodeTypes(const ControlRun& run);
// Control i gets `enabled` when i > k and the opposite otherwise: with enabled = false the
// first k + 1 controls are enabled and the rest disabled.
void EnableCodeTypePrefix(const ControlRun& run, int k, bool enabled);

}  // namespace veltrix::editor
