/*
 * Each transfer clears what came in, reports progress, sends or requests the block line by line
 * through the Protocol and ends with an acknowledged UPDATE. Any step that is not acknowledged
 * sends EXIT through abandon and returns false. readSettings gathers hex text in p.receive and
 * decodes it only after every line arrived, so the document's block is assigned only once UPDATE
 * succeeded.
 */
#include "device/transfer.h"

#include "device/link.h"
#include "device/protocol.h"

namespace veltrix {

namespace {

// "EXIT" tells the scanner to drop what it received; its answer does not matter any more.
bool abandon(Protocol& p) {
  p.sendAcknowledged(cmd::kExit);
  return false;
}

}  // namespace

bool readSettings(Protocol& p, Document& doc, Progress& progress) {
  const int length = doc.blockLength();
  progress.setText(kUploadingText);
  progress.setRange(0, length);
  progress.setPosition(0);
  p.link().purge();
  p.receive.fill(0);
  for (int line = 0; line < length / 16; ++line) {
    if (!lineTransferred(line, doc.extendedBlock)) continue;
    progress.setPosition(line * 16);
    if (!p.readReplyLine(line * 32, readRequest(line))) return abandon(p);
  }
  // Lines that never travelled keep the document's bytes: the scanner was not asked for them,
  // so they must not turn into zeros.
  SettingsBlock read = doc.block;
  for (int j = 0; j < length; ++j) {
    if (!lineTransferred(j / 16, doc.extendedBlock)) continue;
    const auto at = static_cast<std::size_t>(2 * j);
    // Byte j is decoded from receive[2j] and receive[2j+1]; "3F" gives 16*3+15 = 63.
    read[static_cast<std::size_t>(j)] =
        static_cast<uint8_t>(16 * hexValue(p.receive[at]) + hexValue(p.receive[at + 1]));
  }
  progress.setPosition(length);
  if (!p.sendAcknowledged(cmd::kUpdate)) return abandon(p);
  doc.block = read;
  return true;
}

bool downloadSettings(Protocol& p, Document& doc, Progress& progress) {
  const int length = doc.blockLength();
  // The checksums are written before any record is built so the records carry them; they stay in
  // the document even when the download then fails.
  doc.block.writeChecksums(length);
  progress.setText(kDownloadingText);
  progress.setRange(0, length);
  progress.setPosition(0);
  p.link().purge();
  for (int line = 0; line < length / 16; ++line) {
    if (!lineTransferred(line, doc.extendedBlock)) continue;
    progress.setPosition(line * 16);
    if (!p.sendAcknowledged(settingsRecord(doc.block, line))) return abandon(p);
  }
  if (!p.sendAcknowledged(cmd::kUpdate)) return abandon(p);
  progress.setPosition(length);
  return true;
}

bool downloadKeyboardTable(Protocol& p, const uint8_t* table, int blockLength, Progress& progress) {
  progress.setText(kDownloadingText);
  progress.setRange(0, blockLength);
  progress.setPosition(0);
  p.link().purge();
  // Progress moves by 32 per piece, so piece 15 shows 480.
  for (int piece = 0; piece < 16; ++piece) {
    progress.setPosition(piece * 32);
    if (!p.sendAcknowledged(keyboardRecord(table, piece))) return abandon(p);
  }
  if (!p.sendAcknowledged(cmd::kUpdate)) return abandon(p);
  progress.setPosition(blockLength);
  return true;
}

}  // namespace veltrix
