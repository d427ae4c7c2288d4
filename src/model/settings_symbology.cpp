// The rows of the symbology area: the options of the symbology parameter dialogs, and the
// report's and the sheet's parameter lines under each symbology.
#include <vector>

#include "model/caps.h"
#include "model/caps_symbology.h"
#include "model/settings.h"

namespace veltrix::setting {

namespace {

constexpr ModelSet kEvery = allModels();
// "Normal" security from the factory; the second decoder and RX06 start at "High".
constexpr ModelSet kNormalSecurity = kEvery - caps::lengthLimit55 - models({6});

constexpr WordsOn kSecurityWords[] = {{&values::kSecurityLevel}};

constexpr ValueOn kOn[] = {{1}};
constexpr ValueOn kNormalSecurityFactory[] = {{1, kNormalSecurity}};

}  // namespace

// ---- Code 39
constinit const Setting kCode39FullAscii{
    .field = field::kCode39FullAscii,
    .page = {.kind = Control::Check, .name = "fullAscii", .caption = "Code 39 Full ASCII"},
    .report = {.caption = "Code 39 Full ASCII", .depth = 2},
    .sheet = {.code = 100400, .caption = "<Full ASCII %s>"},
};
constinit const Setting kCode39TransmitStartStop{
    .field = field::kCode39TransmitStartStop,
    .page = {.kind = Control::Check,
             .name = "transmitStartStop",
             .caption = "Transmit Start / Stop"},
    .report = {.caption = "Transmit Start / Stop", .gate = caps::firstSetParameters, .depth = 2},
    .sheet = {.code = 100402, .caption = "<Start/Stop TRX %s>", .gate = caps::firstSetParameters},
};
constinit const Setting kCode39Verify{
    .field = field::kCode39Verify,
    .page = {.kind = Control::Check, .name = "verify", .caption = "Verify Check Digit"},
    .report = {.caption = "Verify Check Digit", .depth = 2},
    .sheet = {.code = 100404, .caption = "<Verify Check Digit %s>"},
};
constinit const Setting kCode39Transmit{
    .field = field::kCode39Transmit,
    .factory = kOn,
    .page = {.kind = Control::Check, .name = "transmit", .caption = "Transmit Check Digit"},
    .report = {.caption = "Transmit Check Digit", .depth = 2},
    .sheet = {.code = 100406, .caption = "<Check Digit TRX %s>"},
};
constinit const Setting kCode39Asterisk{
    .field = field::kCode39Asterisk,
    .page = {.kind = Control::Check,
             .name = "asterisk",
             .caption = "Asterisks(*) as data characters"},
    .report = {.caption = "Asterisk(*) as data character",
               .gate = kEvery - caps::noCode39Asterisk,
               .depth = 2},
    .sheet = {.code = 100512,
              .caption = "<Asterisk as character %s>",
              .gate = kEvery - caps::noCode39Asterisk},
};
constinit const Setting kCode39Security{
    .field = field::kCode39Security,
    .form = Form::Words,
    .words = kSecurityWords,
    .factory = kNormalSecurityFactory,
    .page = {.kind = Control::Combo, .name = "security", .caption = "Security Level"},
    .report = {.caption = "Security Level", .gate = caps::firstSetParameters, .depth = 2},
    .sheet = {.code = 100488, .caption = "<Security Level %s>", .gate = caps::firstSetParameters},
};

// ---- Italian and French Pharmacode
constinit const Setting kItalianPharmaTransmit{
    .field = field::kItalianPharmaTransmit,
    .factory = kOn,
    .page = {.kind = Control::Check, .name = "transmit", .caption = "Transmit Check Digit"},
    .report = {.caption = "Transmit Check Digit", .gate = caps::firstSetParameters, .depth = 2},
    .sheet = {.code = 100408, .caption = "<Check Digit TRX %s>", .gate = caps::firstSetParameters},
};
constinit const Setting kFrenchPharmaTransmit{
    .field = field::kFrenchPharmaTransmit,
    .factory = kOn,
    .page = {.kind = Control::Check, .name = "transmit", .caption = "Transmit Check Digit"},
    .report = {.caption = "Transmit Check Digit", .gate = caps::firstSetParameters, .depth = 2},
    .sheet = {.code = 100410, .caption = "<Check Digit TRX %s>", .gate = caps::firstSetParameters},
};

std::span<const Setting* const> code39Dialog() {
  static constexpr const Setting* kRows[] = {
      &kCode39FullAscii, &kCode39TransmitStartStop, &kCode39Verify,
      &kCode39Transmit,  &kCode39Asterisk,          &kCode39Security,
  };
  return kRows;
}

std::span<const Setting* const> symbologyArea() {
  static const std::vector<const Setting*> rows = [] {
    std::vector<const Setting*> out(code39Dialog().begin(), code39Dialog().end());
    out.push_back(&kItalianPharmaTransmit);
    out.push_back(&kFrenchPharmaTransmit);
    return out;
  }();
  return rows;
}

}  // namespace veltrix::setting
