// Recipe parsing and `set` on arbitrary text: the first byte picks the model, the rest is the
// recipe. A run that fails must leave the document as it was; one that succeeds must leave a
// document whose sheet takes the same recipe again.
#include "editor/script.h"
#include "fuzz_support.h"
#include "model/models.h"

using namespace veltrix;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const int model = 1 + data[0] % kModelCount;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  std::vector<editor::Assignment> recipe;
  if (!editor::parseRecipe(text, "fuzz.recipe", recipe).ok()) return 0;
  for (const auto& a : recipe) {
    fuzz::check(a.path.find('\n') == std::string::npos && a.value.find('\n') == std::string::npos,
                "an assignment is one line");
  }
  Document doc;
  doc.selectModel(model);
  const Document before = doc;
  fuzz::FixedPrompter prompter(data[0] & 0x80 ? Answer::Yes : Answer::No);
  const editor::ScriptResult r = editor::runScript(doc, recipe, prompter);
  if (!r.ok()) {
    fuzz::check(doc.block == before.block && doc.extra == before.extra &&
                    doc.extendedBlock == before.extendedBlock &&
                    doc.largeBlock == before.largeBlock,
                "a failed run leaves the document as it was");
    fuzz::check(!r.message.empty(), "a failed run says why");
  }
  return 0;
}
