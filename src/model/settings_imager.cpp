// The rows of the 2D imager area: the "2D Decode Setting" dialogs, and the report's and the
// sheet's 2D decode lines.
#include "model/caps.h"
#include "model/settings.h"

namespace veltrix::setting {

namespace {

// Gates for the report and sheet rows: the decode lines show only on models in `caps::imager2D`,
// and the image mode, signature and video lines only on `caps::imageCapture` models.
constexpr ModelSet kImager = caps::imager2D;
constexpr ModelSet kCapture = caps::imageCapture;
// Only `kMobilePhoneMode` and `kIlluminationBrightness` use this gate, so those two lines print on
// a different set of models than the other decode rows.
constexpr ModelSet kDecodeOnly = caps::decodeOnlyImager;

// The capture dialog offers the first two priorities; the printed list names a third.
const ValueList kGainExposureItems{values::kGainExposurePriority.items().first(2)};

// Dialog labels for the bits-per-pixel combo: the stored value is the index, so 2 is shown as "8
// BPP". The report and sheet take their words from `values::kBitsPerPixel` instead.
constexpr ValueWord bitsPerPixelItems[] = {{0, "1 BPP"}, {1, "4 BPP"}, {2, "8 BPP"}};
// Timeout combo labels: stored values 0 to 9 are shown as 30 to 300 seconds in steps of 30, so a
// stored 3 appears as "120". The short labels carry a trailing space so that all ten are three
// characters wide.
constexpr ValueWord captureTimeoutItems[] = {{0, "30 "}, {1, "60 "}, {2, "90 "}, {3, "120"},
                                             {4, "150"}, {5, "180"}, {6, "210"}, {7, "240"},
                                             {8, "270"}, {9, "300"}};
// Wrapping the arrays in `ValueList` lets `kWords<...>` pass them as a dialog's own item list, in
// place of the list the field's words come from.
constexpr ValueList kBitsPerPixelItems{bitsPerPixelItems};
constexpr ValueList kCaptureTimeoutItems{captureTimeoutItems};

// RX12 and RX13 have no imager, yet their blocks ship with 100 here too; the Scanner page's
// reset writes 100 only on `caps::fixedGain100`.
constexpr ValueOn kFixedGainFactory[] = {{50}, {100, caps::fixedGain100 | models({12})}};
// 40 KB on the low-light imagers, 160 KB on RX15; 0 on the models without a JPEG encoder.
constexpr ValueOn kJpegTargetSizeFactory[] = {{40, caps::lowLight}, {160, caps::imageCapture}};

}  // namespace

// A check box whose factory value is `kFactoryOne`. Its report and sheet lines appear only on
// imager models, and the sheet fills the `%s` with the value's word.
constinit const Setting kDecodingAutoexposure{
    .field = field::kDecodingAutoexposure,
    .factory = kFactoryOne,
    .page = {.kind = Control::Check,
             .name = "decodingAutoexposure",
             .caption = "Decoding Autoexposure"},
    .report = {.caption = "Decoding Autoexposure", .gate = kImager},
    .sheet = {.code = 102126, .caption = "<Decoding Auto Exposure: %s>", .gate = kImager},
};
// Same shape as `kDecodingAutoexposure`, but it has its own field, page name and sheet code
// (102128).
constinit const Setting kDecodingIllumination{
    .field = field::kDecodingIllumination,
    .factory = kFactoryOne,
    .page = {.kind = Control::Check,
             .name = "decodingIllumination",
             .caption = "Decoding Illumination"},
    .report = {.caption = "Decoding Illumination", .gate = kImager},
    .sheet = {.code = 102128, .caption = "<Decoding Illumination: %s>", .gate = kImager},
};
// The sheet caption puts `%s` first, so the value's word leads the printed line instead of
// following a colon.
constinit const Setting kDecodingAimingPattern{
    .field = field::kDecodingAimingPattern,
    .factory = kFactoryOne,
    .page = {.kind = Control::Check, .name = "aimingPattern", .caption = "Aiming Pattern"},
    .report = {.caption = "Aiming Pattern", .gate = kImager},
    .sheet = {.code = 102130, .caption = "<%s Decoding Aiming Pattern>", .gate = kImager},
};
// This setting sets no `.factory`, so it takes whatever the `Setting` default is. Its lines are
// gated on `kDecodeOnly`, not on `kImager` like its neighbours.
constinit const Setting kMobilePhoneMode{
    .field = field::kMobilePhoneMode,
    .page = {.kind = Control::Check,
             .name = "mobilePhoneMode",
             .caption = "Mobile Phone/Display Mode"},
    .report = {.caption = "Mobile Phone/Display Mode", .gate = kDecodeOnly},
    .sheet = {.code = 102267, .caption = "<Mobile Phone/Display Mode: %s>", .gate = kDecodeOnly},
};
// The field is read as a whole 16-bit number because the limit of 5000 does not fit in a byte. The
// units are 100 us, so the range 2 to 5000 spans 200 us to 500 ms, and the factory value 100 is 10
// ms. `maxChars` 4 is just wide enough for 5000.
constinit const Setting kFixedExposure{
    .field = wholeByte(field::kFixedExposureAt),
    .form = Form::Number16,
    .factory = kFactory<100>,
    .page = {.kind = Control::Number,
             .name = "fixedExposure",
             .caption = "Fixed Exposure\n(unit: 100 \xCE\xBCsec)",
             .minimum = 2,
             .maximum = 5000,
             .maxChars = 4},
    .report = {.caption = "Fixed Exposure", .gate = kImager, .format = "%s  x100us"},
    .sheet = {.code = 102202, .caption = "<Fixed Exposure>", .gate = kImager},
};
// The factory comes from `kFixedGainFactory`: 50 by default, and 100 on models in
// `caps::fixedGain100` or on model 12. Three characters fit the maximum of 100.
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
// The report scales the stored tenths by 10 before the "%" format, so a stored 7 prints as 70 and
// the top value 10 prints as 100.
constinit const Setting kIlluminationBrightness{
    .field = field::kIlluminationBrightness,
    .form = Form::Number,
    .factory = kFactory<10>,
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
// The capture counterpart of `kDecodingAutoexposure`: the same check box and factory value, but
// gated on `kCapture` and using sheet code 102132.
constinit const Setting kCaptureAutoexposure{
    .field = field::kCaptureAutoexposure,
    .factory = kFactoryOne,
    .page = {.kind = Control::Check,
             .name = "captureAutoexposure",
             .caption = "Image Capture Autoexposure"},
    .report = {.caption = "Image Capture Autoexposure", .gate = kCapture},
    .sheet = {.code = 102132, .caption = "<Image Capture Auto Exposure: %s>", .gate = kCapture},
};
// The capture counterpart of `kDecodingIllumination`, gated on `kCapture`.
constinit const Setting kCaptureIllumination{
    .field = field::kCaptureIllumination,
    .factory = kFactoryOne,
    .page = {.kind = Control::Check,
             .name = "captureIllumination",
             .caption = "Image Capture Illumination"},
    .report = {.caption = "Image Capture Illumination", .gate = kCapture},
    .sheet = {.code = 102134, .caption = "<Image Capture Illumination: %s>", .gate = kCapture},
};
// A word-valued combo with no `.factory`. Unlike `kGainExposurePriority`, it sets no separate
// dialog word list.
constinit const Setting kIlluminationBank{
    .field = field::kIlluminationBank,
    .form = Form::Words,
    .words = kWords<values::kIlluminationBank>,
    .page = {.kind = Control::Combo,
             .name = "illuminationBank",
             .caption = "Illumination Bank Control"},
    .report = {.caption = "Illumination Bank Control", .gate = kCapture},
    .sheet = {.code = 102136, .caption = "<Illumination Bank Control: %s>", .gate = kCapture},
};
// The stored value indexes the full `values::kGainExposurePriority` list for the report and sheet.
// The dialog offers only its first two entries, so a stored value beyond them has no matching
// dialog item.
constinit const Setting kGainExposurePriority{
    .field = field::kGainExposurePriority,
    .form = Form::Words,
    .words = kWords<values::kGainExposurePriority>,
    .factory = kFactory<1>,  // "Low Exposure"
    .page = {.kind = Control::Combo,
             .name = "gainExposurePriority",
             .caption = "Gain/Exporsure Priority ",
             .words = kWords<kGainExposureItems>},
    .report = {.caption = "Gain/Exposure Priority", .gate = kCapture, .depth = 4},
    .sheet = {.code = 102140, .caption = "<Gain/Exposure Priority %s>", .gate = kCapture},
};
// Factory on. The sheet line leads with the value's word, as the aiming pattern line does, and the
// report nests at depth 4 with the other capture rows.
constinit const Setting kFuzzy1D{
    .field = field::kFuzzy1D,
    .factory = kFactoryOne,
    .page = {.kind = Control::Check, .name = "fuzzyId", .caption = "Fuzzy ID Processing"},
    .report = {.caption = "Fuzzy 1D Processing", .gate = kCapture, .depth = 4},
    .sheet = {.code = 102116, .caption = "<%s Fuzzy 1D Processing>", .gate = kCapture},
};

// ---- The capture imager's image mode, signature capture and video mode.

constinit const Setting kImageCropping{
    .field = field::kImageCropping,
    .page = {.kind = Control::Check, .name = "imageCropping", .caption = "Image Cropping"},
    .report = {.caption = "Image Cropping ", .gate = kCapture, .depth = 4},
    .sheet = {.code = 102148, .caption = "<%s Image Cropping>", .gate = kCapture},
};
// The resolution words come from the list named for RX15. No factory value is set.
constinit const Setting kResolution{
    .field = field::kResolution,
    .form = Form::Words,
    .words = kWords<values::kResolutionRx15>,
    .page = {.kind = Control::Combo, .name = "resolution", .caption = "Resolution"},
    .report = {.caption = "Resolution", .gate = kCapture, .depth = 4},
    .sheet = {.code = 102150, .caption = "<Resolution:%s>", .gate = kCapture},
};
// A word-valued combo with no factory value; the sheet prints its word inside "<Image Enhancement
// %s>".
constinit const Setting kEnhancement{
    .field = field::kEnhancement,
    .form = Form::Words,
    .words = kWords<values::kEnhancement>,
    .page = {.kind = Control::Combo, .name = "enhancement", .caption = "Enhancement"},
    .report = {.caption = "Enhancement", .gate = kCapture, .depth = 4},
    .sheet = {.code = 102154, .caption = "<Image Enhancement %s>", .gate = kCapture},
};
// The factory value 1 is the second entry of `values::kImageFileFormat`.
constinit const Setting kImageFileFormat{
    .field = field::kImageFileFormat,
    .form = Form::Words,
    .words = kWords<values::kImageFileFormat>,
    .factory = kFactory<1>,  // "JPEG"
    .page = {.kind = Control::Combo, .name = "fileFormat", .caption = "File Format"},
    .report = {.caption = "File Format", .gate = kCapture, .depth = 4},
    .sheet = {.code = 102158, .caption = "<Image Format %s>", .gate = kCapture},
};
// The factory value 2 is the third item, shown as "8 BPP" in the dialog and filled into "<Image %s
// BPP>" on the sheet from `values::kBitsPerPixel`.
constinit const Setting kImageBitsPerPixel{
    .field = field::kImageBitsPerPixel,
    .form = Form::Words,
    .words = kWords<values::kBitsPerPixel>,
    .factory = kFactory<2>,  // "8"
    .page = {.kind = Control::Combo,
             .name = "bitsPerPixel",
             .caption = "Bits Per pixel",
             .words = kWords<kBitsPerPixelItems>},
    .report = {.caption = "Bits Per Pixel", .gate = kCapture, .depth = 4},
    .sheet = {.code = 102166, .caption = "<Image %s BPP>", .gate = kCapture},
};
// Range 1 to 240 with a factory value of 180; three characters fit the maximum.
constinit const Setting kImageBrightness{
    .field = field::kImageBrightness,
    .form = Form::Number,
    .factory = kFactory<180>,
    .page = {.kind = Control::Number,
             .name = "brightness",
             .caption = "Brightness",
             .minimum = 1,
             .maximum = 240,
             .maxChars = 3},
    .report = {.caption = "Image Brightness", .gate = kCapture, .depth = 4},
    .sheet = {.code = 102209, .caption = "<Image Brightness>", .gate = kCapture},
};
// A `Form::Number` field edited through a combo, so the stored number is the item index (0 to 9),
// not the number of seconds. It has no factory value.
constinit const Setting kCaptureTimeout{
    .field = field::kCaptureTimeout,
    .form = Form::Number,
    .page = {.kind = Control::Combo,
             .name = "captureTimeout",
             .caption = "Timeout (unit: sec)",
             .words = kWords<kCaptureTimeoutItems>},
    .report = {.caption = "Timeout", .gate = kCapture, .format = "%s x30 sec", .depth = 4},
    .sheet = {.code = 102204, .caption = "<Timeout>", .gate = kCapture},
};
// The units are 100 bytes: the range 8 to 30 means 800 to 3000 bytes, and the factory value 17
// means 1700 bytes.
constinit const Setting kPreviewImageSize{
    .field = field::kPreviewImageSize,
    .form = Form::Number,
    .factory = kFactory<17>,
    .page = {.kind = Control::Number,
             .name = "previewImageSize",
             .caption = "Image Size (unit:100 bytes)",
             .minimum = 8,
             .maximum = 30,
             .maxChars = 2},
    .report = {.caption = "Image Size", .gate = kCapture, .format = "%s x100 bytes", .depth = 4},
    .sheet = {.code = 102216, .caption = "<Image Size>", .gate = kCapture},
};
// The quality runs from 5 to 100, with a factory value of 65.
constinit const Setting kJpegQuality{
    .field = field::kJpegQuality,
    .form = Form::Number,
    .factory = kFactory<65>,
    .page = {.kind = Control::Number,
             .name = "jpegQuality",
             .caption = "JPEG Quality Value",
             .minimum = 5,
             .maximum = 100,
             .maxChars = 3},
    .report = {.caption = "JPEG Quality Value", .gate = kCapture, .depth = 4},
    .sheet = {.code = 102211, .caption = "<JPEG Quality Value>", .gate = kCapture},
};
// Same limits and factory value as `kJpegQuality`, but stored in its own field, so signature and
// image quality are set independently.
constinit const Setting kSignatureJpegQuality{
    .field = field::kSignatureJpegQuality,
    .form = Form::Number,
    .factory = kFactory<65>,
    .page = {.kind = Control::Number,
             .name = "signatureJpegQuality",
             .caption = "JPEG Quality",
             .minimum = 5,
             .maximum = 100,
             .maxChars = 3},
    .report = {.caption = "JPEG Quality", .gate = kCapture, .depth = 4},
    .sheet = {.code = 102214, .caption = "<Signature JPEG Quality>", .gate = kCapture},
};
// The units are 100 bytes: the range 8 to 33 means 800 to 3300 bytes, and the factory value is
// 2200 bytes. The report nests this row at depth 3, one level above the other capture rows.
constinit const Setting kVideoFrameSize{
    .field = field::kVideoFrameSize,
    .form = Form::Number,
    .factory = kFactory<22>,
    .page = {.kind = Control::Number,
             .name = "videoFrameSize",
             .caption = "Target Frame Size (unit:100 bytes)",
             .minimum = 8,
             .maximum = 33,
             .maxChars = 2},
    .report = {.caption = "Target Frame Size",
               .gate = kCapture,
               .format = "%s x100 bytes",
               .depth = 3},
    .sheet = {.code = 102215, .caption = "<Video Target Frame Size>", .gate = kCapture},
};

// The crop window: four 16-bit pixel addresses.
constinit const Setting kCropTop{
    .field = wholeByte(field::kCropTopAt),
    .form = Form::Number16,
    .page = {.kind = Control::Number,
             .name = "cropTop",
             .caption = "Top",
             .minimum = 0,
             .maximum = 1023,
             .maxChars = 4},
    .report = {.caption = "Top", .gate = kCapture, .depth = 4},
    .sheet = {.code = 102205, .caption = "<Crop to Pixel Top>", .gate = kCapture},
};
// Left and right run from 0 to 1279, which addresses 1280 columns. These values need 16 bits, so
// the field is read as a whole.
constinit const Setting kCropLeft{
    .field = wholeByte(field::kCropLeftAt),
    .form = Form::Number16,
    .page = {.kind = Control::Number,
             .name = "cropLeft",
             .caption = "Left",
             .minimum = 0,
             .maximum = 1279,
             .maxChars = 4},
    .report = {.caption = "Left", .gate = kCapture, .depth = 4},
    .sheet = {.code = 102206, .caption = "<Crop to Pixel Left>", .gate = kCapture},
};
// The bottom and right factory values put the window's far corner on the last pixel of each axis.
constinit const Setting kCropBottom{
    .field = wholeByte(field::kCropBottomAt),
    .form = Form::Number16,
    .factory = kFactory<1023>,  // the full 1280 x 1024 window of RX15, on every model
    .page = {.kind = Control::Number,
             .name = "cropBottom",
             .caption = "Bottom",
             .minimum = 0,
             .maximum = 1023,
             .maxChars = 4},
    .report = {.caption = "Bottom", .gate = kCapture, .depth = 4},
    .sheet = {.code = 102207, .caption = "<Crop to Pixel Buttom>", .gate = kCapture},
};
// The factory value 1279 is the last column, matching the maximum in `kCropLeft`.
constinit const Setting kCropRight{
    .field = wholeByte(field::kCropRightAt),
    .form = Form::Number16,
    .factory = kFactory<1279>,
    .page = {.kind = Control::Number,
             .name = "cropRight",
             .caption = "Right",
             .minimum = 0,
             .maximum = 1279,
             .maxChars = 4},
    .report = {.caption = "Right", .gate = kCapture, .depth = 4},
    .sheet = {.code = 102208, .caption = "<Crop to Pixel Right>", .gate = kCapture},
};
// Stored in 16 bits because the maximum of 600 KB exceeds a byte; three characters fit 600. The
// factory value depends on the model through `kJpegTargetSizeFactory`.
constinit const Setting kJpegTargetSize{
    .field = wholeByte(field::kJpegTargetSizeAt),
    .form = Form::Number16,
    .factory = kJpegTargetSizeFactory,
    .page = {.kind = Control::Number,
             .name = "jpegTargetSize",
             .caption = "JPEG Target File Size",
             .minimum = 5,
             .maximum = 600,
             .maxChars = 3,
             .unit = "KB"},
    .report = {.caption = "JPEG Target File Size", .gate = kCapture, .format = "%s KB", .depth = 4},
    .sheet = {.code = 102210, .caption = "<JPEG Target File Size>", .gate = kCapture},
};
// The width runs from 1 to 640 and the factory value is 400; both need the 16-bit form.
constinit const Setting kSignatureWidth{
    .field = wholeByte(field::kSignatureWidthAt),
    .form = Form::Number16,
    .factory = kFactory<400>,
    .page = {.kind = Control::Number,
             .name = "signatureWidth",
             .caption = "Width",
             .minimum = 1,
             .maximum = 640,
             .maxChars = 3},
    .report = {.caption = "Width", .gate = kCapture, .depth = 4},
    .sheet = {.code = 102212, .caption = "<Signature Width>", .gate = kCapture},
};
// The height runs from 1 to 480 and the factory value is 100. Together with the factory width, the
// default signature box is 400 by 100.
constinit const Setting kSignatureHeight{
    .field = wholeByte(field::kSignatureHeightAt),
    .form = Form::Number16,
    .factory = kFactory<100>,
    .page = {.kind = Control::Number,
             .name = "signatureHeight",
             .caption = "Height",
             .minimum = 1,
             .maximum = 480,
             .maxChars = 3},
    .report = {.caption = "Height", .gate = kCapture, .depth = 4},
    .sheet = {.code = 102213, .caption = "<Signature Height>", .gate = kCapture},
};

// Lists every `Setting` defined in this file, 30 rows in all, as a span over a function-local
// static array. Because the array has static storage, the returned span stays valid after the
// call. The addresses of the `constinit` globals are constant expressions, which is what lets the
// array be `constexpr`.
std::span<const Setting* const> imagerArea() {
  static constexpr const Setting* rows[] = {
      &kDecodingAutoexposure,
      &kDecodingIllumination,
      &kDecodingAimingPattern,
      &kMobilePhoneMode,
      &kFixedExposure,
      &kFixedGain,
      &kIlluminationBrightness,
      &kCaptureAutoexposure,
      &kCaptureIllumination,
      &kIlluminationBank,
      &kGainExposurePriority,
      &kFuzzy1D,
      &kImageCropping,
      &kResolution,
      &kEnhancement,
      &kImageFileFormat,
      &kImageBitsPerPixel,
      &kImageBrightness,
      &kCaptureTimeout,
      &kPreviewImageSize,
      &kJpegQuality,
      &kSignatureJpegQuality,
      &kVideoFrameSize,
      &kCropTop,
      &kCropLeft,
      &kCropBottom,
      &kCropRight,
      &kJpegTargetSize,
      &kSignatureWidth,
      &kSignatureHeight,
  };
  // The array converts to the span directly, so the span's size always matches the number of
  // entries written above.
  return rows;
}

}  // namespace veltrix::setting
