/*
 * Edits the multicode regions, each a rectangle given as edge percentages of a picture together
 * with a code type. readRegions and writeRegions move the regions between the document's extra
 * block and rows_, which holds the working copy. A row is chosen with choose, which loads its
 * values into the edit controls. Modify validates those edits and stores them back, while mouse
 * presses and drags fill the edits from picture coordinates. Pressing OK writes rows_ into the
 * extra block.
 */
#include "editor/multicode_dialog.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <utility>

#include "base/people.h"

namespace veltrix::editor {

namespace {

constexpr const char* kCodeTypes[kMulticodeCodeTypes] = {
    "--Please Select--",
    "ISBT 128",
    "Code 39",
    "Italian Pharma",
    "Industrial 25",
    "Interleaved 25",
    "Matrix 25",
    "Codabar (NW7)",
    "Code 93",
    "Code 128",
    "UPC-E",
    "UPC-E1",
    "EAN-8",
    "EAN-13",
    "MSI",
    "GS1-128",
    "UPC-A",
    "GS1 DataBar",
    "TLC-39",
    "Trioptic (Code 39)",
    "Code 11",
    "Composite CC-C",
    "PDF417",
    "MicroPDF417",
    "Data Matrix",
    "Maxicode",
    "QR Code",
    "US Postnet",
    "US Planet",
    "UK Postal",
    "Japan Postal",
    "Australian Postal",
    "Dutch Postal",
    "Composite CC-A/B",
    "Macro PDF",
    "Chinese 25",
    "Aztec",
    "Micro QR Code",
    "USPS 4CB/One Code",
    "UPU FICS Postal",
    "UCC Coupon Code",
};

constexpr Rgb kMarkerColours[kMulticodeRegions] = {
    {255, 0, 0},   {255, 165, 0}, {210, 210, 0}, {0, 200, 0},     {0, 0, 255},
    {43, 43, 255}, {87, 0, 255},  {0, 210, 210}, {100, 100, 100}, {255, 255, 255}};

constexpr const char* kEdges[] = {"left", "top", "right", "bottom"};

constexpr int kPercent = 100;

// A true rectangle needs left below right and top below bottom, so a region of zero width or
// height fails.
bool isRectangle(const Region& r) { return r.left < r.right && r.top < r.bottom; }

// Two rectangles overlap when they share any point, their edges included.
bool overlap(const Region& a, const Region& b) {
  // Regions sharing only an edge count as overlapping. A region with right 50 overlaps one with
  // left 50.
  return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

std::string edgeText(int v) { return std::to_string(v); }

}  // namespace

std::string_view multicodeCodeTypeName(int index) {
  if (index < 0 || index >= kMulticodeCodeTypes) return {};
  return kCodeTypes[index];
}

// One or two digits are read as an index, so "7" gives 7, and a number at or above the type count
// gives -1. Otherwise the name is matched case-insensitively, so "code 39" gives 2. Unknown text
// gives -1.
int multicodeCodeTypeIndex(std::string_view s) {
  if (!s.empty() && s.size() <= 2 &&
      std::all_of(s.begin(), s.end(), [](char c) { return std::isdigit((unsigned char)c); })) {
    const int v = std::stoi(std::string(s));
    return v < kMulticodeCodeTypes ? v : -1;
  }
  auto lower = [](std::string_view t) {
    std::string out(t);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
  };
  for (int i = 0; i < kMulticodeCodeTypes; ++i)
    if (lower(kCodeTypes[i]) == lower(s)) return i;
  return -1;
}

// The block stores each field in bands of ten bytes: left at k, top at 10+k, right at 20+k, bottom
// at 30+k and code type at 40+k. Edges are capped at 100, and an unknown type byte becomes 0.
Regions readRegions(const ExtraBlock& extra) {
  Regions out{};
  for (int k = 0; k < kMulticodeRegions; ++k) {
    const auto u = static_cast<std::size_t>(k);
    auto edge = [&](std::size_t group) { return std::min<int>(extra[group * 10 + u], kPercent); };
    Region& r = out[u];
    r.left = edge(0);
    r.top = edge(1);
    r.right = edge(2);
    r.bottom = edge(3);
    const int type = extra[40 + u];
    r.codeType = type < kMulticodeCodeTypes ? type : 0;
  }
  return out;
}

void writeRegions(const Regions& regions, ExtraBlock& extra) {
  // The whole block is zeroed first, so regions without edges or type, and any bytes outside the
  // bands, are stored as 0.
  extra.fill(0);
  for (int k = 0; k < kMulticodeRegions; ++k) {
    const auto u = static_cast<std::size_t>(k);
    const Region& r = regions[u];
    if (r.hasEdges()) {
      extra[u] = static_cast<uint8_t>(r.left);
      extra[10 + u] = static_cast<uint8_t>(r.top);
      extra[20 + u] = static_cast<uint8_t>(r.right);
      extra[30 + u] = static_cast<uint8_t>(r.bottom);
    }
    if (r.codeType != 0) extra[40 + u] = static_cast<uint8_t>(r.codeType);
  }
}

// Out-of-range indices are clamped to the first or last colour.
Rgb regionMarkerColour(int k) { return kMarkerColours[std::clamp(k, 0, kMulticodeRegions - 1)]; }

Rgb regionListColour(int k) {
  // White does not show on the list's background: the last region's cell is light grey.
  if (k == kMulticodeRegions - 1) return {200, 200, 200};
  return regionMarkerColour(k);
}

MulticodeDialog::MulticodeDialog(Document& doc, Prompter& prompter)
    : Dialog("Multicode Settings"), doc_(doc), prompter_(prompter) {
  addButton("selectImage", "Select Image");
  addButton("captureImage", "Capture Image");
  addLabel("bestSize", "(Best Size: 752x480)");
  addCheck("regionPreview", "Region Preview");
  addNumber("left", "Left", 0, kPercent, 3);
  addNumber("top", "Top", 0, kPercent, 3);
  addNumber("right", "Right", 0, kPercent, 3);
  addNumber("bottom", "Bottom", 0, kPercent, 3);
  std::vector<ComboItem> types;
  for (int i = 0; i < kMulticodeCodeTypes; ++i) types.push_back({kCodeTypes[i], i});
  // Each combo entry's data is its index into kCodeTypes, which edited() reads back as the code
  // type.
  addCombo("codeType", "Code Type", std::move(types)).selection = 0;
  addButton("reset", "Reset");
  addButton("clear", "Clear");
  addButton("up", "Up");
  addButton("down", "Down");
  addButton("modify", "Modify");
  // The picture's controls head the dialog, so that the four edges share a grid of their own
  // and sit evenly spaced.
  layoutData().header = {{"selectImage", "captureImage", "bestSize", "regionPreview"}};
  layoutData().columns = {LayoutColumn{{
      LayoutGroup{"", {{"left", "top", "right", "bottom"}, {"codeType"}}},
      LayoutGroup{"", {{"reset", "clear", "up", "down", "modify"}}},
  }}};

  // Works on a copy of the stored regions; nothing reaches the document until accept.
  rows_ = readRegions(doc_.extra);
  at("regionPreview").checked = doc_.regionPreview;
  choose(0);
  takeChanges();
}

std::string_view MulticodeDialog::columnTitle(int column) {
  static constexpr const char* kTitles[] = {"Region", "Left",   "Top",
                                            "Right",  "Bottom", "Code Type"};
  return column >= 0 && column < 6 ? kTitles[column] : "";
}

// Cells of regions without edges show blank edges, and type 0 shows a blank type.
std::string MulticodeDialog::gridCell(int row, int column) const {
  if (row < 0 || row >= kMulticodeRegions) return {};
  const Region& r = rows_[static_cast<std::size_t>(row)];
  switch (column) {
    case 0: {
      char text[24];
      std::snprintf(text, sizeof text, "    <%d>   ", row + 1);
      return text;
    }
    case 1:
      return r.hasEdges() ? edgeText(r.left) : "";
    case 2:
      return r.hasEdges() ? edgeText(r.top) : "";
    case 3:
      return r.hasEdges() ? edgeText(r.right) : "";
    case 4:
      return r.hasEdges() ? edgeText(r.bottom) : "";
    case 5:
      return r.codeType ? std::string(kCodeTypes[r.codeType]) : "";
  }
  return {};
}

std::vector<std::string> MulticodeDialog::clickGridCell(int row, int) { return choose(row); }

void MulticodeDialog::loadEdits(const Region& r) {
  const int values[] = {r.left, r.top, r.right, r.bottom};
  for (int i = 0; i < 4; ++i) at(kEdges[i]).text = r.hasEdges() ? edgeText(values[i]) : "";
  at("codeType").selection = r.codeType;
}

// An out-of-range row deselects. The type combo is reset to entry 0 before loading, and the edge
// edits keep their text when no row is chosen.
std::vector<std::string> MulticodeDialog::choose(int row) {
  chosen_ = row >= 0 && row < kMulticodeRegions ? row : -1;
  drawn_ = false;
  dragging_ = false;
  at("codeType").selection = 0;
  if (chosen_ >= 0) loadEdits(rows_[static_cast<std::size_t>(chosen_)]);
  return takeChanges();
}

Region MulticodeDialog::edited() const {
  auto edge = [this](const char* name) {
    // Edit values are read as unsigned and capped at 100.
    return static_cast<int>(std::min<unsigned>(control(name).number(), kPercent));
  };
  Region r;
  r.left = edge("left");
  r.top = edge("top");
  r.right = edge("right");
  r.bottom = edge("bottom");
  r.codeType = control("codeType").selectedData(0);
  return r;
}

void MulticodeDialog::error(const std::string& text) {
  prompter_.message("Error", text, Icon::Error);
}

bool MulticodeDialog::modify() {
  if (chosen_ < 0) {
    error("Please select an item to modify.");
    return false;
  }
  Region r = edited();
  // Edges are either all 0 (the region is its code type alone) or a true rectangle: inverted
  // or empty edges would reach the scanner as a region it cannot use.
  if (r.hasEdges() ? !isRectangle(r) : r.codeType == 0) {
    error("Either Top/Left/Bottom/Right or Code Type Should be set");
    return false;
  }
  if (r.hasEdges()) {
    for (int k = 0; k < kMulticodeRegions; ++k) {
      const Region& other = rows_[static_cast<std::size_t>(k)];
      // Only other regions with edges are compared, so a type-only region never blocks another.
      if (k == chosen_ || !other.hasEdges() || !overlap(r, other)) continue;
      char text[64];
      std::snprintf(text, sizeof text, "This setting of region overlaid with <%i> item", k + 1);
      error(text);
      return false;
    }
  }
  rows_[static_cast<std::size_t>(chosen_)] = r;
  // After a successful store, the next row is chosen, and the last row wraps to the first.
  choose((chosen_ + 1) % kMulticodeRegions);
  return true;
}

bool MulticodeDialog::clear() {
  if (chosen_ < 0) {
    error("Please select an item to be cleared.");
    return false;
  }
  rows_[static_cast<std::size_t>(chosen_)] = Region{};
  drawn_ = false;
  return true;
}

bool MulticodeDialog::up() {
  if (chosen_ < 0) {
    error("Please select an item to be moved.");
    return false;
  }
  // At either end the move silently does nothing and reports false without an error message.
  if (chosen_ == 0) return false;
  std::swap(rows_[static_cast<std::size_t>(chosen_)], rows_[static_cast<std::size_t>(chosen_ - 1)]);
  --chosen_;
  return true;
}

bool MulticodeDialog::down() {
  if (chosen_ < 0) {
    error("Please select an item to be moved.");
    return false;
  }
  if (chosen_ == kMulticodeRegions - 1) return false;
  std::swap(rows_[static_cast<std::size_t>(chosen_)], rows_[static_cast<std::size_t>(chosen_ + 1)]);
  ++chosen_;
  return true;
}

void MulticodeDialog::reset() {
  // Besides emptying every region, clears the picture and turns region preview on, both in the
  // dialog and in the document.
  rows_ = Regions{};
  doc_.multicodePicture.clear();
  loadEdits(Region{});
  at("regionPreview").checked = true;
  doc_.regionPreview = true;
  drawn_ = false;
  dragging_ = false;
}

void MulticodeDialog::press(int x, int y) {
  // Presses outside the picture are ignored; a press inside needs a chosen row.
  if (x < 0 || y < 0 || x >= kPictureWidth || y >= kPictureHeight) return;
  if (chosen_ < 0) {
    error("Please select an item to draw region.");
    return;
  }
  dragging_ = true;
  pressX_ = x;
  pressY_ = y;
}

void MulticodeDialog::moveTo(int x, int y) {
  if (!dragging_ || x < 0 || y < 0 || x >= kPictureWidth || y >= kPictureHeight) return;
  // Converts pixels to percent, capped at 100. A point halfway down the picture gives top or
  // bottom 50.
  auto across = [](int px) { return std::min(px * kPercent / kPercentWidth, kPercent); };
  auto down = [](int py) { return std::min(py * kPercent / kPictureHeight, kPercent); };
  // Dragged up or to the left, the press point is the bottom or right edge.
  const int values[] = {across(std::min(pressX_, x)), down(std::min(pressY_, y)),
                        across(std::max(pressX_, x)), down(std::max(pressY_, y))};
  for (int i = 0; i < 4; ++i) at(kEdges[i]).text = edgeText(values[i]);
  // From now on, markers() draws the chosen row from the edits instead of from rows_.
  drawn_ = true;
}

void MulticodeDialog::release() { dragging_ = false; }

std::vector<Marker> MulticodeDialog::markers() const {
  std::vector<Marker> out;
  if (!control("regionPreview").checked) return out;
  for (int k = 0; k < kMulticodeRegions; ++k) {
    // The chosen row shows its unconfirmed drawn edits so the drag can be seen; the other rows
    // show their stored values.
    const Region r = k == chosen_ && drawn_ ? edited() : rows_[static_cast<std::size_t>(k)];
    if (!r.hasEdges()) continue;
    Marker m;
    m.region = k;
    // Converts percentages back to pixels on the picture.
    m.x = r.left * kPercentWidth / kPercent;
    m.y = r.top * kPictureHeight / kPercent;
    m.width = (r.right - r.left) * kPercentWidth / kPercent + 4;
    m.height = (r.bottom - r.top) * kPictureHeight / kPercent + 1;
    out.push_back(m);
  }
  return out;
}

void MulticodeDialog::setPicture(std::string bytes) { doc_.multicodePicture = std::move(bytes); }

void MulticodeDialog::captureStarted() { doc_.multicodePicture.clear(); }

// Returns the pending image request and resets it, so each click is delivered once.
MulticodeDialog::Request MulticodeDialog::takeRequest() { return std::exchange(request_, {}); }

void MulticodeDialog::onToggled(Control& c) {
  if (c.name == "regionPreview") doc_.regionPreview = c.checked;
}

ClickResult MulticodeDialog::onClicked(Control& c) {
  if (c.name == "modify")
    modify();
  else if (c.name == "clear")
    clear();
  else if (c.name == "up")
    up();
  else if (c.name == "down")
    down();
  else if (c.name == "reset")
    reset();
  else if (c.name == "selectImage")
    request_ = Request::SelectImage;
  else if (c.name == "captureImage")
    request_ = Request::CaptureImage;
  return {};
}

bool MulticodeDialog::accept() {
  // Always succeeds. Regions were already validated as each one was modified.
  writeRegions(rows_, doc_.extra);
  doc_.modified = true;
  return true;
}

}  // namespace veltrix::editor
