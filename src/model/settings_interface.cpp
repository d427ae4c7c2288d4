// The rows of the host interface area: the Interface page, and the report's and the sheet's
// interface lines. The interface choice itself (byte 0, the second interface), the PIN and
// device name, and the 4800 bps switch are not plain settings and stay with their code.
#include "model/caps.h"
#include "model/settings.h"

namespace veltrix::setting {

namespace {

// Page texts that read differently from the printed words.
constexpr ValueWord capitalLockTypeItems[] = {
    {0, "Normal"}, {2, "Capital Lock"}, {3, "Shift Lock"}};
// The page list has no item for value 1: values run 0, 2, 3 while the items sit at positions 0, 1,
// 2, so from the second item on the stored value and the page position differ
// (capitalLockTypeItems above has the same gap).
constexpr ValueWord digitsLayoutItems[] = {{0, "Normal"}, {2, "Lower Row"}, {3, "Upper Row"}};
// Two-item list for a setting with no .form: the page combo shows No for a stored 0 and Yes for a
// stored 1.
constexpr ValueWord noYesItems[] = {{0, "No"}, {1, "Yes"}};
// Value 0 is the batch mode and 1 the per-character mode; kCharacterTransmitFactory pairs value 1
// with every model outside caps::transmitByBlock.
constexpr ValueWord characterTransmitItems[] = {{0, "Batch Processing"}, {1, "By Character"}};
// Stored 0 means 7 bits and 1 means 8 bits; the report's '%s bits' format wraps the printed word,
// not this page text.
constexpr ValueWord dataBitItems[] = {{0, "7 Bits"}, {1, "8 Bits"}};
// Parity skips value 1: None is 0, Even is 2 and Odd is 3, so choosing the second page item stores
// 2, not 1.
constexpr ValueWord parityItems[] = {{0, "None"}, {2, "Even"}, {3, "Odd"}};
// The value is the stop-bit count minus one: 0 for one stop bit, 1 for two.
constexpr ValueWord stopBitItems[] = {{0, "1 Stop-Bit"}, {1, "2 Stop-Bit"}};
// Four handshake choices with no gaps, values 0 to 3. The list sits in the anonymous namespace, so
// only kFlowControl in this file can use it.
constexpr ValueWord flowControlItems[] = {
    {0, "No"}, {1, "Scanner Ready"}, {2, "Data Ready"}, {3, "Inverted Data Ready"}};
// Values 0 to 2. This list reaches only the page combo; the report and sheet lines take their
// words from values::kAutoReconnect.
constexpr ValueWord autoReconnectItems[] = {
    {0, "Auto Reconnect Immediately"}, {1, "Auto Reconnect On Data"}, {2, "Auto Reconnect Off"}};
// The sheet's captions of the capital lock states.
constexpr ValueWord capitalLockStateTokens[] = {
    {0, "Capital Lock OFF"}, {1, "Capital Lock ON"}, {2, "Auto Detection"}};

// Each ValueList wraps one array above so that a Setting can reach it through kWords or by
// address. All of them have internal linkage, so no other file can name them.
constexpr ValueList kCapitalLockTypeItems{capitalLockTypeItems};
constexpr ValueList kDigitsLayoutItems{digitsLayoutItems};
constexpr ValueList kNoYesItems{noYesItems};
constexpr ValueList kCharacterTransmitItems{characterTransmitItems};
constexpr ValueList kDataBitItems{dataBitItems};
constexpr ValueList kParityItems{parityItems};
constexpr ValueList kStopBitItems{stopBitItems};
constexpr ValueList kFlowControlItems{flowControlItems};
constexpr ValueList kAutoReconnectItems{autoReconnectItems};
// Unlike the lists above, this one feeds the sheet rather than the page: kCapitalLockState passes
// its address as .sheet.words. The token text comes whole from here, which is why that sheet
// caption is just <%s>; a stored 2, for example, gives <Auto Detection>.
constexpr ValueList kCapitalLockStateTokens{capitalLockStateTokens};

// A ValueOn pairs a value with a caps set. Here value 1 is tied to caps::cableAutoDetection, and
// no entry covers other models.
constexpr ValueOn kCableAutoDetectionFactory[] = {{1, caps::cableAutoDetection}};
constexpr ValueOn kSpecialKeyboardFactory[] = {{1, caps::decodeNoWait}};
// Subtracting a cap from kEveryModel leaves every model except those with caps::transmitByBlock,
// so value 1 (By Character) is paired with all the other models.
constexpr ValueOn kCharacterTransmitFactory[] = {{1, kEveryModel - caps::transmitByBlock}};
constexpr ValueOn kBaudRateFactory[] = {{4, caps::baud9600}};  // 9600 bps; else 115200
// Fast Keypad is paired with 1 for every model lacking caps::dateTimeStamp, although its report
// and sheet lines gate on caps::hidRole.
constexpr ValueOn kFastKeypadFactory[] = {{1, kEveryModel - caps::dateTimeStamp}};

}  // namespace

// A check row with no .form. Its report line gates on caps::cableAutoDetectionReported while its
// sheet token and factory use caps::cableAutoDetection, so the two outputs follow different model
// sets.
constinit const Setting kCableAutoDetection{
    .field = field::kCableAutoDetection,
    .factory = kCableAutoDetectionFactory,
    .page = {.kind = Control::Check,
             .name = "cableAutoDetection",
             .caption = "Cable Auto-Detection"},
    .report = {.caption = "Cable Auto-Detection", .gate = caps::cableAutoDetectionReported},
    .sheet = {.code = 100016,
              .caption = "<%s Cable Auto-Detection>",
              .gate = caps::cableAutoDetection},
};
// Both the printed words and the page combo rely on values::kAlphabetsTransmission, because no
// .page.words is given, unlike kCapitalLockType below.
constinit const Setting kAlphabetsTransmission{
    .field = field::kAlphabetsTransmission,
    .form = Form::Words,
    .words = kWords<values::kAlphabetsTransmission>,
    .page = {.kind = Control::Combo,
             .name = "alphabetsTransmission",
             .caption = "Alphabets Transmission :"},
    .report = {.caption = "Alphabets Transmission"},
    .sheet = {.code = 100050, .caption = "<Alphabets Transmission:%s>"},
};
// The sheet writes value 1 as "Normal", like 0 (its token is made by the sheet's own rule).
constinit const Setting kCapitalLockType{
    .field = field::kCapitalLockType,
    .form = Form::Words,
    .words = kWords<values::kCapitalLockType>,
    .page = {.kind = Control::Combo,
             .name = "capitalLockType",
             .caption = "Capital Lock Type :",
             .words = kWords<kCapitalLockTypeItems>},
    .report = {.caption = "Capital Lock Type"},
};
// Same shape as kAlphabetsTransmission: values::kAlphabetsLayout supplies the words for all three
// outputs, and the sheet fills '<Alphabets Layout:%s>' with them.
constinit const Setting kAlphabetsLayout{
    .field = field::kAlphabetsLayout,
    .form = Form::Words,
    .words = kWords<values::kAlphabetsLayout>,
    .page = {.kind = Control::Combo, .name = "alphabetsLayout", .caption = "Alphabets Layout :"},
    .report = {.caption = "Alphabets Layout"},
    .sheet = {.code = 100060, .caption = "<Alphabets Layout:%s>"},
};
// No .form is set, yet the page shows a combo; kNoYesItems supplies its two items, so a stored 0
// reads No and a stored 1 reads Yes.
constinit const Setting kAlternateComposing{
    .field = field::kAlternateComposing,
    .page = {.kind = Control::Combo,
             .name = "alternateComposing",
             .caption = "Alternate Composing :",
             .words = kWords<kNoYesItems>},
    .report = {.caption = "Alternate Composing"},
    .sheet = {.code = 100056, .caption = "<%s Alt Composing>"},
};
// The page, report and sheet all use values::kDigitsTransmission; the sheet puts the word after a
// colon.
constinit const Setting kDigitsTransmission{
    .field = field::kDigitsTransmission,
    .form = Form::Words,
    .words = kWords<values::kDigitsTransmission>,
    .page = {.kind = Control::Combo,
             .name = "digitsTransmission",
             .caption = "Digits Transmission :"},
    .report = {.caption = "Digits Transmission"},
    .sheet = {.code = 100040, .caption = "<Digits Transmission:%s>"},
};
// The page and report use values::kCapitalLockState, while the sheet swaps in
// kCapitalLockStateTokens through .sheet.words. As a result, the sheet and the page can word the
// same stored value differently.
constinit const Setting kCapitalLockState{
    .field = field::kCapitalLockState,
    .form = Form::Words,
    .words = kWords<values::kCapitalLockState>,
    .page = {.kind = Control::Combo, .name = "capitalLockState", .caption = "Capital Lock State :"},
    .report = {.caption = "Capital Lock State"},
    .sheet = {.code = 100052, .caption = "<%s>", .words = &kCapitalLockStateTokens},
};
// The sheet writes value 1 as "Normal", like 0 (its token is made by the sheet's own rule).
constinit const Setting kDigitsLayout{
    .field = field::kDigitsLayout,
    .form = Form::Words,
    .words = kWords<values::kDigitsLayout>,
    .page = {.kind = Control::Combo,
             .name = "digitsLayout",
             .caption = "Digits Layout :",
             .words = kWords<kDigitsLayoutItems>},
    .report = {.caption = "Digits Layout"},
};
// The page shows it twice (keyboard wedge and HID groups); which interfaces and models show it
// is the report's and the sheet's rule.
constinit const Setting kSpecialKeyboardFeature{
    .field = field::kSpecialKeyboardFeature,
    .form = Form::Words,
    .words = kWords<values::kSpecialKeyboardFeature>,
    .factory = kSpecialKeyboardFactory,
    .page = {.kind = Control::Combo,
             .name = "specialKeyboardWedge",
             .caption = "Special Keyboard Feature :"},
    .report = {.caption = "Special Keyboard Feature"},
    .sheet = {.code = 100018, .caption = "<%s Special Keyboard Feature>"},
};
// A plain check row: its state fills the %s placed before the name in the sheet caption.
constinit const Setting kUtf8Convert{
    .field = field::kUtf8Convert,
    .page = {.kind = Control::Check, .name = "utf8", .caption = "UTF-8 Convert"},
    .report = {.caption = "UTF-8 Convert"},
    .sheet = {.code = 100022, .caption = "<%s UTF-8 Convert>"},
};
// The page caption mentions Windows but the report caption does not. The sheet code is 100106,
// well above the other keyboard rows.
constinit const Setting kControlCharacterOutput{
    .field = field::kControlCharacterOutput,
    .page = {.kind = Control::Check,
             .name = "controlCharacters",
             .caption = "Control Character Output for Windows"},
    .report = {.caption = "Control Character Output"},
    .sheet = {.code = 100106, .caption = "<%s Control Chararter Output>"},
};
// Check row whose page control is named laptop; its report and sheet lines carry no gate.
constinit const Setting kLaptopSupport{
    .field = field::kLaptopSupport,
    .page = {.kind = Control::Check, .name = "laptop", .caption = "Laptop Support"},
    .report = {.caption = "Laptop Support"},
    .sheet = {.code = 100058, .caption = "<%s Laptop Support>"},
};
// The page shows it in three groups (keyboard wedge, HID, serial).
constinit const Setting kKanjiTransmission{
    .field = field::kKanjiTransmission,
    .page = {.kind = Control::Check, .name = "kanjiKeyboard", .caption = "kanji Transmission"},
    .report = {.caption = "Kanji Transmission"},
    .sheet = {.code = 100067, .caption = "<Kanji Transmission>", .fixed = true},
};
// kCharacterTransmitFactory gives By Character (1) to models outside caps::transmitByBlock. The
// page shows kCharacterTransmitItems, and the report and sheet use values::kCharacterTransmitMode.
constinit const Setting kCharacterTransmitMode{
    .field = field::kCharacterTransmitMode,
    .form = Form::Words,
    .words = kWords<values::kCharacterTransmitMode>,
    .factory = kCharacterTransmitFactory,
    .page = {.kind = Control::Combo,
             .name = "characterTransmitMode",
             .caption = "Character Transmit Mode :",
             .words = kWords<kCharacterTransmitItems>},
    .report = {.caption = "Character Transmit Mode"},
    .sheet = {.code = 100064, .caption = "<Transmit : %s>"},
};
// The page accepts 0 to 254: no .minimum is set, and three characters are enough for 254. The
// report appends ms, so a stored 20 reads '20 ms'. The sheet caption has no %s.
constinit const Setting kInterCharacterDelay{
    .field = field::kInterCharacterDelay,
    .form = Form::Number,
    .page = {.kind = Control::Number,
             .name = "interCharacterDelay",
             .caption = "Inter-Character Delay (0 ~ 254 ms) :",
             .maximum = 254,
             .maxChars = 3},
    .report = {.caption = "Inter-Character Delay", .format = "%s ms"},
    .sheet = {.code = 100011, .caption = "<Inter-Character Delay>"},
};
// Same limits and format as kInterCharacterDelay: 0 to 254 in up to three digits, reported as '%s
// ms'.
constinit const Setting kInterFunctionDelay{
    .field = field::kInterFunctionDelay,
    .form = Form::Number,
    .page = {.kind = Control::Number,
             .name = "interFunctionDelay",
             .caption = "Inter-Function Delay (0 ~ 254 ms) :",
             .maximum = 254,
             .maxChars = 3},
    .report = {.caption = "Inter-Function Delay", .format = "%s ms"},
    .sheet = {.code = 100012, .caption = "<Inter-Function Delay>"},
};
// The page's list, the report line and the sheet token merge the 4800 bps switch of byte 71
// into the rate, so each keeps its own rule.
constinit const Setting kBaudRate{
    .field = field::kBaudRate,
    .form = Form::Words,
    .words = kWords<values::kBaudRate>,
    .factory = kBaudRateFactory,
};
// The page shows kDataBitItems; the report and sheet use values::kDataBit, and the report wraps
// the word as '%s bits'.
constinit const Setting kDataBit{
    .field = field::kDataBit,
    .form = Form::Words,
    .words = kWords<values::kDataBit>,
    .factory = kFactoryOne,
    .page = {.kind = Control::Combo,
             .name = "dataBit",
             .caption = "Data Bit :",
             .words = kWords<kDataBitItems>},
    .report = {.caption = "Data Bit", .format = "%s bits"},
    .sheet = {.code = 100092, .caption = "<Data Bit:%s>"},
};
// The sheet numbers parity by its page position (its token is made by the sheet's own rule).
constinit const Setting kParity{
    .field = field::kParity,
    .form = Form::Words,
    .words = kWords<values::kParity>,
    .page = {.kind = Control::Combo,
             .name = "parity",
             .caption = "Parity :",
             .words = kWords<kParityItems>},
    .report = {.caption = "Parity"},
};
// The page shows kStopBitItems; the sheet writes '<Stop Bit:%s>' from values::kStopBit.
constinit const Setting kStopBit{
    .field = field::kStopBit,
    .form = Form::Words,
    .words = kWords<values::kStopBit>,
    .page = {.kind = Control::Combo,
             .name = "stopBit",
             .caption = "Stop Bit :",
             .words = kWords<kStopBitItems>},
    .report = {.caption = "Stop Bit"},
    .sheet = {.code = 100098, .caption = "<Stop Bit:%s>"},
};
// The page shows kFlowControlItems, so a stored 2 appears as Data Ready there; the printed word
// comes from values::kFlowControl.
constinit const Setting kFlowControl{
    .field = field::kFlowControl,
    .form = Form::Words,
    .words = kWords<values::kFlowControl>,
    .page = {.kind = Control::Combo,
             .name = "flowControl",
             .caption = "Flow Control :",
             .words = kWords<kFlowControlItems>},
    .report = {.caption = "Flow Control"},
    .sheet = {.code = 100094, .caption = "<Flow Control:%s>"},
};
// The value counts tenths of a second. The page accepts up to 99 in two characters, so 99 means
// 9.9 seconds and the report prints it as '99 x 0.1 sec'.
constinit const Setting kAckNakTimeout{
    .field = field::kAckNakTimeout,
    .form = Form::Number,
    .page = {.kind = Control::Number,
             .name = "ackNakTimeout",
             .caption = "ACK/NAK Timeout (1 ~ 99 x 0.1sec) :",
             .maximum = 99,
             .maxChars = 2},
    .report = {.caption = "ACK / NAK Timeout", .format = "%s x 0.1 sec"},
    .sheet = {.code = 100013, .caption = "<ACK/NAK Timeout>"},
};
// Check row; the report caption spaces out the slash that the page caption keeps tight.
constinit const Setting kAckNakErrorBeep{
    .field = field::kAckNakErrorBeep,
    .page = {.kind = Control::Check, .name = "ackNakBeep", .caption = "ACK/NAK Error Beep"},
    .report = {.caption = "ACK / NAK Error Beep"},
    .sheet = {.code = 100014, .caption = "<%s ACK/NAK Error Beep>"},
};
// Margin Time and Module Time both default to 2 through kFactory<2>, each with its own printed
// list.
constinit const Setting kMarginTime{
    .field = field::kMarginTime,
    .form = Form::Words,
    .words = kWords<values::kMarginTime>,
    .factory = kFactory<2>,
    .page = {.kind = Control::Combo, .name = "marginTime", .caption = "Margin Time :"},
    .report = {.caption = "Margin Time"},
    .sheet = {.code = 100120, .caption = "<Margin Time:%s>"},
};
// The same pattern as kMarginTime, with sheet code 100128.
constinit const Setting kModuleTime{
    .field = field::kModuleTime,
    .form = Form::Words,
    .words = kWords<values::kModuleTime>,
    .factory = kFactory<2>,
    .page = {.kind = Control::Combo, .name = "moduleTime", .caption = "Module Time :"},
    .report = {.caption = "Module Time"},
    .sheet = {.code = 100128, .caption = "<Module Time:%s>"},
};
// Normal State and Bar State share values::kWandState, so they list the same words. Bar State has
// a factory entry (kFactoryOne) and Normal State has none.
constinit const Setting kNormalState{
    .field = field::kNormalState,
    .form = Form::Words,
    .words = kWords<values::kWandState>,
    .page = {.kind = Control::Combo, .name = "normalState", .caption = "Normal State :"},
    .report = {.caption = "Normal State"},
    .sheet = {.code = 100136, .caption = "<Normal Status:%s>"},
};
constinit const Setting kBarState{
    .field = field::kBarState,
    .form = Form::Words,
    .words = kWords<values::kWandState>,
    .factory = kFactoryOne,
    .page = {.kind = Control::Combo, .name = "barState", .caption = "Bar State :"},
    .report = {.caption = "Bar State"},
    .sheet = {.code = 100138, .caption = "<Bar Status:%s>"},
};
// The Bluetooth switches: the page shows each in its HID and its SPP group, under captions of
// their own, and keeps the loaded value for the group it hides.
constinit const Setting kAuthentication{
    .field = field::kAuthentication,
    .report = {.caption = "Authentication"},
    .sheet = {.code = 100154, .caption = "<%s Authentication>"},
};
// Like kAuthentication, this row has no .page here; its default comes from kFactoryOne.
constinit const Setting kDeviceNameBroadcasting{
    .field = field::kDeviceNameBroadcasting,
    .factory = kFactoryOne,
    .report = {.caption = "Device Name Broadcasting"},
    .sheet = {.code = 100156, .caption = "<%s Broadcasting>"},
};
// No .page here either; the sheet caption puts the state before 'Sniff Mode'.
constinit const Setting kSniffMode{
    .field = field::kSniffMode,
    .factory = kFactoryOne,
    .report = {.caption = "Sniff Mode"},
    .sheet = {.code = 100152, .caption = "<%s Sniff Mode>"},
};
// The report and sheet lines gate on caps::hidRole, the same gate used by kTransmitSpeed and
// kFastKeypad.
constinit const Setting kHidRole{
    .field = field::kHidRole,
    .form = Form::Words,
    .words = kWords<values::kHidRole>,
    .page = {.kind = Control::Combo, .name = "role", .caption = "Role :"},
    .report = {.caption = "HID Role", .gate = caps::hidRole},
    .sheet = {.code = 100164, .caption = "<%s HID Role>", .gate = caps::hidRole},
};
constinit const Setting kTransmitSpeed{
    .field = field::kTransmitSpeed,
    .form = Form::Words,
    .words = kWords<values::kTransmitSpeed>,
    .factory = kFactoryOne,  // "Fast"
    .page = {.kind = Control::Combo, .name = "transmitSpeed", .caption = "Transmit Speed :"},
    .report = {.caption = "Transmit Speed", .gate = caps::hidRole},
    .sheet = {.code = 100162, .caption = "<%s Transmit Speed>", .gate = caps::hidRole},
};
// Default 1 follows every model without caps::dateTimeStamp, while the report and sheet lines
// follow caps::hidRole, so the two sets need not match.
constinit const Setting kFastKeypad{
    .field = field::kFastKeypad,
    .factory = kFastKeypadFactory,
    .page = {.kind = Control::Check,
             .name = "fastKeypad",
             .caption = "Fast Keypad for iPhone/iPad"},
    .report = {.caption = "Fast Keypad for iPhone/iPad", .gate = caps::hidRole},
    .sheet = {.code = 101022, .caption = "<%s Fast Keypad for iPhone/iPad>", .gate = caps::hidRole},
};
// Both outputs gate on caps::sspMode; the default comes from kFactoryOne.
constinit const Setting kSspMode{
    .field = field::kSspMode,
    .factory = kFactoryOne,
    .page = {.kind = Control::Check, .name = "sspMode", .caption = "SSP Mode"},
    .report = {.caption = "SSP Mode", .gate = caps::sspMode},
    .sheet = {.code = 100160, .caption = "<%s SSP Mode>", .gate = caps::sspMode},
};
// The gate kEveryModel - caps::noHardwareFlow covers every model except those flagged
// noHardwareFlow, for both the report and the sheet.
constinit const Setting kSppHardwareFlowControl{
    .field = field::kSppHardwareFlowControl,
    .page = {.kind = Control::Check, .name = "hardwareFlow", .caption = "Hardware Flow Control"},
    .report = {.caption = "BT SPP hardware flow control",
               .gate = kEveryModel - caps::noHardwareFlow},
    .sheet = {.code = 100173,
              .caption = "<%s BT SPP hardware flow control>",
              .gate = kEveryModel - caps::noHardwareFlow},
};
// The page uses kAutoReconnectItems, whose captions start with 'Auto Reconnect', while the sheet
// fills '<Auto Reconnect Mode:%s>' from values::kAutoReconnect.
constinit const Setting kAutoReconnect{
    .field = field::kAutoReconnect,
    .form = Form::Words,
    .words = kWords<values::kAutoReconnect>,
    .page = {.kind = Control::Combo,
             .name = "autoReconnect",
             .caption = "Auto-Reconnection :",
             .words = kWords<kAutoReconnectItems>},
    .report = {.caption = "Auto Reconnect Mode"},
    .sheet = {.code = 100168, .caption = "<Auto Reconnect Mode:%s>"},
};
// This is the only row in this file with both a .minimum and a .unit. kFactory<10> makes the
// default 10, inside the page's 1 to 15 range. Both outputs leave out models in caps::noPolling.
constinit const Setting kPollingInterval{
    .field = field::kPollingInterval,
    .form = Form::Number,
    .factory = kFactory<10>,
    .page = {.kind = Control::Number,
             .name = "pollingInterval",
             .caption = "Polling Interval (1 ~ 15 ms) :",
             .minimum = 1,
             .maximum = 15,
             .maxChars = 2,
             .unit = "ms"},
    .report = {.caption = "Polling Interval",
               .gate = kEveryModel - caps::noPolling,
               .format = "%s ms"},
    .sheet = {.code = 100184,
              .caption = "<Polling Interval>",
              .gate = kEveryModel - caps::noPolling},
};
// The page takes 0 to 15 in two characters. The report line gates on caps::dualInterface, but the
// sheet token has no gate.
constinit const Setting kSendDataTimeout{
    .field = field::kSendDataTimeout,
    .form = Form::Number,
    .page = {.kind = Control::Number,
             .name = "sendDataTimeout",
             .caption = "Send Data Timeout(0~15 sec):",
             .maximum = 15,
             .maxChars = 2},
    .report = {.caption = "Send Data Timeout", .gate = caps::dualInterface, .format = "%s sec"},
    .sheet = {.code = 101024, .caption = "<Send Data Timeout>"},
};

// Returns the interface rows as a span over a function-local static array. The array holds
// addresses of constinit objects, so it is constant data that outlives every call, and the span
// never dangles. Callers see the rows in the order listed.
std::span<const Setting* const> interfaceArea() {
  static constexpr const Setting* kRows[] = {
      &kCableAutoDetection,
      &kAlphabetsTransmission,
      &kCapitalLockType,
      &kAlphabetsLayout,
      &kAlternateComposing,
      &kDigitsTransmission,
      &kCapitalLockState,
      &kDigitsLayout,
      &kSpecialKeyboardFeature,
      &kUtf8Convert,
      &kControlCharacterOutput,
      &kLaptopSupport,
      &kKanjiTransmission,
      &kCharacterTransmitMode,
      &kInterCharacterDelay,
      &kInterFunctionDelay,
      &kBaudRate,
      &kDataBit,
      &kParity,
      &kStopBit,
      &kFlowControl,
      &kAckNakTimeout,
      &kAckNakErrorBeep,
      &kMarginTime,
      &kModuleTime,
      &kNormalState,
      &kBarState,
      &kAuthentication,
      &kDeviceNameBroadcasting,
      &kSniffMode,
      &kHidRole,
      &kTransmitSpeed,
      &kFastKeypad,
      &kSspMode,
      &kSppHardwareFlowControl,
      &kAutoReconnect,
      &kPollingInterval,
      &kSendDataTimeout,
  };
  // The span covers all 38 entries, including kBaudRate and the Bluetooth switches that set no
  // .page here, so a caller walking it meets rows whose page part is left at its default.
  return kRows;
}

}  // namespace veltrix::setting
