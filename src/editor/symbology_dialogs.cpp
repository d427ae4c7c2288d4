/*
 * Describes the symbology parameter dialogs as DialogSpec values that a ParamDialog is built from.
 * A spec holds Bound controls tied to block fields, an optional length pattern, follow links
 * between controls, buttons that open further dialogs, and loaded, toggled and stored hooks for
 * rules a plain field binding cannot express. Each builder reads the document's model and uses the
 * caps sets to choose rows and to disable, clear or hide controls. symbologySpec finds a builder
 * by name. The 1D and 2D symbology specs open nested specs from their Configure buttons, and the
 * coupon button runs a two-step chain that ends by writing the page's checkboxes and the GS1-128
 * bit.
 */
#include "editor/symbology_dialogs.h"

#include "model/caps.h"
#include "model/settings.h"

namespace veltrix::editor {

namespace {

// The base every other builder starts from: radios() and list() only change the kind and add
// choices, so the name, caption and field set here carry through.
Bound check(std::string name, std::string caption, Field f) {
  Bound b;
  b.kind = Bound::Check;
  b.name = std::move(name);
  b.caption = std::move(caption);
  b.field = f;
  return b;
}
Bound radios(std::string name, std::string caption, Field f, std::vector<Choice> choices) {
  Bound b = check(std::move(name), std::move(caption), f);
  b.kind = Bound::Radios;
  b.choices = std::move(choices);
  return b;
}
// Built from radios() so the choices come along; only the kind differs.
Bound list(std::string name, std::string caption, Field f, std::vector<Choice> choices) {
  Bound b = radios(std::move(name), std::move(caption), f, std::move(choices));
  b.kind = Bound::List;
  return b;
}
// The control a settings-table row gives its dialog: a checkbox, or a list of the row's items.
Bound row(const setting::Setting& s, int m) {
  // Combo rows become a list of the row's words on this model; every other kind becomes a
  // checkbox, so number rows must go through numberRow instead.
  if (s.page.kind == setting::Control::Combo)
    return list(s.page.name, s.page.caption, s.field, choicesOf(setting::pageWords(s, m)));
  return check(s.page.name, s.page.caption, s.field);
}
// A number row: its range, and its factory value for an entry outside it.
Bound numberRow(const setting::Setting& s, int m) {
  Bound b = check(s.page.name, s.page.caption, s.field);
  b.kind = Bound::Number;
  b.minimum = s.page.minimum;
  b.maximum = s.page.maximum;
  b.fallback = static_cast<int>(setting::factoryValue(s, m));
  return b;
}
// A row's control that the dialog's own rules load and store: its caption and items only.
Bound unbound(Bound b) {
  // Keeps the caption, kind and choices; only the field binding is dropped.
  b.field = Field{0, 0, 0};
  return b;
}
// A row of words shown as a radio group.
Bound radiosOf(const setting::Setting& s, int m) {
  Bound b = row(s, m);
  b.kind = Bound::Radios;
  return b;
}
// Disabled when `when` holds: the bits stay as they are, or (clear) the box shows unchecked
// and OK stores 0.
Bound disabled(Bound b, bool when, bool clear = false) {
  // With when false the bound is returned untouched, so clear only has an effect together with
  // disabling.
  if (when) {
    b.enabled = false;
    b.clearWhenDisabled = clear;
  }
  return b;
}
Bound shown(Bound b, bool when) {
  // Sets visibility either way: shown(b, true) makes a bound visible even if it was hidden before.
  b.visible = when;
  return b;
}
// Groups a control under a box caption; column defaults to 0, and the builders below put their
// second-column groups at 1.
Bound boxed(Bound b, std::string box, int column = 0) {
  b.box = std::move(box);
  b.column = column;
  return b;
}

// Length limit per model: 55 on second-decoder models, 127 on the rest.
unsigned lengthLimit(int m) { return caps::secondDecoder.contains(m) ? 55 : 127; }

LengthPattern lengths(uint16_t at, int m, bool defaultsFromBlock, bool locked = false) {
  return LengthPattern{at, lengthLimit(m), defaultsFromBlock, locked};
}

Bound code25Security(int m) {
  // Disabled without clear: on models lacking the setting, its bits stay as stored.
  return disabled(row(setting::kCode25Security, m), !caps::code25Security.contains(m));
}

// "No Addon", "Addon 2", "Addon 5" of UPCE, EAN 8, EAN 13 and UPCA, and their link: on some
// models the add-ons need "No Addon".
void addons(DialogSpec& s, int m, Field noAddon, Field addon2, Field addon5) {
  s.controls.push_back(boxed(check("noAddon", "No Addon", noAddon), "Addon"));
  s.controls.push_back(boxed(check("addon2", "Addon 2", addon2), "Addon"));
  s.controls.push_back(boxed(check("addon5", "Addon 5", addon5), "Addon"));
  // Addon 2 and Addon 5 are tied to No Addon only on ean8CheckOnly models; on the others the three
  // boxes are independent.
  if (caps::ean8CheckOnly.contains(m)) {
    s.follows.push_back({"addon2", {"noAddon"}, true, false});
    s.follows.push_back({"addon5", {"noAddon"}, true, false});
  }
}

DialogSpec code39(const Document& d) {
  const int m = d.modelId;
  DialogSpec s{"Code 39 Parameters"};
  namespace st = setting;
  // Start/stop transmission is cleared to 0 where start/stop is fixed, while a fixed asterisk only
  // disables the row and keeps its bits.
  s.controls = {
      row(st::kCode39FullAscii, m),
      disabled(row(st::kCode39TransmitStartStop, m), caps::startStopFixed.contains(m), true),
      row(st::kCode39Verify, m),
      row(st::kCode39Transmit, m),
      disabled(row(st::kCode39Asterisk, m), caps::code39AsteriskFixed.contains(m)),
      disabled(row(st::kCode39Security, m), !caps::firstSetParameters.contains(m)),
  };
  // Length defaults come from the block, and lengthLocked models get the pattern locked.
  s.length = lengths(field::kLengthCode39At, m, true, caps::lengthLocked.contains(m));
  // Full ASCII and Trioptic Code 39 exclude each other.
  s.stored = [](ParamDialog& p, SettingsBlock& b) {
    // Only a checked Full ASCII acts: it zeroes Trioptic in whichever set the model uses, and an
    // unchecked box leaves Trioptic as it is. oneDMoreSpec's stored hook does the reverse.
    if (!p.ctl("fullAscii").checked) return;
    b.set(caps::triopticFirstSet.contains(p.doc().modelId) ? field::kEnableTriopticFirstSet
                                                           : field::kEnableTriopticSecondSet,
          0);
  };
  return s;
}

// A dialog of one control.
DialogSpec single(std::string caption, Bound only) {
  DialogSpec s{std::move(caption)};
  s.controls = {std::move(only)};
  return s;
}

DialogSpec italianPharmacode(const Document& d) {
  return single("Italian Pharmacode Parameters", row(setting::kItalianPharmaTransmit, d.modelId));
}

DialogSpec frenchPharmacode(const Document& d) {
  return single("French Pharmacode Parameters", row(setting::kFrenchPharmaTransmit, d.modelId));
}

DialogSpec industrial25(const Document& d) {
  const int m = d.modelId;
  // On second-decoder models the first three controls are disabled; verify and transmit then store
  // 0, while the start/stop radios keep their bits.
  const bool fixed = caps::secondDecoder.contains(m);
  DialogSpec s{"Industrial 25 Parameters"};
  s.controls = {
      disabled(radiosOf(setting::kIndustrial25StartStop, m), fixed),
      disabled(row(setting::kIndustrial25Verify, m), fixed, true),
      disabled(row(setting::kIndustrial25Transmit, m), fixed, true),
      code25Security(m),
  };
  s.length = lengths(field::kLengthIndustrial25At, m, false);
  return s;
}

DialogSpec interleaved25(const Document& d) {
  const int m = d.modelId;
  const bool second = caps::secondDecoder.contains(m);
  DialogSpec s{"Interleaved 25 Parameters"};
  // Exactly one verify row is visible, chosen by decoder, and the conversion to EAN 13 is offered
  // only on the second decoder.
  s.controls = {
      disabled(radiosOf(setting::kInterleaved25StartStop, m), caps::secondDecoder.contains(m)),
      shown(row(setting::kInterleaved25Verify, m), !second),
      shown(row(setting::kInterleaved25VerifySecondSet, m), second),
      row(setting::kInterleaved25Transmit, m),
      disabled(row(setting::kInterleaved25ToEan13, m), !second),
      code25Security(m),
  };
  s.length = lengths(field::kLengthInterleaved25At, m, false);
  return s;
}

DialogSpec matrix25(const Document& d) {
  const int m = d.modelId;
  const bool fixed = caps::fullSymbologyImager.contains(m);
  DialogSpec s{"Matrix 25 Parameters"};
  s.controls = {
      disabled(radiosOf(setting::kMatrix25StartStop, m), fixed),
      row(setting::kMatrix25Verify, m),
      row(setting::kMatrix25Transmit, m),
      code25Security(m),
  };
  s.length = lengths(field::kLengthMatrix25At, m, false);
  // The limit set by lengths() is replaced here: it follows fullSymbologyImager, not the second
  // decoder.
  s.length->limit = fixed ? 55 : 127;
  return s;
}

DialogSpec codabar(const Document& d) {
  const int m = d.modelId;
  DialogSpec s{"Codabar Parameters"};
  s.controls = {
      disabled(radiosOf(setting::kCodabarStartStop, m), caps::startStopFixed.contains(m)),
      row(setting::kCodabarTransmitStartStop, m),
      row(setting::kCodabarClsi, m),
      disabled(row(setting::kCodabarSecurity, m), !caps::firstSetParameters.contains(m)),
  };
  // Like Code 39, Codabar takes length defaults from the block and locks the pattern on
  // lengthLocked models.
  s.length = lengths(field::kLengthCodabarAt, m, true, caps::lengthLocked.contains(m));
  return s;
}

DialogSpec code93(const Document& d) {
  DialogSpec s{"Code 93 Parameters"};
  // No controls of its own: the dialog shows only the length pattern, with defaults from the
  // block.
  s.length = lengths(field::kLengthCode93At, d.modelId, true);
  return s;
}

DialogSpec upce(const Document& d) {
  DialogSpec s{"UPCE Parameters"};
  addons(s, d.modelId, field::kEnableUpceNoAddon, field::kEnableUpceAddon2,
         field::kEnableUpceAddon5);
  const int m = d.modelId;
  for (const setting::Setting* r :
       {&setting::kUpceToUpca, &setting::kUpceTransmit, &setting::kUpceSystemNumberTransmit})
    s.controls.push_back(row(*r, m));
  // The system number is shown as radios instead of the row's own control kind.
  s.controls.push_back(radiosOf(setting::kUpceSystemNumber, m));
  return s;
}

DialogSpec ean8(const Document& d) {
  const int m = d.modelId;
  DialogSpec s{"EAN 8 Parameters"};
  addons(s, m, field::kEnableEan8NoAddon, field::kEnableEan8Addon2, field::kEnableEan8Addon5);
  s.controls.push_back(
      disabled(row(setting::kEan8ToEan13, m), caps::secondDecoder.contains(m), true));
  Bound gtin = disabled(row(setting::kEan8Gtin13, m), !caps::ean8Gtin13.contains(m));
  gtin.zeroUnless = "toEan13";
  s.controls.push_back(gtin);
  s.controls.push_back(
      disabled(row(setting::kEan8Transmit, m), caps::imageCapture.contains(m), true));
  // The follow link exists only on models that offer GTIN-13; elsewhere the gtin13 row is just
  // disabled.
  if (caps::ean8Gtin13.contains(m)) s.follows.push_back({"gtin13", {"toEan13"}});
  return s;
}

DialogSpec ean13(const Document& d) {
  const int m = d.modelId;
  const bool second = caps::secondDecoder.contains(m);
  DialogSpec s{"EAN 13 Parameters"};
  addons(s, m, field::kEnableEan13NoAddon, field::kEnableEan13Addon2, field::kEnableEan13Addon5);
  s.controls.push_back(row(setting::kEan13Isbn, m));
  s.controls.push_back(disabled(row(setting::kEan13Issn, m), caps::secondSetLaser.contains(m)));
  s.controls.push_back(
      disabled(row(setting::kEan13Transmit, m), caps::imageCapture.contains(m), true));
  // The second decoder has no EAN 13 security level: the list is empty there.
  Bound security = disabled(row(setting::kEan13Security, m), second);
  // Emptying the choices leaves a disabled list with no item to select.
  if (second) security.choices.clear();
  s.controls.push_back(security);
  // The add-on mode while an add-on is checked.
  for (const setting::Setting* r : setting::ean13AddonMode()) {
    // Each add-on mode row sits in the column-1 box and follows both add-on boxes.
    s.controls.push_back(boxed(row(*r, m), "Addon Mode", 1));
    s.follows.push_back({r->page.name, {"addon2", "addon5"}});
  }
  return s;
}

DialogSpec upca(const Document& d) {
  DialogSpec s{"UPCA Parameters"};
  addons(s, d.modelId, field::kEnableUpcaNoAddon, field::kEnableUpcaAddon2,
         field::kEnableUpcaAddon5);
  for (const setting::Setting* r :
       {&setting::kUpcaToEan13, &setting::kUpcaTransmit, &setting::kUpcaSystemNumberTransmit})
    s.controls.push_back(row(*r, d.modelId));
  return s;
}

DialogSpec msi(const Document& d) {
  DialogSpec s{"MSI Parameters"};
  s.controls = {
      radiosOf(setting::kMsiVerification, d.modelId),
      radiosOf(setting::kMsiTransmission, d.modelId),
  };
  // defaultsFromBlock is false here, as for the 2 of 5 codes.
  s.length = lengths(field::kLengthMsiAt, d.modelId, false);
  return s;
}

DialogSpec plessey(const Document& d) {
  DialogSpec s{"Plessey Parameters"};
  s.controls = {
      row(setting::kPlesseyUk, d.modelId),
      row(setting::kPlesseyTransmit, d.modelId),
  };
  return s;
}

DialogSpec gs1128(const Document& d) {
  return single("GS1-128 Parameters", row(setting::kGs1128TransmitCodeId, d.modelId));
}

DialogSpec dataBar(const Document& d) {
  const int m = d.modelId;
  const bool second = caps::secondDecoder.contains(m);
  DialogSpec s{"GS1 DataBar Parameters"};
  // The two enable boxes bind plain fields. Each code ID, application ID and transmit row is boxed
  // under its DataBar type in column 1. The transmit rows are cleared to 0 on the second decoder,
  // while conversion to UPC/EAN is cleared on every other model.
  s.controls = {
      check("omniExpanded", "GS1 DataBar Omnidirectional\n&& Expanded",
            field::kEnableDataBarOmniExpanded),
      check("limited", "GS1 DataBar Limited", field::kEnableDataBarLimited),
      radiosOf(setting::kDataBarCodeIdSelection, m),
      boxed(row(setting::kDataBarOmniCodeId, m), "GS1 DataBar Omnidirectional", 1),
      boxed(row(setting::kDataBarOmniApplicationId, m), "GS1 DataBar Omnidirectional", 1),
      boxed(disabled(row(setting::kDataBarOmniTransmit, m), second, true),
            "GS1 DataBar Omnidirectional", 1),
      boxed(row(setting::kDataBarLimitedCodeId, m), "GS1 DataBar Limited", 1),
      boxed(row(setting::kDataBarLimitedApplicationId, m), "GS1 DataBar Limited", 1),
      boxed(disabled(row(setting::kDataBarLimitedTransmit, m), second, true), "GS1 DataBar Limited",
            1),
      boxed(row(setting::kDataBarExpandedCodeId, m), "GS1 DataBar Expanded", 1),
      disabled(row(setting::kDataBarToUpcEan, m), !second, true),
      disabled(row(setting::kDataBarSecurity, m), caps::ean8CheckOnly.contains(m)),
  };
  return s;
}

DialogSpec telepen(const Document& d) {
  return single("Telepen Parameters", radiosOf(setting::kTelepenEncoding, d.modelId));
}

DialogSpec isbt128(const Document& d) {
  const int m = d.modelId;
  DialogSpec s{"ISBT Parameters"};
  // Only one of the two concatenation rows is used, picked by model; the redundancy number is
  // disabled on ean8Gtin13 models without clearing.
  s.controls = {
      row(caps::isbtConcatenationFirstSet.contains(m) ? setting::kIsbtConcatenationFirstSet
                                                      : setting::kIsbtConcatenationSecondSet,
          m),
      disabled(numberRow(setting::kIsbtConcatenationRedundancy, m), caps::ean8Gtin13.contains(m)),
  };
  return s;
}

DialogSpec code128(const Document& d) {
  const int m = d.modelId;
  const bool three = caps::code128ThreeLevels.contains(m);
  DialogSpec s{"Code 128 Parameters"};
  // On the three-level models the level spans two fields: the rules below load and store it.
  Bound security = unbound(row(setting::kCode128Security, m));
  security.enabled = !caps::secondDecoder.contains(m);
  s.controls = {
      security,
      disabled(row(setting::kCode128IgnoreFnc4, m), !caps::code128IgnoreFnc4.contains(m)),
  };
  s.loaded = [three](ParamDialog& p) {
    const SettingsBlock& b = p.doc().block;
    Control& c = p.ctl("security");
    if (three) {
      // Position (byte 21 bit 3) * 2 + (byte 19 bit 6) of "Ultra High", "High", "Normal",
      // "Normal", selected by name.
      static const char* const kNames[] = {"Ultra High", "High", "Normal", "Normal"};
      // For example, high bit 1 and low bit 0 give index 2, "Normal", and both bits 0 give "Ultra
      // High". Matching by text means the item data need not follow this order.
      const std::string name =
          kNames[b.get(field::kCode128SecurityHigh) * 2 + b.get(field::kCode128Security)];
      for (std::size_t i = 0; i < c.items.size(); ++i)
        if (c.items[i].text == name) c.selection = static_cast<int>(i);
    } else {
      // Two-level models hold the level in one field, and the item whose data equals it is
      // selected.
      selectByData(c, static_cast<int>(b.get(field::kCode128Security)));
    }
  };
  s.stored = [three](ParamDialog& p, SettingsBlock& b) {
    const Control& c = p.ctl("security");
    const int code = c.selectedData();
    // A disabled list, or one with no selection, writes nothing, so both fields keep their bits.
    if (!c.enabled || code < 0) return;
    b.set(field::kCode128Security, static_cast<unsigned>(code) & 1u);
    // Data bit 0 goes to the low field and bit 1 to the high one, so code 3 writes 1 and 1. On
    // two-level models the high field is always written 0.
    b.set(field::kCode128SecurityHigh, three ? (static_cast<unsigned>(code) >> 1) & 1u : 0u);
  };
  return s;
}

struct SpecRow {
  const char* name;
  DialogSpec (*make)(const Document&);
};

// Names are compared exactly, case included; symbologySpec returns an empty DialogSpec for a name
// not listed here.
constexpr SpecRow kSpecs[] = {
    {"code39", &code39},
    {"italianPharmacode", &italianPharmacode},
    {"frenchPharmacode", &frenchPharmacode},
    {"industrial25", &industrial25},
    {"interleaved25", &interleaved25},
    {"matrix25", &matrix25},
    {"codabar", &codabar},
    {"code93", &code93},
    {"upce", &upce},
    {"ean8", &ean8},
    {"ean13", &ean13},
    {"upca", &upca},
    {"msi", &msi},
    {"plessey", &plessey},
    {"gs1128", &gs1128},
    {"gs1DataBar", &dataBar},
    {"telepen", &telepen},
    {"isbt128", &isbt128},
    {"code128", &code128},
};

// Checks (shown as a check mark or a cross) of "Coupon Code Content".
std::string mark(bool on, const std::string& what) {
  return std::string(on ? "\u2714 " : "\u2718 ") + what;
}

class CouponContent final : public Dialog {
 public:
  CouponContent(ParamDialog& oneDMore, PageLink page, bool upca, bool ean13)
      : Dialog("Coupon Code Content"),
        oneDMore_(oneDMore),
        page_(std::move(page)),
        upca_(upca),
        ean13_(ean13) {
    // The GS1-128 mark is on whenever a coupon type is chosen, since accept() turns GS1-128 on in
    // that case.
    const bool gs1128 = upca || ean13 || oneDMore.doc().block.on(field::kEnableGs1128);
    addLabel("upcaCoupon", mark(upca, "UPCA Coupon Code"));
    addLabel("ean13Coupon", mark(ean13, "EAN13 Coupon Code"));
    addGroup("decoder", "Decoder settings");
    addLabel("upca", mark(upca, "UPCA"));
    addLabel("ean13", mark(ean13, "EAN 13 "));
    addLabel("gs1128", mark(gs1128, "GS1-128"));
    layoutData().columns = {
        LayoutColumn{{LayoutGroup{"", {{"upcaCoupon"}, {"ean13Coupon"}}},
                      LayoutGroup{"decoder", {{"upca"}, {"ean13"}, {"gs1128"}}}}}};
  }
  std::string okCaption() const override { return "Proceed"; }
  // Runs only when the user proceeds, and sets the page's UPCA and EAN 13 boxes to the choices.
  // With no coupon type, it unchecks Coupon and disables its Configure button on the 1D dialog.
  // Otherwise, if GS1-128 is off, it writes the bit to the block at once and checks the page box,
  // without waiting for the sheet's OK.
  bool accept() override {
    page_.setChecked("upca", upca_);
    page_.setChecked("ean13", ean13_);
    if (!upca_ && !ean13_) {
      oneDMore_.ctl("coupon").checked = false;
      oneDMore_.ctl("configureCoupon").enabled = false;
    } else if (!oneDMore_.doc().block.on(field::kEnableGs1128)) {
      oneDMore_.doc().block.set(field::kEnableGs1128, 1);
      page_.setChecked("gs1128", true);
    }
    return true;
  }

