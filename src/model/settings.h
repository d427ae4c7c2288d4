// The settings table: one row per setting, holding everything the program says about it — its
// field, its value words and factory value per model set, the page control that edits it, its
// settings-report line and its configuration-sheet token. Every plain setting of the block has a
// row: the Scanner and Interface pages and the vibrator dialog, the Symbology page's switches and
// its parameter, 1D More, 2D Symbology and EAN 13 add-on mode dialogs, the 2D decode and image
// capture dialogs, the Output Sequence, Code Length, Code ID, Format Editing and Driver License
// Parsing pages' switches, the date and time stamp dialog and character substitution's code
// types. The factory defaults, the named-bit mask, the simple controls' fill, apply and reset, and
// the report's and the sheet's lines for them are made from the rows, so changing a caption, a
// word list, a default or a model gate is one edit here.
//
// What is not a plain mapping stays hand-written with its page, report or sheet, reading the
// rows' captions and words: enable rules across controls and which lines a scanning mode or an
// interface shows; the multi-bit group checkboxes (a symbology with its add-on variants, GS1
// DataBar); text and key-code fields (prefix, suffix, code IDs, substitution strings, PIN, device
// name); the code-length pairs; the format records and the editing format sheet; the output
// sequence slots; the image-capture regions; and GS1 Formatting's per-model captions. Field
// constants without a row are listed in values.cpp for the named-bit mask.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "model/block.h"
#include "model/models.h"
#include "model/values.h"

