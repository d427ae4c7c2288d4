// Prefix/suffix and symbology groups of the configuration sheet: each symbology has its own
// group holding its enable token and, only while it is enabled, its parameters and lengths.
#include "model/caps.h"
#include "sheet/config_sheet.h"
#include "sheet/config_sheet_items.h"
#include "sheet/config_sheet_tokens.h"

namespace veltrix::sheet::detail {

namespace {

namespace f = field;
namespace st = setting;

// A symbology switch as the sheet writes it: its row's bit, caption and first code.
struct EnableBit {
  // Row field; symbologyBody checks its byte with inBlock before reading it.
  Field bit;
  // Format passed to token with onOff's result.
  const char* caption;
  // Code written when the switch is off; the value is added to it otherwise.
  int code;

  // Deliberately not explicit, so the enable arrays below can be brace-initialised straight from
  // setting constants.
  EnableBit(const setting::Setting& s)
      : bit(s.field), caption(s.sheet.caption), code(s.sheet.code) {}
};

// One symbology group on the sheet: the models that get it, the switches that turn it on, and the
// rows that depend on those switches.
struct Symbology {
  const char* header;
  // symbologyGroups skips the whole group, header included, for models outside this set.
  ModelSet models;
  std::span<const EnableBit> enables;  // empty: a parameter group with no switch of its own
  // Written only while the group counts as enabled; it may be empty.
  std::span<const Item> params;
  // nullptr for every entry with switches. symbologyBody calls it only when enables is empty, and
  // each switchless entry in kSymbologies sets one.
  Cond enabledWhen;  // for parameter groups: the symbology they belong to is on
};

// A code-length pair: mode token, then the first and second lengths as decimal entries.
std::string lengthPair(const Ctx& c, uint16_t at, int q) {
  // Writes nothing unless the byte after at is in the block. Each of the three parts is written
  // only when it differs from the default: q is Fixed, q+1 is Max/Min, q+2 is the first length and
  // q+3 the second. Length captions follow the current mode. Example with q 100600: switching to
  // Max/Min with a new first length writes 100601, then a decimal entry 100602 "<Max Length>".
  if (!c.inBlock(at + 1u)) return {};
  const CodeLength now = c.cur.codeLength(at), was = c.def.codeLength(at);
  std::string out;
  if (now.maxMin != was.maxMin)
    out += token(q + (now.maxMin ? 1 : 0),
                 now.maxMin ? "<Max/Min Length Qual.>" : "<Fixed Length Qual.>");
  if (now.first != was.first)
    out += decimalEntry(q + 2, now.maxMin ? "<Max Length>" : "<Fixed Length 1>", now.first);
  if (now.second != was.second)
    out += decimalEntry(q + 3, now.maxMin ? "<Min Length>" : "<Fixed Length 2>", now.second);
  return out;
}

// Binds the offset and base code at compile time, so each pair becomes a plain function that
// customItem can take.
template <uint16_t At, int Q>
std::string pair(const Ctx& c) {
  return lengthPair(c, At, Q);
}

// Checks that the byte is in the block before reading the bit. All the enablement predicates in
// this file go through it.
bool on(const Ctx& c, Field fd) { return c.inBlock(fd.byte) && c.on(fd); }

// ---- enable bits
const EnableBit kCode39E[] = {st::kEnableCode39};
const EnableBit kItalianE[] = {st::kEnableItalianPharmacode};
const EnableBit kFrenchE[] = {st::kEnableFrenchPharmacode};
const EnableBit kInd25E[] = {st::kEnableIndustrial25};
const EnableBit kInt25E[] = {st::kEnableInterleaved25};
const EnableBit kMat25E[] = {st::kEnableMatrix25};
const EnableBit kCodabarE[] = {st::kEnableCodabar};
const EnableBit kCode93E[] = {st::kEnableCode93};
const EnableBit kCode128E[] = {st::kEnableCode128};
const EnableBit kGs1128E[] = {st::kEnableGs1128};
// UPC-E and the other UPC/EAN groups have three switches. The group is enabled when any one of
// them is on, and each changed switch writes its own token.
const EnableBit kUpceE[] = {st::kEnableUpceNoAddon, st::kEnableUpceAddon2, st::kEnableUpceAddon5};
const EnableBit kEan8E[] = {st::kEnableEan8NoAddon, st::kEnableEan8Addon2, st::kEnableEan8Addon5};
const EnableBit kEan13E[] = {st::kEnableEan13NoAddon, st::kEnableEan13Addon2,
                             st::kEnableEan13Addon5};
const EnableBit kUpcaE[] = {st::kEnableUpcaNoAddon, st::kEnableUpcaAddon2, st::kEnableUpcaAddon5};
const EnableBit kMsiE[] = {st::kEnableMsi};
const EnableBit kPlesseyE[] = {st::kEnablePlessey};
// One switch covers both Omnidirectional and Expanded; Limited has its own.
const EnableBit kDataBarE[] = {st::kEnableDataBarOmniExpanded, st::kEnableDataBarLimited};
const EnableBit kTelepenE[] = {st::kEnableTelepen};
const EnableBit kIsbtE[] = {st::kEnableIsbt128};
const EnableBit kUccE[] = {st::kEnableUccCoupon};
const EnableBit kTriopticFirstE[] = {st::kEnableTriopticFirstSet};
const EnableBit kTriopticSecondE[] = {st::kEnableTriopticSecondSet};
const EnableBit kCode11FirstE[] = {st::kEnableCode11FirstSet};
const EnableBit kCode11SecondE[] = {st::kEnableCode11SecondSet};
const EnableBit kCcAbE[] = {st::kEnableCompositeCcAb};
const EnableBit kCcCE[] = {st::kEnableCompositeCcC};
const EnableBit kTlcE[] = {st::kEnableCompositeTlc39};
const EnableBit kChinese25E[] = {st::kEnableChinese25};
const EnableBit kPostnetE[] = {st::kEnableUsPostnet};
const EnableBit kPlanetE[] = {st::kEnableUsPlanet};
const EnableBit kUkE[] = {st::kEnableUkPostal};
const EnableBit kJapanE[] = {st::kEnableJapanPostal};
const EnableBit kAustraliaE[] = {st::kEnableAustralianPostal};
const EnableBit kDutchE[] = {st::kEnableDutchPostal};
const EnableBit kUspsE[] = {st::kEnableUsps4cb};
const EnableBit kUpuE[] = {st::kEnableUpuFics};
const EnableBit kPdfE[] = {st::kEnablePdf417};
const EnableBit kMicroPdfE[] = {st::kEnableMicroPdf417};
const EnableBit kDataMatrixE[] = {st::kEnableDataMatrix};
const EnableBit kMaxicodeE[] = {st::kEnableMaxicode};
const EnableBit kQrE[] = {st::kEnableQrCode};
const EnableBit kMicroQrE[] = {st::kEnableMicroQr};
const EnableBit kAztecE[] = {st::kEnableAztec};
const EnableBit kHanXinE[] = {st::kEnableHanXin};

// ---- parameters
// The Code 39 dialog's rows in its order, then the code-length pair.
const std::vector<Item> kCode39P = [] {
  // The Code 39 dialog's rows come first. The length pair is appended last and gated to the
  // second-set models.
  std::vector<Item> out = settingItems(st::code39Dialog());
  out.push_back(customItem(pair<f::kLengthCode39At, 102217>, caps::secondSet));
  return out;
}();
const Item kItalianP[] = {settingItem(st::kItalianPharmaTransmit)};
const Item kFrenchP[] = {settingItem(st::kFrenchPharmaTransmit)};
// A shared security row for the three 2 of 5 variants. It is written when any of them is on,
// through anyCode25On.
const Item kCode25P[] = {
    settingItem(st::kCode25Security),
};
const Item kInd25P[] = {
    settingItem(st::kIndustrial25StartStop),
    settingItem(st::kIndustrial25Verify),
    settingItem(st::kIndustrial25Transmit),
    customItem(pair<f::kLengthIndustrial25At, 100600>),
};
const Item kInt25P[] = {
    settingItem(st::kInterleaved25StartStop), settingItem(st::kInterleaved25Verify),
    settingItem(st::kInterleaved25Transmit),  settingItem(st::kInterleaved25VerifySecondSet),
    settingItem(st::kInterleaved25ToEan13),   customItem(pair<f::kLengthInterleaved25At, 100604>),
};
const Item kMat25P[] = {
    settingItem(st::kMatrix25StartStop),
    settingItem(st::kMatrix25Verify),
    settingItem(st::kMatrix25Transmit),
    customItem(pair<f::kLengthMatrix25At, 100608>),
};
const Item kCodabarP[] = {
    settingItem(st::kCodabarStartStop),
    settingItem(st::kCodabarTransmitStartStop),
    settingItem(st::kCodabarClsi),
    settingItem(st::kCodabarSecurity),
    customItem(pair<f::kLengthCodabarAt, 102221>, caps::secondSet),
};
// Code 93 has no parameter rows apart from its length pair, and only second-set models get that.
const Item kCode93P[] = {customItem(pair<f::kLengthCode93At, 102225>, caps::secondSet)};
// The three-level models write a token for each of the two security fields.
const Item kCode128P[] = {
    settingItem(st::kCode128Security),
    settingItem(st::kCode128SecurityHigh),
    settingItem(st::kCode128IgnoreFnc4),
};
const Item kGs1128P[] = {settingItem(st::kGs1128TransmitCodeId)};
const Item kUpceP[] = {
    settingItem(st::kUpceToUpca),
    settingItem(st::kUpceTransmit),
    settingItem(st::kUpceSystemNumberTransmit),
    settingItem(st::kUpceSystemNumber),
};
const Item kEan8P[] = {
    settingItem(st::kEan8ToEan13),
    settingItem(st::kEan8Gtin13),
    settingItem(st::kEan8Transmit),
};
// The add-on mode only while an add-on is on.
bool ean13AddonOn(const Ctx& c) {
  // Only the 2-digit and 5-digit add-on switches count; the no-add-on switch does not.
  return on(c, f::kEnableEan13Addon2) || on(c, f::kEnableEan13Addon5);
}
// The first four rows follow the EAN-13 group's enablement. The add-on rows also need an add-on
// switch.
const Item kEan13P[] = {
    settingItem(st::kEan13Isbn),
    settingItem(st::kEan13Issn),
    settingItem(st::kEan13Transmit),
    settingItem(st::kEan13Security),
    settingItem(st::kEan13AddonModeBuzzer, ean13AddonOn),
    settingItem(st::kEan13AddonPrefix0, ean13AddonOn),
    settingItem(st::kEan13AddonPrefix1, ean13AddonOn),
    settingItem(st::kEan13AddonPrefix2, ean13AddonOn),
    settingItem(st::kEan13AddonPrefix3, ean13AddonOn),
    settingItem(st::kEan13AddonPrefix4, ean13AddonOn),
    settingItem(st::kEan13AddonPrefix5, ean13AddonOn),
    settingItem(st::kEan13AddonPrefix6, ean13AddonOn),
};
const Item kUpcaP[] = {
    settingItem(st::kUpcaToEan13),
    settingItem(st::kUpcaTransmit),
    settingItem(st::kUpcaSystemNumberTransmit),
};
const Item kMsiP[] = {
    settingItem(st::kMsiVerification),
    settingItem(st::kMsiTransmission),
    customItem(pair<f::kLengthMsiAt, 100612>),
};
const Item kPlesseyP[] = {
    settingItem(st::kPlesseyUk),
    settingItem(st::kPlesseyTransmit),
};
// Omnidirectional or Expanded is on; this also gates the Expanded code ID row below.
bool omniOn(const Ctx& c) { return on(c, f::kEnableDataBarOmniExpanded); }
bool limitedOn(const Ctx& c) { return on(c, f::kEnableDataBarLimited); }
// Rows shared by all DataBar variants come first, followed by the rows that depend on each switch.
const Item kDataBarP[] = {
    settingItem(st::kDataBarCodeIdSelection),
    settingItem(st::kDataBarToUpcEan),
    settingItem(st::kDataBarSecurity),
    settingItem(st::kDataBarOmniCodeId, omniOn),
    settingItem(st::kDataBarOmniApplicationId, omniOn),
    settingItem(st::kDataBarOmniTransmit, omniOn),
    settingItem(st::kDataBarLimitedCodeId, limitedOn),
    settingItem(st::kDataBarLimitedApplicationId, limitedOn),
    settingItem(st::kDataBarLimitedTransmit, limitedOn),
    settingItem(st::kDataBarExpandedCodeId, omniOn),
};
const Item kTelepenP[] = {settingItem(st::kTelepenEncoding)};
const Item kIsbtP[] = {
    settingItem(st::kIsbtConcatenationFirstSet),
    settingItem(st::kIsbtConcatenationSecondSet),
};
// Shared by both Code 11 entries. The length pair goes to second-set models, except those with the
// Trioptic first set.
const Item kCode11P[] = {
    settingItem(st::kCode11VerifySecondSet),
    settingItem(st::kCode11TransmitSecondSet),
    settingItem(st::kCode11VerifyFirstSet),
    settingItem(st::kCode11TransmitFirstSet),
    settingItem(st::kCode11Security),
    customItem(pair<f::kLengthCode11At, 102233>, caps::secondSet - caps::triopticFirstSet),
};
const Item kEmulationP[] = {settingItem(st::kCompositeEmulation)};
const Item kUpcCompositeP[] = {settingItem(st::kUpcCompositeMode)};
const Item kUsPostalP[] = {settingItem(st::kUsPostalTransmit)};
const Item kUkPostalP[] = {settingItem(st::kUkPostalTransmit)};
const Item kMacroPdfP[] = {
    settingItem(st::kMacroPdfMode),
    settingItem(st::kMacroPdfControlHeader),
    settingItem(st::kPdfEscapeCharacters),
};
const Item kDataMatrixP[] = {
    settingItem(st::kDataMatrixMirror),
    settingItem(st::kDataMatrixInverse),
};
const Item kQrP[] = {settingItem(st::kQrMirror), settingItem(st::kQrInverse)};
const Item kAztecP[] = {settingItem(st::kAztecMirror), settingItem(st::kAztecInverse)};

// Gate for the switchless Code25 group.
bool anyCode25On(const Ctx& c) {
  return on(c, f::kEnableIndustrial25) || on(c, f::kEnableInterleaved25) ||
         on(c, f::kEnableMatrix25);
}
// Either US postal switch turns on the shared US Postal group.
bool usPostalOn(const Ctx& c) { return on(c, f::kEnableUsPostnet) || on(c, f::kEnableUsPlanet); }
// Either PDF switch turns on the Macro PDF group.
bool pdfOn(const Ctx& c) { return on(c, f::kEnablePdf417) || on(c, f::kEnableMicroPdf417); }
// Any of the three composite switches turns on both the GS1-128 emulation group and the UPC
// composite group.
bool compositeOn(const Ctx& c) {
  return on(c, f::kEnableCompositeCcAb) || on(c, f::kEnableCompositeCcC) ||
         on(c, f::kEnableCompositeTlc39);
}

// One model set shared by the PDF417, MicroPDF417 and Macro PDF entries.
constexpr ModelSet kPdfModels = caps::imager2D;

// Group order on the sheet for each model. Trioptic and Code 11 each have two rows with the same
// header under different model sets, so a model in both sets would get two groups.
const Symbology kSymbologies[] = {
    {"Code 39 Setttings", kAll, kCode39E, kCode39P, nullptr},
    {"Italian Pharmacode Setttings", kAll, kItalianE, kItalianP, nullptr},
    {"French Pharmacode Setttings", kAll, kFrenchE, kFrenchP, nullptr},
    {"Code25 Settings", kAll, {}, kCode25P, anyCode25On},
    {"Industrial 25 Settings", kAll, kInd25E, kInd25P, nullptr},
    {"Interleaved 25 Settings", kAll, kInt25E, kInt25P, nullptr},
    {"Matrix 25 Settings", kAll, kMat25E, kMat25P, nullptr},
    {"Codabar Settings", kAll, kCodabarE, kCodabarP, nullptr},
    {"Code 93 Settings", kAll, kCode93E, kCode93P, nullptr},
    {"Code 128 Settings", kAll, kCode128E, kCode128P, nullptr},
    {"GS1-128 Settings", kAll, kGs1128E, kGs1128P, nullptr},
    {"UPCE Settings", kAll, kUpceE, kUpceP, nullptr},
    {"EAN 8 Settings", kAll, kEan8E, kEan8P, nullptr},
    {"EAN 13 Settings", kAll, kEan13E, kEan13P, nullptr},
    {"UPCA Settings", kAll, kUpcaE, kUpcaP, nullptr},
    {"MSI Settings", kAll, kMsiE, kMsiP, nullptr},
    {"Plessey Settings", kAll, kPlesseyE, kPlesseyP, nullptr},
    {"GS1 DataBar Settings", kAll, kDataBarE, kDataBarP, nullptr},
    {"Telepen Settings", kAll, kTelepenE, kTelepenP, nullptr},
    {"ISBT 128 Settings", kAll, kIsbtE, kIsbtP, nullptr},
    {"UCC Coupon Extended Code Settings", caps::secondSet, kUccE, {}, nullptr},
    // Trioptic Code 39 has no header of its own in the group list; it is a Code 39 variant
    // and follows the other first-set switches.
    {"Trioptic Code 39 Settings", caps::triopticFirstSet, kTriopticFirstE, {}, nullptr},
    {"Trioptic Code 39 Settings", caps::secondSet, kTriopticSecondE, {}, nullptr},
    {"Code 11 Settings", caps::code11FirstSet, kCode11FirstE, kCode11P, nullptr},
    {"Code 11 Settings", caps::secondDecoder, kCode11SecondE, kCode11P, nullptr},
    {"GS1-128 Emulation for UCC/EAN Settings", caps::secondSet, {}, kEmulationP, compositeOn},
    {"Composite CC-A/B Settings", caps::composite, kCcAbE, {}, nullptr},
    {"Composite CC-C Settings", caps::composite, kCcCE, {}, nullptr},
    {"Composite TLC-39 Settings", caps::fullSymbologyImager, kTlcE, {}, nullptr},
    {"UPC Composite Settings", caps::secondSet, {}, kUpcCompositeP, compositeOn},
    {"Composite Chinese 25 Settings", caps::secondSet, kChinese25E, {}, nullptr},
    {"US Postnet Settings", caps::secondSet, kPostnetE, {}, nullptr},
    {"US Planet Settings", caps::secondSet, kPlanetE, {}, nullptr},
    {"US Postal Settings", caps::secondSet, {}, kUsPostalP, usPostalOn},
    {"UK Postal Settings", caps::secondSet, kUkE, kUkPostalP, nullptr},
    {"Japan Postal Settings", caps::secondSet, kJapanE, {}, nullptr},
    {"Australian Postal Settings", caps::secondSet, kAustraliaE, {}, nullptr},
    {"Dutch Postal Settings", caps::secondSet, kDutchE, {}, nullptr},
    {"USPS 4 CB/One Code/Intelligent Mail Settings", caps::secondSet, kUspsE, {}, nullptr},
    {"UPU FICS Postal Settings", caps::secondSet, kUpuE, {}, nullptr},
    {"PDF417 Settings", kPdfModels, kPdfE, {}, nullptr},
    {"MicroPDF417 Settings", kPdfModels, kMicroPdfE, {}, nullptr},
    {"Macro PDF Settings", kPdfModels, {}, kMacroPdfP, pdfOn},
    {"Data Matrix Settings", caps::secondSet, kDataMatrixE, kDataMatrixP, nullptr},
    {"Maxicode Settings", caps::secondSet, kMaxicodeE, {}, nullptr},
    {"QR Code Settings", caps::secondSet, kQrE, kQrP, nullptr},
    {"MicroQR Settings", caps::secondSet, kMicroQrE, {}, nullptr},
    {"Aztec Settings", caps::secondSet, kAztecE, kAztecP, nullptr},
    {"HanXin Settings", caps::secondSet, kHanXinE, {}, nullptr},
};

// Walks the switches in order and ORs their current states into enabled. Each switch that differs
// from its default writes a token. The rows are emitted only when the group ends up enabled.
std::string symbologyBody(const Ctx& c, const Symbology& s) {
  std::string out;
  bool enabled = false;
  for (const EnableBit& e : s.enables) {
    // One switch byte outside the block discards the whole body, including tokens already built
    // for earlier switches.
    if (!c.inBlock(e.bit.byte)) return {};
    enabled = enabled || c.on(e.bit);
    if (c.differs(e.bit)) {
      const unsigned v = c.v(e.bit);
      // For a single-bit switch, off writes e.code and on writes e.code + 1, with the caption
      // filled in by onOff.
      out += token(e.code + static_cast<int>(v), e.caption, onOff(v != 0));
    }
  }
  // A switchless group takes its enablement from its predicate, so its rows depend on other
  // groups' switches.
  if (s.enables.empty()) enabled = s.enabledWhen(c);
  if (enabled) out += emitAll(c, s.params);
  // May return empty; the caller still pushes the group with its header.
  return out;
}

// ---- prefix, suffix and the other unnamed-group settings
const Item kUnnamed[] = {
    textItem(f::kPrefix, 101230, "<Prefix Code>"),
    textItem(f::kSuffix, 101231, "<Suffix Code>"),
    settingItem(st::kLetterCase),
    keyCharItem(f::kRemoveSpecialCharacter, 101470, "<Remove Special Character>"),
    settingItem(st::kAddonSecurityLevel),
};

// The separator applies only to serial-number models and only while add serial is on.
const Item kSerial[] = {
    settingItem(st::kAddSerial),
    keyCharItem(f::kSerialSeparator, 101380, "<Serial Separator>", caps::serialNumber,
                [](const Ctx& c) { return c.on(f::kAddSerial); }),
};

// ---- GS1 formatting
const Item kGs1FormattingItems[] = {
    onOffItem(f::kGs1FormatGs1128, 101495, "<%s GS1-128>", caps::gs1Formatting),
    onOffItem(f::kGs1FormatDataBarOmni, 101485, "<%s GS1 DataBar Omnidirectional>",
              caps::ean8CheckOnly),
    onOffItem(f::kGs1FormatDataBarLimited, 101487, "<%s GS1 DataBar Limited>", caps::ean8CheckOnly),
    onOffItem(f::kGs1FormatDataBarExpanded, 101489, "<%s GS1 DataBar Expanded>",
              caps::ean8CheckOnly),
    onOffItem(f::kGs1FormatDataMatrix, 101497, "<%s GS1 DataMaxtrix>", caps::ean8CheckOnly),
    onOffItem(f::kGs1FormatQrCode, 101471, "<%s GS1 QR Code>", caps::multicode),
    onOffItem(f::kGs1FormatCompositeCcAb, 101491, "<%s Composite CC-A/B>", caps::ean8CheckOnly),
    onOffItem(f::kGs1FormatCompositeCcC, 101493, "<%s Composite CC-C>", caps::ean8CheckOnly),
    onOffItem(f::kGs1FormatDataBarOmni, 101485, "<%s GS1 DataBar Family>", caps::rx06Family),
    onOffItem(f::kGs1FormatDataBarOmni, 101485, "<%s GS1 DataBar Omnidirectional>",
              caps::gs1Formatting - caps::ean8CheckOnly - caps::rx06Family),
    onOffItem(f::kGs1FormatCompositeCcAb, 101491, "<%s Composite CC-A/B>", caps::rx06FamilyFull),
    onOffItem(f::kGs1FormatCompositeCcC, 101493, "<%s Composite CC-C>", caps::rx06FamilyFull),
    onOffItem(f::kGs1FormatDataMatrix, 101497, "<%s GS1 DataMaxtrix>", caps::rx06Family),
    onOffItem(f::kGs1FormatQrCode, 101471, "<%s GS1 QR Code>", caps::rx06Family),
    textItem(f::kGs1AimMark1, 100620, "<Application ID Mark 1>", caps::gs1Formatting),
    textItem(f::kGs1AimMark2, 100621, "<Application ID Mark 2>", caps::gs1Formatting),
    textItem(f::kGs1FieldSeparator, 100616, "<Field Separator>", caps::gs1Formatting),
};

}  // namespace

// Fixed order: the serial group, then the prefix/suffix group, then each symbology the model has
// in table order, and the GS1 formatting group last.
void symbologyGroups(const Ctx& c, std::vector<Group>& out) {
  out.push_back({header("Add Serial Setttings"), emitAll(c, kSerial)});
  // This group gets a bare line break instead of a header() caption.
  out.push_back({"\r\n", emitAll(c, kUnnamed)});
  for (const Symbology& s : kSymbologies)
    if (s.models.contains(c.model)) out.push_back({header(s.header), symbologyBody(c, s)});
  // Several GS1 fields appear in more than one row under different model sets. The third DataBar
  // Omnidirectional row subtracts both the ean8CheckOnly and rx06Family sets, so it never overlaps
  // the other two rows for that field.
  out.push_back({header("GS1 Formatting Settings"), emitAll(c, kGs1FormattingItems)});
}

}  // namespace veltrix::sheet::detail
