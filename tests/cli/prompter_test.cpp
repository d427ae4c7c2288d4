// The command line's answer policy and a fleet port's text line, without a scanner.
#include <gtest/gtest.h>

#include "cli/port_args.h"
#include "cli/port_lines.h"
#include "support/support.h"

namespace veltrix::cli {
namespace {

// Unattended: yes exactly as many times as allowed, in each question's own words, then no, and
// every message and answer kept for the port's summary.
TEST(PolicyPrompter, UnattendedSaysYesOnlyAsOftenAsAllowed) {
  struct Row {
    Buttons buttons;
    Answer yes, no;
  } rows[] = {{Buttons::YesNo, Answer::Yes, Answer::No},
              {Buttons::RetryCancel, Answer::Retry, Answer::Cancel},
              {Buttons::OkCancel, Answer::Ok, Answer::Cancel}};
  for (const Row& r : rows)
    for (int allowed : {0, 2}) {
      PolicyPrompter p(allowed);
      p.message("Error", "no answer", Icon::Error);
      for (int i = 0; i < allowed + 2; ++i)
        EXPECT_EQ(p.ask("Retry", "again?", r.buttons, Icon::Question), i < allowed ? r.yes : r.no)
            << "question " << i + 1 << " of " << allowed << " allowed";
      ASSERT_EQ(p.messages.size(), static_cast<std::size_t>(allowed + 3));
      EXPECT_EQ(p.messages.front(), "Error: no answer");
      if (allowed > 0) {
        EXPECT_EQ(p.messages[1], "Retry: again? [yes]");
      }
      EXPECT_EQ(p.messages.back(), "Retry: again? [no]");
    }
}

// Attended: the person (here a script) answers; only their yes answers count against the limit,
// and any other answer is theirs unchanged.
TEST(PolicyPrompter, AttendedLimitsOnlyThePersonsYes) {
  test::ScriptedPrompter person;
  person.answers = {Answer::Yes, Answer::No, Answer::Yes, Answer::Cancel, Answer::Yes};
  PolicyPrompter p(2, &person);
  p.message("Warning", "passed on", Icon::Warning);
  const Answer expected[] = {Answer::Yes, Answer::No, Answer::Yes, Answer::Cancel, Answer::No};
  for (Answer want : expected)
    EXPECT_EQ(p.ask("Error", "retry?", Buttons::YesNoCancel, Icon::Question), want);
  EXPECT_EQ(person.shown.size(), 6u) << "every message and question reached the person";
  EXPECT_EQ(person.texts().front(), "passed on");
  EXPECT_TRUE(p.messages.empty()) << "the person saw them; nothing kept twice";
}

TEST(PortLines, ProgressShowsTextAndPercentAndCountsOnlyChanges) {
  PortLines lines(2);
  PortLineProgress progress(lines, 1, "sim:RX05  ");
  progress.setRange(10, 30);
  progress.setText("Downloading...");
  progress.setPosition(20);
  EXPECT_EQ(lines.snapshot(), (std::vector<std::string>{"", "sim:RX05  Downloading... 50%"}));
  const unsigned seen = lines.generation();
  progress.setPosition(20);
  lines.set(1, "sim:RX05  Downloading... 50%");
  EXPECT_EQ(lines.generation(), seen) << "nothing changed, nothing to repaint";
  progress.setPosition(99);
  EXPECT_EQ(lines.snapshot()[1], "sim:RX05  Downloading... 100%") << "clamped";
  EXPECT_GT(lines.generation(), seen);
}

}  // namespace
}  // namespace veltrix::cli
