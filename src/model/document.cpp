/*
 * Implements the Document methods that load factory defaults, switch models and count edits.
 * selectModel clears the per-scanner state and sets the block flags, then calls applyDefaults,
 * which fills both the block and its `defaults` copy. differingBytes compares the block against
 * that copy.
 */
#include "model/document.h"

#include "model/defaults.h"
#include "model/models.h"

namespace veltrix {

int Document::blockLength() const {
  return veltrix::blockLength(modelId, extendedBlock, largeBlock);
}

void Document::applyDefaults() {
  if (!isValidModel(modelId)) return;
  extra.fill(0);
  multicodePicture.clear();
  writeFactoryDefaults(modelId, block);
  defaults = block;
  codeIdSet = 0;
  codeIdSource.fill(0);
}

bool Document::selectModel(int id) {
  if (id == modelId) return false;
  firmwareVersion.clear();
  currentPath.clear();
  plainModelName = false;
  modified = false;
  modelId = isValidModel(id) ? id : 0;
  extendedBlock = defaultExtendedBlock(modelId);
  largeBlock = defaultLargeBlock(modelId);
  applyDefaults();
  return true;
}

int Document::differingBytes() const {
  if (!isValidModel(modelId)) return 0;
  int n = 0;
  // Only the first blockLength() bytes are compared, so bytes beyond a shorter block never count
  // as differences.
  for (int i = 0; i < blockLength(); ++i) n += block[i] != defaults[i];
  return n;
}

}  // namespace veltrix
