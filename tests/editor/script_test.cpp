// Assignments run on the sheet's view-models: (model, assignments) -> the bytes written, and
// every way the sheet refuses one.
#include "editor/script.h"

#include <gtest/gtest.h>

#include "editor/sheet.h"
#include "model/values.h"
#include "support/support.h"

namespace veltrix::editor {
namespace {

// Each text goes through parseAssignment; a text that fails to parse is reported as a test
// failure, but its Assignment is still pushed, so the case runs on with whatever the parser left
// in it.
std::vector<Assignment> parse(const std::vector<std::string>& texts) {
  std::vector<Assignment> out;
  for (const auto& t : texts) {
    Assignment a;
    EXPECT_TRUE(parseAssignment(t, a).ok()) << t;
    out.push_back(a);
  }
  return out;
}

// A document with only its model selected; the expected documents are built the same way, so every
// byte a case does not name must equal the byte of such a fresh document.
Document factory(int model) {
  Document d;
  d.selectModel(model);
  return d;
}

// A field and the value it must read back after the run; the same value is also set into the
// expected document.
struct Expect {
  Field field;
  unsigned value;
};

// Each case runs its assignments on a fresh document, checks the named fields, then compares the
// whole block with a fresh document carrying only those values, so any stray write shows up as a
// differing byte.
TEST(Script, AssignmentsWriteWhatTheSheetWrites) {
  struct Case {
    int model;
    std::vector<std::string> assignments;
    std::vector<Expect> expect;
  } cases[] = {
      // Combo items by text (any case, with a trailing ':') or by position.
      {5, {"Scanner/Beeper Volume:=min"}, {{field::kBeeperVolume, 1}}},
      {5, {"scanner/&Beeper Volume=#3 "}, {{field::kBeeperVolume, 2}}},
      // Model gating: RX02 lists the volume as Disable/Enable.
      {2, {"Scanner/Beeper Volume=Disable"}, {{field::kBeeperVolume, 0}}},
      // Enabling between controls: Detection Level opens once Detection by is Motion.
      {3,
       {"Scanner/Detection by=Motion", "Scanner/Detection Level=5"},
       {{field::kAutoSenseDetectBy, 1}, {field::kAutoSenseDetectionLevel, 5}}},
      // Captionless controls by the label beside them; the LED duration shares its caption with
      // the checkbox and takes the number.
      {5, {"Scanner/Good Read LED=20"}, {{field::kGoodReadLedDuration, 20}}},
      {5,
       {"Scanner/Good Read LED=20", "Scanner/Good Read LED=off"},
       {{field::kGoodReadLedDuration, 20}, {field::kGoodReadLed, 0}}},
      // RX07 in Continuous mode hides the "Auto Power Off :" label, not the minutes beside it.
      {7,
       {"Scanner/Scanning Mode=Continuous", "Scanner/Auto Power Off Ignore Scan Mode=on",
        "Scanner/Auto Power Off=30"},
       {{field::kScanningMode, 1},
        {field::kAutoPowerOffIgnoreScanningMode, 1},
        {field::kAutoPowerOff, 30}}},
      // A dialog by its button and by its title: one opening, closed with OK.
      {12,
       {"Scanner/More/Good Read Vibrator=on", "Scanner/Scanner Setting/Vibrator for Good Read=50"},
       {{field::kGoodReadVibrator, 1}, {field::kVibratorDuration, 50}}},
      // Key-code fields through the grid editor; of the two PIN fields, the one shown.
      {7, {"Interface/PIN Code=31323334"}, {{bits(field::kPinCode.at, 0, 7), 0x31}}},
      // A checkbox that opens its dialog goes through a click, as the user's does: unchecking
      // GS1 DataBar clears both of its bits at once.
      {5, {"Symbology/GS1 DataBar=off"}, {{field::kEnableDataBar, 0}}},
      {5, {"Symbology/Code 39=off"}, {{field::kEnableCode39, 0}}},
      // Stable names work too.
      {5,
       {"Scanner/beeperVolume=Med", "Interface/laptop=1"},
       {{field::kBeeperVolume, 2}, {field::kLaptopSupport, 1}}},
  };
  // Counts from 1, so messages and the special case below name cases by their place in the list.
  int n = 0;
  for (const auto& c : cases) {
    ++n;
    Document doc = factory(c.model);
    veltrix::test::ScriptedPrompter prompter;
    const auto r = runScript(doc, parse(c.assignments), prompter);
    ASSERT_TRUE(r.ok()) << "case " << n << ": " << r.message;
    Document expected = factory(c.model);
    for (const auto& e : c.expect) {
      EXPECT_EQ(doc.block.get(e.field), e.value) << "case " << n;
      expected.block.set(e.field, e.value);
    }
    // The ninth case assigns the PIN Code; its Expect names only the first byte (0x31), so the
    // expected block takes the whole text "1234" over the field's length before the byte
    // comparison.
    if (n == 9) expected.block.setText(field::kPinCode.at, field::kPinCode.length, "1234");
    // Every byte up to the model's block length is compared, each failure naming its byte index.
    for (int i = 0; i < doc.blockLength(); ++i)
      EXPECT_EQ(doc.block[static_cast<std::size_t>(i)], expected.block[static_cast<std::size_t>(i)])
          << "case " << n << ": byte " << i;
    // A run that writes values must leave the document marked as modified.
    EXPECT_TRUE(doc.modified) << "case " << n;
  }
}

// Reset, clicked in the middle of a run, takes effect at once. The volume set to Min and the
// time-out set to 99 before it read back as 3 and 10, while the frequency set after it still lands
// as 0.
TEST(Script, ResetWritesTheFactoryValuesAtOnce) {
  Document doc = factory(5);
  veltrix::test::ScriptedPrompter prompter;
  auto r = runScript(doc,
                     parse({"Scanner/Beeper Volume=Min", "Scanner/Scanning Timeout=99",
                            "Scanner/Reset=click", "Scanner/Good Read Beep Freq=8 KHz"}),
                     prompter);
  ASSERT_TRUE(r.ok()) << r.message;
  EXPECT_EQ(doc.block.get(field::kBeeperVolume), 3u);
  EXPECT_EQ(doc.block.get(field::kScanningTimeout), 10u);
  EXPECT_EQ(doc.block.get(field::kBeepFrequency), 0u);
}

// Each refusal must carry its status and a message containing the expected text, and must leave
// the block and the modified flag as they were, even where earlier assignments in the same run
// were accepted (the Multicode case changes the mode before Modify fails).
TEST(Script, RefusalsNameTheControlAndTheReasonAndWriteNothing) {
  struct Case {
    int model;
    std::vector<std::string> assignments;
    ScriptStatus status;
    std::string message;
  } cases[] = {
      {5, {"Scaner/Beeper Volume=Min"}, ScriptStatus::Usage, "no page \"Scaner\" on RX05"},
      {5, {"Scanner/Beeper Volum=Min"}, ScriptStatus::Usage, "nearest: \"Beeper Volume\""},
      {5, {"Scanner/Beeper Volume=Disable"}, ScriptStatus::Usage, "no item \"Disable\" on RX05"},
      {5, {"Scanner/Beeper Volume=#9"}, ScriptStatus::Usage, "no item #9 (1 to 4)"},
      {5, {"Scanner/Mor/Good Read Vibrator=on"}, ScriptStatus::Usage, "no dialog \"Mor\""},
      {5,
       {"Scanner/Aiming Timeout=3"},
       ScriptStatus::Failed,
       "Scanner/Aiming Timeout is disabled on RX05 while Scanning Mode is Laser"},
      {3,
       {"Scanner/Detection Level=3"},
       ScriptStatus::Failed,
       "Scanner/Detection Level is disabled on RX03 while Detection by is Barcode"},
      {3,
       {"Scanner/Auto Sense=off", "Scanner/Detection Level=3"},
       ScriptStatus::Failed,
       "disabled on RX03 while Auto Sense is off and Detection by is Barcode"},
      {5,
       {"Scanner/CCD Always Active=on"},
       ScriptStatus::Failed,
       "Scanner/CCD Always Active is disabled on RX05 (not offered on this model)"},
      {5,
       {"Scanner/Pager Beep Duration=3"},
       ScriptStatus::Failed,
       "Scanner/Pager Beep Duration is hidden on RX05"},
      {5,
       {"Scanner/More/Good Read Vibrator=on"},
       ScriptStatus::Failed,
       "Scanner/More is disabled on RX05"},
      {5,
       {"Scanner/Scanning Mode=Aiming", "Scanner/Aiming Timeout=16"},
       ScriptStatus::Failed,
       "Scanner/Aiming Timeout takes 1 to 15 on RX05; 16 is out of range"},
      {5, {"Scanner/Scanning Timeout=ten"}, ScriptStatus::Usage, "is not a decimal number"},
      {5, {"Scanner/Read Negative Barcode=maybe"}, ScriptStatus::Usage, "is not on or off"},
      {5,
       {"Interface/Authentication=on"},
       ScriptStatus::Usage,
       "ambiguous: \"Authentication\" (authHid), \"Authentication\" (authSpp)"},
      {5, {"Scanner/Reset=yes"}, ScriptStatus::Usage, "its value is click"},
      {11,
       {"Interface/Set Primary Interface=off"},
       ScriptStatus::Failed,
       "switched off only by choosing another"},
      // A dialog that refuses OK stops the run with its message.
      {7,
       {"Interface/Scanner Interface=Bluetooth SPP Master",
        "Interface/MAC Address of Remote Device=41 42"},
       ScriptStatus::Failed,
       "MAC address requires 12 characters !"},
      // An action the sheet answers with an error message did not happen: the run stops there.
      {5,
       {"Scanner/Scanning Mode=Multicode", "Scanner/Multicode/Left=40", "Scanner/Multicode/Top=40",
        "Scanner/Multicode/Right=80", "Scanner/Multicode/Bottom=80",
        "Scanner/Multicode/Modify=click", "Scanner/Multicode/Left=10", "Scanner/Multicode/Top=10",
        "Scanner/Multicode/Right=50", "Scanner/Multicode/Bottom=50",
        "Scanner/Multicode/Modify=click"},
       ScriptStatus::Failed,
       "Scanner/Multicode/Modify=click: This setting of region overlaid with <1> item"},
      {5,
       std::vector<std::string>(13, "Format Editing/Configure#1/Transmission Sequence/Pause=click"),
       ScriptStatus::Failed, "Transmission Sequence/Pause=click: Too many fields !!!"},
      // A dialog behind a disabled button, named by its title, is refused as its button is.
      {5,
       {"Symbology/Italian Pharmacode Parameters/Transmit Check Digit=off"},
       ScriptStatus::Failed,
       "Symbology/Italian Pharmacode Parameters is disabled on RX05 (not offered on this model)"},
      {1,
       {"Symbology/Code 93 Parameters/Transmit Check Digit=on"},
       ScriptStatus::Failed,
       "Symbology/Code 93 Parameters is disabled on RX01"},
      {5,
       {"Symbology/2D Symbology/Data Matrix=off",
        "Symbology/2D Symbology/Data Matrix Parameters/Mirror Image=on"},
       ScriptStatus::Failed,
       "2D Symbology/Data Matrix Parameters is disabled on RX05 while Data Matrix is off"},
      {1,
       {"Format Editing/Configure#1/Field Settings/Number of Fields=3",
        "Format Editing/Configure#1/Field Settings/Field3 Parameters/Length=5"},
       ScriptStatus::Failed,
       "Field Settings/Field3 Parameters is disabled on RX01 while Number of Fields is"},
      {5, {"Scanner"}, ScriptStatus::Usage, "names no control"},
      // Refused for its length before it is matched against any caption (a megabyte took
      // seconds); a path as long as allowed is still looked up.
      {5,
       {"Scanner/" + std::string(1 << 20, 'a') + "=on"},
       ScriptStatus::Usage,
       "a path of 1048584 characters is longer than any control's (at most 300)"},
      {5, {"Scanner/" + std::string(292, 'a') + "=on"}, ScriptStatus::Usage, "no control \"aaa"},
      {5,
       {"Output Seq./Multi-Barcode Output Sequence=#2", "Output Seq./Code Type=#3"},
       ScriptStatus::Usage,
       "Output Seq./Code Type is ambiguous: \"Code Type\" (codeType1)"},
  };
  int n = 0;
  for (const auto& c : cases) {
    ++n;
    Document doc = factory(c.model);
    // Snapshot taken before the run, compared byte for byte afterwards.
    const SettingsBlock before = doc.block;
    veltrix::test::ScriptedPrompter prompter;
    std::vector<Assignment> list;
    for (const auto& t : c.assignments) {
      Assignment a;
      // Assignments are built here by hand rather than with parseAssignment, so texts the parser
      // might refuse still reach runScript. "Scanner" has no '=', so its path is the whole text
      // and its value is empty, which runScript answers with "names no control".
      a.path = t.substr(0, t.find('='));
      a.value = t.find('=') == std::string::npos ? "" : t.substr(t.find('=') + 1);
      list.push_back(a);
    }
    const auto r = runScript(doc, list, prompter);
    EXPECT_EQ(r.status, c.status) << "case " << n << ": " << r.message;
    // Only a substring is required, so a message may add context such as the full path or the
    // model around the expected text.
    EXPECT_NE(r.message.find(c.message), std::string::npos) << "case " << n << ": " << r.message;
    EXPECT_EQ(doc.block, before) << "case " << n << ": an error writes nothing";
    EXPECT_FALSE(doc.modified) << "case " << n;
  }
}

// A backslash before '/' keeps the slash inside one path segment. matchKey trims spaces and drops
// '&', a trailing " :" and "...", then lowercases, so "Detection &Level :" and "detection level"
// match.
TEST(Script, PathsAndRecipes) {
  EXPECT_EQ(splitPath("Interface/ACK\\/NAK Error Beep"),
            (std::vector<std::string>{"Interface", "ACK/NAK Error Beep"}));
  EXPECT_EQ(matchKey("  &More... "), "more");
  EXPECT_EQ(matchKey("Detection &Level :"), "detection level");
  std::vector<Assignment> list;
  // Lines starting with '#' and blank lines are skipped, and spaces around '=' and at line start
  // are trimmed. Each Assignment's origin is the file name plus its 1-based line number, so the
  // fourth line gives "r.txt:4".
  ASSERT_TRUE(
      parseRecipe("# beeper\n\nScanner/Beeper Volume = Min\n  Interface/Laptop Support=on\n",
                  "r.txt", list)
          .ok());
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].path, "Scanner/Beeper Volume");
  EXPECT_EQ(list[0].value, "Min");
  EXPECT_EQ(list[1].origin, "r.txt:4");
  // A recipe line without '=' is a Usage error whose message names the file and line.
  const auto bad = parseRecipe("Scanner/Beeper Volume\n", "r.txt", list);
  EXPECT_EQ(bad.status, ScriptStatus::Usage);
  EXPECT_NE(bad.message.find("r.txt:1"), std::string::npos) << bad.message;
}

