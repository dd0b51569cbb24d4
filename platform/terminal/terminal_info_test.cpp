/*
 * Checks the terminal rules in two ways: the plain functions with literal arguments, and
 * loadTerminalInfo against the terminfo entries installed on the machine. The loader reads the
 * environment afresh on each call, so a test sets TERM and then loads. EnvGuard objects put the
 * changed variables back afterwards. Apart from xterm-256color, which has to be installed, known
 * terminals without an entry are passed over.
 */
#include "platform/terminal/terminal_info.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

// linux gets its mouse through kmous alone, vt100 has neither kmous nor a matching name, and the
// second xterm row shows the opt-out winning.
TEST(TerminalInfo, MouseWhereTheTerminalSpeaksXtermMouse) {
  struct Case {
    const char* term;
    bool kmous, noMouse, want;
  };
  const Case cases[] = {
      {"xterm-256color", false, false, true}, {"screen", false, false, true},
      {"tmux-256color", false, false, true},  {"rxvt-unicode", false, false, true},
      {"linux", true, false, true},           {"vt100", false, false, false},
      {"xterm", false, true, false},          {"dumb", false, false, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(mouseSupported(c.term, c.kmous, c.noMouse), c.want) << c.term;
}

// Eight is the lowest count that passes, and NO_COLOR overrules even 256.
TEST(TerminalInfo, ColourNeedsEightColoursAndNoNoColor) {
  EXPECT_TRUE(colourSupported(8, false));
  EXPECT_TRUE(colourSupported(256, false));
  EXPECT_FALSE(colourSupported(2, false));
  EXPECT_FALSE(colourSupported(0, false));
  EXPECT_FALSE(colourSupported(256, true));
}

// "abc" fails as text, while -3 and 99999 parse but lie outside 0 to 5000. "0" has to stay 0 and
// not fall back to the default.
TEST(TerminalInfo, EscapeDelayFromEnvironment) {
  EXPECT_EQ(escapeDelayFrom(nullptr), 50);
  EXPECT_EQ(escapeDelayFrom(""), 50);
  EXPECT_EQ(escapeDelayFrom("25"), 25);
  EXPECT_EQ(escapeDelayFrom("0"), 0);
  EXPECT_EQ(escapeDelayFrom("abc"), 50);
  EXPECT_EQ(escapeDelayFrom("-3"), 50);
  EXPECT_EQ(escapeDelayFrom("99999"), 50);
}

// Puts an environment variable back when the test ends.
struct EnvGuard {
  std::string name, old;
  // Tells an unset variable from one set to nothing, so that each is put back as it was.
  bool had;
  explicit EnvGuard(const char* n) : name(n), had(std::getenv(n) != nullptr) {
    // Copied into a string, since a later setenv may invalidate the pointer getenv returned.
    if (had) old = std::getenv(n);
  }
  ~EnvGuard() {
    if (had) setenv(name.c_str(), old.c_str(), 1);
    else unsetenv(name.c_str());
  }
};

TEST(TerminalInfo, TerminfoOfKnownTerminals) {
  EnvGuard t("TERM"), nc("NO_COLOR"), nm("KOVAR_NOMOUSE");
  setenv("TERM", "xterm-256color", 1);
  unsetenv("NO_COLOR");
  unsetenv("KOVAR_NOMOUSE");
  TerminalInfo x = loadTerminalInfo();
  // Stops the test here when the entry is missing, as the checks below depend on it.
  ASSERT_TRUE(x.terminfoFound);
  EXPECT_TRUE(x.colour);
  EXPECT_TRUE(x.mouse);
  // Sixteen is the most the loader picks, even for an entry with 256 colours.
  EXPECT_EQ(x.writer.colours, WriterCaps::Colours::Sixteen);
  EXPECT_TRUE(x.writer.cursorShapes);
  EXPECT_FALSE(x.altScreenOn.empty());

  setenv("TERM", "linux", 1);
  TerminalInfo l = loadTerminalInfo();
  if (l.terminfoFound) {
    EXPECT_TRUE(l.linuxConsole);
    EXPECT_EQ(l.writer.colours, WriterCaps::Colours::Eight);
    EXPECT_FALSE(l.writer.cursorShapes);
    EXPECT_FALSE(l.modifyOtherKeys);
    // With cursorShapes false, blockCursor is taken from the entry's cvvis, which is where this
    // text comes from.
    EXPECT_NE(l.writer.blockCursor.find("?8c"), std::string::npos);
  }

  // Same terminal as at the start, so the loss of colour can come only from NO_COLOR.
  setenv("NO_COLOR", "1", 1);
  setenv("TERM", "xterm-256color", 1);
  EXPECT_FALSE(loadTerminalInfo().colour);
  EXPECT_EQ(loadTerminalInfo().writer.colours, WriterCaps::Colours::Mono);
  unsetenv("NO_COLOR");
}

// What the writer may use on each supported terminal, from its terminfo entry.
TEST(TerminalInfo, WriterCapabilitiesOfTheSupportedTerminals) {
  EnvGuard t("TERM"), tm("TMUX");
  // Run from inside tmux, the "screen" row would otherwise report backgroundErase as true and
  // fail.
  unsetenv("TMUX");
  struct Case {
    const char* term;
    // Expected values, in the order of the EXPECT lines in the loop.
    bool el, ech, rep, csr, scrollBy, bce;
  } cases[] = {
      {"xterm-256color", true, true, true, true, true, true},
      {"tmux-256color", true, false, false, true, true, true},  // tmux erases in the background
      {"screen", true, false, false, true, true, false},
      {"linux", true, true, false, true, false, true},
  };
  for (const Case& c : cases) {
    setenv("TERM", c.term, 1);
    TerminalInfo i = loadTerminalInfo();
    if (!i.terminfoFound) continue;
    // Adds the terminal's name to failures in the rest of this pass.
    SCOPED_TRACE(c.term);
    EXPECT_EQ(i.writer.eraseLine, c.el);
    EXPECT_EQ(i.writer.eraseChars, c.ech);
    EXPECT_EQ(i.writer.repeatChar, c.rep);
    EXPECT_EQ(i.writer.scrollRegion, c.csr);
    EXPECT_EQ(i.writer.scrollBy, c.scrollBy);
    EXPECT_EQ(i.writer.backgroundErase, c.bce);
  }
  // TMUX matters only for screen names: vt100 stays false even with it set.
  EXPECT_TRUE(backgroundErases("screen", false, true)) << "screen's entry inside tmux";
  EXPECT_FALSE(backgroundErases("screen", false, false));
  EXPECT_FALSE(backgroundErases("vt100", false, true));
}

TEST(TerminalInfo, Utf8UnlessTheLocaleNamesAnotherCodeSet) {
  EXPECT_TRUE(localeIsUtf8(nullptr, nullptr, nullptr));
  EXPECT_TRUE(localeIsUtf8(nullptr, nullptr, "C.UTF-8"));
  EXPECT_TRUE(localeIsUtf8(nullptr, nullptr, "en_US.utf8"));
  // Empty values are skipped like unset ones, so "C" from LANG decides.
  EXPECT_TRUE(localeIsUtf8("", "", "C"));
  EXPECT_FALSE(localeIsUtf8(nullptr, nullptr, "de_DE.ISO-8859-1"));
  EXPECT_FALSE(localeIsUtf8("en_US.ISO-8859-15", nullptr, "en_US.UTF-8"));  // LC_ALL wins
  // LC_CTYPE is looked at before LANG; "de_DE@euro" by itself would give false.
  EXPECT_TRUE(localeIsUtf8(nullptr, "en_GB.UTF-8", "de_DE@euro"));
}

// A terminal the writer cannot place the cursor on is refused with its TERM named.
TEST(TerminalInfo, TerminalsThatCannotShowTheProgramsAreNamed) {
  // Needed because the second half changes TERM and finally removes it.
  EnvGuard t("TERM");
  EXPECT_EQ(terminalUnusableReason("", false, ""),
            "the terminal cannot show this program (TERM is not set)");
  EXPECT_EQ(terminalUnusableReason("nosuch", false, ""),
            "the terminal cannot show this program (TERM=nosuch has no terminfo entry)");
  EXPECT_EQ(terminalUnusableReason("dumb", true, ""),
            "the terminal cannot show this program (TERM=dumb cannot move the cursor)");
  // This cursor move starts with ESC Y rather than ESC [, so having a cup is not enough.
  EXPECT_EQ(terminalUnusableReason("vt52", true, "\x1bY%p1%' '%+%c%p2%' '%+%c"),
            "the terminal cannot show this program (TERM=vt52 does not take ANSI cursor moves)");
  EXPECT_EQ(terminalUnusableReason("xterm", true, "\x1b[%i%p1%d;%p2%dH"), "");

  for (const char* term : {"xterm", "xterm-256color", "tmux-256color", "screen", "linux"}) {
    setenv("TERM", term, 1);
    TerminalInfo i = loadTerminalInfo();
    if (i.terminfoFound) {
      EXPECT_EQ(i.unusable, "") << term;
    }
  }
  setenv("TERM", "dumb", 1);
  TerminalInfo dumb = loadTerminalInfo();
  if (dumb.terminfoFound) {
    EXPECT_NE(dumb.unusable.find("TERM=dumb"), std::string::npos);
  }
  // Takes the path where setupterm fails, which must come back with a reason and not end the
  // process.
  setenv("TERM", "no-such-terminal-here", 1);
  EXPECT_NE(loadTerminalInfo().unusable.find("TERM=no-such-terminal-here has no terminfo entry"),
            std::string::npos);
  unsetenv("TERM");
  EXPECT_NE(loadTerminalInfo().unusable.find("TERM is not set"), std::string::npos);
}
