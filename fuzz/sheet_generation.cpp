// The report and the configuration sheet of an arbitrary block: neither may fail, and every
// sheet written must be one sheetwright reads, with the title and the settings' tokens.
#include "fuzz_support.h"
#include "model/models.h"
#include "printer/prn_format.h"
#include "sheet/config_sheet.h"
#include "sheet/report.h"

using namespace veltrix;

// Turns the fuzzer's bytes into a document and print options, then checks that the document's
// report is never empty and that a finished configuration sheet parses back with sheetwright. The
// parsed sheet must carry the 2D setting that was chosen and at least three tokens. Byte 0 picks
// the model, byte 1 holds flag bits and byte 2 sets the title length. The bytes after those fill
// the title, then the block, then the extra block.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  const int model = 1 + data[0] % kModelCount;
  const uint8_t flags = data[1];
  const std::size_t titleLength = data[2] % 90;
  data += 3;
  size -= 3;
  Document doc;
  doc.selectModel(model);
  // Bits 0 and 1 set the extended and large variants only for models whose default for them is
  // true, and this happens before applyDefaults.
  if (defaultExtendedBlock(model)) doc.extendedBlock = flags & 1;
  if (defaultLargeBlock(model)) doc.largeBlock = flags & 2;
  doc.applyDefaults();
  sheet::PrintOptions options;
  options.type = (flags & 4) ? sheet::BarcodeType::TwoD : sheet::BarcodeType::OneD;
  options.sequenceNumbers = flags & 8;
  if (flags & 16) doc.remoteMac = "001122AABBCC";
  const std::size_t t = std::min(titleLength, size);
  options.title.assign(reinterpret_cast<const char*>(data), t);
  data += t;
  size -= t;
  const auto length = static_cast<std::size_t>(doc.blockLength());
  // Bytes after the title fill the block up to blockLength and then the extra block. For example,
  // blockLength 100 with 130 bytes left puts the last 30 into extra[0..29].
  for (std::size_t i = 0; i < size && i < length; ++i) doc.block[i] = data[i];
  for (std::size_t i = length; i < size && i - length < kExtraBlockSize; ++i)
    doc.extra[i - length] = data[i];

  const Report report = buildReport(doc);
  fuzz::check(!report.empty(), "every model has a report");

  fuzz::FixedPrompter prompter(Answer::Yes);
  const sheet::SheetText text = sheet::buildConfigurationSheet(doc, options, prompter);
  // A sheet that did not finish as Done has no text to check, so the run ends here.
  if (text.outcome != Outcome::Done) return 0;
  const Result<sheetwright::Sheet> parsed = sheetwright::parseSheet(text.text);
  if (!parsed) {
    // The parser's message begins with its line number, so this shows the refused line before the
    // abort.
    std::fprintf(stderr, "line %s\n", parsed.message().c_str());
    fuzz::check(false, "sheetwright reads every sheet written");
  }
  fuzz::check(parsed->twoD == (options.type == sheet::BarcodeType::TwoD),
              "the 2D directive follows the choice");
  fuzz::check(parsed->tokens().size() >= 3, "enter setup, restore defaults and update");
  return 0;
}