// What the user typed comes back in a message with its control characters escaped (a recipe
// line must not drive the terminal) and cut after 200 characters.
TEST(Script, MessagesQuoteTheInputSafelyAndShortly) {
  // A string of control characters; each must come back in a message as escaped text, never as raw
  // bytes.
  const std::string esc = "\x1b]0;owned\x07\x1b[2J";
  // 100000 characters, to check that the quoted value is cut to 200 characters followed by an
  // ellipsis.
  const std::string huge(100000, 'x');
  const struct {
    std::string path, value, inMessage;
  } cases[] = {
      {"Scanner/Beeper Volume", esc, "\\x1b]0;owned\\x07\\x1b[2J"},
      {"Scanner/" + esc, "on", "no control \"\\x1b]0;owned"},
      {esc + "/Beeper Volume", "on", "no page \"\\x1b]0;owned"},
      {"Scanner/Beeper Volume", huge, std::string(200, 'x') + "\u2026\""},
      {"Scanner/Beeper Volume", "Min\r\nfake line", "Min\\r\\nfake line"},
  };
  for (const auto& c : cases) {
    Document doc = factory(5);
    Assignment a{c.path, c.value, "recipe:1"};
    veltrix::test::ScriptedPrompter prompter;
    const auto r = runScript(doc, {a}, prompter);
    EXPECT_FALSE(r.ok());
    EXPECT_NE(r.message.find(c.inMessage), std::string::npos) << r.message.substr(0, 400);
    // No raw ESC, BEL, CR or LF may appear anywhere in a message, whether the input was in the
    // path, in the page name or in the value.
    EXPECT_EQ(r.message.find_first_of("\x1b\x07\r\n"), std::string::npos)
        << r.message.substr(0, 400);
    // Even the 100000-character value keeps the whole message under 1000 bytes.
    EXPECT_LT(r.message.size(), 1000u);
  }
  Assignment a;
  // parseAssignment quotes its input the same way. The cut counts input characters, not escaped
  // ones: the esc.size() raw characters plus 200 - esc.size() x's make 200, then the ellipsis.
  const auto bad = parseAssignment(esc + huge, a);
  EXPECT_NE(bad.message.find("\\x1b]0;owned\\x07\\x1b[2J" + std::string(200 - esc.size(), 'x') +
                             "\u2026"),
            std::string::npos)
      << bad.message.substr(0, 400);
  EXPECT_LT(bad.message.size(), 1000u);
}

