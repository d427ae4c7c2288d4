/*
 * Checks that loadKeyboardTable keeps exactly the first 504 bytes of a file that holds at least
 * that many. It refuses short, empty, missing and folder paths, an endless device and a FIFO, each
 * with a message naming the problem. Each case builds its path in a fresh temporary folder, then
 * loads it and checks the result.
 */
#include "tools/keyboard_table.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "support/support.h"

namespace veltrix {
namespace {

TEST(KeyboardTable, LoadsExactlyATable) {
  test::TempDir dir;
  struct Case {
    const char* name;
    int size;  // -1: no file, -2: a folder, -3: a link to /dev/zero, -4: a FIFO
    bool ok;
    const char* inMessage;
  } cases[] = {{"full.kbt", 504, true, ""},
               {"long.kbt", 600, true, ""},
               {"short.kbt", 503, false, "holds 503 bytes"},
               {"empty.kbt", 0, false, "holds 0 bytes"},
               {"missing.kbt", -1, false, kKeyboardTableMissing},
               {"folder.kbt", -2, false, kKeyboardTableMissing},
               // Refused at once: neither read without end nor waited on.
               {"zero.kbt", -3, false, "zero.kbt\": not a regular file"},
               {"fifo.kbt", -4, false, "fifo.kbt\": not a regular file"}};
  for (const auto& c : cases) {
    if (c.size == -2) std::filesystem::create_directory(dir.file(c.name));
#ifdef _WIN32
    if (c.size <= -3) continue;  // no endless device or FIFO to make on Windows
#else
    if (c.size == -3) std::filesystem::create_symlink("/dev/zero", dir.file(c.name));
    if (c.size == -4) {
      // A FIFO with no writer would block an ordinary open for reading, so its expected message
      // shows the loader refuses it without waiting.
      ASSERT_EQ(::mkfifo(dir.file(c.name).c_str(), 0600), 0);
    }
#endif
    if (c.size >= 0) {
      std::ofstream f(dir.file(c.name), std::ios::binary);
      // Byte i holds i % 251, so index 503 of a kept table must read 503 % 251 = 1; a loader that
      // kept later bytes of long.kbt would fail this.
      for (int i = 0; i < c.size; ++i) f.put(static_cast<char>(i % 251));
    }
    const Result<std::string> t = loadKeyboardTable(dir.file(c.name));
    EXPECT_EQ(t.ok(), c.ok) << c.name;
    // An empty inMessage is found at position 0 of any string, so the accepted cases pass this
    // check whatever their message says.
    EXPECT_NE(t.message().find(c.inMessage), std::string::npos) << c.name << ": " << t.message();
    if (c.ok) {
      ASSERT_EQ(t->size(), 504u) << c.name;
      EXPECT_EQ(static_cast<uint8_t>((*t)[503]), 503 % 251) << c.name;
    }
  }
}

}  // namespace
}  // namespace veltrix
