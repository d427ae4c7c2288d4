// The capability registry: every set of models the program gates on, one named row each, with
// what it gates. It is the only way code outside src/model asks what a model has or does: the
// pages, the report, the sheet, the device code and the front ends ask these rows, and no other
// layer spells out a list of models. One set is one row: where the same models gate several
// things, the row names them all (caps_test fails on two rows with the same models and on a row
// nothing uses). `veltrix models --caps` prints the rows as a model × capability matrix.
//
// A row is X(name, set, gates) in the section of its area below; a set may be built from the
// rows above it. Add a new row to its area's list; a new area gets a list of its own, added to
// VELTRIX_CAPABILITIES at the end of this file.
#pragma once

#include "model/models.h"

// ---- The recurring groups of the model table.
#define VELTRIX_CAPS_GROUPS(X)                                                                     \
  X(imager2D, models({5, 6, 9, 14, 15, 17, 18, 20, 21}),                                           \
    "'2D Decode' report section, bytes 515-562, the 2D decode dialogs, Picklist Mode, "            \
    "'2D Symbology...', ISBT 128 concatenation in the second-set bytes ('Autodiscriminate' by "    \
    "default), editing-format lengths up to 32767 (field lengths 127 otherwise 254), Set 5's "     \
    "two-character composite code IDs ('La', 'Lc', 'L2')")                                         \
  X(imageCapture, models({15}),                                                                    \
    "'Image Capture & Decode Mode' report section, the 2D image processing command, the tabbed "   \
    "2D decode dialog (image capture, signature and video panels), Low Light Enhancement in "      \
    "Presentation mode only, EAN 8 and EAN 13 'Transmit Check Digit' fixed off")                   \
  X(secondSet, models({5, 6, 9, 12, 14, 15, 17, 18, 20, 21}),                                      \
    "the second set of symbology bytes: enables 512-514 (Trioptic Code 39 among them), length "    \
    "bits 577-579, code IDs 584-635; "                                                             \
    "'Code 93' has its 'Configure...'")                                                            \
  X(rx06Family, models({6, 17, 20}),                                                               \
    "Code 11 at byte 10 bit 5, GS1 DataBar Family, Data Matrix and QR Code inverse image; format " \
    "code types with Code 11, PDF417, MicroPDF417, Data Matrix, QR Code and MicroQR; format "      \
    "reset record byte 3 with Code 11 (0x15); illumination brightness fixed; ISBT 128 "            \
    "concatenation (byte 556) resets to 'Disable'; Macro PDF fixed, Micro QR follows QR Code, "    \
    "QR Code has its mirror/inverse dialog")                                                       \
  X(multicode, models({5, 9, 14, 18, 21}),                                                         \
    "scanning mode 11 'Multicode', the regions ('Multicode...' and veltrix regions), the "         \
    "Multicode command and its sheet token; the report's and sheet's GS1 DataMatrix and QR Code "  \
    "formatting lines")                                                                            \
  X(driverLicence, models({5, 9, 14}),                                                             \
    "driver-licence parsing: the extended-block flag and its report section")                      \
  X(dateTimeStamp, range(12, 14),                                                                  \
    "date and time stamp bytes 473-476, the format page's date and time group and the scanner "    \
    "RTC setup command; 'Pager Beep Duration'; 'Fast Keypad' off by default; the second "          \
    "interface's HID 'Polling Interval'; 'Special Keyboard Feature' of the HB20 HID options")      \
  X(largeBlock, models({13}),                                                                      \
    "the large-block flag, the DivovIvud identity code at byte 1025, firmware gate 1.07 for the "  \
    "large block")                                                                                 \
  X(keyboardTableDownload, models({7, 8, 19}),                                                     \
    "the user-defined keyboard table download command; the format records' 'Pause Field Time' "    \
    "is not printed")                                                                              \
  X(bluetooth, range(7, 14) | range(19, 21),                                                       \
    "cordless models: Bluetooth interfaces and options, Bluetooth HID 'HID PCAT (US)' as the "     \
    "factory interface (byte 0 = 64); memory mode: reading memory data, the 'Memory Mode' and "    \
    "'Auto Power Off' report lines; Auto Power Off, Low Battery Alarm, Power Saving and Data "     \
    "Delay on the Scanner page, the SPP master sheet token")

