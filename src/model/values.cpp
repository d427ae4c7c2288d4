/*
 * Translates numeric setting values read from a settings block into display words, and publishes
 * the fixed tables that describe symbology enables, code-id text fields, code-type codes, licence
 * element names and format-record bit positions. Each ValueList wraps one of the static value/word
 * arrays below; find scans it, and word falls back to the number's decimal text when no pair
 * matches. The symbology tables tag each row with the ModelSet it applies to, and some labels
 * appear twice with different sets. namedBits ORs the extents of every named field into one
 * bitmap, taking them from this file's tables, the settings registry and the indexed field
 * families.
 */
#include "model/values.h"

#include <iterator>

#include "model/caps.h"
#include "model/settings.h"

namespace veltrix {

// Scans items_ in order and returns the word of the first pair whose value matches, or nullptr
// when none does. Duplicate values are not rejected, so only the earliest pair for a value can
// ever be found. The returned pointers come from string literals, so they stay valid for the whole
// program.
const char* ValueList::find(unsigned value) const {
  for (const auto& item : items_)
    if (item.value == value) return item.word;
  return nullptr;
}

// Never fails on an unknown value: unmapped values become their decimal text. For example,
// kResolution has no pair for 2, so word(2) yields "2" while word(1) yields "376x240". A caller
// cannot tell a real word from a fallback number except by calling find first.
std::string ValueList::word(unsigned value) const {
  const char* w = find(value);
  return w ? std::string(w) : std::to_string(value);
}

// Both helpers take a stored value directly instead of going through a table. onOff is for plain
// booleans. onOffInverted treats any non-zero value as "Disable", so 2 gives "Disable" here,
// whereas kOnOffInverted.word(2) gives "2" because its table only has 0 and 1.
const char* onOff(bool on) { return on ? "Enable" : "Disable"; }
const char* onOffInverted(unsigned stored) { return stored ? "Disable" : "Enable"; }

namespace values {
namespace {
// These two-entry tables back kOnOff, kOnOffInverted and kLowBatteryAlarm. The inverted one swaps
// the words for fields whose stored 0 reads as enabled.
constexpr ValueWord onOffWords[] = {{0, "Disable"}, {1, "Enable"}};
constexpr ValueWord onOffInvertedWords[] = {{0, "Enable"}, {1, "Disable"}};

// Each table below pairs a stored value with a display word. Values need not start at 0 or be
// contiguous, and words may repeat, so the tables only work from value to word. Any value missing
// from a table prints as its number through ValueList::word.
constexpr ValueWord scanningMode[] = {
    {0, "Auto Off"},  {1, "Continuous"},    {2, "Auto Power Off"}, {3, "Alternate"},
    {4, "Momentary"}, {5, "Repeat"},        {6, "Laser"},          {7, "Testing"},
    {8, "Aiming"},    {9, "Multi Barcode"}, {10, "Presentation"},  {11, "Multicode"}};
constexpr ValueWord reReadDelay[] = {{0, "0.1 sec"}, {1, "0.2 sec"}, {2, "0.4 sec"}, {3, "0.8 sec"},
                                     {4, "1 sec"},   {5, "2 sec"},   {6, "3 sec"},   {7, "5 sec"}};
constexpr ValueWord continuousDecodingDelay[] = {
    {0, "None"}, {1, "0.5 sec"}, {2, "1 sec"}, {3, "2 sec"}};
constexpr ValueWord memoryModeDataDelay[] = {{0, "None"},  {1, "250 ms"}, {2, "500 ms"},
                                             {3, "1 sec"}, {4, "2 sec"},  {5, "3 sec"},
                                             {6, "5 sec"}, {7, "8 sec"}};
constexpr ValueWord redundancy[] = {{0, "None"}, {1, "1 time"}, {2, "2 times"}, {3, "3 times"}};
constexpr ValueWord autoSensePerformance[] = {{0, "Normal"}, {1, "High Sensitivity"}};
constexpr ValueWord autoSenseDetectBy[] = {{0, "Barcode"}, {1, "Motion"}};
// The two centering tables run in opposite directions, so the same stored value reads differently
// per side. Value 1 gives "40%" on the left and "20%" on the right, and value 0 gives "50%" and
// "10%".
constexpr ValueWord centeringLeft[] = {{0, "50%"}, {1, "40%"}, {2, "30%"}, {3, "20%"}, {4, "10%"}};
constexpr ValueWord centeringRight[] = {{0, "10%"}, {1, "20%"}, {2, "30%"}, {3, "40%"}, {4, "50%"}};
// Beep frequency words fall as the stored value rises: 0 reads "8" and 3 reads "1".
constexpr ValueWord beepFrequency[] = {{0, "8"}, {1, "4"}, {2, "2"}, {3, "1"}};
constexpr ValueWord beepLength[] = {{0, "shortest"}, {1, "short"}, {2, "long"}, {3, "longest"}};
constexpr ValueWord beeperVolume[] = {{0, "Mute"}, {1, "Min"}, {2, "Med"}, {3, "Max"}};
// Every non-zero volume collapses to "Enable", so stored values 1 to 3 of the shared volume field
// all show alike. Values above 3 print as numbers.
constexpr ValueWord beeperVolumeRx02[] = {
    {0, "Disable"}, {1, "Enable"}, {2, "Enable"}, {3, "Enable"}};
constexpr ValueWord lowBatteryAlarmRx10[] = {
    {0, "Disable"}, {1, "Enable (Alkaline)"}, {2, "Enable (Ni-MH)"}};

constexpr ValueWord illuminationBank[] = {{0, "Full"}, {1, "Auto"}, {2, "Left"}, {3, "Right"}};
constexpr ValueWord gainExposurePriority[] = {
    {0, "Low Gain"}, {1, "Low Exposure"}, {2, "AutoDetection"}};
constexpr ValueWord jpegImageOption[] = {{0, "JPEG Size Selector"}, {1, "JPEG Quality Selector"}};
// Both resolution tables skip value 2, so a stored 2 prints as "2", and 3 maps to the smallest
// size.
constexpr ValueWord resolutionRx15[] = {{0, "1280x1024"}, {1, "640x512"}, {3, "320x160"}};
constexpr ValueWord resolution[] = {{0, "752x480"}, {1, "376x240"}, {3, "188x120"}};
constexpr ValueWord enhancement[] = {{0, "Off"}, {1, "Low"}, {2, "Medium"}, {3, "High"}};
// The image format table starts at 1 and skips 2, so stored 0 and 2 show as plain numbers.
constexpr ValueWord imageFileFormat[] = {{1, "JPEG"}, {3, "BMP"}, {4, "TIFF"}};
constexpr ValueWord bitsPerPixel[] = {{0, "1"}, {1, "4"}, {2, "8"}};

// The wedge layout list starts at value 1, while hidKeyboard starts at 0. The same stored number
// therefore names different layouts in the two lists, and the two lists cannot share an index.
constexpr ValueWord wedgeKeyboard[] = {
    {1, "PCAT (US)"},
    {2, "PCAT (French)"},
    {3, "PCAT (German)"},
    {4, "PCAT (Italian)"},
    {5, "PCAT (Swedish)"},
    {6, "PCAT (Norwegian)"},
    {7, "PCAT (UK)"},
    {8, "PCAT (Belgium)"},
    {9, "PCAT (Spanish)"},
    {10, "PCAT (Portuguese)"},
    {11, "PS55 A01-1"},
    {12, "PS55 A01-2"},
    {13, "PS55 A01-3"},
    {14, "PS55 001-1"},
    {15, "PS55 001-81"},
    {16, "PS55 001-2"},
    {17, "PS55 001-82"},
    {18, "PS55 001-3"},
    {19, "PS55 001-8A"},
    {20, "PS55 002-1, 003-1"},
    {21, "PS55 002-81, 003-81"},
    {22, "PS55 002-2, 003-2"},
    {23, "PS55 002-82, 003-82"},
    {24, "PS55 002-3, 003-3"},
    {25, "PS55 002-8A, 003-8A"},
    {26, "IBM 3477 (Japanese)"},
    {27, "PS2-30"},
    {28, "IBM 34XX/319X, Memorex Telex 122 Keys"},
    {29, "User Defined Table"},
    {30, "PCAT (Turkish)"},
    {31, "PCAT (Hungarian)"},
    {32, "PCAT (Switzerland German)"},
    {33, "PCAT (Danish)"},
    {34, "PCAT (Dutch)"},
    {35, "PCAT (Greek)"},
    {36, "PCAT (HebrewIsraeli)"},
    {37, "PCAT (Russian)"},
    {38, "PCAT (Flemish)"},
    {39, "PCAT (Arabic)"},
    {40, "PCAT (German Austria)"},
    {41, "PCAT (Portuguese Brazil)"},
    {42, "PCAT (Cyrillic)"},
    {43, "PCAT (Armenian)"},
    {44, "PCAT (Thai)"},
};
constexpr ValueWord hidKeyboard[] = {
    {0, "HID PCAT (US)"},
    {1, "HID PCAT (French)"},
    {2, "HID PCAT (German)"},
    {3, "HID PCAT (Italian)"},
    {4, "HID PCAT (Swedish)"},
    {5, "HID PCAT (Norwegian)"},
    {6, "HID PCAT (UK)"},
    {7, "HID PCAT (Belgium)"},
    {8, "HID PCAT (Spanish)"},
    {9, "HID PCAT (Portuguese)"},
    {10, "HID PS55 A01-2 (Japanese)"},
    {11, "HID User Defined Table"},
    {12, "HID PCAT (Turkish)"},
    {13, "HID PCAT (Hungarian)"},
    {14, "HID PCAT (Switzerland German)"},
    {15, "HID PCAT (Danish)"},
    {16, "HID PCAT (Dutch)"},
    {17, "HID PCAT (Greek)"},
    {18, "HID PCAT (HebrewIsraeli)"},
    {19, "HID PCAT (Russian)"},
    {20, "HID PCAT (Flemish)"},
    {21, "HID PCAT (Arabic)"},
    {22, "HID PCAT (German Austria)"},
    {23, "HID PCAT (Portuguese Brazil)"},
    {24, "HID PCAT (Cyrillic)"},
    {25, "HID PCAT (Armenian)"},
    {26, "HID PCAT (Thai)"},
};
constexpr ValueWord specialKeyboardFeature[] = {{0, "Apply"}, {1, "Bypass"}};
constexpr ValueWord digitsTransmission[] = {{0, "Alpha Numeric Key Pad"}, {1, "Numeric Key Pad"}};
// Both 0 and 1 read "Normal" here and in digitsLayout, so the displayed word alone does not reveal
// which of the two was stored.
constexpr ValueWord capitalLockType[] = {
    {0, "Normal"}, {1, "Normal"}, {2, "Capital Lock"}, {3, "Shift Lock"}};
constexpr ValueWord digitsLayout[] = {
    {0, "Normal"}, {1, "Normal"}, {2, "Lower Row"}, {3, "Upper Row"}};
constexpr ValueWord alphabetsTransmission[] = {{0, "Case Sensitive"}, {1, "Ignore Case"}};
constexpr ValueWord capitalLockState[] = {{0, "OFF"}, {1, "ON"}, {2, "Auto Detection"}};
constexpr ValueWord alphabetsLayout[] = {{0, "Normal"}, {1, "AZERTY"}, {2, "QWERTZ"}};
constexpr ValueWord characterTransmitMode[] = {{0, "Batch"}, {1, "By Character"}};
// The rate falls as the value rises: 0 is 115200 and 7 is 600.
constexpr ValueWord baudRate[] = {{0, "115200"}, {1, "57600"}, {2, "38400"}, {3, "19200"},
                                  {4, "9600"},   {5, "2400"},  {6, "1200"},  {7, "600"}};
// Values 0 and 1 both read "None", so only 2 and 3 select a parity.
constexpr ValueWord parity[] = {{0, "None"}, {1, "None"}, {2, "Even"}, {3, "Odd"}};
constexpr ValueWord dataBit[] = {{0, "7"}, {1, "8"}};
constexpr ValueWord flowControl[] = {
    {0, "None"}, {1, "Scanner Ready"}, {2, "Data Ready"}, {3, "Inverted Data Ready"}};
constexpr ValueWord stopBit[] = {{0, "1 Stop Bit"}, {1, "2 Stop Bits"}};
constexpr ValueWord marginTime[] = {{0, "5 ms"},  {1, "10 ms"}, {2, "20 ms"}, {3, "30 ms"},
                                    {4, "40 ms"}, {5, "60 ms"}, {6, "80 ms"}, {7, "100 ms"}};
constexpr ValueWord moduleTime[] = {{0, "250 us"}, {1, "500 us"}, {2, "1 ms"}, {3, "1.5 ms"},
                                    {4, "2 ms"},   {5, "3 ms"},   {6, "4 ms"}, {7, "5 ms"}};
constexpr ValueWord wandState[] = {{0, "Low"}, {1, "High"}};
constexpr ValueWord transmitSpeed[] = {{0, "Normal"}, {1, "Fast"}};
constexpr ValueWord hidRole[] = {{0, "Slave"}, {1, "Master"}};
constexpr ValueWord autoReconnect[] = {
    {0, "Auto Reconnct Immediately"}, {1, "Auto Reconnect On Data"}, {2, "Auto Reconnect Off"}};

constexpr ValueWord letterCase[] = {{0, "Normal"}, {1, "Upper Case"}, {2, "Lower Case"}};
constexpr ValueWord timeStamp[] = {
    {0, "No Time Stamp"}, {1, "Add to front of data"}, {2, "Append to end of data"}};
// There is no pair for 0, so a stored 0 prints as "0".
constexpr ValueWord dateStyle[] = {
    {1, "Year.Month.Day"}, {2, "Month.Day.Year"}, {3, "Day.Month.Year"}};
constexpr ValueWord yearFormat[] = {{0, "4 Digits (YYYY)"}, {1, "2 Digits (YY)"}};
constexpr ValueWord outputSequence[] = {{0, "Ignore"}, {1, "Enforce"}, {2, "Apply"}};

constexpr ValueWord startStopSelection[] = {
    {0, "Industrial 25"}, {1, "Interleaved 25"}, {2, "Matrix 25"}};
constexpr ValueWord codabarStartStop[] = {
    {0, "abcd / abcd"}, {1, "abcd / tn*e"}, {2, "ABCD / ABCD"}, {3, "ABCD / TN*E"}};
constexpr ValueWord msiVerification[] = {
    {0, "Single Modulo 10"}, {1, "Double Modulo 10"}, {2, "Modulo 11 && 10"}};
constexpr ValueWord msiTransmission[] = {
    {0, "Last digit not transmitted"}, {1, "Transmitted"}, {2, "Last 2 digits not transmitted"}};
constexpr ValueWord upceSystemNumber[] = {{0, "0 only"}, {1, "0 and 1"}};
constexpr ValueWord telepenEncoding[] = {{0, "AIM Telepen"}, {1, "Original Telepen"}};
constexpr ValueWord securityLevel[] = {{0, "High"}, {1, "Normal"}};
// Indexed by the combined value from code128SecurityLevel() below rather than by one stored field.
// Values 2 and 3 both read "Normal".
constexpr ValueWord code128SecurityLevel[] = {
    {0, "Ultra High"}, {1, "High"}, {2, "Normal"}, {3, "Normal"}};
constexpr ValueWord dataBarCodeId[] = {{0, "]e0"}, {1, "]C1"}};
// The two ISBT tables order their words differently. Value 0 is "Autodiscriminate" in the first
// set but "Disable" in the second, so the list used has to match the set the model belongs to.
constexpr ValueWord isbtFirstSet[] = {{0, "Autodiscriminate"}, {1, "Enable"}, {2, "Disable"}};
constexpr ValueWord isbtSecondSet[] = {{0, "Disable"}, {1, "Enable"}, {2, "Autodiscriminate"}};
// The Code 11 first-set list has four values ending in "None", while the second-set list stops at
// 2. The same stored 3 thus reads "None" or "3" depending on the list.
constexpr ValueWord code11VerifyFirstSet[] = {{0, "Auto"}, {1, "One"}, {2, "Two"}, {3, "None"}};
constexpr ValueWord code11VerifySecondSet[] = {{0, "No"}, {1, "One"}, {2, "Two"}};
constexpr ValueWord interleavedVerifySecondSet[] = {{0, "No"}, {1, "USS"}, {2, "OPCC"}};
constexpr ValueWord mirrorInverse[] = {{0, "Never"}, {1, "Always"}, {2, "Auto"}};
constexpr ValueWord upcCompositeMode[] = {{0, "UPC Never Linked"},
                                          {1, "UPC Always Linked"},
                                          {2, "Autodiscriminate UPC Composite"},
                                          {3, "Reserve"}};
// Only values 0, 1 and 4 are named; 2 and 3 print as numbers.
constexpr ValueWord macroPdfMode[] = {{0, "Buffer All Symbols/Transmit Marco PDF When Complete"},
                                      {1, "TRansmit All Symbols in Set/No Particular Order"},
                                      {4, "Passthrough All Symbols"}};
constexpr ValueWord escapeCharacters[] = {
    {0, "None"}, {1, "Reserve"}, {2, "GLI Protocol"}, {3, "Reserve"}};
constexpr ValueWord fieldDirection[] = {{0, "From Head"}, {1, "From Tail"}};
}  // namespace

// Each list wraps the matching table above by name, apart from the reuse at kLowBatteryAlarm.
const ValueList kOnOff{onOffWords};
const ValueList kOnOffInverted{onOffInvertedWords};
const ValueList kScanningMode{scanningMode};
const ValueList kReReadDelay{reReadDelay};
const ValueList kContinuousDecodingDelay{continuousDecodingDelay};
const ValueList kMemoryModeDataDelay{memoryModeDataDelay};
const ValueList kRedundancy{redundancy};
const ValueList kAutoSensePerformance{autoSensePerformance};
const ValueList kAutoSenseDetectBy{autoSenseDetectBy};
const ValueList kCenteringLeft{centeringLeft};
const ValueList kCenteringRight{centeringRight};
const ValueList kBeepFrequency{beepFrequency};
const ValueList kBeepLength{beepLength};
const ValueList kBeeperVolume{beeperVolume};
const ValueList kBeeperVolumeRx02{beeperVolumeRx02};
// Shares onOffWords with kOnOff, so only 0 and 1 are named. kLowBatteryAlarmRx10 adds a third
// value that splits the enabled state in two.
const ValueList kLowBatteryAlarm{onOffWords};
const ValueList kLowBatteryAlarmRx10{lowBatteryAlarmRx10};
const ValueList kIlluminationBank{illuminationBank};
const ValueList kGainExposurePriority{gainExposurePriority};
const ValueList kJpegImageOption{jpegImageOption};
const ValueList kResolutionRx15{resolutionRx15};
const ValueList kResolution{resolution};
const ValueList kEnhancement{enhancement};
const ValueList kImageFileFormat{imageFileFormat};
const ValueList kBitsPerPixel{bitsPerPixel};
const ValueList kWedgeKeyboard{wedgeKeyboard};
const ValueList kHidKeyboard{hidKeyboard};
const ValueList kSpecialKeyboardFeature{specialKeyboardFeature};
const ValueList kDigitsTransmission{digitsTransmission};
const ValueList kCapitalLockType{capitalLockType};
const ValueList kDigitsLayout{digitsLayout};
const ValueList kAlphabetsTransmission{alphabetsTransmission};
const ValueList kCapitalLockState{capitalLockState};
const ValueList kAlphabetsLayout{alphabetsLayout};
const ValueList kCharacterTransmitMode{characterTransmitMode};
const ValueList kBaudRate{baudRate};
const ValueList kParity{parity};
const ValueList kDataBit{dataBit};
const ValueList kFlowControl{flowControl};
const ValueList kStopBit{stopBit};
const ValueList kMarginTime{marginTime};
const ValueList kModuleTime{moduleTime};
const ValueList kWandState{wandState};
const ValueList kTransmitSpeed{transmitSpeed};
const ValueList kHidRole{hidRole};
const ValueList kAutoReconnect{autoReconnect};
const ValueList kLetterCase{letterCase};
const ValueList kTimeStamp{timeStamp};
const ValueList kDateStyle{dateStyle};
const ValueList kYearFormat{yearFormat};
const ValueList kOutputSequence{outputSequence};
const ValueList kStartStopSelection{startStopSelection};
const ValueList kCodabarStartStop{codabarStartStop};
const ValueList kMsiVerification{msiVerification};
const ValueList kMsiTransmission{msiTransmission};
const ValueList kUpceSystemNumber{upceSystemNumber};
const ValueList kTelepenEncoding{telepenEncoding};
const ValueList kSecurityLevel{securityLevel};
const ValueList kCode128SecurityLevel{code128SecurityLevel};
const ValueList kDataBarCodeId{dataBarCodeId};
const ValueList kIsbtConcatenationFirstSet{isbtFirstSet};
const ValueList kIsbtConcatenationSecondSet{isbtSecondSet};
const ValueList kCode11VerifyFirstSet{code11VerifyFirstSet};
const ValueList kCode11VerifySecondSet{code11VerifySecondSet};
const ValueList kInterleavedVerifySecondSet{interleavedVerifySecondSet};
const ValueList kMirrorInverse{mirrorInverse};
const ValueList kUpcCompositeMode{upcCompositeMode};
const ValueList kMacroPdfMode{macroPdfMode};
const ValueList kEscapeCharacters{escapeCharacters};
const ValueList kFieldDirection{fieldDirection};
}  // namespace values

// Builds the value that kCode128SecurityLevel words: the High field counts double. With
// kCode128SecurityHigh = 1 and kCode128Security = 0 the result is 2, which reads "Normal". With
// both fields 0 it is 0, "Ultra High".
unsigned code128SecurityLevel(const SettingsBlock& block) {
  return block.get(field::kCode128SecurityHigh) * 2 + block.get(field::kCode128Security);
}

namespace {
// kSecondSet and kTriopticSecondSet are both caps::secondSet, while kCode11SecondSet is
// caps::secondDecoder. Each row below therefore carries a set named for its symbology, even where
// two names hold the same set.
constexpr ModelSet kAll = allModels();
constexpr ModelSet kSecondSet = caps::secondSet;
constexpr ModelSet kCode11FirstSet = caps::code11FirstSet;
constexpr ModelSet kTriopticFirstSet = caps::triopticFirstSet;
constexpr ModelSet kCode11SecondSet = caps::secondDecoder;
constexpr ModelSet kTriopticSecondSet = caps::secondSet;

// One row per symbology enable field: display label, field and the models that have it. "Code 11"
// and "Trioptic Code 39" each appear twice, once with a first-set ModelSet and once with a
// second-set one. A list built without filtering by model would show those labels twice.
constexpr NamedField kEnables[] = {
    {"Code 39", field::kEnableCode39, kAll},
    {"Italian Pharmacode", field::kEnableItalianPharmacode, kAll},
    {"French Pharmacode", field::kEnableFrenchPharmacode, kAll},
    {"Industrial 25", field::kEnableIndustrial25, kAll},
    {"Interleaved 25", field::kEnableInterleaved25, kAll},
    {"Matrix 25", field::kEnableMatrix25, kAll},
    {"Codabar", field::kEnableCodabar, kAll},
    {"Code 93", field::kEnableCode93, kAll},
    {"Code 128", field::kEnableCode128, kAll},
    {"GS1-128", field::kEnableGs1128, kAll},
    {"UPCE", field::kEnableUpce, kAll},
    {"EAN 8", field::kEnableEan8, kAll},
    {"EAN 13", field::kEnableEan13, kAll},
    {"UPCA", field::kEnableUpca, kAll},
    {"MSI", field::kEnableMsi, kAll},
    {"Plessey", field::kEnablePlessey, kAll},
    {"GS1 DataBar", field::kEnableDataBar, kAll},
    {"Telepen", field::kEnableTelepen, kAll},
    {"ISBT 128", field::kEnableIsbt128, kAll},
    {"Code 11", field::kEnableCode11FirstSet, kCode11FirstSet},
    {"Trioptic Code 39", field::kEnableTriopticFirstSet, kTriopticFirstSet},
    {"UCC Coupon Extended Code", field::kEnableUccCoupon, kSecondSet},
    {"Trioptic Code 39", field::kEnableTriopticSecondSet, kTriopticSecondSet},
    {"Code 11", field::kEnableCode11SecondSet, kCode11SecondSet},
    {"Composite CC-A/B", field::kEnableCompositeCcAb, kSecondSet},
    {"Composite CC-C", field::kEnableCompositeCcC, kSecondSet},
    {"Composite TLC-39", field::kEnableCompositeTlc39, kSecondSet},
    {"Chinese 25", field::kEnableChinese25, kSecondSet},
    {"US Postnet", field::kEnableUsPostnet, kSecondSet},
    {"US Planet", field::kEnableUsPlanet, kSecondSet},
    {"UK Postal", field::kEnableUkPostal, kSecondSet},
    {"Japan Postal", field::kEnableJapanPostal, kSecondSet},
    {"Australian Postal", field::kEnableAustralianPostal, kSecondSet},
    {"Dutch Postal", field::kEnableDutchPostal, kSecondSet},
    {"USPS 4CB/One Code/Intelligent Mail", field::kEnableUsps4cb, kSecondSet},
    {"UPU FICS Postal", field::kEnableUpuFics, kSecondSet},
    {"PDF417", field::kEnablePdf417, kSecondSet},
    {"MicroPDF417", field::kEnableMicroPdf417, kSecondSet},
    {"Data Matrix", field::kEnableDataMatrix, kSecondSet},
    {"Maxicode", field::kEnableMaxicode, kSecondSet},
    {"QR Code", field::kEnableQrCode, kSecondSet},
    {"MicroQR", field::kEnableMicroQr, kSecondSet},
    {"Aztec", field::kEnableAztec, kSecondSet},
    {"HanXin", field::kEnableHanXin, kSecondSet},
};

// Builds a two-byte text field at a byte offset. The rows below step by 2, so Code 39 covers bytes
// 103 and 104 and Italian Pharmacode starts at 105 without overlap.
constexpr TextField id(uint16_t at) { return TextField{at, 2}; }
// The labels here do not all match kEnables, for example "Code11" and "Composite CC_AB". The table
// also has an "IATA" row with no enable row, so code ids and enables cannot be paired by label or
// by position.
constexpr NamedText kCodeIds[] = {
    {"Code 39", id(103), kAll},
    {"Italian Pharmacode", id(105), kAll},
    {"French Pharmacode", id(107), kAll},
    {"Industrial 25", id(109), kAll},
    {"Interleaved 25", id(111), kAll},
    {"Matrix 25", id(113), kAll},
    {"Codabar", id(115), kAll},
    {"Code 93", id(117), kAll},
    {"Code 128", id(119), kAll},
    {"UPCE", id(121), kAll},
    {"EAN 8", id(123), kAll},
    {"EAN 13", id(125), kAll},
    {"UPCA", id(127), kAll},
    {"MSI", id(129), kAll},
    {"Plessey", id(131), kAll},
    {"Telepen", id(133), kAll},
    {"ISBT 128", id(135), kAll},
    {"Code11", id(164), kCode11FirstSet},
    {"Trioptic Code 39", id(489), kTriopticFirstSet},
    {"UCC Coupon Extended Code", id(584), kSecondSet},
    {"Trioptic Code 39", id(586), kTriopticSecondSet},
    {"Code11", id(588), kCode11SecondSet},
    {"Composite CC_AB", id(590), kSecondSet},
    {"Composite CC_C", id(592), kSecondSet},
    {"Composite TLC39", id(594), kSecondSet},
    {"Chinese 25", id(596), kSecondSet},
    {"US Postnet", id(598), kSecondSet},
    {"US Planet", id(600), kSecondSet},
    {"UK Postal", id(602), kSecondSet},
    {"Japan Postal", id(604), kSecondSet},
    {"Australian Postal", id(606), kSecondSet},
    {"Dutch Postal", id(608), kSecondSet},
    {"USPS 4CB/One Code/Intelligent Mail", id(610), kSecondSet},
    {"UPU FICS Postal", id(612), kSecondSet},
    {"PDF417", id(614), kSecondSet},
    {"MicroPDF417", id(616), kSecondSet},
    {"Data Matrix", id(618), kSecondSet},
    {"Maxicode", id(620), kSecondSet},
    {"QR Code", id(622), kSecondSet},
    {"MicroQR", id(624), kSecondSet},
    {"Aztec", id(626), kSecondSet},
    {"IATA", id(628), kSecondSet},
    {"HanXin", id(634), kSecondSet},
};

// Row 0 is the placeholder with code 0. The codes are not sorted (HanXin's 62 comes last) and have
// gaps, such as 89, so lookups must scan rather than index by code.
constexpr CodeType kCodeTypes[kCodeTypeCount] = {
    {"--Please Select--", 0},
    {"ISBT 128", 64},
    {"Code 39", 65},
    {"Italian Pharma", 66},
    {"French Pharma", 67},
    {"Industrial 25", 68},
    {"Interleaved 25", 69},
    {"Matrix 25", 70},
    {"Codabar (NW7)", 71},
    {"Code 93", 72},
    {"Code 128", 73},
    {"UPC-E0/UPC-E1", 74},
    {"UPC-E Addon 2", 75},
    {"UPC-E Addon 5", 76},
    {"EAN-8", 77},
    {"EAN-8 Addon 2", 78},
    {"EAN-8 Addon 5", 79},
    {"EAN-13", 80},
    {"EAN-13 Addon 2", 81},
    {"EAN-13 Addon 5", 82},
    {"MSI", 83},
    {"Plessey", 84},
    {"GS1-128", 85},
    {"UPC-A", 86},
    {"UPC-A Addon 2", 87},
    {"UPC-A Addon 5", 88},
    {"Telepen", 90},
    {"GS1 DataBar", 91},
    {"TLC-39", 100},
    {"Trioptic (Code 39)", 101},
    {"Code 11", 103},
    {"Composite CC-C", 106},
    {"PDF417", 107},
    {"MicroPDF417", 108},
    {"Data Matrix", 109},
    {"Maxicode", 110},
    {"QR Code", 111},
    {"US Postnet", 112},
    {"US Planet", 113},
    {"UK Postal", 114},
    {"Japan Postal", 115},
    {"Australian Postal", 116},
    {"Dutch Postal", 117},
    {"Composite CC-A/B", 118},
    {"Macro PDF417", 119},
    {"Macro MicroPDF", 120},
    {"Chinese 25", 121},
    {"Aztec", 122},
    {"Micro QR Code", 123},
    {"USPS 4CB/One Code", 124},
    {"UPU FICS Postal", 125},
    {"UCC Coupon Code", 126},
    {"HanXin", 62},
};

// The array position fixes each element's code through licenceElementName: index 0 is code 1.
// Inserting or removing an entry therefore renumbers every later element.
constexpr const char* kLicenceElements[] = {
    "Full Name",
    "Last Name",
    "First Name",
    "Middle Name / Initial",
    "Name Suffix",
    "Name Prefix",
    "Mailing Address Line 1",
    "Mailing Address Line 2",
    "Mailing Address City",
    "Mailing Address State",
    "Mailing Address Postal Code",
    "Home Address Line 1",
    "Home Address Line 2",
    "Home Address City",
    "Home Address State",
    "Home Address Postal Code",
    "License ID Number",
    "License Class",
    "License Restrictions",
    "License Endorsements",
    "Height (Feet and/or Inches)",
    "Height (Centimeters)",
    "Weight (Pounds)",
    "Weight (Kilograms)",
    "Eye Color",
    "Hair Color",
    "License Expiration Date",
    "Birth Date",
    "Gender",
    "License Issue Date",
    "Issue Timestamp",
    "Number of Duplicates",
    "Medical Codes",
    "Organ Donor",
    "Nonresident",
    "Customer ID",
    "Social Security Number",
    "AKA Birth Date",
    "AKA Social Security Name",
    "AKA Full Name",
    "AKA Last Name",
    "AKA First Name",
    "AKA Middle Name / Initial",
    "AKA Name Suffix",
    "AKA Name Prefix",
    "Weight Range",
    "Document Discriminator",
    "Country",
    "Federal Commission Codes",
    "Place of Birth",
    "Audit Information",
    "Inventory Control",
    "Race / Ethnicity",
    "Std Vehicle Class",
    "Std Restrictions",
    "Std Endorsements",
    "Class Description",
    "Endorsement Description",
    "Restrictions Description",
    "Permit Class",
    "Permit Expiration Date",
    "Permit ID Number",
    "Permit Issue Date",
    "Permit Restrictions",
    "Permit Endorsements",
    "Issuer ID Number",
    "Family Name Truncation",
    "First Name Truncation",
    "Middle Name Truncation",
};
// Fails the build if the element count drifts from 69, so the codes 1 to 69 that callers depend on
// cannot silently shift in number.
static_assert(std::size(kLicenceElements) == 69);

constexpr uint8_t kExt = 100;  // recordByte of extension byte n is kExt + n
// Each row gives the record byte and the bit within it (0 to 7) for one symbology's flag in a
// format record. It is also tagged with the models that have that symbology. Within byte 3 only
// bits 0, 2, 4 and 5 have rows, and extension byte 0 starts at bit 1.
constexpr FormatCodeTypeBit kFormatCodeTypes[] = {
    {"Code 39", 0, 0, kAll},
    {"Italian Pharmacode", 0, 1, kAll},
    {"French Pharmacode", 0, 2, kAll},
    {"Industrial 25", 0, 3, kAll},
    {"Interleaved 25", 0, 4, kAll},
    {"Matrix 25", 0, 5, kAll},
    {"Codabar", 0, 6, kAll},
    {"Code 93", 0, 7, kAll},
    {"Code 128", 1, 0, kAll},
    {"GS1-128 / DataBar", 1, 1, kAll},
    {"UPCE", 1, 2, kAll},
    {"UPCE Addon 2", 1, 3, kAll},
    {"UPCE Addon 5", 1, 4, kAll},
    {"EAN 8", 1, 5, kAll},
    {"EAN 8 Addon 2", 1, 6, kAll},
    {"EAN 8 Addon 5", 1, 7, kAll},
    {"EAN 13", 2, 0, kAll},
    {"EAN 13 Addon 2", 2, 1, kAll},
    {"EAN 13 Addon 5", 2, 2, kAll},
    {"UPCA", 2, 3, kAll},
    {"UPCA Addon 2", 2, 4, kAll},
    {"UPCA Addon 5", 2, 5, kAll},
    {"MSI", 2, 6, kAll},
    {"Plessey", 2, 7, kAll},
    {"Telepen", 3, 0, kAll},
    {"ISBT 128", 3, 2, kAll},
    {"Code 11", 3, 4, kCode11FirstSet},
    {"Trioptic Code 39", 3, 5, kTriopticFirstSet},
    {"UCC Coupon Extended Code", kExt + 0, 1, kSecondSet},
    {"Trioptic Code 39", kExt + 0, 2, kTriopticSecondSet},
    {"Code 11", kExt + 0, 3, kCode11SecondSet},
    {"Composite CC-A/B", kExt + 0, 4, kSecondSet},
    {"Composite CC-C", kExt + 0, 5, kSecondSet},
    {"Composite TLC-39", kExt + 0, 6, kSecondSet},
    {"Chinese 25", kExt + 0, 7, kSecondSet},
    {"US Postnet", kExt + 1, 0, kSecondSet},
    {"US Planet", kExt + 1, 1, kSecondSet},
    {"UK Postal", kExt + 1, 2, kSecondSet},
    {"Japan Postal", kExt + 1, 3, kSecondSet},
    {"Australian Postal", kExt + 1, 4, kSecondSet},
    {"Dutch Postal", kExt + 1, 5, kSecondSet},
    {"USPS 4CB/One Code", kExt + 1, 6, kSecondSet},
    {"UPU FICS Postal", kExt + 1, 7, kSecondSet},
    {"PDF417", kExt + 2, 0, kSecondSet},
    {"MicroPDF417", kExt + 2, 1, kSecondSet},
    {"Data Matrix", kExt + 2, 2, kSecondSet},
    {"Maxicode", kExt + 2, 3, kSecondSet},
    {"QR Code", kExt + 2, 4, kSecondSet},
    {"MicroQR", kExt + 2, 5, kSecondSet},
    {"Aztec", kExt + 2, 6, kSecondSet},
    {"HanXin", kExt + 2, 7, kSecondSet},
};
}  // namespace

// Each accessor returns a span over its static table, so the view stays valid for the program's
// life and exposes every row regardless of model. Filtering by ModelSet is left to the caller.
std::span<const NamedField> symbologyEnables() { return kEnables; }
std::span<const NamedText> codeIdFields() { return kCodeIds; }
std::span<const CodeType> codeTypeTable() { return kCodeTypes; }
std::span<const FormatCodeTypeBit> formatCodeTypes() { return kFormatCodeTypes; }

// Scans in table order and returns the first row with a matching code, or nullptr. Code 0 returns
// the placeholder row, 62 finds HanXin at the end, and 89 returns nullptr because no row has it.
const CodeType* findCodeType(uint8_t code) {
  for (const auto& t : kCodeTypes)
    if (t.code == code) return &t;
  return nullptr;
}

// Codes are 1-based. 0 returns nullptr, which also keeps code - 1 from wrapping around as an
// unsigned value. 1 gives "Full Name", 69 gives "Middle Name Truncation", and 70 or more gives
// nullptr.
const char* licenceElementName(unsigned code) {
  return code >= 1 && code <= std::size(kLicenceElements) ? kLicenceElements[code - 1] : nullptr;
}

namespace {
// A Field covers one byte with only its own mask bits. A TextField covers its whole length with
// all eight bits set in each byte. bytesAt does the same for a raw range, narrowing the int length
// to uint16_t.
constexpr FieldExtent of(Field f) { return {f.byte, 1, f.mask()}; }
constexpr FieldExtent of(TextField t) { return {t.at, t.length, 0xFF}; }
constexpr FieldExtent bytesAt(uint16_t at, int length) {
  return {at, static_cast<uint16_t>(length), 0xFF};
}

using namespace field;
// The named constants of the field registry that the settings table has no row for, in header
// order; the rows, the indexed families and the symbology tables are added by namedBits().
constexpr FieldExtent kExtents[] = {
    of(kInterface),
    of(kModelFamilyMarker),
    of(kImagerMarker),
    of(kCaptureAimingPattern),
    of(kJpegImageOption),
    of(kSignatureFileFormat),
    of(kSignatureBitsPerPixel),
    of(kPreviewBeforeCapture),
    of(kBaud4800),
    of(kPinCode),
    of(kSecondInterface),
    of(kDeviceName),
    of(kGs1FieldSeparator),
    of(kRemoveSpecialCharacter),
    of(kPrefix),
    of(kSuffix),
    bytesAt(kFormatRecordsAt, 300),
    bytesAt(kFormatExtensionsAt, 85),
    of(kSerialSeparator),
    of(kIdentityCode),
    of(kIdentityCodeEnd),
    of(kEnableUpce),
    of(kEnableEan8),
    of(kEnableEan13),
    of(kEnableUpca),
    of(kEnableDataBar),
    of(kGs1AimMark1),
    of(kGs1AimMark2),
    of(kGs1FormatDataBarOmni),
    of(kGs1FormatDataBarLimited),
    of(kGs1FormatDataBarExpanded),
    of(kGs1FormatCompositeCcAb),
    of(kGs1FormatCompositeCcC),
    of(kGs1FormatGs1128),
    of(kGs1FormatDataMatrix),
    of(kGs1FormatQrCode),
    bytesAt(kLengthIndustrial25At, 2),
    bytesAt(kLengthInterleaved25At, 2),
    bytesAt(kLengthMatrix25At, 2),
    bytesAt(kLengthMsiAt, 2),
    bytesAt(kLengthCode39At, 2),
    bytesAt(kLengthCodabarAt, 2),
    bytesAt(kLengthCode93At, 2),
    bytesAt(kLengthCode11At, 2),
    of(kSpareLengthFirst),
    of(kSpareLengthSecond),
    of(kResetMarker),
    of(kLicenceResetMarker),
    bytesAt(kLicenceSeparatorsAt, 10),
    bytesAt(kLicenceSequenceAt, kLicenceSequenceLength),
};
}  // namespace

// Starts from an all-zero map and ORs in the mask of every named extent. Overlaps and repeats are
// harmless, and the order of the loops does not change the result. Bits that stay 0 in the result
// belong to no named field.
BitMap namedBits() {
  BitMap named{};
  auto mark = [&named](FieldExtent e) {
    // For the two-byte code id at 103, this sets bytes 103 and 104 to 0xFF. For a Field, only its
    // mask bits on its single byte are set.
    for (unsigned i = 0; i < e.length; ++i) named.at(e.at + i) |= e.mask;
  };
  for (const auto& e : kExtents) mark(e);
  // Adds the extent of every row in the settings registry. kExtents above holds only the constants
  // that registry has no row for, so the two sources together cover the named constants.
  for (const setting::Setting* s : setting::all()) mark(setting::extent(*s));
  // The indexed families have fixed counts here: 3 substitution sets, 5 output slots of 4 bytes
  // each, and 5 additional licence fields. Adding a family member elsewhere leaves its bytes
  // unmarked until the matching count here changes.
  for (int k = 0; k < 3; ++k) mark(of(substitutionSet(k)));
  for (int k = 0; k < 5; ++k) mark(bytesAt(outputSlotAt(k), 4));
  for (int k = 0; k < 5; ++k) mark(of(licenceAdditional(k)));
  // Adds the enable bits and code-id text ranges from the symbology tables for every model. Some
  // enables, such as UPCE and EAN 13, are also listed in kExtents, which the OR absorbs.
  for (const auto& f : symbologyEnables()) mark(of(f.field));
  for (const auto& t : codeIdFields()) mark(of(t.text));
  return named;
}

}  // namespace veltrix
