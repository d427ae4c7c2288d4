#include "sheet/config_sheet.h"

#include <cstdio>

#include "base/files.h"
#include "model/caps.h"
#include "model/values.h"
#include "sheet/config_sheet_items.h"
#include "sheet/config_sheet_tokens.h"

namespace veltrix::sheet {

namespace detail {

bool Ctx::differsBytes(std::size_t at, std::size_t n) const {
  if (n == 0 || !inBlock(at + n - 1)) return false;
  for (std::size_t i = at; i < at + n; ++i)
    if (cur[i] != def[i]) return true;
  return false;
}

bool Ctx::multicodeMode() const {
  return caps::multicode.contains(model) && scanningMode() == scanmode::kMulticode;
}

std::string header(const char* name) { return std::string("\r\n") + name + "\r\n"; }

std::string emit(const Ctx& c, const Item& item) {
  if (!item.models.contains(c.model)) return {};
  if (item.when && !item.when(c)) return {};
  if (item.kind == Kind::Custom) return item.custom(c);
  const Field f = item.field;
  switch (item.kind) {
    case Kind::Decimal16:
      if (!c.differsU16(f.byte)) return {};
      return decimalEntry(item.code, item.caption, c.cur.u16(f.byte));
    case Kind::Text:
      if (!c.differsBytes(f.byte, item.length)) return {};
      return textEntry(item.code, item.caption, c.bytes(f.byte, item.length), c.keyCodes);
    default:
      break;
  }
  if (!c.differs(f)) return {};
  const unsigned value = c.v(f);
  const int code = item.code + static_cast<int>(value);
  switch (item.kind) {
    case Kind::OnOff:
      return token(code, item.caption, onOff(value != 0));
    case Kind::Inverted:
      return token(code, item.caption, onOffInverted(value));
    case Kind::Value:
      return token(
          code, item.caption,
          (item.setting ? setting::sheetWords(*item.setting, c.model) : *item.words).word(value));
    case Kind::Fixed:
      return token(item.code, item.caption);
    case Kind::Decimal:
      return decimalEntry(item.code, item.caption, value);
    case Kind::KeyChar: {
      const uint8_t ch = static_cast<uint8_t>(value);
      return token(item.code, item.caption) + textBytes({&ch, 1}, c.keyCodes) + kValidateToken;
    }
    case Kind::HexChar:
      return token(item.code, item.caption) + hexEntry(static_cast<uint8_t>(value)) +
             kValidateToken;
    default:
      return {};
  }
}

std::string emitAll(const Ctx& c, std::span<const Item> items) {
  std::string out;
  for (const Item& item : items) out += emit(c, item);
  return out;
}

}  // namespace detail

namespace {

using detail::Ctx;
using detail::Group;

// Interface codes whose text fields hold key codes: the wedge and the three HID interfaces.
bool keyboardInterface(unsigned code) {
  return (code >= 1 && code <= 44) || (code >= 64 && code <= 90) || (code >= 97 && code <= 123) ||
         (code >= 129 && code <= 155);
}

bool identityPrinted(const Ctx& c) {
  const TextField t = field::kIdentityCode;
  return caps::largeBlock.contains(c.model) && c.differsBytes(t.at, t.length);
}

// The identity code is both a barcode's data and its caption: it must be printable text
// without the caption's brackets, and not empty or blank (a leading zero byte empties it).
bool identityPrintable(const std::string& text) {
  if (text.find_first_not_of(' ') == std::string::npos) return false;
  for (const char ch : text) {
    const auto u = static_cast<unsigned char>(ch);
    if (u < 0x20 || u > 0x7E || ch == '<' || ch == '>') return false;
  }
  return true;
}

// RX13's identity code (item 7 of the file): the header, the set token and the text itself.
std::string identityGroup(const Ctx& c) {
  if (!identityPrinted(c)) return {};
  const TextField t = field::kIdentityCode;
  const std::string text = c.cur.text(t.at, t.length);
  return "\r\nSet Identity Code\r\n80686477169954<Set Identity Code>" + text + "<" + text + ">";
}

// The remote address of a Bluetooth SPP master connection (item 8).
std::string sppMasterLines(const Ctx& c) {
  if (c.cur[0] != 252 || !caps::bluetooth.contains(c.model) || c.doc.remoteMac.empty()) return {};
  const std::string& mac = c.doc.remoteMac;
  return "\r\n  \r\n\r\n[Bluetooth SPP Master - Mac Address Input]\r\n"
         "88686471166254<Set Connection>\r\n0x" +
         mac + "<Mac Address - 0x" + mac + ">\r\n";
}

}  // namespace

SheetText buildConfigurationSheet(const Document& doc, const PrintOptions& options,
                                  Prompter& prompter) {
  const Ctx c{doc,         doc.block,         doc.defaults,
              doc.modelId, doc.blockLength(), keyboardInterface(doc.block[0])};

  std::vector<Group> groups;
  detail::scannerGroups(c, groups);
  detail::interfaceGroups(c, groups);
  detail::symbologyGroups(c, groups);
  detail::dataGroups(c, groups);

  std::string settings;
  for (const Group& g : groups)
    if (!g.body.empty()) settings += g.header + g.body;

  SheetText result;
  if (identityPrinted(c) &&
      !identityPrintable(c.cur.text(field::kIdentityCode.at, field::kIdentityCode.length))) {
    prompter.message("Error", kIdentityCodeInvalid, Icon::Warning);
    result.outcome = Outcome::Failed;
    return result;
  }
  // The identity code prints as a setting of its own: a sheet that sets it is no reset.
  if (settings.empty() && !identityPrinted(c) &&
      prompter.ask(kNoDifferenceCaption, kNoDifferenceQuestion, Buttons::YesNo, Icon::Warning) !=
          Answer::Yes) {
    result.outcome = Outcome::Cancelled;
    return result;
  }

  std::string body = std::string(kEnterSetupLine) + kRestoreDefaultsLine + settings + kUpdateToken;
  body += identityGroup(c);
  body += sppMasterLines(c);

  const bool numbered = options.type == BarcodeType::OneD && options.sequenceNumbers;
  if (numbered) {
    int counter = 1;
    body = numberCaptions(body, counter);
  }

  std::string& out = result.text;
  out = displayName(doc.modelId) + " Scanner Configuration Sheet\r\n";
  if (options.type == BarcodeType::TwoD) out += "%Print 2D Barcode%\r\n";
  std::string title;
  // The title line holds no line end, and no bracket: the printer would read the line as
  // tokens and refuse the whole sheet.
  for (char ch : options.title)
    if (ch != '\r' && ch != '\n' && ch != '<' && ch != '>' && title.size() < kMaxTitleLength)
      title += ch;
  if (!title.empty()) out += "{" + title + "}\r\n";
  out += body;
  return result;
}

Outcome writeConfigurationSheet(const Document& doc, const PrintOptions& options,
                                const std::string& path, Prompter& prompter) {
  SheetText sheet = buildConfigurationSheet(doc, options, prompter);
  if (sheet.outcome != Outcome::Done) return sheet.outcome;
  // Replaced whole or not at all: a full disk leaves the previous sheet as it was.
  if (const Status st = writeFileAtomically(path, sheet.text); !st) {
    prompter.message("Error", std::string(kCreateFailedText) + "\n" + st.message, Icon::Warning);
    return Outcome::Failed;
  }
  return Outcome::Done;
}

}  // namespace veltrix::sheet