namespace veltrix::setting {

// How a stored value reads: a switch ("Enable"/"Disable"), an inverted switch (stored 0 reads
// "Enable"), a word of the setting's value list, a decimal number, or a decimal 16-bit number
// (little-endian, low byte in the field's byte: give the field as `wholeByte(at)`).
enum class Form : uint8_t { OnOff, Inverted, Words, Number, Number16 };

// The control that edits a setting on its page (or dialog).
enum class Control : uint8_t { None, Combo, Check, Number };

// Value words on the models of `on`; a later entry overrides an earlier one for its models.
struct WordsOn {
  const ValueList* words;
  ModelSet on = allModels();
};

// A factory value on the models of `on`; a later entry overrides an earlier one. A setting
// without entries (or a model none reaches) is 0 from the factory.
struct ValueOn {
  unsigned value;
  ModelSet on = allModels();
};
// The lists most rows name, written once: one factory value on every model, and one value list on
// every model (`.factory = kFactory<10>`, `.words = kWords<values::kBaudRate>`).
template <unsigned V>
inline constexpr ValueOn kFactory[] = {{V}};
template <const ValueList& L>
inline constexpr WordsOn kWords[] = {{&L}};
// The commonest factory value: 1 on every model.
inline constexpr const auto& kFactoryOne = kFactory<1>;
// The gate of a setting every model has.
inline constexpr ModelSet kEveryModel = allModels();

struct PageControl {
  Control kind = Control::None;
  const char* name = "";  // the control's name on its page, which scripts address it by
  const char* caption = "";
  // Combo: the items, when they read differently from the printed words (empty: those).
  std::span<const WordsOn> words{};
  int minimum = 0;  // Number
  int maximum = 0;
  int maxChars = 0;
  const char* unit = "";
};

struct ReportLine {
  const char* caption = nullptr;  // nullptr: no line of its own
  ModelSet gate = allModels();    // the models that show it
  const char* format = "%s";      // the value as the line shows it, "%s" for the word or number
  unsigned scale = 1;             // Number: the stored value times this
  int depth = 1;
  bool enable = false;  // the line reads "Enable <caption>" / "Disable <caption>"
};

struct SheetToken {
  int code = 0;  // 0: no token; else the first code (code + value for switches and words)
  const char* caption = nullptr;
  ModelSet gate = allModels();
  bool fixed = false;                // one code and caption whatever the value
  const ValueList* words = nullptr;  // the sheet's words, when they differ from the printed ones
};

struct Setting {
  Field field;
  Form form = Form::OnOff;
  std::span<const WordsOn> words{};  // Form::Words
  std::span<const ValueOn> factory{};
  PageControl page{};
  ReportLine report{};
  SheetToken sheet{};
};

// Where the value lies: its field's bits, or two whole bytes for a 16-bit number.
constexpr FieldExtent extent(const Setting& s) {
  if (s.form == Form::Number16) return {s.field.byte, 2, 0xFF};
  return {s.field.byte, 1, s.field.mask()};
}
// The largest value the setting's bytes hold.
constexpr unsigned maxValue(const Setting& s) {
  return s.form == Form::Number16 ? 0xFFFFu : s.field.maxValue();
}
// The value stored in the block, and storing one (only the setting's bits change).
unsigned stored(const Setting& s, const SettingsBlock& b);
void store(const Setting& s, SettingsBlock& b, unsigned value);

// The words a setting's value prints as on the model (the report and the sheet).
const ValueList& words(const Setting& s, int model);
// The words of its sheet token on the model.
const ValueList& sheetWords(const Setting& s, int model);
// The items of its page combo on the model.
const ValueList& pageWords(const Setting& s, int model);
// Its factory value on the model.
unsigned factoryValue(const Setting& s, int model);
// The value as its report line shows it on the model.
std::string reportValue(const Setting& s, int model, unsigned raw);

// Every row, area by area.
std::span<const Setting* const> all();

// ---- The scanner area.
extern const Setting kScanningMode;
extern const Setting kReadingRedundancy;
extern const Setting kReReadDelay;
extern const Setting kContinuousDecodingDelay;
extern const Setting kAimingTimeout;
extern const Setting kScanningTimeout;
extern const Setting kAutoPowerOffIgnoreScanningMode;
extern const Setting kAutoPowerOff;
extern const Setting kPowerSavingDuration;
extern const Setting kPagerBeepDuration;
extern const Setting kSameBarcode;
extern const Setting kMulticodeRedundancy;
extern const Setting kBeepFrequency;
extern const Setting kBeepLength;
extern const Setting kBeeperVolume;
extern const Setting kLowBatteryAlarm;
extern const Setting kGoodReadLed;
extern const Setting kGoodReadLedDuration;
extern const Setting kMemoryMode;
extern const Setting kMemoryModeDataDelay;
extern const Setting kCenteringWindow;
extern const Setting kCenteringLeft;
extern const Setting kCenteringRight;
extern const Setting kAutoSense;
extern const Setting kAutoSensePerformance;
extern const Setting kAutoSenseDetectBy;
extern const Setting kAutoSenseDetectionLevel;
extern const Setting kAutoSenseAutoPowerOn;
extern const Setting kReadNegativeBarcode;
extern const Setting kNoReadSupport;
extern const Setting kCcdAlwaysActive;
extern const Setting kTransmitBuffer;
extern const Setting kPicklistMode;
extern const Setting kHardwareReset;
extern const Setting kDeleteKeyFunction;
extern const Setting kDecodeNoWaitSending;
extern const Setting kLowLightEnhancement;
extern const Setting kGoodReadVibrator;
extern const Setting kVibratorDuration;

// The scanner-area rows in Scanner page order (the vibrator pair last: its dialog's).
std::span<const Setting* const> scannerArea();

// ---- The host interface area.
extern const Setting kCableAutoDetection;
extern const Setting kAlphabetsTransmission;
extern const Setting kCapitalLockType;
extern const Setting kAlphabetsLayout;
extern const Setting kAlternateComposing;
extern const Setting kDigitsTransmission;
extern const Setting kCapitalLockState;
extern const Setting kDigitsLayout;
extern const Setting kSpecialKeyboardFeature;
extern const Setting kUtf8Convert;
extern const Setting kControlCharacterOutput;
extern const Setting kLaptopSupport;
extern const Setting kKanjiTransmission;
extern const Setting kCharacterTransmitMode;
extern const Setting kInterCharacterDelay;
extern const Setting kInterFunctionDelay;
extern const Setting kBaudRate;
extern const Setting kDataBit;
extern const Setting kParity;
extern const Setting kStopBit;
extern const Setting kFlowControl;
extern const Setting kAckNakTimeout;
extern const Setting kAckNakErrorBeep;
extern const Setting kMarginTime;
extern const Setting kModuleTime;
extern const Setting kNormalState;
extern const Setting kBarState;
extern const Setting kAuthentication;
extern const Setting kDeviceNameBroadcasting;
extern const Setting kSniffMode;
extern const Setting kHidRole;
extern const Setting kTransmitSpeed;
extern const Setting kFastKeypad;
extern const Setting kSspMode;
extern const Setting kSppHardwareFlowControl;
extern const Setting kAutoReconnect;
extern const Setting kPollingInterval;
extern const Setting kSendDataTimeout;

// The host-interface rows in Interface page order.
std::span<const Setting* const> interfaceArea();

// ---- The symbology area: the Symbology page's switches and its own settings, and the options of
// the symbology parameter dialogs (the second set's in settings_symbology2d.cpp).
extern const Setting kCode39FullAscii;
extern const Setting kCode39TransmitStartStop;
extern const Setting kCode39Verify;
extern const Setting kCode39Transmit;
extern const Setting kCode39Asterisk;
extern const Setting kCode39Security;
extern const Setting kItalianPharmaTransmit;
extern const Setting kFrenchPharmaTransmit;
extern const Setting kDataBarCodeIdSelection;
extern const Setting kDataBarOmniCodeId;
extern const Setting kDataBarOmniApplicationId;
extern const Setting kDataBarOmniTransmit;
extern const Setting kDataBarLimitedCodeId;
extern const Setting kDataBarLimitedApplicationId;
extern const Setting kDataBarLimitedTransmit;
extern const Setting kDataBarExpandedCodeId;
extern const Setting kDataBarSecurity;
extern const Setting kEan8ToEan13;
extern const Setting kEan8Gtin13;
extern const Setting kEan8Transmit;
extern const Setting kEan13Isbn;
extern const Setting kEan13Issn;
extern const Setting kEan13Transmit;
extern const Setting kEan13Security;
extern const Setting kEan13AddonModeBuzzer;
extern const Setting kEan13AddonPrefix0;
extern const Setting kEan13AddonPrefix1;
extern const Setting kEan13AddonPrefix2;
extern const Setting kEan13AddonPrefix3;
extern const Setting kEan13AddonPrefix4;
extern const Setting kEan13AddonPrefix5;
extern const Setting kEan13AddonPrefix6;
extern const Setting kTelepenEncoding;
extern const Setting kIndustrial25StartStop;
extern const Setting kIndustrial25Verify;
extern const Setting kIndustrial25Transmit;
extern const Setting kInterleaved25StartStop;
extern const Setting kInterleaved25Verify;
extern const Setting kInterleaved25VerifySecondSet;
extern const Setting kInterleaved25Transmit;
extern const Setting kInterleaved25ToEan13;
extern const Setting kMatrix25StartStop;
extern const Setting kMatrix25Verify;
extern const Setting kMatrix25Transmit;
extern const Setting kCode25Security;
extern const Setting kCodabarStartStop;
extern const Setting kCodabarTransmitStartStop;
extern const Setting kCodabarClsi;
extern const Setting kCodabarSecurity;
extern const Setting kUpceToUpca;
extern const Setting kUpceTransmit;
extern const Setting kUpceSystemNumberTransmit;
extern const Setting kUpceSystemNumber;
extern const Setting kUpcaToEan13;
extern const Setting kUpcaTransmit;
extern const Setting kUpcaSystemNumberTransmit;
extern const Setting kMsiVerification;
extern const Setting kMsiTransmission;
extern const Setting kPlesseyUk;
extern const Setting kPlesseyTransmit;
extern const Setting kGs1128TransmitCodeId;
extern const Setting kCode128Security;
extern const Setting kCode128SecurityHigh;
extern const Setting kCode128IgnoreFnc4;
extern const Setting kIsbtConcatenationFirstSet;
extern const Setting kIsbtConcatenationSecondSet;
extern const Setting kIsbtConcatenationRedundancy;
extern const Setting kCode11VerifyFirstSet;
extern const Setting kCode11TransmitFirstSet;
extern const Setting kCode11Security;
extern const Setting kCode11VerifySecondSet;
extern const Setting kCode11TransmitSecondSet;
extern const Setting kUpcCompositeMode;
extern const Setting kUsPostalTransmit;
extern const Setting kUkPostalTransmit;
extern const Setting kMacroPdfMode;
extern const Setting kMacroPdfControlHeader;
extern const Setting kPdfEscapeCharacters;
extern const Setting kDataMatrixMirror;
extern const Setting kDataMatrixInverse;
extern const Setting kQrMirror;
extern const Setting kQrInverse;
extern const Setting kAztecMirror;
extern const Setting kAztecInverse;
extern const Setting kLetterCase;
extern const Setting kAddonSecurityLevel;
extern const Setting kAddSerial;
// The symbology switches: the page's checkboxes, the add-on and GS1 DataBar kinds.
extern const Setting kEnableCode39;
extern const Setting kEnableItalianPharmacode;
extern const Setting kEnableFrenchPharmacode;
extern const Setting kEnableIndustrial25;
extern const Setting kEnableInterleaved25;
extern const Setting kEnableMatrix25;
extern const Setting kEnableCodabar;
extern const Setting kEnableCode93;
extern const Setting kEnableCode128;
extern const Setting kEnableGs1128;
extern const Setting kEnableMsi;
extern const Setting kEnablePlessey;
extern const Setting kEnableTelepen;
extern const Setting kEnableIsbt128;
extern const Setting kEnableUpceNoAddon;
extern const Setting kEnableUpceAddon2;
extern const Setting kEnableUpceAddon5;
extern const Setting kEnableEan8NoAddon;
extern const Setting kEnableEan8Addon2;
extern const Setting kEnableEan8Addon5;
extern const Setting kEnableEan13NoAddon;
extern const Setting kEnableEan13Addon2;
extern const Setting kEnableEan13Addon5;
extern const Setting kEnableUpcaNoAddon;
extern const Setting kEnableUpcaAddon2;
extern const Setting kEnableUpcaAddon5;
extern const Setting kEnableDataBarOmniExpanded;
extern const Setting kEnableDataBarLimited;
extern const Setting kEnableCode11FirstSet;
extern const Setting kEnableTriopticFirstSet;
extern const Setting kEnableUccCoupon;
extern const Setting kEnableTriopticSecondSet;
extern const Setting kEnableCode11SecondSet;
extern const Setting kEnableCompositeCcAb;
extern const Setting kEnableCompositeCcC;
extern const Setting kEnableCompositeTlc39;
extern const Setting kEnableChinese25;
extern const Setting kEnableUsPostnet;
extern const Setting kEnableUsPlanet;
extern const Setting kEnableUkPostal;
extern const Setting kEnableJapanPostal;
extern const Setting kEnableAustralianPostal;
extern const Setting kEnableDutchPostal;
extern const Setting kEnableUsps4cb;
extern const Setting kEnableUpuFics;
extern const Setting kEnablePdf417;
extern const Setting kEnableMicroPdf417;
extern const Setting kEnableDataMatrix;
extern const Setting kEnableMaxicode;
extern const Setting kEnableQrCode;
extern const Setting kEnableMicroQr;
extern const Setting kEnableAztec;
extern const Setting kEnableHanXin;
extern const Setting kDataBarToUpcEan;
extern const Setting kCompositeEmulation;

// A symbology switch's first sheet code, which follows from its bit: two codes a bit, sixteen a
// byte.
constexpr int switchCode(Field f) {
  if (f.byte >= 512) return 102000 + 16 * (f.byte - 512) + 2 * f.firstBit;
  return 100300 + 16 * (f.byte - 7) + 2 * f.firstBit;
}
// The rows of the second symbology set (the 1D More and 2D Symbology dialogs).
std::span<const Setting* const> secondSetArea();
// The EAN 13 add-on mode's buzzer and prefixes, in the dialog's order.
std::span<const Setting* const> ean13AddonMode();
// The rows of the Code 39 dialog, in its order.
std::span<const Setting* const> code39Dialog();
// Every symbology-area row, dialog by dialog.
std::span<const Setting* const> symbologyArea();

// ---- The 2D imager area.
extern const Setting kDecodingAutoexposure;
extern const Setting kDecodingIllumination;
extern const Setting kDecodingAimingPattern;
extern const Setting kMobilePhoneMode;
extern const Setting kFixedExposure;
extern const Setting kFixedGain;
extern const Setting kIlluminationBrightness;
extern const Setting kCaptureAutoexposure;
extern const Setting kCaptureIllumination;
extern const Setting kIlluminationBank;
extern const Setting kGainExposurePriority;
extern const Setting kFuzzy1D;
extern const Setting kImageCropping;
extern const Setting kResolution;
extern const Setting kEnhancement;
extern const Setting kImageFileFormat;
extern const Setting kImageBitsPerPixel;
extern const Setting kImageBrightness;
extern const Setting kCaptureTimeout;
extern const Setting kPreviewImageSize;
extern const Setting kJpegQuality;
extern const Setting kSignatureJpegQuality;
extern const Setting kVideoFrameSize;
extern const Setting kCropTop;
extern const Setting kCropLeft;
extern const Setting kCropBottom;
extern const Setting kCropRight;
extern const Setting kJpegTargetSize;
extern const Setting kSignatureWidth;
extern const Setting kSignatureHeight;

// The 2D imager rows: the decode-only imagers' panel first, then the capture imager's own.
std::span<const Setting* const> imagerArea();

// ---- The data output area.
extern const Setting kOutputSequence;
extern const Setting kAimCodeIdFirstSet;
extern const Setting kAimCodeIdSecondSet;
extern const Setting kDataExclusive;
extern const Setting kEnableFormat1;
extern const Setting kEnableFormat2;
extern const Setting kEnableFormat3;
extern const Setting kEnableFormat4;
extern const Setting kEnableFormat5;
extern const Setting kTimeStamp;
extern const Setting kDateTimeSeparator;
extern const Setting kYearOutput;
extern const Setting kYearFormat;
extern const Setting kMonthOutput;
extern const Setting kDayOutput;
extern const Setting kDateSeparator;
extern const Setting kDateStyle;
extern const Setting kHourOutput;
extern const Setting kMinuteOutput;
extern const Setting kSecondOutput;
extern const Setting kTimeSeparator;
extern const Setting kDriverLicenseParsing;
extern const Setting kCheckFileType;

// The model's "AIM Code ID" row, or nullptr when it has no such switch.
const Setting* aimCodeIdFor(int model);
// "Enable Format 1" to 5.
std::span<const Setting* const> formatEnables();
// The date and time stamp's output switches, date first.
std::span<const Setting* const> stampOutputs();
// Its three separators (a character each, 0 for none): date/time, date, time.
std::span<const Setting* const> stampSeparators();
// The Code Length page's switches, in block order (Trioptic Code 39 and Code 11 twice: their
// first-set and second-set bits).
std::span<const Setting* const> codeLengthArea();
// The row a page control edits on the model: of the rows with that control name, the one the
// model reports, else the last (a second-set bit stands in on the models that have neither).
const Setting& pageRow(std::span<const Setting* const> rows, std::string_view name, int model);
// Character substitution's applicable code types, first set then second set.
std::span<const Setting* const> substitutionArea();
// Every data-output row: output sequence, code length, code ID, format editing, date and time
// stamp, driver licence parsing.
std::span<const Setting* const> formatArea();

}  // namespace veltrix::setting