// ---- Models with rules of their own that no wider row shares.
#define VELTRIX_CAPS_MODELS(X)                                                                     \
  X(rx01, models({1}),                                                                             \
    "scanning modes 4 'Momentary' and 5 'Repeat'; long good-read beep, LED 30 and Transmit "       \
    "Buffer set at the factory; GS1-128 resets off; answers the model query with 'RX0'")           \
  X(rx02, models({2}),                                                                             \
    "the beeper is on or off only (its own volume list), volume 1 by default; plain USB HID "      \
    "keyboard options")                                                                            \
  X(rx14, models({14}), "no scanning mode 7 'Testing'; driver-licence parsing from firmware 1.03") \
  X(secondSetLaser, secondSet - imager2D,                                                          \
    "the second-set laser scanner: its own code-type list and code-ID fields, no 2D codes; no "    \
    "scanning mode 8 'Aiming'; no 'Read Negative Barcode' in the report and sheet; no French "     \
    "Pharmacode, Matrix 25, Telepen or 2D symbology dialog; 'ISSN Conversion' fixed; format "      \
    "code types without French Pharmacode, Matrix 25, Telepen and Plessey but with Trioptic "      \
    "Code 39, Code 11, UCC Coupon Extended Code and Chinese 25; format reset record bytes 0-3 "    \
    "0xDB, 0xFF, 0x7F, 0x04")                                                                      \
  X(rx06FamilyFull, models({17, 20}),                                                              \
    "RX06 family members with composite codes (CC-A/B, CC-C, UPC composite mode), Maxicode, "      \
    "Aztec (its mirror/inverse dialog) and HanXin; format code types with them; 'UPC Never "       \
    "Linked' on reset")                                                                            \
  X(rx06FamilyBasic, rx06Family - rx06FamilyFull,                                                  \
    "the RX06 family member without those codes: Maxicode and Aztec fixed and reset off, Data "    \
    "Matrix inverse offered; UTF-8 text in the key-code fields; answers the model query with "     \
    "'RX06B'")

