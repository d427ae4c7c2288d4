// The multicode setting of the sheet: the body of the Multicode write command for the ten
// reading regions. The device layer sends the same text to the scanner; the sheet keeps its own
// copy of the formatting because the sheet library depends on the model layer only.
#include <cstdio>

#include "sheet/config_sheet.h"

namespace veltrix::sheet {

namespace {

constexpr int kRegions = 10;
constexpr int kLeft = 0, kTop = 10, kRight = 20, kBottom = 30, kCodeType = 40;

// Code-type value (0..40) to the four characters the scanner knows it by.
constexpr const char* kTypeText[41] = {
    "0000", "0054", "0000", "0056", "0005", "0006", "F16A", "0007", "0009", "0008", "0002",
    "000C", "0004", "0003", "000B", "000E", "0001", "F052", "F073", "000D", "000A", "F055",
    "000F", "00E3", "F024", "F026", "F025", "0059", "005A", "005B", "F022", "F023", "F046",
    "F056", "00BC", "F098", "F13E", "F13D", "F150", "F163", "0055"};

bool inUse(const ExtraBlock& extra, int k) {
  return extra[kLeft + k] || extra[kTop + k] || extra[kRight + k] || extra[kBottom + k] ||
         extra[kCodeType + k];
}

void appendHex(std::string& out, unsigned value) {
  char buf[4];
  std::snprintf(buf, sizeof buf, "%02X", value & 0xFFu);
  out += buf;
}

}  // namespace

std::string multicodeSettingBody(const ExtraBlock& extra) {
  std::string items;
  int count = 0;
  for (int k = 0; k < kRegions; ++k) {
    if (!inUse(extra, k)) continue;
    ++count;
    if (const unsigned type = extra[kCodeType + k]) {
      items += "4302";
      items += kTypeText[type <= 40 ? type : 0];
    }
    if (extra[kLeft + k] || extra[kTop + k] || extra[kRight + k] || extra[kBottom + k]) {
      items += "5204";
      // The scanner counts the edges from the far side: 100 minus each stored percentage.
      for (int group : {kRight, kBottom, kLeft, kTop})
        appendHex(items, static_cast<unsigned>(100 - extra[group + k]));
    }
    items += "3B";
  }
  if (count == 0) return "02013B";
  std::string body;
  appendHex(body, static_cast<unsigned>(1 + items.size() / 2));  // pairs after the length
  appendHex(body, static_cast<unsigned>(count));
  return body + items;
}

}  // namespace veltrix::sheet
