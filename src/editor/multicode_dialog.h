// "Multicode Settings": the ten multicode reading regions drawn over a picture and stored in the
// document's region block. The list of regions is the dialog's grid (ten rows: region number,
// edges in percent, code type); the picture area is the front end's, which forwards mouse
// presses and moves in picture pixels and paints the markers() this model computes.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "editor/form.h"
#include "model/document.h"

namespace veltrix::editor {

constexpr int kMulticodeRegions = 10;
constexpr int kMulticodeCodeTypes = 41;  // "--Please Select--" and 40 code types

// One region: edges in percent of the picture (all 0: no rectangle) and a code type index.
struct Region {
  int left = 0, top = 0, right = 0, bottom = 0;
  int codeType = 0;  // 0 = none
  bool hasEdges() const { return left || top || right || bottom; }
  bool operator==(const Region&) const = default;
};
using Regions = std::array<Region, kMulticodeRegions>;

// The name of code type `index` (0-40); index 0 is "--Please Select--".
std::string_view multicodeCodeTypeName(int index);
// The index of a code type name (letter case ignored) or of its number, else -1.
int multicodeCodeTypeIndex(std::string_view nameOrNumber);

// The regions a region block holds; edges above 100 read as 100, an unknown code type as none.
Regions readRegions(const ExtraBlock& extra);
// All 50 bytes: zero, then each region's edges when it has any and its code type.
void writeRegions(const Regions& regions, ExtraBlock& extra);

struct Rgb {
  int r = 0, g = 0, b = 0;
};
// Region k (0-9): its marker's colour and its "Region" cell's colour.
Rgb regionMarkerColour(int k);
Rgb regionListColour(int k);

// A region marker: the frame of region `region` (0-9), in picture pixels.
struct Marker {
  int region = 0;
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const Marker&) const = default;
};

class MulticodeDialog : public Dialog {
 public:
  // The picture area and the width its percentages are counted over.
  static constexpr int kPictureWidth = 376;
  static constexpr int kPictureHeight = 240;
  static constexpr int kPercentWidth = 372;

  // What a button asks of the front end beyond the model's own rules.
  enum class Request { None, SelectImage, CaptureImage };

  MulticodeDialog(Document& doc, Prompter& prompter);

  // The region rows as the dialog holds them (written to the document only on OK).
  const Regions& regions() const { return rows_; }
  int modelId() const { return doc_.modelId; }
  // The chosen row (0-9), or -1.
  int chosen() const { return chosen_; }
  // Chooses a row (-1: none) and loads it into the edits.
  std::vector<std::string> choose(int row);

  // The buttons' rules, also reachable through click(). Each returns true when it did its work,
  // and otherwise told the user why.
  bool modify();
  bool clear();
  bool up();
  bool down();
  void reset();

  // Mouse in picture pixels (0,0 is the picture's top left corner).
  void press(int x, int y);
  void moveTo(int x, int y);
  void release();
  bool dragging() const { return dragging_; }

  // The markers to paint (none while "Region Preview" is off).
  std::vector<Marker> markers() const;

  // The picture shown, as the document keeps it (file bytes; empty: the default picture).
  const std::string& picture() const { return doc_.multicodePicture; }
  // A decoded picture the user chose or captured becomes the multicode picture.
  void setPicture(std::string bytes);
  // "Capture Image" was confirmed: the old picture is forgotten until the new one arrives.
  void captureStarted();
  // The request of the last click (and forgets it).
  Request takeRequest();

  bool accept() override;

  // The region list: ten rows of "Region", "Left", "Top", "Right", "Bottom", "Code Type".
  int gridRows() const override { return kMulticodeRegions; }
  int gridColumns() const override { return 6; }
  std::string gridCell(int row, int column) const override;
  std::vector<std::string> clickGridCell(int row, int column) override;
  static std::string_view columnTitle(int column);

 protected:
  void onToggled(Control& c) override;
  ClickResult onClicked(Control& c) override;

 private:
  Region edited() const;
  void loadEdits(const Region& r);
  void error(const std::string& text);

  Document& doc_;
  Prompter& prompter_;
  Regions rows_{};
  int chosen_ = -1;
  bool dragging_ = false;
  bool drawn_ = false;  // the chosen row's marker follows the edits until Modify
  int pressX_ = 0, pressY_ = 0;
  Request request_ = Request::None;
};

}  // namespace veltrix::editor
