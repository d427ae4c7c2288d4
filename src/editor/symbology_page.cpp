/*
 * The Symbology page of the settings editor shows one checkbox and one "Configure..." button per
 * 1D symbology, plus serial-number, key-code, text and dialog buttons. fill() copies the
 * document's settings block into these controls, then enables or hides them by the model's
 * capability sets. onToggled and onClicked react to edits, and onClicked opens ParamDialog or
 * GridEditor dialogs. apply() writes the controls back into the block and marks the document
 * modified, and reset() writes factory values and then refills. Every control is found by name, so
 * the names in kSymbologies, buildLayout and the handlers must match.
 */
#include "editor/symbology_page.h"

#include <algorithm>
#include <cstring>

#include "editor/grid_editor.h"
#include "editor/param_dialog.h"
#include "editor/setting_controls.h"
#include "editor/store.h"
#include "editor/symbology_dialogs.h"
#include "model/caps.h"
#include "model/factory_reset.h"
#include "model/interfaces.h"
#include "model/settings.h"
#include "model/values.h"

namespace veltrix::editor {

namespace {

// One page symbology: the checkbox name, its caption, and the block field holding its enable bit
// or bits.
struct Symbology {
  const char* name;
  const char* caption;
  Field field;  // the add-on groups span three bits; the checkbox shows any of them
};

// A symbology whose checkbox is its switch's row.
Symbology switchOf(const setting::Setting& s) { return {s.page.name, s.page.caption, s.field}; }

namespace st = setting;
// The order here is the order of controls added by the constructor and of the loops in fill() and
// apply(). Entries built with switchOf reuse their setting's page name and caption, while UPCE,
// EAN 8, EAN 13, UPCA and GS1 DataBar are spelled out here.
const Symbology kSymbologies[] = {
    switchOf(st::kEnableCode39),
    switchOf(st::kEnableItalianPharmacode),
    switchOf(st::kEnableFrenchPharmacode),
    switchOf(st::kEnableIndustrial25),
    switchOf(st::kEnableInterleaved25),
    switchOf(st::kEnableMatrix25),
    switchOf(st::kEnableCodabar),
    switchOf(st::kEnableCode93),
    {"upce", "UPCE", field::kEnableUpce},
    {"ean8", "EAN 8", field::kEnableEan8},
    {"ean13", "EAN 13", field::kEnableEan13},
    {"upca", "UPCA", field::kEnableUpca},
    switchOf(st::kEnableMsi),
    switchOf(st::kEnablePlessey),
    switchOf(st::kEnableGs1128),
    switchOf(st::kEnableCode128),
    {"gs1DataBar", "GS1 DataBar", field::kEnableDataBar},
    switchOf(st::kEnableTelepen),
    switchOf(st::kEnableIsbt128),
};

// Linear search by checkbox name; nullptr for every other control, which onToggled uses to ignore
// non-symbology checkboxes.
const Symbology* symbologyNamed(std::string_view name) {
  for (const Symbology& s : kSymbologies)
    if (name == s.name) return &s;
  return nullptr;
}

// A three-bit field marks an add-on group; apply() treats these groups differently from single
// enable bits.
bool isAddonGroup(const Field& f) { return f.width == 3; }

// "Identity Code :" is a file-name-like text: these characters never reach it.
constexpr std::string_view kForbiddenIdentity = "\\/:*?\"<>|";
// The identity code area, zero-filled before the text is written.
constexpr std::size_t kIdentityAreaLength = 33;  // bytes 1025-1057

}  // namespace

// Pairs a checkbox with its button name, e.g. "code39" gives "code39Configure".
std::string SymbologyPage::configureOf(std::string_view symbology) {
  return std::string(symbology) + "Configure";
}

// Each symbology adds its checkbox and then its Configure button, before the shared controls and
// the bottom buttons.
SymbologyPage::SymbologyPage(Document& doc, Prompter& prompter) : Page("Symbology", doc, prompter) {
  const int m = model();
  for (const Symbology& s : kSymbologies) {
    addCheck(s.name, s.caption);
    addButton(configureOf(s.name), "Configure...");
  }
  // Checking "GS1 DataBar" goes through its dialog.
  at("gs1DataBar").opensDialog = true;
  add(settingControl(setting::kAddSerial, m));
  addKeyCode("separator", "Separator :", 1);
  add(settingControl(setting::kLetterCase, m));
  Control& addon = add(settingControl(setting::kAddonSecurityLevel, m));
  // The add-on security range depends on the model: the minimum is 0 or 2 and the maximum is 16 or
  // 30. apply() passes this range to ClampOrDefault.
  addon.minimum = caps::addonSecurityMin0.contains(m) ? 0 : 2;
  addon.maximum = caps::addonSecurityMax16.contains(m) ? 16 : 30;
  addKeyCode("prefix", "Prefix Code :", field::kPrefix.length);
  addKeyCode("suffix", "Suffix Code :", field::kSuffix.length);
  addKeyCode("removeSpecial", "Remove Special Character :", 1);
  addText("identity", "Identity Code :", field::kIdentityCode.length);
  addButton("twoD", "2D Symbology...");
  addButton("oneDMore", "1D More...");
  addButton("gs1Formatting", "GS1 Formatting...");
  addButton("resetAll", "Reset All");
  buildLayout();
}

// Three columns of rows; rowsOf puts each symbology's checkbox and Configure button on the same
// row, and the last column adds the serial and text groups.
void SymbologyPage::buildLayout() {
  auto rowsOf = [](std::initializer_list<const char*> names) {
    std::vector<std::vector<std::string>> rows;
    for (const char* n : names) rows.push_back({n, configureOf(n)});
    return rows;
  };
  Layout& l = layoutData();
  l.columns = {
      LayoutColumn{{LayoutGroup{
          "", rowsOf({"code39", "italianPharmacode", "frenchPharmacode", "industrial25",
                      "interleaved25", "matrix25", "codabar", "code93"})}}},
      LayoutColumn{{LayoutGroup{
          "", rowsOf({"upce", "ean8", "ean13", "upca", "msi", "plessey", "gs1128", "code128"})}}},
      LayoutColumn{{
          LayoutGroup{"", rowsOf({"gs1DataBar", "telepen", "isbt128"})},
          LayoutGroup{"", {{"addSerial"}}},
          LayoutGroup{"",
                      {{"separator"},
                       {"letterCase"},
                       {"addonSecurity"},
                       {"prefix"},
                       {"suffix"},
                       {"removeSpecial"},
                       {"identity"}}},
      }},
  };
  l.buttons = {"twoD", "oneDMore", "gs1Formatting", "resetAll"};
}

// True when the model's text form for this block is key codes; it decides how the prefix, suffix,
// separator and special-character bytes are shown and edited.
bool SymbologyPage::keyboard() const {
  return textFormFor(model(), doc().block[0], doc().plainModelName) == TextForm::KeyCode;
}

// The first loop enables every symbology and ties each Configure button to its checkbox. The model
// rules after it override that state, so this order matters.
void SymbologyPage::fill() {
  const SettingsBlock& b = doc().block;
  const int m = model();
  const bool k = caps::secondDecoder.contains(m);

  for (const Symbology& s : kSymbologies) {
    Control& c = at(s.name);
    c.enabled = true;
    c.checked = b.get(s.field) != 0;
    at(configureOf(s.name)).enabled = c.checked;
  }
  for (const setting::Setting* s : {&setting::kLetterCase, &setting::kAddonSecurityLevel})
    fillSetting(at(s->page.name), *s, b, m);
  const bool keys = keyboard();
  setKeyCode(at("prefix"), runBytes(b.data() + field::kPrefix.at, field::kPrefix.length), keys);
  setKeyCode(at("suffix"), runBytes(b.data() + field::kSuffix.at, field::kSuffix.length), keys);
  // Remove Special Character and the serial separator are single bytes, wrapped as one-byte runs
  // for setKeyCode.
  setKeyCode(at("removeSpecial"), {b[field::kRemoveSpecialCharacter.byte]}, keys);
  setKeyCode(at("separator"), {static_cast<uint8_t>(b.get(field::kSerialSeparator))}, keys);
  Control& identity = at("identity");
  // The identity code is shown only for a large block; apply() writes it only in that case too.
  identity.visible = doc().largeBlock;
  identity.text = b.text(field::kIdentityCode.at, field::kIdentityCode.length);

  // On second-decoder models, French Pharmacode, Plessey and Telepen are shown unchecked. Because
  // apply() writes checkbox state, applying the page on such a model clears their enable bits.
  if (k) {
    for (const char* n : {"frenchPharmacode", "plessey", "telepen"}) {
      at(n).checked = false;
      at(n).enabled = false;
      at(configureOf(n)).enabled = false;
    }
    at(configureOf("italianPharmacode")).enabled = false;
    at(configureOf("isbt128")).enabled = true;
  } else {
    if (!caps::secondSet.contains(m)) at(configureOf("code93")).enabled = false;
    at(configureOf("isbt128")).enabled = false;
  }
  at("twoD").enabled = caps::imager2D.contains(m);
  at("oneDMore").enabled = caps::oneDMoreDialog.contains(m);
  // This assignment has the last word on the ISBT 128 Configure button: it is enabled only if the
  // model allows it and the block's enable bit is on.
  at(configureOf("isbt128")).enabled =
      caps::isbtConfigurable.contains(m) && b.on(field::kEnableIsbt128);
  // On second-decoder models Italian Pharmacode depends on Code 39; followCheck keeps this link
  // when Code 39 is toggled later.
  if (k && !control("code39").checked) {
    at("italianPharmacode").enabled = false;
    at(configureOf("italianPharmacode")).enabled = false;
  }
  if (caps::noCode128Dialog.contains(m)) at(configureOf("code128")).enabled = false;

  const bool serial = caps::serialNumber.contains(m);
  at("addSerial").visible = serial;
  fillSetting(at("addSerial"), setting::kAddSerial, b, m);
  at("separator").visible = serial;
  at("separator").enabled = b.on(field::kAddSerial);
  at("gs1Formatting").enabled = caps::gs1Formatting.contains(m);
  // These checkboxes are disabled but keep their checked state, so apply() still writes their
  // current bits.
  if (caps::secondSetLaser.contains(m))
    for (const char* n : {"frenchPharmacode", "matrix25", "telepen"}) at(n).enabled = false;
}

// A symbology's "Configure..." after its checkbox changed, by the model's rules.
void SymbologyPage::followCheck(Control& c) {
  // Most Configure buttons follow their checkbox. ISBT 128, Code 128 and Code 93 follow it only
  // under their model capability, and Italian Pharmacode's button stays unchanged on
  // second-decoder models.
  const int m = model();
  Control& configure = at(configureOf(c.name));
  if (c.name == "isbt128") {
    if (caps::isbtConfigureFollows.contains(m)) configure.enabled = c.checked;
  } else if (c.name == "code128") {
    if (!caps::noCode128Dialog.contains(m)) configure.enabled = c.checked;
  } else if (c.name == "code93") {
    if (caps::secondSet.contains(m)) configure.enabled = c.checked;
  } else if (c.name != "italianPharmacode" || !caps::secondDecoder.contains(m)) {
    configure.enabled = c.checked;
  }
  if (caps::secondDecoder.contains(m) && c.name == "code39")
    at("italianPharmacode").enabled = c.checked;
}

// The "GS1 DataBar" checkbox shows the block's two DataBar bits.
void SymbologyPage::showDataBar() {
  // Reads the whole DataBar group, so the box is checked when any of its bits is set.
  Control& c = at("gs1DataBar");
  c.checked = doc().block.get(field::kEnableDataBar) != 0;
  at(configureOf("gs1DataBar")).enabled = c.checked;
}

void SymbologyPage::onToggled(Control& c) {
  // The separator can be edited only while serial numbers are added.
  if (c.name == "addSerial") {
    at("separator").enabled = c.checked;
    return;
  }
  if (!symbologyNamed(c.name)) return;
  if (c.name == "gs1DataBar") {
    // Unchecking clears both bits at once; checking needs the dialog (click()).
    if (!c.checked) doc().block.set(field::kEnableDataBar, 0);
    showDataBar();
    return;
  }
  // GS1-128 is written to the block at once, because the "1D More..." click reads kEnableGs1128
  // from the block before apply() runs.
  if (c.name == "gs1128") doc().block.set(field::kEnableGs1128, c.checked);
  followCheck(c);
}

void SymbologyPage::onTextChanged(Control& c) {
  if (c.name != "identity") return;
  std::string kept;
  for (char ch : c.text)
    if (kForbiddenIdentity.find(ch) == std::string_view::npos) kept += ch;
  c.text = kept;
}

// The default-constructed result is returned for clicks that open nothing, such as a Configure
// button with no matching symbology.
ClickResult SymbologyPage::onClicked(Control& c) {
  ClickResult r;
  auto open = [&](DialogSpec spec) {
    r.kind = ClickResult::Kind::OpenDialog;
    r.dialog = std::make_unique<ParamDialog>(std::move(spec), doc(), prompter());
  };
  if (c.name == "resetAll") {
    reset();
  } else if (c.name == "gs1DataBar") {
    if (c.checked) {
      doc().block.set(field::kEnableDataBar, 0);
      showDataBar();
    } else {
      open(symbologySpec("gs1DataBar", doc()));
    }
  } else if (c.name == "twoD") {
    open(twoDSymbologySpec(doc()));
  } else if (c.name == "oneDMore") {
    SettingsBlock& b = doc().block;
    // When GS1-128 is off, the UCC coupon bit is cleared before "1D More..." opens.
    if (!b.on(field::kEnableGs1128)) b.set(field::kEnableUccCoupon, 0);
    // setChecked runs followCheck, so Configure buttons stay in step with checkboxes the dialog
    // changes.
    PageLink link{[this](std::string_view n) { return control(n).checked; },
                  [this](std::string_view n, bool on) {
                    Control& box = at(n);
                    box.checked = on;
                    followCheck(box);
                  }};
    open(oneDMoreSpec(doc(), std::move(link)));
  } else if (c.name == "gs1Formatting") {
    open(gs1FormattingSpec(model()));
  } else if (c.kind == ControlKind::KeyCode) {
    c.highlighted = true;
    r.kind = ClickResult::Kind::OpenDialog;
    // The grid editor receives the control's capacity and current bytes. Its callback captures the
    // control's name and looks it up again, and it asks keyboard() again when the edit is saved.
    r.dialog = std::make_unique<GridEditor>(
        KeyFieldKind::Keys, c.capacity, c.bytes, keyboard(), prompter(),
        [this, name = c.name](const std::vector<uint8_t>& bytes) {
          setKeyCode(at(name), bytes, keyboard());
        });
  } else {
    for (const Symbology& s : kSymbologies)
      if (c.name == configureOf(s.name)) open(symbologySpec(s.name, doc()));
  }
  return r;
}

// The DataBar bits are re-read whether the dialog ended with OK or not, since the dialog may have
// written them.
void SymbologyPage::onDialogClosed(Control& c, bool) {
  // The GS1 DataBar dialog edits the two bits the checkbox shows.
  if (c.name == "gs1DataBar" || c.name == configureOf("gs1DataBar")) showDataBar();
}

void SymbologyPage::apply() {
  SettingsBlock& b = doc().block;
  for (const Symbology& s : kSymbologies) {
    const bool on = control(s.name).checked;
    // Unchecking clears all three bits. Checking with the group at 000 sets only its first bit,
    // giving 001, and a nonzero group keeps the variants the dialogs chose.
    if (isAddonGroup(s.field)) {
      // The page switches the group; the dialogs pick its add-on variants.
      if (!on)
        b.set(s.field, 0);
      else if (b.get(s.field) == 0)
        b.set(Field{s.field.byte, s.field.firstBit, 1}, 1);  // "No Addon"
    } else if (s.field == field::kEnableDataBar) {
      // The DataBar bits are only cleared here; setting them is left to the DataBar dialog.
      if (!on) b.set(s.field, 0);
    } else {
      b.set(s.field, on);
    }
  }
  applySetting(b, setting::kAddSerial, control("addSerial"));
  applySetting(b, setting::kLetterCase, control(setting::kLetterCase.page.name));
  const Control& security = control(setting::kAddonSecurityLevel.page.name);
  // The typed number goes to ClampOrDefault with the control's model range and the document's
  // default for this field.
  b.set(field::kAddonSecurityLevel,
        ClampOrDefault(security.number(), static_cast<unsigned>(security.maximum),
                       static_cast<unsigned>(security.minimum),
                       doc().defaults.get(field::kAddonSecurityLevel)));
  // resize pads with zeros or truncates to the field length, so a two-byte prefix in a four-byte
  // field leaves two zero bytes after it.
  auto putRun = [&b](TextField f, std::vector<uint8_t> bytes) {
    bytes.resize(f.length, 0);
    std::copy(bytes.begin(), bytes.end(), b.data() + f.at);
  };
  putRun(field::kPrefix, control("prefix").bytes);
  putRun(field::kSuffix, control("suffix").bytes);
  const auto& separator = control("separator").bytes;
  // An empty key code stores 0.
  b.set(field::kSerialSeparator, separator.empty() ? 0u : separator[0]);
  const auto& special = control("removeSpecial").bytes;
  b.set(field::kRemoveSpecialCharacter, special.empty() ? 0u : special[0]);
  if (doc().largeBlock) {
    // The whole area is zeroed first, so a shorter new text leaves no bytes of an older, longer
    // one.
    std::memset(b.data() + field::kIdentityCode.at, 0, kIdentityAreaLength);
    b.setText(field::kIdentityCode.at, field::kIdentityCode.length, control("identity").text);
  }
  // The document is marked modified on every apply, even if no value changed.
  doc().modified = true;
}

namespace {

// What "Reset All" sets back to the factory values: the page's own fields, then those of the
// parameter dialogs and the 2D symbologies. Code 11 check digits only where the page shows
// Code 11 in the first set; DataBar security only where the model lets it be set.
const ResetArea kSymbologyResetAreas[] = {
    ResetArea::through(field::kEnableCode39, field::kEnablePlessey),
    field::kEnableDataBar,
    field::kEnableTelepen,
    field::kEnableIsbt128,
    field::kEnableCode11FirstSet,
    field::kEnableTriopticFirstSet,
    field::kAddonSecurityLevel,
    field::kLetterCase,
    field::kPrefix,
    field::kSuffix,
    field::kAddSerial,
    field::kSerialSeparator,
    field::kRemoveSpecialCharacter,
    field::kIdentityCode,
    field::kIdentityCodeEnd,

    {field::kCode11VerifyFirstSet, caps::code11FirstSet},
    {field::kCode11TransmitFirstSet, caps::code11FirstSet},
    ResetArea::through(field::kCode39FullAscii, field::kCode11Security),
    field::kDataBarCodeIdSelection,
    field::kGs1128TransmitCodeId,
    field::kDataBarOmniCodeId,
    field::kDataBarLimitedCodeId,
    field::kDataBarExpandedCodeId,
    field::kDataBarOmniApplicationId,
    field::kDataBarLimitedApplicationId,
    field::kIsbtConcatenationFirstSet,
    field::kEan8Gtin13,
    field::kCode128SecurityHigh,
    field::kCode128IgnoreFnc4,
    field::kCode25Security,
    {field::kDataBarSecurity, allModels() - caps::ean8CheckOnly},
    field::kCode39Asterisk,
    ResetArea::word(field::kLengthIndustrial25At),
    ResetArea::word(field::kLengthInterleaved25At),
    ResetArea::word(field::kLengthMatrix25At),
    ResetArea::word(field::kLengthMsiAt),
    ResetArea::word(field::kLengthCode39At),
    ResetArea::word(field::kLengthCodabarAt),
    ResetArea::word(field::kLengthCode93At),
    ResetArea::word(field::kLengthCode11At),
    field::kGs1FieldSeparator,
    field::kGs1AimMark1,
    field::kGs1AimMark2,
    ResetArea::through(field::kGs1FormatDataBarOmni, field::kGs1FormatQrCode),
    ResetArea::through(field::kEan13AddonModeBuzzer, field::ean13AddonPrefix(6)),
    field::kEnableUccCoupon,
    field::kEnableTriopticSecondSet,
    field::kEnableCode11SecondSet,
    field::kEnableCompositeCcAb,
    field::kEnableCompositeCcC,
    field::kEnableCompositeTlc39,
    field::kEnableChinese25,
    ResetArea::through(field::kEnableUsPostnet, field::kAztecInverse),
    field::kDataMatrixInverse,
    ResetArea::through(field::kInterleaved25ToEan13, field::kUpcCompositeMode),
    field::kDataMatrixMirror,
    field::kInterleaved25VerifySecondSet,
    field::kMacroPdfMode,
    field::kMacroPdfControlHeader,
    field::kPdfEscapeCharacters,
    field::kPicklistMode,
    setting::kCropBottom,
    setting::kCropRight,
    field::kIsbtConcatenationSecondSet,
    field::kCode11VerifySecondSet,
    field::kIsbtConcatenationRedundancy,
    // The low bit of the reset marker byte; no page edits it.
    bit(field::kResetMarker.byte, 0),
};

}  // namespace

// fill() must follow, or the controls would keep their old values and a later apply() would write
// them back over the factory ones.
void SymbologyPage::reset() {
  writeFactoryValues(ResetButton::symbology, model(), doc().block, kSymbologyResetAreas);
  fill();
}

}  // namespace veltrix::editor
