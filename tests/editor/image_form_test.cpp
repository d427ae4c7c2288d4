// "2D Image Processing": the enabling rules, where the choices go, and what the buttons ask for.
#include "editor/image_form.h"

#include <gtest/gtest.h>

#include "cases.h"

namespace veltrix::editor::test {
namespace {

using imaging::ImageSaveSettings;
using imaging::ReceiveMode;
using Naming = ImageSaveSettings::Naming;
using Request = ImageForm::Request;

TEST(ImageForm, ControlsFollowTheChoices) {
  struct Row {
    int line;
    std::vector<Action> actions;
    std::vector<State> states;
  };
  const std::vector<Row> rows = {
      // Opening on the start-up values: without Auto Save the naming and both edits are off.
      {__LINE__,
       {},
       {{"active", 1, 1, 1},
        {"dateTime", 1, 0, 1},
        {"sequence", 1, 0, 0},
        {"title", 1, 0, -1, "FILE"},
        {"folder", 1, 0},
        {"keep", 1, 1, 0}}},
      // Auto Save: the naming and the folder; the title only with title-and-sequence names.
      {__LINE__,
       {check("autoSave")},
       {{"dateTime", 1, 1}, {"sequence", 1, 1}, {"folder", 1, 1}, {"title", 1, 0}}},
      {__LINE__, {check("autoSave"), check("sequence")}, {{"title", 1, 1}, {"dateTime", 1, 1, 0}}},
      {__LINE__, {check("autoSave"), check("sequence"), check("dateTime")}, {{"title", 1, 0}}},
      {__LINE__, {check("autoSave"), check("sequence"), uncheck("autoSave")}, {{"title", 1, 0}}},
      // Passive unchecks and disables Keep Image Capture; Active enables it, still unchecked.
      {__LINE__, {check("keep"), check("passive")}, {{"keep", 1, 0, 0}, {"active", 1, 1, 0}}},
      {__LINE__, {check("keep"), check("passive"), check("active")}, {{"keep", 1, 1, 0}}},
  };
  for (const Row& r : rows) {
    ImageSaveSettings s = ImageSaveSettings::startup("/home/u");
    ImageForm f(s);
    std::string why;
    EXPECT_TRUE(run(f, r.actions, &why)) << "line " << r.line << ": " << why;
    checkStates(f, r.states, static_cast<std::size_t>(r.line));
  }
}

TEST(ImageForm, ChoicesGoToTheSettingsAndEditsOnlyWhenRead) {
  ImageSaveSettings s = ImageSaveSettings::startup("/home/u");
  const std::string folder = s.folder;
  ImageForm f(s);
  ASSERT_TRUE(run(f, {check("autoSave"), check("sequence"), check("show"), check("keep"),
                      type("title", "SIG"), type("folder", "/tmp/x")}));
  EXPECT_TRUE(s.autoSave);
  EXPECT_EQ(s.naming, Naming::TitleSequence);
  EXPECT_TRUE(s.showReceived);
  EXPECT_TRUE(s.keepCapture);
  // The edits are read when a capture starts or on Exit, as typed so far.
  EXPECT_EQ(s.title, "FILE");
  EXPECT_EQ(s.folder, folder);
  f.readTexts();
  EXPECT_EQ(s.title, "SIG");
  EXPECT_EQ(s.folder, "/tmp/x");
  f.setChecked("passive", true);
  EXPECT_EQ(s.mode, ReceiveMode::Passive);
  EXPECT_FALSE(s.keepCapture);
  // Reopened, the dialog shows what the run kept.
  ImageForm again(s);
  checkStates(again, {{"passive", 1, 1, 1}, {"sequence", 1, 1, 1}, {"title", 1, 1, -1, "SIG"}}, 0);
  // Each edit holds 255 characters, not bytes.
  const std::string omegas = [] {
    std::string t;
    for (int i = 0; i < 300; ++i) t += "\xce\xa9";
    return t;
  }();
  again.setText("title", omegas);
  EXPECT_TRUE(again.accept());
  EXPECT_EQ(s.title, omegas.substr(0, 510));
}

TEST(ImageForm, ButtonsAskTheFrontEndOnceAndNotDuringACapture) {
  ImageSaveSettings s;
  ImageForm f(s);
  const std::pair<const char*, Request> buttons[] = {{"settings", Request::ComSettings},
                                                     {"picture", Request::Picture},
                                                     {"video", Request::Video},
                                                     {"signature", Request::Signature},
                                                     {"exit", Request::Exit}};
  for (const auto& [name, request] : buttons) {
    f.click(name);
    EXPECT_EQ(f.takeRequest(), request) << name;
    EXPECT_EQ(f.takeRequest(), Request::None) << name;
  }
  f.setCapturing(true);
  for (const char* name : {"settings", "picture", "video", "signature"}) {
    f.click(name);
    EXPECT_EQ(f.takeRequest(), Request::None) << name;
  }
  f.setCapturing(false);
  f.click("video");
  EXPECT_EQ(f.takeRequest(), Request::Video);
}

}  // namespace
}  // namespace veltrix::editor::test
