// The WordStar commands beyond the DOS key table, each checked by the bytes of the saved file.
#include <gtest/gtest.h>

#include "editor/tavire_test_run.h"
#include "platform/keys.h"

namespace {

using keys::ctrl;
// The first keys of the two-key commands, such as ^K^B and ^Q^F.
constexpr uint16_t K = keys::ctrl('K'), Q = keys::ctrl('Q');

// One scripted session: the file, the keys, and what the file holds afterwards.
struct Session {
  TavireRun t;
  std::string name = "T.TXT";
  // The file is written before the run, so the editor opens it as an existing one.
  explicit Session(const std::string& content) { writeFile(t.path(name), content); }
  Session& keys(std::initializer_list<uint16_t> k) {
    t.keys(k);
    return *this;
  }
  Session& type(const std::string& s) {
    t.type(s);
    return *this;
  }
  // A prompt answered: the text typed, then Enter.
  Session& answer(const std::string& s) {
    t.type(s);
    t.keys({keys::Enter});
    return *this;
  }
  Session& capture(int row) {
    t.capture(row);
    return *this;
  }
  // Runs the whole script and returns the file's bytes afterwards. Keys and captures must be set
  // up before this call, and row() has something to give only after it.
  std::string saved(std::vector<std::string> extra = {}) {
    std::vector<std::string> args{t.path(name)};
    args.insert(args.end(), extra.begin(), extra.end());
    t.run(args);
    return readFile(t.path(name));
  }
  // A capture that never happened gives an empty string, so the expectation fails with a message
  // instead of reading past the end.
  std::string row(size_t i) const { return i < t.captured.size() ? t.captured[i] : std::string(); }
};

}  // namespace

// The second, empty answer is for the options prompt: no options means forwards from the cursor.
// The match starts at index 6 and is 4 long, so the cursor goes to position 11, where the X lands.
TEST(TavireFind, FindPutsTheCursorAfterTheMatchAndTypingGoesThere) {
  Session s("alpha beta\ngamma beta\n");
  s.keys({Q, ctrl('F')}).answer("beta").answer("").type("X").keys({keys::F1});
  EXPECT_EQ(s.saved(), "alpha betaX\ngamma beta\n");
}

TEST(TavireFind, FindAgainGoesToTheNextMatch) {
  Session s("alpha beta\ngamma beta\n");
  s.keys({Q, ctrl('F')}).answer("beta").answer("").keys({ctrl('L')}).type("X").keys({keys::F1});
  EXPECT_EQ(s.saved(), "alpha beta\ngamma betaX\n");
}

TEST(TavireFind, Options) {
  struct Case {
    const char* name;
    std::string file, pattern, options;
    // Presses End before the search, so a backwards search has matches behind the cursor and G has
    // a place to jump back from. "BG" runs from the top instead: it must still find the last "ab".
    bool fromEnd;
    std::string expected;
  } cases[] = {
      {"ignore case", "Beta beta\n", "BETA", "u", false, "BetaX beta\n"},
      {"case matters", "Beta beta\n", "beta", "", false, "Beta betaX\n"},
      {"whole words", "concat cat\n", "cat", "W", false, "concat catX\n"},
      {"n-th match", "ab ab ab\n", "ab", "3", false, "ab ab abX\n"},
      {"backwards onto the match", "ab ab ab\n", "ab", "B", true, "ab ab Xab\n"},
      {"from the start", "ab ab ab\n", "ab", "G", true, "abX ab ab\n"},
      {"backwards from the end", "ab ab ab\n", "ab", "BG", false, "ab ab Xab\n"},
  };
  for (const Case& c : cases) {
    Session s(c.file);
    if (c.fromEnd) s.keys({keys::End});
    s.keys({Q, ctrl('F')}).answer(c.pattern).answer(c.options).type("X").keys({keys::F1});
    EXPECT_EQ(s.saved(), c.expected) << c.name;
  }
}

TEST(TavireFind, NotFoundSaysSoAndChangesNothing) {
  Session s("abc\n");
  // The text is unmodified, so F4 quits without a question and needs no answer in the script.
  s.keys({Q, ctrl('F')}).answer("zz").answer("").capture(1).keys({keys::F4});
  EXPECT_EQ(s.saved(), "abc\n");
  EXPECT_EQ(s.row(0).substr(0, 13), "Not found: zz");
}