 private:
  ParamDialog& oneDMore_;
  PageLink page_;
  bool upca_, ean13_;
};

class CouponParameters final : public Dialog {
 public:
  CouponParameters(ParamDialog& oneDMore, PageLink page)
      : Dialog("Coupon Code Parameters"), oneDMore_(oneDMore), page_(std::move(page)) {
    const bool gs1128 = oneDMore.doc().block.on(field::kEnableGs1128);
    // Each coupon box starts checked only when GS1-128 is on in the block and the page's matching
    // box is checked.
    addCheck("upcaCoupon", "UPCA Coupon Code").checked = gs1128 && page_.checked("upca");
    addCheck("ean13Coupon", "EAN13 Coupon Code").checked = gs1128 && page_.checked("ean13");
    layoutData().columns = {LayoutColumn{{LayoutGroup{"", {{"upcaCoupon"}, {"ean13Coupon"}}}}}};
    takeChanges();
  }
  // accept always passes; next() then opens the content dialog with the two choices, and that
  // dialog does the writing.
  bool accept() override { return true; }  // the content dialog decides
  std::unique_ptr<Dialog> next() override {
    return std::make_unique<CouponContent>(oneDMore_, page_, control("upcaCoupon").checked,
                                           control("ean13Coupon").checked);
  }

