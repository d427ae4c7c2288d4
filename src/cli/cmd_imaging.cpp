// 2D imaging commands: capture pictures, signatures and video from a scanner, and convert a
// JPEG to BMP.
#include <CLI/CLI.hpp>
#include <csignal>
#include <ctime>
#include <filesystem>

#include "base/files.h"
#include "cli/cli.h"
#include "cli/port_args.h"
#include "imaging/capture.h"
#include "imaging/jpeg.h"
#include "imaging/naming.h"
#include "imaging/processing.h"
#include "imaging/video.h"
#include "model/caps.h"
#include "shell/settings_file.h"

namespace veltrix::cli {

namespace {

using namespace veltrix::imaging;

// replace_extension swaps only the last extension or adds one: "scan.jpg" -> "scan.bmp", "scan" ->
// "scan.bmp", "a.b.jpg" -> "a.b.bmp".
std::string bmpNameFor(const std::string& jpeg) {
  std::filesystem::path p(jpeg);
  p.replace_extension(".bmp");
  return p.string();
}

// Why a capture could not be saved at `path`, found before the scanner is asked for anything:
// a recording that can only fail at its end wastes the whole take. Empty when it can.
std::string outputProblem(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // The error_code form makes a missing path simply not a folder, instead of throwing.
  if (fs::is_directory(path, ec)) return "\"" + path + "\" is a folder; give a file name";
  const fs::path parent = fs::path(path).parent_path();
  // A bare file name has an empty parent, meaning the current folder, and passes.
  if (!parent.empty() && !fs::is_directory(parent, ec))
    return "\"" + path + "\": the folder \"" + parent.string() + "\" does not exist";
  return {};
}

// Status texts on stderr; video frames into the recorder, up to the frame limit.
class TerminalCaptureWatcher final : public CaptureWatcher {
 public:
  TerminalCaptureWatcher(Context& ctx, bool quiet) : ctx_(ctx), quiet_(quiet) {}
  void status(const std::string& text) override {
    // A text equal to the one before is printed once; last_ is kept even when quiet, so nothing
    // repeats afterwards.
    if (!quiet_ && text != last_) ctx_.err << text << "\n";
    last_ = text;
  }
  bool frame(const ReceivedImage& f) override {
    // Without a recorder (pictures and signatures), every frame is accepted and the capture goes
    // on.
    if (!recorder) return true;
    ++frames;
    if (!quiet_ && frames == 1) ctx_.err << "Recording " << f.width << " x " << f.height << "\n";
    // A recording that can no longer be written ends here, not when the scanner stops.
    if (!recorder->add(f.bytes)) return false;
    // A limit of 0 means no limit; with a limit of 3, the third frame is added and then false is
    // returned, so exactly 3 frames are written.
    return limit <= 0 || frames < limit;
  }
  // Not owned: runCaptureCommand points it at a recorder on its stack, for a video capture only.
  VideoRecorder* recorder = nullptr;
  int frames = 0;
  int limit = 0;