TEST(TavireReplace, AllWithoutAsking) {
  Session s("one two one\none\n");
  s.keys({keys::Down, Q, ctrl('A')}).answer("one").answer("1").answer("gn").keys({keys::F1});
  EXPECT_EQ(s.saved(), "1 two 1\n1\n");
}

TEST(TavireReplace, AskingYesNoAllAndEsc) {
  {
    Session s("a x a x a x a\n");
    // Y replaces the first "a", N skips the second, and A replaces the third and then the fourth
    // without a question.
    s.keys({Q, ctrl('A')}).answer("a").answer("b").answer("").type("yna").keys({keys::F1});
    EXPECT_EQ(s.saved(), "b x a x b x b\n");
  }
  {
    Session s("a x a x a x a\n");
    // Esc at the second question ends the run, and the replacement already made stays.
    s.keys({Q, ctrl('A')}).answer("a").answer("b").answer("").type("y").keys({keys::Esc, keys::F1});
    EXPECT_EQ(s.saved(), "b x a x a x a\n");
  }
}

TEST(TavireReplace, StopsWholeAtTheLineLimitAndUndoTakesItAllBack) {
  const std::string file = std::string(120, 'x') + "\nxx\n";
  {
    Session s(file);
    s.keys({Q, ctrl('A')}).answer("x").answer("yy").answer("gn").capture(1).keys({keys::F1});
    // Seven replacements bring line 1 to 127 characters; the eighth is not made at all.
    EXPECT_EQ(s.saved(),
              std::string(7, 'y') + std::string(7, 'y') + std::string(113, 'x') + "\nxx\n");
    EXPECT_EQ(s.row(0).substr(0, 74),
              "Replacing stopped (7 replaced): line 1 would be longer than 127 characters");
  }
  {
    Session s(file);
    // One ^U is enough for all seven, as they are made between one beginChange and endChange.
    s.keys({Q, ctrl('A')}).answer("x").answer("yy").answer("gn").keys({ctrl('U'), keys::F1});
    EXPECT_EQ(s.saved(), file);
  }
}

TEST(TavireBlock, CopyMoveAndDelete) {
  struct Case {
    uint16_t command;
    std::string expected;
  } cases[] = {
      {ctrl('C'), "one\ntwo\nthree\none\n"},
      {ctrl('V'), "two\nthree\none\n"},
      {ctrl('Y'), "two\nthree\n"},
  };
  for (const Case& c : cases) {
    Session s("one\ntwo\nthree\n");
    s.keys({K, ctrl('B'), keys::Down, K, ctrl('K'), keys::CtrlPgDn, K, c.command, keys::F1});
    EXPECT_EQ(s.saved(), c.expected) << c.command;
  }
}

TEST(TavireBlock, MarksFollowTheTextAndGoToKeysFindThem) {
  Session s("one\ntwo\nthree\n");
  // The block is "two"; typing above it moves it down a line.
  s.keys({keys::Down, K, ctrl('B'), keys::End, K, ctrl('K'), keys::CtrlPgUp, keys::Enter});
  // Each mark is shown by a character typed at it. The "!" goes in at the end mark first, where it
  // cannot shift the start mark that is visited next.
  s.keys({Q, ctrl('K')}).type("!").keys({Q, ctrl('B')}).type("<").keys({keys::F1});
  EXPECT_EQ(s.saved(), "\none\n<two!\nthree\n");
}

TEST(TavireBlock, HiddenBlockIsNotCopied) {
  Session s("one\ntwo\n");
  s.keys({K, ctrl('B'), keys::End, K, ctrl('K'), K, ctrl('H'), keys::Down, K, ctrl('C')});
  s.t.after(10);
  s.keys({keys::Space, keys::F1});
  EXPECT_EQ(s.saved(), "one\ntwo\n");
}

TEST(TavireBlock, WriteAsksBeforeReplacingAFile) {
  struct Case {
    bool exists;
    const char* answer;
    // What the written file holds afterwards. With no file there no question comes, so the answer
    // is empty: a key too many would be typed into the text. Declining leaves "old" untouched.
    std::string expected;
  } cases[] = {{false, "", "two\n"}, {true, "y", "two\n"}, {true, "n", "old"}};
  for (const Case& c : cases) {
    Session s("one\ntwo\nthree\n");
    const std::string out = s.t.path("OUT.TXT");
    if (c.exists) writeFile(out, "old");
    s.keys({keys::Down, K, ctrl('B'), keys::Down, K, ctrl('K'), K, ctrl('W')})
        .answer(out)
        .type(c.answer);
    s.keys({keys::F4});
    EXPECT_EQ(s.saved(), "one\ntwo\nthree\n");
    EXPECT_EQ(readFile(out), c.expected) << c.answer;
  }
}

