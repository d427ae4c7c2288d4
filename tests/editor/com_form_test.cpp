// The COM settings dialog's form: the settings-type group by template and purpose, OK's rules,
// the port field's list and typing, and what OK stores.
#include "editor/com_form.h"

#include <gtest/gtest.h>

#include "actions.h"

namespace veltrix::editor {
namespace {

using namespace test;

ComForm makeForm(ComTemplate tmpl, SessionPurpose purpose, SessionKind kind, bool readUser,
                 PortSettings settings = {}, std::vector<PortInfo> ports = {},
                 std::string demo = "sim:RX05") {
  return ComForm(tmpl, purpose, settings, kind, readUser, ports, demo,
                 [](const std::string&) { return std::string(); });
}

TEST(ComForm, SettingsTypeByTemplatePurposeAndKind) {
  struct Case {
    ComTemplate tmpl;
    SessionPurpose purpose;
    SessionKind kind;
    bool readUser;
    bool radios, boxes, enabled, currentBox, userBox, userRadio;
  } cases[] = {
      {ComTemplate::WithSettingsType, SessionPurpose::Read, SessionKind::Current, true, true, false,
       true, true, false, true},
      {ComTemplate::WithSettingsType, SessionPurpose::Read, SessionKind::Current, false, true,
       false, true, true, false, false},
      {ComTemplate::WithSettingsType, SessionPurpose::Download, SessionKind::UserDefined, false,
       false, true, true, false, true, false},
      {ComTemplate::WithSettingsType, SessionPurpose::Download, SessionKind::Both, false, false,
       true, true, true, true, false},
      {ComTemplate::WithSettingsType, SessionPurpose::Download, SessionKind::Clock, false, false,
       true, true, true, false, false},
      {ComTemplate::WithSettingsType, SessionPurpose::Tool, SessionKind::Clock, false, true, false,
       false, true, false, false},
  };
  int n = 0;
  for (const Case& c : cases) {
    ++n;
    ComForm f = makeForm(c.tmpl, c.purpose, c.kind, c.readUser);
    EXPECT_EQ(f.control("currentRadio").visible, c.radios) << "case " << n;
    EXPECT_EQ(f.control("userRadio").visible, c.radios) << "case " << n;
    EXPECT_EQ(f.control("currentBox").visible, c.boxes) << "case " << n;
    EXPECT_EQ(f.control("settingsType").enabled, c.enabled) << "case " << n;
    EXPECT_EQ(f.control("userRadio").enabled, c.enabled) << "case " << n;
    EXPECT_EQ(f.control("currentBox").checked, c.currentBox) << "case " << n;
    EXPECT_EQ(f.control("userBox").checked, c.userBox) << "case " << n;
    EXPECT_EQ(f.control("userRadio").checked, c.userRadio) << "case " << n;
    EXPECT_EQ(f.control("currentRadio").checked, !c.userRadio) << "case " << n;
  }
  // The plain template has no such controls at all; they read as unchecked.
  ComForm plain = makeForm(ComTemplate::Plain, SessionPurpose::Download, SessionKind::Both, true);
  EXPECT_FALSE(plain.has("settingsType"));
  EXPECT_FALSE(plain.has("currentBox"));
  EXPECT_EQ(plain.caption(), "COM Port Properties");
  EXPECT_TRUE(plain.okEnabled());
  ASSERT_TRUE(plain.accept());
  EXPECT_EQ(plain.choice().kind, SessionKind::Current);
  EXPECT_FALSE(plain.choice().readUserDefined);
}

TEST(ComForm, OkNeedsASettingsTypeAndStoresTheChoice) {
  struct Case {
    std::vector<Action> actions;
    bool ok;
    SessionKind kind;
  } cases[] = {
      {{}, true, SessionKind::Current},
      {{uncheck("currentBox")}, false, SessionKind::Current},
      {{uncheck("currentBox"), check("userBox")}, true, SessionKind::UserDefined},
      {{check("userBox")}, true, SessionKind::Both},
  };
  for (const Case& c : cases) {
    ComForm f = makeForm(ComTemplate::WithSettingsType, SessionPurpose::Download,
                         SessionKind::Current, true);
    ASSERT_TRUE(run(f, c.actions));
    EXPECT_EQ(f.okEnabled(), c.ok);
    EXPECT_EQ(f.accept(), c.ok);
    if (!c.ok) continue;
    EXPECT_EQ(f.choice().kind, c.kind);
    EXPECT_FALSE(f.choice().readUserDefined);  // a download clears the read choice
  }

  ComForm read =
      makeForm(ComTemplate::WithSettingsType, SessionPurpose::Read, SessionKind::Both, true);
  ASSERT_TRUE(run(read, {check("currentRadio")}));
  EXPECT_FALSE(read.control("userRadio").checked);
  ASSERT_TRUE(read.accept());
  EXPECT_FALSE(read.choice().readUserDefined);
  EXPECT_EQ(read.choice().kind, SessionKind::Both);  // a read leaves the download's kind

  // A tool session's OK changes neither the kind nor the read choice; its group takes no input.
  ComForm tool =
      makeForm(ComTemplate::WithSettingsType, SessionPurpose::Tool, SessionKind::Clock, true);
  EXPECT_FALSE(run(tool, {check("currentRadio")}));
  ASSERT_TRUE(tool.accept());
  EXPECT_EQ(tool.choice().kind, SessionKind::Clock);
  EXPECT_TRUE(tool.choice().readUserDefined);
}

TEST(ComForm, PortListTypingAndWhatOkStores) {
  const std::vector<PortInfo> ports = {{"/dev/ttyACM0", "Scanner"}, {"/dev/ttyS0", ""}};
  // The ports found, named by what is behind them, then the demo scanner; a new run starts on
  // the first.
  ComForm f =
      makeForm(ComTemplate::Plain, SessionPurpose::Tool, SessionKind::Current, false, {}, ports);
  EXPECT_EQ(itemTexts(f, "port"),
            (std::vector<std::string>{"Scanner  \u2014  /dev/ttyACM0", "/dev/ttyS0",
                                      "Demo scanner (simulated RX05)"}));
  EXPECT_EQ(f.control("port").text, "Scanner  \u2014  /dev/ttyACM0");
  EXPECT_EQ(f.chosenPort(), "/dev/ttyACM0");

  // A COM number is clamped while typed and names the serial port; a path is taken as typed.
  struct Case {
    std::string typed, shown, port;
  } typed[] = {{"300", "255", "/dev/ttyS254"},
               {"0", "1", "/dev/ttyS0"},
               {"3", "3", "/dev/ttyS2"},
               {"/dev/rfcomm0", "/dev/rfcomm0", "/dev/rfcomm0"},
               {"/dev/ttyS0", "/dev/ttyS0", "/dev/ttyS0"},
               {"tcp:host:4001", "tcp:host:4001", "tcp:host:4001"}};
  for (const Case& c : typed) {
    ASSERT_TRUE(run(f, {type("port", c.typed)}));
    EXPECT_EQ(f.control("port").text, c.shown) << c.typed;
    EXPECT_EQ(f.chosenPort(), c.port) << c.typed;
  }
  ASSERT_TRUE(run(f, {pick("port", "Demo scanner (simulated RX05)"), pick("baud", "9600"),
                      pick("dataBits", "7"), pick("parity", "Odd"), pick("stopBits", "2 Stop Bits"),
                      pick("flow", "Hardware")}));
  ASSERT_TRUE(f.accept());
  const PortSettings& s = f.settings();
  EXPECT_EQ(s.port, "sim:RX05");
  EXPECT_EQ(s.baud(), 9600);
  EXPECT_EQ(s.dataBits, 7);
  EXPECT_EQ(s.parity, Parity::Odd);
  EXPECT_EQ(s.stopBits, 2);
  EXPECT_EQ(s.flow, FlowControl::Hardware);

  // The next run shows what was stored; a demo scanner chosen last stands for the demo scanner
  // of the model selected now, and a port no longer listed shows as typed.
  ComForm again = makeForm(ComTemplate::Plain, SessionPurpose::Tool, SessionKind::Current, false, s,
                           ports, "sim:RX07");
  EXPECT_EQ(again.chosenPort(), "sim:RX07");
  EXPECT_EQ(selectedText(again, "parity"), "Odd");
  EXPECT_EQ(selectedText(again, "stopBits"), "2 Stop Bits");
  PortSettings gone = s;
  gone.port = "/dev/ttyUSB9";
  ComForm typedLast =
      makeForm(ComTemplate::Plain, SessionPurpose::Tool, SessionKind::Current, false, gone, ports);
  EXPECT_EQ(typedLast.control("port").text, "/dev/ttyUSB9");
  EXPECT_EQ(typedLast.control("port").selection, -1);
  // No port found and no simulator: an empty field, which OK stores as it is.
  ComForm none =
      makeForm(ComTemplate::Plain, SessionPurpose::Tool, SessionKind::Current, false, {}, {}, "");
  EXPECT_EQ(none.control("port").text, "");
  EXPECT_EQ(none.chosenPort(), "");
}

TEST(ComForm, AccessHintFollowsThePort) {
  std::vector<std::string> asked;
  ComForm f(ComTemplate::Plain, SessionPurpose::Tool, {}, SessionKind::Current, false,
            {{"/dev/ttyACM0", "Scanner"}}, "sim:RX05", [&](const std::string& port) {
              asked.push_back(port);
              return port == "/dev/ttyACM0" ? std::string("add yourself to dialout")
                                            : std::string();
            });
  EXPECT_TRUE(f.control("accessHint").visible);
  EXPECT_EQ(f.control("accessHint").caption, "add yourself to dialout");
  EXPECT_EQ(f.setText("port", "5"), (std::vector<std::string>{"port", "accessHint"}));
  EXPECT_FALSE(f.control("accessHint").visible);
  EXPECT_EQ(asked.back(), "/dev/ttyS4");
  f.selectText("port", "Scanner  \u2014  /dev/ttyACM0");
  EXPECT_TRUE(f.control("accessHint").visible);
  // Only a serial device is checked.
  EXPECT_EQ(portAccessHint("tcp:localhost:4001"), "");
  EXPECT_EQ(portAccessHint("sim:RX05"), "");
}

}  // namespace
}  // namespace veltrix::editor
