// AVI recording, checked with ffprobe: frame count, size and rate.
#include "imaging/video.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "imaging/avi_module.h"
#include "sim/imaging.h"
#include "support/support.h"

namespace veltrix::imaging {
namespace {

// Zero size and -1 frames make a failed probe fail every comparison rather than match a real
// count.
struct Probe {
  int width = 0, height = 0, frames = -1;
  std::string rate;
};

// Runs ffprobe on the first video stream with frame counting on, so nb_read_frames comes from
// decoding rather than from the header. The output is bare key=value lines, and each value is
// pulled out by its own regex; a nonzero exit returns the defaults.
Probe probe(const std::string& path) {
  const auto r = test::runCommand(
      "ffprobe -v error -count_frames -select_streams v:0 -show_entries "
      "stream=width,height,r_frame_rate,nb_read_frames -of default=noprint_wrappers=1 " +
      path);
  Probe p;
  if (r.exitCode != 0) return p;
  std::smatch m;
  if (std::regex_search(r.out, m, std::regex("width=(\\d+)"))) p.width = std::stoi(m[1]);
  if (std::regex_search(r.out, m, std::regex("height=(\\d+)"))) p.height = std::stoi(m[1]);
  if (std::regex_search(r.out, m, std::regex("nb_read_frames=(\\d+)"))) p.frames = std::stoi(m[1]);
  // Kept as the fraction text ffprobe prints, such as 3/1, and compared as a string.
  if (std::regex_search(r.out, m, std::regex("r_frame_rate=(\\S+)"))) p.rate = m[1];
  return p;
}

TEST(VideoRecording, EveryFrameIsRecordedTheLastBatchToo) {
  struct Case {
    int frames, width, height;
  };
  // 25 frames: two full batches and five more. 1 frame: no full batch at all. Odd widths pad.
  for (const Case& c : {Case{25, 160, 120}, Case{1, 64, 48}, Case{10, 101, 37}, Case{13, 33, 17}}) {
    // Labels each failure with its case, as all four run in one test.
    SCOPED_TRACE(std::to_string(c.frames) + " frames of " + std::to_string(c.width) + " x " +
                 std::to_string(c.height));
    test::TempDir dir;
    const std::string path = dir.file("v.avi");
    VideoRecorder rec(path);
    for (int i = 0; i < c.frames; ++i)
      ASSERT_TRUE(rec.add(sim::generatedJpeg(c.width, c.height, i)));
    const Status st = rec.finish();
    ASSERT_TRUE(st) << st.message;
    // The recorder's count and the decoded count must both equal the frames added, so a final
    // partial batch left unwritten shows up as a shortfall.
    EXPECT_EQ(rec.framesWritten(), c.frames);
    const Probe p = probe(path);
    EXPECT_EQ(p.frames, c.frames);
    EXPECT_EQ(p.width, c.width);
    EXPECT_EQ(p.height, c.height);
    EXPECT_EQ(p.rate, "3/1");
  }
}

// Five adds, four frames expected: the three bytes that start with the JPEG start-of-image marker
// are dropped, frames of other sizes are kept, and the file's size comes from the first frame, 80
// x 60.
TEST(VideoRecording, FramesOfAnotherSizeAndBrokenFramesDoNotSpoilTheFile) {
  test::TempDir dir;
  const std::string path = dir.file("v.avi");
  VideoRecorder rec(path, 4);
  rec.add(sim::generatedJpeg(80, 60, 0));
  rec.add(sim::generatedJpeg(120, 30, 1));  // placed in the corner of the first size
  rec.add({0xFF, 0xD8, 0x00});              // left out
  rec.add(sim::generatedJpeg(40, 90, 2));
  rec.add(sim::generatedJpeg(80, 60, 3));
  const Status st = rec.finish();
  ASSERT_TRUE(st) << st.message;
  EXPECT_EQ(rec.framesWritten(), 4);
  const Probe p = probe(path);
  EXPECT_EQ(p.frames, 4);
  EXPECT_EQ(p.width, 80);
  EXPECT_EQ(p.height, 60);
}

// Discard, finish with no frames, and destruction before finish must each leave nothing behind;
// the check covers the whole folder, so a partial or temporary file also fails it.
TEST(VideoRecording, DiscardAndEmptyRecordingsLeaveNoFile) {
  test::TempDir dir;
  {
    VideoRecorder rec(dir.file("a.avi"));
    for (int i = 0; i < 12; ++i) rec.add(sim::generatedJpeg(32, 32, i));
    rec.discard();
  }
  {
    VideoRecorder rec(dir.file("b.avi"));
    EXPECT_EQ(rec.finish().message, "no frame was received");
    EXPECT_FALSE(rec.finish()) << "and still when asked again";
  }
  {
    VideoRecorder rec(dir.file("c.avi"));
    rec.add(sim::generatedJpeg(32, 32, 0));
  }  // destroyed unfinished: an aborted recording
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST(VideoRecording, UnwritableFolderFails) {
  VideoRecorder rec("/nonexistent-folder/v.avi", 2);
  for (int i = 0; i < 5; ++i) rec.add(sim::generatedJpeg(32, 32, i));
  const Status st = rec.finish();
  EXPECT_FALSE(st);
  EXPECT_NE(st.message.find("cannot create"), std::string::npos) << st.message;
}

// The default search must find the module; a list holding only an empty folder returns null, with
// an error naming both the module file and that folder.
TEST(VideoModule, FoundBesideTheProgramElseTheErrorSaysWhereItLooked) {
  std::string error;
  EXPECT_NE(loadVideoModule(error), nullptr) << error;
  test::TempDir empty;
  error.clear();
  EXPECT_EQ(loadVideoModule({empty.path().string() + "/"}, error), nullptr);
  EXPECT_NE(error.find(kVideoModuleFile), std::string::npos) << error;
  EXPECT_NE(error.find(empty.path().string()), std::string::npos) << error;
}

}  // namespace
}  // namespace veltrix::imaging
