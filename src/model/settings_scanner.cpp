// The rows of the scanner area: the Scanner page, its vibrator dialog, and the report's and the
// sheet's scanner lines.
#include "model/caps.h"
#include "model/settings.h"

namespace veltrix::setting {

namespace {

// Page texts that read differently from the printed words.
constexpr ValueWord scanningModeItems[] = {
    {0, "Auto Off"},  {1, "Continuous"},    {2, "Auto Power Off"}, {3, "Alternate"},
    {4, "Momentary"}, {5, "Repeat"},        {6, "Laser"},          {7, "Testing"},
    {8, "Aiming"},    {9, "Multi-Barcode"}, {10, "Presentation"},  {11, "Multicode"}};
// Values 0 to 3 map to None through Three times. kRedundancyItemsUpToTwo reuses the first three of
// these entries.
constexpr ValueWord redundancyItems[] = {
    {0, "None"}, {1, "One time"}, {2, "Two times"}, {3, "Three times"}};
// The frequency falls as the value rises: 0 is 8 KHz and 3 is 1 KHz.
constexpr ValueWord beepFrequencyItems[] = {{0, "8 KHz"}, {1, "4 KHz"}, {2, "2 KHz"}, {3, "1 KHz"}};
// Lengths run from Shortest at 0 to Longest at 3; kBeepLengthFactory pairs 2 (Long) with
// caps::rx01.
constexpr ValueWord beepLengthItems[] = {
    {0, "Shortest"}, {1, "Short"}, {2, "Long"}, {3, "Longest"}};
// The left half shrinks as the value rises (0 is 50%, 4 is 10%), while the right list below grows
// (0 is 10%, 4 is 50%). The same stored number therefore gives opposite widths on the two sides,
// and kCenteringRight's kFactory<4> selects Right 50%.
constexpr ValueWord centeringLeftItems[] = {
    {0, "Left 50%"}, {1, "Left 40%"}, {2, "Left 30%"}, {3, "Left 20%"}, {4, "Left 10%"}};
constexpr ValueWord centeringRightItems[] = {
    {0, "Right 10%"}, {1, "Right 20%"}, {2, "Right 30%"}, {3, "Right 40%"}, {4, "Right 50%"}};

// Each ValueList wraps one array above for use through kWords or by address.
constexpr ValueList kScanningModeItems{scanningModeItems};
constexpr ValueList kRedundancyItems{redundancyItems};
// std::span::first(3) keeps the entries with values 0, 1 and 2 (None, One time, Two times) and
// drops Three times.
constexpr ValueList kRedundancyItemsUpToTwo{std::span(redundancyItems).first(3)};
constexpr ValueList kBeepFrequencyItems{beepFrequencyItems};
constexpr ValueList kBeepLengthItems{beepLengthItems};
constexpr ValueList kCenteringLeftItems{centeringLeftItems};
constexpr ValueList kCenteringRightItems{centeringRightItems};

// WordsOn pairs a page list with a caps set: the entry with no caps holds the three-item list, and
// the one tagged caps::firstSetParameters holds all four.
constexpr WordsOn kReadingRedundancyPage[] = {{&kRedundancyItemsUpToTwo},
                                              {&kRedundancyItems, caps::firstSetParameters}};
// Printed beeper words: values::kBeeperVolume in the untagged entry, and values::kBeeperVolumeRx02
// paired with caps::rx02.
constexpr WordsOn kBeeperVolumeWords[] = {{&values::kBeeperVolume},
                                          {&values::kBeeperVolumeRx02, caps::rx02}};
// The on/off beeper stores 0 or 1 from its page; the printed list reads 2 and 3 too.
constexpr WordsOn kBeeperVolumePage[] = {{&values::kBeeperVolume}, {&values::kOnOff, caps::rx02}};
// The untagged entry is values::kLowBatteryAlarmRx10, and caps::lowBatteryTwoStates is paired with
// values::kLowBatteryAlarm.
constexpr WordsOn kLowBatteryWords[] = {{&values::kLowBatteryAlarmRx10},
                                        {&values::kLowBatteryAlarm, caps::lowBatteryTwoStates}};

constexpr ValueOn kBeepLengthFactory[] = {{2, caps::rx01}};
// The untagged entry gives 3, and caps::rx02 is paired with 1. On rx02 the page list is
// values::kOnOff, whose items store 0 or 1, so 1 is a value that page can show.
constexpr ValueOn kBeeperVolumeFactory[] = {{3}, {1, caps::rx02}};
// The LED duration counts 10 ms steps (see kGoodReadLedDuration), so the untagged 4 is 40 ms and
// the rx01 value 30 is 300 ms.
constexpr ValueOn kLedDurationFactory[] = {{4}, {30, caps::rx01}};
constexpr ValueOn kAutoSenseFactory[] = {{1, caps::hasAutoSense}};
// Both motion-detection defaults below are tied to caps::motionDetection, the set that also gates
// the Detect by and Detection level lines.
constexpr ValueOn kDetectionLevelFactory[] = {{4, caps::motionDetection}};
constexpr ValueOn kCcdAlwaysActiveFactory[] = {{1, caps::motionDetection}};
constexpr ValueOn kTransmitBufferFactory[] = {{1, caps::rx01}};

}  // namespace

// The default comes from scanmode::kLaser rather than a literal. The page list holds twelve modes
// with values 0 to 11, the printed words come from values::kScanningMode, and the sheet wraps the
// word as '<%s Mode>'.
constinit const Setting kScanningMode{
    .field = field::kScanningMode,
    .form = Form::Words,
    .words = kWords<values::kScanningMode>,
    .factory = kFactory<scanmode::kLaser>,
    .page = {.kind = Control::Combo,
             .name = "scanningMode",
             .caption = "Scanning Mode :",
             .words = kWords<kScanningModeItems>},
    .report = {.caption = "Scanning Mode"},
    .sheet = {.code = 100200, .caption = "<%s Mode>"},
};
// The printed words come from values::kRedundancy for every model, while the page list depends on
// the model through kReadingRedundancyPage. kMulticodeRedundancy shares the printed list but
// always shows all four page items.
constinit const Setting kReadingRedundancy{
    .field = field::kReadingRedundancy,
    .form = Form::Words,
    .words = kWords<values::kRedundancy>,
    .page = {.kind = Control::Combo,
             .name = "readingRedundancy",
             .caption = "Reading Redundancy :",
             .words = kReadingRedundancyPage},
    .report = {.caption = "Reading Redundancy"},
    .sheet = {.code = 100262, .caption = "<Redundancy:%s>"},
};
// The default value 2 is an index into values::kReReadDelay; the inline note gives its meaning.
constinit const Setting kReReadDelay{
    .field = field::kReReadDelay,
    .form = Form::Words,
    .words = kWords<values::kReReadDelay>,
    .factory = kFactory<2>,  // 0.4 s
    .page = {.kind = Control::Combo, .name = "reReadDelay", .caption = "Re-read Delay :"},
    .report = {.caption = "Re-read Delay"},
    .sheet = {.code = 100216, .caption = "<Reread Delay:%s>"},
};
// The page names it decodeDelay; the report and sheet word it from
// values::kContinuousDecodingDelay.
constinit const Setting kContinuousDecodingDelay{
    .field = field::kContinuousDecodingDelay,
    .form = Form::Words,
    .words = kWords<values::kContinuousDecodingDelay>,
    .page = {.kind = Control::Combo,
             .name = "decodeDelay",
             .caption = "Continuous Mode Decode Delay :"},
    .report = {.caption = "Continuous Mode Decoding Delay"},
    .sheet = {.code = 100227, .caption = "<Continues Mode Delay:%s>"},
};
// The minimum of 1 keeps zero out of the page field; the range is 1 to 15 seconds in up to two
// characters.
constinit const Setting kAimingTimeout{
    .field = field::kAimingTimeout,
    .form = Form::Number,
    .factory = kFactoryOne,
    .page = {.kind = Control::Number,
             .name = "aimingTimeout",
             .caption = "Aiming Timeout :",
             .minimum = 1,
             .maximum = 15,
             .maxChars = 2,
             .unit = "sec"},
    .report = {.caption = "Aiming Timeout", .format = "%s sec"},
    .sheet = {.code = 100226, .caption = "<Aiming Timeout>"},
};
// The page accepts 0 to 254 seconds in three characters. kFactory<10> makes the default 10, which
// the report prints as '10 sec'.
constinit const Setting kScanningTimeout{
    .field = field::kScanningTimeout,
    .form = Form::Number,
    .factory = kFactory<10>,
    .page = {.kind = Control::Number,
             .name = "scanningTimeout",
             .caption = "Scanning Timeout :",
             .maximum = 254,
             .maxChars = 3,
             .unit = "sec"},
    .report = {.caption = "Scanning Timeout", .format = "%s sec"},
    .sheet = {.code = 100235, .caption = "<Scanning Timeout>"},
};
// The report and sheet share caps::autoPowerOffIgnoreReported. The sheet caption ends in a
// carriage return and line feed, so this token carries its own line break.
constinit const Setting kAutoPowerOffIgnoreScanningMode{
    .field = field::kAutoPowerOffIgnoreScanningMode,
    .page = {.kind = Control::Check,
             .name = "autoPowerOffIgnore",
             .caption = "Auto Power Off Ignore Scan Mode:"},
    .report = {.caption = "Auto Power Off Ignore Scanning Mode",
               .gate = caps::autoPowerOffIgnoreReported},
    .sheet = {.code = 101026,
              .caption = "<%s Auto Power Off Ignore Scan Mode>\r\n",
              .gate = caps::autoPowerOffIgnoreReported},
};
// Only limits and the min unit are set on the page, with no caption. Both outputs gate on
// caps::bluetooth, and the default is 10.
constinit const Setting kAutoPowerOff{
    .field = field::kAutoPowerOff,
    .form = Form::Number,
    .factory = kFactory<10>,
    .page = {.kind = Control::Number,
             .name = "autoPowerOff",
             .maximum = 254,
             .maxChars = 3,
             .unit = "min"},
    .report = {.caption = "Auto Power Off", .gate = caps::bluetooth, .format = "%s min"},
    .sheet = {.code = 101000, .caption = "<Auto Power Off>", .gate = caps::bluetooth},
};
// Same shape and gate as kAutoPowerOff, with a default of 2 minutes.
constinit const Setting kPowerSavingDuration{
    .field = field::kPowerSavingDuration,
    .form = Form::Number,
    .factory = kFactory<2>,
    .page = {.kind = Control::Number,
             .name = "powerSaving",
             .caption = "Power Saving Duration :",
             .maximum = 254,
             .maxChars = 3,
             .unit = "min"},
    .report = {.caption = "Power Saving Duration", .gate = caps::bluetooth, .format = "%s min"},
    .sheet = {.code = 101021, .caption = "<Power Saving Duration>", .gate = caps::bluetooth},
};
// Gated on caps::dateTimeStamp. The page allows up to 15 seconds, and the default of 5 reports as
// '5 sec'.
constinit const Setting kPagerBeepDuration{
    .field = field::kPagerBeepDuration,
    .form = Form::Number,
    .factory = kFactory<5>,
    .page = {.kind = Control::Number,
             .name = "pagerBeep",
             .caption = "Pager Beep Duration :",
             .maximum = 15,
             .maxChars = 2,
             .unit = "sec"},
    .report = {.caption = "Pager Beep Duration", .gate = caps::dateTimeStamp, .format = "%s sec"},
    .sheet = {.code = 101025, .caption = "<Pager Duration>", .gate = caps::dateTimeStamp},
};
// The sheet prints this check's state after a colon, not before the name as most check rows here
// do.
constinit const Setting kSameBarcode{
    .field = field::kSameBarcode,
    .page = {.kind = Control::Check, .name = "sameBarcode", .caption = "Same Barcode Allowance"},
    .report = {.caption = "Same Barcode"},
    .sheet = {.code = 101353, .caption = "<Same Barcode:%s>"},
};
// The printed words match kReadingRedundancy, but the page always offers all four items.
constinit const Setting kMulticodeRedundancy{
    .field = field::kMulticodeRedundancy,
    .form = Form::Words,
    .words = kWords<values::kRedundancy>,
    .page = {.kind = Control::Combo,
             .name = "multicodeRedundancy",
             .caption = "Multicode Redundancy :",
             .words = kWords<kRedundancyItems>},
    .report = {.caption = "Multicode Redundancy"},
    .sheet = {.code = 101355, .caption = "<Multicode Redundancy:%s>"},
};
// The page shows kBeepFrequencyItems, while the report wraps the printed word in '%s khz'.
constinit const Setting kBeepFrequency{
    .field = field::kBeepFrequency,
    .form = Form::Words,
    .words = kWords<values::kBeepFrequency>,
    .factory = kFactoryOne,
    .page = {.kind = Control::Combo,
             .name = "beepFrequency",
             .caption = "Good Read Beep Freq :",
             .words = kWords<kBeepFrequencyItems>},
    .report = {.caption = "Good Read Beep Frequency", .format = "%s khz"},
    .sheet = {.code = 101001, .caption = "<Beep Frequency:%c khz>"},
};
constinit const Setting kBeepLength{
    .field = field::kBeepLength,
    .form = Form::Words,
    .words = kWords<values::kBeepLength>,
    .factory = kBeepLengthFactory,
    .page = {.kind = Control::Combo,
             .name = "beepLength",
             .caption = "Good Read Beep Len :",
             .words = kWords<kBeepLengthItems>},
    .report = {.caption = "Good Read Beep Length"},
    .sheet = {.code = 101005, .caption = "<Beep Length:%s>"},
};
// Both the printed words and the page list switch on caps::rx02, through kBeeperVolumeWords and
// kBeeperVolumePage; the default follows kBeeperVolumeFactory.
constinit const Setting kBeeperVolume{
    .field = field::kBeeperVolume,
    .form = Form::Words,
    .words = kBeeperVolumeWords,
    .factory = kBeeperVolumeFactory,
    .page = {.kind = Control::Combo,
             .name = "beeperVolume",
             .caption = "Beeper Volume :",
             .words = kBeeperVolumePage},
    .report = {.caption = "Beeper Volume"},
    .sheet = {.code = 101009, .caption = "<Beeper Volume:%s>"},
};
// Both lines gate on the union of caps::lowBatteryTwoStates and caps::lowBatteryOwnList, so a
// model with either cap gets them.
constinit const Setting kLowBatteryAlarm{
    .field = field::kLowBatteryAlarm,
    .form = Form::Words,
    .words = kLowBatteryWords,
    .factory = kFactoryOne,
    .page = {.kind = Control::Combo, .name = "lowBattery", .caption = "Low Battery Alarm :"},
    .report = {.caption = "Low Battery Alarm",
               .gate = caps::lowBatteryTwoStates | caps::lowBatteryOwnList},
    .sheet = {.code = 101017,
              .caption = "<Low Battery Alarm:%s>",
              .gate = caps::lowBatteryTwoStates | caps::lowBatteryOwnList},
};
constinit const Setting kGoodReadLed{
    .field = field::kGoodReadLed,
    .factory = kFactoryOne,
    .page = {.kind = Control::Check, .name = "goodReadLed", .caption = "Good Read LED"},
    .report = {.caption = "Good Read LED"},
    .sheet = {.code = 101013, .caption = "<%s Good Read LED>"},
};
// The value is stored in 10 ms units. The page takes 1 to 254 with unit 'x 10 ms', and the report
// multiplies by .scale 10 before applying '%sms', so a stored 4 prints '40ms' and 254 prints
// '2540ms'.
constinit const Setting kGoodReadLedDuration{
    .field = field::kGoodReadLedDuration,
    .form = Form::Number,
    .factory = kLedDurationFactory,
    .page = {.kind = Control::Number,
             .name = "ledDuration",
             .minimum = 1,
             .maximum = 254,
             .maxChars = 3,
             .unit = "x 10 ms"},
    .report = {.caption = "Good Read LED Duration", .format = "%sms", .scale = 10},
    .sheet = {.code = 101020, .caption = "<Good Read LED Duration>"},
};
// Memory Mode and its data delay below both gate on caps::bluetooth.
constinit const Setting kMemoryMode{
    .field = field::kMemoryMode,
    .page = {.kind = Control::Check, .name = "memoryMode", .caption = "Memory Mode"},
    .report = {.caption = "Memory Mode", .gate = caps::bluetooth},
    .sheet = {.code = 100236, .caption = "<%s Memory Mode>", .gate = caps::bluetooth},
};
constinit const Setting kMemoryModeDataDelay{
    .field = field::kMemoryModeDataDelay,
    .form = Form::Words,
    .words = kWords<values::kMemoryModeDataDelay>,
    .page = {.kind = Control::Combo, .name = "dataDelay", .caption = "Data Delay :"},
    .report = {.caption = "Memory Mode Data Delay", .gate = caps::bluetooth},
    .sheet = {.code = 100238, .caption = "<Data Delay:%s>", .gate = caps::bluetooth},
};
// The sheet token is fixed text with no %s, gated like the report on
// caps::centeringWindowReported.
constinit const Setting kCenteringWindow{
    .field = field::kCenteringWindow,
    .page = {.kind = Control::Check, .name = "centeringWindow", .caption = "Centering Window"},
    .report = {.caption = "Centering Window", .gate = caps::centeringWindowReported},
    .sheet = {.code = 100279,
              .caption = "<Centering Window>",
              .gate = caps::centeringWindowReported,
              .fixed = true},
};
// The report wraps the printed word as 'Left %s' and the sheet as '<Left %s>'; the words come from
// values::kCenteringLeft, not from the page list.
constinit const Setting kCenteringLeft{
    .field = field::kCenteringLeft,
    .form = Form::Words,
    .words = kWords<values::kCenteringLeft>,
    .page = {.kind = Control::Combo,
             .name = "leftHalf",
             .caption = "Left Half :",
             .words = kWords<kCenteringLeftItems>},
    .report = {.caption = "Left Half of Centering Window", .format = "Left %s"},
    .sheet = {.code = 100280, .caption = "<Left %s>"},
};
constinit const Setting kCenteringRight{
    .field = field::kCenteringRight,
    .form = Form::Words,
    .words = kWords<values::kCenteringRight>,
    .factory = kFactory<4>,
    .page = {.kind = Control::Combo,
             .name = "rightHalf",
             .caption = "Right Half :",
             .words = kWords<kCenteringRightItems>},
    .report = {.caption = "Right Half of Centering Window", .format = "Right %s"},
    .sheet = {.code = 100288, .caption = "<Right %s>"},
};
// Default 1 is tied to caps::hasAutoSense, the same set that gates its report and sheet lines.
constinit const Setting kAutoSense{
    .field = field::kAutoSense,
    .factory = kAutoSenseFactory,
    .page = {.kind = Control::Check, .name = "autoSense", .caption = "Auto Sense"},
    .report = {.caption = "Auto Sense", .gate = caps::hasAutoSense},
    .sheet = {.code = 100270, .caption = "<%s Auto Sense>", .gate = caps::hasAutoSense},
};
// The page entry has a control name but no caption; both outputs gate on
// caps::autoSensePerformance.
constinit const Setting kAutoSensePerformance{
    .field = field::kAutoSensePerformance,
    .form = Form::Words,
    .words = kWords<values::kAutoSensePerformance>,
    .page = {.kind = Control::Combo, .name = "sensitivity"},
    .report = {.caption = "Auto Sense Performance", .gate = caps::autoSensePerformance},
    .sheet = {.code = 101468,
              .caption = "<Auto Sense Performance:%s>",
              .gate = caps::autoSensePerformance},
};
constinit const Setting kAutoSenseDetectBy{
    .field = field::kAutoSenseDetectBy,
    .form = Form::Words,
    .words = kWords<values::kAutoSenseDetectBy>,
    .page = {.kind = Control::Combo, .name = "detectionBy", .caption = "Detection by :"},
    .report = {.caption = "Auto Sense Detect by", .gate = caps::motionDetection},
    .sheet = {.code = 101481,
              .caption = "<Auto Sense Detect by %s>",
              .gate = caps::motionDetection},
};
// The level runs 0 to 7 in a single character; kDetectionLevelFactory pairs 4 with
// caps::motionDetection.
constinit const Setting kAutoSenseDetectionLevel{
    .field = field::kAutoSenseDetectionLevel,
    .form = Form::Number,
    .factory = kDetectionLevelFactory,
    .page = {.kind = Control::Number,
             .name = "detectionLevel",
             .caption = "Detection Level :",
             .maximum = 7,
             .maxChars = 1},
    .report = {.caption = "Auto Sense Detection level", .gate = caps::motionDetection},
    .sheet = {.code = 101483,
              .caption = "<Auto Sense Detection level>",
              .gate = caps::motionDetection},
};
// Both lines gate on caps::autoSenseAutoPowerOn, not on the wider auto sense caps.
constinit const Setting kAutoSenseAutoPowerOn{
    .field = field::kAutoSenseAutoPowerOn,
    .page = {.kind = Control::Check, .name = "autoPowerOn", .caption = "Auto Power on"},
    .report = {.caption = "Auto Sense Auto Power On", .gate = caps::autoSenseAutoPowerOn},
    .sheet = {.code = 101044,
              .caption = "<%s Auto Sense Auto Power On>",
              .gate = caps::autoSenseAutoPowerOn},
};
// The gate kEveryModel - caps::secondSetLaser covers every model except those flagged
// secondSetLaser.
constinit const Setting kReadNegativeBarcode{
    .field = field::kReadNegativeBarcode,
    .page = {.kind = Control::Check, .name = "readNegative", .caption = "Read Negative Barcode"},
    .report = {.caption = "Read Negative Barcode", .gate = kEveryModel - caps::secondSetLaser},
    .sheet = {.code = 100224,
              .caption = "<%s Read Negative Barcode>",
              .gate = kEveryModel - caps::secondSetLaser},
};
constinit const Setting kNoReadSupport{
    .field = field::kNoReadSupport,
    .page = {.kind = Control::Check, .name = "noRead", .caption = "NO READ Support"},
    .report = {.caption = "NO READ Support"},
    .sheet = {.code = 100266, .caption = "<%s NO READ Support>"},
};
// Default 1 is tied to caps::motionDetection, while its lines gate on caps::ccdAlwaysActive, so
// the two sets need not match.
constinit const Setting kCcdAlwaysActive{
    .field = field::kCcdAlwaysActive,
    .factory = kCcdAlwaysActiveFactory,
    .page = {.kind = Control::Check, .name = "ccdAlwaysActive", .caption = "CCD Always Active"},
    .report = {.caption = "CCD Always Active", .gate = caps::ccdAlwaysActive},
    .sheet = {.code = 100268, .caption = "<%s CCD Always Active>", .gate = caps::ccdAlwaysActive},
};
// Uses Form::Inverted, like kHardwareReset and kDeleteKeyFunction. The sheet token is the fixed
// text <Disable Transmit Buffer>, gated on every model outside caps::noTransmitBuffer.
constinit const Setting kTransmitBuffer{
    .field = field::kTransmitBuffer,
    .form = Form::Inverted,
    .factory = kTransmitBufferFactory,
    .page = {.kind = Control::Check, .name = "transmitBuffer", .caption = "Transmit Buffer"},
    .report = {.caption = "Transmit Buffer", .gate = kEveryModel - caps::noTransmitBuffer},
    .sheet = {.code = 101016,
              .caption = "<Disable Transmit Buffer>",
              .gate = kEveryModel - caps::noTransmitBuffer,
              .fixed = true},
};
// Gated on caps::imager2D; its sheet token is fixed text.
constinit const Setting kPicklistMode{
    .field = field::kPicklistMode,
    .page = {.kind = Control::Check, .name = "picklist", .caption = "Picklist Mode"},
    .report = {.caption = "Picklist Mode", .gate = caps::imager2D},
    .sheet = {.code = 102201, .caption = "<Picklist Mode>", .gate = caps::imager2D, .fixed = true},
};
// Hardware Reset and [Delete] Key both use Form::Inverted and gate their lines on caps::viaHb20.
constinit const Setting kHardwareReset{
    .field = field::kHardwareReset,
    .form = Form::Inverted,
    .page = {.kind = Control::Check, .name = "hardwareReset", .caption = "Hardware Reset Function"},
    .report = {.caption = "Hardware Reset Function", .gate = caps::viaHb20},
    .sheet = {.code = 101028, .caption = "<%s Hardware Reset>", .gate = caps::viaHb20},
};
constinit const Setting kDeleteKeyFunction{
    .field = field::kDeleteKeyFunction,
    .form = Form::Inverted,
    .page = {.kind = Control::Check, .name = "deleteKey", .caption = "[Delete] Key Function"},
    .report = {.caption = "[Delete] Key Function", .gate = caps::viaHb20},
    .sheet = {.code = 101030, .caption = "<%s [Delete] Key>", .gate = caps::viaHb20},
};
constinit const Setting kDecodeNoWaitSending{
    .field = field::kDecodeNoWaitSending,
    .page = {.kind = Control::Check, .name = "decodeNoWait", .caption = "Decode No Wait Sending"},
    .report = {.caption = "Decode No Wait Sending", .gate = caps::decodeNoWait},
    .sheet = {.code = 100110, .caption = "<%s Decode No Wait Sending>", .gate = caps::decodeNoWait},
};
// An on/off setting the page offers as a list.
constinit const Setting kLowLightEnhancement{
    .field = field::kLowLightEnhancement,
    .page = {.kind = Control::Combo, .name = "lowLight", .caption = "Low Light Enhancement :"},
    .sheet = {.code = 102246,
              .caption = "<%s Low Light Enhancement>",
              .gate = caps::presentationMode},
};
// The vibrator switch and its duration below both gate on caps::vibrator.
constinit const Setting kGoodReadVibrator{
    .field = field::kGoodReadVibrator,
    .page = {.kind = Control::Check, .name = "vibrator", .caption = "Good Read Vibrator"},
    .report = {.caption = "Good Read Vibrator", .gate = caps::vibrator},
    .sheet = {.code = 102241, .caption = "<%s Vibrator>", .gate = caps::vibrator},
};
// The duration counts 100 ms steps from 1 to 254, so the default 10 means one second.
constinit const Setting kVibratorDuration{
    .field = field::kVibratorDuration,
    .form = Form::Number,
    .factory = kFactory<10>,
    .page = {.kind = Control::Number,
             .name = "vibratorDuration",
             .caption = "Vibrator for Good Read ",
             .minimum = 1,
             .maximum = 254,
             .maxChars = 3,
             .unit = " x 100ms"},
    .report = {.caption = "Vibrator for Good Read", .gate = caps::vibrator, .format = "%s  x100ms"},
    .sheet = {.code = 102253, .caption = "<Vibrator Duration>", .gate = caps::vibrator},
};

// Returns the 39 scanner rows as a span over a function-local static array of addresses of
// constinit objects, so the span stays valid after every call. The list order sets the row order:
// kMulticodeRedundancy comes before kSameBarcode here, although they are defined the other way
// round.
std::span<const Setting* const> scannerArea() {
  static constexpr const Setting* kRows[] = {
      &kScanningMode,
      &kReadingRedundancy,
      &kReReadDelay,
      &kContinuousDecodingDelay,
      &kAimingTimeout,
      &kScanningTimeout,
      &kAutoPowerOffIgnoreScanningMode,
      &kAutoPowerOff,
      &kPowerSavingDuration,
      &kPagerBeepDuration,
      &kMulticodeRedundancy,
      &kSameBarcode,
      &kBeepFrequency,
      &kBeepLength,
      &kBeeperVolume,
      &kLowBatteryAlarm,
      &kGoodReadLed,
      &kGoodReadLedDuration,
      &kMemoryMode,
      &kMemoryModeDataDelay,
      &kCenteringWindow,
      &kCenteringLeft,
      &kCenteringRight,
      &kAutoSense,
      &kAutoSensePerformance,
      &kAutoSenseDetectBy,
      &kAutoSenseDetectionLevel,
      &kAutoSenseAutoPowerOn,
      &kReadNegativeBarcode,
      &kNoReadSupport,
      &kCcdAlwaysActive,
      &kTransmitBuffer,
      &kPicklistMode,
      &kHardwareReset,
      &kDeleteKeyFunction,
      &kDecodeNoWaitSending,
      &kLowLightEnhancement,
      &kGoodReadVibrator,
      &kVibratorDuration,
  };
  // kLowLightEnhancement is included although it sets no .report, so callers must allow a row
  // whose report part is left at its default.
  return kRows;
}

}  // namespace veltrix::setting
