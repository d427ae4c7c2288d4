/*
 * Builds the settings sheet from a fixed table of page kinds, creating each page only when it is
 * first shown and keeping it for the sheet's life. The constructor picks the pages the document
 * allows and opens the first. show() builds, links and fills a page, page() only looks up pages
 * already built, and ok() or cancel() reach just the built pages. Also holds the small helpers the
 * pages share for clamping values and for runs of code-type checkboxes.
 */
#include "editor/sheet.h"

#include <cstdio>

#include "editor/code_id_page.h"
#include "editor/code_length_page.h"
#include "editor/format_page.h"
#include "editor/interface_page.h"
#include "editor/licence_page.h"
#include "editor/output_sequence_page.h"
#include "editor/scanner_page.h"
#include "editor/symbology_page.h"
#include "model/caps.h"
#include "model/models.h"

namespace veltrix::editor {

Page::Page(std::string caption, Document& doc, Prompter& prompter)
    : Form(std::move(caption)), doc_(doc), prompter_(prompter) {}

namespace {

using PageFactory = std::unique_ptr<Page> (*)(Document&, Prompter&);

struct PageSlot {
  PageId id;
  const char* templateName;
  const char* tabCaption;
  PageFactory make;
};

template <class P>
std::unique_ptr<Page> make(Document& doc, Prompter& prompter) {
  return std::make_unique<P>(doc, prompter);
}

// The pages in tab order. The driver licence page exists only with the extended block.
constexpr PageSlot kPages[] = {
    {PageId::Scanner, "SCANNER_DLG", "Scanner", &make<ScannerPage>},
    {PageId::Interface, "INTERFACE_DLG", "Interface", &make<InterfacePage>},
    {PageId::Symbology, "SYMBOLOGY_DLG", "Symbology", &make<SymbologyPage>},
    {PageId::OutputSequence, "OUTPUTSEQUENCE_DLG", "Output Seq.", &make<OutputSequencePage>},
    {PageId::CodeLength, "CODELENGTH_DLG", "Code Length", &make<CodeLengthPage>},
    {PageId::CodeId, "CODEID_DLG", "Code ID", &make<CodeIdPage>},
    {PageId::FormatEditing, "FORMATEDITING_DLG", "Format Editing", &make<FormatEditingPage>},
    {PageId::DriverLicenseParsing, "DLPARSING_DLG", "Driver License Parsing",
     &make<DriverLicencePage>},
};

// Models whose version reply is not a full version text.

const PageSlot& slotOf(PageId id) {
  for (const PageSlot& s : kPages)
    if (s.id == id) return s;
  // An id missing from the table falls back to the first slot.
  return kPages[0];
}

}  // namespace

std::string sheetCaption(int modelId, const std::string& firmwareVersion) {
  // Versions shorter than 15 characters, and models in caps::noFirmwareVersion, get the bare
  // caption.
  if (firmwareVersion.size() < 15 || caps::noFirmwareVersion.contains(modelId))
    return "Scanner Settings";
  // The version text lives in a 64-byte buffer; the caption held 128 bytes.
  char buf[128];
  // At most 63 version characters plus the 37-character prefix and the closing ')' make 101,
  // inside buf.
  std::snprintf(buf, sizeof buf, "Scanner Settings (Firmware Version : %s)",
                firmwareVersion.substr(0, 63).c_str());
  return buf;
}

unsigned ClampOrDefault(unsigned value, unsigned max, unsigned min, unsigned def) {
  // A zero bound is no bound: ClampOrDefault(200, 127, 0, 10) gives 10, while ClampOrDefault(200,
  // 0, 0, 10) gives 200.
  if (max != 0 && value > max) return def;
  if (min != 0 && value < min) return def;
  return value;
}

void SelectAllCodeTypes(const ControlRun& run) {
  for (Control* c : run)
    if (c->enabled) c->checked = true;
}

void ClearAllCodeTypes(const ControlRun& run) {
  for (Control* c : run) c->checked = false;
}

void ClearDisabledCodeTypes(const ControlRun& run) {
  for (Control* c : run)
    if (!c->enabled) c->checked = false;
}

void EnableCodeTypePrefix(const ControlRun& run, int k, bool enabled) {
  for (std::size_t i = 0; i < run.size(); ++i)
    run[i]->enabled = static_cast<int>(i) > k ? enabled : !enabled;
}

SettingsSheet::SettingsSheet(Document& doc, Prompter& prompter) : doc_(doc), prompter_(prompter) {
  for (const PageSlot& s : kPages) {
    // Without the extended block the last slot is left out, so sheet positions follow the filtered
    // list, not kPages.
    if (s.id == PageId::DriverLicenseParsing && !doc.extendedBlock) continue;
    pages_.push_back(PageInfo{s.id, s.templateName, s.tabCaption});
  }
  // One empty slot per listed page, so a single position indexes both vectors.
  built_.resize(pages_.size());
  show(0);  // the sheet always opens on its first page
}

SettingsSheet::~SettingsSheet() = default;

std::string SettingsSheet::caption() const {
  return sheetCaption(doc_.modelId, doc_.firmwareVersion);
}

Page* SettingsSheet::show(int index) {
  if (index < 0 || index >= pageCount()) return nullptr;
  auto i = static_cast<std::size_t>(index);
  if (!built_[i]) {
    built_[i] = slotOf(pages_[i].id).make(doc_, prompter_);
    // Set before fill() so that fill()'s rules reading other pages through sheet() find this sheet
    // instead of nullptr.
    built_[i]->sheet_ = this;
    built_[i]->fill();
    built_[i]->takeChanges();
  }
  current_ = index;
  return built_[i].get();
}

Page* SettingsSheet::page(int index) const {
  if (index < 0 || index >= pageCount()) return nullptr;
  return built_[static_cast<std::size_t>(index)].get();
}

Page* SettingsSheet::page(PageId id) const {
  for (std::size_t i = 0; i < pages_.size(); ++i)
    if (pages_[i].id == id) return built_[i].get();
  return nullptr;
}

void SettingsSheet::ok() {
  // Pages never shown are skipped, so their fields keep what the block already holds.
  for (auto& p : built_)
    if (p) p->apply();
}

void SettingsSheet::cancel() {
  for (auto& p : built_)
    if (p) p->cancel();
}

}  // namespace veltrix::editor
