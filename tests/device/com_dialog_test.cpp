// The COM settings dialog's rules as the GUI and the CLI use them.
#include "device/com_dialog.h"

#include <gtest/gtest.h>

namespace veltrix {
namespace {

// Models 1 through 21 are checked; only 2, 3, 4 and 15 are expected to get the Plain template, and
// every other model the one with the settings-type group.
TEST(ComDialog, TemplateByModel) {
  for (int model = 1; model <= 21; ++model) {
    const bool plain = model == 2 || model == 3 || model == 4 || model == 15;
    EXPECT_EQ(comTemplateFor(model) == ComTemplate::Plain, plain) << model;
  }
  EXPECT_STREQ(comTemplateName(ComTemplate::WithSettingsType), "ComSettingDlg1");
}

// Each row gives the dialog's inputs (template, purpose, kind, read choice) and then what it
// should show: radios, check boxes, the group both visible and enabled, and which of the two boxes
// start checked. For example, a Download of kind Clock shows the boxes with only the current one
// checked, while Plain shows and checks nothing.
TEST(ComDialog, SettingsTypeByPurposeAndKind) {
  struct Case {
    ComTemplate tmpl;
    SessionPurpose purpose;
    SessionKind kind;
    bool readUser;
    bool radios, boxes, enabled, current, user;
  } cases[] = {
      {ComTemplate::WithSettingsType, SessionPurpose::Read, SessionKind::Current, true, true, false,
       true, true, false},
      {ComTemplate::WithSettingsType, SessionPurpose::Download, SessionKind::UserDefined, false,
       false, true, true, false, true},
      {ComTemplate::WithSettingsType, SessionPurpose::Download, SessionKind::Both, false, false,
       true, true, true, true},
      {ComTemplate::WithSettingsType, SessionPurpose::Download, SessionKind::Clock, false, false,
       true, true, true, false},
      {ComTemplate::WithSettingsType, SessionPurpose::Tool, SessionKind::Clock, false, true, false,
       false, true, false},
      {ComTemplate::Plain, SessionPurpose::Download, SessionKind::Both, false, false, false, false,
       false, false},
  };
  // Counts rows from 1 so that a failure names its case.
  int n = 0;
  for (const auto& c : cases) {
    ++n;
    ComSettingsDialog d(c.tmpl, c.purpose, PortSettings{}, c.kind, c.readUser);
    EXPECT_EQ(d.radiosVisible(), c.radios) << "case " << n;
    EXPECT_EQ(d.checkBoxesVisible(), c.boxes) << "case " << n;
    EXPECT_EQ(d.groupVisible() && d.groupEnabled(), c.enabled) << "case " << n;
    EXPECT_EQ(d.currentChecked, c.current) << "case " << n;
    EXPECT_EQ(d.userChecked, c.user) << "case " << n;
  }
}

TEST(ComDialog, OkNeedsABoxAndStoresTheKind) {
  ComSettingsDialog d(ComTemplate::WithSettingsType, SessionPurpose::Download, PortSettings{},
                      SessionKind::Current, true);
  // With neither box checked, OK is refused; checking only the user box gives UserDefined, and
  // checking both gives Both.
  d.currentChecked = false;
  EXPECT_FALSE(d.okEnabled());
  d.userChecked = true;
  EXPECT_TRUE(d.okEnabled());
  EXPECT_EQ(d.accept().kind, SessionKind::UserDefined);
  // Though built with the read choice true, a Download dialog's accept reports it false.
  EXPECT_FALSE(d.accept().readUserDefined);
  d.currentChecked = true;
  EXPECT_EQ(d.accept().kind, SessionKind::Both);

  ComSettingsDialog plain(ComTemplate::Plain, SessionPurpose::Download, PortSettings{},
                          SessionKind::Both, false);
  EXPECT_TRUE(plain.okEnabled());
  // The Plain template enables OK and reports Current whatever kind it was built with, and it
  // drops the read choice even for a Read.
  EXPECT_EQ(plain.accept().kind, SessionKind::Current);
  ComSettingsDialog plainRead(ComTemplate::Plain, SessionPurpose::Read, PortSettings{},
                              SessionKind::Current, true);
  EXPECT_FALSE(plainRead.accept().readUserDefined);

  // A tool session's OK changes neither the kind nor the read choice.
  ComSettingsDialog tool(ComTemplate::WithSettingsType, SessionPurpose::Tool, PortSettings{},
                         SessionKind::Clock, true);
  EXPECT_EQ(tool.accept().kind, SessionKind::Clock);
  EXPECT_TRUE(tool.accept().readUserDefined);
}

TEST(ComDialog, LineOptionsFromText) {
  PortSettings s;
  std::string error;
  ASSERT_TRUE(lineSettingsFromText(9600, 7, "even", 2, "xonxoff", s, error));
  EXPECT_EQ(s.baud(), 9600);
  EXPECT_EQ(s.parity, Parity::Even);
  EXPECT_EQ(s.flow, FlowControl::XonXoff);
  // These are refused in turn: a baud rate not offered, 9 data bits, mark parity and rts flow
  // control.
  EXPECT_FALSE(lineSettingsFromText(14400, 8, "none", 1, "none", s, error));
  EXPECT_FALSE(lineSettingsFromText(9600, 9, "none", 1, "none", s, error));
  EXPECT_FALSE(lineSettingsFromText(9600, 8, "mark", 1, "none", s, error));
  EXPECT_FALSE(lineSettingsFromText(9600, 8, "none", 1, "rts", s, error));
  EXPECT_EQ(baudItems().size(), 9u);
  EXPECT_EQ(flowItems()[2], "Xon/Xoff");
}

}  // namespace
}  // namespace veltrix
