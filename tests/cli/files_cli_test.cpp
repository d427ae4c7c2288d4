// The veltrix tool as a black box: arguments in, output and exit code out.
#include <gtest/gtest.h>

#include <filesystem>

#include "model/models.h"
#include "shell/settings_file.h"
#include "support/support.h"
#include "veltrix_command.h"

namespace veltrix {
namespace {

using test::veltrix;

TEST(FilesCli, NewWritesTheFactoryBlock) {
  test::TempDir dir;
  auto r = veltrix("new RX05 -o " + dir.file("x"));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(std::filesystem::file_size(dir.file("x.RX05")), 914u);
  Document d;
  ASSERT_TRUE(openSettings(d, dir.file("x.RX05")));
  EXPECT_EQ(d.block, d.defaults);

  r = veltrix("new RX05 --no-extended -o " + dir.file("y"));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(std::filesystem::file_size(dir.file("y.RX05")), 818u);

  r = veltrix("info " + dir.file("y.RX05"));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("block length: 768"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("file length: 818"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("bytes differing from defaults: 0"), std::string::npos) << r.out;
}

TEST(FilesCli, ErrorsAndExitCodes) {
  test::TempDir dir;
  struct Case {
    std::string args;
    int exitCode;
    std::string inErr;
  } cases[] = {
      {"new RX99 -o " + dir.file("a"), 1, "unknown scanner model \"RX99\""},
      {"new RX01 --large -o " + dir.file("a"), 1, "RX01 has no large block"},
      {"info " + dir.file("missing.RX01"), 1, "missing.RX01"},
      {"info " + dir.file("plan.txt"), 1, "names no scanner model"},
      {"new RX01", 2, "--output"},
      {"frobnicate", 2, ""},
      {"", 2, ""},
  };
  for (const auto& c : cases) {
    auto r = veltrix(c.args);
    EXPECT_EQ(r.exitCode, c.exitCode) << c.args << "\n" << r.err;
    EXPECT_NE(r.err.find(c.inErr), std::string::npos) << c.args << "\n" << r.err;
  }
}

TEST(FilesCli, ModelsAndDump) {
  auto r = veltrix("models");
  ASSERT_EQ(r.exitCode, 0);
  EXPECT_NE(r.out.find("13  RX13  768/1152"), std::string::npos) << r.out;
  test::TempDir dir;
  ASSERT_EQ(veltrix("new RX01 -o " + dir.file("d")).exitCode, 0);
  r = veltrix("dump " + dir.file("d.RX01"));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("0000: 01 26 01 0a"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("01f0:"), std::string::npos);
  EXPECT_EQ(r.out.find("0200:"), std::string::npos) << "only 512 block bytes";
}

}  // namespace
}  // namespace veltrix
