/*
 * Runs readMemoryData against a ScriptedLink that hands out chunks at set virtual times, and
 * checks MemoryDialogModel, which names and prepares the output file. The Watcher records the
 * latest preview and every status, so each test can compare the final status text and the
 * CR-to-CRLF preview. The reader tests cover when a read starts and ends, NUL dropping, append and
 * overwrite, the data command, abort, a lost link, a failed write, the size limit and the
 * free-space check. The dialog tests cover UTC+8 file names and each message prepare returns for a
 * bad folder, file or title.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "support/scripted_link.h"
#include "support/support.h"
#include "tools/memory_dialog.h"
#include "tools/memory_reader.h"

namespace veltrix {
namespace {

using test::ScriptedLink;

// Keeps only the most recent preview but every status in order, so tests check the last status and
// can print the rest.
struct Watcher final : MemoryWatcher {
  std::string lastPreview;
  std::vector<std::string> statuses;
  void preview(const std::string& t) override { lastPreview = t; }
  void status(const std::string& t) override { statuses.push_back(t); }
};

using test::slurp;

TEST(MemoryReader, TwoLinesThreeSecondsApartStopAboutHalfASecondAfter) {
  test::TempDir dir;
  test::VirtualClock clock;
  ScriptedLink link(clock);
  // Data must begin within the start window; the first line is timed when it is read (1.5 s).
  link.at(1400, "A1");
  link.at(1500, "\r");
  // The second line carries a NUL between B and 2; the reader drops it from both the file and the
  // preview.
  link.at(4500, std::string("B\0002\r", 4));
  Watcher w;
  // Fields in order: output path, append, send the data command, one left default, a 64 KiB
  // preview limit and no abort check.
  MemoryReadRequest req{dir.file("out.txt"), false, false, {}, 64 * 1024, {}};
  const MemoryReadResult r = readMemoryData(link, clock, req, w);
  EXPECT_EQ(r.outcome, Outcome::Done);
  EXPECT_EQ(r.lines, 2);
  EXPECT_EQ(slurp(dir.file("out.txt")), "A1\rB2\r") << "NUL dropped, CR kept, no LF";
  // The preview puts LF after each CR, while the file keeps the bytes exactly as sent.
  EXPECT_EQ(w.lastPreview, "A1\r\nB2\r\n");
  // The lines came 3000 ms apart (1500 and 4500), and the read ends that gap plus 500 ms after the
  // last: 4500 + 3000 + 500 = 8000, with 150 ms of slack.
  EXPECT_GE(clock.now, 4500 + 3000 + 500);
  EXPECT_LE(clock.now, 4500 + 3000 + 500 + 150);
  EXPECT_EQ(w.statuses.back(), kMemoryFinished);
}

TEST(MemoryReader, OneLineWaitsEightAndAHalfSeconds) {
  test::TempDir dir;
  test::VirtualClock clock;
  ScriptedLink link(clock);
  link.at(200, "only\r");
  Watcher w;
  MemoryReadRequest req{dir.file("out.txt"), false, false, {}, 64 * 1024, {}};
  readMemoryData(link, clock, req, w);
  // With one line there is no gap between lines yet; the wait runs 8000 ms from the read at 1500
  // plus 500 ms of quiet, ending between 10000 and 10150.
  EXPECT_GE(clock.now, 1500 + 8000 + 500) << "the first gap counts from the first read";
  EXPECT_LE(clock.now, 1500 + 8000 + 500 + 150);
}

TEST(MemoryReader, BytesWithoutTheirCrHaveStartedTheData) {
  // The first read brings half a line: the data has begun, and its end is waited for.
  test::TempDir dir;
  test::VirtualClock clock;
  ScriptedLink link(clock);
  link.at(1400, "A1");
  link.at(4000, "23\r");
  Watcher w;
  MemoryReadRequest req{dir.file("out.txt"), false, false, {}, 64 * 1024, {}};
  const MemoryReadResult r = readMemoryData(link, clock, req, w);
  // The bytes at 1400 and 4000 join into a single line; the 2600 ms of silence between them did
  // not end the read as no data.
  EXPECT_EQ(slurp(dir.file("out.txt")), "A123\r");
  EXPECT_EQ(r.lines, 1);
}

TEST(MemoryReader, NoDataDeletesTheEmptyFileAndLeavesOthersAlone) {
  test::TempDir dir;
  for (bool existing : {false, true}) {
    const std::string path = dir.file(existing ? "old.txt" : "new.txt");
    MemoryDialogModel m(dir.path().string());
    m.filePath = path;
    if (existing) std::ofstream(path) << "kept\r";
    // prepare creates the new file empty and leaves the existing one's bytes, so after a read with
    // no data only the empty file is deleted.
    ASSERT_TRUE(m.prepare(0).ok());
    test::VirtualClock clock;
    ScriptedLink link(clock);
    link.at(1600, "late\r");  // after the start window: too late
    Watcher w;
    MemoryReadRequest req{path, false, false, {}, 64 * 1024, {}};
    const MemoryReadResult r = readMemoryData(link, clock, req, w);
    EXPECT_EQ(r.bytes, 0u);
    EXPECT_EQ(w.statuses.back(), kMemoryNoData);
    EXPECT_EQ(std::filesystem::exists(path), existing) << path;
    if (existing) {
      EXPECT_EQ(slurp(path), "kept\r") << "Overwrite truncates only when data comes";
    }
  }
}

TEST(MemoryReader, AppendAndOverwrite) {
  test::TempDir dir;
  for (bool append : {true, false}) {
    const std::string path = dir.file(append ? "a.txt" : "o.txt");
    std::ofstream(path) << "old\r";
    test::VirtualClock clock;
    ScriptedLink link(clock);
    // Data at time 0 falls inside the start window, so both modes receive the same line.
    link.at(0, "new\r");
    Watcher w;
    MemoryReadRequest req{path, append, false, {}, 64 * 1024, {}};
    readMemoryData(link, clock, req, w);
    EXPECT_EQ(slurp(path), append ? "old\rnew\r" : "new\r");
  }
}

TEST(MemoryReader, SendsTheDataCommandForModelsThatNeedIt) {
  EXPECT_TRUE(MemoryDialogModel::sendsDataCommand(11));
  EXPECT_TRUE(MemoryDialogModel::sendsDataCommand(14));
  EXPECT_FALSE(MemoryDialogModel::sendsDataCommand(9));
  EXPECT_EQ(MemoryDialogModel::promptText(12), "Please connect to PC via Bluetooth or USB...");
  EXPECT_EQ(MemoryDialogModel::promptText(7),
            "Please scan the \"Send Data\" barcode to read memory data...");
  test::TempDir dir;
  test::VirtualClock clock;
  ScriptedLink link(clock);
  link.at(1200, "x\r");
  Watcher w;
  MemoryReadRequest req{dir.file("o.txt"), false, true, {}, 64 * 1024, {}};
  readMemoryData(link, clock, req, w);
  // The command is written once, CR-terminated, and the answer arriving at 1200 is still read and
  // kept.
  EXPECT_EQ(link.written, "#@SendData\r");
  EXPECT_EQ(slurp(dir.file("o.txt")), "x\r");
}

TEST(MemoryReader, AStreamLargerThanAnyBufferIsKeptWhole) {
  test::TempDir dir;
  test::VirtualClock clock;
  ScriptedLink link(clock);
  std::string line(99, 'x');
  line += '\r';
  std::string all;
  for (int i = 0; i < 50000; ++i) all += line;  // 5 MB
  // 64 KiB chunks every 5 ms from t = 10: 5,000,000 / 65536 gives 77 chunks, the last partial, and
  // 100-byte lines straddle the chunk edges, so the reader must join lines across reads.
  for (std::size_t at = 0, t = 10; at < all.size(); at += 65536, t += 5)
    link.at(static_cast<int64_t>(t), all.substr(at, 65536));
  Watcher w;
  // A 4096-byte preview limit is far below the 5 MB stream, so only the newest part of the data
  // may stay in the preview.
  MemoryReadRequest req{dir.file("big.txt"), false, false, {}, 4096, {}};
  const MemoryReadResult r = readMemoryData(link, clock, req, w);
  EXPECT_EQ(r.bytes, all.size());
  EXPECT_EQ(r.lines, 50000);
  EXPECT_EQ(slurp(dir.file("big.txt")), all);
  EXPECT_LE(w.lastPreview.size(), 4096u) << "the preview keeps only its most recent part";
}

TEST(MemoryReader, AbortWhileQuietKeepsWhatArrived) {
  test::TempDir dir;
  test::VirtualClock clock;
  ScriptedLink link(clock);
  link.at(100, "one\r");
  link.at(20000, "never\r");
  Watcher w;
  MemoryReadRequest req{
      dir.file("a.txt"), false, false, {}, 64 * 1024, [&clock] { return clock.now >= 3000; }};
  const MemoryReadResult r = readMemoryData(link, clock, req, w);
  EXPECT_TRUE(r.aborted);
  EXPECT_LT(clock.now, 3300) << "the abort is seen while the link is quiet";
  EXPECT_EQ(slurp(dir.file("a.txt")), "one\r");
}

TEST(MemoryReader, ALinkThatDiesMidStreamIsReportedWithWhatWasKept) {
  test::TempDir dir;
  test::VirtualClock clock;
  ScriptedLink link(clock);
  link.at(100, "one\r");
  link.at(1800, "tw");  // cut mid-line by the scanner being unplugged
  // From 1900 the link counts as gone, 100 ms after the partial line arrived.
  link.deadAt = 1900;
  Watcher w;
  MemoryReadRequest req{dir.file("cut.txt"), false, false, {}, 64 * 1024, {}};
  const MemoryReadResult r = readMemoryData(link, clock, req, w);
  EXPECT_EQ(r.outcome, Outcome::Failed);
  EXPECT_TRUE(r.linkLost);
  // 6 bytes: "one\r" is 4 and the unfinished "tw" is 2, so a partial line is written too.
  EXPECT_EQ(r.bytes, 6u);
  EXPECT_EQ(slurp(dir.file("cut.txt")), "one\rtw") << "what arrived is kept";
  EXPECT_EQ(w.statuses.back(), "Memory data reading...Connection lost, 6 bytes kept.");
  EXPECT_EQ(r.message, "The connection was lost during the read: 6 bytes kept in \"" +
                           dir.file("cut.txt") + "\".");
  EXPECT_LT(clock.now, 2100) << "no waiting for a quiet time after the link is gone";
}

TEST(MemoryReader, AFullDiskIsAWriteFailureNotNoData) {
  test::VirtualClock clock;
  ScriptedLink link(clock);
  link.at(100, "one\r");
  Watcher w;
  // /dev/full opens but fails every write for lack of space; data arrives yet none can be kept,
  // and that must be reported as a write failure, not as no data.
  MemoryReadRequest req{"/dev/full", false, false, {}, 64 * 1024, {}};
  const MemoryReadResult r = readMemoryData(link, clock, req, w);
  EXPECT_EQ(r.outcome, Outcome::Failed);
  EXPECT_EQ(r.bytes, 0u);
  EXPECT_EQ(w.statuses.back(), "Memory data reading...Writing the file failed, 0 bytes kept.");
  EXPECT_NE(r.message.find("/dev/full"), std::string::npos) << r.message;
}

TEST(MemoryReader, AbortStopsAStreamThatNeverPauses) {
  test::TempDir dir;
  test::VirtualClock clock;
  ScriptedLink link(clock);
  // A two-byte line every 10 ms until 60 s leaves no quiet gap, so only the abort check at 3000 ms
  // can end the read.
  for (int64_t t = 10; t < 60000; t += 10) link.at(t, "x\r");
  Watcher w;
  MemoryReadRequest req{
      dir.file("s.txt"), false, false, {}, 64 * 1024, [&clock] { return clock.now >= 3000; }};
  const MemoryReadResult r = readMemoryData(link, clock, req, w);
  EXPECT_TRUE(r.aborted);
  EXPECT_LT(clock.now, 3100);
  EXPECT_EQ(slurp(dir.file("s.txt")).size(), r.bytes) << "what was read is written";
  EXPECT_GT(r.bytes, 0u);
}

TEST(MemoryReader, APeerThatNeverStopsIsCutAtTheSizeLimit) {
  // With lines or without a single CR, the data is bounded; what arrived up to the limit stays.
  for (const std::string& piece : {std::string("0123456789abcdefghi\r"), std::string(20, 'z')}) {
    SCOPED_TRACE(piece);
    test::TempDir dir;
    test::VirtualClock clock;
    ScriptedLink link(clock);
    // Three pieces every 10 ms bring 60 bytes; 10000 bytes are reached after about 167 chunks,
    // near 1.7 s of virtual time.
    for (int64_t t = 10; t < 600000; t += 10) link.at(t, piece + piece + piece);
    Watcher w;
    MemoryReadRequest req{dir.file("m.txt"), false, false, {}, 64 * 1024, {}};
    // 10000 is not a multiple of 60, so the read stops exactly at the limit inside a chunk,
    // keeping 10000 bytes and dropping the rest of that chunk.
    req.maxBytes = 10000;
    const MemoryReadResult r = readMemoryData(link, clock, req, w);
    EXPECT_EQ(r.outcome, Outcome::Failed);
    EXPECT_TRUE(r.tooMuch);
    EXPECT_EQ(r.bytes, 10000u);
    EXPECT_EQ(slurp(dir.file("m.txt")).size(), 10000u);
    EXPECT_EQ(w.statuses.back(),
              "Memory data reading...Stopped at the size limit, 10000 bytes kept.");
    EXPECT_NE(r.message.find("10000 bytes kept"), std::string::npos) << r.message;
    EXPECT_LT(clock.now, 5000) << "stopped when the limit was reached";
  }
}

TEST(MemoryReader, ADiskWithoutRoomIsRefusedBeforeTheScannerIsAsked) {
  test::TempDir dir;
  test::VirtualClock clock;
  ScriptedLink link(clock);
  link.at(100, "one\r");
  Watcher w;
  MemoryReadRequest req{dir.file("d.txt"), false, true, {}, 64 * 1024, {}};
  req.keepFree = uint64_t{1} << 62;  // more than any disk has
  const MemoryReadResult r = readMemoryData(link, clock, req, w);
  EXPECT_EQ(r.outcome, Outcome::Failed);
  // The free-space check runs before the data command, so with sendDataCommand true nothing at all
  // is written to the link.
  EXPECT_EQ(link.written, "") << "the scanner was not asked to send";
  EXPECT_NE(r.message.find("bytes free"), std::string::npos) << r.message;
  EXPECT_FALSE(std::filesystem::exists(dir.file("d.txt")));
  EXPECT_EQ(w.statuses.back(), "Memory data reading...Writing the file failed, 0 bytes kept.");
}

TEST(MemoryDialog, NamesAtUtcPlus8) {
  // 2026-03-05 01:02:03 UTC and 2026-03-05 20:00:00 UTC.
  const int64_t morning = 1772672523, evening = 1772740800;
  // Joined with the system's separator ("\\" on Windows).
  const auto in = [](const char* dir, const char* name) {
    return (std::filesystem::path(dir) / name).string();
  };
  // memoryFileName adds eight hours to the Unix time: 01:02:03 UTC appears as 090203, and 20:00:00
  // UTC rolls into the next day as 040000.
  EXPECT_EQ(memoryFileName("/data", "LOT", morning), in("/data", "LOT_20260305_090203.txt"));
  // An empty title gives no leading underscore, and the folder's trailing slash adds no second
  // separator.
  EXPECT_EQ(memoryFileName("/data/", "", evening), in("/data/", "20260306_040000.txt"));
  MemoryDialogModel m("/home/u");
  // A new model points at MemoryOutput.txt inside the folder it was given.
  EXPECT_EQ(m.filePath, in("/home/u", "MemoryOutput.txt"));
  // The sample is the name in brackets; under the default naming the title is left out, and it
  // appears after switching to TitleDatetime.
  EXPECT_EQ(m.sample(morning), "[20260305_090203.txt]");
  m.naming = MemoryDialogModel::Naming::TitleDatetime;
  m.title = "LOT";
  EXPECT_EQ(m.sample(morning), "[LOT_20260305_090203.txt]");
}

TEST(MemoryDialog, PrepareErrors) {
  test::TempDir dir;
  MemoryDialogModel m(dir.path().string());
  m.filePath.clear();
  EXPECT_EQ(m.prepare(0).message(), "Please select the file to save!!");
  // In AutoSave the directory is checked instead of the file path, so the empty file path no
  // longer matters.
  m.saveMode = MemoryDialogModel::SaveMode::AutoSave;
  m.directory.clear();
  EXPECT_EQ(m.prepare(0).message(), "Please select the directory to save!!");
  // A missing folder is made with its parents; a file in its way is named with the reason.
  m.directory = dir.file("no/such/folder");
  const Result<std::string> made = m.prepare(0);
  ASSERT_TRUE(made.ok()) << made.message();
  // Unix time 0 shifted eight hours gives 080000 in the name, and prepare creates the file as well
  // as its folders.
  EXPECT_EQ(made.value(), dir.file("no/such/folder/19700101_080000.txt"));
  EXPECT_TRUE(std::filesystem::is_regular_file(made.value()));
  // A regular file named plain stands where a parent folder must go, so creating plain/sub fails.
  test::spit(dir.file("plain"), "x");
  m.directory = dir.file("plain/sub");
  // Only the start, up to the folder and a colon, is compared; the system's reason that follows
  // varies.
  EXPECT_EQ(m.prepare(0).message().rfind(
                "cannot create the folder \"" + dir.file("plain/sub") + "\": ", 0),
            0u)
      << m.prepare(0).message();
  // A specific file in a missing folder: the dialog's words, then which file and why.
  m.saveMode = MemoryDialogModel::SaveMode::SpecificFile;
  m.filePath = dir.file("gone/out.txt");
  // The message joins the dialog's fixed words, the quoted path and the system's reason on a new
  // line.
  EXPECT_EQ(m.prepare(0).message(), "File open/create failed!!\n\"" + dir.file("gone/out.txt") +
                                        "\": No such file or directory");
  m.saveMode = MemoryDialogModel::SaveMode::AutoSave;
  m.naming = MemoryDialogModel::Naming::TitleDatetime;
  m.directory = dir.path().string();
  // A title is part of a file name in the folder: it may not lead out of it.
  for (const char* title : {"../../x", "/abs/x", "a/b", "line\nend", "back\\slash", "a:b", "x|y"}) {
    m.title = title;
    EXPECT_EQ(m.prepare(0).message(),
              "The file title may not hold \"/\", \"\\\", control characters or any of \" * : < "
              "> ? |.")
        << title;
  }
  // The folder follows the rule capture folders follow.
  m.title = "LOT";
  // Folders holding ":", "|" or a newline are refused by the same name rule that capture folders
  // follow.
  for (const std::string& folder : {dir.file("a:b"), dir.file("x|y"), dir.file("new\nline")}) {
    m.directory = folder;
    EXPECT_EQ(m.prepare(0).message().rfind("The folder name may not hold", 0), 0u) << folder;
    // The folder is refused before anything is created on disk.
    EXPECT_FALSE(std::filesystem::exists(folder)) << folder;
  }
  m.directory = dir.path().string();
  // 51 characters, one over the 50 a title may hold.
  m.title = std::string(51, 'x');
  EXPECT_EQ(m.prepare(0).message(), "The file title may hold at most 50 characters.");
  m.title.clear();
  for (int k = 0; k < 50; ++k) m.title += "\xC3\xA9";  // 50 characters, 100 bytes
  // Accepted: the limit counts characters, not bytes, so 100 bytes of two-byte characters pass.
  EXPECT_TRUE(m.prepare(0).ok());
  m.directory = dir.path().string();
  m.naming = MemoryDialogModel::Naming::TitleDatetime;
  m.title = "LOT";
  // With a real time the prepared path carries the title, the date and the UTC+8 time, and the
  // file exists.
  const auto t = m.prepare(1772672523);
  ASSERT_TRUE(t.ok());
  EXPECT_EQ(t.value(), dir.file("LOT_20260305_090203.txt"));
  EXPECT_TRUE(std::filesystem::exists(t.value()));
  // An emptied title still leads with its "_", as the sample shows.
  m.title.clear();
  EXPECT_EQ(m.sample(1772672523), "[_20260305_090203.txt]");
  EXPECT_EQ(m.prepare(1772672523).value(), dir.file("_20260305_090203.txt"));
  m.naming = MemoryDialogModel::Naming::Datetime;
  // Datetime naming drops the leading underscore the emptied title left under TitleDatetime.
  EXPECT_EQ(m.prepare(1772672523).value(), dir.file("20260305_090203.txt"));
}

}  // namespace
}  // namespace veltrix
