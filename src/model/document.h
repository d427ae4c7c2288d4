// The document: everything the main window owns about the scanner being configured.
// One instance, passed explicitly to whatever reads or changes it.
#pragma once

#include <array>
#include <string>

#include "model/block.h"
#include "veltrix_version.h"

namespace veltrix {

constexpr int kCodeIdSlots = 43;
constexpr const char* kProgramVersion = VELTRIX_VERSION;
constexpr const char* kWindowTitle = "Veltrix v" VELTRIX_VERSION_NUMBER;

struct Document {
  int modelId = 0;              // 0 = no scanner selected
  bool extendedBlock = false;   // driver-licence area present (864-byte block)
  bool largeBlock = false;      // DivovIvud area present (1152-byte block)
  bool modified = false;        // unsaved edits
  bool plainModelName = false;  // the scanner answered its model query with the plain name
  std::string currentPath;      // last file opened or saved; empty = never saved
  std::string firmwareVersion;  // last version text read from the scanner

  SettingsBlock block;     // the settings being edited
  SettingsBlock defaults;  // the model's factory block, what the sheet and report compare with
  ExtraBlock extra;        // multicode regions

  // Code-ID set chosen on the Code ID page and, per slot, the set it was filled from.
  int codeIdSet = 0;
  std::array<uint8_t, kCodeIdSlots> codeIdSource{};
  // Address typed for a Bluetooth SPP master connection (printed on the sheet).
  std::string remoteMac;
  // The picture the multicode regions were last laid out over (the file's bytes, BMP or JPEG;
  // empty: none), kept for the run; and whether the region markers are drawn over it.
  std::string multicodePicture;
  bool regionPreview = true;

  int blockLength() const;

  // Loads the model's factory values into the block, copies them to `defaults`, clears the
  // multicode regions and picture and the code-ID set. Does nothing when no model is selected.
  void applyDefaults();

  // The model selector's rule: the same model changes nothing (returns false); another model
  // (or 0) clears the path, firmware text and flags, sets the block flags and applies defaults.
  bool selectModel(int id);

  // Bytes of the current block length that differ from the defaults.
  int differingBytes() const;
};

}  // namespace veltrix
