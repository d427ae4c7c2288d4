// The capability registry: every set of models the program gates on, one named row each, with
// what it gates. The pages, the report, the sheet and the device code ask these rows; no other
// layer spells out a list of models. A row says what its models have or do; where two rows hold
// the same models they still gate different things and may part ways with a new model.
#pragma once

#include "model/models.h"

namespace veltrix::caps {

// ---- The recurring groups (their sets live in models.h, where the model table reads them).
// "2D Decode" report section, bytes 515-562, the 2D decode dialogs, Picklist Mode.
inline constexpr ModelSet imager2D = group::kImager2D;
// Image capture: "Image Capture & Decode Mode" section, the 2D image processing command.
inline constexpr ModelSet imageCapture = group::kImageCapture;
// The second set of symbology bytes: enables 512-514, length bits 577-579, code IDs 584-635.
inline constexpr ModelSet secondSet = group::kSecondSet;
inline constexpr ModelSet firstSet = group::kFirstSet;  // the others: first-set bytes only
// Code 11 at byte 10 bit 5, GS1 DataBar Family, Data Matrix and QR Code inverse image.
inline constexpr ModelSet rx06Family = group::kRx06Family;
// Scanning mode 11 "Multicode", the regions, the Multicode command and its sheet token.
inline constexpr ModelSet multicode = group::kMulticode;
// Driver-licence parsing: the extended-block flag and its report section.
inline constexpr ModelSet driverLicence = group::kDriverLicence;
// Date and time stamp bytes 473-476 and the scanner RTC setup command.
inline constexpr ModelSet dateTimeStamp = group::kDateTimeStamp;
// The large-block flag and the identity code at byte 1025.
inline constexpr ModelSet largeBlock = group::kLargeBlock;
// The user-defined keyboard table download command.
inline constexpr ModelSet keyboardTableDownload = group::kKeyboardTable;
// Reading memory data; the "Memory Mode" and "Auto Power Off" report lines.
inline constexpr ModelSet memoryMode = group::kMemoryMode;

// ---- Scanning modes and the Scanner page.
// 2D imagers without image capture: no Continuous or Alternate mode, the single-panel decode
// dialog, byte 95 bit 7 set by default, the sheet's 2D barcodes offered.
inline constexpr ModelSet decodeOnlyImager = imager2D - imageCapture;
// Scanning modes 4 "Momentary" and 5 "Repeat".
inline constexpr ModelSet momentaryAndRepeatModes = models({1});
// Scanning mode 7 "Testing" (every model but these).
inline constexpr ModelSet noTestingMode = models({14});
// Scanning mode 8 "Aiming" (every model but these).
inline constexpr ModelSet noAimingMode = models({12});
// Scanning mode 10 "Presentation".
inline constexpr ModelSet presentationMode = models({5, 6, 9, 15, 17, 18, 20, 21});
// Cordless models: Bluetooth interfaces and options, Auto Power Off, Low Battery Alarm, Memory
// Mode, Power Saving and Data Delay on the Scanner page, the SPP master sheet token.
inline constexpr ModelSet bluetooth = group::kBluetooth;
// "Auto Power Off Ignore Scan Mode" in scanning modes 1, 3 and 7.
inline constexpr ModelSet autoPowerOffIgnoreScanMode = models({7, 8, 9, 19, 20, 21});
// The same switch as the report and sheet show it.
inline constexpr ModelSet autoPowerOffIgnoreReported = models({7, 8, 9, 19, 21});
// "Auto Sense" and its report lines.
inline constexpr ModelSet hasAutoSense = models({3, 5, 6, 7, 9, 16, 17, 18, 19, 20, 21});
// "Auto Sense" re-enabled when the scanning mode becomes 6 "Laser".
inline constexpr ModelSet autoSenseInLaserMode = models({5, 6, 9, 15, 16, 17, 18, 20, 21});
// The auto-sense performance choice in the report and sheet.
inline constexpr ModelSet autoSensePerformance = models({3, 5, 7, 9, 16, 18, 19, 21});
// "Auto Power on" of auto sense.
inline constexpr ModelSet autoSenseAutoPowerOn = models({7, 9});
// Motion detection: "Detection by", "Detection Level", the sensitivity, CCD Always Active and
// detection level 4 by default.
inline constexpr ModelSet motionDetection = models({3, 7, 16, 19});
// The "CCD Always Active" switch.
inline constexpr ModelSet ccdAlwaysActive = models({7, 19});
// The Centering Window on the Scanner page (and the 2D Decode button disabled).
inline constexpr ModelSet centeringWindow = models({1, 2, 3, 4, 7, 8, 10, 11, 12, 13, 16, 19});
// The Centering Window lines of the report and sheet.
inline constexpr ModelSet centeringWindowReported = centeringWindow | models({14});
// The vibrator dialog behind "More..." among the centering-window models.
inline constexpr ModelSet vibratorDialog = models({12, 13});
// The good-read vibrator lines of the report and sheet.
inline constexpr ModelSet vibrator = range(12, 15);
// "Low Light Enhancement" with Auto Sense or Presentation; "More..." disabled.
inline constexpr ModelSet lowLight = models({5, 6, 9, 17, 18, 20, 21});
// "Low Light Enhancement" in Presentation mode only.
inline constexpr ModelSet lowLightPresentationOnly = imageCapture;
// The low-light lines of the sheet.
inline constexpr ModelSet lowLightReported = lowLight | lowLightPresentationOnly;
// Picklist Mode.
inline constexpr ModelSet picklist = imager2D;
// Three times redundancy offered.
inline constexpr ModelSet threeTimesRedundancy =
    models({1, 2, 3, 4, 6, 7, 8, 10, 11, 13, 16, 17, 19, 20});
// Low Battery Alarm with two states (the others: RX10's list or none).
inline constexpr ModelSet lowBatteryTwoStates = models({7, 8, 9, 11, 12, 13, 14, 19, 20, 21});
// Low Battery Alarm with RX10's own list.
inline constexpr ModelSet lowBatteryOwnList = models({10});
// "Read Negative Barcode" disabled on the page.
inline constexpr ModelSet noReadNegativeOnPage = models({6, 12, 17, 20});
// "Read Negative Barcode" left out of the report and sheet.
inline constexpr ModelSet noReadNegative = models({12});
// No Transmit Buffer switch.
inline constexpr ModelSet noTransmitBuffer = models({1, 2, 4, 15});
// ... of those, the ones whose page never writes it.
inline constexpr ModelSet transmitBufferKept = models({2, 4, 15});
// "Decode No Wait Sending".
inline constexpr ModelSet decodeNoWait = models({5, 9, 12, 14, 18, 20, 21});
// "Hardware Reset Function" and "[Delete] Key Function" (both inverted).
inline constexpr ModelSet resetAndDeleteKeys = range(10, 14);
// "Pager Beep Duration".
inline constexpr ModelSet pagerBeep = range(12, 14);
// The beeper is on or off only (its own volume list), volume 1 by default.
inline constexpr ModelSet beeperOnOff = models({2});
// Factory beeper and LED: long good-read beep, LED 30, Transmit Buffer set.
inline constexpr ModelSet longBeepAndLed = models({1});
// Fixed gain 100 by default (RX15: 50).
inline constexpr ModelSet fixedGain100 = models({5, 6, 9, 13, 14, 17, 18, 20, 21});

// ---- The Interface page.
// A second interface at byte 90 ("Send Data Timeout" too).
inline constexpr ModelSet dualInterface = range(11, 14);
// The second interface list of RX11 (the others of the row: RX12's list).
inline constexpr ModelSet secondInterfaceShortList = models({11});
// The base or cradle the USB interfaces go through: HB20 ...
inline constexpr ModelSet viaHb20 = range(10, 14);
// ... or the cradle (the rest: HB30).
inline constexpr ModelSet viaCradle = range(19, 21);
// The USB HID keyboard options through the HB20 or Bluetooth ("HID group A").
inline constexpr ModelSet hidOptionsViaBase = models({8}) | range(10, 14);
// ... and the plain USB HID of RX02.
inline constexpr ModelSet hidOptionsDirectPlain = models({2});
// The full keyboard options of direct USB HID ("HID group B") ...
inline constexpr ModelSet hidOptionsDirect = models({1, 3, 5, 6}) | range(15, 18);
// ... and of USB HID through the base.
inline constexpr ModelSet hidOptionsBase = models({7, 9}) | range(19, 21);
// "Special Keyboard Feature" on the wedge and its report and sheet lines.
inline constexpr ModelSet specialKeyboard = models({1, 3, 5, 6, 7, 9}) | range(16, 21);
// "Special Keyboard Feature" on a HID interface.
inline constexpr ModelSet specialKeyboardOnHid = specialKeyboard | range(12, 14);
// "Special Keyboard Feature" of the HB20 HID keyboard options.
inline constexpr ModelSet specialKeyboardViaHb20 = range(12, 14);
// "Special Keyboard Feature" set to "Bypass" by default.
inline constexpr ModelSet specialKeyboardBypass = models({5, 9, 12, 14, 18, 20, 21});
// "Kanji Transmission" on the wedge ...
inline constexpr ModelSet kanjiOnWedge = models({9, 15, 20, 21});
// ... and on HID.
inline constexpr ModelSet kanjiOnHid = models({5, 9, 15, 17, 18, 20, 21});
// "SSP Mode" of Bluetooth SPP.
inline constexpr ModelSet sspMode = models({7, 8, 9, 12, 13, 14, 19, 20, 21});
// "HID Role" of Bluetooth HID.
inline constexpr ModelSet hidRole = models({7}) | range(9, 14) | range(19, 21);
// "Fast Keypad for iPhone/iPad".
inline constexpr ModelSet fastKeypad = hidRole;
// "Fast Keypad" off by default.
inline constexpr ModelSet fastKeypadOff = range(12, 14);
// No SPP hardware flow control.
inline constexpr ModelSet noHardwareFlow = models({10, 11});
// "Auto Reconnect Mode" of a HID interface in the sheet.
inline constexpr ModelSet autoReconnectOnHid = models({7, 9}) | range(11, 14) | range(19, 21);
// No "Auto Reconnect Mode".
inline constexpr ModelSet noAutoReconnect = models({8, 10, 11});
// The report's "Cable Auto-Detection" line.
inline constexpr ModelSet cableAutoDetectionReported = models({3, 5, 15}) | range(17, 21);
// "Cable Auto-Detection", set by default.
inline constexpr ModelSet cableAutoDetection = models({3, 5}) | range(15, 21);
// The Bluetooth device name can be edited.
inline constexpr ModelSet deviceName = models({7, 9, 12, 13, 14, 19, 20, 21});
// "Polling Interval" with direct USB HID ...
inline constexpr ModelSet pollingDirectHid = models({1, 3, 5, 6, 16, 17, 18});
// ... with USB HID through the base ...
inline constexpr ModelSet pollingBaseHid = models({7, 12, 13, 14, 19, 20, 21});
// ... and with the second interface's HID.
inline constexpr ModelSet pollingSecondaryHid = range(12, 14);
// No "Polling Interval" line in the sheet's first interface block.
inline constexpr ModelSet noPolling = models({9, 10, 11, 15});
// UTF-8 text in the key-code fields.
inline constexpr ModelSet utf8Text = models({6});
// "Character Transmit Mode" "By Character" is not the default.
inline constexpr ModelSet transmitByBlock = models({1, 4, 8, 10, 11, 15});
// Baud rate 9600 by default.
inline constexpr ModelSet baud9600 = models({1, 3, 4});
// Bluetooth HID "HID PCAT (US)" as the factory interface.
inline constexpr ModelSet bluetoothHidDefault = bluetooth;

// The symbologies' parameters kept in the first-set bytes (start/stop, check digits, conversions,
// security levels): the 1D dialogs' security level lists, the report's and sheet's lines.
inline constexpr ModelSet firstSetParameters =
    models({1, 2, 3, 4, 6, 7, 8, 10, 11, 13, 16, 17, 19, 20});
// The length fields of Code 39 and Codabar locked.
inline constexpr ModelSet lengthsLocked = models({1, 2, 3, 4, 7, 8, 10, 11, 13, 16, 19});
// The 2 of 5 security level list.
inline constexpr ModelSet code25Security = models({3, 7, 13, 16, 19});
// Code 11 parameters in the first-set bytes (Set G of the 1D More dialog).
inline constexpr ModelSet code11FirstSetParams = group::kCode11FirstSet;
// Code 11 parameters in the second-set bytes, as the report and sheet print them.
inline constexpr ModelSet code11SecondSetParams = models({5, 9, 12, 14, 15, 18, 21});
// The 1D More dialog's 2D-linked symbologies disabled (Set H).
inline constexpr ModelSet no2DLinked = models({1, 3, 7, 13, 16, 19});
// The "Asterisk as character" switch of Code 39 (every model but these).
inline constexpr ModelSet noCode39Asterisk = models({2, 4, 5, 9, 10, 11, 12, 14, 15});
// EAN 8 and EAN 13 with their check digit only (no first-set options); no DataBar security
// level.
inline constexpr ModelSet ean8CheckOnly = models({5, 9, 12, 14, 18, 21});
// The full GS1 formatting list.
inline constexpr ModelSet gs1FormattingFull = ean8CheckOnly;
// GS1 formatting.
inline constexpr ModelSet gs1Formatting = allModels() - models({2, 15});
// The report's and sheet's GS1 DataMatrix and QR Code formatting lines (the RX06 family has
// lines of its own).
inline constexpr ModelSet gs1Format2DFull = gs1FormattingFull - models({12});
// The report's and sheet's second-set conversions: Interleaved 25's check-digit list and Convert
// to EAN 13, GS1 DataBar's Convert to UPC/EAN.
inline constexpr ModelSet secondSetConversions = models({5, 9, 12, 15, 18, 21});
// ISBT 128 concatenation in the first-set bytes.
inline constexpr ModelSet isbtFirstSet = models({1, 3, 4, 7, 8, 10, 11, 16, 19});
// ISBT 128 concatenation in the second-set bytes ("Autodiscriminate" by default).
inline constexpr ModelSet isbtSecondSet = imager2D;
// Composite codes with emulation mode, postal check digits and multi-2D reading.
inline constexpr ModelSet compositeFull = models({5, 9, 14, 15, 18, 21});
// The RX06 family but RX06 itself: composite codes (CC-A/B, CC-C, UPC composite mode), Aztec
// mirror and inverse image.
inline constexpr ModelSet rx06FamilyWithComposite = rx06Family - models({6});
// Every composite-code model.
inline constexpr ModelSet composite = compositeFull | rx06FamilyWithComposite;
// "Add Serial in front of Data" and its separator (44 "," by default).
inline constexpr ModelSet serialNumber = models({7, 9, 12, 13, 14, 20, 21});
// The format records' "Pause Field Time" is not printed.
inline constexpr ModelSet noPauseFieldTime = models({7, 8, 19});
// A DivovIvud identity code.
inline constexpr ModelSet identityCode = largeBlock;

// ---- The sheet's print choices.
// The 2D sheet offered ...
inline constexpr ModelSet printIn2D = decodeOnlyImager;
// ... and forced in Multicode mode. The rule names RX20 besides the multicode group; RX20 offers
// the 2D sheet, so forcing it there is harmless though its mode list stops before Multicode.
inline constexpr ModelSet printIn2DForced = models({5, 9, 14, 18, 20, 21});

// ---- Device sessions.
// The plain COM dialog (no settings-type choice).
inline constexpr ModelSet plainComDialog = models({2, 3, 4, 15});
// No firmware version in the report or the settings sheet's caption.
inline constexpr ModelSet noFirmwareVersion = models({2, 3, 4, 15});
// A burst after the version query that is drained.
inline constexpr ModelSet drainAfterVersion = models({7, 8, 10});
// Memory data sent on "#@SendData" rather than on a scanned barcode.
inline constexpr ModelSet sendsDataOnCommand = range(11, 14);
// The firmware gates: driver licence ...
inline constexpr ModelSet driverLicenceGate106 = models({5, 9});
inline constexpr ModelSet driverLicenceGate103 = models({14});
// ... the keyboard table ...
inline constexpr ModelSet keyboardTableGate130 = models({8});
inline constexpr ModelSet keyboardTableGate114 = models({9});
inline constexpr ModelSet keyboardTableGate107 = models({7});
// ... and the large block.
inline constexpr ModelSet largeBlockGate107 = largeBlock;
// Answers the model query with a shortened name ("RX0").
inline constexpr ModelSet shortModelAnswer = models({1});
// Answers the model query with "RX06B".
inline constexpr ModelSet rx06bModelAnswer = models({6});

// The recurring groups by the names `veltrix models` shows.
struct NamedSet {
  const char* name;
  ModelSet models;
};
inline constexpr NamedSet kGroups[] = {
    {"2d-imager", imager2D},
    {"image-capture", imageCapture},
    {"second-set", secondSet},
    {"rx06-family", rx06Family},
    {"multicode", multicode},
    {"driver-licence", driverLicence},
    {"date-time", dateTimeStamp},
    {"large-block", largeBlock},
    {"keyboard-table", keyboardTableDownload},
    {"memory-mode", memoryMode},
};

}  // namespace veltrix::caps

// Each area's own rows, in headers of their own (caps_<area>.h). Add a new one here.
#include "model/caps_codes.h"
#include "model/caps_symbology.h"
