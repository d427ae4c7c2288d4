// veltrix capture and convert against rxsim on a real pseudo-terminal (real time).
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <sstream>

#include "declared_size.h"
#include "imaging/jpeg.h"
#include "sim/imaging.h"
#include "support/support.h"

namespace veltrix {
namespace {

using test::slurp;

// Binds the process wrapper to the built rxsim binary. The log defaults to /dev/null, so only
// tests that read a log pass a file.
struct Rxsim : test::RxsimProcess {
  explicit Rxsim(const std::string& args, const std::string& log = "/dev/null")
      : RxsimProcess(RXSIM_PATH, args, log) {}
};

// The arguments go through a shell as one string, so callers quote values holding spaces, colons
// or newlines, as the title cases do.
test::CommandResult veltrix(const std::string& args) {
  return test::runCommand(std::string(VELTRIX_PATH) + " " + args);
}

// Files and generated pictures are compared as strings, so a mismatch prints readable text.
std::string asString(const std::vector<uint8_t>& v) { return std::string(v.begin(), v.end()); }

// Sorted, so comparisons with a literal list do not depend on the order of directory iteration.
std::vector<std::string> filesIn(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// -count_frames makes ffprobe decode the whole stream, so a cut recording counts fewer frames. A
// failed probe or empty output gives -1, which never equals an expected count.
int framesOf(const std::string& path) {
  const auto r = test::runCommand(
      "ffprobe -v error -count_frames -select_streams v:0 -show_entries stream=nb_read_frames "
      "-of csv=p=0 " +
      path);
  return r.exitCode == 0 && !r.out.empty() ? std::stoi(r.out) : -1;
}

TEST(CaptureEndToEnd, PicturesAreSavedByTitleAndSequence) {
  test::TempDir dir;
  const std::string log = dir.file("log");
  Rxsim sim("RX15 --log --image-size 320x240", log);
  ASSERT_FALSE(sim.path().empty());
  const std::string out = dir.file("pics");
  // Title naming without --title gives the FILE prefix and a four-digit sequence number.
  const std::string args = "capture picture --port " + sim.path() + " --model RX15 --auto-dir " +
                           out + " --naming title -q";
  auto r = veltrix(args);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // With -q, stdout holds only the saved path, one line per picture.
  EXPECT_EQ(r.out, out + "/FILE0001.jpg\n");
  // The second run continues from the files already in the folder, giving 0002 and 0003 rather
  // than restarting at 0001.
  r = veltrix(args + " --count 2");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(filesIn(out),
            (std::vector<std::string>{"FILE0001.jpg", "FILE0002.jpg", "FILE0003.jpg"}));
  // The simulator numbers its pictures; each capture is one of them, unchanged.
  EXPECT_EQ(slurp(out + "/FILE0001.jpg"), asString(sim::generatedJpeg(320, 240, 0)));
  EXPECT_EQ(slurp(out + "/FILE0003.jpg"), asString(sim::generatedJpeg(320, 240, 2)));
  // Stopped before reading, so the log is complete.
  sim.stop();
  const std::string text = slurp(log);
  // The log marks what the simulator received with "< "; only the presence of both requests is
  // checked.
  EXPECT_NE(text.find("< #@109920"), std::string::npos) << text;
  EXPECT_NE(text.find("< #@109923"), std::string::npos) << text;
}

// Each row gives simulator flags, extra capture options, the exit code, a stderr fragment, and
// whether FILE0001.jpg is saved. Three bad checksums still end in a saved picture, and so does a
// barcode sent before the picture. The other faults fail and leave the output folder empty.
TEST(CaptureEndToEnd, FaultsTable) {
  test::TempDir files;
  const std::string huge = files.file("huge.jpg");
  // A 64x48 picture whose frame header claims 20000 x 20000, so the size check refuses it before
  // decoding.
  test::spit(huge, asString(test::declaringSize(sim::generatedJpeg(64, 48, 0), 20000, 20000)));
  struct Case {
    int line;
    std::string simArgs, captureArgs;
    int exit;
    std::string message;  // in stderr
    bool saved;
  };
  const Case cases[] = {
      {__LINE__, "--image-bad-checksums 3", "", 0, "", true},
      {__LINE__, "--image-nak-storm", "", 1, "NG: Failed to process image!", false},
      {__LINE__, "--image-silence-after 2", "", 1, "NG: Failed to process image! (no data", false},
      {__LINE__, "--image-oversized", "", 1, "10036224-byte image buffer", false},
      {__LINE__, "--image-format-code 57", "", 1, "unknown format (code 57)", false},
      {__LINE__, "--barcode-first", "", 0, "", true},
      // A scanner that never answers, or a user who never presses the trigger, ends in time.
      {__LINE__, "--image-silence-after 0", "", 1, "no image began within 2000 ms", false},
      {__LINE__, "", "--mode passive --timeout 1", 1, "no image began within 1000 ms", false},
      {__LINE__, "--picture " + huge, "", 1, "20000 x 20000 pixels is larger than a scanner",
       false},
      // The trigger comes well after the host is ready: a loaded machine may take a few hundred
      // ms to reach the receive loop, and a trigger before it would be waited for in vain.
      {__LINE__, "--trigger picture --send-data-after 1500", "--mode passive", 0, "", true},
  };
  for (const Case& c : cases) {
    // The row's source line appears in every failure message from this iteration.
    SCOPED_TRACE("line " + std::to_string(c.line));
    test::TempDir dir;
    const std::string log = dir.file("log");
    // The row's flags follow the fixed size and may be empty.
    Rxsim sim("RX15 --log --image-size 200x100 " + c.simArgs, log);
    ASSERT_FALSE(sim.path().empty());
    const std::string out = dir.file("pics");
    const auto r = veltrix("capture picture --port " + sim.path() + " --model RX15 --auto-dir " +
                           out + " --naming title -q " + c.captureArgs);
    EXPECT_EQ(r.exitCode, c.exit) << r.err;
    // An empty message means the row does not check stderr.
    if (!c.message.empty()) {
      EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
    EXPECT_EQ(std::filesystem::exists(out + "/FILE0001.jpg"), c.saved);
    if (!c.saved) {
      EXPECT_TRUE(filesIn(out).empty()) << "nothing half written";
    }
    sim.stop();
    const std::string text = slurp(log);
    EXPECT_NE(text.find("< #@109923"), std::string::npos) << "the end of imaging, always";
    // The "< #@109920" request appears exactly when the capture is not run in passive mode.
    EXPECT_EQ(text.find("< #@109920") != std::string::npos,
              c.captureArgs.find("--mode passive") == std::string::npos);
  }
}

// The unknown format code fails under --auto-dir (see the table), but with -o the received bytes
// are saved unchanged and the exit code is 0.
TEST(CaptureEndToEnd, UnknownFormatGoesWhereTheUserSays) {
  test::TempDir dir;
  Rxsim sim("RX15 --image-size 64x48 --image-format-code 57");
  const auto r = veltrix("capture picture --port " + sim.path() + " --model RX15 -q -o " +
                         dir.file("raw.bin"));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(slurp(dir.file("raw.bin")), asString(sim::generatedJpeg(64, 48, 0)));
}

TEST(CaptureEndToEnd, GivenBmpAndSignatureFilesArriveUnchanged) {
  test::TempDir dir;
  const auto jpeg = sim::generatedJpeg(90, 30, 5);
  // The BMP comes from converting the generated JPEG, so the expected bytes are known exactly.
  const auto bmp = imaging::convertJpegToBmp(jpeg);
  ASSERT_TRUE(bmp.ok()) << bmp.message();
  test::spit(dir.file("in.bmp"), asString(bmp->bytes));
  test::spit(dir.file("sig.jpg"), asString(jpeg));
  Rxsim sim("RX15 --picture " + dir.file("in.bmp") + " --signature " + dir.file("sig.jpg"));
  const std::string out = dir.file("out");
  auto r = veltrix("capture picture --port " + sim.path() + " --model RX15 -q --auto-dir " + out +
                   " --naming title --title PIC");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // The extension follows the received data, .bmp here, and the bytes arrive unchanged.
  EXPECT_EQ(slurp(out + "/PIC0001.bmp"), asString(bmp->bytes));
  r = veltrix("capture signature --port " + sim.path() + " --model RX15 -q --auto-dir " + out +
              " --naming title --title SIG --count 2");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(slurp(out + "/SIG0001.jpg"), asString(jpeg));
  EXPECT_EQ(slurp(out + "/SIG0002.jpg"), asString(jpeg));
}

// A picture saved over a file keeps that file's private mode, and one saved through a symbolic
// link replaces the file the link names: the save guarantees of the settings files.
TEST(CaptureEndToEnd, SavingOverAFileKeepsItsModeAndItsLink) {
  test::TempDir dir;
  Rxsim sim("RX15 --image-size 64x48");
  const std::string expected = asString(sim::generatedJpeg(64, 48, 0));
  test::spit(dir.file("private.jpg"), "old");
  // Owner read and write only, which the save must keep.
  std::filesystem::permissions(dir.file("private.jpg"), std::filesystem::perms::owner_read |
                                                            std::filesystem::perms::owner_write);
  std::filesystem::create_directory(dir.file("store"));
  test::spit(dir.file("store/real.jpg"), "old");
  // A relative link target, resolved from the link's own folder.
  std::filesystem::create_symlink("store/real.jpg", dir.file("link.jpg"));
  // Each capture takes the simulator's next picture: private.jpg gets number 0 and the link's
  // target gets number 1.
  for (const char* name : {"private.jpg", "link.jpg"}) {
    const auto r =
        veltrix("capture picture --port " + sim.path() + " --model RX15 -q -o " + dir.file(name));
    ASSERT_EQ(r.exitCode, 0) << name << ": " << r.err;
  }
  EXPECT_EQ(slurp(dir.file("private.jpg")), expected);
  // Masked with perms::all so that only the permission bits are compared.
  EXPECT_EQ(
      std::filesystem::status(dir.file("private.jpg")).permissions() & std::filesystem::perms::all,
      std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  // The link stays a link; the new data went to the file it names.
  EXPECT_TRUE(std::filesystem::is_symlink(dir.file("link.jpg")));
  EXPECT_EQ(slurp(dir.file("store/real.jpg")), asString(sim::generatedJpeg(64, 48, 1)));
  EXPECT_EQ(filesIn(dir.path()), (std::vector<std::string>{"link.jpg", "private.jpg", "store"}))
      << "no temporary file left behind";
}

// Three signatures within a second under date-and-time names: three files, none replaced.
TEST(CaptureEndToEnd, DateTimeNamesNeverReplaceAFile) {
  test::TempDir dir;
  // Without --naming, files are named by date and time.
  Rxsim sim("RX15");
  const std::string out = dir.file("sigs");
  const auto r = veltrix("capture signature --port " + sim.path() + " --model RX15 -q --auto-dir " +
                         out + " --count 3");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto names = filesIn(out);
  ASSERT_EQ(names.size(), 3u) << r.out;
  // One printed path per saved picture.
  EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 3) << r.out;
  std::set<std::string> printed;
  std::istringstream lines(r.out);
  for (std::string line; std::getline(lines, line);) printed.insert(line);
  // Three distinct printed paths, so no capture reported a name another had used.
  EXPECT_EQ(printed.size(), 3u) << r.out;
}

TEST(CaptureEndToEnd, VideoIsRecordedWhole) {
  test::TempDir dir;
  // The simulator sends 12 frames; the first run records them all, and --frames 3 stops the second
  // early.
  Rxsim sim("RX15 --video-frames 12");
  auto r =
      veltrix("capture video --port " + sim.path() + " --model RX15 -q -o " + dir.file("v.avi"));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(framesOf(dir.file("v.avi")), 12);
  r = veltrix("capture video --port " + sim.path() + " --model RX15 -q --frames 3 -o " +
              dir.file("w.avi"));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(framesOf(dir.file("w.avi")), 3);
  // Only the two recordings are left, with no working file beside them.
  EXPECT_EQ(filesIn(dir.path()), (std::vector<std::string>{"v.avi", "w.avi"}))
      << "no working file left";
}

TEST(CaptureEndToEnd, VideoFrameLargerThanAScannerSendsIsRefused) {
  test::TempDir dir;
  // The frame header claims 20000 x 20000 pixels while the data stays 160x120.
  test::spit(dir.file("huge.jpg"),
             asString(test::declaringSize(sim::generatedJpeg(160, 120, 0), 20000, 20000)));
  Rxsim sim("RX15 --video-frame " + dir.file("huge.jpg"));
  const std::string out = dir.file("out");
  std::filesystem::create_directory(out);
  const auto r =
      veltrix("capture video --port " + sim.path() + " --model RX15 -q -o " + out + "/v.avi");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("20000 x 20000 pixels is larger than a scanner sends"), std::string::npos)
      << r.err;
  // The refusal leaves neither a video nor a working file.
  EXPECT_TRUE(filesIn(out).empty());
}

TEST(CaptureEndToEnd, SimulatorDrawsNoPictureLargerThanAScanners) {
  // Run directly rather than through Rxsim, because the simulator must refuse to start.
  const auto r = test::runCommand(std::string(RXSIM_PATH) + " RX15 --image-size 65500x65500");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("65500 x 65500 pixels is larger than a scanner sends"), std::string::npos)
      << r.err;
}

TEST(CaptureEndToEnd, AnOutputThatCannotBeWrittenIsRefusedBeforeTheCapture) {
  test::TempDir dir;
  const std::string log = dir.file("log");
  Rxsim sim("RX15 --log --video-frames 3", log);
  // A folder, and a path whose parent does not exist; both are refused with their own messages.
  const struct {
    std::string output, inErr;
  } cases[] = {
      {dir.path().string(), "is a folder"},
      {dir.file("no/such/v.avi"), "does not exist"},
  };
  for (const auto& c : cases) {
    const auto r =
        veltrix("capture video --port " + sim.path() + " --model RX15 -q -o " + c.output);
    EXPECT_EQ(r.exitCode, 1) << c.output;
    EXPECT_NE(r.err.find(c.inErr), std::string::npos) << r.err;
  }
  sim.stop();
  // No "< #@" line in the log means the simulator received no request at all.
  EXPECT_EQ(slurp(log).find("< #@"), std::string::npos) << "the scanner was never asked";
}

// Titles and folders follow the rule memory data follows: nothing lands outside --auto-dir.
TEST(CaptureEndToEnd, TitlesAndFoldersThatWouldLeadElsewhereAreRefused) {
  // A title holding "..", an absolute path, a colon or a newline fails, and so does a folder name
  // holding a colon. Single quotes keep the shell from splitting those values.
  test::TempDir dir;
  Rxsim sim("RX15");
  const std::string out = dir.file("out");
  const struct {
    std::string args, inErr;
  } cases[] = {
      {"--auto-dir " + out + " --naming title --title ../x", "The file title may not hold"},
      {"--auto-dir " + out + " --naming title --title " + dir.file("abs"), "The file title"},
      {"--auto-dir " + out + " --naming title --title 'a:b'", "The file title"},
      {"--auto-dir " + out + " --naming title --title 'two\nlines'", "The file title"},
      {"--auto-dir '" + dir.file("a:b") + "'", "The folder name may not hold"},
  };
  for (const auto& c : cases) {
    const auto r = veltrix("capture picture --port " + sim.path() + " --model RX15 -q " + c.args);
    EXPECT_EQ(r.exitCode, 1) << c.args;
    EXPECT_NE(r.err.find(c.inErr), std::string::npos) << c.args << "\n" << r.err;
  }
  // Not even the --auto-dir folder is created.
  EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{}) << "nothing written anywhere";
}

// Two recordings into one folder at once: each has a working file of its own.
TEST(CaptureEndToEnd, TwoVideosIntoOneFolderAtOnce) {
  test::TempDir dir;
  // Two simulators, so each recording has a port of its own.
  Rxsim a("RX15 --video-frames 12"), b("RX15 --video-frames 12");
  const std::string run = std::string(VELTRIX_PATH) + " capture video --model RX15 -q --port ";
  // Both recordings run in the background of one subshell, which waits for each and prints its
  // exit code.
  const auto r = test::runCommand("( " + run + a.path() + " -o " + dir.file("a.avi") +
                                  " & pa=$!; " + run + b.path() + " -o " + dir.file("b.avi") +
                                  " & pb=$!; wait $pa; echo a=$?; wait $pb; echo b=$? )");
  EXPECT_NE(r.out.find("a=0"), std::string::npos) << r.out << r.err;
  EXPECT_NE(r.out.find("b=0"), std::string::npos) << r.out << r.err;
  EXPECT_EQ(framesOf(dir.file("a.avi")), 12);
  EXPECT_EQ(framesOf(dir.file("b.avi")), 12);
  // Only the two videos remain, so neither recording removed or took over the other's working
  // file.
  EXPECT_EQ(filesIn(dir.path()), (std::vector<std::string>{"a.avi", "b.avi"}));
}

TEST(CaptureEndToEnd, OnlyAVideoLoadsTheCodecsAndWithoutTheirModuleItSaysSo) {
  // readelf -d lists the binary's direct library dependencies; none may be a libav library.
  const auto needed = test::runCommand("readelf -d " + std::string(VELTRIX_PATH));
  ASSERT_EQ(needed.exitCode, 0) << needed.err;
  EXPECT_EQ(needed.out.find("libav"), std::string::npos) << needed.out;

  // The program alone, without the module beside it: the recording fails and leaves no file.
  test::TempDir dir;
  const std::string alone = dir.file("veltrix");
  // A copy alone in a fresh folder, with no module beside it.
  std::filesystem::copy_file(VELTRIX_PATH, alone);
  Rxsim sim("RX15 --video-frames 3");
  const auto r = test::runCommand(alone + " capture video --port " + sim.path() +
                                  " --model RX15 -q -o " + dir.file("v.avi"));
  EXPECT_NE(r.exitCode, 0);
  // The error names the missing module.
  EXPECT_NE(r.err.find("libveltrix-video"), std::string::npos) << r.err;
  EXPECT_FALSE(std::filesystem::exists(dir.file("v.avi")));
}

TEST(CaptureEndToEnd, CtrlCStopsAVideoCleanly) {
  test::TempDir dir;
  const std::string log = dir.file("log");
  // So many frames that the recording is still running when SIGINT arrives two seconds later.
  Rxsim sim("RX15 --log --video-frames 100000", log);
  const std::string out = dir.file("out");
  std::filesystem::create_directory(out);
  const auto r = test::runCommand("( " + std::string(VELTRIX_PATH) + " capture video --port " +
                                  sim.path() + " --model RX15 -q -o " + out +
                                  "/v.avi & pid=$!; sleep 2; kill -INT $pid; wait $pid; "
                                  "echo rc=$? )");
  // An interrupted recording exits with code 3.
  EXPECT_NE(r.out.find("rc=3"), std::string::npos) << r.out << r.err;
  EXPECT_TRUE(filesIn(out).empty()) << "neither the video nor its working file";
  sim.stop();
  // The "< #@109923" request is still sent after the interruption.
  EXPECT_NE(slurp(log).find("< #@109923"), std::string::npos);
}

TEST(ConvertCommand, WritesTheBmpOrSaysWhy) {
  test::TempDir dir;
  // The fourth argument changes the generated picture; the expected BMP is computed from the same
  // bytes.
  const auto jpeg = sim::generatedJpeg(33, 20, 1, 1);
  test::spit(dir.file("a.jpg"), asString(jpeg));
  auto r = veltrix("convert " + dir.file("a.jpg") + " -o " + dir.file("b.bmp"));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(slurp(dir.file("b.bmp")), asString(imaging::convertJpegToBmp(jpeg)->bytes));
  r = veltrix("convert " + dir.file("a.jpg"));
  EXPECT_EQ(r.exitCode, 0) << r.err;
  // Without -o, the output takes the JPEG's name with a .bmp extension.
  EXPECT_TRUE(std::filesystem::exists(dir.file("a.bmp"))) << "named after the JPEG by default";
  test::spit(dir.file("bad.jpg"), "not a picture");
  r = veltrix("convert " + dir.file("bad.jpg") + " -o " + dir.file("bad.bmp"));
  EXPECT_EQ(r.exitCode, 1);
  // rfind with position 0 tests that stderr begins with "Error: <path>: ".
  EXPECT_EQ(r.err.rfind("Error: " + dir.file("bad.jpg") + ": ", 0), 0u) << r.err;
  EXPECT_FALSE(std::filesystem::exists(dir.file("bad.bmp")));
  // A missing input fails with exit code 1.
  r = veltrix("convert " + dir.file("missing.jpg"));
  EXPECT_EQ(r.exitCode, 1);

  // The output is never the input, however it is named: the default name of a .bmp input, the
  // same path, or a hard link.
  test::spit(dir.file("photo.bmp"), asString(jpeg));
  // The same file under a second name, so comparing path text would not catch it.
  std::filesystem::create_hard_link(dir.file("a.jpg"), dir.file("same.bmp"));
  for (const std::string& args :
       {dir.file("photo.bmp"), dir.file("a.jpg") + " -o " + dir.file("a.jpg"),
        dir.file("a.jpg") + " -o " + dir.file("same.bmp")}) {
    r = veltrix("convert " + args);
    // Exit code 2 for this refusal, apart from the 1 of conversion failures.
    EXPECT_EQ(r.exitCode, 2) << args << "\n" << r.err;
    EXPECT_NE(r.err.find("is the input file"), std::string::npos) << r.err;
  }
  // Both inputs are left exactly as they were.
  EXPECT_EQ(slurp(dir.file("photo.bmp")), asString(jpeg));
  EXPECT_EQ(slurp(dir.file("a.jpg")), asString(jpeg));
}

TEST(ConvertCommand, SizeBudgetAndTruncationAreChecked) {
  test::TempDir dir;
  const auto jpeg = sim::generatedJpeg(33, 20, 1);  // 660 pixels
  test::spit(dir.file("a.jpg"), asString(jpeg));
  // 65500 x 65500 is 4290250000 pixels, above the default limit of 256000000 named in the message.
  test::spit(dir.file("huge.jpg"), asString(test::declaringSize(jpeg, 65500, 65500)));
  // Cut past its headers: the lower part of the picture is missing.
  const auto larger = sim::generatedJpeg(160, 120, 1);
  // Half of the 160x120 picture's bytes, with its headers intact.
  test::spit(dir.file("cut.jpg"), asString(larger).substr(0, larger.size() / 2));
  struct Case {
    int line;
    std::string file, options;
    int exit;
    std::string err;  // in stderr
    bool written;
  };
  // The limit is inclusive: 659 refuses the 660-pixel picture and 660 accepts it. A cut file fails
  // unless --allow-truncated is given, which turns the error into a warning.
  const Case cases[] = {
      {__LINE__, "huge.jpg", "", 1,
       "65500 x 65500 pixels (4290250000) is more than the limit of 256000000 pixels (--max-pixels "
       "raises it)",
       false},
      {__LINE__, "a.jpg", "--max-pixels 659", 1, "more than the limit of 659 pixels", false},
      {__LINE__, "a.jpg", "--max-pixels 660", 0, "", true},
      {__LINE__, "cut.jpg", "", 1, "truncated or damaged (Premature end of JPEG file)", false},
      {__LINE__, "cut.jpg", "--allow-truncated", 0, "Warning: ", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("line " + std::to_string(c.line));
    // The output is removed before each row, so the check sees only this row's result.
    std::filesystem::remove(dir.file("out.bmp"));
    const auto r =
        veltrix("convert " + dir.file(c.file) + " " + c.options + " -o " + dir.file("out.bmp"));
    EXPECT_EQ(r.exitCode, c.exit) << r.err;
    // find("") returns 0, so rows with an empty message pass this check whatever stderr holds.
    EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
    EXPECT_EQ(std::filesystem::exists(dir.file("out.bmp")), c.written);
  }
}

}  // namespace
}  // namespace veltrix