// ---- Scanning modes and the Scanner page.
#define VELTRIX_CAPS_SCANNER(X)                                                                    \
  X(decodeOnlyImager, imager2D - imageCapture,                                                     \
    "2D imagers without image capture: no Continuous or Alternate mode, the single-panel 2D "      \
    "decode dialog, byte 95 bit 7 set by default, the sheet's 2D barcodes offered, GS1 "           \
    "Formatting 'GS1 DataMatrix' and 'GS1 QR Code'")                                               \
  X(presentationMode, models({5, 6, 9, 15, 17, 18, 20, 21}),                                       \
    "scanning mode 10 'Presentation'; the low-light lines of the sheet")                           \
  X(autoPowerOffIgnoreScanMode, models({7, 8, 9, 19, 20, 21}),                                     \
    "'Auto Power Off Ignore Scan Mode' in scanning modes 1, 3 and 7")                              \
  X(autoPowerOffIgnoreReported, models({7, 8, 9, 19, 21}),                                         \
    "the same switch as the report and sheet show it")                                             \
  X(hasAutoSense, models({3, 5, 6, 7, 9, 16, 17, 18, 19, 20, 21}),                                 \
    "'Auto Sense' and its report lines")                                                           \
  X(autoSenseInLaserMode, models({5, 6, 9, 15, 16, 17, 18, 20, 21}),                               \
    "'Auto Sense' re-enabled when the scanning mode becomes 6 'Laser'")                            \
  X(autoSensePerformance, models({3, 5, 7, 9, 16, 18, 19, 21}),                                    \
    "the auto-sense performance choice in the report and sheet")                                   \
  X(autoSenseAutoPowerOn, models({7, 9}), "'Auto Power on' of auto sense")                         \
  X(motionDetection, models({3, 7, 16, 19}),                                                       \
    "motion detection: 'Detection by', 'Detection Level', the sensitivity, CCD Always Active "     \
    "and detection level 4 by default")                                                            \
  X(ccdAlwaysActive, models({7, 19}), "the 'CCD Always Active' switch")                            \
  X(centeringWindow, models({1, 2, 3, 4, 7, 8, 10, 11, 12, 13, 16, 19}),                           \
    "the Centering Window on the Scanner page (and the 2D Decode button disabled)")                \
  X(centeringWindowReported, centeringWindow | models({14}),                                       \
    "the Centering Window lines of the report and sheet")                                          \
  X(vibratorDialog, models({12, 13}),                                                              \
    "the vibrator dialog behind 'More...' among the centering-window models")                      \
  X(vibrator, range(12, 15), "the good-read vibrator lines of the report and sheet")               \
  X(lowLight, models({5, 6, 9, 17, 18, 20, 21}),                                                   \
    "'Low Light Enhancement' with Auto Sense or Presentation; 'More...' disabled")                 \
  X(lowBatteryTwoStates, models({7, 8, 9, 11, 12, 13, 14, 19, 20, 21}),                            \
    "Low Battery Alarm with two states (the others: RX10's list or none)")                         \
  X(lowBatteryOwnList, models({10}), "Low Battery Alarm with RX10's own list")                     \
  X(noReadNegativeOnPage, models({6, 12, 17, 20}), "'Read Negative Barcode' disabled on the page") \
  X(noTransmitBuffer, models({1, 2, 4, 15}), "no Transmit Buffer switch")                          \
  X(transmitBufferKept, noTransmitBuffer - rx01, "of those, the ones whose page never writes it")  \
  X(decodeNoWait, models({5, 9, 12, 14, 18, 20, 21}),                                              \
    "'Decode No Wait Sending'; 'Special Keyboard Feature' set to 'Bypass' by default")             \
  X(fixedGain100, models({5, 6, 9, 13, 14, 17, 18, 20, 21}),                                       \
    "the Scanner page's reset sets Fixed Gain 100 (RX15: 50)")

// ---- The Interface page.
#define VELTRIX_CAPS_INTERFACE(X)                                                                  \
  X(dualInterface, range(11, 14),                                                                  \
    "a second interface at byte 90 ('Send Data Timeout' too); memory data sent on '#@SendData' "   \
    "rather than on a scanned barcode")                                                            \
  X(secondInterfaceShortList, models({11}),                                                        \
    "the second interface list of RX11 (the others of the row: RX12's list)")                      \
  X(viaHb20, range(10, 14),                                                                        \
    "the base the USB interfaces go through is the HB20; 'Hardware Reset Function' and "           \
    "'[Delete] Key Function' (both inverted)")                                                     \
  X(viaCradle, range(19, 21), "the USB interfaces go through the cradle (the rest: HB30)")         \
  X(hidOptionsViaBase, models({8}) | range(10, 14),                                                \
    "the USB HID keyboard options through the HB20 or Bluetooth ('HID group A')")                  \
  X(hidOptionsDirect, models({1, 3, 5, 6}) | range(15, 18),                                        \
    "the full keyboard options of direct USB HID ('HID group B')")                                 \
  X(hidOptionsBase, models({7, 9}) | range(19, 21),                                                \
    "the full keyboard options of USB HID through the base")                                       \
  X(specialKeyboard, models({1, 3, 5, 6, 7, 9}) | range(16, 21),                                   \
    "'Special Keyboard Feature' on the wedge and its report and sheet lines")                      \
  X(specialKeyboardOnHid, specialKeyboard | range(12, 14),                                         \
    "'Special Keyboard Feature' on a HID interface")                                               \
  X(kanjiOnWedge, models({9, 15, 20, 21}), "'Kanji Transmission' on the wedge")                    \
  X(kanjiOnHid, models({5, 9, 15, 17, 18, 20, 21}), "'Kanji Transmission' on HID")                 \
  X(sspMode, models({7, 8, 9, 12, 13, 14, 19, 20, 21}), "'SSP Mode' of Bluetooth SPP")             \
  X(hidRole, models({7}) | range(9, 14) | range(19, 21),                                           \
    "'HID Role' of Bluetooth HID; 'Fast Keypad for iPhone/iPad'")                                  \
  X(noHardwareFlow, models({10, 11}), "no SPP hardware flow control")                              \
  X(autoReconnectOnHid, models({7, 9}) | range(11, 14) | range(19, 21),                            \
    "'Auto Reconnect Mode' of a HID interface in the sheet")                                       \
  X(noAutoReconnect, models({8, 10, 11}), "no 'Auto Reconnect Mode'")                              \
  X(cableAutoDetectionReported, models({3, 5, 15}) | range(17, 21),                                \
    "the report's 'Cable Auto-Detection' line")                                                    \
  X(cableAutoDetection, models({3, 5}) | range(15, 21), "'Cable Auto-Detection', set by default")  \
  X(deviceName, models({7, 9, 12, 13, 14, 19, 20, 21}), "the Bluetooth device name can be edited") \
  X(pollingDirectHid, models({1, 3, 5, 6, 16, 17, 18}), "'Polling Interval' with direct USB HID")  \
  X(pollingBaseHid, models({7, 12, 13, 14, 19, 20, 21}),                                           \
    "'Polling Interval' with USB HID through the base")                                            \
  X(noPolling, models({9, 10, 11, 15}),                                                            \
    "no 'Polling Interval' line in the sheet's first interface block")                             \
  X(transmitByBlock, models({1, 4, 8, 10, 11, 15}),                                                \
    "'Character Transmit Mode' 'By Character' is not the default")                                 \
  X(baud9600, models({1, 3, 4}), "baud rate 9600 by default")

