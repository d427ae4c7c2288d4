// The rows of the 2D imager area: the "2D Decode Setting" dialogs, and the report's and the
// sheet's 2D decode lines.
#include "model/caps.h"
#include "model/settings.h"

namespace veltrix::setting {

namespace {

constexpr ModelSet kImager = caps::imager2D;
constexpr ModelSet kCapture = caps::imageCapture;
constexpr ModelSet kDecodeOnly = caps::decodeOnlyImager;

// The capture dialog offers the first two priorities; the printed list names a third.
const ValueList kGainExposureItems{values::kGainExposurePriority.items().first(2)};

constexpr WordsOn kIlluminationBankWords[] = {{&values::kIlluminationBank}};
constexpr WordsOn kGainExposureWords[] = {{&values::kGainExposurePriority}};
constexpr WordsOn kGainExposurePage[] = {{&kGainExposureItems}};

constexpr ValueOn kOn[] = {{1}};
constexpr ValueOn kLowExposure[] = {{1}};
// RX12 and RX13 have no imager, yet their blocks ship with 100 here too; the Scanner page's
// reset writes 100 only on `caps::fixedGain100`.
constexpr ValueOn kFixedGainFactory[] = {{50}, {100, caps::fixedGain100 | models({12})}};
constexpr ValueOn kBrightnessFactory[] = {{10}};

}  // namespace

constinit const Setting kDecodingAutoexposure{
    .field = field::kDecodingAutoexposure,
    .factory = kOn,
    .page = {.kind = Control::Check,
             .name = "decodingAutoexposure",
             .caption = "Decoding Autoexposure"},
    .report = {.caption = "Decoding Autoexposure", .gate = kImager},
    .sheet = {.code = 102126, .caption = "<Decoding Auto Exposure: %s>", .gate = kImager},
};
constinit const Setting kDecodingIllumination{
    .field = field::kDecodingIllumination,
    .factory = kOn,
    .page = {.kind = Control::Check,
             .name = "decodingIllumination",
             .caption = "Decoding Illumination"},
    .report = {.caption = "Decoding Illumination", .gate = kImager},
    .sheet = {.code = 102128, .caption = "<Decoding Illumination: %s>", .gate = kImager},
};
constinit const Setting kDecodingAimingPattern{
    .field = field::kDecodingAimingPattern,
    .factory = kOn,
    .page = {.kind = Control::Check, .name = "aimingPattern", .caption = "Aiming Pattern"},
    .report = {.caption = "Aiming Pattern", .gate = kImager},
    .sheet = {.code = 102130, .caption = "<%s Decoding Aiming Pattern>", .gate = kImager},
};
constinit const Setting kMobilePhoneMode{
    .field = field::kMobilePhoneMode,
    .page = {.kind = Control::Check,
             .name = "mobilePhoneMode",
             .caption = "Mobile Phone/Display Mode"},
    .report = {.caption = "Mobile Phone/Display Mode", .gate = kDecodeOnly},
    .sheet = {.code = 102267, .caption = "<Mobile Phone/Display Mode: %s>", .gate = kDecodeOnly},
};
constinit const Setting kFixedGain{
    .field = field::kFixedGain,
    .form = Form::Number,
    .factory = kFixedGainFactory,
    .page = {.kind = Control::Number,
             .name = "fixedGain",
             .caption = "Fixed Gain",
             .minimum = 1,
             .maximum = 100,
             .maxChars = 3},
    .report = {.caption = "Fixed Gain", .gate = kImager},
    .sheet = {.code = 102203, .caption = "<Fixed Gain>", .gate = kImager},
};
constinit const Setting kIlluminationBrightness{
    .field = field::kIlluminationBrightness,
    .form = Form::Number,
    .factory = kBrightnessFactory,
    // Typing may leave 0; the dialog's OK raises it to the factory value.
    .page = {.kind = Control::Number,
             .name = "illuminationBrightness",
             .caption = "Illumination Brightness :",
             .minimum = 0,
             .maximum = 10,
             .maxChars = 2,
             .unit = "x 10%"},
    .report = {.caption = "Illumination Brightness",
               .gate = kDecodeOnly,
               .format = "%s %",
               .scale = 10},
    .sheet = {.code = 102256, .caption = "<Illumination Brightness>", .gate = kDecodeOnly},
};
constinit const Setting kCaptureAutoexposure{
    .field = field::kCaptureAutoexposure,
    .factory = kOn,
    .page = {.kind = Control::Check,
             .name = "captureAutoexposure",
             .caption = "Image Capture Autoexposure"},
    .report = {.caption = "Image Capture Autoexposure", .gate = kCapture},
    .sheet = {.code = 102132, .caption = "<Image Capture Auto Exposure: %s>", .gate = kCapture},
};
constinit const Setting kCaptureIllumination{
    .field = field::kCaptureIllumination,
    .factory = kOn,
    .page = {.kind = Control::Check,
             .name = "captureIllumination",
             .caption = "Image Capture Illumination"},
    .report = {.caption = "Image Capture Illumination", .gate = kCapture},
    .sheet = {.code = 102134, .caption = "<Image Capture Illumination: %s>", .gate = kCapture},
};
constinit const Setting kIlluminationBank{
    .field = field::kIlluminationBank,
    .form = Form::Words,
    .words = kIlluminationBankWords,
    .page = {.kind = Control::Combo,
             .name = "illuminationBank",
             .caption = "Illumination Bank Control"},
    .report = {.caption = "Illumination Bank Control", .gate = kCapture},
    .sheet = {.code = 102136, .caption = "<Illumination Bank Control: %s>", .gate = kCapture},
};
constinit const Setting kGainExposurePriority{
    .field = field::kGainExposurePriority,
    .form = Form::Words,
    .words = kGainExposureWords,
    .factory = kLowExposure,
    .page = {.kind = Control::Combo,
             .name = "gainExposurePriority",
             .caption = "Gain/Exporsure Priority ",
             .words = kGainExposurePage},
    .report = {.caption = "Gain/Exposure Priority", .gate = kCapture, .depth = 4},
    .sheet = {.code = 102140, .caption = "<Gain/Exposure Priority %s>", .gate = kCapture},
};
constinit const Setting kFuzzy1D{
    .field = field::kFuzzy1D,
    .factory = kOn,
    .page = {.kind = Control::Check, .name = "fuzzyId", .caption = "Fuzzy ID Processing"},
    .report = {.caption = "Fuzzy 1D Processing", .gate = kCapture, .depth = 4},
    .sheet = {.code = 102116, .caption = "<%s Fuzzy 1D Processing>", .gate = kCapture},
};

std::span<const Setting* const> imagerArea() {
  static constexpr const Setting* rows[] = {
      &kDecodingAutoexposure,
      &kDecodingIllumination,
      &kDecodingAimingPattern,
      &kMobilePhoneMode,
      &kFixedGain,
      &kIlluminationBrightness,
      &kCaptureAutoexposure,
      &kCaptureIllumination,
      &kIlluminationBank,
      &kGainExposurePriority,
      &kFuzzy1D,
  };
  return rows;
}

}  // namespace veltrix::setting
