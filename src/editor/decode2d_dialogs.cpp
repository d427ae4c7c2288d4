#include "editor/decode2d_dialogs.h"

#include <algorithm>

#include "editor/sheet.h"
#include "editor/store.h"
#include "model/caps.h"
#include "model/settings.h"
#include "model/values.h"

namespace veltrix::editor {

namespace {

using Kind = DecodeField::Kind;

constexpr const char* kCaption = "2D Decode Setting";

DecodeField check(std::string name, std::string caption, Field f) {
  DecodeField d;
  d.kind = Kind::Check;
  d.name = std::move(name);
  d.caption = std::move(caption);
  d.field = f;
  return d;
}

DecodeField radio(std::string name, std::string caption, Field f, std::string group,
                  unsigned value) {
  DecodeField d = check(std::move(name), std::move(caption), f);
  d.kind = Kind::Radio;
  d.group = std::move(group);
  d.radioValue = value;
  return d;
}

DecodeField combo(std::string name, std::string caption, Field f, std::vector<ComboItem> items,
                  int fallback = -1) {
  DecodeField d = check(std::move(name), std::move(caption), f);
  d.kind = Kind::Combo;
  d.items = std::move(items);
  d.fallback = fallback;
  return d;
}

// The control of a settings-table row, with the row's name, caption and field.
DecodeField check(const setting::Setting& s) { return check(s.page.name, s.page.caption, s.field); }

// The items of a row's combo on the model.
std::vector<ComboItem> itemsOf(const setting::Setting& s, int modelId) {
  std::vector<ComboItem> items;
  for (const ValueWord& w : setting::pageWords(s, modelId).items())
    items.push_back({w.word, static_cast<int>(w.value)});
  return items;
}

DecodeField combo(const setting::Setting& s, int modelId, int fallback = -1) {
  return combo(s.page.name, s.page.caption, s.field, itemsOf(s, modelId), fallback);
}

// A number edit: typing clamps to [minimum, maximum]; OK stores ClampOrDefault(okMax, okMin,
// okDefault).
DecodeField number(std::string name, std::string caption, Field f, int minimum, int maximum,
                   unsigned okMax, unsigned okMin, unsigned okDefault, std::string unit = {}) {
  DecodeField d = check(std::move(name), std::move(caption), f);
  d.kind = Kind::Number;
  d.minimum = minimum;
  d.maximum = maximum;
  d.okMax = okMax;
  d.okMin = okMin;
  d.okDefault = okDefault;
  d.unit = std::move(unit);
  return d;
}

// A row's number edit: typing clamps to the row's range; OK stores ClampOrDefault(maximum,
// okMin, okDefault).
DecodeField rowNumber(const setting::Setting& s, unsigned okMin, unsigned okDefault) {
  DecodeField d = number(s.page.name, s.page.caption, s.field, s.page.minimum, s.page.maximum,
                         static_cast<unsigned>(s.page.maximum), okMin, okDefault, s.page.unit);
  d.sixteenBit = s.form == setting::Form::Number16;
  return d;
}

// The same with the model's factory value as OK's default.
DecodeField number(const setting::Setting& s, int modelId, unsigned okMin) {
  return rowNumber(s, okMin, setting::factoryValue(s, modelId));
}

// A crop edge: OK turns an edge beyond the sensor into 0, not into the factory window's edge.
DecodeField cropEdge(const setting::Setting& s) { return rowNumber(s, 0, 0); }

int digits(int v) { return v >= 1000 ? 4 : v >= 100 ? 3 : v >= 10 ? 2 : 1; }

Layout column(std::vector<std::vector<std::string>> rows) {
  Layout l;
  l.columns = {LayoutColumn{{LayoutGroup{"", std::move(rows)}}}};
  return l;
}

// Single panel of the 2D imagers without image capture.
std::unique_ptr<DecodePanel> singlePanel(int modelId, SettingsBlock& block) {
  std::vector<DecodeField> fields = {
      check(setting::kDecodingAutoexposure),
      check(setting::kDecodingIllumination),
      check(setting::kDecodingAimingPattern),
      check(setting::kMobilePhoneMode),
      number(setting::kFixedExposure, modelId, 2),
      number(setting::kFixedGain, modelId, 1),
      // Typing keeps 0 (only OK replaces it by the default).
      number(setting::kIlluminationBrightness, modelId, 1),
  };
  auto panel = std::make_unique<DecodePanel>(
      kCaption, block, std::move(fields),
      std::vector<EnableRule>{{{"decodingAutoexposure"}, {"fixedExposure", "fixedGain"}, true}},
      column({{"decodingAutoexposure"},
              {"decodingIllumination"},
              {"aimingPattern"},
              {"mobilePhoneMode"},
              {"fixedExposure"},
              {"fixedGain"},
              {"illuminationBrightness"}}));
  // These imagers run their own exposure: the controls show what is stored, and OK still
  // passes it through the clamps.
  std::vector<std::string> off = {"decodingAutoexposure", "fixedExposure", "fixedGain"};
  if (caps::rx06Family.contains(modelId)) off.push_back("illuminationBrightness");
  panel->keepDisabled(off);
  return panel;
}

std::unique_ptr<DecodePanel> imageModePanel(int modelId, SettingsBlock& block) {
  std::vector<DecodeField> fields = {
      check(setting::kImageCropping),
      // The third resolution is stored as 3; a stored 2 shows it too (and OK makes it 3).
      combo(setting::kResolution, modelId, 3),
      combo(setting::kEnhancement, modelId),
      // Anything but JPEG or BMP shows TIFF.
      combo(setting::kImageFileFormat, modelId, 4),
      combo(setting::kImageBitsPerPixel, modelId),
      cropEdge(setting::kCropTop),
      cropEdge(setting::kCropLeft),
      cropEdge(setting::kCropBottom),
      cropEdge(setting::kCropRight),
      radio("sizeSelector", "Size Selector", field::kJpegImageOption, "jpegSelector", 0),
      radio("qualitySelector", "Quality Selector", field::kJpegImageOption, "jpegSelector", 1),
      number(setting::kJpegTargetSize, modelId, 5),
      number(setting::kJpegQuality, modelId, 5),
      number(setting::kImageBrightness, modelId, 1),
      check("captureAimingPattern", " Aiming Pattern", field::kCaptureAimingPattern),
      combo(setting::kGainExposurePriority, modelId),
      combo(setting::kCaptureTimeout, modelId),
      check("previewBeforeCapture", "Preview before Image Capture", field::kPreviewBeforeCapture),
      number(setting::kPreviewImageSize, modelId, 8),
  };
  Layout l;
  l.columns = {
      LayoutColumn{{LayoutGroup{"",
                                {{"resolution"},
                                 {"enhancement"},
                                 {"fileFormat"},
                                 {"bitsPerPixel"},
                                 {"brightness"},
                                 {"gainExposurePriority"},
                                 {"captureTimeout"},
                                 {"captureAimingPattern"}}}}},
      LayoutColumn{{LayoutGroup{"",
                                {{"imageCropping"},
                                 {"cropTop", "cropLeft"},
                                 {"cropBottom", "cropRight"},
                                 {"sizeSelector", "qualitySelector"},
                                 {"jpegTargetSize"},
                                 {"jpegQuality"},
                                 {"previewBeforeCapture"},
                                 {"previewImageSize"}}}}},
  };
  return std::make_unique<DecodePanel>(
      "Image Mode", block, std::move(fields),
      std::vector<EnableRule>{
          {{"imageCropping"}, {"cropTop", "cropLeft", "cropBottom", "cropRight"}, false},
          {{"qualitySelector"}, {"jpegQuality"}, false},
          {{"sizeSelector"}, {"jpegTargetSize"}, false},
          {{"previewBeforeCapture"}, {"previewImageSize"}, false},
      },
      std::move(l));
}

std::unique_ptr<DecodePanel> decodeModePanel(int modelId, SettingsBlock& block) {
  std::vector<DecodeField> fields = {
      check(setting::kFuzzy1D),
      check(setting::kDecodingAimingPattern),
      // The signature's format and depth offer the image's choices.
      combo("signatureFileFormat", "File Format", field::kSignatureFileFormat,
            itemsOf(setting::kImageFileFormat, modelId), 4),
      combo("signatureBitsPerPixel", "Bits Per Pixel", field::kSignatureBitsPerPixel,
            itemsOf(setting::kImageBitsPerPixel, modelId)),
      number(setting::kSignatureWidth, modelId, 1),
      number(setting::kSignatureHeight, modelId, 1),
      number(setting::kSignatureJpegQuality, modelId, 5),
  };
  return std::make_unique<DecodePanel>("Decode Mode", block, std::move(fields),
                                       std::vector<EnableRule>{},
                                       column({{"fuzzyId"},
                                               {"aimingPattern"},
                                               {"signatureFileFormat"},
                                               {"signatureBitsPerPixel"},
                                               {"signatureWidth"},
                                               {"signatureHeight"},
                                               {"signatureJpegQuality"}}));
}

std::unique_ptr<DecodePanel> tabbedDialog(int modelId, SettingsBlock& block) {
  std::vector<DecodeField> capture = {
      check(setting::kDecodingAutoexposure),
      check(setting::kDecodingIllumination),
      check(setting::kCaptureAutoexposure),
      check(setting::kCaptureIllumination),
      combo(setting::kIlluminationBank, modelId),
      // Both enabled unless both autoexposure boxes are set.
      number(setting::kFixedExposure, modelId, 2),
      number(setting::kFixedGain, modelId, 1),
  };
  auto captureTab = std::make_unique<DecodePanel>(
      "Image Capture && Decode Mode", block, std::move(capture),
      std::vector<EnableRule>{
          {{"decodingAutoexposure", "captureAutoexposure"}, {"fixedExposure", "fixedGain"}, true}},
      column({{"decodingAutoexposure", "decodingIllumination"},
              {"captureAutoexposure", "captureIllumination"},
              {"illuminationBank"},
              {"fixedExposure", "fixedGain"}}));
  captureTab->addTab(imageModePanel(modelId, block));
  captureTab->addTab(decodeModePanel(modelId, block));

  auto videoTab = std::make_unique<DecodePanel>(
      "Video Mode", block, std::vector<DecodeField>{number(setting::kVideoFrameSize, modelId, 8)},
      std::vector<EnableRule>{}, column({{"videoFrameSize"}}));

  auto sheet = std::make_unique<DecodePanel>(kCaption, block, std::vector<DecodeField>{},
                                             std::vector<EnableRule>{}, Layout{});
  sheet->addTab(std::move(captureTab));
  sheet->addTab(std::move(videoTab));
  return sheet;
}

}  // namespace

DecodePanel::DecodePanel(std::string caption, SettingsBlock& block, std::vector<DecodeField> fields,
                         std::vector<EnableRule> rules, Layout layout)
    : Dialog(std::move(caption)),
      block_(block),
      fields_(std::move(fields)),
      rules_(std::move(rules)) {
  for (const DecodeField& f : fields_) {
    switch (f.kind) {
      case Kind::Check:
        addCheck(f.name, f.caption).checked = block_.on(f.field);
        break;
      case Kind::Radio:
        addRadio(f.name, f.caption, f.group).checked = block_.get(f.field) == f.radioValue;
        break;
      case Kind::Combo: {
        Control& c = addCombo(f.name, f.caption, f.items);
        selectByData(c, static_cast<int>(block_.get(f.field)));
        if (c.selection < 0 && f.fallback >= 0) selectByData(c, f.fallback);
        break;
      }
      case Kind::Number: {
        Control& c = addNumber(f.name, f.caption, f.minimum, f.maximum, digits(f.maximum), f.unit);
        // Loaded as stored, out of range or not: OK's clamp decides what is written.
        setNumber(c, f.sixteenBit ? block_.u16(f.field.byte) : block_.get(f.field));
        break;
      }
    }
  }
  layoutData() = std::move(layout);
  applyRules();
  takeChanges();
}

void DecodePanel::addTab(std::unique_ptr<DecodePanel> tab) { tabs_.push_back(std::move(tab)); }

std::vector<Form*> DecodePanel::tabs() {
  std::vector<Form*> out;
  for (auto& t : tabs_) out.push_back(t.get());
  return out;
}

void DecodePanel::keepDisabled(const std::vector<std::string>& names) {
  fixedOff_.insert(fixedOff_.end(), names.begin(), names.end());
  applyRules();
  takeChanges();
}

void DecodePanel::applyRules() {
  for (const EnableRule& r : rules_) {
    const bool all = std::all_of(r.when.begin(), r.when.end(),
                                 [this](const std::string& n) { return control(n).checked; });
    for (const std::string& t : r.targets) at(t).enabled = r.inverted ? !all : all;
  }
  for (const std::string& n : fixedOff_) at(n).enabled = false;
}

void DecodePanel::onToggled(Control&) { applyRules(); }

bool DecodePanel::accept() {
  for (const DecodeField& f : fields_) {
    const Control& c = control(f.name);
    switch (f.kind) {
      case Kind::Check:
        block_.set(f.field, c.checked);
        break;
      case Kind::Radio:
        if (c.checked) block_.set(f.field, f.radioValue);
        break;
      case Kind::Combo:
        storeSelection(block_, f.field, c);
        break;
      case Kind::Number: {
        const unsigned v = ClampOrDefault(c.number(), f.okMax, f.okMin, f.okDefault);
        if (f.sixteenBit)
          block_.setU16(f.field.byte, static_cast<uint16_t>(v));
        else
          block_.set(f.field, v);
        break;
      }
    }
  }
  for (auto& t : tabs_) t->accept();
  return true;
}

std::unique_ptr<Dialog> makeDecode2DDialog(int modelId, SettingsBlock& block) {
  if (caps::imageCapture.contains(modelId)) return tabbedDialog(modelId, block);
  if (caps::decodeOnlyImager.contains(modelId)) return singlePanel(modelId, block);
  return nullptr;
}

}  // namespace veltrix::editor
