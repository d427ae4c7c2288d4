// The rows of the symbology area: the options of the symbology parameter dialogs, and the
// report's and the sheet's parameter lines under each symbology.
#include <vector>

#include "model/caps.h"
#include "model/settings.h"

namespace veltrix::setting {

namespace {

// "Normal" security from the factory; the second decoder and RX06 start at "High".
constexpr ModelSet kNormalSecurity = kEveryModel - caps::secondDecoder - models({6});

// The dialogs' texts where they read differently from the printed words.
constexpr ValueWord startStopItems[] = {
    {0, "Industrial 25"}, {1, "Interleave 25"}, {2, "Matrix 25"}};
// Each pair maps a stored value to the word the dialog shows. Only kInterleaved25VerifySecondSet
// lists these on its page; its report and sheet word the same values through
// values::kInterleavedVerifySecondSet.
constexpr ValueWord interleavedVerifyItems[] = {
    {0, "No"}, {1, "USS Check Digit"}, {2, "OPCC Check Digit"}};
// Wraps the start/stop texts as a ValueList so kWords can take it. All three 2 of 5 start/stop
// rows put it in .page.words, so the dialog shows these texts while the report and sheet use
// values::kStartStopSelection for the same stored value.
constexpr ValueList kStartStopItems{startStopItems};
// The same wrapping for the verify texts; kInterleaved25VerifySecondSet is its only user in this
// file.
constexpr ValueList kInterleavedVerifyItems{interleavedVerifyItems};

// The EAN check digit is reported where the first-set options are, and where it is all there is.
constexpr ModelSet kEanCheckDigit = caps::firstSetParameters | caps::ean8CheckOnly;
// A single entry: value 1 on the kNormalSecurity models. Models outside that set have no entry in
// this list. Code 39, Codabar and Code 128 security all take this list, so changing
// kNormalSecurity moves all three together.
constexpr ValueOn kNormalSecurityFactory[] = {{1, kNormalSecurity}};

// Code 128's second security bit: "Ultra High" with the first bit at "High".
constexpr ValueWord code128High[] = {{0, "High"}, {1, "Ultra High"}};
// The second bit's own word list. kCode128SecurityHigh uses it for its sheet token; the dialog and
// report read that bit through the three-level list instead.
constexpr ValueList kCode128High{code128High};
// The second bit starts at 1 only on code128ThreeLevels models. A three-level model that is also
// in kNormalSecurity therefore starts with the first bit at 1 and the second at 1. The three-level
// list reads that as 1 * 2 + 1 = 3, "Normal".
constexpr ValueOn kCode128HighFactory[] = {{1, caps::code128ThreeLevels}};
// The three-level list stores (second bit) * 2 + (first bit); "Normal" is 3.
constexpr ValueWord code128ThreeLevelItems[] = {{0, "Ultra High"}, {1, "High"}, {3, "Normal"}};
// Wrapped so kCode128SecurityPage can point at it by address.
constexpr ValueList kCode128ThreeLevelItems{code128ThreeLevelItems};
// Per-model word lists for the Code 128 combo. The first entry, with no model set, gives the plain
// security words. The second swaps in the three-level list on code128ThreeLevels models, where one
// combo stands for both security fields.
constexpr WordsOn kCode128SecurityPage[] = {{&values::kSecurityLevel},
                                            {&kCode128ThreeLevelItems, caps::code128ThreeLevels}};

// "Autodiscriminate" from the factory, "Disable" on the RX06 family.
constexpr ValueOn kIsbtSecondSetFactory[] = {{2}, {0, caps::rx06Family}};

// GS1-128 is on from the factory but on RX01.
constexpr ValueOn kGs1128Factory[] = {{1, kEveryModel - models({1})}};

// 2 from the factory; 10 on the second decoder but the capture imager; 0 where the level may be 0.
constexpr ValueOn kAddonSecurityFactory[] = {
    {2}, {10, caps::secondDecoder - caps::imageCapture}, {0, caps::addonSecurityMin0}};

}  // namespace

// ---- Code 39
constinit const Setting kCode39FullAscii{
    .field = field::kCode39FullAscii,
    .page = {.kind = Control::Check, .name = "fullAscii", .caption = "Code 39 Full ASCII"},
    .report = {.caption = "Code 39 Full ASCII", .depth = 2},
    .sheet = {.code = 100400, .caption = "<Full ASCII %s>"},
};
// The report line and sheet token are gated by caps::firstSetParameters, but the row itself stays
// in code39Dialog's list whatever the model. Its sheet code 100402 is two above Full ASCII's
// 100400, the step most check rows here keep. That leaves code + 1 free if the sheet adds the
// value as kAddSerial's comment describes.
constinit const Setting kCode39TransmitStartStop{
    .field = field::kCode39TransmitStartStop,
    .page = {.kind = Control::Check,
             .name = "transmitStartStop",
             .caption = "Transmit Start / Stop"},
    .report = {.caption = "Transmit Start / Stop", .gate = caps::firstSetParameters, .depth = 2},
    .sheet = {.code = 100402, .caption = "<Start/Stop TRX %s>", .gate = caps::firstSetParameters},
};
// Carries no gate on report or sheet, unlike the start/stop and security rows beside it.
constinit const Setting kCode39Verify{
    .field = field::kCode39Verify,
    .page = {.kind = Control::Check, .name = "verify", .caption = "Verify Check Digit"},
    .report = {.caption = "Verify Check Digit", .depth = 2},
    .sheet = {.code = 100404, .caption = "<Verify Check Digit %s>"},
};
// Transmit takes kFactoryOne as its factory, while Verify above has no factory entry. They are
// separate fields, and nothing in this table ties transmitting the check digit to verifying it.
constinit const Setting kCode39Transmit{
    .field = field::kCode39Transmit,
    .factory = kFactoryOne,
    .page = {.kind = Control::Check, .name = "transmit", .caption = "Transmit Check Digit"},
    .report = {.caption = "Transmit Check Digit", .depth = 2},
    .sheet = {.code = 100406, .caption = "<Check Digit TRX %s>"},
};
// Report and sheet share the same model set: every model except caps::noCode39Asterisk. The page
// caption is plural and the report caption singular; each is used only in its own place.
constinit const Setting kCode39Asterisk{
    .field = field::kCode39Asterisk,
    .page = {.kind = Control::Check,
             .name = "asterisk",
             .caption = "Asterisks(*) as data characters"},
    .report = {.caption = "Asterisk(*) as data character",
               .gate = kEveryModel - caps::noCode39Asterisk,
               .depth = 2},
    .sheet = {.code = 100512,
              .caption = "<Asterisk as character %s>",
              .gate = kEveryModel - caps::noCode39Asterisk},
};
// A Words row whose value is worded through values::kSecurityLevel. Its factory comes from
// kNormalSecurityFactory, so second-decoder models and RX06 get no factory entry from this row.
constinit const Setting kCode39Security{
    .field = field::kCode39Security,
    .form = Form::Words,
    .words = kWords<values::kSecurityLevel>,
    .factory = kNormalSecurityFactory,
    .page = {.kind = Control::Combo, .name = "security", .caption = "Security Level"},
    .report = {.caption = "Security Level", .gate = caps::firstSetParameters, .depth = 2},
    .sheet = {.code = 100488, .caption = "<Security Level %s>", .gate = caps::firstSetParameters},
};

// ---- Italian and French Pharmacode
constinit const Setting kItalianPharmaTransmit{
    .field = field::kItalianPharmaTransmit,
    .factory = kFactoryOne,
    .page = {.kind = Control::Check, .name = "transmit", .caption = "Transmit Check Digit"},
    .report = {.caption = "Transmit Check Digit", .gate = caps::firstSetParameters, .depth = 2},
    .sheet = {.code = 100408, .caption = "<Check Digit TRX %s>", .gate = caps::firstSetParameters},
};
// Matches the Italian row in everything but field and sheet code (100410 against 100408). An edit
// to one caption or gate is not carried over to the other.
constinit const Setting kFrenchPharmaTransmit{
    .field = field::kFrenchPharmaTransmit,
    .factory = kFactoryOne,
    .page = {.kind = Control::Check, .name = "transmit", .caption = "Transmit Check Digit"},
    .report = {.caption = "Transmit Check Digit", .gate = caps::firstSetParameters, .depth = 2},
    .sheet = {.code = 100410, .caption = "<Check Digit TRX %s>", .gate = caps::firstSetParameters},
};

// ---- Industrial, Interleaved and Matrix 25
constinit const Setting kIndustrial25StartStop{
    .field = field::kIndustrial25StartStop,
    .form = Form::Words,
    .words = kWords<values::kStartStopSelection>,
    .page = {.kind = Control::Combo,
             .name = "startStop",
             .caption = "Start / Stop Selection",
             .words = kWords<kStartStopItems>},
    .report = {.caption = "Start / Stop Selection", .gate = caps::firstSetParameters, .depth = 2},
    .sheet = {.code = 100412, .caption = "<Start/Stop:%s>", .gate = caps::firstSetParameters},
};
// Industrial 25's verify and transmit rows, like its start/stop row, sit behind
// caps::firstSetParameters. The shared 2 of 5 level further down has its own gate,
// caps::code25Security.
constinit const Setting kIndustrial25Verify{
    .field = field::kIndustrial25Verify,
    .page = {.kind = Control::Check, .name = "verify", .caption = "Verify Check Digit"},
    .report = {.caption = "Verify Check Digit", .gate = caps::firstSetParameters, .depth = 2},
    .sheet = {.code = 100424,
              .caption = "<Verify Check Digit %s>",
              .gate = caps::firstSetParameters},
};
// Sheet code 100426 follows Verify's 100424 by two, the same pairing Interleaved (100428/100430)
// and Matrix (100432/100434) use.
constinit const Setting kIndustrial25Transmit{
    .field = field::kIndustrial25Transmit,
    .factory = kFactoryOne,
    .page = {.kind = Control::Check, .name = "transmit", .caption = "Transmit Check Digit"},
    .report = {.caption = "Transmit Check Digit", .gate = caps::firstSetParameters, .depth = 2},
    .sheet = {.code = 100426, .caption = "<Check Digit TRX %s>", .gate = caps::firstSetParameters},
};
// Interleaved's start/stop row takes kFactoryOne, Industrial's has no factory and Matrix's has
// kFactory<2>. Its sheet code 100416 is four above Industrial's 100412, enough room for values 0
// to 2 if the value is added to the code.
constinit const Setting kInterleaved25StartStop{
    .field = field::kInterleaved25StartStop,
    .form = Form::Words,
    .words = kWords<values::kStartStopSelection>,
    .factory = kFactoryOne,
    .page = {.kind = Control::Combo,
             .name = "startStop",
             .caption = "Start / Stop Selection",
             .words = kWords<kStartStopItems>},
    .report = {.caption = "Start / Stop Selection", .gate = caps::firstSetParameters, .depth = 2},
    .sheet = {.code = 100416, .caption = "<Start/Stop:%s>", .gate = caps::firstSetParameters},
};
// Interleaved 25 has two verify rows: this check box gated by caps::firstSetParameters, and the
// three-way combo below gated by caps::secondSetConversions. Both use the caption "Verify Check
// Digit", so only the two gates decide which of them a model's report and sheet carry.
constinit const Setting kInterleaved25Verify{
    .field = field::kInterleaved25Verify,
    .page = {.kind = Control::Check, .name = "verify", .caption = "Verify Check Digit"},
    .report = {.caption = "Verify Check Digit", .gate = caps::firstSetParameters, .depth = 2},
    .sheet = {.code = 100428,
              .caption = "<Verify Check Digit %s>",
              .gate = caps::firstSetParameters},
};
// Its sheet code 102122 sits in the 102xxx range that kInterleaved25ToEan13 and the ISBT and Code
// 11 second-set rows also use. The first-set verify row keeps the 100xxx code 100428.
constinit const Setting kInterleaved25VerifySecondSet{
    .field = field::kInterleaved25VerifySecondSet,
    .form = Form::Words,
    .words = kWords<values::kInterleavedVerifySecondSet>,
    .page = {.kind = Control::Combo,
             .name = "verifyList",
             .caption = "Verify Check Digit",
             .words = kWords<kInterleavedVerifyItems>},
    .report = {.caption = "Verify Check Digit", .gate = caps::secondSetConversions, .depth = 2},
    .sheet = {.code = 102122,
              .caption = "<Verify Check Digit %s>",
              .gate = caps::secondSetConversions},
};
// Unlike every other Interleaved 25 option here, transmit carries no gate on its report line or
// sheet token.
constinit const Setting kInterleaved25Transmit{
    .field = field::kInterleaved25Transmit,
    .factory = kFactoryOne,
    .page = {.kind = Control::Check, .name = "transmit", .caption = "Transmit Check Digit"},
    .report = {.caption = "Transmit Check Digit", .depth = 2},
    .sheet = {.code = 100430, .caption = "<Check Digit TRX %s>"},
};
// The conversion appears only behind caps::secondSetConversions, the same gate as the three-way
// verify combo. Both second-set Interleaved rows therefore show on the same models.
constinit const Setting kInterleaved25ToEan13{
    .field = field::kInterleaved25ToEan13,
    .page = {.kind = Control::Check, .name = "toEan13", .caption = "Convert to EAN 13"},
    .report = {.caption = "Convert to EAN 13", .gate = caps::secondSetConversions, .depth = 2},
    .sheet = {.code = 102100,
              .caption = "<Convert to EAN13 %s>",
              .gate = caps::secondSetConversions},
};
// kFactory<2> makes the factory value 2. In kStartStopItems, 2 is "Matrix 25", so Matrix 25's
// start/stop starts on its own symbology's item.
constinit const Setting kMatrix25StartStop{
    .field = field::kMatrix25StartStop,
    .form = Form::Words,
    .words = kWords<values::kStartStopSelection>,
    .factory = kFactory<2>,
    .page = {.kind = Control::Combo,
             .name = "startStop",
             .caption = "Start / Stop Selection",
             .words = kWords<kStartStopItems>},
    .report = {.caption = "Start / Stop Selection", .gate = caps::firstSetParameters, .depth = 2},
    .sheet = {.code = 100420, .caption = "<Start/Stop:%s>", .gate = caps::firstSetParameters},
};
// Matrix 25's verify and transmit rows carry no gate, while Industrial 25's pair is gated by
// caps::firstSetParameters.
constinit const Setting kMatrix25Verify{
    .field = field::kMatrix25Verify,
    .page = {.kind = Control::Check, .name = "verify", .caption = "Verify Check Digit"},
    .report = {.caption = "Verify Check Digit", .depth = 2},
    .sheet = {.code = 100432, .caption = "<Verify Check Digit %s>"},
};
// Like every transmit row for the 2 of 5 codes, the factory is kFactoryOne while the verify row
// beside it has none.
constinit const Setting kMatrix25Transmit{
    .field = field::kMatrix25Transmit,
    .factory = kFactoryOne,
    .page = {.kind = Control::Check, .name = "transmit", .caption = "Transmit Check Digit"},
    .report = {.caption = "Transmit Check Digit", .depth = 2},
    .sheet = {.code = 100434, .caption = "<Check Digit TRX %s>"},
};
// One level for the three 2 of 5 codes: each dialog shows it, the report repeats it under each.
constinit const Setting kCode25Security{
    .field = field::kCode25Security,
    .form = Form::Words,
    .words = kWords<values::kSecurityLevel>,
    .page = {.kind = Control::Combo,
             .name = "code25Security",
             .caption = "Code25 security level: "},
    .report = {.caption = "Code25 Security Level", .gate = caps::code25Security, .depth = 2},
    .sheet = {.code = 100543,
              .caption = "<Code25 Security Level %s>",
              .gate = caps::code25Security},
};

// ---- EAN 8 and EAN 13
constinit const Setting kEan8ToEan13{
    .field = field::kEan8ToEan13,
    .page = {.kind = Control::Check, .name = "toEan13", .caption = "Convert to EAN 13"},
    .report = {.caption = "Convert to EAN 13", .gate = caps::firstSetParameters, .depth = 2},
    .sheet = {.code = 100460, .caption = "<Convert to EAN13 %s>", .gate = caps::firstSetParameters},
};
// GTIN-13 format is a field separate from Convert to EAN 13 above. Both are gated by
// caps::firstSetParameters, and the sheet codes 100460 and 100494 are far apart.
constinit const Setting kEan8Gtin13{
    .field = field::kEan8Gtin13,
    .page = {.kind = Control::Check, .name = "gtin13", .caption = "GTIN-13 Format"},
    .report = {.caption = "GTIN-13 Fomat", .gate = caps::firstSetParameters, .depth = 2},
    .sheet = {.code = 100494, .caption = "<GTIN-13 Format %s>", .gate = caps::firstSetParameters},
};
// Gated by kEanCheckDigit rather than caps::firstSetParameters. A model in caps::ean8CheckOnly
// thus gets this line even without the first-set options.
constinit const Setting kEan8Transmit{
    .field = field::kEan8Transmit,
    .factory = kFactoryOne,
    .page = {.kind = Control::Check, .name = "transmit", .caption = "Transmit Check Digit"},
    .report = {.caption = "Transmit Check Digit", .gate = kEanCheckDigit, .depth = 2},
    .sheet = {.code = 100470, .caption = "<Check Digit TRX %s>", .gate = kEanCheckDigit},
};
// ISBN conversion carries no gate, while ISSN below is gated to every model but
// caps::secondSetLaser.
constinit const Setting kEan13Isbn{
    .field = field::kEan13Isbn,
    .page = {.kind = Control::Check, .name = "isbn", .caption = "ISBN Conversion"},
    .report = {.caption = "ISBN Conversion", .depth = 2},
    .sheet = {.code = 100462, .caption = "<ISBN Conversion %s>"},
};
// The gate is written out twice, once for report and once for sheet; changing which models carry
// ISSN needs both edits.
constinit const Setting kEan13Issn{
    .field = field::kEan13Issn,
    .page = {.kind = Control::Check, .name = "issn", .caption = "ISSN Conversion"},
    .report = {.caption = "ISSN Conversion",
               .gate = kEveryModel - caps::secondSetLaser,
               .depth = 2},
    .sheet = {.code = 100464,
              .caption = "<ISSN Conversion %s>",
              .gate = kEveryModel - caps::secondSetLaser},
};
// Shares kEanCheckDigit with EAN 8's transmit row, so both check-digit lines appear on exactly the
// same models.
constinit const Setting kEan13Transmit{
    .field = field::kEan13Transmit,
    .factory = kFactoryOne,
    .page = {.kind = Control::Check, .name = "transmit", .caption = "Transmit Check Digit"},
    .report = {.caption = "Transmit Check Digit", .gate = kEanCheckDigit, .depth = 2},
    .sheet = {.code = 100472, .caption = "<Check Digit TRX %s>", .gate = kEanCheckDigit},
};
// EAN 13 security takes kFactoryOne, a single factory entry, rather than the per-model
// kNormalSecurityFactory that Code 39, Codabar and Code 128 use.
constinit const Setting kEan13Security{
    .field = field::kEan13Security,
    .form = Form::Words,
    .words = kWords<values::kSecurityLevel>,
    .factory = kFactoryOne,
    .page = {.kind = Control::Combo, .name = "security", .caption = "Security Level"},
    .report = {.caption = "Security Level", .gate = caps::firstSetParameters, .depth = 2},
    .sheet = {.code = 100486, .caption = "<Security Level %s>", .gate = caps::firstSetParameters},
};

// The add-on mode: its lines and tokens stand only while an EAN 13 add-on is on.
constinit const Setting kEan13AddonModeBuzzer{
    .field = field::kEan13AddonModeBuzzer,
    .page = {.kind = Control::Check, .name = "addonBuzzer", .caption = "Buzzer"},
    .report = {.caption = "Buzzer", .depth = 3},
    .sheet = {.code = 101334, .caption = "<Addon Mode Buzzer %s>"},
};
// The prefix rows take their fields from field::ean13AddonPrefix with indexes 0 to 6. That order
// matches their page names addonMode0 to addonMode6 and their sheet codes 101336 to 101348,
// stepping by two. Depth 3 sets them one level under a depth-2 line in the report.
constinit const Setting kEan13AddonPrefix0{
    .field = field::ean13AddonPrefix(0),
    .page = {.kind = Control::Check, .name = "addonMode0", .caption = "414/419/434/439"},
    .report = {.caption = "414/419/434/439", .depth = 3},
    .sheet = {.code = 101336, .caption = "<Addon Mode 414/419/434/439 %s>"},
};
// Index 1; sheet code 101338 is 101336 + 2, keeping the even step from the previous prefix.
constinit const Setting kEan13AddonPrefix1{
    .field = field::ean13AddonPrefix(1),
    .page = {.kind = Control::Check, .name = "addonMode1", .caption = "378/379"},
    .report = {.caption = "378/379", .depth = 3},
    .sheet = {.code = 101338, .caption = "<Addon Mode 378/379 %s>"},
};
// Index 2; the caption is the bare prefix, the same text on page and report.
constinit const Setting kEan13AddonPrefix2{
    .field = field::ean13AddonPrefix(2),
    .page = {.kind = Control::Check, .name = "addonMode2", .caption = "977"},
    .report = {.caption = "977", .depth = 3},
    .sheet = {.code = 101340, .caption = "<Addon Mode 977 %s>"},
};
constinit const Setting kEan13AddonPrefix3{
    .field = field::ean13AddonPrefix(3),
    .page = {.kind = Control::Check, .name = "addonMode3", .caption = "978"},
    .report = {.caption = "978", .depth = 3},
    .sheet = {.code = 101342, .caption = "<Addon Mode 978 %s>"},
};
// Index 4; the sheet code is 101336 + 2 * 4 = 101344, the rule every prefix row here follows.
constinit const Setting kEan13AddonPrefix4{
    .field = field::ean13AddonPrefix(4),
    .page = {.kind = Control::Check, .name = "addonMode4", .caption = "979"},
    .report = {.caption = "979", .depth = 3},
    .sheet = {.code = 101344, .caption = "<Addon Mode 979 %s>"},
};
constinit const Setting kEan13AddonPrefix5{
    .field = field::ean13AddonPrefix(5),
    .page = {.kind = Control::Check, .name = "addonMode5", .caption = "491"},
    .report = {.caption = "491", .depth = 3},
    .sheet = {.code = 101346, .caption = "<Addon Mode 491 %s>"},
};
// The last prefix, index 6. ean13AddonMode lists the buzzer and then indexes 0 to 6 in order, so a
// new prefix needs a row here, its field index and an entry in that list.
constinit const Setting kEan13AddonPrefix6{
    .field = field::ean13AddonPrefix(6),
    .page = {.kind = Control::Check, .name = "addonMode6", .caption = "529"},
    .report = {.caption = "529", .depth = 3},
    .sheet = {.code = 101348, .caption = "<Addon Mode 529 %s>"},
};

// ---- Telepen
constinit const Setting kTelepenEncoding{
    .field = field::kTelepenEncoding,
    .form = Form::Words,
    .words = kWords<values::kTelepenEncoding>,
    .page = {.kind = Control::Combo, .name = "encoding", .caption = "Telepen Encoding"},
    .report = {.caption = "Telepen Encoding", .gate = caps::firstSetParameters, .depth = 2},
    .sheet = {.code = 100484, .caption = "<Telepen Encoding:%s>", .gate = caps::firstSetParameters},
};

// ---- GS1 DataBar: the options of each kind sit under its line in the report.
constinit const Setting kDataBarCodeIdSelection{
    .field = field::kDataBarCodeIdSelection,
    .form = Form::Words,
    .words = kWords<values::kDataBarCodeId>,
    .page = {.kind = Control::Combo, .name = "codeIdSelection", .caption = "Code ID Selection"},
    .report = {.caption = "Code ID Selection", .depth = 2},
    .sheet = {.code = 100516, .caption = "<Code ID Selection:%s>"},
};
// Omnidirectional's options sit at depth 3, one level under the depth-2 DataBar lines.
// Omnidirectional and Limited each have code ID, application ID and check digit rows; Expanded has
// only a code ID row in this file.
constinit const Setting kDataBarOmniCodeId{
    .field = field::kDataBarOmniCodeId,
    .factory = kFactoryOne,
    .page = {.kind = Control::Check, .name = "omniCodeId", .caption = "Transmit Code ID"},
    .report = {.caption = "Transmit Code ID", .depth = 3},
    .sheet = {.code = 100522, .caption = "<Code ID TRX %s>"},
};
// No gate on report or sheet; its sheet code 100528 pairs with Limited's 100530 in the same way
// the code ID rows pair at 100522 and 100524.
constinit const Setting kDataBarOmniApplicationId{
    .field = field::kDataBarOmniApplicationId,
    .factory = kFactoryOne,
    .page = {.kind = Control::Check,
             .name = "omniApplicationId",
             .caption = "Transmit Application ID"},
    .report = {.caption = "Transmit Application ID", .depth = 3},
    .sheet = {.code = 100528, .caption = "<Application ID TRX %s>"},
};
// The check-digit rows of Omnidirectional and Limited are gated by caps::firstSetParameters, while
// their code ID and application ID rows carry no gate.
constinit const Setting kDataBarOmniTransmit{
    .field = field::kDataBarOmniTransmit,
    .factory = kFactoryOne,
    .page = {.kind = Control::Check, .name = "omniCheckDigit", .caption = "Transmit Check Digit"},
    .report = {.caption = "Transmit Check Digit", .gate = caps::firstSetParameters, .depth = 3},
    .sheet = {.code = 100480, .caption = "<Check Digit TRX %s>", .gate = caps::firstSetParameters},
};
// Same captions as the Omnidirectional code ID row; only the field, the page name and sheet code
// 100524 differ.
constinit const Setting kDataBarLimitedCodeId{
    .field = field::kDataBarLimitedCodeId,
    .factory = kFactoryOne,
    .page = {.kind = Control::Check, .name = "limitedCodeId", .caption = "Transmit Code ID"},
    .report = {.caption = "Transmit Code ID", .depth = 3},
    .sheet = {.code = 100524, .caption = "<Code ID TRX %s>"},
};
// Shares the caption "Transmit Application ID" with Omnidirectional's row; the page names
// omniApplicationId and limitedApplicationId keep the two controls apart.
constinit const Setting kDataBarLimitedApplicationId{
    .field = field::kDataBarLimitedApplicationId,
    .factory = kFactoryOne,
    .page = {.kind = Control::Check,
             .name = "limitedApplicationId",
             .caption = "Transmit Application ID"},
    .report = {.caption = "Transmit Application ID", .depth = 3},
    .sheet = {.code = 100530, .caption = "<Application ID TRX %s>"},
};
// Sheet code 100482 is two above Omnidirectional's check digit at 100480.
constinit const Setting kDataBarLimitedTransmit{
    .field = field::kDataBarLimitedTransmit,
    .factory = kFactoryOne,
    .page = {.kind = Control::Check,
             .name = "limitedCheckDigit",
             .caption = "Transmit Check Digit"},
    .report = {.caption = "Transmit Check Digit", .gate = caps::firstSetParameters, .depth = 3},
    .sheet = {.code = 100482, .caption = "<Check Digit TRX %s>", .gate = caps::firstSetParameters},
};
// Expanded's sheet caption names its kind, while Omnidirectional and Limited share "<Code ID TRX
// %s>". The sheet codes 100522, 100524 and 100526 still keep the three apart.
constinit const Setting kDataBarExpandedCodeId{
    .field = field::kDataBarExpandedCodeId,
    .factory = kFactoryOne,
    .page = {.kind = Control::Check, .name = "expandedCodeId", .caption = "Transmit Code ID"},
    .report = {.caption = "Transmit Code ID", .depth = 3},
    .sheet = {.code = 100526, .caption = "<Expanded Code ID TRX %s>"},
};
// DataBar security sits at depth 2, one level for all kinds rather than under any one of them. It
// is gated to every model but caps::ean8CheckOnly, written out on both report and sheet.
constinit const Setting kDataBarSecurity{
    .field = field::kDataBarSecurity,
    .form = Form::Words,
    .words = kWords<values::kSecurityLevel>,
    .page = {.kind = Control::Combo, .name = "security", .caption = "Security Level"},
    .report = {.caption = "Security Level", .gate = kEveryModel - caps::ean8CheckOnly, .depth = 2},
    .sheet = {.code = 100510,
              .caption = "<Security Level %s>",
              .gate = kEveryModel - caps::ean8CheckOnly},
};

// ---- Codabar
constinit const Setting kCodabarStartStop{
    .field = field::kCodabarStartStop,
    .form = Form::Words,
    .words = kWords<values::kCodabarStartStop>,
    .page = {.kind = Control::Combo, .name = "startStop", .caption = "Start / Stop Character"},
    .report = {.caption = "Start / Stop Character", .gate = caps::firstSetParameters, .depth = 2},
    .sheet = {.code = 100436, .caption = "<Start/Stop:%s>", .gate = caps::firstSetParameters},
};
// Transmitting start/stop carries no gate, unlike the start/stop character combo above, which is
// gated by caps::firstSetParameters.
constinit const Setting kCodabarTransmitStartStop{
    .field = field::kCodabarTransmitStartStop,
    .page = {.kind = Control::Check,
             .name = "transmitStartStop",
             .caption = "Transmit Start / Stop"},
    .report = {.caption = "Transmit Start / Stop", .depth = 2},
    .sheet = {.code = 100440, .caption = "<Start/Stop TRX %s>"},
};
// CLSI conversion has no gate and no factory entry.
constinit const Setting kCodabarClsi{
    .field = field::kCodabarClsi,
    .page = {.kind = Control::Check, .name = "clsi", .caption = "CLSI Conversion"},
    .report = {.caption = "CLSI Conversion", .depth = 2},
    .sheet = {.code = 100442, .caption = "<CLSI Convert %s>"},
};
// Takes the same per-model factory as Code 39 and Code 128 security, so second-decoder models and
// RX06 get no factory entry here either.
constinit const Setting kCodabarSecurity{
    .field = field::kCodabarSecurity,
    .form = Form::Words,
    .words = kWords<values::kSecurityLevel>,
    .factory = kNormalSecurityFactory,
    .page = {.kind = Control::Combo, .name = "security", .caption = "Security Level"},
    .report = {.caption = "Security Level", .gate = caps::firstSetParameters, .depth = 2},
    .sheet = {.code = 100490, .caption = "<Security Level %s>", .gate = caps::firstSetParameters},
};

// ---- UPCE and UPCA
constinit const Setting kUpceToUpca{
    .field = field::kUpceToUpca,
    .page = {.kind = Control::Check, .name = "toUpca", .caption = "Convert to UPCA"},
    .report = {.caption = "Convert to UPCA", .depth = 2},
    .sheet = {.code = 100456, .caption = "<Convert to UPCA %s>"},
};
// UPCE transmit has no gate, unlike the EAN transmit rows, which are gated by kEanCheckDigit.
constinit const Setting kUpceTransmit{
    .field = field::kUpceTransmit,
    .factory = kFactoryOne,
    .page = {.kind = Control::Check, .name = "transmit", .caption = "Transmit Check Digit"},
    .report = {.caption = "Transmit Check Digit", .depth = 2},
    .sheet = {.code = 100466, .caption = "<Check Digit TRX %s>"},
};
// UPCE's system-number transmit has no factory entry, while UPCA's below takes kFactoryOne.
constinit const Setting kUpceSystemNumberTransmit{
    .field = field::kUpceSystemNumberTransmit,
    .page = {.kind = Control::Check, .name = "transmitSystem", .caption = "Transmit System Number"},
    .report = {.caption = "Transmit System Number", .depth = 2},
    .sheet = {.code = 100474, .caption = "<System Number TRX %s>"},
};
// A Words row worded through values::kUpceSystemNumber. The page and report show the same words
// since no .page.words override is given.
constinit const Setting kUpceSystemNumber{
    .field = field::kUpceSystemNumber,
    .form = Form::Words,
    .words = kWords<values::kUpceSystemNumber>,
    .page = {.kind = Control::Combo, .name = "systemNumber", .caption = "System Number"},
    .report = {.caption = "System Number", .depth = 2},
    .sheet = {.code = 100478, .caption = "<System Number:%s>"},
};
// UPCA to EAN 13 shares page name toEan13 and its captions with the EAN 8 and Interleaved
// conversions; only the field and sheet code 100458 differ.
constinit const Setting kUpcaToEan13{
    .field = field::kUpcaToEan13,
    .page = {.kind = Control::Check, .name = "toEan13", .caption = "Convert to EAN 13"},
    .report = {.caption = "Convert to EAN 13", .depth = 2},
    .sheet = {.code = 100458, .caption = "<Convert to EAN13 %s>"},
};
constinit const Setting kUpcaTransmit{
    .field = field::kUpcaTransmit,
    .factory = kFactoryOne,
    .page = {.kind = Control::Check, .name = "transmit", .caption = "Transmit Check Digit"},
    .report = {.caption = "Transmit Check Digit", .depth = 2},
    .sheet = {.code = 100468, .caption = "<Check Digit TRX %s>"},
};
// Starts from kFactoryOne, while the matching UPCE row takes none; the sheet codes 100474 and
// 100476 pair them.
constinit const Setting kUpcaSystemNumberTransmit{
    .field = field::kUpcaSystemNumberTransmit,
    .factory = kFactoryOne,
    .page = {.kind = Control::Check, .name = "transmitSystem", .caption = "Transmit System Number"},
    .report = {.caption = "Transmit System Number", .depth = 2},
    .sheet = {.code = 100476, .caption = "<System Number TRX %s>"},
};

// ---- MSI and Plessey
constinit const Setting kMsiVerification{
    .field = field::kMsiVerification,
    .form = Form::Words,
    .words = kWords<values::kMsiVerification>,
    .page = {.kind = Control::Combo, .name = "verification", .caption = "Check Digit Verification"},
    .report = {.caption = "Check Digit Verification", .depth = 2},
    .sheet = {.code = 100448, .caption = "<Check Digit Verify %s>"},
};
// MSI's check-digit transmission is a combo, where most symbologies here use a check box. Its
// sheet caption matches the check rows', but its code 100452 is its own.
constinit const Setting kMsiTransmission{
    .field = field::kMsiTransmission,
    .form = Form::Words,
    .words = kWords<values::kMsiTransmission>,
    .page = {.kind = Control::Combo, .name = "transmission", .caption = "Check Digit Transmission"},
    .report = {.caption = "Check Digit Transmission", .depth = 2},
    .sheet = {.code = 100452, .caption = "<Check Digit TRX %s>"},
};
// No gate on the UPK conversion, unlike Plessey's transmit row, which is gated by
// caps::firstSetParameters.
constinit const Setting kPlesseyUk{
    .field = field::kPlesseyUk,
    .page = {.kind = Control::Check, .name = "ukPlessey", .caption = "Convert to UK Plessey"},
    .report = {.caption = "Convert to UK Plessey", .depth = 2},
    .sheet = {.code = 100446, .caption = "<Convert to UK Plessey %s>"},
};
// Sheet code 100444 sits two below the UK conversion's 100446, though the report lists the
// conversion first.
constinit const Setting kPlesseyTransmit{
    .field = field::kPlesseyTransmit,
    .factory = kFactoryOne,
    .page = {.kind = Control::Check, .name = "transmit", .caption = "Transmit Check Digit"},
    .report = {.caption = "Transmit Check Digit", .gate = caps::firstSetParameters, .depth = 2},
    .sheet = {.code = 100444, .caption = "<Check Digit TRX %s>", .gate = caps::firstSetParameters},
};

// ---- GS1-128
constinit const Setting kGs1128TransmitCodeId{
    .field = field::kGs1128TransmitCodeId,
    .page = {.kind = Control::Check, .name = "codeId", .caption = "Transmit Code ID: ]C1"},
    .report = {.caption = "Transmit Code ID", .depth = 2},
    .sheet = {.code = 100518, .caption = "<Code ID TRX %s>"},
};

// ---- Code 128: on the three-level models the level spans two fields; the dialog's list and
// the report's line combine them by hand, the sheet writes each field's token.
constinit const Setting kCode128Security{
    .field = field::kCode128Security,
    .form = Form::Words,
    .words = kWords<values::kSecurityLevel>,
    .factory = kNormalSecurityFactory,
    .page = {.kind = Control::Combo,
             .name = "security",
             .caption = "Security Level",
             .words = kCode128SecurityPage},
    .report = {.caption = "Security Level",
               .gate = caps::firstSetParameters - caps::code128ThreeLevels,
               .depth = 2},
    .sheet = {.code = 100492, .caption = "<Security Level %s>", .gate = caps::firstSetParameters},
};
// No page and no report member. On three-level models this field reaches the dialog and report
// only through kCode128SecurityPage and the hand-built report line. Only the sheet writes it, as
// its own token 100544, gated by caps::code128ThreeLevels.
constinit const Setting kCode128SecurityHigh{
    .field = field::kCode128SecurityHigh,
    .form = Form::Words,
    .words = kWords<kCode128High>,
    .factory = kCode128HighFactory,
    .sheet = {.code = 100544, .caption = "<Security Level %s>", .gate = caps::code128ThreeLevels},
};
// caps::code128IgnoreFnc4 gates both lines; the row has no factory entry.
constinit const Setting kCode128IgnoreFnc4{
    .field = field::kCode128IgnoreFnc4,
    .page = {.kind = Control::Check, .name = "ignoreFnc4", .caption = "Ignore FNC4"},
    .report = {.caption = "Ignore FNC4", .gate = caps::code128IgnoreFnc4, .depth = 2},
    .sheet = {.code = 100551, .caption = "<Ignore FNC4: %s>", .gate = caps::code128IgnoreFnc4},
};

// ---- ISBT 128
constinit const Setting kIsbtConcatenationFirstSet{
    .field = field::kIsbtConcatenationFirstSet,
    .form = Form::Words,
    .words = kWords<values::kIsbtConcatenationFirstSet>,
    .page = {.kind = Control::Combo, .name = "concatenation", .caption = "Concatenation"},
    .report = {.caption = "Concatenation", .gate = caps::isbtFirstSet, .depth = 2},
    .sheet = {.code = 100532, .caption = "<Concatenation : %s>", .gate = caps::isbtFirstSet},
};
// The first-set and second-set rows share the page name "concatenation". This row's report gate,
// rx06Family | fullSymbologyImager, and sheet gate, imager2D, are separate sets, so changing which
// models carry it means editing both.
constinit const Setting kIsbtConcatenationSecondSet{
    .field = field::kIsbtConcatenationSecondSet,
    .form = Form::Words,
    .words = kWords<values::kIsbtConcatenationSecondSet>,
    .factory = kIsbtSecondSetFactory,
    .page = {.kind = Control::Combo, .name = "concatenation", .caption = "Concatenation"},
    .report = {.caption = "Concatenation",
               .gate = caps::rx06Family | caps::fullSymbologyImager,
               .depth = 2},
    .sheet = {.code = 102237, .caption = "<Concatenation : %s>", .gate = caps::imager2D},
};
// A Number row with range 2 to 20; maxChars 2 is enough for 20, and the factory 10 lies inside the
// range. Only the page and report describe it; no sheet code is given.
constinit const Setting kIsbtConcatenationRedundancy{
    .field = field::kIsbtConcatenationRedundancy,
    .form = Form::Number,
    .factory = kFactory<10>,
    .page = {.kind = Control::Number,
             .name = "redundancy",
             .caption = "Concatenation Redundancy",
             .minimum = 2,
             .maximum = 20,
             .maxChars = 2},
    .report = {.caption = "Concatenation Redundancy",
               .gate = caps::fullSymbologyImager,
               .depth = 2},
};

// ---- Code 11: the first set's options, then the second set's
constinit const Setting kCode11VerifyFirstSet{
    .field = field::kCode11VerifyFirstSet,
    .form = Form::Words,
    .words = kWords<values::kCode11VerifyFirstSet>,
    .page = {.kind = Control::Combo, .name = "verify", .caption = "Verify Check Digit"},
    .report = {.caption = "Verify Check Digit", .gate = caps::code11FirstSet, .depth = 2},
    .sheet = {.code = 100535, .caption = "<Verify Check Digit %s>", .gate = caps::code11FirstSet},
};
// Code 11's first-set transmit starts from kFactoryOne, while the second-set transmit row has no
// factory entry.
constinit const Setting kCode11TransmitFirstSet{
    .field = field::kCode11TransmitFirstSet,
    .factory = kFactoryOne,
    .page = {.kind = Control::Check, .name = "transmit", .caption = "Transmit  Check Digit"},
    .report = {.caption = "Transmit Check Digit", .gate = caps::code11FirstSet, .depth = 2},
    .sheet = {.code = 100541, .caption = "<Check Digit TRX %s>", .gate = caps::code11FirstSet},
};
// Gated by caps::code11FirstSet like the rest of the first set. No second-set security row follows
// it in this file.
constinit const Setting kCode11Security{
    .field = field::kCode11Security,
    .form = Form::Words,
    .words = kWords<values::kSecurityLevel>,
    .page = {.kind = Control::Combo, .name = "security", .caption = "Security Level"},
    .report = {.caption = "Security Level", .gate = caps::code11FirstSet, .depth = 2},
    .sheet = {.code = 100539, .caption = "<Security Level %s>", .gate = caps::code11FirstSet},
};
// Worded through values::kCode11VerifySecondSet and gated by caps::secondDecoder, not by a Code 11
// cap as the first set is.
constinit const Setting kCode11VerifySecondSet{
    .field = field::kCode11VerifySecondSet,
    .form = Form::Words,
    .words = kWords<values::kCode11VerifySecondSet>,
    .page = {.kind = Control::Combo, .name = "verify", .caption = "Verify Check Digit"},
    .report = {.caption = "Verify Check Digit", .gate = caps::secondDecoder, .depth = 2},
    .sheet = {.code = 102243, .caption = "<Verify Check Digit %s>", .gate = caps::secondDecoder},
};
// Its sheet code 102106 is far from the first set's 100541; only the gate caps::secondDecoder
// links it to the verify row above.
constinit const Setting kCode11TransmitSecondSet{
    .field = field::kCode11TransmitSecondSet,
    .page = {.kind = Control::Check, .name = "transmit", .caption = "Transmit  Check Digit"},
    .report = {.caption = "Transmit Check Digit", .gate = caps::secondDecoder, .depth = 2},
    .sheet = {.code = 102106, .caption = "<Check Digit TRX %s>", .gate = caps::secondDecoder},
};

// ---- The Symbology page's own settings. The add-on level's range narrows by model on the page
// (0 or 2 to 16 or 30); the row holds the widest.
constinit const Setting kLetterCase{
    .field = field::kLetterCase,
    .form = Form::Words,
    .words = kWords<values::kLetterCase>,
    .page = {.kind = Control::Combo, .name = "letterCase", .caption = "Letter Case :"},
    .report = {.caption = "Letter Case"},
    .sheet = {.code = 101202, .caption = "<Letter Case:%s>"},
};
// The factory varies by model through kAddonSecurityFactory: for example, a second-decoder model
// outside caps::imageCapture gets the entry 10. maxChars 2 fits the widest maximum, 30. The sheet
// caption carries no %s, unlike the other rows.
constinit const Setting kAddonSecurityLevel{
    .field = field::kAddonSecurityLevel,
    .form = Form::Number,
    .factory = kAddonSecurityFactory,
    .page = {.kind = Control::Number,
             .name = "addonSecurity",
             .caption = "Add-on Security Level :",
             .minimum = 0,
             .maximum = 30,
             .maxChars = 2},
    .report = {.caption = "Add-on Security Level"},
    .sheet = {.code = 100380, .caption = "<Add-on Security Level>"},
};

// The serial number in front of the data, where the scanner keeps one; its separator is a key
// code the page edits by hand. The switch has no code of its own in the code lists; 101378 + value
// sits below the separator's 101380 and collides with no other code.
constinit const Setting kAddSerial{
    .field = field::kAddSerial,
    .page = {.kind = Control::Check,
             .name = "addSerial",
             .caption = "Add Serial Number in front of data"},
    .report = {.caption = "Add Serial in front of Data", .gate = caps::serialNumber},
    .sheet = {.code = 101378,
              .caption = "<%s Add Serial in front of Data>",
              .gate = caps::serialNumber},
};

// ---- The symbology switches. The page's add-on and GS1 DataBar checkboxes show their groups of
// bits; each bit is a row of its own.
constinit const Setting kEnableCode39{
    .field = field::kEnableCode39,
    .factory = kFactoryOne,
    .page = {.kind = Control::Check, .name = "code39", .caption = "Code 39"},
    .report = {.caption = "Code 39", .enable = true},
    .sheet = {.code = switchCode(field::kEnableCode39), .caption = "<%s>"},
};
// No factory entry, unlike the Code 39 switch above. Its sheet code comes from switchCode applied
// to the field, not a fixed number.
constinit const Setting kEnableItalianPharmacode{
    .field = field::kEnableItalianPharmacode,
    .page = {.kind = Control::Check, .name = "italianPharmacode", .caption = "Italian Pharmacode"},
    .report = {.caption = "Italian Pharmacode", .enable = true},
    .sheet = {.code = switchCode(field::kEnableItalianPharmacode), .caption = "<%s>"},
};
// Same shape as the Italian switch: no factory, report line marked enable, sheet caption "<%s>".
constinit const Setting kEnableFrenchPharmacode{
    .field = field::kEnableFrenchPharmacode,
    .page = {.kind = Control::Check, .name = "frenchPharmacode", .caption = "French Pharmacode"},
    .report = {.caption = "French Pharmacode", .enable = true},
    .sheet = {.code = switchCode(field::kEnableFrenchPharmacode), .caption = "<%s>"},
};
// Industrial and Interleaved 25 switches take kFactoryOne; the Matrix 25 switch below has no
// factory entry.
constinit const Setting kEnableIndustrial25{
    .field = field::kEnableIndustrial25,
    .factory = kFactoryOne,
    .page = {.kind = Control::Check, .name = "industrial25", .caption = "Industrial 25"},
    .report = {.caption = "Industrial 25", .enable = true},
    .sheet = {.code = switchCode(field::kEnableIndustrial25), .caption = "<%s>"},
};
constinit const Setting kEnableInterleaved25{
    .field = field::kEnableInterleaved25,
    .factory = kFactoryOne,
    .page = {.kind = Control::Check, .name = "interleaved25", .caption = "Interleaved 25"},
    .report = {.caption = "Interleaved 25", .enable = true},
    .sheet = {.code = switchCode(field::kEnableInterleaved25), .caption = "<%s>"},
};
// No factory entry, the same as its start/stop row has none for Industrial.
constinit const Setting kEnableMatrix25{
    .field = field::kEnableMatrix25,
    .page = {.kind = Control::Check, .name = "matrix25", .caption = "Matrix 25"},
    .report = {.caption = "Matrix 25", .enable = true},
    .sheet = {.code = switchCode(field::kEnableMatrix25), .caption = "<%s>"},
};
constinit const Setting kEnableCodabar{
    .field = field::kEnableCodabar,
    .factory = kFactoryOne,
    .page = {.kind = Control::Check, .name = "codabar", .caption = "Codabar"},
    .report = {.caption = "Codabar", .enable = true},
    .sheet = {.code = switchCode(field::kEnableCodabar), .caption = "<%s>"},
};
// Code 93 has a switch row but no option rows in this area.
constinit const Setting kEnableCode93{
    .field = field::kEnableCode93,
    .factory = kFactoryOne,
    .page = {.kind = Control::Check, .name = "code93", .caption = "Code 93"},
    .report = {.caption = "Code 93", .enable = true},
    .sheet = {.code = switchCode(field::kEnableCode93), .caption = "<%s>"},
};
constinit const Setting kEnableCode128{
    .field = field::kEnableCode128,
    .factory = kFactoryOne,
    .page = {.kind = Control::Check, .name = "code128", .caption = "Code 128"},
    .report = {.caption = "Code 128", .enable = true},
    .sheet = {.code = switchCode(field::kEnableCode128), .caption = "<%s>"},
};
// The only switch here whose factory varies by model; the others take kFactoryOne or nothing.
constinit const Setting kEnableGs1128{
    .field = field::kEnableGs1128,
    .factory = kGs1128Factory,
    .page = {.kind = Control::Check, .name = "gs1128", .caption = "GS1-128"},
    .report = {.caption = "GS1-128", .enable = true},
    .sheet = {.code = switchCode(field::kEnableGs1128), .caption = "<%s>"},
};
// MSI, Plessey and Telepen switches all have no factory entry.
constinit const Setting kEnableMsi{
    .field = field::kEnableMsi,
    .page = {.kind = Control::Check, .name = "msi", .caption = "MSI"},
    .report = {.caption = "MSI", .enable = true},
    .sheet = {.code = switchCode(field::kEnableMsi), .caption = "<%s>"},
};
constinit const Setting kEnablePlessey{
    .field = field::kEnablePlessey,
    .page = {.kind = Control::Check, .name = "plessey", .caption = "Plessey"},
    .report = {.caption = "Plessey", .enable = true},
    .sheet = {.code = switchCode(field::kEnablePlessey), .caption = "<%s>"},
};
constinit const Setting kEnableTelepen{
    .field = field::kEnableTelepen,
    .page = {.kind = Control::Check, .name = "telepen", .caption = "Telepen"},
    .report = {.caption = "Telepen", .enable = true},
    .sheet = {.code = switchCode(field::kEnableTelepen), .caption = "<%s>"},
};
// Takes kFactoryOne; ISBT's option rows sit earlier in symbologyArea's list, with the other
// per-symbology settings.
constinit const Setting kEnableIsbt128{
    .field = field::kEnableIsbt128,
    .factory = kFactoryOne,
    .page = {.kind = Control::Check, .name = "isbt128", .caption = "ISBT 128"},
    .report = {.caption = "ISBT 128", .enable = true},
    .sheet = {.code = switchCode(field::kEnableIsbt128), .caption = "<%s>"},
};
// The add-on bits have no page member; the page's grouped checkboxes stand for them. Their report
// lines sit at depth 2 without the enable flag that the top-level switches carry.
constinit const Setting kEnableUpceNoAddon{
    .field = field::kEnableUpceNoAddon,
    .factory = kFactoryOne,
    .report = {.caption = "UPCE No Addon", .depth = 2},
    .sheet = {.code = switchCode(field::kEnableUpceNoAddon), .caption = "<%s No Addon>"},
};
// The sheet caption wraps %s with "Addon 2", where the no-add-on bit uses "No Addon".
constinit const Setting kEnableUpceAddon2{
    .field = field::kEnableUpceAddon2,
    .report = {.caption = "UPCE Addon 2", .depth = 2},
    .sheet = {.code = switchCode(field::kEnableUpceAddon2), .caption = "<%s Addon 2>"},
};
constinit const Setting kEnableUpceAddon5{
    .field = field::kEnableUpceAddon5,
    .report = {.caption = "UPCE Addon 5", .depth = 2},
    .sheet = {.code = switchCode(field::kEnableUpceAddon5), .caption = "<%s Addon 5>"},
};
// Only the no-add-on bit of each of UPCE, EAN 8, EAN 13 and UPCA takes kFactoryOne; the Addon 2
// and Addon 5 bits have no factory entry.
constinit const Setting kEnableEan8NoAddon{
    .field = field::kEnableEan8NoAddon,
    .factory = kFactoryOne,
    .report = {.caption = "EAN 8 No Addon", .depth = 2},
    .sheet = {.code = switchCode(field::kEnableEan8NoAddon), .caption = "<%s No Addon>"},
};
constinit const Setting kEnableEan8Addon2{
    .field = field::kEnableEan8Addon2,
    .report = {.caption = "EAN 8 Addon 2", .depth = 2},
    .sheet = {.code = switchCode(field::kEnableEan8Addon2), .caption = "<%s Addon 2>"},
};
constinit const Setting kEnableEan8Addon5{
    .field = field::kEnableEan8Addon5,
    .report = {.caption = "EAN 8 Addon 5", .depth = 2},
    .sheet = {.code = switchCode(field::kEnableEan8Addon5), .caption = "<%s Addon 5>"},
};
// The EAN 13 add-on mode rows sit at depth 3, under these EAN 13 bits.
constinit const Setting kEnableEan13NoAddon{
    .field = field::kEnableEan13NoAddon,
    .factory = kFactoryOne,
    .report = {.caption = "EAN 13 No Addon", .depth = 2},
    .sheet = {.code = switchCode(field::kEnableEan13NoAddon), .caption = "<%s No Addon>"},
};
constinit const Setting kEnableEan13Addon2{
    .field = field::kEnableEan13Addon2,
    .report = {.caption = "EAN 13 Addon 2", .depth = 2},
    .sheet = {.code = switchCode(field::kEnableEan13Addon2), .caption = "<%s Addon 2>"},
};
constinit const Setting kEnableEan13Addon5{
    .field = field::kEnableEan13Addon5,
    .report = {.caption = "EAN 13 Addon 5", .depth = 2},
    .sheet = {.code = switchCode(field::kEnableEan13Addon5), .caption = "<%s Addon 5>"},
};
// UPCA's three bits follow the same pattern as UPCE's: factory on the no-add-on bit only.
constinit const Setting kEnableUpcaNoAddon{
    .field = field::kEnableUpcaNoAddon,
    .factory = kFactoryOne,
    .report = {.caption = "UPCA No Addon", .depth = 2},
    .sheet = {.code = switchCode(field::kEnableUpcaNoAddon), .caption = "<%s No Addon>"},
};
constinit const Setting kEnableUpcaAddon2{
    .field = field::kEnableUpcaAddon2,
    .report = {.caption = "UPCA Addon 2", .depth = 2},
    .sheet = {.code = switchCode(field::kEnableUpcaAddon2), .caption = "<%s Addon 2>"},
};
constinit const Setting kEnableUpcaAddon5{
    .field = field::kEnableUpcaAddon5,
    .report = {.caption = "UPCA Addon 5", .depth = 2},
    .sheet = {.code = switchCode(field::kEnableUpcaAddon5), .caption = "<%s Addon 5>"},
};
// Unlike the add-on bits, the DataBar bits are marked enable at depth 2. One bit covers
// Omnidirectional and Expanded, as the sheet caption says, while the report caption names only
// Omnidirectional.
constinit const Setting kEnableDataBarOmniExpanded{
    .field = field::kEnableDataBarOmniExpanded,
    .report = {.caption = "GS1 DataBar Omnidirectional", .depth = 2, .enable = true},
    .sheet = {.code = switchCode(field::kEnableDataBarOmniExpanded),
              .caption = "<%s GS1 DataBar Omnidirectional & Expanded>"},
};
// Limited's bit has its own field, separate from the Omnidirectional and Expanded bit above.
constinit const Setting kEnableDataBarLimited{
    .field = field::kEnableDataBarLimited,
    .report = {.caption = "GS1 DataBar Limited", .depth = 2, .enable = true},
    .sheet = {.code = switchCode(field::kEnableDataBarLimited),
              .caption = "<%s GS1 DataBar Limited>"},
};

// Returns the Code 39 dialog's six rows in a fixed order. The array is a function-local static of
// pointers to constinit rows, so the span stays valid for the program's life and each call views
// the same storage.
std::span<const Setting* const> code39Dialog() {
  static constexpr const Setting* kRows[] = {
      &kCode39FullAscii, &kCode39TransmitStartStop, &kCode39Verify,
      &kCode39Transmit,  &kCode39Asterisk,          &kCode39Security,
  };
  return kRows;
}

// Buzzer first, then prefixes 0 to 6 in index order. The array is static, so the span stays valid
// after return, and symbologyArea appends it after the switches.
std::span<const Setting* const> ean13AddonMode() {
  static constexpr const Setting* kRows[] = {
      &kEan13AddonModeBuzzer, &kEan13AddonPrefix0, &kEan13AddonPrefix1, &kEan13AddonPrefix2,
      &kEan13AddonPrefix3,    &kEan13AddonPrefix4, &kEan13AddonPrefix5, &kEan13AddonPrefix6,
  };
  return kRows;
}

// Builds the area's row list on the first call and returns a span over it. The order is Code 39's
// dialog rows, the other per-symbology options, then Code 128, ISBT, Code 11 and the page's own
// settings, then the switches, the add-on mode rows and finally secondSetArea's rows.
std::span<const Setting* const> symbologyArea() {
  // A function-local static, so the C++ language runs the lambda only once, even if first calls
  // race. Because the vector is const, nothing can resize it afterwards, and every returned span
  // stays valid.
  static const std::vector<const Setting*> rows = [] {
    // Starts with code39Dialog's six rows. Calling code39Dialog twice works because each call
    // views the same static array, so begin and end belong to one range.
    std::vector<const Setting*> out(code39Dialog().begin(), code39Dialog().end());
    out.push_back(&kItalianPharmaTransmit);
    out.push_back(&kFrenchPharmaTransmit);
    // The DataBar code ID selection comes before its per-kind options, which follow in
    // Omnidirectional, Limited, Expanded order, with the shared security row last.
    out.push_back(&kDataBarCodeIdSelection);
    out.push_back(&kDataBarOmniCodeId);
    out.push_back(&kDataBarOmniApplicationId);
    out.push_back(&kDataBarOmniTransmit);
    out.push_back(&kDataBarLimitedCodeId);
    out.push_back(&kDataBarLimitedApplicationId);
    out.push_back(&kDataBarLimitedTransmit);
    out.push_back(&kDataBarExpandedCodeId);
    out.push_back(&kDataBarSecurity);
    // The EAN 8 rows come before EAN 13's, and EAN 13's security row closes the EAN group.
    out.push_back(&kEan8ToEan13);
    out.push_back(&kEan8Gtin13);
    out.push_back(&kEan8Transmit);
    out.push_back(&kEan13Isbn);
    out.push_back(&kEan13Issn);
    out.push_back(&kEan13Transmit);
    out.push_back(&kEan13Security);
    out.push_back(&kTelepenEncoding);
    // The three 2 of 5 codes follow Telepen, each with its start/stop row first. The shared
    // kCode25Security comes after Matrix 25's rows.
    out.push_back(&kIndustrial25StartStop);
    out.push_back(&kIndustrial25Verify);
    out.push_back(&kIndustrial25Transmit);
    out.push_back(&kInterleaved25StartStop);
    out.push_back(&kInterleaved25Verify);
    out.push_back(&kInterleaved25VerifySecondSet);
    out.push_back(&kInterleaved25Transmit);
    out.push_back(&kInterleaved25ToEan13);
    out.push_back(&kMatrix25StartStop);
    out.push_back(&kMatrix25Verify);
    out.push_back(&kMatrix25Transmit);
    out.push_back(&kCode25Security);
    // The Codabar rows follow the shared 2 of 5 level, then UPCE, UPCA, MSI, Plessey and GS1-128.
    out.push_back(&kCodabarStartStop);
    out.push_back(&kCodabarTransmitStartStop);
    out.push_back(&kCodabarClsi);
    out.push_back(&kCodabarSecurity);
    out.push_back(&kUpceToUpca);
    out.push_back(&kUpceTransmit);
    out.push_back(&kUpceSystemNumberTransmit);
    out.push_back(&kUpceSystemNumber);
    out.push_back(&kUpcaToEan13);
    out.push_back(&kUpcaTransmit);
    out.push_back(&kUpcaSystemNumberTransmit);
    out.push_back(&kMsiVerification);
    out.push_back(&kMsiTransmission);
    out.push_back(&kPlesseyUk);
    out.push_back(&kPlesseyTransmit);
    out.push_back(&kGs1128TransmitCodeId);
    // The braced list deduces std::initializer_list<const Setting*> because every element is the
    // address of a const Setting. The loop pushes the rows in the order written.
    for (const Setting* s :
         {&kCode128Security, &kCode128SecurityHigh, &kCode128IgnoreFnc4,
          &kIsbtConcatenationFirstSet, &kIsbtConcatenationSecondSet, &kIsbtConcatenationRedundancy,
          &kCode11VerifyFirstSet, &kCode11TransmitFirstSet, &kCode11Security,
          &kCode11VerifySecondSet, &kCode11TransmitSecondSet, &kLetterCase, &kAddonSecurityLevel,
          &kAddSerial})
      out.push_back(s);
    // The 29 switch rows, the add-on and DataBar bits among them, go after the page's own settings
    // and before the add-on mode rows.
    for (const Setting* s : {&kEnableCode39,
                             &kEnableItalianPharmacode,
                             &kEnableFrenchPharmacode,
                             &kEnableIndustrial25,
                             &kEnableInterleaved25,
                             &kEnableMatrix25,
                             &kEnableCodabar,
                             &kEnableCode93,
                             &kEnableCode128,
                             &kEnableGs1128,
                             &kEnableMsi,
                             &kEnablePlessey,
                             &kEnableTelepen,
                             &kEnableIsbt128,
                             &kEnableUpceNoAddon,
                             &kEnableUpceAddon2,
                             &kEnableUpceAddon5,
                             &kEnableEan8NoAddon,
                             &kEnableEan8Addon2,
                             &kEnableEan8Addon5,
                             &kEnableEan13NoAddon,
                             &kEnableEan13Addon2,
                             &kEnableEan13Addon5,
                             &kEnableUpcaNoAddon,
                             &kEnableUpcaAddon2,
                             &kEnableUpcaAddon5,
                             &kEnableDataBarOmniExpanded,
                             &kEnableDataBarLimited,
                             &kDataBarToUpcEan})
      out.push_back(s);
    // Appends the buzzer and the seven prefix rows. Each ean13AddonMode call views the same static
    // array, so the two calls give one range.
    out.insert(out.end(), ean13AddonMode().begin(), ean13AddonMode().end());
    // The result is kept in `more` so that begin and end come from one object; these rows go last.
    const auto more = secondSetArea();
    out.insert(out.end(), more.begin(), more.end());
    // With the lists shown here, the vector holds 6 + 47 + 14 + 29 + 8 = 104 rows before
    // secondSetArea's rows.
    return out;
  }();
  // The span views the static vector's buffer, which lives until program exit since the const
  // vector is never changed.
  return rows;
}

}  // namespace veltrix::setting
