#include "editor/decode2d_dialogs.h"

#include <gtest/gtest.h>

#include <functional>

#include "actions.h"
#include "harness.h"
#include "model/values.h"

namespace veltrix::editor::test {
namespace {

// Opens the Scanner page's "2D Decode..." dialog of the harness's model.
std::unique_ptr<Dialog> openDecode(Harness& h) {
  h.open();
  ClickResult r = h.scanner().click("decode2D");
  EXPECT_EQ(r.kind, ClickResult::Kind::OpenDialog);
  return std::move(r.dialog);
}

std::vector<std::string> captions(const std::vector<Form*>& forms) {
  std::vector<std::string> out;
  for (Form* f : forms) out.push_back(f->caption());
  return out;
}

Form& tab(Dialog& d, const std::vector<int>& path) {
  Form* f = &d;
  for (int i : path) f = static_cast<Dialog*>(f)->tabs().at(static_cast<std::size_t>(i));
  return *f;
}

TEST(Decode2DDialogs, EachImagerGetsItsDialog) {
  for (int model : {5, 6, 9, 14, 17, 18, 20, 21}) {
    Harness h(model);
    auto d = openDecode(h);
    ASSERT_TRUE(d) << model;
    EXPECT_EQ(d->caption(), "2D Decode Setting") << model;
    EXPECT_TRUE(d->tabs().empty()) << model;
    // The exposure controls are shown but never editable on these imagers.
    for (const char* off : {"decodingAutoexposure", "fixedExposure", "fixedGain"})
      EXPECT_FALSE(d->control(off).enabled) << model << " " << off;
    const bool fixedBrightness = model == 6 || model == 17 || model == 20;
    EXPECT_EQ(d->control("illuminationBrightness").enabled, !fixedBrightness) << model;
    EXPECT_TRUE(d->control("mobilePhoneMode").enabled) << model;
  }

  Harness h(15);
  auto d = openDecode(h);
  ASSERT_TRUE(d);
  EXPECT_EQ(d->caption(), "2D Decode Setting");
  EXPECT_EQ(captions(d->tabs()),
            (std::vector<std::string>{"Image Capture && Decode Mode", "Video Mode"}));
  EXPECT_EQ(captions(static_cast<Dialog&>(tab(*d, {0})).tabs()),
            (std::vector<std::string>{"Image Mode", "Decode Mode"}));
}

// OK on an untouched dialog writes back exactly what it loaded from the factory block.
TEST(Decode2DDialogs, OkOnFactoryValuesChangesNothing) {
  for (int model : {5, 6, 9, 14, 15, 17, 18, 20, 21}) {
    Harness h(model);
    auto d = openDecode(h);
    const SettingsBlock before = h.doc.block;
    ASSERT_TRUE(d->accept());
    EXPECT_EQ(h.doc.block, before) << model;
  }
}

TEST(Decode2DDialogs, ClampsAndDefaultsOnOk) {
  struct Case {
    int model;
    std::vector<int> tabPath;
    const char* control;
    std::function<void(SettingsBlock&)> stored;  // before opening
    std::vector<Action> actions;
    const char* shown;  // the control's text or selected item after the actions
    std::function<bool(const SettingsBlock&)> written;
  };
  using B = SettingsBlock;
  const std::vector<Case> cases = {
      // 0: a disabled exposure still passes through the clamp.
      {5,
       {},
       "fixedExposure",
       [](B& b) { b.setU16(field::kFixedExposureAt, 1); },
       {},
       "1",
       [](const B& b) { return b.u16(field::kFixedExposureAt) == 100; }},
      // 1-2: a gain of 0 becomes each dialog's own default.
      {5,
       {},
       "fixedGain",
       [](B& b) { b.set(field::kFixedGain, 0); },
       {},
       "0",
       [](const B& b) { return b.get(field::kFixedGain) == 100; }},
      {15,
       {0},
       "fixedGain",
       [](B& b) { b.set(field::kFixedGain, 0); },
       {},
       "0",
       [](const B& b) { return b.get(field::kFixedGain) == 50; }},
      // 3-4: brightness typing keeps 0 and cuts above 10; OK turns 0 into 10.
      {9,
       {},
       "illuminationBrightness",
       [](B&) {},
       {type("illuminationBrightness", "0")},
       "0",
       [](const B& b) { return b.get(field::kIlluminationBrightness) == 10; }},
      {9,
       {},
       "illuminationBrightness",
       [](B&) {},
       {type("illuminationBrightness", "15")},
       "10",
       [](const B& b) { return b.get(field::kIlluminationBrightness) == 10; }},
      // 5-6: the third resolution is stored as 3, and a stored 2 shows it.
      {15,
       {0, 0},
       "resolution",
       [](B& b) { b.set(field::kResolution, 2); },
       {},
       "320x160",
       [](const B& b) { return b.get(field::kResolution) == 3; }},
      {15,
       {0, 0},
       "resolution",
       [](B&) {},
       {pick("resolution", "320x160")},
       "320x160",
       [](const B& b) { return b.get(field::kResolution) == 3; }},
      // 7: any format code but JPEG and BMP shows TIFF.
      {15,
       {0, 1},
       "signatureFileFormat",
       [](B& b) { b.set(field::kSignatureFileFormat, 6); },
       {},
       "TIFF",
       [](const B& b) { return b.get(field::kSignatureFileFormat) == 4; }},
      // 8-9: crop edges clamp while typing; a stored edge beyond the picture becomes 0.
      {15,
       {0, 0},
       "cropTop",
       [](B&) {},
       {check("imageCropping"), type("cropTop", "2000")},
       "1023",
       [](const B& b) { return b.u16(field::kCropTopAt) == 1023; }},
      {15,
       {0, 0},
       "cropRight",
       [](B& b) { b.setU16(field::kCropRightAt, 1300); },
       {},
       "1300",
       [](const B& b) { return b.u16(field::kCropRightAt) == 0; }},
      // 10: image brightness typed as 0 becomes 1.
      {15,
       {0, 0},
       "brightness",
       [](B&) {},
       {type("brightness", "0")},
       "1",
       [](const B& b) { return b.get(field::kImageBrightness) == 1; }},
      // 11: the JPEG selector radios store bit 7 of byte 519.
      {15,
       {0, 0},
       "jpegTargetSize",
       [](B& b) { b.set(field::kJpegImageOption, 1); },
       {check("sizeSelector"), type("jpegTargetSize", "700")},
       "600",
       [](const B& b) {
         return b.get(field::kJpegImageOption) == 0 && b.u16(field::kJpegTargetSizeAt) == 600;
       }},
      // 12: the video frame size keeps to 8-33.
      {15,
       {1},
       "videoFrameSize",
       [](B& b) { b.set(field::kVideoFrameSize, 40); },
       {},
       "40",
       [](const B& b) { return b.get(field::kVideoFrameSize) == 22; }},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    Harness h(c.model);
    c.stored(h.doc.block);
    auto d = openDecode(h);
    Form* f = &tab(*d, c.tabPath);
    std::string why;
    ASSERT_TRUE(run(*f, c.actions, &why)) << "case " << i << ": " << why;
    const Control& ctl = f->control(c.control);
    EXPECT_EQ(ctl.kind == ControlKind::Combo ? selectedText(*f, c.control) : ctl.text, c.shown)
        << "case " << i;
    ASSERT_TRUE(d->accept());
    EXPECT_TRUE(c.written(h.doc.block)) << "case " << i;
  }
}

TEST(Decode2DDialogs, ImageCaptureEnablingRules) {
  Harness h(15);
  h.doc.block.set(field::kDecodingAutoexposure, 1);
  h.doc.block.set(field::kCaptureAutoexposure, 1);
  h.doc.block.set(field::kImageCropping, 0);
  h.doc.block.set(field::kJpegImageOption, 1);
  h.doc.block.set(field::kPreviewBeforeCapture, 0);
  auto d = openDecode(h);
  Form& capture = tab(*d, {0});
  Form& image = tab(*d, {0, 0});
  // Exposure and gain are fixed only while both autoexposure boxes are set.
  EXPECT_FALSE(capture.control("fixedExposure").enabled);
  capture.toggle("captureAutoexposure");
  EXPECT_TRUE(capture.control("fixedExposure").enabled);
  EXPECT_TRUE(capture.control("fixedGain").enabled);

  EXPECT_FALSE(image.control("cropTop").enabled);
  image.toggle("imageCropping");
  for (const char* edge : {"cropTop", "cropLeft", "cropBottom", "cropRight"})
    EXPECT_TRUE(image.control(edge).enabled) << edge;
  EXPECT_TRUE(image.control("jpegQuality").enabled);
  EXPECT_FALSE(image.control("jpegTargetSize").enabled);
  image.setChecked("sizeSelector", true);
  EXPECT_FALSE(image.control("jpegQuality").enabled);
  EXPECT_TRUE(image.control("jpegTargetSize").enabled);
  EXPECT_FALSE(image.control("previewImageSize").enabled);
  image.toggle("previewBeforeCapture");
  EXPECT_TRUE(image.control("previewImageSize").enabled);

  // Cancel writes none of it.
  const SettingsBlock before = h.doc.block;
  d->reject();
  EXPECT_EQ(h.doc.block, before);
}

}  // namespace
}  // namespace veltrix::editor::test
