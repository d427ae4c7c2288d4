// The Symbology section: text settings, then one line per symbology in the order of the enable
// bits, each with its parameter lines. Which line a model prints is data in the tables below.
#include <span>
#include <vector>

#include "model/caps.h"
#include "sheet/report_builder.h"

namespace veltrix::report {

namespace {

using namespace field;

// The default model set for a Param: an entry that names no models is shown on every model.
constexpr ModelSet kAll = allModels();

// Chooses which branch of addParam prints an entry and which Param members it reads.
enum class Kind {
  Text,      // "Label : [A][B]" (at, length)
  Enable,    // "Enable Label"
  Pair,      // code-length pair at `at`: two lines by its mode bit
  Row,       // a settings-table row's line
  Code128,   // three-level Code 128 security
  AddonMode  // EAN 13 "Addon Mode" subtree while an add-on is on
};

// One entry under a symbology line. Text reads at and length, Enable reads field, and Pair reads
// at. Row reads row, Code128 reads label and list, and AddonMode reads label. All of them use
// depth, which defaults to 2, and models.
struct Param {
  Kind kind;
  const char* label;
  Field field{};
  const ValueList* list = nullptr;
  // addSymbology skips the entry on any model outside this set before addParam is reached.
  ModelSet models = kAll;
  int depth = 2;
  uint16_t at = 0;
  uint8_t length = 0;
  const setting::Setting* row = nullptr;
};

// An "Enable" line at depth 2 for field f, shown on the models in m.
constexpr Param enableP(const char* l, Field f, ModelSet m = kAll) {
  return {Kind::Enable, l, f, nullptr, m, 2};
}
// Two length lines from the pair stored at at; the label stays empty because addParam supplies the
// captions.
constexpr Param pairP(uint16_t at, ModelSet m = kAll) {
  return {Kind::Pair, "", {}, nullptr, m, 2, at};
}
// A row's line on the models of its gate.
constexpr Param rowP(const setting::Setting& s) {
  // The row's gate becomes the entry's models and its depth the entry's depth, so the row is
  // filtered by the row's own gate.
  return {Kind::Row, s.report.caption, s.field, nullptr, s.report.gate, s.report.depth, 0, 0, &s};
}
constexpr Param textP(const char* l, uint16_t at, uint8_t length) {
  // A text line at depth 2 on every model, reading length bytes from at.
  return {Kind::Text, l, {}, nullptr, kAll, 2, at, length};
}

// The Code 39 dialog's rows in its order, then the code-length pair.
const std::vector<Param> kCode39 = [] {
  // Built once during static initialisation from the rows code39Dialog returns. kSymbologies below
  // holds a span over this vector's elements.
  std::vector<Param> out;
  for (const setting::Setting* s : setting::code39Dialog()) out.push_back(rowP(*s));
  // The Code 39 length pair prints only on caps::secondSet models.
  out.push_back(pairP(kLengthCode39At, caps::secondSet));
  return out;
}();
const Param kItalian[] = {rowP(setting::kItalianPharmaTransmit)};
const Param kFrench[] = {rowP(setting::kFrenchPharmaTransmit)};
// kCode25Security appears in the Industrial, Interleaved and Matrix lists, so its line prints
// under each of the three whose model set applies.
const Param kIndustrial[] = {
    rowP(setting::kIndustrial25StartStop), rowP(setting::kIndustrial25Verify),
    rowP(setting::kIndustrial25Transmit),  rowP(setting::kCode25Security),
    pairP(kLengthIndustrial25At),
};
const Param kInterleaved[] = {
    rowP(setting::kInterleaved25StartStop), rowP(setting::kInterleaved25Verify),
    rowP(setting::kInterleaved25Transmit),  rowP(setting::kInterleaved25VerifySecondSet),
    rowP(setting::kInterleaved25ToEan13),   rowP(setting::kCode25Security),
    pairP(kLengthInterleaved25At),
};
const Param kMatrix[] = {
    rowP(setting::kMatrix25StartStop), rowP(setting::kMatrix25Verify),
    rowP(setting::kMatrix25Transmit),  rowP(setting::kCode25Security),
    pairP(kLengthMatrix25At),
};
const Param kCodabar[] = {
    rowP(setting::kCodabarStartStop),
    rowP(setting::kCodabarTransmitStartStop),
    rowP(setting::kCodabarClsi),
    rowP(setting::kCodabarSecurity),
    pairP(kLengthCodabarAt, caps::secondSet),
};
const Param kCode93[] = {pairP(kLengthCode93At, caps::secondSet)};
// The combined level line and the plain row are both listed. The combined line is gated on
// caps::code128ThreeLevels and the row on its own gate, so those two sets decide which line a
// model sees.
const Param kCode128[] = {
    // The three-level models read both security fields as one level.
    {Kind::Code128,
     setting::kCode128Security.report.caption,
     {},
     &values::kCode128SecurityLevel,
     caps::code128ThreeLevels},
    rowP(setting::kCode128Security),
    rowP(setting::kCode128IgnoreFnc4),
};
const Param kGs1128[] = {rowP(setting::kGs1128TransmitCodeId)};
const Param kUpce[] = {
    rowP(setting::kEnableUpceNoAddon), rowP(setting::kEnableUpceAddon2),
    rowP(setting::kEnableUpceAddon5),  rowP(setting::kUpceToUpca),
    rowP(setting::kUpceTransmit),      rowP(setting::kUpceSystemNumberTransmit),
    rowP(setting::kUpceSystemNumber),
};
const Param kEan8[] = {
    rowP(setting::kEnableEan8NoAddon), rowP(setting::kEnableEan8Addon2),
    rowP(setting::kEnableEan8Addon5),  rowP(setting::kEan8ToEan13),
    rowP(setting::kEan8Gtin13),        rowP(setting::kEan8Transmit),
};
// The Addon Mode entry keeps the defaults of every model and depth 2. Whether it prints is decided
// in addParam by the add-on switches.
const Param kEan13[] = {
    rowP(setting::kEnableEan13NoAddon), rowP(setting::kEnableEan13Addon2),
    rowP(setting::kEnableEan13Addon5),  rowP(setting::kEan13Isbn),
    rowP(setting::kEan13Issn),          rowP(setting::kEan13Transmit),
    rowP(setting::kEan13Security),      {Kind::AddonMode, "Addon Mode"},
};
const Param kUpca[] = {
    rowP(setting::kEnableUpcaNoAddon), rowP(setting::kEnableUpcaAddon2),
    rowP(setting::kEnableUpcaAddon5),  rowP(setting::kUpcaToEan13),
    rowP(setting::kUpcaTransmit),      rowP(setting::kUpcaSystemNumberTransmit),
};
const Param kMsi[] = {
    rowP(setting::kMsiVerification),
    rowP(setting::kMsiTransmission),
    pairP(kLengthMsiAt),
};
const Param kPlessey[] = {
    rowP(setting::kPlesseyUk),
    rowP(setting::kPlesseyTransmit),
};
// The Expanded line is an enable line on kEnableDataBarOmniExpanded instead of a row, at depth 2
// among the DataBar rows.
const Param kDataBar[] = {
    rowP(setting::kEnableDataBarOmniExpanded),
    rowP(setting::kDataBarOmniCodeId),
    rowP(setting::kDataBarOmniApplicationId),
    rowP(setting::kDataBarOmniTransmit),
    rowP(setting::kEnableDataBarLimited),
    rowP(setting::kDataBarLimitedCodeId),
    rowP(setting::kDataBarLimitedApplicationId),
    rowP(setting::kDataBarLimitedTransmit),
    enableP("GS1 DataBar Expanded", kEnableDataBarOmniExpanded),
    rowP(setting::kDataBarExpandedCodeId),
    rowP(setting::kDataBarCodeIdSelection),
    rowP(setting::kDataBarToUpcEan),
    rowP(setting::kDataBarSecurity),
};
// Entries come in model-dependent variants. On caps::ean8CheckOnly models, DataBar and Composite
// get separate lines. On every other model, one "GS1 DataBar Family" line reads the
// Omnidirectional field, and the Composite, DataMatrix and QR lines come from the rx06 sets. The
// three text fields print wherever the group prints.
const Param kGs1Formatting[] = {
    enableP("GS1-128", kGs1FormatGs1128),
    enableP("GS1 DataBar Omnidirectional", kGs1FormatDataBarOmni, caps::ean8CheckOnly),
    enableP("GS1 DataBar Limited", kGs1FormatDataBarLimited, caps::ean8CheckOnly),
    enableP("GS1 DataBar Expanded", kGs1FormatDataBarExpanded, caps::ean8CheckOnly),
    enableP("GS1 DataMatrix", kGs1FormatDataMatrix, caps::multicode),
    enableP("GS1 QR Code", kGs1FormatQrCode, caps::multicode),
    enableP("Composite CC-A/B", kGs1FormatCompositeCcAb, caps::ean8CheckOnly),
    enableP("Composite CC-C", kGs1FormatCompositeCcC, caps::ean8CheckOnly),
    enableP("GS1 DataBar Family", kGs1FormatDataBarOmni, kAll - caps::ean8CheckOnly),
    enableP("Composite CC-A/B", kGs1FormatCompositeCcAb, caps::rx06FamilyFull),
    enableP("Composite CC-C", kGs1FormatCompositeCcC, caps::rx06FamilyFull),
    enableP("GS1 DataMatrix", kGs1FormatDataMatrix, caps::rx06Family),
    enableP("GS1 QR Code", kGs1FormatQrCode, caps::rx06Family),
    textP("Application ID Mark 1", kGs1AimMark1.at, kGs1AimMark1.length),
    textP("Application ID Mark 2", kGs1AimMark2.at, kGs1AimMark2.length),
    textP("Field Separator", kGs1FieldSeparator.at, kGs1FieldSeparator.length),
};
const Param kTelepen[] = {rowP(setting::kTelepenEncoding)};
const Param kIsbt[] = {
    rowP(setting::kIsbtConcatenationFirstSet),
    rowP(setting::kIsbtConcatenationSecondSet),
    rowP(setting::kIsbtConcatenationRedundancy),
};
// The first-set Code 11 pair is gated on caps::rx06Family; the second-set list repeats the same
// pair offset on every model.
const Param kCode11First[] = {
    rowP(setting::kCode11VerifyFirstSet),
    rowP(setting::kCode11TransmitFirstSet),
    rowP(setting::kCode11Security),
    pairP(kLengthCode11At, caps::rx06Family),
};
const Param kCode11SecondParams[] = {
    rowP(setting::kCode11VerifySecondSet),
    rowP(setting::kCode11TransmitSecondSet),
    pairP(kLengthCode11At),
};
const Param kComposite[] = {
    rowP(setting::kCompositeEmulation), rowP(setting::kEnableCompositeCcAb),
    rowP(setting::kEnableCompositeCcC), rowP(setting::kEnableCompositeTlc39),
    rowP(setting::kUpcCompositeMode),
};
const Param kUsPostnet[] = {rowP(setting::kUsPostalTransmit)};
const Param kUkPostal[] = {rowP(setting::kUkPostalTransmit)};
const Param kPdf[] = {
    rowP(setting::kEnablePdf417),          rowP(setting::kEnableMicroPdf417),
    rowP(setting::kMacroPdfControlHeader), rowP(setting::kMacroPdfMode),
    rowP(setting::kPdfEscapeCharacters),
};
const Param kDataMatrix[] = {rowP(setting::kDataMatrixMirror), rowP(setting::kDataMatrixInverse)};
const Param kQr[] = {rowP(setting::kQrMirror), rowP(setting::kQrInverse)};
const Param kAztec[] = {rowP(setting::kAztecMirror), rowP(setting::kAztecInverse)};

// A symbology line: "Enable <name>" from its enable field, or a plain group line.
struct Symbology {
  const char* name;
  Field enable;
  // Models on which the symbology line and its entries are considered at all.
  ModelSet models;
  // A view into one of the static tables above; an empty span prints the switch line alone.
  std::span<const Param> params;
  // A group line has no switch of its own: it prints a plain heading, and its enable field goes
  // unused.
  bool groupLine = false;
  const setting::Setting* row = nullptr;  // the switch's row, which gives the line
};

// A symbology whose switch is a row: its name and models are the row's.
Symbology switchOf(const setting::Setting& s, std::span<const Param> params) {
  // Keeping &s makes addSymbology print this symbology through settingLine rather than as an
  // enable line.
  return {s.report.caption, s.field, s.report.gate, params, false, &s};
}

// In the order of the enable bits; a group line stands where its first bit is.
const Symbology kSymbologies[] = {
    switchOf(setting::kEnableCode39, kCode39),
    switchOf(setting::kEnableItalianPharmacode, kItalian),
    switchOf(setting::kEnableFrenchPharmacode, kFrench),
    switchOf(setting::kEnableIndustrial25, kIndustrial),
    switchOf(setting::kEnableInterleaved25, kInterleaved),
    switchOf(setting::kEnableMatrix25, kMatrix),
    switchOf(setting::kEnableCodabar, kCodabar),
    switchOf(setting::kEnableCode93, kCode93),
    switchOf(setting::kEnableCode128, kCode128),
    switchOf(setting::kEnableGs1128, kGs1128),
    {"UPCE", kEnableUpce, kAll, kUpce},
    {"EAN 8", kEnableEan8, kAll, kEan8},
    {"EAN 13", kEnableEan13, kAll, kEan13},
    {"UPCA", kEnableUpca, kAll, kUpca},
    switchOf(setting::kEnableMsi, kMsi),
    switchOf(setting::kEnablePlessey, kPlessey),
    {"GS1 DataBar", kEnableDataBar, kAll, kDataBar, true},
    {"GS1 Formatting", {}, caps::gs1Formatting, kGs1Formatting, true},
    switchOf(setting::kEnableTelepen, kTelepen),
    switchOf(setting::kEnableIsbt128, kIsbt),
    switchOf(setting::kEnableCode11FirstSet, kCode11First),
    switchOf(setting::kEnableTriopticFirstSet, {}),
    switchOf(setting::kEnableUccCoupon, {}),
    switchOf(setting::kEnableTriopticSecondSet, {}),
    switchOf(setting::kEnableCode11SecondSet, kCode11SecondParams),
    {"Composite Code", {}, caps::composite, kComposite, true},
    switchOf(setting::kEnableChinese25, {}),
    switchOf(setting::kEnableUsPostnet, kUsPostnet),
    switchOf(setting::kEnableUsPlanet, {}),
    switchOf(setting::kEnableUkPostal, kUkPostal),
    switchOf(setting::kEnableJapanPostal, {}),
    switchOf(setting::kEnableAustralianPostal, {}),
    switchOf(setting::kEnableDutchPostal, {}),
    switchOf(setting::kEnableUsps4cb, {}),
    switchOf(setting::kEnableUpuFics, {}),
    {"PDF", {}, caps::imager2D, kPdf, true},
    switchOf(setting::kEnableDataMatrix, kDataMatrix),
    switchOf(setting::kEnableMaxicode, {}),
    switchOf(setting::kEnableQrCode, kQr),
    switchOf(setting::kEnableMicroQr, {}),
    switchOf(setting::kEnableAztec, kAztec),
    switchOf(setting::kEnableHanXin, {}),
};

// Prints one entry by its kind and ties the printed lines to the bytes or fields they come from.
void addParam(Builder& b, const Param& p) {
  switch (p.kind) {
    case Kind::Text:
      b.line(p.depth, p.label, b.text(p.at, p.length));
      b.showsBytes(p.at, p.length);
      break;
    case Kind::Enable:
      b.enableLine(p.depth, p.label, p.field);
      break;
    case Kind::Pair: {
      // maxMin picks the captions. In max/min mode with first 30 and second 4, the lines are "Max
      // Length" 30 and "Min Length" 4; otherwise both values print as fixed lengths.
      const CodeLength pair = b.block.codeLength(p.at);
      b.line(p.depth, pair.maxMin ? "Max Length" : "Fixed Length 1", pair.first);
      b.showsBytes(p.at, 1);  // the mode bit and the first length
      b.line(p.depth, pair.maxMin ? "Min Length" : "Fixed Length 2", pair.second);
      // The second length lives in the byte after the mode and first length.
      b.showsBytes(p.at + 1u, 1);
      break;
    }
    case Kind::Row:
      b.settingLine(*p.row);
      break;
    case Kind::Code128:
      // code128SecurityLevel derives the level from the block, and the list turns it into a word.
      // Both security fields are tied, so a change in either marks the line.
      b.line(p.depth, p.label, p.list->word(code128SecurityLevel(b.block)));
      b.shows(kCode128Security);
      b.shows(kCode128SecurityHigh);
      break;
    case Kind::AddonMode:
      // With both kEnableEan13Addon2 and kEnableEan13Addon5 off, nothing prints, not even the
      // heading.
      if (!b.on(kEnableEan13Addon2) && !b.on(kEnableEan13Addon5)) break;
      b.add(p.depth, p.label);
      for (const setting::Setting* s : setting::ean13AddonMode()) b.settingLine(*s);
      break;
  }
}

}  // namespace

// Order: prefix and suffix, serial settings where the model has them, special-character and case
// rows, the identity code on large-block models, then every symbology in table order.
void addSymbology(Builder& b) {
  b.add(0, "Symbology");
  b.textLine(1, "Prefix Code", kPrefix);
  b.textLine(1, "Suffix Code", kSuffix);
  if (b.in(caps::serialNumber)) {
    b.settingLine(setting::kAddSerial);
    // The serial separator is a single byte taken from the field's value and rendered in the
    // document's text form.
    const uint8_t separator = static_cast<uint8_t>(b.get(kSerialSeparator));
    b.line(1, "Serial Separator Code", renderText(&separator, 1, b.form));
    b.shows(kSerialSeparator);
  }
  // A one-byte text field starting at the special-character field's byte.
  b.textLine(1, "Remove Special Character", TextField{kRemoveSpecialCharacter.byte, 1});
  b.settingLine(setting::kLetterCase);
  b.settingLine(setting::kAddonSecurityLevel);
  if (b.in(caps::largeBlock)) {
    // Typed text, not key codes: shown as it stands (a stray unprintable byte by its name).
    // Only the large block holds it in files and transfers, but a session with older firmware
    // that dropped the large block leaves it in the document: shown while it is there.
    std::string identity;
    // Bytes 32 to 126 are kept as they are. Any other byte, such as 9, becomes its bracketed name
    // in Character form.
    for (const char c : b.block.text(kIdentityCode.at, kIdentityCode.length)) {
      const auto code = static_cast<unsigned char>(c);
      identity +=
          code >= 32 && code < 127 ? std::string(1, c) : bracketedName(code, TextForm::Character);
    }
    b.line(1, "Identity Code", identity);
    b.shows(kIdentityCode);
  }

  for (const auto& s : kSymbologies) {
    if (!b.in(s.models)) continue;
    // A row switch prints its row line, and a group prints a heading. Anything else prints an
    // enable line named by the entry.
    if (s.row) {
      b.settingLine(*s.row);
    } else if (s.groupLine) {
      // A group line without any line for this model says nothing; leave it out.
      bool any = false;
      // any turns true once one entry's model set includes the current model. The PDF group on a
      // model outside every PDF row's gate therefore prints nothing.
      for (const auto& p : s.params) any = any || b.in(p.models);
      if (!any) continue;
      b.add(1, s.name);
    } else {
      b.enableLine(1, s.name, s.enable);
    }
    // Entries print after the symbology line whether or not the symbology is enabled.
    for (const auto& p : s.params)
      if (b.in(p.models)) addParam(b, p);
  }
}

}  // namespace veltrix::report