// For each listed model, every control that is visible, enabled and not a button or radio is
// assigned its own listed value at its listed path on a copy of the document, and the run must
// succeed. Combos listed without a value are skipped.
TEST(Script, ListingNamesEveryControlByAPathThatFindsIt) {
  for (int model : {2, 5, 7, 12}) {
    Document doc = factory(model);
    std::vector<ListedPage> pages;
    ASSERT_TRUE(listSettings(doc, "", pages).ok());
    ASSERT_GE(pages.size(), 2u);
    int dialogControls = 0;
    for (const auto& p : pages)
      for (const auto& c : p.controls) {
        // A path of more than two segments is page/dialog/control, so this counts the controls
        // listed inside dialogs.
        if (splitPath(c.path).size() > 2) ++dialogControls;
        if (!c.visible || !c.enabled || c.kind == "button" || c.kind == "radio") continue;
        if (c.kind == "combo" && c.value.empty()) continue;
        // Assigning the listed value to the listed path is accepted and changes nothing.
        Document copy = doc;
        veltrix::test::ScriptedPrompter prompter;
        Assignment a{c.path, c.value, {}};
        const auto r = runScript(copy, {a}, prompter);
        EXPECT_TRUE(r.ok()) << "RX" << model << " " << c.path << ": " << r.message;
      }
    // Only RX12 is required to list dialog controls, those of the vibrator dialog under More.
    if (model == 12) {
      EXPECT_GT(dialogControls, 0) << "the vibrator dialog is listed under More";
    }
  }
  Document doc = factory(5);
  std::vector<ListedPage> pages;
  // With the filter "interface:" exactly one page is listed, the one captioned Interface.
  ASSERT_TRUE(listSettings(doc, "interface:", pages).ok());
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0].caption, "Interface");
}

