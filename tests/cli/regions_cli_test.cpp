// veltrix regions: lists and edits the multicode regions through the dialog's rules.
#include <gtest/gtest.h>

#include "model/models.h"
#include "shell/settings_file.h"
#include "support/support.h"
#include "veltrix_command.h"

namespace veltrix {
namespace {

using test::veltrix;

// Each --set takes N=left,top,right,bottom with an optional code type. The listing shows the type
// in its own spelling (pdf417 becomes PDF417) and leaves the coordinates blank for an all-zero
// rectangle.
TEST(RegionsCli, EditsGoThroughTheDialogRulesAndLandInTheFile) {
  test::TempDir dir;
  const std::string file = dir.file("m.RX05");
  ASSERT_EQ(veltrix("new RX05 -o " + file).exitCode, 0);
  auto r = veltrix("regions " + file + " --set '1=10,10,40,40,QR Code' --set 2=50,50,90,90" +
                   " --set '3=0,0,0,0,pdf417'");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("     1    10   10     40      40  QR Code\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("     3                            PDF417\n"), std::string::npos) << r.out;

  Document d;
  ASSERT_TRUE(openSettings(d, file));
  EXPECT_EQ(d.extra[0], 10);
  EXPECT_EQ(d.extra[21], 90);
  // These are spot checks of raw bytes in extra after the three edits. The refused edits below
  // must leave all of extra exactly like this.
  EXPECT_EQ(d.extra[40], 26);
  EXPECT_EQ(d.extra[42], 22);

  struct Case {
    std::string args;
    int exitCode;
    std::string inErr;
  } cases[] = {
      {"--set 4=30,30,60,60", 1, "Error: This setting of region overlaid with <1> item"},
      // An inverted rectangle is named for what is wrong with it, code type or not.
      {"--set 1=40,10,20,50", 2, "region 1: left 40 is not less than right 20"},
      {"--set 4=60,60,30,30", 2,
       "left 60 is not less than right 30, and top 60 is not less than bottom 30"},
      {"--set '4=10,50,20,50,QR Code'", 2, "top 50 is not less than bottom 50"},
      {"--set 4=3,3,60", 2, "bad region"},
      {"--set '4=0,0,0,0,Code 49'", 2, "bad region"},
      {"--set 11=1,1,2,2", 2, "bad region"},
      {"--clear 0", 2, ""},
  };
  for (const Case& c : cases) {
    r = veltrix("regions " + file + " " + c.args);
    EXPECT_EQ(r.exitCode, c.exitCode) << c.args << "\n" << r.err;
    EXPECT_NE(r.err.find(c.inErr), std::string::npos) << c.args << "\n" << r.err;
  }
  // A refused edit leaves the file as it was; a clear empties the region.
  Document after;
  ASSERT_TRUE(openSettings(after, file));
  // No refused case may change a single byte of the regions.
  EXPECT_EQ(after.extra, d.extra);
  ASSERT_EQ(veltrix("regions " + file + " --clear 1").exitCode, 0);
  ASSERT_TRUE(openSettings(after, file));
  // Clearing region 1 zeroes both its first coordinate byte and the byte that held its code value.
  EXPECT_EQ(after.extra[0], 0);
  EXPECT_EQ(after.extra[40], 0);

  ASSERT_EQ(veltrix("new RX01 -o " + dir.file("n")).exitCode, 0);
  r = veltrix("regions " + dir.file("n.RX01") + " --clear 1");
  // A model without multicode regions refuses even a clear, with exit 1.
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("RX01 has no multicode regions"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace veltrix
