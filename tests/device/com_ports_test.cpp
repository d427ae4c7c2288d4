// The COM settings choices as the GUI's dialog and the CLI's line options share them.
#include <gtest/gtest.h>

#include "device/ports.h"

namespace veltrix {
namespace {

// Uses the same model rule as the dialog's test, plus the name of each template.
TEST(ComPorts, TemplateByModel) {
  for (int model = 1; model <= 21; ++model) {
    const bool plain = model == 2 || model == 3 || model == 4 || model == 15;
    EXPECT_EQ(comTemplateFor(model) == ComTemplate::Plain, plain) << model;
  }
  EXPECT_STREQ(comTemplateName(ComTemplate::WithSettingsType), "ComSettingDlg1");
  EXPECT_STREQ(comTemplateName(ComTemplate::Plain), "ComSettingDlg");
}

TEST(ComPorts, LineOptionsFromText) {
  PortSettings s;
  // Set first so the test can show that the line options leave the port as it was.
  s.port = "/dev/ttyUSB0";
  ASSERT_TRUE(lineSettingsFromText(9600, 7, "even", 2, "xonxoff", s));
  EXPECT_EQ(s.baud(), 9600);
  EXPECT_EQ(s.dataBits, 7);
  EXPECT_EQ(s.stopBits, 2);
  EXPECT_EQ(s.parity, Parity::Even);
  EXPECT_EQ(s.flow, FlowControl::XonXoff);
  EXPECT_EQ(s.port, "/dev/ttyUSB0");
  struct Case {
    int baud, dataBits;
    const char* parity;
    int stopBits;
    const char* flow;
    const char* message;
  } refused[] = {
      {14400, 8, "none", 1, "none",
       "baud rate 14400 is not offered (115200, 57600, 38400, 19200, 9600, 4800, 2400, 1200, "
       "600)"},
      {9600, 9, "none", 1, "none", "data bits must be 7 or 8"},
      {9600, 8, "none", 3, "none", "stop bits must be 1 or 2"},
      {9600, 8, "mark", 1, "none", "parity must be none, even or odd"},
      {9600, 8, "none", 1, "rts", "flow control must be none, hardware or xonxoff"},
  };
  for (const Case& c : refused) {
    // s still holds the 9600, 7-bit, even settings from above, so a refusal that wrote any option
    // before failing would show here.
    const PortSettings before = s;
    const Status st = lineSettingsFromText(c.baud, c.dataBits, c.parity, c.stopBits, c.flow, s);
    EXPECT_FALSE(st) << c.message;
    // The refusal's message must match word for word, including the list of offered rates.
    EXPECT_EQ(st.message, c.message);
    // A refused option changes nothing, not even the options before it.
    EXPECT_EQ(s.baudIndex, before.baudIndex) << c.message;
    EXPECT_EQ(s.dataBits, before.dataBits) << c.message;
    EXPECT_EQ(s.parity, before.parity) << c.message;
  }
  // Nine baud rates are offered, and flow item 2 reads Xon/Xoff.
  EXPECT_EQ(baudItems().size(), 9u);
  EXPECT_EQ(flowItems()[2], "Xon/Xoff");
}

TEST(ComPorts, ComNumbersClampAndNameTheSerialPort) {
  // Numeric text clamps into 1..255: 300 and an overflowing number give 255, 0 and -4 give 1, and
  // a leading zero is dropped. Text that is not a number, an empty string or a lone minus comes
  // back unchanged.
  const std::pair<const char*, const char*> typed[] = {{"300", "255"},
                                                       {"0", "1"},
                                                       {"-4", "1"},
                                                       {"12", "12"},
                                                       {"012", "12"},
                                                       {"99999999999999999999", "255"},
                                                       {"/dev/ttyUSB0", "/dev/ttyUSB0"},
                                                       {"", ""},
                                                       {"-", "-"}};
  for (const auto& [in, out] : typed) EXPECT_EQ(clampPortNumber(in), out) << in;
  // A number N, after the same clamp and with its spaces trimmed, names /dev/ttyS(N-1), so 300
  // gives ttyS254; other text is only trimmed.
  const std::pair<const char*, const char*> ports[] = {{"3", "/dev/ttyS2"},
                                                       {"300", "/dev/ttyS254"},
                                                       {"1", "/dev/ttyS0"},
                                                       {" 7 ", "/dev/ttyS6"},
                                                       {" /dev/rfcomm0 ", "/dev/rfcomm0"},
                                                       {"sim:RX05", "sim:RX05"}};
  for (const auto& [in, out] : ports) EXPECT_EQ(portFromText(in), out) << in;
}

}  // namespace
}  // namespace veltrix