// Round trip: run the assignments, turn the changed document into a recipe with changedRecipe,
// parse that text, replay it on a fresh document, and require the same block.
TEST(Script, ChangedRecipeReproducesTheFile) {
  struct Case {
    int model;
    std::vector<std::string> assignments;
  } cases[] = {
      {5,
       {"Scanner/Good Read LED=20", "Scanner/Good Read LED=off", "Scanner/Beeper Volume=Min",
        "Interface/Keyboard Type=#3"}},
      {3,
       {"Scanner/Detection by=Motion", "Scanner/Detection Level=6", "Scanner/Centering Window=on",
        "Scanner/Left Half=Left 30%"}},
      {13,
       {"Scanner/More/Good Read Vibrator=on", "Scanner/More/Vibrator for Good Read=7",
        "Scanner/Scanning Mode=Aiming", "Scanner/Aiming Timeout=9"}},
      // Pages built since: key codes in a dialog of the Code ID page, the output sequence.
      {5,
       {"Code Length/Code 39=on", "Code ID/Code 39=41", "Code ID/1D - Code ID/Code 11=42 43",
        "Code ID/1D More/Trioptic Code 39=44", "Output Seq./Multi-Barcode Output Sequence=#2",
        "Output Seq./Code Type#1=#3", "Output Seq./Code Length#1=12"}},
      {7,
       {"Interface/Scanner Interface=Bluetooth SPP Slave", "Interface/PIN Code=35 36",
        "Interface/Hardware Flow Control=on"}},
  };
  int n = 0;
  for (const auto& c : cases) {
    ++n;
    Document edited = factory(c.model);
    veltrix::test::ScriptedPrompter prompter;
    const auto first = runScript(edited, parse(c.assignments), prompter);
    ASSERT_TRUE(first.ok()) << "case " << n << ": " << first.message;
    std::vector<std::string> recipe;
    ASSERT_TRUE(changedRecipe(edited, recipe).ok());
    std::string text;
    for (const auto& line : recipe) text += line + "\n";
    std::vector<Assignment> list;
    ASSERT_TRUE(parseRecipe(text, "changed", list).ok());
    Document again = factory(c.model);
    const auto r = runScript(again, list, prompter);
    ASSERT_TRUE(r.ok()) << "case " << n << ": " << r.message << "\n" << text;
    // Only the final bytes must match. The first case, for instance, sets the LED duration to 20
    // and then turns the LED off, and the recipe need not repeat those steps in that order.
    EXPECT_EQ(again.block, edited.block) << "case " << n << "\n" << text;
    // The generated recipe text must not contain the "# not reachable" marker.
    EXPECT_EQ(text.find("# not reachable"), std::string::npos) << text;
  }
}

}  // namespace
}  // namespace veltrix::editor