// ---- Symbologies, code lengths, code IDs, output and format editing.
#define VELTRIX_CAPS_SYMBOLOGY(X)                                                                 \
  X(firstSetParameters, models({1, 2, 3, 4, 6, 7, 8, 10, 11, 13, 16, 17, 19, 20}),                \
    "the symbologies' parameters kept in the first-set bytes (start/stop, check digits, "         \
    "conversions, security levels): the 1D dialogs' 'Security Level' lists of Code 39, Codabar "  \
    "and the Code 11 first set, the report's and sheet's lines; three times redundancy offered")  \
  X(secondDecoder, models({5, 9, 12, 14, 15, 18, 21}),                                            \
    "the second 1D decoder: length limit 55 instead of 127; no French Pharmacode, Plessey or "    \
    "Telepen, Italian Pharmacode needs Code 39 on the page; every 'Configure...' follows its "    \
    "check; Industrial and Interleaved 25 start/stop fixed, Industrial 25 check digit off; "      \
    "Interleaved 25 check digit list and 'Convert to EAN 13', GS1 DataBar 'Convert to UPC/EAN' "  \
    "without check digit switches, EAN 8 without 'Convert to EAN 13'; Code 11 parameters in "     \
    "the second-set bytes (enable, length bit, code ID and substitution bits)")                   \
  X(fullSymbologyImager, models({5, 9, 14, 15, 18, 21}),                                          \
    "2D imagers with every postal, composite and 2D code but HanXin: the longest code-type "      \
    "list, every code-ID dialog field, format code types without French Pharmacode, Plessey and " \
    "Telepen; composite codes with emulation mode, postal check digits and multi-2D reading; "    \
    "Matrix 25 start/stop fixed and lengths limited to 55; a picture can be captured over the "   \
    "image link (image capture and the multicode regions)")                                       \
  X(ean8CheckOnly, secondDecoder - imageCapture,                                                  \
    "EAN 8 and EAN 13 with their check digit only (no first-set options); GS1 DataBar security "  \
    "level fixed (byte 23 bit 6 kept on reset); the full GS1 formatting list with DataBar "       \
    "Omnidirectional, Limited and Expanded; unchecking 'No Addon' unchecks and disables 'Addon "  \
    "2' and 'Addon 5'; 'Add-on Security Level :' resets to 10")                                   \
  X(lengthLocked, models({1, 2, 3, 4, 7, 8, 10, 11, 13, 16, 19}),                                 \
    "the length group of the Code 39 and Codabar dialogs is locked")                              \
  X(code25Security, models({3, 7, 13, 16, 19}),                                                   \
    "the 2 of 5 security level list ('Code25 security level: ' in the Industrial, Interleaved "   \
    "and Matrix 25 dialogs); the AIM Code ID switch at byte 102 bit 7 (the second set: byte 561 " \
    "bit 5)")                                                                                     \
  X(code11FirstSet, models({1, 3, 6, 7, 13, 16, 17, 19, 20}),                                     \
    "Code 11 kept in the first-set bytes: enable byte 10 bit 5, check digit and security in "     \
    "byte 12 and byte 19 bit 7, code ID at 164-165 (Set G of the 1D More dialog); the 1D More "   \
    "dialog without Trioptic Code 39, Coupon, Chinese 25, emulation, TLC-39 or postal codes")     \
  X(triopticFirstSet, models({1, 3, 7, 13, 16, 19}),                                              \
    "Trioptic Code 39 kept in the first-set bytes (byte 10 bit 6, code ID at 489-490), its Code " \
    "11 length group locked: the only codes beyond the first set are Trioptic Code 39 and Code "  \
    "11; format code types and format reset (0x35) with both; the 1D More dialog's "              \
    "2D-linked symbologies disabled (Set H)")                                                     \
  X(composite, fullSymbologyImager | rx06FamilyFull, "every composite-code model")                \
  X(basicCodeIdsOnly, allModels() - secondSet - triopticFirstSet,                                 \
    "the 17 basic code identifiers only: no '1D More...' or '2D Code ID...' dialog")              \
  X(hasAimCodeId, code25Security | secondSet, "the 'AIM Code ID' switch")                         \
  X(noCode39Asterisk, models({2, 4, 5, 9, 10, 11, 12, 14, 15}),                                   \
    "no 'Asterisk as character' switch of Code 39")                                               \
  X(gs1Formatting, allModels() - models({2, 15}), "GS1 formatting: 'GS1 Formatting...' enabled")  \
  X(secondSetConversions, models({5, 9, 12, 15, 18, 21}),                                         \
    "the report's and sheet's second-set conversions: Interleaved 25's check-digit list and "     \
    "Convert to EAN 13, GS1 DataBar's Convert to UPC/EAN")                                        \
  X(isbtFirstSet, models({1, 3, 4, 7, 8, 10, 11, 16, 19}),                                        \
    "ISBT 128 concatenation in the first-set bytes")                                              \
  X(isbtConcatenationFirstSet, models({1, 3, 4, 7, 8, 10, 11, 13, 16, 19}),                       \
    "ISBT 128 concatenation in byte 21 (Autodiscriminate, Enable, Disable) on the page")          \
  X(serialNumber, models({7, 9, 12, 13, 14, 20, 21}),                                             \
    "'Add Serial Number in front of data' and its separator (44 ',' by default and on reset)")    \
  X(oneDMoreDialog, secondDecoder | code11FirstSet, "'1D More...' is enabled")                    \
  X(isbtConfigurable, allModels() - models({2, 12}),                                              \
    "the ISBT 128 'Configure...' may be enabled on opening the page")                             \
  X(isbtConfigureFollows, allModels() - models({2, 12, 13}),                                      \
    "the ISBT 128 'Configure...' follows 'ISBT 128' as it is clicked")                            \
  X(noCode128Dialog, models({15, 18, 21}), "the Code 128 'Configure...' stays disabled")          \
  X(addonSecurityMax16, models({5, 9, 18, 21}),                                                   \
    "'Add-on Security Level :' at most 16 (30 otherwise)")                                        \
  X(addonSecurityMin0, models({1, 3, 13, 16, 19}),                                                \
    "'Add-on Security Level :' from 0 (2 otherwise) and reset to 0")                              \
  X(code128ThreeLevels, models({3, 16, 19}),                                                      \
    "Code 128 'Security Level' of three levels across byte 19 bit 6 and byte 21 bit 3")           \
  X(code128IgnoreFnc4, models({5, 9, 12, 14}), "Code 128 'Ignore FNC4'")                          \
  X(gs1FormatComposites, models({5, 9, 12, 14, 17, 18, 20, 21}),                                  \
    "GS1 Formatting: 'Composite CC-A/B' and 'Composite CC-C'")                                    \
  X(startStopFixed, models({5, 8, 9, 12, 14, 15, 18, 21}),                                        \
    "Code 39 and Codabar: transmitted start/stop characters fixed")                               \
  X(code39AsteriskFixed, models({1, 2, 4, 5, 9, 10, 11, 12, 14, 15, 18, 21}),                     \
    "Code 39 'Asterisks(*) as data characters' fixed")                                            \
  X(ean8Gtin13, models({1, 3, 4, 6, 7, 8, 10, 11, 13, 16, 17, 19, 20}),                           \
    "EAN 8 'GTIN-13 Format' (while 'Convert to EAN 13' is checked); ISBT 128 'Concatenation "     \
    "Redundancy' fixed")                                                                          \
  X(noComposites, models({1, 3, 6, 7, 13, 16, 19}),                                               \
    "1D More: no 'Composite CC-A/B', 'Composite CC-C' or 'UPC Composite Mode :'")                 \
  X(noCompositePostal, models({2, 4, 8, 10, 11, 12}),                                             \
    "1D More: composite and postal groups neither loaded nor offered (OK stores 0)")