TEST(TavireBlock, ReadPutsAFileInAtTheCursor) {
  Session s("one\ntwo\n");
  writeFile(s.t.path("IN.TXT"), "in 1\nin 2\n");
  // ^K^Y can delete the text read in without any marking, which shows that readBlock made it the
  // block.
  s.keys({keys::Down, K, ctrl('R')})
      .answer(s.t.path("IN.TXT"))
      .keys({K, ctrl('Y'), keys::Up, K, ctrl('C')});
  s.keys({keys::F1});  // the note about the missing block waits for no key
  // Read in, deleted as the block it became, and nothing left to copy.
  EXPECT_EQ(s.saved(), "one\ntwo\n");
}

TEST(TavireBlock, ReadInBecomesTheBlock) {
  Session s("one\ntwo\n");
  writeFile(s.t.path("IN.TXT"), "in 1\nin 2\n");
  s.keys({keys::Down, K, ctrl('R')}).answer(s.t.path("IN.TXT")).keys({keys::F1});
  EXPECT_EQ(s.saved(), "one\nin 1\nin 2\ntwo\n");
}

TEST(TavireBlock, ReadThatDoesNotFitSaysSoAndChangesNothing) {
  Session s("one\n");
  // Each file fits this limit alone, with 60,000 and 30,000 bytes, but the two together do not.
  // The refusal therefore depends on the room left beside the text, not on the size of the file
  // read.
  s.t.limits.edit = 65521;
  std::string big, text;
  for (int i = 0; i < 600; ++i) big += std::string(99, 'a') + "\n";
  for (int i = 0; i < 300; ++i) text += std::string(99, 'b') + "\n";
  writeFile(s.t.path("BIG.TXT"), big);
  writeFile(s.t.path(s.name), text);
  s.keys({K, ctrl('R')}).answer(s.t.path("BIG.TXT")).capture(1).keys({keys::F4});
  EXPECT_EQ(s.saved(), text);
  EXPECT_NE(s.row(0).find("does not fit"), std::string::npos) << s.row(0);
}

TEST(TavireUndo, TypingDeletedLineAndReformatComeBack) {
  struct Case {
    const char* name;
    std::string file;
    // The keys end with as many ^U as there are changes to take back. Three letters typed in a row
    // are one change, while a deleted line and a letter typed after it are two.
    std::vector<uint16_t> keys;
  } cases[] = {
      {"typing", "abc\n", {keys::charKey('x'), keys::charKey('y'), keys::charKey('z'), ctrl('U')}},
      {"deleted line", "abc\ndef\n", {ctrl('Y'), ctrl('U')}},
      {"reformat", "aa\nbb\ncc\n", {ctrl('B'), ctrl('U')}},
      {"two changes", "abc\ndef\n", {ctrl('Y'), keys::charKey('q'), ctrl('U'), ctrl('U')}},
  };
  for (const Case& c : cases) {
    Session s(c.file);
    for (uint16_t k : c.keys) s.keys({k});
    s.keys({keys::F1});
    EXPECT_EQ(s.saved(), c.file) << c.name;
  }
}

TEST(TavireUndo, OneUndoTakesBackOneChange) {
  Session s("abc\ndef\n");
  // Moving the cursor between "12" and "34" splits the typing into two changes, so the one ^U
  // takes back only "34".
  s.type("12").keys({keys::Down}).type("34").keys({ctrl('U'), keys::F1});
  EXPECT_EQ(s.saved(), "12abc\ndef\n");
}

TEST(TavireUndo, RedoPutsBackWhatUndoTook) {
  Session s("abc\ndef\n");
  // ^Q^U is redo: the line deleted by ^Y comes back with ^U and is gone again at the save.
  s.keys({ctrl('Y'), ctrl('U'), Q, ctrl('U'), keys::F1});
  EXPECT_EQ(s.saved(), "def\n");
}

