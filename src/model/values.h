// The fields of the settings block as named descriptors, and the words their values stand for.
// The editor pages, the settings report and the configuration sheet all read these, so a field
// or a value word is written down exactly once.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "model/block.h"
#include "model/models.h"

namespace veltrix {

// A run of key-code or character bytes: `length` bytes from `at`, ending early at a 0 byte.
struct TextField {
  uint16_t at = 0;
  uint8_t length = 0;
  constexpr bool operator==(const TextField&) const = default;
};

// One stored value and the word shown for it.
struct ValueWord {
  uint8_t value;
  const char* word;
};

// The words of one field, keyed by stored value (lists with gaps or shared words are common:
// parity 0 and 1 both read "None"). Entries are in the order a selection list shows them.
class ValueList {
 public:
  constexpr ValueList() = default;
  constexpr explicit ValueList(std::span<const ValueWord> items) : items_(items) {}

  std::span<const ValueWord> items() const { return items_; }
  std::size_t size() const { return items_.size(); }
  // The word of a stored value, or nullptr when the list has none.
  const char* find(unsigned value) const;
  // The word of a stored value, or the value as a decimal number when the list has none.
  std::string word(unsigned value) const;

 private:
  std::span<const ValueWord> items_;
};

// "Enable" / "Disable" of an on/off field.
const char* onOff(bool on);
// Inverted on/off fields store 0 for "Enable".
const char* onOffInverted(unsigned stored);

namespace values {
extern const ValueList kOnOff;          // 0 "Disable", 1 "Enable"
extern const ValueList kOnOffInverted;  // 0 "Enable", 1 "Disable"

// Scanner behaviour.
extern const ValueList kScanningMode;
extern const ValueList kReReadDelay;
extern const ValueList kContinuousDecodingDelay;
extern const ValueList kMemoryModeDataDelay;
extern const ValueList kRedundancy;  // reading redundancy and multicode redundancy
extern const ValueList kAutoSensePerformance;
extern const ValueList kAutoSenseDetectBy;
extern const ValueList kCenteringLeft;
extern const ValueList kCenteringRight;
extern const ValueList kBeepFrequency;  // the kHz digit: "8", "4", "2", "1"
extern const ValueList kBeepLength;
extern const ValueList kBeeperVolume;
extern const ValueList kBeeperVolumeRx02;
extern const ValueList kLowBatteryAlarm;
extern const ValueList kLowBatteryAlarmRx10;

// Imager.
extern const ValueList kIlluminationBank;
extern const ValueList kGainExposurePriority;
extern const ValueList kJpegImageOption;
extern const ValueList kResolutionRx15;
extern const ValueList kResolution;  // every 2D model but RX15
extern const ValueList kEnhancement;
extern const ValueList kImageFileFormat;  // image and signature capture
extern const ValueList kBitsPerPixel;     // image and signature capture

// Host interface.
extern const ValueList kWedgeKeyboard;  // keyed by byte 0 (1-44)
extern const ValueList kHidKeyboard;    // keyed by offset 0-26 from the interface's first code
extern const ValueList kSpecialKeyboardFeature;
extern const ValueList kDigitsTransmission;
extern const ValueList kCapitalLockType;
extern const ValueList kDigitsLayout;
extern const ValueList kAlphabetsTransmission;
extern const ValueList kCapitalLockState;
extern const ValueList kAlphabetsLayout;
extern const ValueList kCharacterTransmitMode;
extern const ValueList kBaudRate;  // "115200" ... "600"; 4800 lives in byte 71
extern const ValueList kParity;
extern const ValueList kDataBit;  // "7", "8"
extern const ValueList kFlowControl;
extern const ValueList kStopBit;
extern const ValueList kMarginTime;
extern const ValueList kModuleTime;
extern const ValueList kWandState;  // normal state and bar state
extern const ValueList kTransmitSpeed;
extern const ValueList kHidRole;
extern const ValueList kAutoReconnect;

// Data output and editing.
extern const ValueList kLetterCase;
extern const ValueList kTimeStamp;
extern const ValueList kDateStyle;
extern const ValueList kYearFormat;
extern const ValueList kOutputSequence;

// Symbology parameters.
extern const ValueList kStartStopSelection;  // Industrial, Interleaved, Matrix 25
extern const ValueList kCodabarStartStop;
extern const ValueList kMsiVerification;
extern const ValueList kMsiTransmission;
extern const ValueList kUpceSystemNumber;
extern const ValueList kTelepenEncoding;
extern const ValueList kSecurityLevel;         // 0 "High", 1 "Normal"
extern const ValueList kCode128SecurityLevel;  // three-level form, see code128SecurityLevel()
extern const ValueList kDataBarCodeId;
extern const ValueList kIsbtConcatenationFirstSet;
extern const ValueList kIsbtConcatenationSecondSet;
extern const ValueList kCode11VerifyFirstSet;
extern const ValueList kCode11VerifySecondSet;
extern const ValueList kInterleavedVerifySecondSet;
extern const ValueList kMirrorInverse;  // mirror and inverse image of Data Matrix, QR, Aztec
extern const ValueList kUpcCompositeMode;
extern const ValueList kMacroPdfMode;
extern const ValueList kEscapeCharacters;

// Format records and driver-licence parsing.
extern const ValueList kFieldDirection;
}  // namespace values

// Named descriptors of every field of the block layout.
// The scanning modes of byte 1, bits 0-3, by their stored codes (the one list every layer uses).
namespace scanmode {
enum ScanningMode : unsigned {
  kAutoOff = 0,
  kContinuous = 1,
  kAutoPowerOff = 2,
  kAlternate = 3,
  kMomentary = 4,
  kRepeat = 5,
  kLaser = 6,
  kTesting = 7,
  kAiming = 8,
  kMultiBarcode = 9,
  kPresentation = 10,
  kMulticode = 11,
};
// The modes in which "Auto Power Off Ignore Scan Mode" applies.
constexpr bool ignoresScanMode(unsigned mode) {
  return mode == kContinuous || mode == kAlternate || mode == kTesting;
}
}  // namespace scanmode

namespace field {
// --- host interface and keyboard type
constexpr Field kInterface = wholeByte(0);
// "1" (49) on RX01, RX03, RX04, RX07, RX08, RX10, RX11.
constexpr Field kModelFamilyMarker = wholeByte(509);

// --- scanner behaviour
constexpr Field kScanningMode = bits(1, 0, 3);
constexpr Field kReReadDelay = bits(1, 4, 6);
constexpr Field kReadNegativeBarcode = bit(1, 7);
constexpr Field kAimingTimeout = bits(2, 0, 3);
constexpr Field kContinuousDecodingDelay = bits(2, 4, 5);
constexpr Field kScanningTimeout = wholeByte(3);
constexpr Field kMemoryMode = bit(4, 0);
constexpr Field kMemoryModeDataDelay = bits(4, 1, 3);
constexpr Field kReadingRedundancy = bits(5, 0, 1);
constexpr Field kNoReadSupport = bit(5, 2);
constexpr Field kCcdAlwaysActive = bit(5, 3);
constexpr Field kAutoSense = bit(5, 4);
constexpr Field kAutoSensePerformance = bit(5, 6);
constexpr Field kAutoSenseDetectBy = bit(5, 7);
constexpr Field kCenteringWindow = bit(6, 0);
constexpr Field kCenteringLeft = bits(6, 1, 3);
constexpr Field kCenteringRight = bits(6, 4, 6);
constexpr Field kAutoSenseDetectionLevel = bits(11, 5, 7);
constexpr Field kDecodeNoWaitSending = bit(71, 7);
constexpr Field kSendDataTimeout = bits(92, 0, 3);
constexpr Field kPagerBeepDuration = bits(92, 4, 7);
constexpr Field kPowerSavingDuration = wholeByte(93);
constexpr Field kAutoPowerOff = wholeByte(94);
constexpr Field kBeepFrequency = bits(95, 0, 1);
constexpr Field kBeepLength = bits(95, 2, 3);
constexpr Field kBeeperVolume = bits(95, 4, 5);
constexpr Field kGoodReadLed = bit(95, 6);
constexpr Field kImagerMarker = bit(95, 7);  // factory-set on the 2D imagers; no page edits it
constexpr Field kLowBatteryAlarm = bits(96, 0, 1);
constexpr Field kFastKeypad = bit(96, 2);
constexpr Field kAutoPowerOffIgnoreScanningMode = bit(96, 6);
constexpr Field kHardwareReset = bit(96, 7);           // inverted
constexpr Field kGoodReadLedDuration = wholeByte(97);  // x 10 ms
constexpr Field kTransmitBuffer = bit(98, 0);          // inverted
constexpr Field kDeleteKeyFunction = bit(98, 1);       // inverted
constexpr Field kAutoSenseAutoPowerOn = bit(488, 0);
constexpr Field kPicklistMode = bit(522, 7);
constexpr Field kGoodReadVibrator = bit(556, 2);
constexpr Field kLowLightEnhancement = bit(556, 5);
constexpr Field kVibratorDuration = wholeByte(557);        // x 100 ms
constexpr Field kIlluminationBrightness = wholeByte(560);  // x 10 %
constexpr Field kMobilePhoneMode = bit(561, 4);
constexpr Field kMulticodeRedundancy = bits(562, 0, 1);
constexpr Field kSameBarcode = bit(562, 2);

// --- imager
constexpr Field kFuzzy1D = bit(518, 0);
constexpr Field kDecodingAutoexposure = bit(518, 5);
constexpr Field kDecodingIllumination = bit(518, 6);
constexpr Field kDecodingAimingPattern = bit(518, 7);
constexpr Field kCaptureAutoexposure = bit(519, 0);
constexpr Field kCaptureIllumination = bit(519, 1);
constexpr Field kIlluminationBank = bits(519, 2, 3);
constexpr Field kGainExposurePriority = bits(519, 4, 5);
constexpr Field kCaptureAimingPattern = bit(519, 6);
constexpr Field kJpegImageOption = bit(519, 7);
constexpr Field kImageCropping = bit(520, 0);
constexpr Field kResolution = bits(520, 1, 2);
constexpr Field kEnhancement = bits(520, 3, 4);
constexpr Field kImageFileFormat = bits(520, 5, 7);
constexpr Field kImageBitsPerPixel = bits(521, 0, 1);
constexpr Field kSignatureFileFormat = bits(521, 3, 5);
constexpr Field kSignatureBitsPerPixel = bits(521, 6, 7);
constexpr Field kPreviewBeforeCapture = bit(522, 0);
constexpr uint16_t kFixedExposureAt = 523;  // 16-bit, x 100 us
constexpr Field kFixedGain = wholeByte(525);
constexpr Field kCaptureTimeout = wholeByte(526);  // x 30 s
constexpr uint16_t kCropTopAt = 527;               // four 16-bit pixel addresses
constexpr uint16_t kCropLeftAt = 529;
constexpr uint16_t kCropBottomAt = 531;
constexpr uint16_t kCropRightAt = 533;
constexpr Field kImageBrightness = wholeByte(535);
constexpr uint16_t kJpegTargetSizeAt = 536;  // 16-bit, KB
constexpr Field kJpegQuality = wholeByte(538);
constexpr uint16_t kSignatureWidthAt = 539;   // 16-bit
constexpr uint16_t kSignatureHeightAt = 541;  // 16-bit
constexpr Field kSignatureJpegQuality = wholeByte(543);
constexpr Field kVideoFrameSize = wholeByte(544);    // x 100 bytes
constexpr Field kPreviewImageSize = wholeByte(545);  // x 100 bytes

// --- host interface parameters
constexpr Field kInterCharacterDelay = wholeByte(64);
constexpr Field kInterFunctionDelay = wholeByte(65);
constexpr Field kAckNakTimeout = wholeByte(66);  // x 0.1 s
constexpr Field kAckNakErrorBeep = bit(67, 0);
constexpr Field kCableAutoDetection = bit(67, 1);
constexpr Field kSpecialKeyboardFeature = bit(67, 2);
constexpr Field kUtf8Convert = bit(67, 4);
constexpr Field kDigitsTransmission = bit(68, 0);
constexpr Field kCapitalLockType = bits(68, 1, 2);
constexpr Field kDigitsLayout = bits(68, 3, 4);
constexpr Field kAlphabetsTransmission = bit(68, 5);
constexpr Field kCapitalLockState = bits(68, 6, 7);
constexpr Field kAlternateComposing = bit(69, 0);
constexpr Field kLaptopSupport = bit(69, 1);
constexpr Field kAlphabetsLayout = bits(69, 2, 3);
constexpr Field kCharacterTransmitMode = bit(69, 4);
constexpr Field kKanjiTransmission = bit(69, 5);
constexpr Field kBaudRate = bits(70, 0, 2);
constexpr Field kParity = bits(70, 3, 4);
constexpr Field kDataBit = bit(70, 5);
constexpr Field kFlowControl = bits(70, 6, 7);
constexpr Field kStopBit = bit(71, 0);
constexpr Field kBaud4800 = bits(71, 1, 2);  // non-zero: 4800 bps whatever kBaudRate holds
constexpr Field kControlCharacterOutput = bit(71, 5);
constexpr Field kMarginTime = bits(72, 0, 2);
constexpr Field kModuleTime = bits(72, 3, 5);
constexpr Field kNormalState = bit(72, 6);
constexpr Field kBarState = bit(72, 7);
constexpr TextField kPinCode{73, 16};
constexpr Field kSniffMode = bit(89, 0);
constexpr Field kAuthentication = bit(89, 1);
constexpr Field kDeviceNameBroadcasting = bit(89, 2);
constexpr Field kSspMode = bit(89, 4);
constexpr Field kTransmitSpeed = bit(89, 5);
constexpr Field kHidRole = bit(89, 6);
constexpr Field kSppHardwareFlowControl = bit(89, 7);
constexpr Field kSecondInterface = bits(90, 0, 4);  // RX11-RX14, 0 = none
constexpr Field kAutoReconnect = bits(90, 5, 6);
constexpr Field kPollingInterval = bits(91, 0, 3);
constexpr TextField kDeviceName{496, 13};

// --- data output and editing
constexpr Field kAddonSecurityLevel = bits(11, 0, 4);
constexpr TextField kGs1FieldSeparator{33, 2};
constexpr Field kRemoveSpecialCharacter = wholeByte(56);
constexpr Field kDataExclusive = bit(99, 0);
constexpr Field kLetterCase = bits(99, 1, 2);
constexpr TextField kPrefix{139, 8};
constexpr TextField kSuffix{147, 8};
constexpr TextField substitutionSet(int k) {  // k = 0..2
  return TextField{static_cast<uint16_t>(155 + 3 * k), 3};
}
constexpr Field kFormatEnables = bits(171, 0, 4);
constexpr Field formatEnable(int k) { return bit(171, static_cast<uint8_t>(k)); }  // k = 0..4
constexpr uint16_t kFormatRecordsAt = 173;     // five records of 60 bytes
constexpr uint16_t kFormatExtensionsAt = 663;  // five extensions of 17 bytes
constexpr Field kAddSerial = bit(483, 2);
constexpr Field kSerialSeparator = bits(484, 0, 6);
constexpr TextField kIdentityCode{1025, 32};         // RX13 with the large block
constexpr Field kIdentityCodeEnd = wholeByte(1057);  // the zero after the longest identity

// --- date and time stamp (RX12-RX14)
constexpr Field kDateTimeSeparator = bits(473, 0, 6);
constexpr Field kYearOutput = bit(473, 7);
constexpr Field kDateSeparator = bits(474, 0, 6);
constexpr Field kYearFormat = bit(474, 7);
constexpr Field kTimeSeparator = bits(475, 0, 6);
constexpr Field kSecondOutput = bit(475, 7);
constexpr Field kTimeStamp = bits(476, 0, 1);
constexpr Field kDateStyle = bits(476, 2, 3);
constexpr Field kMonthOutput = bit(476, 4);
constexpr Field kDayOutput = bit(476, 5);
constexpr Field kHourOutput = bit(476, 6);
constexpr Field kMinuteOutput = bit(476, 7);

// --- symbology enable bits, first set (groups with add-on variants span their bits)
constexpr Field kEnableCode39 = bit(7, 0);
constexpr Field kEnableItalianPharmacode = bit(7, 1);
constexpr Field kEnableFrenchPharmacode = bit(7, 2);
constexpr Field kEnableIndustrial25 = bit(7, 3);
constexpr Field kEnableInterleaved25 = bit(7, 4);
constexpr Field kEnableMatrix25 = bit(7, 5);
constexpr Field kEnableCodabar = bit(7, 6);
constexpr Field kEnableCode93 = bit(7, 7);
constexpr Field kEnableCode128 = bit(8, 0);
constexpr Field kEnableGs1128 = bit(8, 1);
constexpr Field kEnableUpce = bits(8, 2, 4);
constexpr Field kEnableUpceNoAddon = bit(8, 2);
constexpr Field kEnableUpceAddon2 = bit(8, 3);
constexpr Field kEnableUpceAddon5 = bit(8, 4);
constexpr Field kEnableEan8 = bits(8, 5, 7);
constexpr Field kEnableEan8NoAddon = bit(8, 5);
constexpr Field kEnableEan8Addon2 = bit(8, 6);
constexpr Field kEnableEan8Addon5 = bit(8, 7);
constexpr Field kEnableEan13 = bits(9, 0, 2);
constexpr Field kEnableEan13NoAddon = bit(9, 0);
constexpr Field kEnableEan13Addon2 = bit(9, 1);
constexpr Field kEnableEan13Addon5 = bit(9, 2);
constexpr Field kEnableUpca = bits(9, 3, 5);
constexpr Field kEnableUpcaNoAddon = bit(9, 3);
constexpr Field kEnableUpcaAddon2 = bit(9, 4);
constexpr Field kEnableUpcaAddon5 = bit(9, 5);
constexpr Field kEnableMsi = bit(9, 6);
constexpr Field kEnablePlessey = bit(9, 7);
constexpr Field kEnableDataBar = bits(10, 0, 1);
constexpr Field kEnableDataBarOmniExpanded = bit(10, 0);  // one bit for both
constexpr Field kEnableDataBarLimited = bit(10, 1);
constexpr Field kEnableTelepen = bit(10, 2);
constexpr Field kEnableIsbt128 = bit(10, 3);
constexpr Field kEnableCode11FirstSet = bit(10, 5);    // caps::code11FirstSet
constexpr Field kEnableTriopticFirstSet = bit(10, 6);  // caps::triopticFirstSet
// --- symbology enable bits, second set
constexpr Field kEnableUccCoupon = bit(512, 1);
constexpr Field kEnableTriopticSecondSet = bit(512, 2);
constexpr Field kEnableCode11SecondSet = bit(512, 3);
constexpr Field kEnableCompositeCcAb = bit(512, 4);
constexpr Field kEnableCompositeCcC = bit(512, 5);
constexpr Field kEnableCompositeTlc39 = bit(512, 6);
constexpr Field kEnableChinese25 = bit(512, 7);
constexpr Field kEnableUsPostnet = bit(513, 0);
constexpr Field kEnableUsPlanet = bit(513, 1);
constexpr Field kEnableUkPostal = bit(513, 2);
constexpr Field kEnableJapanPostal = bit(513, 3);
constexpr Field kEnableAustralianPostal = bit(513, 4);
constexpr Field kEnableDutchPostal = bit(513, 5);
constexpr Field kEnableUsps4cb = bit(513, 6);
constexpr Field kEnableUpuFics = bit(513, 7);
constexpr Field kEnablePdf417 = bit(514, 0);
constexpr Field kEnableMicroPdf417 = bit(514, 1);
constexpr Field kEnableDataMatrix = bit(514, 2);
constexpr Field kEnableMaxicode = bit(514, 3);
constexpr Field kEnableQrCode = bit(514, 4);
constexpr Field kEnableMicroQr = bit(514, 5);
constexpr Field kEnableAztec = bit(514, 6);
constexpr Field kEnableHanXin = bit(514, 7);

// --- symbology parameters
constexpr Field kCode11VerifyFirstSet = bits(12, 0, 1);
constexpr Field kCode11TransmitFirstSet = bit(12, 2);
constexpr Field kCode39FullAscii = bit(14, 0);
constexpr Field kCode39TransmitStartStop = bit(14, 1);
constexpr Field kCode39Verify = bit(14, 2);
constexpr Field kCode39Transmit = bit(14, 3);
constexpr Field kItalianPharmaTransmit = bit(14, 4);
constexpr Field kFrenchPharmaTransmit = bit(14, 5);
constexpr Field kIndustrial25StartStop = bits(14, 6, 7);
constexpr Field kInterleaved25StartStop = bits(15, 0, 1);
constexpr Field kMatrix25StartStop = bits(15, 2, 3);
constexpr Field kIndustrial25Verify = bit(15, 4);
constexpr Field kIndustrial25Transmit = bit(15, 5);
constexpr Field kInterleaved25Verify = bit(15, 6);
constexpr Field kInterleaved25Transmit = bit(15, 7);
constexpr Field kMatrix25Verify = bit(16, 0);
constexpr Field kMatrix25Transmit = bit(16, 1);
constexpr Field kCodabarStartStop = bits(16, 2, 3);
constexpr Field kCodabarTransmitStartStop = bit(16, 4);
constexpr Field kCodabarClsi = bit(16, 5);
constexpr Field kPlesseyTransmit = bit(16, 6);
constexpr Field kPlesseyUk = bit(16, 7);
constexpr Field kMsiVerification = bits(17, 0, 1);
constexpr Field kMsiTransmission = bits(17, 2, 3);
constexpr Field kUpceToUpca = bit(17, 4);
constexpr Field kUpcaToEan13 = bit(17, 5);
constexpr Field kEan8ToEan13 = bit(17, 6);
constexpr Field kEan13Isbn = bit(17, 7);
constexpr Field kEan13Issn = bit(18, 0);
constexpr Field kUpceTransmit = bit(18, 1);
constexpr Field kUpcaTransmit = bit(18, 2);
constexpr Field kEan8Transmit = bit(18, 3);
constexpr Field kEan13Transmit = bit(18, 4);
constexpr Field kUpceSystemNumberTransmit = bit(18, 5);
constexpr Field kUpcaSystemNumberTransmit = bit(18, 6);
constexpr Field kUpceSystemNumber = bit(18, 7);
constexpr Field kDataBarOmniTransmit = bit(19, 0);
constexpr Field kDataBarLimitedTransmit = bit(19, 1);
constexpr Field kTelepenEncoding = bit(19, 2);
constexpr Field kEan13Security = bit(19, 3);
constexpr Field kCode39Security = bit(19, 4);
constexpr Field kCodabarSecurity = bit(19, 5);
constexpr Field kCode128Security = bit(19, 6);
constexpr Field kCode11Security = bit(19, 7);
constexpr Field kDataBarCodeIdSelection = bit(20, 0);
constexpr Field kGs1128TransmitCodeId = bit(20, 1);
constexpr Field kDataBarOmniCodeId = bit(20, 3);
constexpr Field kDataBarLimitedCodeId = bit(20, 4);
constexpr Field kDataBarExpandedCodeId = bit(20, 5);
constexpr Field kDataBarOmniApplicationId = bit(20, 6);
constexpr Field kDataBarLimitedApplicationId = bit(20, 7);
constexpr Field kIsbtConcatenationFirstSet = bits(21, 0, 1);
constexpr Field kEan8Gtin13 = bit(21, 2);
constexpr Field kCode128SecurityHigh =
    bit(21, 3);  // RX03, RX16, RX19: level = this*2 + byte 19 bit 6
constexpr Field kCode128IgnoreFnc4 = bit(23, 1);
constexpr Field kCode25Security = bit(23, 5);
constexpr Field kDataBarSecurity = bit(23, 6);
constexpr Field kCode39Asterisk = bit(23, 7);
constexpr TextField kGs1AimMark1{480, 1};
constexpr TextField kGs1AimMark2{481, 1};
constexpr Field kGs1FormatDataBarOmni = bit(482, 0);  // "GS1 DataBar Family" on RX06, RX17, RX20
constexpr Field kGs1FormatDataBarLimited = bit(482, 1);
constexpr Field kGs1FormatDataBarExpanded = bit(482, 2);
constexpr Field kGs1FormatCompositeCcAb = bit(482, 3);
constexpr Field kGs1FormatCompositeCcC = bit(482, 4);
constexpr Field kGs1FormatGs1128 = bit(482, 5);
constexpr Field kGs1FormatDataMatrix = bit(482, 6);
constexpr Field kGs1FormatQrCode = bit(482, 7);
constexpr Field kEan13AddonModeBuzzer = bit(487, 0);
// EAN 13 add-on mode prefixes, bits 1-7: "414/419/434/439", "378/379", "977", "978", "979",
// "491", "529".
constexpr Field ean13AddonPrefix(int k) { return bit(487, static_cast<uint8_t>(1 + k)); }
constexpr Field kQrMirror = bits(515, 0, 1);
constexpr Field kQrInverse = bits(515, 2, 3);
constexpr Field kAztecMirror = bits(515, 4, 5);
constexpr Field kAztecInverse = bits(515, 6, 7);
constexpr Field kDataMatrixInverse = bits(516, 0, 1);
constexpr Field kInterleaved25ToEan13 = bit(517, 0);
constexpr Field kDataBarToUpcEan = bit(517, 1);
constexpr Field kCompositeEmulation = bit(517, 2);
constexpr Field kCode11TransmitSecondSet = bit(517, 3);
constexpr Field kUkPostalTransmit = bit(517, 4);
constexpr Field kUsPostalTransmit = bit(517, 5);
constexpr Field kUpcCompositeMode = bits(517, 6, 7);
constexpr Field kDataMatrixMirror = bits(518, 1, 2);
constexpr Field kInterleaved25VerifySecondSet = bits(518, 3, 4);
constexpr Field kMacroPdfMode = bits(522, 1, 3);
constexpr Field kMacroPdfControlHeader = bit(522, 4);
constexpr Field kPdfEscapeCharacters = bits(522, 5, 6);
constexpr Field kIsbtConcatenationSecondSet = bits(556, 0, 1);
constexpr Field kCode11VerifySecondSet = bits(556, 3, 4);
constexpr Field kIsbtConcatenationRedundancy = wholeByte(558);

// --- code-length pairs
constexpr uint16_t kLengthIndustrial25At = 25;
constexpr uint16_t kLengthInterleaved25At = 27;
constexpr uint16_t kLengthMatrix25At = 29;
constexpr uint16_t kLengthMsiAt = 31;
constexpr uint16_t kLengthCode39At = 546;  // second-set pairs
constexpr uint16_t kLengthCodabarAt = 548;
constexpr uint16_t kLengthCode93At = 550;
constexpr uint16_t kLengthCode11At = 554;
// A code-length pair between Code 93 and Code 11 that no symbology reads; the factory writes
// 255, 1 there.
constexpr Field kSpareLengthFirst = wholeByte(552);
constexpr Field kSpareLengthSecond = wholeByte(553);
// Set by every reset to 1 and edited on no page.
constexpr Field kResetMarker = wholeByte(576);

// --- multi-barcode output sequence
constexpr Field kOutputSequence = bits(35, 0, 1);
constexpr uint16_t outputSlotAt(int k) { return static_cast<uint16_t>(36 + 4 * k); }  // k = 0..4
// Slot bytes: code type, BCD length (two bytes), match character.

// --- code identifiers
constexpr Field kAimCodeIdByte102 = bit(102, 7);  // caps::code25Security
constexpr Field kAimCodeIdByte561 = bit(561, 5);  // caps::secondSet

// --- driver-licence parsing (blocks of 864 bytes or more)
constexpr Field kDriverLicenseParsing = bit(556, 6);
constexpr Field kCheckFileType = bit(556, 7);
constexpr Field kLicenceResetMarker = wholeByte(769);  // 255 after "Reset All"; no page edits it
constexpr TextField licenceAdditional(int k) {         // k = 0..4
  return TextField{static_cast<uint16_t>(770 + 4 * k), 4};
}
constexpr uint16_t kLicenceSeparatorsAt = 790;  // ten bytes, 790-799
constexpr uint16_t kLicenceSequenceAt = 800;    // 64 item bytes, 800-863
constexpr int kLicenceSequenceLength = 64;
}  // namespace field

// Where a named field lies: `length` bytes from `at`, of which the bits `mask` are the field's.
struct FieldExtent {
  uint16_t at = 0;
  uint16_t length = 1;
  uint8_t mask = 0xFF;
};
using BitMap = std::array<uint8_t, kBlockCapacity>;
// The bits of each block byte that some field of the registry names. The other bits are
// reserved: they keep what the previous model, file or scanner left.
BitMap namedBits();

// The Code 128 security level of RX03, RX16, RX19 spans two bytes.
unsigned code128SecurityLevel(const SettingsBlock& block);

// A symbology's on/off bit (or add-on group) with the models that have it.
struct NamedField {
  const char* name;
  Field field;
  ModelSet models;
};

// A code identifier (2 bytes of text) with the models that have it.
struct NamedText {
  const char* name;
  TextField text;
  ModelSet models;
};

// Symbology enable bits in block order; groups with add-on variants are one entry.
std::span<const NamedField> symbologyEnables();
// Code identifiers in block order.
std::span<const NamedText> codeIdFields();

// The code types of the output sequence slots: name and stored code, in table order.
struct CodeType {
  const char* name;
  uint8_t code;
};
constexpr int kCodeTypeCount = 53;
std::span<const CodeType> codeTypeTable();
// The first table entry with this code, or nullptr (0 finds "--Please Select--").
const CodeType* findCodeType(uint8_t code);

// Driver-licence data elements 1-69; nullptr outside that range.
const char* licenceElementName(unsigned code);

// Format records: code-type bits of one record (bytes 0-3) and extension (bytes 0-2).
struct FormatCodeTypeBit {
  const char* name;
  uint8_t recordByte;  // 0-3 in the record, or 100 + n for extension byte n
  uint8_t bit;
  ModelSet models;
};
std::span<const FormatCodeTypeBit> formatCodeTypes();

}  // namespace veltrix