 private:
  ParamDialog& oneDMore_;
  PageLink page_;
};

}  // namespace

DialogSpec symbologySpec(std::string_view symbology, const Document& doc) {
  for (const SpecRow& r : kSpecs)
    if (symbology == r.name) return r.make(doc);
  return DialogSpec{};
}

// The first step of the coupon chain; the page link is held by value and passed on to the content
// dialog.
std::unique_ptr<Dialog> couponDialog(ParamDialog& oneDMore, PageLink page) {
  return std::make_unique<CouponParameters>(oneDMore, std::move(page));
}

DialogSpec oneDMoreSpec(const Document& d, PageLink page) {
  const int m = d.modelId;
  const bool reduced = caps::code11FirstSet.contains(m);
  const bool noComposites = caps::noComposites.contains(m);
  // Models without the composite and postal groups: neither loaded nor offered, stored as 0.
  const bool none = caps::noCompositePostal.contains(m);
  // Disabled when off or on none-models, but cleared to 0 only on none-models: a reduced model
  // that is not a none-model keeps its bits.
  auto cp = [none](Bound b, bool off) { return disabled(b, off || none, none); };

  namespace st = setting;
  DialogSpec s{"1D Symbology"};
  // Code 11 and Trioptic each take the first- or second-set row by model; Trioptic is disabled
  // without clearing on rx06Family models.
  s.controls = {
      row(caps::code11FirstSet.contains(m) ? st::kEnableCode11FirstSet : st::kEnableCode11SecondSet,
          m),
      disabled(row(caps::triopticFirstSet.contains(m) ? st::kEnableTriopticFirstSet
                                                      : st::kEnableTriopticSecondSet,
                   m),
               caps::rx06Family.contains(m)),
      disabled(row(st::kEnableUccCoupon, m), reduced),
      disabled(row(st::kEnableChinese25, m), reduced),
      cp(row(st::kCompositeEmulation, m), reduced),
      boxed(cp(row(st::kEnableCompositeCcAb, m), noComposites), "Composite"),
      boxed(cp(row(st::kEnableCompositeCcC, m), noComposites), "Composite"),
      boxed(cp(row(st::kEnableCompositeTlc39, m), reduced), "Composite"),
      boxed(cp(row(st::kUpcCompositeMode, m), noComposites), "Composite"),
  };
  // The postal rows sit boxed under "Postal" in column 1 and, like the composites, go through cp.
  for (const st::Setting* r :
       {&st::kEnableUsPostnet, &st::kEnableUsPlanet, &st::kEnableUkPostal, &st::kEnableJapanPostal,
        &st::kEnableAustralianPostal, &st::kEnableDutchPostal, &st::kEnableUsps4cb,
        &st::kEnableUpuFics, &st::kUsPostalTransmit, &st::kUkPostalTransmit})
    s.controls.push_back(boxed(cp(row(*r, m), reduced), "Postal", 1));
  // Each Configure button follows its symbology's checkbox, and the check-digit rows follow their
  // postal boxes.
  s.follows = {
      {"configureCode11", {"code11"}},
      {"configureCoupon", {"coupon"}},
      {"usPostalCheckDigit", {"usPostnet", "usPlanet"}, true},
      {"ukPostalCheckDigit", {"ukPostal"}, true},
  };
  s.buttons = {
      {"configureCode11", "Configure...",
       [](ParamDialog& p) -> std::unique_ptr<Dialog> {
         // The nested Code 11 dialog works on the same document and prompter as this one.
         return std::make_unique<ParamDialog>(code11Spec(p.doc().modelId), p.doc(), p.prompter());
       },
       true, true, "code11"},
      {"configureCoupon", "Configure...", [page](ParamDialog& p) { return couponDialog(p, page); },
       !reduced, true, "coupon"},
  };
  // Trioptic Code 39 and Code 39 Full ASCII exclude each other.
  s.stored = [](ParamDialog& p, SettingsBlock& b) {
    // The reverse of code39's rule: a checked Trioptic zeroes Full ASCII, and an unchecked one
    // leaves it.
    if (p.ctl("trioptic").checked) b.set(field::kCode39FullAscii, 0);
  };
  return s;
}

DialogSpec code11Spec(int m) {
  const bool first = caps::code11FirstSet.contains(m);
  namespace st = setting;
  DialogSpec s{"Code 11 Parameters"};
  s.controls = {
      row(first ? st::kCode11TransmitFirstSet : st::kCode11TransmitSecondSet, m),
      row(first ? st::kCode11VerifyFirstSet : st::kCode11VerifySecondSet, m),
      disabled(row(st::kCode11Security, m), !first),
  };
  // The length pattern is locked on triopticFirstSet models, and its defaults come from the block.
  s.length = lengths(field::kLengthCode11At, m, true, caps::triopticFirstSet.contains(m));
  return s;
}

DialogSpec gs1FormattingSpec(int m) {
  const bool kinds = caps::ean8CheckOnly.contains(m);
  const bool composites = caps::gs1FormatComposites.contains(m);
  const bool twoD = caps::decodeOnlyImager.contains(m);
  DialogSpec s{"GS1 Formatting Parameters"};
  auto code = [](std::string name, std::string caption, Field f, bool offered) {
    // offered false disables a box without clearing, so its bit keeps its stored value.
    return boxed(disabled(check(std::move(name), std::move(caption), f), !offered), "Code Type");
  };
  // dataBarFamily and dataBarOmni share one field. kinds enables exactly one of them: the family
  // box without kinds, the three separate boxes with it.
  s.controls = {
      code("gs1128", "GS1-128 (EAN128)", field::kGs1FormatGs1128, true),
      code("dataBarFamily", "GS1 DataBar Family", field::kGs1FormatDataBarOmni, !kinds),
      code("dataBarOmni", "GS1 DataBar Omnidirectional", field::kGs1FormatDataBarOmni, kinds),
      code("dataBarLimited", "GS1 DataBar Limited", field::kGs1FormatDataBarLimited, kinds),
      code("dataBarExpanded", "GS1 DataBar Expanded", field::kGs1FormatDataBarExpanded, kinds),
      code("ccAb", "Composite CC-A/B", field::kGs1FormatCompositeCcAb, composites),
      code("ccC", "Composite CC-C", field::kGs1FormatCompositeCcC, composites),
      code("dataMatrix", "GS1 DataMatrix", field::kGs1FormatDataMatrix, twoD),
      code("qrCode", "GS1 QR Code", field::kGs1FormatQrCode, twoD),
  };
  // The three key controls carry a text field instead of a bit field and sit in column 1.
  for (auto [name, caption, text] :
       {std::tuple{"aimMark1", "Application ID Mark 1 :", field::kGs1AimMark1},
        std::tuple{"aimMark2", "Application ID Mark 2 :", field::kGs1AimMark2},
        std::tuple{"fieldSeparator", "Field Separator :", field::kGs1FieldSeparator}}) {
    Bound k;
    k.kind = Bound::Keys;
    k.name = name;
    k.caption = caption;
    k.text = text;
    k.column = 1;
    s.controls.push_back(k);
  }
  return s;
}

namespace {

DialogSpec mirrorInverse(std::string caption, int m, const setting::Setting& mirror,
                         const setting::Setting& inverse, bool inverseOffered) {
  DialogSpec s{std::move(caption)};
  // The mirror row is always enabled; inverse is disabled, with its bits kept, where it is not
  // offered.
  s.controls = {row(mirror, m), disabled(row(inverse, m), !inverseOffered)};
  return s;
}

constexpr unsigned kPassthrough = 4;

}  // namespace

DialogSpec dataMatrixSpec(int m) {
  // Inverse is offered for Data Matrix only on rx06Family models, and for QR and Aztec on every
  // model.
  return mirrorInverse("Data Matrix Parameters", m, setting::kDataMatrixMirror,
                       setting::kDataMatrixInverse, caps::rx06Family.contains(m));
}
DialogSpec qrCodeSpec(int m) {
  return mirrorInverse("QR Code Parameters", m, setting::kQrMirror, setting::kQrInverse, true);
}
DialogSpec aztecSpec(int m) {
  return mirrorInverse("Aztec Parameters", m, setting::kAztecMirror, setting::kAztecInverse, true);
}

DialogSpec twoDSymbologySpec(const Document& d) {
  const int m = d.modelId;
  const bool family = caps::rx06Family.contains(m);
  DialogSpec s{"2D Symbology "};
  // Maxicode and Aztec are disabled on basic rx06 models, Micro QR on the whole family, and Han
  // Xin unless the model is in the full family. None of these clears its bits.
  s.controls = {
      row(setting::kEnablePdf417, m),
      row(setting::kEnableMicroPdf417, m),
      row(setting::kEnableDataMatrix, m),
      disabled(row(setting::kEnableMaxicode, m), caps::rx06FamilyBasic.contains(m)),
      row(setting::kEnableQrCode, m),
      disabled(row(setting::kEnableMicroQr, m), family),
      disabled(row(setting::kEnableAztec, m), caps::rx06FamilyBasic.contains(m)),
      disabled(row(setting::kEnableHanXin, m), !caps::rx06FamilyFull.contains(m)),
      // The Macro PDF list and radios are stored by the rules below, even while disabled.
      boxed(disabled(unbound(row(setting::kMacroPdfMode, m)), family), "Marco PDF", 1),
      boxed(disabled(unbound(radiosOf(setting::kPdfEscapeCharacters, m)), family), "Marco PDF", 1),
  };
  s.buttons = {
      {"configureDataMatrix", "Configure...",
       [](ParamDialog& p) -> std::unique_ptr<Dialog> {
         // Each Configure button opens a mirror/inverse dialog on the same document, and the
         // follow list below ties each to its symbology's box.
         return std::make_unique<ParamDialog>(dataMatrixSpec(p.doc().modelId), p.doc(),
                                              p.prompter());
       },
       true, true, "dataMatrix"},
      {"configureQr", "Configure...",
       [](ParamDialog& p) -> std::unique_ptr<Dialog> {
         return std::make_unique<ParamDialog>(qrCodeSpec(p.doc().modelId), p.doc(), p.prompter());
       },
       true, family, "qrCode"},
      {"configureAztec", "Configure...",
       [](ParamDialog& p) -> std::unique_ptr<Dialog> {
         return std::make_unique<ParamDialog>(aztecSpec(p.doc().modelId), p.doc(), p.prompter());
       },
       true, caps::rx06FamilyFull.contains(m), "aztec"},
  };
  s.follows = {
      {"configureDataMatrix", {"dataMatrix"}},
      {"configureQr", {"qrCode"}},
      {"configureAztec", {"aztec"}},
  };
  // PDF417 stays on while driver-licence parsing is on.
  auto forcePdf = [](ParamDialog& p) {
    // Used by both loaded and toggled, so unchecking PDF417 while parsing is on puts the check
    // straight back.
    if (p.doc().block.on(field::kDriverLicenseParsing)) p.ctl("pdf417").checked = true;
  };
  s.loaded = [family, forcePdf](ParamDialog& p) {
    const SettingsBlock& b = p.doc().block;
    // On the family, Micro QR mirrors QR: it is loaded from QR's bit, checked along with QR on
    // toggle, and stored from the QR box.
    if (family) p.ctl("microQr").checked = b.on(field::kEnableQrCode);
    const unsigned code = b.get(field::kMacroPdfMode);
    // Stored codes above 2 select the kPassthrough item; 0, 1 and 2 select their own items.
    selectByData(p.ctl("macroPdf"), static_cast<int>(code > 2 ? kPassthrough : code));
    // Any non-zero value reads as the second radio, and stored writes 2 for it, so a stored 1
    // becomes 2 after OK.
    const bool gli = b.get(field::kPdfEscapeCharacters) != 0;
    p.ctl("escape0").checked = !gli;
    p.ctl("escape1").checked = gli;
    forcePdf(p);
  };
  s.toggled = [family, forcePdf](ParamDialog& p, Control& c) {
    if (c.name == "pdf417") forcePdf(p);
    if (c.name == "qrCode" && family) p.ctl("microQr").checked = c.checked;
  };
  // These writes run whether or not the controls are enabled.
  s.stored = [family](ParamDialog& p, SettingsBlock& b) {
    if (family) b.set(field::kEnableMicroQr, p.ctl("qrCode").checked);
    const int code = p.ctl("macroPdf").selectedData();
    // With nothing selected neither Macro PDF field changes; otherwise the control header is on
    // only for code 1.
    if (code >= 0) {
      b.set(field::kMacroPdfMode, static_cast<unsigned>(code));
      b.set(field::kMacroPdfControlHeader, code == 1);
    }
    b.set(field::kPdfEscapeCharacters, p.ctl("escape1").checked ? 2u : 0u);
  };
  return s;
}

}  // namespace veltrix::editor