TEST(TavireUndo, BackToTheSavedTextClearsTheSaveMark) {
  Session s("abc\n");
  s.type("x").capture(2).keys({keys::F2});
  s.t.after(600);  // the save's pause
  s.type("y").capture(2).keys({ctrl('U')}).capture(2);
  // The second ^U goes back past the save, to "abc", which differs from the "xabc" in the file, so
  // the mark shows again.
  s.keys({ctrl('U')}).capture(2).keys({keys::F4});
  // Answers the question about quitting a modified text; nothing is saved, and the file keeps what
  // F2 wrote.
  s.t.type("y");
  EXPECT_EQ(s.saved(), "xabc\n");
  ASSERT_EQ(s.t.captured.size(), 4u);
  EXPECT_EQ(s.row(0).substr(75, 4), "SAVE");
  EXPECT_EQ(s.row(1).substr(75, 4), "SAVE");
  EXPECT_EQ(s.row(2).substr(75, 4), "    ");  // back at the saved text
  EXPECT_EQ(s.row(3).substr(75, 4), "SAVE");  // before it
}

TEST(TavireGoToLine, GoesToTheLineAsked) {
  Session s("1\n2\n3\n4\n");
  // The cursor goes to column 1 of the line, so the X comes before the "3".
  s.keys({Q, ctrl('I')}).answer("3").type("X").keys({keys::F1});
  EXPECT_EQ(s.saved(), "1\n2\nX3\n4\n");
}

TEST(TavireHelp, WindowListsTheKeysAndEscClosesIt) {
  for (uint16_t key : {ctrl('J'), keys::alt('H')}) {
    Session s("abc\n");
    // Row 3 is the top row of the help window and also the first row of the text, so the last
    // capture shows whether the text came back after Esc.
    s.keys({key}).capture(3).capture(4).keys({keys::PgDn}).capture(3).keys({keys::Esc}).capture(3);
    s.keys({keys::F4});
    EXPECT_EQ(s.saved(), "abc\n");
    ASSERT_EQ(s.t.captured.size(), 4u);
    EXPECT_NE(s.row(0).find("Keys of the editor, page 1 of 3"), std::string::npos) << s.row(0);
    EXPECT_NE(s.row(1).find("character left / right"), std::string::npos);
    EXPECT_NE(s.row(2).find("page 2 of 3"), std::string::npos);
    EXPECT_EQ(s.row(3).substr(0, 4), "abc ");
  }
}

TEST(TavireViewMode, FindGoToLineAndHelpWork) {
  Session s("one\ntwo\nthree\nfour\n");
  s.keys({Q, ctrl('F')}).answer("thr").answer("").capture(2);
  s.keys({Q, ctrl('I')}).answer("4").capture(2).keys({ctrl('J')}).capture(3).keys({keys::Esc});
  // Undo and replace are tried in view mode. The replace must not even ask for its text, so the
  // message row stays blank.
  s.keys({ctrl('U'), Q, ctrl('A')}).capture(1).keys({keys::Esc});
  EXPECT_EQ(s.saved({"V"}), "one\ntwo\nthree\nfour\n");
  EXPECT_EQ(s.row(0).substr(0, 25), " Line: 3      Column: 4  ");
  EXPECT_EQ(s.row(1).substr(0, 25), " Line: 4      Column: 1  ");
  EXPECT_NE(s.row(2).find("Keys of the editor"), std::string::npos);
  EXPECT_EQ(s.row(3).substr(0, 10), std::string(10, ' '));  // no replace in view mode
}

TEST(TavireBlock, IsShownInItsOwnColourUntilHidden) {
  Session s("one two\nthree\n");
  s.keys({keys::Right, K, ctrl('B'), keys::Down, K, ctrl('K')});
  std::vector<uint8_t> shown, hidden;
  s.t.backend.call([&] {
    for (int col = 1; col <= 4; ++col) shown.push_back(s.t.platform->screen.cell(3, col).attr);
  });
  s.keys({K, ctrl('H')});
  s.t.backend.call([&] { hidden.push_back(s.t.platform->screen.cell(3, 2).attr); });
  s.keys({keys::F4});
  EXPECT_EQ(s.saved(), "one two\nthree\n");
  EXPECT_EQ(shown, (std::vector<uint8_t>{0x1B, 0x71, 0x71, 0x71}));
  EXPECT_EQ(hidden, (std::vector<uint8_t>{0x1B}));
}
