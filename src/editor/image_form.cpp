/*
 * Edits an ImageSaveSettings in place. Each toggle writes its value to the settings at once and
 * then showRules recomputes the enabling, while the two text boxes are copied only on accept.
 * Button clicks do not act here; they leave one pending Request that the caller collects with
 * takeRequest.
 */
#include "editor/image_form.h"

#include <map>
#include <utility>

#include "imaging/processing.h"

namespace veltrix::editor {

using imaging::ImageSaveSettings;
using imaging::ReceiveMode;

ImageForm::ImageForm(ImageSaveSettings& settings) : Dialog("2D Image Processing"), s_(settings) {
  constexpr int kText = static_cast<int>(imaging::CaptureTargets::kMaxText);
  addGroup("comBox", "COM Port Settings");
  addButton("settings", "Settings...");
  addGroup("receiveBox", "Receive Mode");
  addRadio("active", "Active", "mode").checked = s_.mode == ReceiveMode::Active;
  addRadio("passive", "Passive", "mode").checked = s_.mode == ReceiveMode::Passive;
  addCheck("keep", "Keep Image Capture").checked = s_.keepCapture;
  addGroup("captureBox", "Image Capture && Signature");
  addButton("picture", "Image Capture");
  addButton("video", "Video");
  addButton("signature", "Signature");
  addCheck("show", "Show Received Image").checked = s_.showReceived;
  addGroup("saveBox", "Save to File");
  addCheck("autoSave", "Auto Save").checked = s_.autoSave;
  addRadio("dateTime", "Date Time (yyyymmdd_hhmmss)", "naming").checked =
      s_.naming == ImageSaveSettings::Naming::DateTime;
  addRadio("sequence", "File Title + Sequence Number ", "naming").checked =
      s_.naming == ImageSaveSettings::Naming::TitleSequence;
  addText("title", "File Title", kText).text = s_.title;
  addText("folder", "Default File Location", kText).text = s_.folder;
  addButton("exit", "Exit");

  Layout& l = layoutData();
  l.columns = {
      {{{"comBox", {{"settings"}}}, {"receiveBox", {{"active"}, {"passive"}, {"keep"}}}}},
      {{{"captureBox", {{"picture"}, {"video"}, {"signature"}}}, {"", {{"show"}}}}},
  };
  l.footer = {{"saveBox", {{"autoSave"}, {"dateTime"}, {"sequence"}, {"title"}, {"folder"}}}};
  l.buttons = {"exit"};
  showRules();
  takeChanges();
}

// Enabling is derived from the settings, not from the controls. For example, the title is editable
// only with Auto Save on and title-plus-sequence naming chosen.
void ImageForm::showRules() {
  const bool naming = s_.autoSave;
  at("dateTime").enabled = naming;
  at("sequence").enabled = naming;
  at("folder").enabled = naming;
  at("title").enabled = naming && s_.naming == ImageSaveSettings::Naming::TitleSequence;
  // Nobody sends the next command in passive mode.
  at("keep").enabled = s_.mode == ReceiveMode::Active;
  // Re-shows the flag, because switching to Passive clears it in onToggled.
  at("keep").checked = s_.keepCapture;
}

void ImageForm::onToggled(Control& c) {
  if (c.name == "active" || c.name == "passive") {
    s_.mode = c.name == "active" ? ReceiveMode::Active : ReceiveMode::Passive;
    // Leaving Active mode also drops Keep Image Capture.
    if (s_.mode == ReceiveMode::Passive) s_.keepCapture = false;
  } else if (c.name == "dateTime" || c.name == "sequence") {
    s_.naming = c.name == "sequence" ? ImageSaveSettings::Naming::TitleSequence
                                     : ImageSaveSettings::Naming::DateTime;
  } else if (c.name == "autoSave") {
    s_.autoSave = c.checked;
  } else if (c.name == "keep") {
    s_.keepCapture = c.checked;
  } else if (c.name == "show") {
    s_.showReceived = c.checked;
  }
  showRules();
}

ClickResult ImageForm::onClicked(Control& c) {
  // Maps button names to the requests handed to the caller; any other name is ignored.
  static const std::map<std::string, Request, std::less<>> requests = {
      {"settings", Request::ComSettings},
      {"picture", Request::Picture},
      {"video", Request::Video},
      {"signature", Request::Signature},
      {"exit", Request::Exit}};
  auto it = requests.find(c.name);
  if (it == requests.end()) return {};
  // One capture at a time; the port is not changed under a running one either.
  if (!capturing_ || it->second == Request::Exit) request_ = it->second;
  return {};
}

// Returns the pending request and resets it to None, so each click is handled once.
ImageForm::Request ImageForm::takeRequest() { return std::exchange(request_, Request::None); }

void ImageForm::readTexts() {
  s_.title = control("title").text;
  s_.folder = control("folder").text;
}

// Texts are read only here; the rest of the settings were written as they changed.
bool ImageForm::accept() {
  readTexts();
  return true;
}

}  // namespace veltrix::editor
