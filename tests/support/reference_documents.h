// The documents the reviewed reference files are made of, for every model: the factory
// settings, and a block with every bit moved off its factory value, so that every field the
// report and the sheet read differs from its default.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "model/caps.h"
#include "model/document.h"
#include "model/interfaces.h"

namespace veltrix::test {

inline Document factoryDocument(int model) {
  Document doc;
  doc.selectModel(model);
  return doc;
}

inline Document changedDocument(int model) {
  Document doc = factoryDocument(model);
  for (int i = 0; i < doc.blockLength(); ++i) {
    // The checksum bytes belong to a download, not to a setting.
    if (i == 510 || i == 511 || i == 766 || i == 767) continue;
    const auto at = static_cast<std::size_t>(i);
    doc.block[at] = static_cast<uint8_t>(doc.defaults[at] ^ 0xFF);
  }
  // Three regions in use on the models that send them.
  if (caps::multicode.contains(model))
    for (std::size_t k = 0; k < 3; ++k) {
      doc.extra[k] = static_cast<uint8_t>(5 + k);           // left
      doc.extra[10 + k] = static_cast<uint8_t>(10 + k);     // top
      doc.extra[20 + k] = static_cast<uint8_t>(60 + k);     // right
      doc.extra[30 + k] = static_cast<uint8_t>(70 + k);     // bottom
      doc.extra[40 + k] = static_cast<uint8_t>(1 + 2 * k);  // code type
    }
  return doc;
}

// The changed document once for every entry of the model's interface list (byte 0 set to the
// entry's first code), so that every interface's lines are recorded: (entry name, document).
inline std::vector<std::pair<std::string, Document>> changedPerInterface(int model) {
  std::vector<std::pair<std::string, Document>> out;
  for (const InterfaceEntry& e : interfaceList(model)) {
    Document doc = changedDocument(model);
    doc.block[0] = e.firstCode;
    out.emplace_back(e.name, doc);
  }
  return out;
}

// "RX05-factory" and the like: the reference file's name without its extension.
inline std::string referenceName(int model, const char* variant) {
  return std::string(modelName(model)) + "-" + variant;
}

}  // namespace veltrix::test
