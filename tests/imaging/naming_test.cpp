/*
 * Checks how captured images are named, where they are sent and which folders may be created.
 * sequenceName and automaticName build either title-plus-number names or local date-time names.
 * Each takes an `exists` predicate, so most cases run against a std::set instead of the disk, and
 * the date-time cases pin the process zone with ZoneGuard. fileTypeFor and createFolder cover the
 * save-dialog file types and folder creation. CaptureTargets combines the settings into a
 * destination for each capture and validates the naming settings that Auto Save would use.
 */
#include "imaging/naming.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "imaging/processing.h"
#include "support/support.h"

namespace veltrix::imaging {
namespace {

TEST(ImageNaming, SequenceSkipsNamesThatExist) {
  struct Case {
    int line;
    std::set<std::string> present;
    int start;
    std::string name;
    int after;
  };
  // The search takes the first free number counting up from the start, not the number after the
  // highest present: with 0001 and 0003 present it returns 0002.
  const Case cases[] = {
      {__LINE__, {}, 1, "d/FILE0001.jpg", 2},
      {__LINE__, {"d/FILE0001.jpg", "d/FILE0002.jpg"}, 1, "d/FILE0003.jpg", 4},
      {__LINE__, {"d/FILE0001.jpg", "d/FILE0003.jpg"}, 1, "d/FILE0002.jpg", 3},
      {__LINE__, {"d/FILE0001.bmp"}, 1, "d/FILE0001.jpg", 2},  // another type is no clash
      {__LINE__, {}, 9999, "d/FILE9999.jpg", 10000},
      {__LINE__, {}, 10000, "d/FILE10000.jpg", 10001},  // "%04d" widens
  };
  for (const Case& c : cases) {
    // sequenceName takes the counter by reference and leaves it one past the number it used, so
    // the next call starts from there.
    int seq = c.start;
    const auto exists = [&](const std::string& p) { return c.present.count(p) > 0; };
    EXPECT_EQ(sequenceName("d", "FILE", seq, ".jpg", exists), c.name) << "line " << c.line;
    EXPECT_EQ(seq, c.after) << "line " << c.line;
  }
}

TEST(ImageNaming, SequenceAgainstRealFiles) {
  test::TempDir dir;
  test::spit(dir.file("FILE0001.jpg"), "x");
  test::spit(dir.file("FILE0002.jpg"), "x");
  ImageSaveSettings s;
  s.folder = dir.path().string();
  s.naming = ImageSaveSettings::Naming::TitleSequence;
  // With no predicate passed, the real folder is checked. FILE0001 and FILE0002 exist, so 0003 is
  // chosen and the counter moves to 4.
  EXPECT_EQ(automaticName(s, ".jpg", 0), dir.file("FILE0003.jpg"));
  EXPECT_EQ(s.sequence, 4);
}

#ifndef _WIN32  // zone names such as "Asia/Tokyo" are POSIX TZ values
// Runs with the process's zone set to `tz`, restoring it after.
struct ZoneGuard {
  // The constructor records whether TZ was set and what it held, so the destructor can restore it
  // or unset it. tzset makes the C library reread TZ at once.
  explicit ZoneGuard(const char* tz) {
    if (const char* old = std::getenv("TZ")) saved_ = old, had_ = true;
    setenv("TZ", tz, 1);
    tzset();
  }
  ~ZoneGuard() {
    if (had_)
      setenv("TZ", saved_.c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }
  std::string saved_;
  bool had_ = false;
};

TEST(ImageNaming, DateTimeNamesUseTheLocalZone) {
  // 2024-12-31 20:30:05 UTC.
  const std::time_t t = 1735677005;
  struct Case {
    const char* tz;
    const char* name;
  };
  // POSIX TZ offsets count west as positive. "CST-8" is eight hours ahead of UTC, so 20:30:05
  // becomes 04:30:05 on the next day; "EST5" is five hours behind and gives 15:30:05; "NPT-5:45"
  // gives 02:15:05.
  for (const Case& c :
       {Case{"UTC0", "d/20241231_203005.bmp"},
        Case{"CST-8", "d/20250101_043005.bmp"},  // carried into the new year
        Case{"EST5", "d/20241231_153005.bmp"}, Case{"NPT-5:45", "d/20250101_021505.bmp"}}) {
    ZoneGuard zone(c.tz);
    // Default settings produce date-time names: the date, an underscore, then the time.
    ImageSaveSettings s;
    s.folder = "d";
    EXPECT_EQ(automaticName(s, ".bmp", t), c.name) << c.tz;
    EXPECT_EQ(s.sequence, 1) << "date-time names leave the sequence alone";
  }
}
#endif

TEST(ImageNaming, DateTimeNamesSkipNamesThatExist) {
  const std::time_t t = 1735677005;
  ImageSaveSettings s;
  s.folder = "d";
  const std::string first = automaticName(s, ".jpg", t, [](const std::string&) { return false; });
  // The stem is the first free name without its four-character ".jpg". The expected suffixed names
  // are built from it, so they hold whatever zone the test runs in.
  const std::string stem = first.substr(0, first.size() - 4);
  struct Case {
    std::set<std::string> present;
    std::string name;
  };
  // A taken name gets "_2", then "_3" and so on, using the first suffix that is free.
  const Case cases[] = {
      {{first}, stem + "_2.jpg"},
      {{first, stem + "_2.jpg", stem + "_3.jpg"}, stem + "_4.jpg"},
      {{stem + ".bmp"}, first},  // another type is no clash
  };
  for (const Case& c : cases) {
    const auto exists = [&](const std::string& p) { return c.present.count(p) > 0; };
    EXPECT_EQ(automaticName(s, ".jpg", t, exists), c.name);
  }
}

TEST(ImageNaming, FileTypesByKindAndFormat) {
  // fileTypeFor returns a pointer, which is null where no file type exists.
  EXPECT_STREQ(fileTypeFor(CaptureKind::Picture, ImageFormat::Jpeg)->extension, ".jpg");
  EXPECT_STREQ(fileTypeFor(CaptureKind::Signature, ImageFormat::Bmp)->filter, "BMP Format (*.bmp)");
  EXPECT_STREQ(fileTypeFor(CaptureKind::Picture, ImageFormat::Tiff)->pattern, "*.tif");
  // For video the format code plays no part: Unknown still gives the AVI type.
  EXPECT_STREQ(fileTypeFor(CaptureKind::Video, ImageFormat::Unknown)->filter, "AVI Format (*.avi)");
  EXPECT_FALSE(fileTypeFor(CaptureKind::Picture, ImageFormat::Unknown))
      << "an unknown format code has no type: the plain save dialog";
}

TEST(ImageNaming, DefaultFolderIsCreatedWithItsParentsUnlessForbidden) {
  test::TempDir dir;
  const std::string deep = dir.file("a/b/c");
  EXPECT_TRUE(createFolder(deep));
  EXPECT_TRUE(std::filesystem::is_directory(deep));
  EXPECT_TRUE(createFolder(deep)) << "an existing folder is fine";
  // Each name contains a character that Windows forbids in file names. The call must fail and
  // leave nothing on disk.
  for (const char* bad : {"x|y", "x*", "x?", "x<y", "x>y", "x\"y", "C:x"}) {
    EXPECT_FALSE(createFolder(dir.file(bad))) << bad;
    EXPECT_FALSE(std::filesystem::exists(dir.file(bad))) << bad;
  }
  test::spit(dir.file("plain"), "x");
  EXPECT_FALSE(createFolder(dir.file("plain"))) << "a file is in the way";
}

}  // namespace
}  // namespace veltrix::imaging

namespace veltrix::imaging {
namespace {

TEST(ImageProcessingRules, WhereACaptureGoes) {
  using D = CaptureTargets::Destination;
  struct Case {
    int line;
    bool autoSave, show;
    CaptureKind kind;
    ImageFormat format;
    D how;
    const char* path;  // for automatic names
    bool typed;        // the save dialog has a filter
  };
  // Auto Save wins over showing, as the signature case shows. Showing without Auto Save keeps a
  // picture on screen but asks where to save a video. The counter advances only when an automatic
  // name is used.
  const Case cases[] = {
      {__LINE__, true, false, CaptureKind::Picture, ImageFormat::Jpeg, D::AutoName,
       "d/FILE0001.jpg", true},
      {__LINE__, true, true, CaptureKind::Signature, ImageFormat::Tiff, D::AutoName,
       "d/FILE0001.tif", true},
      {__LINE__, true, false, CaptureKind::Video, ImageFormat::Unknown, D::AutoName,
       "d/FILE0001.avi", true},
      // An unknown format code: the plain save dialog, even with Auto Save.
      {__LINE__, true, false, CaptureKind::Picture, ImageFormat::Unknown, D::Ask, "", false},
      {__LINE__, false, false, CaptureKind::Picture, ImageFormat::Bmp, D::Ask, "", true},
      {__LINE__, false, true, CaptureKind::Picture, ImageFormat::Jpeg, D::ShowOnly, "", true},
      {__LINE__, false, true, CaptureKind::Video, ImageFormat::Unknown, D::Ask, "", true},
  };
  for (const Case& c : cases) {
    ImageSaveSettings s;
    s.folder = "d";
    s.autoSave = c.autoSave;
    s.showReceived = c.show;
    s.naming = ImageSaveSettings::Naming::TitleSequence;
    CaptureTargets m(s);
    // The predicate reports that no file exists, so every automatic name is the first in the
    // sequence.
    const auto t = m.targetFor(c.kind, c.format, 0, [](const std::string&) { return false; });
    EXPECT_EQ(t.how, c.how) << "line " << c.line;
    EXPECT_EQ(t.path, c.path) << "line " << c.line;
    EXPECT_EQ(t.type.has_value(), c.typed) << "line " << c.line;
    EXPECT_EQ(s.sequence, c.how == D::AutoName ? 2 : 1) << "line " << c.line;
  }
}

TEST(ImageProcessingRules, NamingIsCheckedOnlyForWhatAutoSaveUses) {
  using Naming = ImageSaveSettings::Naming;
  struct Case {
    int line;
    bool autoSave;
    Naming naming;
    const char* folder;
    const char* title;
    bool ok;
  };
  // Without Auto Save nothing is checked, and the date-time scheme ignores the title. A folder
  // containing "|" fails, and so does a title containing "/" when sequence names are used.
  const Case cases[] = {
      {__LINE__, false, Naming::TitleSequence, "a|b", "x/y", true},  // nothing is named
      {__LINE__, true, Naming::DateTime, "C:\\data", "x/y", true},   // the title is unused
      {__LINE__, true, Naming::DateTime, "a|b", "FILE", false},
      {__LINE__, true, Naming::TitleSequence, "d", "x/y", false},
      {__LINE__, true, Naming::TitleSequence, "d", "FILE", true},
  };
  for (const Case& c : cases) {
    ImageSaveSettings s;
    s.autoSave = c.autoSave;
    s.naming = c.naming;
    s.folder = c.folder;
    s.title = c.title;
    const Status st = CaptureTargets(s).checkNaming();
    EXPECT_EQ(st.ok, c.ok) << "line " << c.line;
    // A message is given exactly when the check fails.
    EXPECT_EQ(st.message.empty(), c.ok) << "line " << c.line;
  }
}

}  // namespace
}  // namespace veltrix::imaging
