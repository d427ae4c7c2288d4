// rxsim: an RX scanner on a pseudo-terminal, for tests, demos and integrators who want to try
// their scripts without a scanner. Prints the device path (or, with --rfc2217, the port string)
// on its first line, then serves until interrupted. SIGUSR1 stands for scanning the "Send Data"
// barcode.
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "imaging/jpeg.h"
#include "model/caps.h"
#include "model/document.h"
#include "model/models.h"
#include "shell/settings_file.h"
#include "sim/pty_server.h"
#include "sim/rfc2217_server.h"
#include "sim/scanner.h"

namespace {

// Both flags are atomic because a signal handler stores into them while the server loop reads
// them; gStop is handed to run(), which serves until it turns true, and gSendData goes to the
// server by address as options.sendDataNow.
std::atomic<bool> gStop{false};  // set by the signal handlers only
std::atomic<bool> gSendData{false};
// The handlers only store a flag and do nothing else, so all real work stays in the server loop.
void onSignal(int) { gStop = true; }
void onSendData(int) { gSendData = true; }

// "260305140709" -> "2026-03-05 14:07:09"
std::string shownClock(const std::string& d) {
  // Only the length is checked: an unset clock, or any string that is not exactly 12 characters,
  // comes back unchanged, and the digits are not validated.
  if (d.size() != 12) return d;
  return "20" + d.substr(0, 2) + "-" + d.substr(2, 2) + "-" + d.substr(4, 2) + " " +
         d.substr(6, 2) + ":" + d.substr(8, 2) + ":" + d.substr(10, 2);
}

// Prints the message with the program prefix and returns 1, so main can end with "return
// fail(...)" as its exit status.
int fail(const std::string& text) {
  std::cerr << "rxsim: " << text << "\n";
  return 1;
}

// An image file the scanner sends as it is, with its format from the extension and its size
// from the picture (JPEG and BMP; TIFF pictures announce 0 x 0).
bool loadImage(const std::string& path, veltrix::sim::ImageFile& file, std::string& error) {
  using namespace veltrix;
  // A code of 0 means the extension names none of the three formats; '1' is then read as JPEG and
  // '3' as BMP below.
  file.formatCode = sim::formatCodeForName(path);
  if (file.formatCode == 0) {
    error = path + ": not a .jpg, .bmp or .tif file";
    return false;
  }
  std::string bytes;
  // The read error's own message is passed up unchanged.
  if (Status st = readWholeFile(path, bytes); !st) {
    error = st.message;
    return false;
  }
  file.bytes.assign(bytes.begin(), bytes.end());
  // For a JPEG only the header is parsed, to learn its width and height.
  if (file.formatCode == '1') {
    // Only the header: a picture is sent as it is, whatever size it declares.
    const auto header = imaging::readJpegHeader(file.bytes.data(), file.bytes.size());
    if (!header) {
      error = path + ": " + header.message();
      return false;
    }
    file.width = header->width;
    file.height = header->height;
  } else if (file.formatCode == '3' && bytes.size() >= 26) {
    // Assembles a little-endian 32-bit value; each byte goes through uint8_t so a char above 127
    // is not sign-extended. Example: bytes 80 02 00 00 give 0x280 = 640.
    const auto le32 = [&](std::size_t at) {
      return static_cast<int>(
          static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8 |
          static_cast<uint8_t>(bytes[at + 2]) << 16 | static_cast<uint8_t>(bytes[at + 3]) << 24);
    };
    file.width = le32(18);
    // A negative BMP height marks rows stored top-down; the absolute value is the row count either
    // way.
    file.height = std::abs(le32(22));
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace veltrix;
  CLI::App app{
      "rxsim: a simulated RX scanner on a pseudo-terminal. SIGUSR1 stands for scanning "
      "its \"Send Data\" barcode.",
      "rxsim"};
  std::string model, settingsPath, statePath, firmware, multicode, answerAs, modelReply, memoryPath,
      linkPath;
  bool pace = false, ignoreUpdate = false, silent = false, done = false, log = false,
       babble = false;
  // -1 for nakLine and stopAfter means the fault is off; 0 for baud means pace at the host's rate.
  int baud = 0, nakLine = -1, nakCount = 1, stopAfter = -1, garbage = 0, byteDelay = 0;
  int memoryLines = 0, lineLength = 32, lineGap = 0, sendDataAfter = 1000;
  std::size_t memoryBytes = 0;
  app.add_option("MODEL", model, "Scanner model, e.g. RX05")->required();
  app.add_option("--settings", settingsPath, "Start with the block of this settings file");
  app.add_option("--state", statePath,
                 "Keep the stored settings, keyboard table and clock in this file across runs");
  app.add_option("--firmware", firmware, "Answer to VERSION (default \"<MODEL> UV:1.50\")");
  app.add_option("--multicode", multicode, "Answer the multicode commands")
      ->check(CLI::IsMember({"on", "off"}));
  app.add_flag("--pace", pace, "Send and receive no faster than the line rate");
  app.add_option("--baud", baud, "Pace at this rate instead of the one the host set");
  app.add_option("--nak-line", nakLine, "Answer NAK for this block line ...");
  app.add_option("--nak-count", nakCount, "... this many times (default 1)");
  app.add_flag("--ignore-update", ignoreUpdate, "Neither answer nor carry out UPDATE");
  app.add_option("--stop-after", stopAfter, "Fall silent after this many block lines");
  app.add_option("--answer-as", answerAs, "Answer the model query as this model");
  app.add_option("--model-reply", modelReply, "Answer the model query with this text");
  app.add_flag("--silent", silent, "Never answer");
  app.add_option("--garbage", garbage, "Send line noise before the first N replies");
  app.add_flag("--babble", babble,
               "Answer the first command with line noise that never ends its line (no CR)");
  app.add_option("--byte-delay", byteDelay, "Send replies byte by byte, this many ms apart");
  std::vector<std::string> refuse;
  app.add_option("--refuse", refuse, "Answer NAK to this command (e.g. WRITE_U); repeatable");
  app.add_flag("--done", done, "Acknowledge with DONE instead of ACK");
  bool forgetRegions = false;
  app.add_flag("--forget-regions", forgetRegions,
               "Acknowledge the multicode regions a host writes without keeping them");
  app.add_option("--memory-data", memoryPath, "Memory mode: keep this file's text to send");
  app.add_option("--memory-lines", memoryLines, "Memory mode: keep this many generated lines");
  // The help text begins with "...", continuing --memory-lines above.
  app.add_option("--line-length", lineLength,
                 "... of this many characters before the CR (default 32)")
      ->check(CLI::NonNegativeNumber);
  app.add_option("--memory-bytes", memoryBytes,
                 "Memory mode: keep generated lines of exactly this many bytes in all");
  app.add_option("--line-gap", lineGap, "Memory mode: pause this many ms between lines")
      ->check(CLI::NonNegativeNumber);
  // The help text is built from the capability sets: the Bluetooth models that are not
  // dual-interface send on the timer, and the dual-interface models wait for #@SendData.
  app.add_option("--send-data-after", sendDataAfter,
                 modelNames(caps::bluetooth - caps::dualInterface) +
                     ": send the memory data this many ms after a host opens the port, unless it "
                     "writes first (default 1000; -1: only on SIGUSR1). " +
                     modelNames(caps::dualInterface) + " send on #@SendData");
  std::string picturePath, signaturePath, trigger, imageSize;
  std::vector<std::string> framePaths;
  sim::ImagingConfig imagingConfig;
  auto* imagingGroup = app.add_option_group("Image link", "Pictures, signatures and video");
  imagingGroup->add_option("--picture", picturePath, "Send this .jpg, .bmp or .tif as the picture");
  imagingGroup->add_option("--signature", signaturePath, "Send this file as the signature");
  imagingGroup->add_option("--video-frame", framePaths,
                           "Send these JPEGs in turn as video frames; repeatable");
  imagingGroup
      ->add_option("--video-frames", imagingConfig.videoFrames,
                   "Frames per video recording (default 15)")
      ->check(CLI::NonNegativeNumber);
  imagingGroup->add_option("--image-size", imageSize,
                           "Generated pictures: WIDTHxHEIGHT (default 640x480)");
  imagingGroup->add_option("--image-chunk", imagingConfig.chunk,
                           "At most this many image bytes per packet");
  imagingGroup
      ->add_option("--trigger", trigger,
                   "The user presses the trigger --send-data-after ms after a host opens "
                   "the port (Passive mode), or on SIGUSR1")
      ->check(CLI::IsMember({"picture", "video", "signature"}));
  imagingGroup->add_option("--image-bad-checksums", imagingConfig.faults.badChecksums,
                           "Send the first N packets with a wrong checksum");
  imagingGroup->add_flag("--image-nak-storm", imagingConfig.faults.nakStorm,
                         "Send every packet after the first with a wrong checksum");
  imagingGroup->add_option("--image-silence-after", imagingConfig.faults.silenceAfter,
                           "Fall silent after this many packets of an image");
  imagingGroup->add_flag("--image-oversized", imagingConfig.faults.oversized,
                         "Announce an image larger than the host's image buffer");
  imagingGroup->add_option("--image-format-code", imagingConfig.faults.formatCode,
                           "Announce this format code (a byte value) instead of the file's");
  imagingGroup->add_flag("--barcode-first", imagingConfig.faults.barcodeFirst,
                         "Send a barcode read before the image");
  app.add_option("--link", linkPath, "Also make this path a symbolic link to the device");
  std::string rfc2217;
  sim::Rfc2217Options serverOptions;
  auto* serverGroup = app.add_option_group("Device server", "Serve as a serial device server");
  serverGroup->add_option("--rfc2217", rfc2217,
                          "Serve on HOST:PORT as an RFC 2217 device server instead of a "
                          "pseudo-terminal (PORT 0: any free one); prints the port string and "
                          "every line setting asked for");
  serverGroup->add_option("--refuse-baud", serverOptions.refuseBaud,
                          "Keep the rate in use when asked for this one");
  serverGroup->add_flag("--silent-control", serverOptions.silentControl,
                        "Never answer SET-CONTROL");
  app.add_flag("--log", log, "Print every command received and what the scanner does on stderr");
  std::string writesPath;
  app.add_option("--count-writes", writesPath,
                 "Keep in this file the number of write commands received (records, WRITE_U, "
                 "WRITE_B, WRITE_T, keyboard table, multicode regions)");
  app.set_version_flag("--version", std::string("rxsim (Veltrix) ") + kProgramVersion);
  // CLI11_PARSE returns from main itself on --help, --version or a bad argument.
  CLI11_PARSE(app, argc, argv);

  const int id = modelIdByName(model);
  // modelIdByName gives 0 for a name it does not know.
  if (id == 0) return fail("unknown scanner model \"" + model + "\" (RX01 ... RX21)");
  sim::ScannerConfig config = sim::defaultConfig(id);
  // A settings file replaces the factory block; its model must match, and the checksums are
  // rewritten over the document's block length so the stored block is consistent, with the user
  // block set to the same bytes.
  if (!settingsPath.empty()) {
    Document doc;
    if (Status st = openSettings(doc, settingsPath); !st) return fail(st.message);
    if (doc.modelId != id)
      return fail(settingsPath + " holds " + std::string(modelName(doc.modelId)) + " settings");
    config.block = doc.block;
    config.block.writeChecksums(doc.blockLength());
    config.userBlock = config.block;
    config.regions = doc.extra;
  }
  if (!firmware.empty()) config.firmware = firmware;
  // Only when given does --multicode override the model's default from defaultConfig.
  if (!multicode.empty()) config.multicode = multicode == "on";
  if (!answerAs.empty()) {
    const int other = modelIdByName(answerAs);
    if (other == 0) return fail("unknown scanner model \"" + answerAs + "\"");
    config.modelReply = modelAnswer(other);
  }
  // Applied after --answer-as, so --model-reply wins when both are given.
  if (!modelReply.empty()) config.modelReply = modelReply;
  if (!memoryPath.empty()) {
    // Memory data comes either from a file or from generation, never both.
    if (memoryLines > 0 || memoryBytes > 0) return fail("--memory-data excludes generated lines");
    if (Status st = readWholeFile(memoryPath, config.memoryData); !st) return fail(st.message);
  }
  config.generatedMemory = {memoryLines, lineLength, memoryBytes};
  config.memoryGapMs = lineGap;
  config.faults.nakLine = nakLine;
  // Without --nak-line the count is forced to 0, so --nak-count alone has no effect.
  config.faults.nakCount = nakLine >= 0 ? nakCount : 0;
  config.faults.ignoreUpdate = ignoreUpdate;
  config.faults.stopAfterRecords = stopAfter;
  config.faults.silent = silent;
  config.faults.garbageReplies = garbage;
  config.faults.doneForAck = done;
  config.faults.babble = babble;
  config.faults.refuse = refuse;
  config.faults.forgetRegions = forgetRegions;

  // Whether imaging is on comes from the model's defaults, not from any flag; only the rest of
  // imagingConfig comes from the options.
  imagingConfig.enabled = config.imaging.enabled;
  std::string imageError;
  // The one error string is reused; the first file that fails to load ends the program.
  if (!picturePath.empty() && !loadImage(picturePath, imagingConfig.picture, imageError))
    return fail(imageError);
  if (!signaturePath.empty() && !loadImage(signaturePath, imagingConfig.signature, imageError))
    return fail(imageError);
  for (const auto& path : framePaths) {
    sim::ImageFile frame;
    if (!loadImage(path, frame, imageError)) return fail(imageError);
    imagingConfig.frames.push_back(std::move(frame));
  }
  // Both numbers must be read: "640x480" gives 640 and 480, "640" fails; sscanf ignores anything
  // after the second number.
  if (!imageSize.empty() && std::sscanf(imageSize.c_str(), "%dx%d", &imagingConfig.pictureWidth,
                                        &imagingConfig.pictureHeight) != 2)
    return fail("--image-size takes WIDTHxHEIGHT");
  // The simulator draws this picture itself: no larger than a scanner's (a file given with
  // --picture is sent as it is, whatever it declares).
  if (imagingConfig.pictureWidth < 1 || imagingConfig.pictureHeight < 1)
    return fail("--image-size takes a width and height of at least 1");
  // A non-empty string from pictureSizeError is the reason the size exceeds the scanner limits.
  if (auto e = imaging::pictureSizeError(static_cast<uint64_t>(imagingConfig.pictureWidth),
                                         static_cast<uint64_t>(imagingConfig.pictureHeight),
                                         imaging::kScannerLimits);
      !e.empty())
    return fail("--image-size: " + e);
  if (!trigger.empty())
    imagingConfig.triggerKind = trigger == "picture" ? 0 : trigger == "video" ? 1 : 2;
  config.imaging = imagingConfig;

  // The scanner is built from the config first; a state file, if present, then overwrites its
  // blocks, keyboard table, clock and multicode body. A missing state file is not an error: the
  // run starts from the config.
  sim::Scanner scanner(config);
  if (!statePath.empty() && std::filesystem::exists(statePath)) {
    std::string bytes;
    if (Status st = readWholeFile(statePath, bytes); !st) return fail(st.message);
    if (!scanner.loadState(bytes)) return fail(statePath + " is not an rxsim state file");
  }

  sim::PtyOptions options;
  // Giving --baud turns pacing on even without --pace.
  options.pace = pace || baud > 0;
  options.paceBaud = baud;
  // Milliseconds to microseconds: --byte-delay 5 gives 5000.
  options.byteDelayUs = static_cast<int64_t>(byteDelay) * 1000;
  // After each commit the whole state is rewritten atomically; a failed write is only reported and
  // serving goes on. The lambda captures scanner and statePath by reference, and both live until
  // main returns.
  if (!statePath.empty())
    options.onCommit = [&] {
      if (Status st = writeFileAtomically(statePath, scanner.saveState()); !st)
        std::cerr << "rxsim: " << st.message << "\n";
    };
  options.sendDataAfterMs = sendDataAfter;
  options.sendDataNow = &gSendData;
  if (log) {
    options.onCommand = [&scanner](const std::string& c) {
      std::cerr << "rxsim: < " << c << "\n";
      // The clock message appears only when the scanner's clock now equals the digits sent, which
      // a WRITE_T refused for malformed digits never achieves.
      if (c.rfind("WRITE_T", 0) == 0 && scanner.clock() == c.substr(7))
        std::cerr << "rxsim: clock set to " << shownClock(scanner.clock()) << "\n";
    };
    options.onEvent = [](const std::string& e) { std::cerr << "rxsim: " << e << "\n"; };
  }
  // Chains onto the logging hook, if any, which runs first; the count lives in the mutable lambda.
  if (!writesPath.empty()) {
    auto logged = options.onCommand;
    const auto keep = [writesPath](int writes) {
      if (Status st = writeFileAtomically(writesPath, std::to_string(writes) + "\n"); !st)
        std::cerr << "rxsim: " << st.message << "\n";
    };
    // The file is written with 0 at once so it exists before any write arrives; each write command
    // then rewrites it with the new total.
    keep(0);
    options.onCommand = [logged, keep, writes = 0](const std::string& c) mutable {
      if (logged) logged(c);
      if (sim::isWriteCommand(c)) keep(++writes);
    };
  }
  // The table stored is reported once its UPDATE is done; the state file then holds it.
  auto commit = options.onCommit;
  int tables = scanner.tablesStored();
  options.onCommit = [&, commit] {
    if (commit) commit();
    if (log && scanner.tablesStored() != tables)
      std::cerr << "rxsim: keyboard table stored (" << scanner.keyboardTable().size()
                << " bytes)\n";
    tables = scanner.tablesStored();
  };

  // The handlers are installed only after all setup, so a signal during parsing or loading still
  // gets its default action.
  std::signal(SIGINT, onSignal);
  std::signal(SIGTERM, onSignal);
  std::signal(SIGHUP, onSignal);
  std::signal(SIGUSR1, onSendData);
  if (!rfc2217.empty()) {
    // A symbolic link needs a device path, which a network server does not have.
    if (!linkPath.empty()) return fail("--link needs a pseudo-terminal, not --rfc2217");
    serverOptions.onLine = [](const std::string& text) {
      // std::endl flushes each line so a watching process sees it at once.
      std::cerr << "rxsim: asked for " << text << std::endl;
    };
    // The options, including every hook built above, are passed by value.
    sim::Rfc2217Server server(scanner, options, serverOptions);
    if (const Status st = server.open(rfc2217); !st) return fail(st.message);
    // The port string is the first line on stdout, flushed so a parent reading the pipe can
    // connect right away.
    std::cout << server.portName() << std::endl;
    return server.run(gStop);
  }

  sim::PtyServer server(scanner, options);
  if (const Status st = server.open(); !st) return fail(st.message);
  // Any old file at the link path is removed first, ignoring errors; only create_symlink's error
  // counts, since it overwrites ec.
  if (!linkPath.empty()) {
    std::error_code ec;
    std::filesystem::remove(linkPath, ec);
    std::filesystem::create_symlink(server.path(), linkPath, ec);
    if (ec) return fail(linkPath + ": " + ec.message());
  }
  // The path is printed only after the link exists, so a reader of this line can use either one.
  std::cout << server.path() << std::endl;
  const int rc = server.run(gStop);
  // The link is removed when run returns normally, whatever its return code.
  if (!linkPath.empty()) {
    std::error_code ec;
    std::filesystem::remove(linkPath, ec);
  }
  return rc;
}
