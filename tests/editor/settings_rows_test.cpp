// The Scanner and Interface pages, the vibrator dialog, the symbology parameter dialogs, the
// 2D decode dialogs, the data-output pages, the date and time stamp and substitution code-type
// dialogs, the settings report and the configuration sheet agree with the settings table for
// every row of those areas on all 21 models: the control's caption, items and factory state, the
// report line's caption and words, the sheet token's code, caption and word, and the model gates
// of the three.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <string>

#include "editor/decode2d_dialogs.h"
#include "editor/format_page.h"
#include "editor/param_dialog.h"
#include "editor/scanner_page.h"
#include "editor/symbology_dialogs.h"
#include "harness.h"
#include "model/caps.h"
#include "model/interfaces.h"
#include "model/settings.h"
#include "sheet/config_sheet.h"
#include "sheet/report.h"

namespace veltrix::editor::test {
namespace {

namespace st = setting;

std::string where(const st::Setting& s, int model) {
  return std::string(s.page.name) + "/" + (s.report.caption ? s.report.caption : "") + " on RX" +
         std::to_string(model);
}

// The control of a row shows its caption, its items and the factory value.
void expectControl(const Form& form, const st::Setting& s, const SettingsBlock& factory,
                   int model) {
  ASSERT_TRUE(form.has(s.page.name)) << where(s, model);
  const Control& c = form.control(s.page.name);
  EXPECT_EQ(c.caption, s.page.caption) << where(s, model);
  const unsigned value = st::stored(s, factory);
  // A control the page disables for the model may show its rule's state instead (Transmit
  // Buffer cleared where the scanner has none), so only enabled ones are held to the block.
  const bool held = c.enabled;
  switch (s.page.kind) {
    case st::Control::Combo: {
      ASSERT_EQ(c.kind, ControlKind::Combo) << where(s, model);
      const ValueList& words = st::pageWords(s, model);
      // The scanning modes a model lacks are left out of its list; every other list is whole.
      if (&s != &st::kScanningMode) {
        EXPECT_EQ(c.items.size(), words.size()) << where(s, model);
      }
      for (const ComboItem& item : c.items)
        EXPECT_STREQ(words.find(static_cast<unsigned>(item.data)), item.text.c_str())
            << where(s, model);
      if (held) {
        EXPECT_EQ(c.selectedData(), static_cast<int>(value)) << where(s, model);
      }
      break;
    }
    case st::Control::Check:
      ASSERT_EQ(c.kind, ControlKind::CheckBox) << where(s, model);
      if (held) {
        EXPECT_EQ(c.checked, s.form == st::Form::Inverted ? value == 0 : value != 0)
            << where(s, model);
      }
      break;
    case st::Control::Number:
      ASSERT_EQ(c.kind, ControlKind::Number) << where(s, model);
      EXPECT_EQ(c.minimum, s.page.minimum) << where(s, model);
      EXPECT_EQ(c.maximum, s.page.maximum) << where(s, model);
      EXPECT_EQ(c.unit, s.page.unit) << where(s, model);
      if (held) {
        EXPECT_EQ(c.text, std::to_string(value)) << where(s, model);
      }
      break;
    case st::Control::None:
      break;
  }
}

// The form of a dialog (or one of its tabs, at any depth) that holds the named control.
const Form* holding(Form& form, const char* name) {
  if (form.has(name)) return &form;
  if (auto* dialog = dynamic_cast<Dialog*>(&form))
    for (Form* tab : dialog->tabs())
      if (const Form* found = holding(*tab, name)) return found;
  return nullptr;
}

TEST(SettingsRows, PagesAndVibratorDialogShowTheRows) {
  for (int m = 1; m <= kModelCount; ++m) {
    Harness h(m);
    h.open();
    const SettingsBlock factory = h.doc.block;
    Page& page = h.scanner();
    VibratorDialog vibrator(h.doc.block);
    for (const st::Setting* s : st::scannerArea()) {
      if (s->page.kind == st::Control::None) continue;
      const bool inDialog = s == &st::kGoodReadVibrator || s == &st::kVibratorDuration;
      expectControl(inDialog ? static_cast<const Form&>(vibrator) : page, *s, factory, m);
    }
    Page& interface = h.interface();
    for (const st::Setting* s : st::interfaceArea())
      if (s->page.kind != st::Control::None) expectControl(interface, *s, factory, m);
    // A 2D decode row's control is on the model's dialog exactly where its report line is.
    SettingsBlock block = factory;
    const std::unique_ptr<Dialog> decode = makeDecode2DDialog(m, block);
    for (const st::Setting* s : st::imagerArea()) {
      const Form* form = decode ? holding(*decode, s->page.name) : nullptr;
      EXPECT_EQ(form != nullptr, s->report.gate.contains(m)) << where(*s, m);
      if (form) expectControl(*form, *s, factory, m);
    }
  }
}

// The data-output pages (Output Sequence to Driver License Parsing) and the stamp dialog hold
// every data-output row's control, with the row's caption, items and factory state.
TEST(SettingsRows, DataOutputPagesShowTheRows) {
  std::set<const st::Setting*> shown;
  for (int m = 1; m <= kModelCount; ++m) {
    Harness h(m);
    h.open();
    const SettingsBlock factory = h.doc.block;
    SettingsBlock block = factory;
    TimeStampDialog stamp(block, m, h.prompter);
    std::vector<const Form*> forms = {&stamp};
    for (int i = 0; i < h.sheet->pageCount(); ++i)
      if (h.sheet->pages()[static_cast<std::size_t>(i)].id >= PageId::OutputSequence)
        forms.push_back(h.sheet->show(i));
    for (const st::Setting* s : st::formatArea()) {
      if (s->page.kind == st::Control::None) continue;
      // Rows that share a control (the two AIM switches, the first- and second-set Trioptic
      // Code 39 and Code 11 lengths): it shows the model's own.
      if (&st::pageRow(st::formatArea(), s->page.name, m) != s) continue;
      const Form* form = nullptr;
      for (const Form* f : forms)
        if (f->has(s->page.name)) form = f;
      // The licence page is there only with the licence area of the block.
      if (!form && !h.doc.extendedBlock) continue;
      ASSERT_NE(form, nullptr) << where(*s, m);
      expectControl(*form, *s, factory, m);
      shown.insert(s);
    }
  }
  for (const st::Setting* s : st::formatArea()) {
    if (s->page.kind != st::Control::None) {
      EXPECT_TRUE(shown.count(s)) << where(*s, 0);
    }
  }
}

// Block states that between them open every conditional scanner and interface line: each
// scanning mode that gates one, with every switch that opens further lines turned on, then each
// interface.
std::vector<SettingsBlock> blockStates(const SettingsBlock& factory) {
  std::vector<SettingsBlock> out;
  for (unsigned mode : {scanmode::kLaser, scanmode::kContinuous, scanmode::kAiming,
                        scanmode::kMulticode, scanmode::kAlternate}) {
    SettingsBlock b = factory;
    b.set(field::kScanningMode, mode);
    b.set(field::kTimeStamp, 1);
    for (Field f :
         {field::kAutoSense, field::kAutoSenseDetectBy, field::kGoodReadLed, field::kMemoryMode,
          field::kCenteringWindow, field::kGoodReadVibrator, field::kAutoPowerOffIgnoreScanningMode,
          field::kPreviewBeforeCapture, field::kImageCropping})
      b.set(f, 1);
    out.push_back(b);
  }
  // The JPEG target size in place of the quality.
  out.push_back(out.front());
  out.back().set(field::kJpegImageOption, 0);
  using K = InterfaceKind;
  for (K kind : {K::Rs232, K::KeyboardWedge, K::Wand, K::BluetoothHid, K::UsbHidBase,
                 K::DirectUsbHid, K::UsbVcomBase, K::DirectUsbVcom, K::DirectUsbVcomCdc,
                 K::UsbVcomCdcHb20, K::SppSlave, K::SppMaster}) {
    SettingsBlock b = out.front();
    b[0] = interfaceCodes(kind).first;
    out.push_back(b);
  }
  return out;
}

std::vector<const st::Setting*> checkedRows() {
  std::vector<const st::Setting*> out;
  for (auto area : {st::scannerArea(), st::interfaceArea(), st::imagerArea(), st::stampOutputs()})
    out.insert(out.end(), area.begin(), area.end());
  return out;
}

// A value other than the factory one, so the sheet writes the setting.
unsigned changedValue(const st::Setting& s, int model, unsigned factory) {
  if (s.form == st::Form::Words) {
    for (const ValueWord& w : st::words(s, model).items())
      if (w.value != factory) return w.value;
  }
  return factory == 0 ? 1 : factory - 1;
}

std::string expectedToken(const st::Setting& s, int model, unsigned value) {
  const bool plain = s.sheet.fixed || s.form == st::Form::Number || s.form == st::Form::Number16;
  char code[16];
  std::snprintf(code, sizeof code, "%6d", s.sheet.code + (plain ? 0 : static_cast<int>(value)));
  std::string caption = s.sheet.caption;
  const std::string word = st::sheetWords(s, model).word(value);
  if (const auto at = caption.find("%s"); at != std::string::npos) caption.replace(at, 2, word);
  if (const auto at = caption.find("%c"); at != std::string::npos)
    caption.replace(at, 2, word.substr(0, 1));
  return code + caption;
}

TEST(SettingsRows, ReportLinesAndSheetTokensFollowTheRows) {
  std::set<const st::Setting*> reported, printed;
  for (int m = 1; m <= kModelCount; ++m) {
    Document doc;
    doc.selectModel(m);
    const SettingsBlock factory = doc.block;
    for (const SettingsBlock& state : blockStates(factory)) {
      // Report: every scanner line of a row reads the row's caption and value; no model outside
      // a row's gate shows its line.
      doc.block = state;
      const Report r = buildReport(doc);
      std::map<std::string, const st::Setting*> byCaption;
      for (const st::Setting* s : checkedRows())
        if (s->report.caption) byCaption[s->report.caption] = s;
      // Scanner and interface lines sit at depth 1; the 2D decode lines and the date and time
      // stamp lines below their headings at any depth. The image mode's Aiming Pattern and the
      // signature's File Format and Bits Per Pixel share a row's caption but are fields without a
      // row.
      bool inArea = false, inFormat = false, inDecode = false, imageMode = false, signature = false;
      for (const ReportItem& line : r) {
        if (line.depth == 0) {
          inArea = line.text == "Scanner" || line.text == "Interface";
          inFormat = line.text == "Format Editing";
        }
        if (line.depth <= 1)
          inDecode = (inArea && line.text == "2D Decode") ||
                     (inFormat && line.text == "Date & Time Stamp");
        if (line.depth <= 2) imageMode = inDecode && line.text == "Image Mode";
        if (line.depth <= 3) signature = inDecode && line.text == "Signature Capture";
        if (!(inArea && line.depth == 1) && !(inDecode && line.depth > 1)) continue;
        const auto colon = line.text.find(" : ");
        if (colon == std::string::npos) continue;
        const std::string caption = line.text.substr(0, colon);
        if (imageMode && caption == "Aiming Pattern") continue;
        if (signature && (caption == "File Format" || caption == "Bits Per Pixel")) continue;
        const auto row = byCaption.find(caption);
        if (row == byCaption.end()) continue;
        const st::Setting& s = *row->second;
        EXPECT_TRUE(s.report.gate.contains(m)) << where(s, m);
        EXPECT_EQ(line.text.substr(colon + 3), st::reportValue(s, m, st::stored(s, state)))
            << where(s, m);
        reported.insert(&s);
      }

      // Sheet: a changed row writes its own token, and only on the models of its gate.
      for (const st::Setting* s : checkedRows()) {
        if (s->sheet.code == 0) continue;
        doc.block = state;
        const unsigned value = changedValue(*s, m, st::stored(*s, factory));
        st::store(*s, doc.block, value);
        veltrix::test::ScriptedPrompter prompter;
        const std::string text =
            sheet::buildConfigurationSheet(doc, sheet::PrintOptions{}, prompter).text;
        const bool shown = text.find(expectedToken(*s, m, value)) != std::string::npos;
        if (!s->sheet.gate.contains(m)) {
          EXPECT_FALSE(shown) << where(*s, m);
        }
        if (shown) printed.insert(s);
      }
    }
  }
  // Every row with a line or a token reached it on some model.
  for (const st::Setting* s : checkedRows()) {
    if (s->report.caption) {
      EXPECT_TRUE(reported.count(s)) << where(*s, 0);
    }
    if (s->sheet.code) {
      EXPECT_TRUE(printed.count(s)) << where(*s, 0);
    }
  }
}

// The symbology dialogs and the rows they show.
struct DialogRows {
  const char* symbology;
  std::vector<const st::Setting*> rows;
};

std::vector<DialogRows> symbologyDialogs() {
  return {
      {"code39", {st::code39Dialog().begin(), st::code39Dialog().end()}},
      {"italianPharmacode", {&st::kItalianPharmaTransmit}},
      {"frenchPharmacode", {&st::kFrenchPharmaTransmit}},
      {"industrial25",
       {&st::kIndustrial25StartStop, &st::kIndustrial25Verify, &st::kIndustrial25Transmit,
        &st::kCode25Security}},
      {"interleaved25",
       {&st::kInterleaved25StartStop, &st::kInterleaved25Verify, &st::kInterleaved25VerifySecondSet,
        &st::kInterleaved25Transmit, &st::kInterleaved25ToEan13, &st::kCode25Security}},
      {"matrix25",
       {&st::kMatrix25StartStop, &st::kMatrix25Verify, &st::kMatrix25Transmit,
        &st::kCode25Security}},
      {"ean8", {&st::kEan8ToEan13, &st::kEan8Gtin13, &st::kEan8Transmit}},
      {"ean13",
       {&st::kEan13Isbn, &st::kEan13Issn, &st::kEan13Transmit, &st::kEan13Security,
        &st::kEan13AddonModeBuzzer, &st::kEan13AddonPrefix0, &st::kEan13AddonPrefix1,
        &st::kEan13AddonPrefix2, &st::kEan13AddonPrefix3, &st::kEan13AddonPrefix4,
        &st::kEan13AddonPrefix5, &st::kEan13AddonPrefix6}},
      {"telepen", {&st::kTelepenEncoding}},
      {"gs1DataBar",
       {&st::kDataBarCodeIdSelection, &st::kDataBarOmniCodeId, &st::kDataBarOmniApplicationId,
        &st::kDataBarOmniTransmit, &st::kDataBarLimitedCodeId, &st::kDataBarLimitedApplicationId,
        &st::kDataBarLimitedTransmit, &st::kDataBarExpandedCodeId, &st::kDataBarSecurity,
        &st::kDataBarToUpcEan}},
      {"codabar",
       {&st::kCodabarStartStop, &st::kCodabarTransmitStartStop, &st::kCodabarClsi,
        &st::kCodabarSecurity}},
      {"upce",
       {&st::kUpceToUpca, &st::kUpceTransmit, &st::kUpceSystemNumberTransmit,
        &st::kUpceSystemNumber}},
      {"upca", {&st::kUpcaToEan13, &st::kUpcaTransmit, &st::kUpcaSystemNumberTransmit}},
      {"msi", {&st::kMsiVerification, &st::kMsiTransmission}},
      {"plessey", {&st::kPlesseyUk, &st::kPlesseyTransmit}},
      {"gs1128", {&st::kGs1128TransmitCodeId}},
  };
}

// A dialog shows a row of words as a list or as a radio group titled by its caption: the row's
// items in order, the factory value chosen.
void expectChoice(const ParamDialog& dialog, const st::Setting& s, const SettingsBlock& factory,
                  int model) {
  std::vector<const Control*> radios;
  for (const Control* c : dialog.controls())
    if (c->kind == ControlKind::Radio && c->radioGroup == s.page.name) radios.push_back(c);
  // A list the model has no levels for is disabled and empty (EAN 13 on the second decoder).
  const bool emptyList = dialog.has(s.page.name) && dialog.control(s.page.name).items.empty() &&
                         !dialog.control(s.page.name).enabled;
  if (radios.empty() && !emptyList) return expectControl(dialog, s, factory, model);
  if (emptyList) {
    EXPECT_EQ(dialog.control(s.page.name).caption, s.page.caption) << where(s, model);
    return;
  }
  const auto items = st::pageWords(s, model).items();
  ASSERT_EQ(radios.size(), items.size()) << where(s, model);
  for (std::size_t i = 0; i < items.size(); ++i)
    EXPECT_EQ(radios[i]->caption, items[i].word) << where(s, model);
  if (radios.front()->enabled) {
    EXPECT_EQ(dialog.value(s.page.name), static_cast<int>(factory.get(s.field))) << where(s, model);
  }
}

// The dialogs whose rows depend on the model: the set a model's Code 11 and ISBT options belong
// to, and the dialogs reached through "1D More..." and "2D Symbology...".
struct ModelDialog {
  DialogSpec spec;
  std::vector<const st::Setting*> rows;
};

std::vector<ModelDialog> modelDialogs(const Document& doc) {
  const int m = doc.modelId;
  const bool first = caps::code11FirstSet.contains(m);
  const PageLink page{[](std::string_view) { return false; }, [](std::string_view, bool) {}};
  std::vector<ModelDialog> out;
  out.push_back({symbologySpec("code128", doc), {&st::kCode128Security, &st::kCode128IgnoreFnc4}});
  out.push_back({symbologySpec("isbt128", doc),
                 {caps::isbtConcatenationFirstSet.contains(m) ? &st::kIsbtConcatenationFirstSet
                                                              : &st::kIsbtConcatenationSecondSet,
                  &st::kIsbtConcatenationRedundancy}});
  out.push_back(
      {code11Spec(m),
       {first ? &st::kCode11TransmitFirstSet : &st::kCode11TransmitSecondSet,
        first ? &st::kCode11VerifyFirstSet : &st::kCode11VerifySecondSet, &st::kCode11Security}});
  out.push_back(
      {oneDMoreSpec(doc, page),
       {first ? &st::kEnableCode11FirstSet : &st::kEnableCode11SecondSet,
        caps::triopticFirstSet.contains(m) ? &st::kEnableTriopticFirstSet
                                           : &st::kEnableTriopticSecondSet,
        &st::kEnableUccCoupon, &st::kEnableChinese25, &st::kCompositeEmulation,
        &st::kEnableCompositeCcAb, &st::kEnableCompositeCcC, &st::kEnableCompositeTlc39,
        &st::kUpcCompositeMode, &st::kEnableUsPostnet, &st::kEnableUsPlanet, &st::kEnableUkPostal,
        &st::kEnableJapanPostal, &st::kEnableAustralianPostal, &st::kEnableDutchPostal,
        &st::kEnableUsps4cb, &st::kEnableUpuFics, &st::kUsPostalTransmit, &st::kUkPostalTransmit}});
  out.push_back({twoDSymbologySpec(doc),
                 {&st::kEnablePdf417, &st::kEnableMicroPdf417, &st::kEnableDataMatrix,
                  &st::kEnableMaxicode, &st::kEnableQrCode, &st::kEnableMicroQr, &st::kEnableAztec,
                  &st::kEnableHanXin, &st::kMacroPdfMode, &st::kPdfEscapeCharacters}});
  out.push_back({dataMatrixSpec(m), {&st::kDataMatrixMirror, &st::kDataMatrixInverse}});
  out.push_back({qrCodeSpec(m), {&st::kQrMirror, &st::kQrInverse}});
  out.push_back({aztecSpec(m), {&st::kAztecMirror, &st::kAztecInverse}});
  return out;
}

TEST(SettingsRows, SymbologyDialogsShowTheRows) {
  std::set<const st::Setting*> shown;
  for (int m = 1; m <= kModelCount; ++m) {
    Harness h(m);
    const SettingsBlock factory = h.doc.block;
    // The Symbology page's own controls; the add-on level's range is the model's part of the
    // row's.
    h.open();
    const Page& page = h.symbology();
    const st::Setting& addon = st::kAddonSecurityLevel;
    for (const st::Setting* s : st::symbologyArea())
      if (s != &addon && page.has(s->page.name)) {
        expectControl(page, *s, factory, m);
        shown.insert(s);
      }
    const Control& level = page.control(addon.page.name);
    EXPECT_EQ(level.caption, addon.page.caption) << where(addon, m);
    EXPECT_EQ(level.text, std::to_string(factory.get(addon.field))) << where(addon, m);
    EXPECT_GE(level.minimum, addon.page.minimum) << where(addon, m);
    EXPECT_LE(level.maximum, addon.page.maximum) << where(addon, m);
    shown.insert(&addon);
    std::vector<ModelDialog> dialogs = modelDialogs(h.doc);
    for (const DialogRows& d : symbologyDialogs())
      dialogs.push_back({symbologySpec(d.symbology, h.doc), d.rows});
    for (ModelDialog& d : dialogs) {
      ParamDialog dialog(std::move(d.spec), h.doc, h.prompter);
      for (const st::Setting* s : d.rows) {
        shown.insert(s);
        if (s == &st::kCode128Security && caps::code128ThreeLevels.contains(m)) {
          // The three-level list holds both security fields: (second bit) * 2 + (first bit).
          const Control& c = dialog.control(s->page.name);
          const auto items = st::pageWords(*s, m).items();
          ASSERT_EQ(c.items.size(), items.size()) << where(*s, m);
          for (std::size_t i = 0; i < items.size(); ++i)
            EXPECT_EQ(c.items[i].text, items[i].word) << where(*s, m);
          const unsigned level =
              factory.get(field::kCode128SecurityHigh) * 2 + factory.get(s->field);
          EXPECT_EQ(c.selectedData(), static_cast<int>(level)) << where(*s, m);
          continue;
        }
        expectChoice(dialog, *s, factory, m);
      }
    }
  }
  for (const st::Setting* s : st::symbologyArea())
    EXPECT_EQ(shown.count(s), s->page.kind == st::Control::None ? 0u : 1u) << where(*s, 0);
}

// Changing one symbology option changes only its own report lines (one, or one under each code
// that shares it; none outside the row's gate), and writes the row's token on the sheet only on the
// models of its gate.
TEST(SettingsRows, SymbologyLinesAndTokensFollowTheRows) {
  std::set<const st::Setting*> reported, printed;
  for (int m = 1; m <= kModelCount; ++m) {
    Document doc;
    doc.selectModel(m);
    const SettingsBlock factory = doc.block;
    SettingsBlock state = doc.block;
    // Parameters reach the sheet only while their symbology is on.
    for (Field f : {field::kEnableCode39,
                    field::kEnableItalianPharmacode,
                    field::kEnableFrenchPharmacode,
                    field::kEnableCodabar,
                    field::kEnableDataBarOmniExpanded,
                    field::kEnableDataBarLimited,
                    field::kEnableTelepen,
                    field::kEnableEan8NoAddon,
                    field::kEnableEan13NoAddon,
                    field::kEnableIndustrial25,
                    field::kEnableInterleaved25,
                    field::kEnableMatrix25,
                    field::kEnableMsi,
                    field::kEnablePlessey,
                    field::kEnableGs1128,
                    field::kEnableUpceNoAddon,
                    field::kEnableUpcaNoAddon,
                    field::kEnableCode128,
                    field::kEnableIsbt128,
                    field::kEnableCode11FirstSet,
                    field::kEnableCode11SecondSet,
                    field::kEnableCompositeCcAb,
                    field::kEnableUsPostnet,
                    field::kEnableUkPostal,
                    field::kEnablePdf417,
                    field::kEnableDataMatrix,
                    field::kEnableQrCode,
                    field::kEnableAztec})
      state.set(f, 1);
    // Both EAN 13 add-ons on: switching one keeps the "Addon Mode" lines and the group's line.
    state.set(field::kEnableEan13Addon2, 1);
    state.set(field::kEnableEan13Addon5, 1);
    for (const st::Setting* s : st::symbologyArea()) {
      const unsigned value = changedValue(*s, m, state.get(s->field));
      doc.block = state;
      const Report before = buildReport(doc);
      doc.block.set(s->field, value);
      const Report after = buildReport(doc);
      ASSERT_EQ(before.size(), after.size()) << where(*s, m);
      std::vector<const ReportItem*> changed;
      for (std::size_t i = 0; i < after.size(); ++i)
        if (after[i].text != before[i].text) changed.push_back(&after[i]);
      if (s == &st::kCode128SecurityHigh && caps::code128ThreeLevels.contains(m)) {
        // The three-level models read both security fields as one line.
        ASSERT_EQ(changed.size(), 1u) << where(*s, m);
        EXPECT_EQ(changed.front()->text,
                  std::string(st::kCode128Security.report.caption) + " : " +
                      values::kCode128SecurityLevel.word(code128SecurityLevel(doc.block)))
            << where(*s, m);
      } else if (!s->report.caption || !s->report.gate.contains(m)) {
        EXPECT_TRUE(changed.empty()) << where(*s, m);
      } else {
        // Code25 security stands under each 2 of 5 code. A hand-written line shares a switch's
        // bit: "Enable GS1 DataBar Expanded", and an add-on group's line, which follows its
        // "No Addon" bit when that is the only one on.
        const bool noAddon = s == &st::kEnableUpceNoAddon || s == &st::kEnableEan8NoAddon ||
                             s == &st::kEnableUpcaNoAddon;
        const std::size_t expected = s == &st::kCode25Security                         ? 3
                                     : s == &st::kEnableDataBarOmniExpanded || noAddon ? 2
                                                                                       : 1;
        ASSERT_EQ(changed.size(), expected) << where(*s, m);
        const std::string own =
            s->report.enable
                ? std::string(onOff(value != 0)) + " " + s->report.caption
                : std::string(s->report.caption) + " : " + st::reportValue(*s, m, value);
        std::size_t owned = 0;
        for (const ReportItem* line : changed)
          if (line->text == own && line->depth == s->report.depth) ++owned;
        EXPECT_EQ(owned, s == &st::kCode25Security ? 3u : 1u) << where(*s, m) << ": " << own;
        reported.insert(s);
      }

      // The sheet compares with the factory block: a switch the state turned on is changed by
      // turning it on.
      doc.block.set(s->field, changedValue(*s, m, factory.get(s->field)));
      const unsigned printedValue = doc.block.get(s->field);
      veltrix::test::ScriptedPrompter prompter;
      const std::string text =
          sheet::buildConfigurationSheet(doc, sheet::PrintOptions{}, prompter).text;
      const bool shown =
          s->sheet.code != 0 && text.find(expectedToken(*s, m, printedValue)) != std::string::npos;
      EXPECT_EQ(shown, s->sheet.code != 0 && s->sheet.gate.contains(m)) << where(*s, m);
      if (shown) printed.insert(s);
    }
  }
  for (const st::Setting* s : st::symbologyArea()) {
    EXPECT_EQ(reported.count(s), s->report.caption ? 1u : 0u) << where(*s, 0);
    EXPECT_EQ(printed.count(s), s->sheet.code ? 1u : 0u) << where(*s, 0);
  }
}

// The report reads these data-output rows as "Enable <caption>", the stamp's separators as
// their character, and the others as "<caption> : <word>".
bool readsAsSwitch(const st::Setting* s) {
  const auto enables = st::formatEnables();
  return s == &st::kDataExclusive || s == &st::kDriverLicenseParsing || s == &st::kCheckFileType ||
         std::find(enables.begin(), enables.end(), s) != enables.end();
}
bool licenceRow(const st::Setting* s) {
  return s == &st::kDriverLicenseParsing || s == &st::kCheckFileType;
}

// Changing one data-output setting changes only its own report line (none outside the row's
// gate, nor without the block's licence area for the licence rows), and writes the row's token
// on the sheet only on the models of its gate.
TEST(SettingsRows, DataOutputLinesAndTokensFollowTheRows) {
  const auto separators = st::stampSeparators();
  std::set<const st::Setting*> reported, printed;
  for (int m = 1; m <= kModelCount; ++m) {
    Document doc;
    doc.selectModel(m);
    SettingsBlock state = doc.block;
    state.set(field::kTimeStamp, 1);  // the stamp's lines and tokens show only while it is added
    for (const st::Setting* s : st::formatArea()) {
      // The other added position, so that the stamp's lines stay.
      const unsigned value = s == &st::kTimeStamp ? 2u : changedValue(*s, m, state.get(s->field));
      doc.block = state;
      const Report before = buildReport(doc);
      doc.block.set(s->field, value);
      const Report after = buildReport(doc);
      const bool reports = s->report.gate.contains(m) && (!licenceRow(s) || doc.extendedBlock);
      // Turning the year off takes its Year Format line with it: only the first change counts.
      const bool dropsLine = reports && s == &st::kYearOutput;
      ASSERT_EQ(before.size(), after.size() + (dropsLine ? 1 : 0)) << where(*s, m);
      std::vector<const ReportItem*> changed;
      for (std::size_t i = 0; i < after.size(); ++i)
        if (after[i].text != before[i].text && !(dropsLine && !changed.empty()))
          changed.push_back(&after[i]);
      if (!reports) {
        EXPECT_TRUE(changed.empty()) << where(*s, m);
      } else {
        ASSERT_EQ(changed.size(), 1u) << where(*s, m);
        const std::string caption = s->report.caption;
        std::string expected = caption + " : " + st::reportValue(*s, m, value);
        if (readsAsSwitch(s)) expected = std::string(onOff(value != 0)) + " " + caption;
        if (std::find(separators.begin(), separators.end(), s) != separators.end())
          expected = caption + " : " + std::string(1, static_cast<char>(value));
        EXPECT_EQ(changed[0]->depth, s->report.depth) << where(*s, m);
        EXPECT_EQ(changed[0]->text, expected) << where(*s, m);
        reported.insert(s);
      }

      veltrix::test::ScriptedPrompter prompter;
      const std::string text =
          sheet::buildConfigurationSheet(doc, sheet::PrintOptions{}, prompter).text;
      const bool shown = text.find(expectedToken(*s, m, value)) != std::string::npos;
      EXPECT_EQ(shown, s->sheet.gate.contains(m) && (!licenceRow(s) || doc.extendedBlock))
          << where(*s, m);
      if (shown) printed.insert(s);
    }
  }
  for (const st::Setting* s : st::formatArea()) {
    EXPECT_TRUE(reported.count(s)) << where(*s, 0);
    EXPECT_TRUE(printed.count(s)) << where(*s, 0);
  }
}

// The substitution dialog's boxes, the report's "Applicable Code Types" list and the sheet's
// tokens follow the code-type rows: each box shows the row the model keeps the type in, and
// turning one type off takes exactly its line out of the report and writes its token.
TEST(SettingsRows, SubstitutionCodeTypesFollowTheRows) {
  const auto rows = st::substitutionArea();
  std::set<const st::Setting*> boxed, reported, printed;
  for (int m = 1; m <= kModelCount; ++m) {
    Document doc;
    doc.selectModel(m);
    const SettingsBlock factory = doc.block;
    SettingsBlock block = factory;
    SubstitutionDialog dialog(block, m);
    for (const st::Setting* s : rows) {
      if (&st::pageRow(rows, s->page.name, m) != s) continue;
      expectControl(dialog, *s, factory, m);
      boxed.insert(s);
      // With only this row's bit off, its box reads off: the box is bound to this bit, not to
      // the type's other one.
      if (dialog.control(s->page.name).enabled) {
        SettingsBlock off = factory;
        st::store(*s, off, 0);
        SubstitutionDialog cleared(off, m);
        EXPECT_FALSE(cleared.control(s->page.name).checked) << where(*s, m);
      }
    }

    const Report before = buildReport(doc);
    veltrix::test::ScriptedPrompter prompter;
    for (const st::Setting* s : rows) {
      EXPECT_EQ(st::factoryValue(*s, m), 1u) << where(*s, m);
      doc.block = factory;
      st::store(*s, doc.block, 0);
      const Report after = buildReport(doc);
      // The first line that differs is the one taken out; the rest follow unchanged.
      std::size_t at = 0;
      while (at < after.size() && after[at].text == before[at].text) ++at;
      if (s->report.caption && s->report.gate.contains(m)) {
        ASSERT_EQ(after.size() + 1, before.size()) << where(*s, m);
        EXPECT_EQ(before[at].text, s->report.caption) << where(*s, m);
        EXPECT_EQ(before[at].depth, 3) << where(*s, m);
        for (std::size_t i = at; i < after.size(); ++i)
          EXPECT_EQ(after[i].text, before[i + 1].text) << where(*s, m);
        reported.insert(s);
      } else {
        EXPECT_EQ(at, after.size()) << where(*s, m);
        EXPECT_EQ(after.size(), before.size()) << where(*s, m);
      }
      const std::string text =
          sheet::buildConfigurationSheet(doc, sheet::PrintOptions{}, prompter).text;
      const bool shown = text.find(expectedToken(*s, m, 0)) != std::string::npos;
      EXPECT_EQ(shown, s->sheet.gate.contains(m)) << where(*s, m);
      if (shown) printed.insert(s);
    }
  }
  for (const st::Setting* s : rows) {
    EXPECT_TRUE(boxed.count(s)) << where(*s, 0);
    EXPECT_TRUE(printed.count(s)) << where(*s, 0);
    if (s->report.caption) {
      EXPECT_TRUE(reported.count(s)) << where(*s, 0);
    }
  }
}

}  // namespace
}  // namespace veltrix::editor::test