 private:
  Context& ctx_;
  bool quiet_;
  std::string last_;
};

struct CaptureArgs {
  LineArgs line;
  // The defaults match the help texts: title FILE, datetime naming and Active mode.
  std::string kind, model, output, autoDir, title = "FILE", naming = "datetime", mode = "active";
  int count = 1, frames = 0;
  double timeout = 0;  // seconds; 0: Passive mode waits until Ctrl-C
  bool quiet = false;
};

// Where a received file goes: the -o path, or an automatic name in the folder. Empty when the
// format is unknown and only an automatic name was asked for.
std::string targetFor(Context& ctx, const CaptureArgs& a, ImageSaveSettings& save, CaptureKind kind,
                      ImageFormat format, uint8_t code) {
  // An -o path is used for every image; --count above 1 with -o is refused earlier, so that path
  // receives one file.
  if (!a.output.empty()) return a.output;
  const auto type = fileTypeFor(kind, format);
  if (!type) {
    ctx.fail("Error", "the scanner sent an image of unknown format (code " + std::to_string(code) +
                          "); give the file with -o");
    return {};
  }
  // The name is made from the save settings, the type's extension and the current time, at the
  // moment each file is saved.
  return automaticName(save, type->extension, std::time(nullptr));
}

bool saveImage(Context& ctx, const std::string& path, const ReceivedImage& image) {
  const std::string bytes(image.bytes.begin(), image.bytes.end());
  if (const Status st = writeFileAtomically(path, bytes); !st) {
    ctx.fail("Error", withReason(kFailedSaveImage, st.message));
    return false;
  }
  ctx.out << path << "\n";
  return true;
}

void reportFailure(Context& ctx, const ReceiveResult& r) {
  // An abort sets kCancelled with no message; any other failure is reported as NG.
  if (r.status == ReceiveStatus::Aborted) {
    ctx.exitCode = kCancelled;
    return;
  }
  ctx.fail("NG", withReason(kFailedImage, r.detail));
}

void runCaptureCommand(Context& ctx, const CaptureArgs& a) {
  const int id = parseModel(ctx, a.model);
  if (id == 0) return;
  // All the checks that need no scanner come first, so a bad argument fails before a port is
  // opened.
  if (!caps::fullSymbologyImager.contains(id))
    return void(usage(ctx, a.model + " has no image capture"));
  if (a.output.empty() && a.autoDir.empty())
    return void(usage(ctx, "give the file with -o or a folder with --auto-dir"));
  // With -o, every picture would land on the same path.
  if (!a.output.empty() && a.count > 1) return void(usage(ctx, "--count above 1 needs --auto-dir"));
  // Only an -o path is checked here; the --auto-dir folder is created below instead.
  if (const std::string why = a.output.empty() ? "" : outputProblem(a.output); !why.empty())
    return void(ctx.fail("Error", why));
  const CaptureKind kind = a.kind == "video"       ? CaptureKind::Video
                           : a.kind == "signature" ? CaptureKind::Signature
                                                   : CaptureKind::Picture;
  ImageSaveSettings save;
  save.folder = a.autoDir;
  save.title = a.title;
  save.autoSave = !a.autoDir.empty();
  save.naming = a.naming == "title" ? ImageSaveSettings::Naming::TitleSequence
                                    : ImageSaveSettings::Naming::DateTime;
  // The naming is checked before the folder is created, so a refused naming leaves no new folder.
  if (const Status naming = CaptureTargets(save).checkNaming(); !naming)
    return void(ctx.fail("Error", naming.message));
  if (save.autoSave)
    if (const Status made = createFolder(save.folder); !made)
      return void(ctx.fail("Error", made.message));

  auto d = makeDevice(ctx, a.line);
  if (!d) return;
  // One link is opened here and serves every capture of the loop below.
  OpenResult opened = d->links.open(d->settings);
  if (!opened) {
    const OpenMessage m = openFailureMessage(opened);
    return void(ctx.fail(m.caption, m.text));
  }
  InterruptGuard guard;
  TerminalCaptureWatcher watcher(ctx, a.quiet);
  d->progress.setText("Receiving");
  CaptureRequest request;
  request.kind = kind;
  request.mode = a.mode == "passive" ? ReceiveMode::Passive : ReceiveMode::Active;
  // The capture asks this test whether to stop; it answers from InterruptGuard, whose guard stays
  // held until the command returns.
  request.aborted = [] { return InterruptGuard::interrupted(); };
  // Seconds become milliseconds: 1.5 gives 1500; without --timeout, triggerWaitMs keeps its
  // default.
  if (a.timeout > 0) request.triggerWaitMs = static_cast<int64_t>(a.timeout * 1000);

  if (kind == CaptureKind::Video) {
    // Recorded under a working name in the destination folder, renamed when complete: an
    // aborted or failed recording leaves nothing under the final name.
    const std::filesystem::path folder = a.output.empty()
                                             ? std::filesystem::path(save.folder)
                                             : std::filesystem::path(a.output).parent_path();
    const Result<std::string> reserved = reserveVideoWorkingFile(folder.string());
    if (!reserved) return void(ctx.fail("Error", withReason(kFailedSaveVideo, reserved.message())));
    const std::string& temp = *reserved;
    VideoRecorder recorder(temp);
    watcher.recorder = &recorder;
    watcher.limit = a.frames;
    const ReceiveResult r = runCapture(*opened.link, d->clock, d->progress, watcher, request);
    // The link is released as soon as the capture ends, before the file is finished and moved.
    opened.link.reset();
    if (!r.ok()) {
      // A failed or aborted capture removes the working file through discard before the failure is
      // reported.
      recorder.discard();
      return reportFailure(ctx, r);
    }
    if (const Status st = recorder.finish(); !st)
      return void(ctx.fail("Error", withReason(kFailedSaveVideo, st.message)));
    // The final name is made only now, so an automatic name carries the time the recording ended,
    // not the time it began.
    const std::string path = targetFor(ctx, a, save, kind, ImageFormat::Unknown, 0);
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
      // A failed rename removes the working file too, leaving neither name behind.
      std::filesystem::remove(temp, ec);
      return void(ctx.fail("Error", withReason(kFailedSaveVideo, path + ": " + ec.message())));
    }
    if (!a.quiet) ctx.err << recorder.framesWritten() << " frames\n";
    ctx.out << path << "\n";
    return;
  }

  int saved = 0;
  bool stop = false;
  // Saves one image and says whether another is wanted: with --count 3 it returns true after the
  // first and second saves and false after the third. A failed save or an empty name sets stop, so
  // the loop below ends as well.
  const auto keep = [&](const ReceivedImage& image) {
    const std::string path = targetFor(ctx, a, save, kind, image.format, image.formatCode);
    if (path.empty() || !saveImage(ctx, path, image)) {
      stop = true;
      return false;
    }
    return ++saved < a.count;
  };
  // Set as the request's another test, so runCapture can hand each image to it as it arrives.
  request.another = keep;
  // Each pass is one capture; passes repeat until count images are saved or a save fails.
  while (!stop && saved < a.count) {
    const ReceiveResult r = runCapture(*opened.link, d->clock, d->progress, watcher, request);
    if (!r.ok()) return reportFailure(ctx, r);
    // A signature's images were kept as they came; a picture is kept here.
    if (kind == CaptureKind::Picture && !keep(r.image)) break;
  }
}

}  // namespace