// ---- The sheet's print choices and device sessions.
#define VELTRIX_CAPS_DEVICE(X)                                                                 \
  X(printIn2DForced, models({5, 9, 14, 18, 20, 21}),                                           \
    "the 2D sheet forced in Multicode mode. The rule names RX20 besides the multicode group; " \
    "RX20 offers the 2D sheet, so forcing it there is harmless though its mode list stops "    \
    "before Multicode")                                                                        \
  X(noFirmwareVersion, models({2, 3, 4, 15}),                                                  \
    "no firmware version in the report or the settings sheet's caption; the plain COM dialog " \
    "(no settings-type choice)")                                                               \
  X(drainAfterVersion, models({7, 8, 10}), "a burst after the version query that is drained")  \
  X(driverLicenceGate106, models({5, 9}), "driver-licence parsing from firmware 1.06")         \
  X(keyboardTableGate130, models({8}), "the keyboard table from firmware 1.30")                \
  X(keyboardTableGate114, models({9}), "the keyboard table from firmware 1.14")                \
  X(keyboardTableGate107, models({7}), "the keyboard table from firmware 1.07")

// Every list above, in order.
#define VELTRIX_CAPABILITIES(X) \
  VELTRIX_CAPS_GROUPS(X)        \
  VELTRIX_CAPS_MODELS(X)        \
  VELTRIX_CAPS_SCANNER(X)       \
  VELTRIX_CAPS_INTERFACE(X)     \
  VELTRIX_CAPS_SYMBOLOGY(X)     \
  VELTRIX_CAPS_DEVICE(X)

