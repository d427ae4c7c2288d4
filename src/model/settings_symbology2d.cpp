// The rows of the second symbology set: the switches and options of the 1D More and 2D Symbology
// dialogs (composite, postal and 2D codes), with their report lines and sheet tokens.
#include "model/caps.h"
#include "model/settings.h"

namespace veltrix::setting {

namespace {

// Each pair maps a stored value to its text, and the values 0, 1 and 2 are what the field holds
// for the three UPC composite choices.
constexpr ValueWord upcCompositeItems[] = {
    {0, "UPC Never Linked"}, {1, "UPC Always Linked"}, {2, "Autodiscriminate UPC Composites"}};
// The page combo is given this list, while the setting's stored words come from
// values::kUpcCompositeMode, so the dialog's items and the stored field's words are wired
// separately.
constexpr ValueList kUpcCompositeItems{upcCompositeItems};
// "UPC Always Linked" from the factory, "UPC Never Linked" on the RX06 family's composite models.
constexpr ValueOn kUpcCompositeFactory[] = {{1}, {0, caps::rx06FamilyFull}};

// The values skip 2 and 3, so an item's place in the list is not its value: the third item,
// "Passthrough All Symbols", stores 4, not 2.
constexpr ValueWord macroPdfItems[] = {{0, "Buffer All Symbols/Transmit PDF When Complete"},
                                       {1, "Transmit All Symbols in Set/No Particular Order"},
                                       {4, "Passthrough All Symbols"}};
// Handed to the Macro PDF mode combo through kWords, so the dialog shows these three texts while
// the field keeps 0, 1 or 4.
constexpr ValueList kMacroPdfItems{macroPdfItems};
// Only two choices, stored as 0 and 2, so the second radio or item maps to value 2, not 1.
constexpr ValueWord escapeItems[] = {{0, "None"}, {2, "GLI Protocol"}};
// Wraps the escape pairs for the escape combo's page entry; the stored words come separately from
// values::kEscapeCharacters.
constexpr ValueList kEscapeItems{escapeItems};

// On from the factory but on RX06.
constexpr ValueOn kAllButRx06[] = {{1, allModels() - caps::rx06FamilyBasic}};

}  // namespace

// ---- Composite and postal codes (the 1D More dialog)
constinit const Setting kUpcCompositeMode{
    .field = field::kUpcCompositeMode,
    .form = Form::Words,
    .words = kWords<values::kUpcCompositeMode>,
    .factory = kUpcCompositeFactory,
    .page = {.kind = Control::Combo,
             .name = "upcComposite",
             .caption = "UPC Composite Mode :",
             .words = kWords<kUpcCompositeItems>},
    .report = {.caption = "UPC Composite Mode", .gate = caps::composite, .depth = 2},
    .sheet = {.code = 102112, .caption = "<UPC Composite Mode:%s>", .gate = caps::composite},
};
// Has no .form, and the page kind is Check, so the field is handled as an on/off switch;
// kFactoryOne sets it from the factory.
constinit const Setting kUsPostalTransmit{
    .field = field::kUsPostalTransmit,
    .factory = kFactoryOne,
    .page = {.kind = Control::Check,
             .name = "usPostalCheckDigit",
             .caption = "Transmit US Postal Check Digit"},
    .report = {.caption = "Transmit US Postal Check Digit",
               .gate = caps::fullSymbologyImager,
               .depth = 2},
    .sheet = {.code = 102110, .caption = "<Check Digit TRX %s>", .gate = caps::fullSymbologyImager},
};
// Uses the same sheet caption text as the US row, "<Check Digit TRX %s>", so only the sheet codes
// 102108 and 102110 tell the UK and US tokens apart.
constinit const Setting kUkPostalTransmit{
    .field = field::kUkPostalTransmit,
    .factory = kFactoryOne,
    .page = {.kind = Control::Check,
             .name = "ukPostalCheckDigit",
             .caption = "Transmit UK Postal Check Digit"},
    .report = {.caption = "Transmit UK Postal Check Digit",
               .gate = caps::fullSymbologyImager,
               .depth = 2},
    .sheet = {.code = 102108, .caption = "<Check Digit TRX %s>", .gate = caps::fullSymbologyImager},
};

// ---- 2D symbologies. The Macro PDF list and the escape radios are loaded and stored by the 2D
// dialog's own rules (the mode also sets the control header), so their rows only name them.
constinit const Setting kMacroPdfControlHeader{
    .field = field::kMacroPdfControlHeader,
    .report = {.caption = "Transmit Macro PDF Control Header", .gate = caps::imager2D, .depth = 2},
    .sheet = {.code = 102194,
              .caption = "<Transmit Macro PDF Control Header %s>",
              .gate = caps::imager2D},
};
// kFactory<4> names the stored value 4, which is the third combo item, because the Macro PDF
// values are not numbered by position.
constinit const Setting kMacroPdfMode{
    .field = field::kMacroPdfMode,
    .form = Form::Words,
    .words = kWords<values::kMacroPdfMode>,
    .factory = kFactory<4>,  // "Passthrough All Symbols"
    .page = {.kind = Control::Combo,
             .name = "macroPdf",
             .caption = "Transmit/Decode Mode Symbols :",
             .words = kWords<kMacroPdfItems>},
    .report = {.caption = "Macro PDF Transmit/Decode Mode Symbols",
               .gate = caps::imager2D,
               .depth = 2},
    .sheet = {.code = 102186,
              .caption = "<Transmit/Decode Mode Symbols %s>",
              .gate = caps::imager2D},
};
// No .factory is given here, unlike the Macro PDF mode, so this row brings no factory value of its
// own.
constinit const Setting kPdfEscapeCharacters{
    .field = field::kPdfEscapeCharacters,
    .form = Form::Words,
    .words = kWords<values::kEscapeCharacters>,
    .page = {.kind = Control::Combo,
             .name = "escape",
             .caption = "Escape Characters",
             .words = kWords<kEscapeItems>},
    .report = {.caption = "Escape Cgaracters", .gate = caps::imager2D, .depth = 2},
    .sheet = {.code = 102196, .caption = "<Escape Cgaracters %s>", .gate = caps::imager2D},
};
// The combo's page entry has no .words list, unlike the UPC composite and Macro PDF combos, and
// its stored words come from values::kMirrorInverse. Its report and sheet gate is caps::imager2D,
// while the Data Matrix inverse row below is gated by caps::rx06Family.
constinit const Setting kDataMatrixMirror{
    .field = field::kDataMatrixMirror,
    .form = Form::Words,
    .words = kWords<values::kMirrorInverse>,
    .page = {.kind = Control::Combo, .name = "mirror", .caption = "Mirror Image"},
    .report = {.caption = "Mirror Image", .gate = caps::imager2D, .depth = 2},
    .sheet = {.code = 102118, .caption = "<Mirror Image : %s>", .gate = caps::imager2D},
};
// The page name "inverse" recurs in the QR and Aztec rows, so the page name alone does not single
// out this row; its field and sheet code 102060 do.
constinit const Setting kDataMatrixInverse{
    .field = field::kDataMatrixInverse,
    .form = Form::Words,
    .words = kWords<values::kMirrorInverse>,
    .page = {.kind = Control::Combo, .name = "inverse", .caption = "Inverse"},
    .report = {.caption = "Inverse Image", .gate = caps::rx06Family, .depth = 2},
    .sheet = {.code = 102060, .caption = "<Inverse Image : %s>", .gate = caps::rx06Family},
};
// Shares the page name "mirror" and the caption "Mirror Image" with the Data Matrix and Aztec
// mirror rows. Only the field and the sheet code 102048 set it apart.
constinit const Setting kQrMirror{
    .field = field::kQrMirror,
    .form = Form::Words,
    .words = kWords<values::kMirrorInverse>,
    .page = {.kind = Control::Combo, .name = "mirror", .caption = "Mirror Image"},
    .report = {.caption = "Mirror Image", .gate = caps::rx06Family, .depth = 2},
    .sheet = {.code = 102048, .caption = "<Mirror Image : %s>", .gate = caps::rx06Family},
};
// Same words, page name and captions as the other inverse rows. Its sheet code 102051 is three
// above the QR mirror's 102048.
constinit const Setting kQrInverse{
    .field = field::kQrInverse,
    .form = Form::Words,
    .words = kWords<values::kMirrorInverse>,
    .page = {.kind = Control::Combo, .name = "inverse", .caption = "Inverse"},
    .report = {.caption = "Inverse Image", .gate = caps::rx06Family, .depth = 2},
    .sheet = {.code = 102051, .caption = "<Inverse Image : %s>", .gate = caps::rx06Family},
};
// Gated by caps::rx06FamilyFull rather than caps::rx06Family as for QR, so the report line and
// sheet token follow a different capability set.
constinit const Setting kAztecMirror{
    .field = field::kAztecMirror,
    .form = Form::Words,
    .words = kWords<values::kMirrorInverse>,
    .page = {.kind = Control::Combo, .name = "mirror", .caption = "Mirror Image"},
    .report = {.caption = "Mirror Image", .gate = caps::rx06FamilyFull, .depth = 2},
    .sheet = {.code = 102054, .caption = "<Mirror Image : %s>", .gate = caps::rx06FamilyFull},
};
// Pairs with the Aztec mirror row: same gate, caps::rx06FamilyFull, and a sheet code three above
// it (102054, then 102057).
constinit const Setting kAztecInverse{
    .field = field::kAztecInverse,
    .form = Form::Words,
    .words = kWords<values::kMirrorInverse>,
    .page = {.kind = Control::Combo, .name = "inverse", .caption = "Inverse"},
    .report = {.caption = "Inverse Image", .gate = caps::rx06FamilyFull, .depth = 2},
    .sheet = {.code = 102057, .caption = "<Inverse Image : %s>", .gate = caps::rx06FamilyFull},
};

// ---- The second set's switches (the 1D More and 2D Symbology dialogs), and the two switches of
// the GS1 DataBar and composite groups whose report lines read as switches.
constinit const Setting kEnableCode11FirstSet{
    .field = field::kEnableCode11FirstSet,
    .page = {.kind = Control::Check, .name = "code11", .caption = "Code 11"},
    .report = {.caption = "Code 11", .gate = caps::code11FirstSet, .enable = true},
    .sheet = {.code = switchCode(field::kEnableCode11FirstSet),
              .caption = "<%s>",
              .gate = caps::code11FirstSet},
};
// Uses the same page name "trioptic" and the same captions as kEnableTriopticSecondSet. The two
// rows differ only in field, sheet code and gate (caps::triopticFirstSet here, caps::secondSet
// there).
constinit const Setting kEnableTriopticFirstSet{
    .field = field::kEnableTriopticFirstSet,
    .page = {.kind = Control::Check, .name = "trioptic", .caption = "Trioptic Code 39"},
    .report = {.caption = "Trioptic Code 39", .gate = caps::triopticFirstSet, .enable = true},
    .sheet = {.code = switchCode(field::kEnableTriopticFirstSet),
              .caption = "<%s>",
              .gate = caps::triopticFirstSet},
};
// The page caption "Coupon Code" and the report caption "UCC Coupon Extended Code" differ, so the
// dialog and the report name this switch differently.
constinit const Setting kEnableUccCoupon{
    .field = field::kEnableUccCoupon,
    .page = {.kind = Control::Check, .name = "coupon", .caption = "Coupon Code"},
    .report = {.caption = "UCC Coupon Extended Code", .gate = caps::secondSet, .enable = true},
    .sheet = {.code = switchCode(field::kEnableUccCoupon),
              .caption = "<%s>",
              .gate = caps::secondSet},
};
// The second-set twin of kEnableTriopticFirstSet. Its field is distinct, so switchCode yields its
// own sheet code even though the page name and captions match.
constinit const Setting kEnableTriopticSecondSet{
    .field = field::kEnableTriopticSecondSet,
    .page = {.kind = Control::Check, .name = "trioptic", .caption = "Trioptic Code 39"},
    .report = {.caption = "Trioptic Code 39", .gate = caps::secondSet, .enable = true},
    .sheet = {.code = switchCode(field::kEnableTriopticSecondSet),
              .caption = "<%s>",
              .gate = caps::secondSet},
};
// Gated by caps::secondDecoder, not caps::secondSet like the other second-set switches. A model's
// Code 11 line here follows a different capability set than its Trioptic or coupon lines.
constinit const Setting kEnableCode11SecondSet{
    .field = field::kEnableCode11SecondSet,
    .page = {.kind = Control::Check, .name = "code11", .caption = "Code 11"},
    .report = {.caption = "Code 11", .gate = caps::secondDecoder, .enable = true},
    .sheet = {.code = switchCode(field::kEnableCode11SecondSet),
              .caption = "<%s>",
              .gate = caps::secondDecoder},
};
// The sheet caption "<%s>" carries no fixed text, so the whole token is the substituted text. The
// code comes from switchCode on the field rather than a literal number like 102112.
constinit const Setting kEnableCompositeCcAb{
    .field = field::kEnableCompositeCcAb,
    .page = {.kind = Control::Check, .name = "ccAb", .caption = "Composite CC-A/B"},
    .report = {.caption = "CompositeCC_AB", .gate = caps::composite, .depth = 2, .enable = true},
    .sheet = {.code = switchCode(field::kEnableCompositeCcAb),
              .caption = "<%s>",
              .gate = caps::composite},
};
// Same shape as the CC-A/B row, with the same gate caps::composite and report depth 2, so the two
// composite switches appear side by side at the same level.
constinit const Setting kEnableCompositeCcC{
    .field = field::kEnableCompositeCcC,
    .page = {.kind = Control::Check, .name = "ccC", .caption = "Composite CC-C"},
    .report = {.caption = "CompositeCC_C", .gate = caps::composite, .depth = 2, .enable = true},
    .sheet = {.code = switchCode(field::kEnableCompositeCcC),
              .caption = "<%s>",
              .gate = caps::composite},
};
// Gated by caps::fullSymbologyImager rather than caps::composite, unlike the CC-A/B and CC-C
// switches in the same group.
constinit const Setting kEnableCompositeTlc39{
    .field = field::kEnableCompositeTlc39,
    .page = {.kind = Control::Check, .name = "tlc39", .caption = "Composite TLC-39"},
    .report = {.caption = "CompositeTLC_39",
               .gate = caps::fullSymbologyImager,
               .depth = 2,
               .enable = true},
    .sheet = {.code = switchCode(field::kEnableCompositeTlc39),
              .caption = "<%s>",
              .gate = caps::fullSymbologyImager},
};
// No .factory here, so unlike the postal switches that follow, this row gives no factory setting.
constinit const Setting kEnableChinese25{
    .field = field::kEnableChinese25,
    .page = {.kind = Control::Check, .name = "chinese25", .caption = "Chinese 25"},
    .report = {.caption = "Chinese 25", .gate = caps::secondSet, .enable = true},
    .sheet = {.code = switchCode(field::kEnableChinese25),
              .caption = "<%s>",
              .gate = caps::secondSet},
};
// kFactoryOne makes this switch part of the factory setup, as for the other postal switches down
// to Dutch Postal.
constinit const Setting kEnableUsPostnet{
    .field = field::kEnableUsPostnet,
    .factory = kFactoryOne,
    .page = {.kind = Control::Check, .name = "usPostnet", .caption = "US Postnet"},
    .report = {.caption = "US Postnet", .gate = caps::secondSet, .enable = true},
    .sheet = {.code = switchCode(field::kEnableUsPostnet),
              .caption = "<%s>",
              .gate = caps::secondSet},
};
// Same gate, factory and report form as US Postnet; only the field, page name and captions differ.
constinit const Setting kEnableUsPlanet{
    .field = field::kEnableUsPlanet,
    .factory = kFactoryOne,
    .page = {.kind = Control::Check, .name = "usPlanet", .caption = "US Planet"},
    .report = {.caption = "US Planet", .gate = caps::secondSet, .enable = true},
    .sheet = {.code = switchCode(field::kEnableUsPlanet),
              .caption = "<%s>",
              .gate = caps::secondSet},
};
// Distinct from kUkPostalTransmit: this row switches the symbology itself, while that row controls
// the check digit.
constinit const Setting kEnableUkPostal{
    .field = field::kEnableUkPostal,
    .factory = kFactoryOne,
    .page = {.kind = Control::Check, .name = "ukPostal", .caption = "UK Postal"},
    .report = {.caption = "UK Postal", .gate = caps::secondSet, .enable = true},
    .sheet = {.code = switchCode(field::kEnableUkPostal),
              .caption = "<%s>",
              .gate = caps::secondSet},
};
// Follows the postal switch pattern: kFactoryOne, gate caps::secondSet, and report .enable so the
// line reads as a switch.
constinit const Setting kEnableJapanPostal{
    .field = field::kEnableJapanPostal,
    .factory = kFactoryOne,
    .page = {.kind = Control::Check, .name = "japanPostal", .caption = "Japan Postal"},
    .report = {.caption = "Japan Postal", .gate = caps::secondSet, .enable = true},
    .sheet = {.code = switchCode(field::kEnableJapanPostal),
              .caption = "<%s>",
              .gate = caps::secondSet},
};
// The page name "australian" is the control's name on the 1D More dialog. The report and sheet use
// the field's switch code.
constinit const Setting kEnableAustralianPostal{
    .field = field::kEnableAustralianPostal,
    .factory = kFactoryOne,
    .page = {.kind = Control::Check, .name = "australian", .caption = "Australian Postal"},
    .report = {.caption = "Australian Postal", .gate = caps::secondSet, .enable = true},
    .sheet = {.code = switchCode(field::kEnableAustralianPostal),
              .caption = "<%s>",
              .gate = caps::secondSet},
};
// The last of the postal switches given kFactoryOne; the USPS 4CB and UPU FICS rows after it carry
// no factory entry.
constinit const Setting kEnableDutchPostal{
    .field = field::kEnableDutchPostal,
    .factory = kFactoryOne,
    .page = {.kind = Control::Check, .name = "dutchPostal", .caption = "Dutch Postal"},
    .report = {.caption = "Dutch Postal", .gate = caps::secondSet, .enable = true},
    .sheet = {.code = switchCode(field::kEnableDutchPostal),
              .caption = "<%s>",
              .gate = caps::secondSet},
};
// The page caption ends in "Intelligent mail", while the report caption stops at "Intelligent", so
// report text is not taken from the page caption.
constinit const Setting kEnableUsps4cb{
    .field = field::kEnableUsps4cb,
    .page = {.kind = Control::Check,
             .name = "usps4cb",
             .caption = "USPS 4CB/One Code/Intelligent mail"},
    .report = {.caption = "USPS 4CB/One Code/Intelligent", .gate = caps::secondSet, .enable = true},
    .sheet = {.code = switchCode(field::kEnableUsps4cb),
              .caption = "<%s>",
              .gate = caps::secondSet},
};
// No factory entry, like USPS 4CB, so this switch is not set by the factory rows.
constinit const Setting kEnableUpuFics{
    .field = field::kEnableUpuFics,
    .page = {.kind = Control::Check, .name = "upuFics", .caption = "UPU FICS Postal"},
    .report = {.caption = "UPU FICS Postal", .gate = caps::secondSet, .enable = true},
    .sheet = {.code = switchCode(field::kEnableUpuFics),
              .caption = "<%s>",
              .gate = caps::secondSet},
};
// Report depth 2 and gate caps::imager2D, matching the Macro PDF rows, while the other 2D switches
// below use caps::secondSet with no depth given.
constinit const Setting kEnablePdf417{
    .field = field::kEnablePdf417,
    .factory = kFactoryOne,
    .page = {.kind = Control::Check, .name = "pdf417", .caption = "PDF417"},
    .report = {.caption = "PDF417", .gate = caps::imager2D, .depth = 2, .enable = true},
    .sheet = {.code = switchCode(field::kEnablePdf417), .caption = "<%s>", .gate = caps::imager2D},
};
// Like PDF417 but without kFactoryOne.
constinit const Setting kEnableMicroPdf417{
    .field = field::kEnableMicroPdf417,
    .page = {.kind = Control::Check, .name = "microPdf417", .caption = "MicroPDF417"},
    .report = {.caption = "MicroPDF417", .gate = caps::imager2D, .depth = 2, .enable = true},
    .sheet = {.code = switchCode(field::kEnableMicroPdf417),
              .caption = "<%s>",
              .gate = caps::imager2D},
};
// Gated by caps::secondSet, though the Data Matrix mirror row is gated by caps::imager2D and the
// inverse row by caps::rx06Family. The switch and its image options can follow different gates.
constinit const Setting kEnableDataMatrix{
    .field = field::kEnableDataMatrix,
    .factory = kFactoryOne,
    .page = {.kind = Control::Check, .name = "dataMatrix", .caption = "Data Matrix"},
    .report = {.caption = "Data Matrix", .gate = caps::secondSet, .enable = true},
    .sheet = {.code = switchCode(field::kEnableDataMatrix),
              .caption = "<%s>",
              .gate = caps::secondSet},
};
// kAllButRx06 gives value 1 to the model set allModels() minus caps::rx06FamilyBasic, instead of
// the plain kFactoryOne used by QR Code.
constinit const Setting kEnableMaxicode{
    .field = field::kEnableMaxicode,
    .factory = kAllButRx06,
    .page = {.kind = Control::Check, .name = "maxicode", .caption = "Maxicode"},
    .report = {.caption = "Maxicode", .gate = caps::secondSet, .enable = true},
    .sheet = {.code = switchCode(field::kEnableMaxicode),
              .caption = "<%s>",
              .gate = caps::secondSet},
};
// The sheet token's code comes from switchCode on the field, with caption "<%s>", as for each
// second-set switch.
constinit const Setting kEnableQrCode{
    .field = field::kEnableQrCode,
    .factory = kFactoryOne,
    .page = {.kind = Control::Check, .name = "qrCode", .caption = "QR Code"},
    .report = {.caption = "QR Code", .gate = caps::secondSet, .enable = true},
    .sheet = {.code = switchCode(field::kEnableQrCode), .caption = "<%s>", .gate = caps::secondSet},
};
// Set from the factory with kFactoryOne, like QR Code, and under the same caps::secondSet gate.
constinit const Setting kEnableMicroQr{
    .field = field::kEnableMicroQr,
    .factory = kFactoryOne,
    .page = {.kind = Control::Check, .name = "microQr", .caption = "Micro QR  "},
    .report = {.caption = "MicroQR", .gate = caps::secondSet, .enable = true},
    .sheet = {.code = switchCode(field::kEnableMicroQr),
              .caption = "<%s>",
              .gate = caps::secondSet},
};
// Shares kAllButRx06 with Maxicode, so both take their factory value only on models outside
// caps::rx06FamilyBasic.
constinit const Setting kEnableAztec{
    .field = field::kEnableAztec,
    .factory = kAllButRx06,
    .page = {.kind = Control::Check, .name = "aztec", .caption = "Aztec"},
    .report = {.caption = "Aztec", .gate = caps::secondSet, .enable = true},
    .sheet = {.code = switchCode(field::kEnableAztec), .caption = "<%s>", .gate = caps::secondSet},
};
// No factory entry, unlike QR Code and Data Matrix in the same dialog.
constinit const Setting kEnableHanXin{
    .field = field::kEnableHanXin,
    .page = {.kind = Control::Check, .name = "hanXin", .caption = "HanXin"},
    .report = {.caption = "HanXin", .gate = caps::secondSet, .enable = true},
    .sheet = {.code = switchCode(field::kEnableHanXin), .caption = "<%s>", .gate = caps::secondSet},
};
// The report line reads as a switch through .enable, but the sheet code is the literal 102102
// rather than switchCode, and the caption embeds the value in fixed text.
constinit const Setting kDataBarToUpcEan{
    .field = field::kDataBarToUpcEan,
    .page = {.kind = Control::Check, .name = "toUpcEan", .caption = "Convert to UPC/EAN"},
    .report = {.caption = "Omnidirectional & Expanded Convert to UPC/EAN ",
               .gate = caps::secondSetConversions,
               .depth = 2,
               .enable = true},
    .sheet = {.code = 102102,
              .caption = "<Convert to UPC/EAN %s>",
              .gate = caps::secondSetConversions},
};
// The caption puts %s before the text, so the substituted value leads the sheet token. The code is
// the literal 102104, one of the two switches here not built with switchCode.
constinit const Setting kCompositeEmulation{
    .field = field::kCompositeEmulation,
    .page = {.kind = Control::Check, .name = "emulation", .caption = "Emulation Mode for UCC/EAN"},
    .report = {.caption = "Emulation Mode for UCC/EAN",
               .gate = caps::fullSymbologyImager,
               .depth = 2,
               .enable = true},
    .sheet = {.code = 102104,
              .caption = "<%s Emulation Mode for UCC/EAN>",
              .gate = caps::fullSymbologyImager},
};

// Returns a read-only view of the setting rows for this area. The caller gets pointers to the
// constinit rows above, not copies.
std::span<const Setting* const> secondSetArea() {
  // Being static constexpr, the table is built at compile time and lives for the whole program, so
  // the returned span never dangles. The rows begin with the composite emulation and option rows
  // and end with the switches.
  static constexpr const Setting* kRows[] = {
      &kCompositeEmulation,
      &kUpcCompositeMode,
      &kUsPostalTransmit,
      &kUkPostalTransmit,
      &kMacroPdfMode,
      &kMacroPdfControlHeader,
      &kPdfEscapeCharacters,
      &kDataMatrixMirror,
      &kDataMatrixInverse,
      &kQrMirror,
      &kQrInverse,
      &kAztecMirror,
      &kAztecInverse,
      &kEnableCode11FirstSet,
      &kEnableTriopticFirstSet,
      &kEnableUccCoupon,
      &kEnableTriopticSecondSet,
      &kEnableCode11SecondSet,
      &kEnableCompositeCcAb,
      &kEnableCompositeCcC,
      &kEnableCompositeTlc39,
      &kEnableChinese25,
      &kEnableUsPostnet,
      &kEnableUsPlanet,
      &kEnableUkPostal,
      &kEnableJapanPostal,
      &kEnableAustralianPostal,
      &kEnableDutchPostal,
      &kEnableUsps4cb,
      &kEnableUpuFics,
      &kEnablePdf417,
      &kEnableMicroPdf417,
      &kEnableDataMatrix,
      &kEnableMaxicode,
      &kEnableQrCode,
      &kEnableMicroQr,
      &kEnableAztec,
      &kEnableHanXin,
  };
  // The array converts to a span whose length is the array's, 38 pointers, with no run-time
  // counting.
  return kRows;
}

}  // namespace veltrix::setting