void addImagingCommands(CLI::App& app, Context& ctx) {
  // convert
  struct ConvertArgs {
    std::string input, output;
    uint64_t maxPixels = kDefaultMaxPixels;
    bool allowTruncated = false;
  };
  auto conv = std::make_shared<ConvertArgs>();
  auto* convert = app.add_subcommand("convert", "Convert a JPEG picture to a BMP file");
  convert->add_option("IN", conv->input, "JPEG file")->required();
  refuseEmptyName(
      convert->add_option("-o,--output", conv->output, "BMP file (default: IN with .bmp)"));
  convert
      ->add_option("--max-pixels", conv->maxPixels,
                   "Refuse a picture of more pixels than this (default 256000000)")
      ->check(CLI::PositiveNumber);
  convert->add_flag("--allow-truncated", conv->allowTruncated,
                    "Write the BMP of a truncated or damaged JPEG as far as it decodes");
  convert->callback([&ctx, conv] {
    // Without -o, the BMP goes next to the input: "in.jpg" -> "in.bmp".
    const std::string out = conv->output.empty() ? bmpNameFor(conv->input) : conv->output;
    // Checked before anything is read, so an output naming the input stops here as a usage error.
    if (Status st = refuseOutputOverInput(conv->input, out); !st)
      return void(usage(ctx, st.message));
    std::string bytes;
    if (Status st = readWholeFile(conv->input, bytes); !st)
      return void(ctx.fail("Error", st.message));
    DecodeLimits limits;
    limits.maxPixels = conv->maxPixels;
    const auto* jpeg = reinterpret_cast<const uint8_t*>(bytes.data());
    // maxPixels travels in the limits, so the decoder can refuse an oversized picture.
    const Result<Bmp> bmp = convertJpegToBmp(jpeg, bytes.size(), limits);
    if (!bmp)
      return void(ctx.fail(
          "Error",
          conv->input + ": " + bmp.message() +
              (passesLimits(jpeg, bytes.size(), limits) ? " (--max-pixels raises it)" : "")));
    // Half a picture with the rest grey is no conversion: said, and kept only when asked for.
    if (!bmp->warning.empty()) {
      if (!conv->allowTruncated)
        return void(ctx.fail("Error", conv->input + ": the JPEG is truncated or damaged (" +
                                          bmp->warning +
                                          "); nothing written (--allow-truncated writes it)"));
      ctx.err << "Warning: " << conv->input << ": " << bmp->warning << "\n";
    }
    // The BMP bytes are copied into a string for the atomic writer.
    const std::string written(bmp->bytes.begin(), bmp->bytes.end());
    if (const Status st = writeFileAtomically(out, written); !st)
      return void(ctx.fail("Error", st.message));
  });

  // capture
  auto args = std::make_shared<CaptureArgs>();
  auto* capture = app.add_subcommand("capture", "Capture pictures, signatures or video");
  capture->add_option("KIND", args->kind, "picture, signature or video")
      ->required()
      ->check(CLI::IsMember({"picture", "signature", "video"}));
  addLineOptions(capture, args->line);
  capture
      ->add_option("--model", args->model,
                   "Scanner model (" + modelNames(caps::fullSymbologyImager) + ")")
      ->required();
  auto* out = refuseEmptyName(capture->add_option("-o,--output", args->output, "File to write"));
  auto* dir = refuseEmptyName(
      capture->add_option("--auto-dir", args->autoDir, "Folder for files named automatically"));
  // -o and --auto-dir exclude each other, and --title and --naming below need --auto-dir.
  out->excludes(dir);
  capture->add_option("--title", args->title, "File title for --naming title (default FILE)")
      ->needs(dir);
  capture->add_option("--naming", args->naming, "title (TITLE0001.jpg) or datetime (default)")
      ->needs(dir)
      ->check(CLI::IsMember({"title", "datetime"}));
  capture
      ->add_option("--mode", args->mode,
                   "active (send the capture command) or passive (wait for the trigger)")
      ->check(CLI::IsMember({"active", "passive"}));
  capture
      ->add_option("--timeout", args->timeout,
                   "Seconds to wait for an image to begin: the trigger in Passive mode (default: "
                   "until Ctrl-C); in Active mode when longer than the 2 s the scanner has")
      ->check(CLI::PositiveNumber);
  capture->add_option("--count", args->count, "Pictures or signatures to take (default 1)")
      ->check(CLI::PositiveNumber);
  capture->add_option("--frames", args->frames, "Video: stop after this many frames")
      ->check(CLI::PositiveNumber);
  capture->add_flag("-q,--quiet", args->quiet, "Do not print the status");
  // All the checks and the capture itself happen in runCaptureCommand, on the parsed arguments.
  capture->callback([&ctx, args] { runCaptureCommand(ctx, *args); });
}

}  // namespace veltrix::cli
