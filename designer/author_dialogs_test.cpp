/*
 * Drives both dialogs through a test bench: keys are queued on the backend first, then the dialog
 * is called and reads them until it ends. The checks look at the return value or stored name, the
 * messages said and the screen left behind. Each case builds its own Bench, so settings and
 * messages start fresh.
 */
#include "designer/author_dialogs.h"

#include "designer/test_support.h"
#include "platform/keys.h"

using namespace designer_test;

TEST(MaxFields, Answers) {
  struct Case {
    const char* typed;
    uint16_t end;
    int result;
    bool invalidSaid;
  } cases[] = {{"30", keys::Enter, 30, false},
               {"", keys::Esc, 25, false},
               {"50", keys::Enter, 50, false},
               {"1", keys::Enter, 1, false}};
  for (const Case& c : cases) {
    Bench b;
    b.backend.type(c.typed).key(c.end);
    EXPECT_EQ(askMaxFields(b.d, 25, 10, 5), c.result) << c.typed;
    EXPECT_EQ(b.saw("Invalid number"), c.invalidSaid) << c.typed;
  }
}

TEST(MaxFields, ZeroAndJunkAreInvalidAndEditedAgain) {
  for (const char* bad : {"0", "5x"}) {
    Bench b;
    // Enter on the bad text doesn't end the dialog, so Ctrl-Y must clear the field before 12 is
    // typed.
    b.backend.type(bad)
        .key(keys::Enter)
        .after(3000)
        .key(keys::ctrl('Y'))
        .type("12")
        .key(keys::Enter);
    EXPECT_EQ(askMaxFields(b.d, 25, 10, 5), 12) << bad;
    EXPECT_TRUE(b.saw("Invalid number")) << bad;
  }
}

TEST(MaxFields, TooLargeOnTheFirstPassIsEditedAgainSilently) {
  Bench b;
  b.backend.type("60")
      .key(keys::Enter)
      .after(3000)
      .key(keys::ctrl('Y'))
      .type("70")
      .key(keys::Enter);
  // Esc after 70 adds no second message, since the range check is passed over for Esc; the result
  // is the 25 given at the start.
  b.backend.after(3000).key(keys::Esc);
  EXPECT_EQ(askMaxFields(b.d, 25, 10, 5), 25);
  ASSERT_EQ(b.messages.size(), 1u);  // only the second pass says it
  EXPECT_EQ(b.messages[0], "Invalid number");
}

TEST(MaxFields, WindowGoesAndTheCursorComesBack) {
  Bench b;
  b.platform.screen.setCursor(7, 9);
  // Taken before the dialog opens, so the comparison covers the cells its window will lie on.
  std::vector<Cell> before = b.platform.screen.snapshot();
  b.backend.type("20").key(keys::Enter);
  askMaxFields(b.d, 25, 10, 5);
  EXPECT_EQ(b.platform.screen.snapshot(), before);
  EXPECT_EQ(b.platform.screen.cursorRow(), 7);
  EXPECT_EQ(b.platform.screen.cursorCol(), 9);
}

TEST(AuthorName, EnterTrimsEscKeepsPadded) {
  Bench b;
  b.d.settings.authorName = "SMITH";
  b.backend.key(keys::Esc);
  askAuthorName(b.d);
  EXPECT_EQ(b.d.settings.authorName.str(), "SMITH" + std::string(15, ' '));

  Bench c;
  c.d.settings.authorName = "SMITH";
  c.backend.key(keys::ctrl('Y')).type("  JONES  ").key(keys::Enter);
  askAuthorName(c.d);
  EXPECT_EQ(c.d.settings.authorName.str(), "JONES");
}

TEST(AuthorName, ANameOfTwentyCharactersStandsWhole) {
  Bench b;
  const std::string twenty = "Johanna Maria Smithe";
  ASSERT_EQ(twenty.size(), 20u);
  std::string shown;
  // The row is read between typing and Enter because the window is gone once askAuthorName
  // returns; 16 is the row the field is edited on.
  b.backend.key(keys::ctrl('Y')).type(twenty).call([&] { shown = rowText(b.platform.screen, 16); });
  b.backend.key(keys::Enter);
  askAuthorName(b.d);
  EXPECT_NE(shown.find("Author Name: " + twenty), std::string::npos) << shown;
  EXPECT_EQ(b.d.settings.authorName.str(), twenty);
}