namespace veltrix::caps {

// Each row expands to one namespace-scope variable that takes the row's name and is initialised
// from its set expression; the gates text is dropped in this expansion. The initialiser must be a
// constant expression, so models(), range(), allModels() and the operators between sets all have
// to be usable at compile time. A row may name only rows expanded before it: if secondSetLaser
// were moved above imager2D or secondSet, it would refer to variables not yet declared. Two rows
// with the same name fail to compile as a redefinition in this namespace.
#define VELTRIX_CAPS_DEFINE(name, set, gates) inline constexpr ModelSet name = set;
// The expansion order is groups, models, scanner, interface, symbology, then device, and every
// cross-reference in the table points backwards along it. In the scanner list, transmitBufferKept
// subtracts rx01, which comes from the models list. In the symbology list, composite joins
// fullSymbologyImager with rx06FamilyFull from the models list. basicCodeIdsOnly removes secondSet
// and triopticFirstSet from allModels(). Of the ids 1 to 21 that the rows name, that leaves 2, 4,
// 8, 10 and 11. So a new row that builds on another must go in the same list below it, or in a
// later list.
VELTRIX_CAPABILITIES(VELTRIX_CAPS_DEFINE)
#undef VELTRIX_CAPS_DEFINE

// A second-set model keeps Code 11 and Trioptic Code 39 in the second-set bytes unless it keeps
// them in the first set; the rows that gate those bytes hold exactly those models.
static_assert(secondDecoder == secondSet - code11FirstSet);
// This holds as the table stands: triopticFirstSet's models 1, 3, 7, 13, 16 and 19 are none of
// secondSet's 5, 6, 9, 12, 14, 15, 17, 18, 20 and 21. The check before it works the same way.
// Taking code11FirstSet's 6, 17 and 20 out of secondSet leaves 5, 9, 12, 14, 15, 18 and 21, which
// is exactly secondDecoder's list. Both checks run at compile time. Moving a model into or out of
// any of these four rows therefore stops the build until the related rows are changed to match.
static_assert((secondSet & triopticFirstSet) == ModelSet());

// A row by name, for listing: `veltrix models --caps` and the registry's own test.
struct Capability {
  // The row's identifier, stringized by the entry macro, so it always has the same spelling as the
  // variable, for example "secondSetLaser". Renaming a row therefore renames its listing too. It
  // points at a string literal, which has static storage, so it stays valid for the life of the
  // program.
  const char* name;
  // The value of the variable with the same name, copied in when the array is built. For
  // secondSetLaser, that is the second-set models without the 2D imagers. Among the ids the rows
  // name, that is 12 alone: 12 is the only secondSet model missing from imager2D.
  ModelSet models;
  // The row's third argument as it is written. The several quoted pieces of a row are adjacent
  // string literals, and the compiler joins them into one.
  const char* gates;
  // Stringizing keeps the expression's tokens rather than its value, and folds runs of whitespace
  // to single spaces. A derived row therefore reads "secondSet - imager2D", and a listed row reads
  // like "models({12, 13})". A listing can show both how a set is written and which models it
  // holds.
  const char* definition;  // the set as written above
};

// Each row becomes one braced Capability initialiser followed by a comma; a trailing comma after
// the last element is allowed in an array initialiser. #name and #set turn the first and second
// arguments into text. The bare name refers to the variable that the define expansion produced, so
// that expansion must come first.
#define VELTRIX_CAPS_ENTRY(name, set, gates) Capability{#name, name, gates, #set},
// The array's length is deduced from the expansion, so it has exactly one element per row, in the
// same order as the variables. A new row added to any area list appears here with no further edit.
// The table is constexpr and is fixed at compile time. Anything that walks it sees the rows
// grouped by area, in the order of the combined list.
inline constexpr Capability kCapabilities[] = {VELTRIX_CAPABILITIES(VELTRIX_CAPS_ENTRY)};
#undef VELTRIX_CAPS_ENTRY

// The recurring groups by the names `veltrix models` shows.
struct NamedSet {
  // The label the model listing prints. It is chosen by hand and need not match the row's
  // identifier, as the bluetooth row shown as memory-mode proves.
  const char* name;
  // The same value as the row's variable, copied in when kGroups is built.
  ModelSet models;
};
// Written out by hand rather than expanded from VELTRIX_CAPS_GROUPS. A row added to that list
// shows up here only when an entry is also added. As it stands, it holds the ten group rows in the
// list's order, from imager2D to bluetooth. Its labels are not derived from the row names:
// keyboardTableDownload shows as keyboard-table, dateTimeStamp as date-time and bluetooth as
// memory-mode. A label that is renamed here changes only what the listing prints, not the set it
// shows.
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
    {"memory-mode", bluetooth},
};

}  // namespace veltrix::caps
