// veltrix capture and convert against rxsim on a real pseudo-terminal (real time).
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "imaging/jpeg.h"
#include "sim/imaging.h"
#include "support/support.h"

namespace veltrix {
namespace {

using test::slurp;

struct Rxsim : test::RxsimProcess {
  explicit Rxsim(const std::string& args, const std::string& log = "/dev/null")
      : RxsimProcess(RXSIM_PATH, args, log) {}
};

test::CommandResult veltrix(const std::string& args) {
  return test::runCommand(std::string(VELTRIX_PATH) + " " + args);
}

std::string asString(const std::vector<uint8_t>& v) { return std::string(v.begin(), v.end()); }

std::vector<std::string> filesIn(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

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
  const std::string args = "capture picture --port " + sim.path() + " --model RX15 --auto-dir " +
                           out + " --naming title -q";
  auto r = veltrix(args);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, out + "/FILE0001.jpg\n");
  r = veltrix(args + " --count 2");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(filesIn(out),
            (std::vector<std::string>{"FILE0001.jpg", "FILE0002.jpg", "FILE0003.jpg"}));
  // The simulator numbers its pictures; each capture is one of them, unchanged.
  EXPECT_EQ(slurp(out + "/FILE0001.jpg"), asString(sim::generatedJpeg(320, 240, 0)));
  EXPECT_EQ(slurp(out + "/FILE0003.jpg"), asString(sim::generatedJpeg(320, 240, 2)));
  sim.stop();
  const std::string text = slurp(log);
  EXPECT_NE(text.find("< #@109920"), std::string::npos) << text;
  EXPECT_NE(text.find("< #@109923"), std::string::npos) << text;
}

TEST(CaptureEndToEnd, FaultsTable) {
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
      // The trigger comes well after the host is ready: a loaded machine may take a few hundred
      // ms to reach the receive loop, and a trigger before it would be waited for in vain.
      {__LINE__, "--trigger picture --send-data-after 1500", "--mode passive", 0, "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("line " + std::to_string(c.line));
    test::TempDir dir;
    const std::string log = dir.file("log");
    Rxsim sim("RX15 --log --image-size 200x100 " + c.simArgs, log);
    ASSERT_FALSE(sim.path().empty());
    const std::string out = dir.file("pics");
    const auto r = veltrix("capture picture --port " + sim.path() + " --model RX15 --auto-dir " +
                           out + " --naming title -q " + c.captureArgs);
    EXPECT_EQ(r.exitCode, c.exit) << r.err;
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
    EXPECT_EQ(text.find("< #@109920") != std::string::npos, c.captureArgs != "--mode passive");
  }
}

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
  const auto bmp = imaging::convertJpegToBmp(jpeg);
  ASSERT_TRUE(bmp.ok);
  test::spit(dir.file("in.bmp"), asString(bmp.bytes));
  test::spit(dir.file("sig.jpg"), asString(jpeg));
  Rxsim sim("RX15 --picture " + dir.file("in.bmp") + " --signature " + dir.file("sig.jpg"));
  const std::string out = dir.file("out");
  auto r = veltrix("capture picture --port " + sim.path() + " --model RX15 -q --auto-dir " + out +
                   " --naming title --title PIC");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(slurp(out + "/PIC0001.bmp"), asString(bmp.bytes));
  r = veltrix("capture signature --port " + sim.path() + " --model RX15 -q --auto-dir " + out +
              " --naming title --title SIG --count 2");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(slurp(out + "/SIG0001.jpg"), asString(jpeg));
  EXPECT_EQ(slurp(out + "/SIG0002.jpg"), asString(jpeg));
}

TEST(CaptureEndToEnd, VideoIsRecordedWhole) {
  test::TempDir dir;
  Rxsim sim("RX15 --video-frames 12");
  auto r =
      veltrix("capture video --port " + sim.path() + " --model RX15 -q -o " + dir.file("v.avi"));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(framesOf(dir.file("v.avi")), 12);
  r = veltrix("capture video --port " + sim.path() + " --model RX15 -q --frames 3 -o " +
              dir.file("w.avi"));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(framesOf(dir.file("w.avi")), 3);
  EXPECT_EQ(filesIn(dir.path()), (std::vector<std::string>{"v.avi", "w.avi"}))
      << "no working file left";
}

TEST(CaptureEndToEnd, OnlyAVideoLoadsTheCodecsAndWithoutTheirModuleItSaysSo) {
  const auto needed = test::runCommand("readelf -d " + std::string(VELTRIX_PATH));
  ASSERT_EQ(needed.exitCode, 0) << needed.err;
  EXPECT_EQ(needed.out.find("libav"), std::string::npos) << needed.out;

  // The program alone, without the module beside it: the recording fails and leaves no file.
  test::TempDir dir;
  const std::string alone = dir.file("veltrix");
  std::filesystem::copy_file(VELTRIX_PATH, alone);
  Rxsim sim("RX15 --video-frames 3");
  const auto r = test::runCommand(alone + " capture video --port " + sim.path() +
                                  " --model RX15 -q -o " + dir.file("v.avi"));
  EXPECT_NE(r.exitCode, 0);
  EXPECT_NE(r.err.find("libveltrix-video"), std::string::npos) << r.err;
  EXPECT_FALSE(std::filesystem::exists(dir.file("v.avi")));
}

TEST(CaptureEndToEnd, CtrlCStopsAVideoCleanly) {
  test::TempDir dir;
  const std::string log = dir.file("log");
  Rxsim sim("RX15 --log --video-frames 100000", log);
  const std::string out = dir.file("out");
  std::filesystem::create_directory(out);
  const auto r = test::runCommand("( " + std::string(VELTRIX_PATH) + " capture video --port " +
                                  sim.path() + " --model RX15 -q -o " + out +
                                  "/v.avi & pid=$!; sleep 2; kill -INT $pid; wait $pid; "
                                  "echo rc=$? )");
  EXPECT_NE(r.out.find("rc=3"), std::string::npos) << r.out << r.err;
  EXPECT_TRUE(filesIn(out).empty()) << "neither the video nor its working file";
  sim.stop();
  EXPECT_NE(slurp(log).find("< #@109923"), std::string::npos);
}

TEST(ConvertCommand, WritesTheBmpOrSaysWhy) {
  test::TempDir dir;
  const auto jpeg = sim::generatedJpeg(33, 20, 1, 1);
  test::spit(dir.file("a.jpg"), asString(jpeg));
  auto r = veltrix("convert " + dir.file("a.jpg") + " -o " + dir.file("b.bmp"));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(slurp(dir.file("b.bmp")), asString(imaging::convertJpegToBmp(jpeg).bytes));
  r = veltrix("convert " + dir.file("a.jpg"));
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_TRUE(std::filesystem::exists(dir.file("a.bmp"))) << "named after the JPEG by default";
  test::spit(dir.file("bad.jpg"), "not a picture");
  r = veltrix("convert " + dir.file("bad.jpg") + " -o " + dir.file("bad.bmp"));
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err.rfind("Error: " + dir.file("bad.jpg") + ": ", 0), 0u) << r.err;
  EXPECT_FALSE(std::filesystem::exists(dir.file("bad.bmp")));
  r = veltrix("convert " + dir.file("missing.jpg"));
  EXPECT_EQ(r.exitCode, 1);
}

}  // namespace
}  // namespace veltrix
