// Output sequence, code lengths, code identifiers, data editing, time stamp, driver-licence
// parsing and 2D decode groups of the configuration sheet.
#include <cstdio>
#include <vector>

#include "model/caps.h"
#include "model/format_record.h"
#include "sheet/config_sheet.h"
#include "sheet/config_sheet_items.h"
#include "sheet/config_sheet_tokens.h"

namespace veltrix::sheet::detail {

namespace {

namespace f = field;
namespace w = values;
namespace st = setting;

// Formats one integer into a 96-byte buffer; snprintf cuts anything longer, so it is used only for
// short captions and for six-digit codes ("%6d").
std::string printf1(const char* format, int n) {
  char buf[96];
  std::snprintf(buf, sizeof buf, format, n);
  return buf;
}

// ---------------------------------------------------------------- output sequence

// Written when the mode differs, and in "Enforce" and "Apply" also when only the entries do.
// In "Ignore" the slots are inactive (the page disables them): nothing is printed for them.
std::string outputSequence(const Ctx& c) {
  // The entries are compared as the 20 bytes that start at byte 36 of the block.
  constexpr std::size_t kSlots = 36, kSlotBytes = 20;
  const st::Setting& row = st::kOutputSequence;
  const unsigned mode = c.v(row.field);
  // Nothing is printed when the mode is unchanged and either the mode is 0 or those 20 bytes match
  // the defaults. For example, mode 2 unchanged with edited entries still prints the mode token
  // and the entries.
  if (!c.differs(row.field) && (mode == 0 || !c.differsBytes(kSlots, kSlotBytes))) return {};
  // The mode selects the code: the row's code plus the mode value, with the row's word for that
  // mode filling the caption.
  std::string out = token(row.sheet.code + static_cast<int>(mode), row.sheet.caption,
                          st::sheetWords(row, c.model).word(mode));
  // Mode 0 is written as its mode token only; its slots are not printed.
  if (mode == 0) return out;
  out += "100650<Edit Output Sequence>";
  // Five slots. A slot whose first byte is 0 is empty and is skipped. Each written slot gives its
  // first byte as hex, two BCD bytes as two-digit decimals and its fourth byte as hex, then two
  // "F" entries.
  for (int k = 0; k < 5; ++k) {
    const uint16_t at = f::outputSlotAt(k);
    if (c.cur[at] == 0) continue;
    out += hexEntry(c.cur[at]);
    out += twoDigitEntry(fromBcdByte(c.cur[at + 1u]));
    out += twoDigitEntry(fromBcdByte(c.cur[at + 2u]));
    out += hexEntry(c.cur[at + 3u]);
    out += "109915<F>109915<F>";
  }
  // The entries are closed with the Validate token, even when every slot was empty.
  return out + kValidateToken;
}

// ---------------------------------------------------------------- code identifiers

// Setup code and caption of each code-ID field, by its first byte.
struct CodeIdToken {
  uint16_t at;
  int code;
  const char* caption;
};
// Keyed by the field's first byte, so the same caption can appear twice: "<Trioptic Code 39>" at
// bytes 489 and 586 prints under 101484 and 102566.
constexpr CodeIdToken kCodeIdTokens[] = {
    {103, 101450, "<Code 39>"},
    {105, 101451, "<Italian Pharma>"},
    {107, 101452, "<French Pharma>"},
    {109, 101453, "<Industrial 25>"},
    {111, 101454, "<Interleaved 25>"},
    {113, 101455, "<Matrix 25>"},
    {115, 101456, "<Codabar>"},
    {117, 101457, "<Code 93>"},
    {119, 101458, "<Code 128>"},
    {121, 101459, "<UPCE>"},
    {123, 101460, "<EAN 8>"},
    {125, 101461, "<EAN 13>"},
    {127, 101462, "<UPCA>"},
    {129, 101463, "<MSI>"},
    {131, 101464, "<Plessey>"},
    {133, 101465, "<Telepen>"},
    {135, 101466, "<ISBT 128>"},
    {489, 101484, "<Trioptic Code 39>"},
    {164, 101499, "<Code 11>"},
    {584, 102565, "<UCC Coupon Extende>"},
    {586, 102566, "<Trioptic Code 39>"},
    {588, 102567, "<Code 11>"},
    {590, 102568, "<Composite CC-A/B>"},
    {592, 102569, "<Composite CC-C>"},
    {594, 102570, "<Composite TLC-39>"},
    {596, 102571, "<Chinese 25>"},
    {598, 102572, "<US Postnet>"},
    {600, 102573, "<US Planet>"},
    {602, 102574, "<UK Postal>"},
    {604, 102575, "<Japan Postal>"},
    {606, 102576, "<Australian Postal>"},
    {608, 102577, "<Dutch Postal>"},
    {610, 102578, "<USPS 4CB>"},
    {612, 102579, "<UPU FICS Postal>"},
    {614, 102580, "<PDF417>"},
    {616, 102581, "<MicroPDF417>"},
    {618, 102582, "<Data Matrix>"},
    {620, 102583, "<Maxicode>"},
    {622, 102584, "<QR Code>"},
    {624, 102585, "<MicroQR>"},
    {626, 102586, "<Aztec>"},
    {628, 102587, "<IATA>"},
    {630, 102588, "<Macro PDF417>"},
    {632, 102589, "<Macro MicroPDF417>"},
    {634, 102590, "<HanXin>"},
};

// Linear search returning the first row with that byte, or nullptr. A code-ID field without a row
// here is skipped silently by codeIds.
const CodeIdToken* codeIdToken(uint16_t at) {
  for (const auto& t : kCodeIdTokens)
    if (t.at == at) return &t;
  return nullptr;
}

// The set and the identifiers, after the AIM switch.
std::string codeIds(const Ctx& c) {
  // A set token is written only for sets 1 to 5, at kCodeIdSet plus the set number; any other
  // value writes no set token.
  std::string out;
  if (c.doc.codeIdSet >= 1 && c.doc.codeIdSet <= 5)
    out += token(code::kCodeIdSet + c.doc.codeIdSet, printf1("<Set %d>", c.doc.codeIdSet));
  for (const NamedText& t : codeIdFields()) {
    // A field is printed only if it belongs to the model and any of its bytes differ. The whole
    // field is then written, not just the changed bytes.
    if (!t.models.contains(c.model) || !c.differsBytes(t.text.at, t.text.length)) continue;
    if (const CodeIdToken* tok = codeIdToken(t.text.at))
      out += textEntry(tok->code, tok->caption, c.bytes(t.text.at, t.text.length), c.keyCodes);
  }
  return out;
}

// ---------------------------------------------------------------- data editing

std::string substitutionSets(const Ctx& c) {
  // The three sets take codes 101233 to 101235, captioned "<Set 1>" to "<Set 3>".
  std::string out;
  for (int k = 0; k < 3; ++k) {
    const TextField t = f::substitutionSet(k);
    if (!c.differsBytes(t.at, t.length)) continue;
    out += textEntry(101233 + k, printf1("<Set %d>", k + 1), c.bytes(t.at, t.length), c.keyCodes);
  }
  return out;
}

// The two AIM rows come first so the set and identifiers follow the AIM switch on the sheet.
const Item kCodeIds[] = {
    settingItem(st::kAimCodeIdFirstSet),
    settingItem(st::kAimCodeIdSecondSet),
    customItem(codeIds),
};

const Item kDataEditing[] = {
    settingItem(st::kDataExclusive), settingItem(st::kEnableFormat1),
    settingItem(st::kEnableFormat2), settingItem(st::kEnableFormat3),
    settingItem(st::kEnableFormat4), settingItem(st::kEnableFormat5),
};

// ---------------------------------------------------------------- format editing

// "No" tokens of removed code types: 101500 up in steps of 2, skipping the block of the
// length, matching and field codes (101560-101605).
int noCodeTypeCode(int index) {
  // Example: index 29 gives 101558, and index 30 gives 101606, which jumps past 101560 to 101605.
  return index < 30 ? 101500 + 2 * index : 101606 + 2 * (index - 30);
}
// The field separation direction has no code in the code lists; 101586 + direction (From
// Head, From Tail) lies between the field-5 codes (101582-101585) and "Start" (101589).
constexpr int kFieldSeparationCode = 101586;
// Additional fields 1-5 have no code in the code lists either; 101597-101601 follow the
// "Total Fields" codes (101591-101596).
constexpr int kAdditionalFieldCode = 101597;

// A format as printed against its default; a block without extensions reads them as 0.
struct Format {
  // Held by reference, so a Format must not outlive the Ctx it was built from.
  const Ctx& c;
  int k;
  // Whether the block holds this format's extension. Without it the extension bytes load as 0.
  bool extIn;
  format::FormatRecord cur, def;
  Format(const Ctx& ctx, int index)
      : c(ctx),
        k(index),
        extIn(format::hasExtension(index, ctx.length)),
        cur(format::FormatRecord::load(ctx.cur, index, ctx.length)),
        def(format::FormatRecord::load(ctx.def, index, ctx.length)) {}
  // Byte offset of format k's record in the block. recDiffers adds its offset argument to this.
  std::size_t rec() const { return format::recordAt(k); }
  bool recDiffers(int at, int n) const {
    return c.differsBytes(rec() + static_cast<std::size_t>(at), static_cast<std::size_t>(n));
  }
  // Code types whose bit lies at record byte 100 or later live in the extension, so they count
  // only when the extension is present.
  bool usable(const FormatCodeTypeBit& t) const {
    return t.models.contains(c.model) && (t.recordByte < 100 || extIn);
  }
};

std::string applicableConditions(const Format& fm) {
  const Ctx& c = fm.c;
  std::string out;
  bool typesDiffer = false, anyKept = false;
  std::string removed;
  const auto types = formatCodeTypes();
  // The index i picks the "No" code, so a skipped type still uses up its code number. The codes
  // stay fixed for each position in formatCodeTypes.
  for (std::size_t i = 0; i < types.size(); ++i) {
    const auto& t = types[i];
    if (!fm.usable(t)) continue;
    const bool now = fm.cur.codeType(t);
    typesDiffer = typesDiffer || now != fm.def.codeType(t);
    anyKept = anyKept || now;
    if (!now)
      removed += token(noCodeTypeCode(static_cast<int>(i)), std::string("<No ") + t.name + ">");
  }
  // If any type changed, the whole set is restated. When at least one type is kept, "Apply to All"
  // is written followed by a "No" token for every removed type, even one removed by default. When
  // none are kept, "Clear All" alone is written.
  if (typesDiffer)
    out = anyKept ? token(code::kApplyToAll, "<Apply to All>") + removed
                  : token(code::kClearAll, "<Clear All>");
  // Length limits and the match location are each written only when they differ. The matching
  // string is written when any of its record bytes differ.
  if (fm.cur.minLength() != fm.def.minLength())
    out += decimalEntry(101560, "<Min Length>", fm.cur.minLength());
  if (fm.cur.maxLength() != fm.def.maxLength())
    out += decimalEntry(101561, "<Max Length>", fm.cur.maxLength());
  if (fm.recDiffers(format::kMatchString, format::kMatchBytes))
    out += textEntry(101562, "<Matching String>",
                     c.bytes(fm.rec() + format::kMatchString, format::kMatchBytes), c.keyCodes);
  if (fm.cur.matchLocation() != fm.def.matchLocation())
    out += decimalEntry(101563, "<Matching String Loc>", fm.cur.matchLocation());
  return out;
}

std::string fieldSettings(const Format& fm) {
  const Ctx& c = fm.c;
  const format::FormatRecord &cur = fm.cur, &def = fm.def;
  std::string out;
  // The count is part of the code; for example, 3 fields gives 101593.
  if (cur.fieldCount() != def.fieldCount())
    out += token(101590 + static_cast<int>(cur.fieldCount()), "<Total Fields>");
  // The pause time is never printed for models in caps::keyboardTableDownload, even when it
  // differs.
  if (cur.pauseSeconds() != def.pauseSeconds() && !caps::keyboardTableDownload.contains(c.model))
    out += decimalEntry(101604, "<Pause Field Time>", cur.pauseSeconds());
  // Written when the switch changes or, with the switch on, when the length changes. Switching it
  // off writes length 0.
  const bool same = cur.sameLengthForAll();
  if (same != def.sameLengthForAll() || (same && cur.sameLength() != def.sameLength()))
    out += decimalEntry(101603, "<Fields Same Length>", same ? cur.sameLength() : 0);
  // Direction 0 (From Head) gives 101586, and 1 (From Tail) gives 101587.
  if (cur.fromTail() != def.fromTail()) {
    const unsigned dir = cur.fromTail() ? 1 : 0;
    out += token(kFieldSeparationCode + static_cast<int>(dir), "<Field Separation: %s>",
                 w::kFieldDirection.word(dir));
  }
  // Field j uses four codes from 101566 + 4(j-1): length, terminator string, Discard, Include. For
  // j = 2 these are 101570 to 101573. A field is reprinted when its definition byte, its
  // terminator bytes or its length's high byte in the extension differ.
  for (int j = 1; j <= format::kDefinedFields; ++j) {
    const int definition = format::fieldDefinition(j);
    const bool extDiffers =
        cur.extension[format::fieldLengthHigh(j)] != def.extension[format::fieldLengthHigh(j)];
    if (!fm.recDiffers(definition, 1 + format::kTerminatorBytes) && !extDiffers) continue;
    const unsigned length = cur.fieldLength(j);
    const int base = 101566 + 4 * (j - 1);
    // A length of 0 means the field ends at its terminator string, so the string and the include
    // choice are printed instead of a length.
    if (length > 0) {
      out += decimalEntry(base, printf1("<Field %d Length>", j), length);
    } else {
      out += textEntry(base + 1, printf1("<Field %d T.String>", j),
                       c.bytes(fm.rec() + static_cast<std::size_t>(format::fieldTerminator(j)),
                               format::kTerminatorBytes),
                       c.keyCodes);
      const bool include = cur.includeTerminator(j);
      out += token(base + 2 + (include ? 1 : 0), "<%s T.String>", include ? "Include" : "Discard");
    }
  }
  // Additional fields 1 to 5 map to 101597 to 101601, each printed when its own bytes differ.
  for (int i = 1; i <= format::kAdditionalFields; ++i)
    if (fm.recDiffers(format::additionalAt(i), format::kAdditionalBytes))
      out += textEntry(kAdditionalFieldCode + i - 1, printf1("<Additional %d>", i),
                       c.bytes(fm.rec() + static_cast<std::size_t>(format::additionalAt(i)),
                               format::kAdditionalBytes),
                       c.keyCodes);
  // Only the first kSequenceItems/2 bytes from kSequence are compared. When they differ, every
  // item is rewritten between Start and End.
  if (fm.recDiffers(format::kSequence, format::kSequenceItems / 2)) {
    out += "101589<Start>";
    for (uint8_t item : cur.sequence()) {
      // Items 0 to 6 print as fields and items 7 to 11 as additional fields 1 to 5, each at 109900
      // + item; item 8 gives 109908 "<Additional Field 2>". Pause and Null have fixed tokens. Any
      // other item value is dropped.
      if (item <= 6)
        out += printf1("%6d", 109900 + item) + printf1("<Field %d>", item);
      else if (item <= 11)
        out += printf1("%6d", 109900 + item) + printf1("<Additional Field %d>", item - 6);
      else if (item == format::kItemPause)
        out += "109912<Pause>";
      else if (item == format::kItemNull)
        out += "109913<Null>";
    }
    out += "109994<End>";
  }
  return out;
}

// Only enabled formats are considered. A format is printed when its record differs or, if it has
// an extension, the extension differs.
void formatGroups(const Ctx& c, std::vector<Group>& out) {
  for (int k = 0; k < 5; ++k) {
    if (!c.on(f::formatEnable(k))) continue;
    const Format fm(c, k);
    const bool differs =
        c.differsBytes(fm.rec(), format::kRecordSize) ||
        (fm.extIn && c.differsBytes(format::extensionAt(k), format::kExtensionSize));
    if (!differs) continue;
    // Each group opens with the Select Format token (kSelectFormat + k), and the sub-headers
    // follow only when they have tokens. A format whose changed bytes map to no token still gets a
    // group holding just the select token.
    Group g{printf1("\r\nEditing Format %d Settings\r\n", k + 1),
            printf1("%6d", code::kSelectFormat + k) + printf1("<Select Format %d>\r\n", k + 1)};
    const std::string conditions = applicableConditions(fm);
    if (!conditions.empty()) g.body += header("Applicable Conditions Settings") + conditions;
    const std::string fields = fieldSettings(fm);
    if (!fields.empty()) g.body += header("Fields Settings") + fields;
    out.push_back(std::move(g));
  }
}

// ---------------------------------------------------------------- date and time stamp

bool stampAdded(const Ctx& c) { return c.v(f::kTimeStamp) != 0; }
// A stamp separator is written as a character entry.
constexpr Item separatorItem(const st::Setting& s) {
  // Separators are gated by the row's own model set and, like the date and time switches, print
  // only while the time stamp is added.
  return hexCharItem(s.field, s.sheet.code, s.sheet.caption, s.sheet.gate, stampAdded);
}
// The output switches have no codes in the code lists; they take 101322-101333, the free run
// between "Date Style" and the add-on mode codes, in block order.
const Item kDateTime[] = {
    settingItem(st::kTimeStamp),
    separatorItem(st::kDateTimeSeparator),
    settingItem(st::kYearOutput, stampAdded),
    settingItem(st::kMonthOutput, stampAdded),
    settingItem(st::kDayOutput, stampAdded),
    settingItem(st::kDateStyle, stampAdded),
    separatorItem(st::kDateSeparator),
    settingItem(st::kYearFormat,
                [](const Ctx& c) { return stampAdded(c) && c.on(st::kYearOutput.field); }),
    settingItem(st::kHourOutput, stampAdded),
    settingItem(st::kMinuteOutput, stampAdded),
    settingItem(st::kSecondOutput, stampAdded),
    separatorItem(st::kTimeSeparator),
};

// ---------------------------------------------------------------- driver licence

std::string licenceSequence(const Ctx& c) {
  // Any change rewrites the whole sequence after a Clear token, because the scanner's list is
  // replaced rather than patched.
  if (!c.differsBytes(f::kLicenceSequenceAt, f::kLicenceSequenceLength)) return {};
  std::string out = "103002<Clear Transmission Sequence Fields>\r\n";
  for (int i = 0; i < f::kLicenceSequenceLength; ++i) {
    const unsigned item = c.cur[f::kLicenceSequenceAt + static_cast<std::size_t>(i)];
    if (item == 0) continue;  // gaps are closed, as the page loads them
    // Each item prints at 103010 + item. For example, 120 gives 103130 "<Separator 3>", and 125
    // gives 103135 "<Additional 3>". Items with no name fall back to "<Item n>".
    const int code = 103010 + static_cast<int>(item);
    if (item >= 123 && item <= 127)
      out += token(code, printf1("<Additional %d>", static_cast<int>(item) - 122));
    else if (item >= 118 && item <= 122)
      out += token(code, printf1("<Separator %d>", static_cast<int>(item) - 117));
    else if (const char* name = licenceElementName(item))
      out += token(code, "<%s>", name);
    else
      out += token(code, printf1("<Item %d>", static_cast<int>(item)));
  }
  return out;
}

// Five one-byte separators use 103138 to 103142, and five additional texts use 103143 to 103147.
// Each is compared and printed on its own.
std::string licenceFields(const Ctx& c) {
  std::string out;
  for (int k = 0; k < 5; ++k) {
    const std::size_t at = f::kLicenceSeparatorsAt + static_cast<std::size_t>(k);
    if (c.differsBytes(at, 1))
      out += textEntry(103138 + k, printf1("<Separator %d>", k + 1), c.bytes(at, 1), c.keyCodes);
  }
  for (int k = 0; k < 5; ++k) {
    const TextField t = f::licenceAdditional(k);
    if (c.differsBytes(t.at, t.length))
      out += textEntry(103143 + k, printf1("<Additional %d>", k + 1), c.bytes(t.at, t.length),
                       c.keyCodes);
  }
  return out;
}

// The transmission sequence follows the parsing switch and the file-type check, so it is read
// after parsing is set.
const Item kLicence[] = {
    settingItem(st::kDriverLicenseParsing),
    settingItem(st::kCheckFileType),
    customItem(licenceSequence),
};

// ---------------------------------------------------------------- 2D decode

bool previewOn(const Ctx& c) { return c.on(f::kPreviewBeforeCapture); }
// Gate for the four crop edges: they are printed only while image cropping is on.
bool croppingOn(const Ctx& c) { return c.on(f::kImageCropping); }
// The JPEG option chooses which of the quality and target-size rows can print: quality when the
// option is on, target size when it is off. Only one of them appears.
const Item kDecode2D[] = {
    settingItem(setting::kFixedExposure),
    settingItem(setting::kFixedGain),
    settingItem(setting::kIlluminationBank),
    settingItem(setting::kCaptureIllumination),
    settingItem(setting::kCaptureAutoexposure),
    settingItem(setting::kDecodingAutoexposure),
    settingItem(setting::kDecodingIllumination),
    settingItem(setting::kDecodingAimingPattern),
    settingItem(setting::kMobilePhoneMode),
    settingItem(setting::kIlluminationBrightness),
    settingItem(setting::kLowLightEnhancement),
    // Image mode of RX15.
    settingItem(setting::kImageBitsPerPixel),
    settingItem(setting::kResolution),
    settingItem(setting::kEnhancement),
    settingItem(setting::kImageFileFormat),
    settingItem(setting::kImageBrightness),
    onOffItem(f::kCaptureAimingPattern, 102144, "<%s Image Capture Aiming Pattern>",
              caps::imageCapture),
    settingItem(setting::kCaptureTimeout),
    settingItem(setting::kGainExposurePriority),
    onOffItem(f::kPreviewBeforeCapture, 102184, "<%s Preview before Image Capture>",
              caps::imageCapture),
    settingItem(setting::kPreviewImageSize, previewOn),
    valueItem(f::kJpegImageOption, 102146, "<JPEG %s Selector>", w::kJpegImageOption,
              caps::imageCapture),
    settingItem(setting::kJpegQuality, [](const Ctx& c) { return c.on(f::kJpegImageOption); }),
    settingItem(setting::kJpegTargetSize, [](const Ctx& c) { return !c.on(f::kJpegImageOption); }),
    settingItem(setting::kImageCropping),
    settingItem(setting::kCropTop, croppingOn),
    settingItem(setting::kCropLeft, croppingOn),
    settingItem(setting::kCropBottom, croppingOn),
    settingItem(setting::kCropRight, croppingOn),
    // Decode and signature modes of RX15.
    settingItem(setting::kFuzzy1D),
    settingItem(setting::kSignatureWidth),
    settingItem(setting::kSignatureHeight),
    valueItem(f::kSignatureFileFormat, 102172, "<Signature Format %s>", w::kImageFileFormat,
              caps::imageCapture),
    valueItem(f::kSignatureBitsPerPixel, 102180, "<Signature %s BPP>", w::kBitsPerPixel,
              caps::imageCapture),
    settingItem(setting::kSignatureJpegQuality),
    settingItem(setting::kVideoFrameSize),
};

}  // namespace

// Appends the data-side groups in sheet order. A group is pushed even when its body is empty.
void dataGroups(const Ctx& c, std::vector<Group>& out) {
  out.push_back({header("Output Sequence Settings"), outputSequence(c)});
  // Built once on the first call from the settings table's code-length area, then reused by later
  // calls.
  static const std::vector<Item> lengths = settingItems(st::codeLengthArea());
  out.push_back({header("Code Length Settings"), emitAll(c, lengths)});
  out.push_back({header("Code ID Settings"), emitAll(c, kCodeIds)});
  static const std::vector<Item> substitution = settingItems(st::substitutionArea());
  out.push_back({header("Character Substitution Applicable Code Types"),
                 substitutionSets(c) + emitAll(c, substitution)});
  out.push_back({header("Data Editing Settings"), emitAll(c, kDataEditing)});
  // Format groups come between data editing and the time stamp. Each one is already complete with
  // its own header and select token.
  formatGroups(c, out);
  if (caps::dateTimeStamp.contains(c.model))
    out.push_back({header("Date & Time Stamp"), emitAll(c, kDateTime)});
  // The licence groups need both the extended block and a model in caps::driverLicence.
  if (c.doc.extendedBlock && caps::driverLicence.contains(c.model)) {
    out.push_back(
        {header("Transmission Sequence Settings of Driver License Parsing"), emitAll(c, kLicence)});
    out.push_back({header("Field Settings of Driver License Parsing"), licenceFields(c)});
  }
  out.push_back({header("2D Decode Settings"), emitAll(c, kDecode2D)});
}

}  // namespace veltrix::sheet::detail
