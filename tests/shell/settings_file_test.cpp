/*
 * Tests the settings-file layer through its public calls. saveSettingsAs and saveSettings write a
 * Document's block and extra bytes. openSettings reads them back, taking the model from the file's
 * extension and the extended or large flags from its length, while readWholeFile and
 * readFileLimited do the reads beneath. Each test builds files in a TempDir, either by saving a
 * Document or by writing raw bytes with writeBytes, then checks both the bytes on disk and the
 * Document's fields. Several tests check that a refused open or a failed save leaves the Document
 * and any existing file as they were.
 */
#include "shell/settings_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "model/models.h"
#include "support/support.h"

namespace veltrix {
namespace {

// Reads through the code's own readWholeFile, so a failed read is reported with its path; whatever
// was read is still returned.
std::string bytesOf(const std::string& path) {
  std::string s;
  EXPECT_TRUE(readWholeFile(path, s).ok) << path;
  return s;
}

void writeBytes(const std::string& path, const std::string& bytes) {
  // A temporary binary ofstream writes the bytes unchanged and closes at the end of the statement,
  // before the test opens the file.
  std::ofstream(path, std::ios::binary) << bytes;
}

// Expected lengths: 562 for models 1 and 7, 818 for plain 5, 13, 14 and 15, 914 with extended,
// 1202 with large on model 13. Block bytes i*13+model, cut to a byte, make each model's file
// differ; extra runs 200 down to 151.
TEST(SettingsFile, RoundTripsEveryLength) {
  struct Case {
    int model;
    bool extended, large;
    std::size_t fileLength;
  } cases[] = {{1, false, false, 562},  {7, false, false, 562},  {5, false, false, 818},
               {5, true, false, 914},   {9, true, false, 914},   {14, false, false, 818},
               {13, false, false, 818}, {13, false, true, 1202}, {15, false, false, 818}};
  test::TempDir dir;
  for (const auto& c : cases) {
    Document d;
    d.selectModel(c.model);
    d.extendedBlock = c.extended;
    d.largeBlock = c.large;
    for (int i = 0; i < d.blockLength(); ++i) d.block[i] = static_cast<uint8_t>(i * 13 + c.model);
    for (int i = 0; i < 50; ++i) d.extra[i] = static_cast<uint8_t>(200 - i);
    d.modified = true;
    // A successful save clears modified and records the extended path in currentPath.
    ASSERT_TRUE(saveSettingsAs(d, dir.file("plan"))) << c.model;
    EXPECT_FALSE(d.modified);
    const std::string path = d.currentPath;
    EXPECT_EQ(std::filesystem::file_size(path), c.fileLength) << path;

    Document e;
    // e starts as model 2 so the checks show that model, flags and path come from the file, not
    // from e's earlier state.
    e.selectModel(2);
    Status st = openSettings(e, path);
    ASSERT_TRUE(st.ok) << st.message;
    EXPECT_EQ(e.modelId, c.model);
    EXPECT_EQ(e.extendedBlock, c.extended) << path;
    EXPECT_EQ(e.largeBlock, c.large) << path;
    EXPECT_EQ(e.currentPath, path);
    for (int i = 0; i < d.blockLength(); ++i)
      ASSERT_EQ(e.block[i], d.block[i]) << path << " @" << i;
    EXPECT_EQ(e.extra, d.extra);
    // The defaults belong to the opened model, not to the file.
    Document fresh;
    fresh.selectModel(c.model);
    // Compared with a freshly selected document of the same model.
    EXPECT_EQ(e.defaults[0], fresh.defaults[0]);
  }
}

TEST(SettingsFile, SaveAsNaming) {
  struct Case {
    const char* chosen;
    const char* stored;
  } cases[] = {{"plan", "plan.RX07"},
               {"plan.RX07", "plan.RX07"},
               {"plan.rx07", "plan.rx07.RX07"},
               {"plan.txt", "plan.txt.RX07"},
               {"dir.v2/plan", "dir.v2/plan.RX07"}};
  // The extension is added unless the name already ends in exactly ".RX07". The match is
  // case-sensitive, and a dot in a folder name does not count.
  for (const auto& c : cases) EXPECT_EQ(withModelExtension(c.chosen, 7), c.stored) << c.chosen;
}

TEST(SettingsFile, ShortFileFillsWhatItHas) {
  test::TempDir dir;
  const std::string path = dir.file("short.RX03");
  // 100 bytes of 7 under ".RX03": the model comes from the extension, and the first 100 block
  // bytes come from the file.
  writeBytes(path, std::string(100, '\x07'));
  Document d;
  ASSERT_TRUE(openSettings(d, path));
  EXPECT_EQ(d.modelId, 3);
  EXPECT_EQ(d.block[99], 7);
  EXPECT_EQ(d.block[100], d.defaults[100]) << "the rest keeps the defaults";
  // Position 509 keeps the model's default, which is '1'; extra lies past what the file holds and
  // stays zero.
  EXPECT_EQ(d.block[509], '1');
  EXPECT_EQ(d.extra[0], 0);
}

// The flags depend on both length and model. For RX05, 864 and 914 set extended. For RX13, 914
// sets neither while 1152 and 1202 set large. For RX01, 1202 sets neither.
TEST(SettingsFile, FlagsFollowTheFileLength) {
  struct Case {
    const char* name;
    std::size_t length;
    bool extended, large;
  } cases[] = {
      {"a.RX05", 818, false, false}, {"a.RX05", 864, true, false},  {"a.RX05", 914, true, false},
      {"a.RX09", 768, false, false}, {"a.RX13", 818, false, false}, {"a.RX13", 914, false, false},
      {"a.RX13", 1152, false, true}, {"a.RX13", 1202, false, true}, {"a.RX01", 1202, false, false}};
  test::TempDir dir;
  for (const auto& c : cases) {
    const std::string path = dir.file(c.name);
    writeBytes(path, std::string(c.length, '\0'));
    Document d;
    ASSERT_TRUE(openSettings(d, path)) << c.name;
    EXPECT_EQ(d.extendedBlock, c.extended) << c.name << " " << c.length;
    EXPECT_EQ(d.largeBlock, c.large) << c.name << " " << c.length;
  }
}

TEST(SettingsFile, RefusalsLeaveTheDocumentAlone) {
  test::TempDir dir;
  writeBytes(dir.file("plan.txt"), std::string(562, '\0'));
  writeBytes(dir.file("plan.rx05"), std::string(562, '\0'));
  Document d;
  d.selectModel(7);
  d.block[3] = 77;
  d.modified = true;
  d.currentPath = "mine.RX07";
  std::filesystem::create_directory(dir.file("folder.RX05"));
  // A wrong extension, a lower-case extension, a missing file and a folder with a model extension:
  // each message names the file, and model, block, modified flag and path stay untouched.
  for (const std::string name : {"plan.txt", "plan.rx05", "missing.RX05", "folder.RX05"}) {
    Status st = openSettings(d, dir.file(name));
    EXPECT_FALSE(st.ok) << name;
    EXPECT_NE(st.message.find(name), std::string::npos) << st.message;
    EXPECT_EQ(d.modelId, 7);
    EXPECT_EQ(d.block[3], 77);
    EXPECT_TRUE(d.modified);
    EXPECT_EQ(d.currentPath, "mine.RX07");
  }
  std::string bytes;
  EXPECT_FALSE(readWholeFile(dir.file("folder.RX05"), bytes)) << "a folder is no file";
}

// A file one byte over the limit is refused whole, not read short; its head is there for the
// formats that read only a head.
TEST(SettingsFile, BoundedReadsRefuseOrCutAtTheLimit) {
  test::TempDir dir;
  writeBytes(dir.file("at"), std::string(100, 'a'));
  writeBytes(dir.file("over"), std::string(100, 'a') + "b");
  struct Row {
    const char* name;
    Oversize oversize;
    bool ok;
    std::size_t kept;
  } rows[] = {{"at", Oversize::Refuse, true, 100},
              {"over", Oversize::Refuse, false, 0},
              {"over", Oversize::ReadHead, true, 100}};
  for (const Row& r : rows) {
    std::string bytes;
    // Under Refuse, a file of exactly 100 bytes is read whole, while 101 bytes fail and leave the
    // buffer empty. Under ReadHead, the same 101-byte file succeeds with its first 100 bytes.
    const Status st = readFileLimited(dir.file(r.name), 100, bytes, r.oversize);
    EXPECT_EQ(st.ok, r.ok) << r.name << ": " << st.message;
    EXPECT_EQ(bytes, std::string(r.kept, 'a')) << r.name;
    if (!r.ok) {
      EXPECT_NE(st.message.find("larger than the 100 bytes"), std::string::npos) << st.message;
    }
  }
}

TEST(SettingsFile, OpenRefusesWhatIsNotARegularFile) {
  // An endless device or a FIFO under a settings-file name: refused at once, not read.
#ifdef _WIN32
  GTEST_SKIP() << "no FIFO or endless device on Windows";
#else
  test::TempDir dir;
  // /dev/zero reached through a symlink, and a FIFO: the exact message is the quoted path followed
  // by ": not a regular file", and the document keeps model 7.
  std::filesystem::create_symlink("/dev/zero", dir.file("zero.RX13"));
  ASSERT_EQ(::mkfifo(dir.file("pipe.RX05").c_str(), 0600), 0);
  for (const char* name : {"zero.RX13", "pipe.RX05"}) {
    Document d;
    d.selectModel(7);
    const Status st = openSettings(d, dir.file(name));
    EXPECT_FALSE(st.ok) << name;
    EXPECT_EQ(st.message, "\"" + dir.file(name) + "\": not a regular file");
    EXPECT_EQ(d.modelId, 7) << name;
  }
#endif
}

TEST(SettingsFile, SaveOverAnExistingFileKeepsItsModeItsLinkAndTakesLongNames) {
#ifdef _WIN32
  GTEST_SKIP() << "no POSIX modes or symbolic links here";
#endif
  test::TempDir dir;
  Document d;
  d.selectModel(7);
  // A private file (the block holds the Bluetooth PIN) stays private.
  ASSERT_TRUE(saveSettingsAs(d, dir.file("pin")));
  ::chmod(dir.file("pin.RX07").c_str(), 0600);
  // A byte is changed after the chmod so the second save really rewrites the file; the mode bits
  // masked with 07777 must still be 0600.
  d.block[73] = '1';
  ASSERT_TRUE(saveSettings(d));
  struct stat st {};
  ASSERT_EQ(::stat(dir.file("pin.RX07").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u);
  EXPECT_EQ(bytesOf(dir.file("pin.RX07"))[73], '1');

  // Saving through a symbolic link replaces the file it points at and keeps the link.
  std::filesystem::create_directory(dir.file("store"));
  ASSERT_TRUE(saveSettingsAs(d, dir.file("store/real")));
  std::filesystem::create_symlink("store/real.RX07", dir.file("link.RX07"));
  d.block[74] = '2';
  // The link name already ends in .RX07, so no extension is added. Afterwards the link is still a
  // link, and the file under store/ holds the new byte.
  ASSERT_TRUE(saveSettingsAs(d, dir.file("link.RX07")));
  EXPECT_TRUE(std::filesystem::is_symlink(dir.file("link.RX07")));
  EXPECT_EQ(bytesOf(dir.file("store/real.RX07"))[74], '2');

  // A name at the system's limit: the temporary file's name must not exceed it.
  const std::string longName = std::string(250, 'n') + ".RX07";
  // 250 characters plus ".RX07" is 255. Saving must succeed both the first time and over the
  // existing file, so a temporary name built by lengthening the target's would fail here.
  ASSERT_TRUE(saveSettingsAs(d, dir.file(longName))) << "a 255-character name";
  EXPECT_EQ(bytesOf(dir.file(longName))[74], '2');
  EXPECT_TRUE(saveSettings(d)) << "and again over it";
}

TEST(SettingsFile, Rx02ExtensionOpens) {
  test::TempDir dir;
  writeBytes(dir.file("old.RX02"), std::string(562, '\0'));
  Document d;
  // The RX02 extension opens as model 2, although modelChoices offers no entry with that id.
  ASSERT_TRUE(openSettings(d, dir.file("old.RX02")));
  EXPECT_EQ(d.modelId, 2);
  for (const auto& c : modelChoices())
    EXPECT_NE(c.modelId, d.modelId) << "the selector then shows no model";
}

TEST(SettingsFile, FailedSaveKeepsThePreviousFile) {
  test::TempDir dir;
  Document d;
  d.selectModel(1);
  ASSERT_TRUE(saveSettingsAs(d, dir.file("keep")));
  const std::string before = bytesOf(dir.file("keep.RX01"));
  // A target that is a folder cannot be replaced by a file.
  std::filesystem::create_directory(dir.file("folder.RX01"));
  d.block[3] = 1;
  // Saving onto a folder fails and the folder survives. The directory still holds one regular
  // file, keep.RX01, with its earlier bytes, so no temporary file is left.
  EXPECT_FALSE(saveSettingsAs(d, dir.file("folder.RX01")));
  EXPECT_TRUE(std::filesystem::is_directory(dir.file("folder.RX01")));
  // Nothing of the failed attempt is left behind.
  int files = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir.path()))
    files += e.is_regular_file();
  EXPECT_EQ(files, 1);
  EXPECT_EQ(bytesOf(dir.file("keep.RX01")), before);

  Document none;
  // A Document on which selectModel was never called cannot be saved.
  EXPECT_FALSE(saveSettingsAs(none, dir.file("x")));
}

}  // namespace
}  // namespace veltrix
