// Settings-file open on arbitrary bytes: the first byte picks the model (the extension), the
// rest is the file. A file that opens must save and open again to the same document.
#include <cstdio>

#include "fuzz_support.h"
#include "model/models.h"
#include "shell/settings_file.h"

using namespace veltrix;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const int model = 1 + data[0] % kModelCount;
  const std::string path = fuzz::scratchPath("in.") + std::string(modelName(model));
  if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
    std::fwrite(data + 1, 1, size - 1, f);
    std::fclose(f);
  }
  Document doc;
  if (openSettings(doc, path)) {
    fuzz::check(doc.modelId == model, "the extension names the model");
    const std::string again = fuzz::scratchPath("out");
    fuzz::check(static_cast<bool>(saveSettingsAs(doc, again)), "an opened document saves");
    Document back;
    fuzz::check(static_cast<bool>(openSettings(back, doc.currentPath)), "a saved file opens");
    fuzz::check(back.block == doc.block && back.extra == doc.extra &&
                    back.extendedBlock == doc.extendedBlock && back.largeBlock == doc.largeBlock,
                "save and open keep the document");
    std::remove(doc.currentPath.c_str());
  }
  std::remove(path.c_str());
  return 0;
}
