/*
 * Calls the editing engine's operations directly, without its key loop, and checks the text,
 * counts, cursor and errors that result. A fixture joins a byte buffer, an editor state and an
 * engine, with an error hook that collects what the engine reports. Tests that edit the cursor's
 * line call enter() first, since typing changes the working line and the buffer gets it only when
 * that line is stored. Between calls a test may write straight into the state (column, margin,
 * insert mode) to set up a case.
 */
#include "editor/memo_engine.h"

#include <gtest/gtest.h>

#include <vector>

#include "editor/command_codes.h"
#include "platform/headless/headless_backend.h"
#include "platform/platform.h"

namespace {

// One engine over a 25-line screen, window rows 3..24, with the text given.
struct EngineFixture {
  // The text must fit bufferSize, as the copy does not check it. A text of exactly that length
  // leaves no byte for the end mark and gets none. A maxLines of 0 becomes the engine's 32767.
  explicit EngineFixture(const std::string& text, uint16_t bufferSize = 1000, int maxLines = 0)
      : platform(backend), engine(platform, state) {
    buffer.assign(bufferSize, 0);
    std::copy(text.begin(), text.end(), buffer.begin());
    if (text.size() < bufferSize) buffer[text.size()] = 0x1A;
    engine.ErrorHook = [this](EditorState&, EngineError e) { errors.push_back(e); };
    const EditorSetup setup{.window = {1, 3, 80, 24},
                            .textAttr = 0x1B,
                            .ctrlAttr = 0x1C,
                            .insertMode = true,
                            .indentMode = true,
                            .wordWrap = true,
                            .tabWidth = 8,
                            .margin = 78,
                            .maxLines = maxLines};
    engine.SetupEditor(setup, buffer.data(), bufferSize);
  }
  // TextLength counts the end mark, so one less is the text alone: "abc" has TextLength 4 and
  // gives 3 bytes. What is only in engine.work does not show here before a store.
  std::string text() const { return state.Buffer.copy(1, state.TextLength - 1); }
  // Loads the cursor line as the edit cycle does on entry.
  void enter(int line = 1) {
    // Set before the load, because the load can break a long line and so change the text itself.
    engine.changesStored = state.Modified;
    engine.loadLine(line, true);
  }

  // Members are built in this order and the engine keeps references to the platform and the state,
  // so both must stand before it, and the backend before the platform.
  HeadlessBackend backend;
  Platform platform;
  EditorState state;
  MemoEngine engine;
  std::vector<uint8_t> buffer;
  std::vector<EngineError> errors;
};

}  // namespace

TEST(SetupEditor, FindsTheEndMarkAndCountsLines) {
  struct Case {
    std::string bytes;
    int textLength, lineCount;
  };
  // TextLength is the bytes plus the end mark, LineCount the CR LF pairs plus one: "ab\r\n" gives
  // 4 + 1 = 5 and two lines, the second one empty.
  const Case cases[] = {
      {"", 1, 1},
      {"abc", 4, 1},
      {"ab\r\ncd", 7, 2},
      {"ab\r\n", 5, 2},
      {"one\r\ntwo\x1Athree\r\nfour", 9, 2},  // only the text before the first 0x1A counts
      {"\x1A"
       "abc",
       1, 1},
  };
  for (const Case& c : cases) {
    EngineFixture f(c.bytes);
    EXPECT_EQ(f.state.TextLength, c.textLength) << c.bytes;
    EXPECT_EQ(f.state.LineCount, c.lineCount) << c.bytes;
    EXPECT_FALSE(f.state.Modified);
  }
  // No end mark anywhere: the text is made empty.
  std::vector<uint8_t> full(10, 'x');
  // Built by hand, since the fixture fixes the margin at 78 and this case needs 0 and 200.
  HeadlessBackend b;
  Platform p(b);
  EditorState s;
  MemoEngine e(p, s);
  EditorSetup setup{.window = {1, 3, 80, 24},
                    .textAttr = 0x1B,
                    .ctrlAttr = 0x1C,
                    .insertMode = true,
                    .indentMode = true,
                    .wordWrap = true,
                    .tabWidth = 8,
                    .margin = 0,
                    .maxLines = 0};
  e.SetupEditor(setup, full.data(), 10);
  EXPECT_EQ(s.TextLength, 1);
  EXPECT_EQ(full[0], 0x1A);
  EXPECT_EQ(s.Margin, 80);  // margin 0 is the window width
  EXPECT_EQ(s.MaxLines, 32767);
  setup.margin = 200;
  // The first setup wrote an end mark at the start of the buffer, so this one finds an empty text.
  e.SetupEditor(setup, full.data(), 10);
  EXPECT_EQ(s.Margin, 127);  // limited to the longest line
}

TEST(MemoBuffer, LocatesLinesBothWays) {
  EngineFixture f("aa\r\nbbb\r\n\r\ndddd");
  auto& e = f.engine;
  // Each start includes the line ends before it: 1 + 4 = 5, 5 + 5 = 10, 10 + 2 = 12. The order 4,
  // 2, 3, 1 makes the cached line lie after the wanted one as well as before it.
  EXPECT_EQ(e.locateLine(4), 12);
  EXPECT_EQ(e.lineLength(12), 4);
  EXPECT_EQ(e.locateLine(2), 5);
  EXPECT_EQ(e.lineLength(5), 3);
  EXPECT_EQ(e.locateLine(3), 10);
  EXPECT_EQ(e.lineLength(10), 0);
  EXPECT_EQ(e.locateLine(1), 1);
  EXPECT_EQ(e.lineText(4), "dddd");
  EXPECT_EQ(f.state.CacheLine, 4);
}

TEST(MemoBuffer, StoreMovesTheRestAndMarksTheChange) {
  EngineFixture f("aa\r\nbbb\r\ncc");
  f.enter(2);
  f.engine.work = "BBBBB   ";
  f.engine.store(true);
  EXPECT_EQ(f.text(), "aa\r\nBBBBB\r\ncc");
  EXPECT_TRUE(f.state.Modified);
  EXPECT_EQ(f.engine.lineText(3), "cc");
  f.engine.work = "";
  f.engine.store(true);
  EXPECT_EQ(f.text(), "aa\r\n\r\ncc");
  // 2 + 2 for the first line, 2 for the empty one, 2 for "cc", and the end mark.
  EXPECT_EQ(f.state.TextLength, 9);
}

TEST(MemoBuffer, SplitDropsTheBlanksBeforeTheBreak) {
  EngineFixture f("one   two");
  f.enter();
  // Column 7 is the "t". The blanks in columns 4 to 6 go and a CR LF takes their place, so 9 bytes
  // become 8.
  ASSERT_TRUE(f.engine.splitLine(1, 7));
  EXPECT_EQ(f.text(), "one\r\ntwo");
  EXPECT_EQ(f.state.LineCount, 2);
  EXPECT_TRUE(f.state.Modified);
}

TEST(MemoBuffer, SplitIsRefusedWithoutRoomOrOverTheLineLimit) {
  {
    EngineFixture f("abcdef", 9);  // TextLength 7: a split needs 7 + 2 + 2 = 11
    f.enter();
    EXPECT_FALSE(f.engine.splitLine(1, 4));
    EXPECT_EQ(f.errors, std::vector<EngineError>{EngineError::BufferFull});
    EXPECT_EQ(f.text(), "abcdef");
  }
  {
    // The text already has as many lines as the limit allows, so one more is refused although the
    // buffer has plenty of room.
    EngineFixture f("a\r\nb", 100, 2);
    f.enter();
    EXPECT_FALSE(f.engine.splitLine(1, 1));
    EXPECT_EQ(f.errors, std::vector<EngineError>{EngineError::LinesReached});
    EXPECT_FALSE(f.engine.room);
  }
}

TEST(MemoBuffer, LongLineIsBrokenAtTheLastBlankWhenEntered) {
  std::string line(120, 'a');
  line += ' ';
  line += std::string(79, 'b');  // 200 characters, blank at column 121
  EngineFixture f(line);
  f.enter();
  EXPECT_EQ(f.errors, std::vector<EngineError>{EngineError::LineTooLong});
  EXPECT_EQ(f.state.LineCount, 2);
  EXPECT_EQ(f.engine.work, std::string(120, 'a'));
  EXPECT_EQ(f.engine.lineText(2), " " + std::string(79, 'b'));  // the blank starts the new line
  EXPECT_TRUE(f.engine.redrawPending);
}

TEST(MemoBuffer, LongLineWithoutBlanksIsBrokenAtTheLimit) {
  EngineFixture f(std::string(300, 'x'), 1000);
  f.enter();
  EXPECT_EQ(f.engine.work.size(), 126u);
  EXPECT_EQ(f.engine.lineText(2).size(), 174u);
}

TEST(MemoBuffer, LongLineStaysWholeWhenTheBufferIsFull) {
  std::string line(150, 'x');
  EngineFixture f(line, 152);  // TextLength 151: no room for a break
  f.enter();
  // A break adds two bytes, and 151 + 2 is more than 152. So work may hold a line longer than
  // MaxLineLength, and a store has to write all of it back.
  EXPECT_EQ(f.errors, std::vector<EngineError>{EngineError::BufferFull});
  EXPECT_EQ(f.engine.work, line);  // entered whole, nothing cut
  f.engine.store(true);
  EXPECT_EQ(f.text(), line);
}

TEST(MemoBuffer, DeleteLineKeepsTheCountsTrue) {
  {
    EngineFixture f("a\r\nb\r\nc");
    f.engine.deleteLine(2);
    EXPECT_EQ(f.text(), "a\r\nc");
    EXPECT_EQ(f.state.LineCount, 2);
    f.engine.deleteLine(2);  // the last line takes its line end along
    EXPECT_EQ(f.text(), "a");
    EXPECT_EQ(f.state.LineCount, 1);
    // Deleting the only line just empties it: the end mark is at position 1 and the count stays 1,
    // since even an empty text has one line.
    f.engine.deleteLine(1);
    EXPECT_EQ(f.state.TextLength, 1);
    EXPECT_EQ(f.state.LineCount, 1);
  }
}

TEST(MemoBuffer, JoinMarksTheTextChanged) {
  EngineFixture f("ab\r\ncd");
  f.engine.joinLine(2);
  EXPECT_EQ(f.text(), "abcd");
  EXPECT_TRUE(f.state.Modified);
  EXPECT_TRUE(f.engine.changesStored);
}

TEST(MemoBuffer, GoToScrollsTheWindow) {
  std::string text;
  for (int i = 1; i <= 60; ++i) text += "line " + std::to_string(i) + (i < 60 ? "\r\n" : "");
  EngineFixture f(text);
  f.enter();
  f.engine.goToLine(40, true);
  EXPECT_EQ(f.state.CurLine, 40);
  EXPECT_EQ(f.state.TopLine, 40 - 21);
  EXPECT_EQ(f.engine.work, "line 40");
  f.engine.goToLine(5, true);
  EXPECT_EQ(f.state.TopLine, 5);
  f.engine.goToLine(99, true);
  EXPECT_EQ(f.state.CurLine, 60);
}

TEST(MemoBuffer, CheckLimitReportsTooManyLines) {
  EngineFixture f("a\r\nb\r\nc", 100, 2);
  // Three lines against a limit of two. SetupEditor took the text without complaint: the list
  // holds only the error of this call.
  f.engine.checkLimit();
  EXPECT_EQ(f.errors, std::vector<EngineError>{EngineError::LinesExceeded});
}

TEST(SplitAtMargin, FollowsTheRule) {
  struct Case {
    std::string s;
    int m;
    std::string first, rest;
  };
  // At margin 7, "aaaa bbbbbbbb" is broken at the blank in column 5. With no blank inside the
  // margin the first one beyond it serves, as column 11 does in "aaaaaaaaaa bb". Blanks around the
  // break are dropped from both parts, which is why leading blanks before a long word leave an
  // empty first part.
  const Case cases[] = {
      {"short", 10, "short", ""},
      {"aaaa bbbb cccc", 10, "aaaa bbbb", "cccc"},
      {"aaaa bbbbbbbb", 7, "aaaa", "bbbbbbbb"},
      {"aaaa   bbbb", 5, "aaaa", "bbbb"},
      {"aaaaaaaaaaaa", 5, "aaaaaaaaaaaa", ""},  // a word longer than the margin stays whole
      {"aaaaaaaaaa bb", 5, "aaaaaaaaaa", "bb"},
      {"aa bbbbbbbbbb cc", 5, "aa", "bbbbbbbbbb cc"},
      {"aaaa b", 5, "aaaa", "b"},
      {"  aaaaaaaaa", 5, "", "aaaaaaaaa"},
  };
  for (const Case& c : cases) {
    std::string first, rest;
    splitAtMargin(c.s, c.m, first, rest);
    EXPECT_EQ(first, c.first) << c.s;
    EXPECT_EQ(rest, c.rest) << c.s;
  }
}

TEST(MemoDisplay, ShowsControlCharactersInTheirColour) {
  EngineFixture f("a\tb\x01");
  f.enter();
  f.engine.displayAll();
  const Screen& scr = f.platform.screen;
  // A control character is shown as the letter 64 above it: 0x09 as I (0x49), 0x01 as A (0x41).
  // Column 5 lies past the text and has the text colour again.
  EXPECT_EQ(scr.rowText(3).substr(0, 5), "aIbA ");
  EXPECT_EQ(scr.cell(3, 1).attr, 0x1B);
  EXPECT_EQ(scr.cell(3, 2).attr, 0x1C);
  EXPECT_EQ(scr.cell(3, 4).attr, 0x1C);
  EXPECT_EQ(scr.cell(3, 5).attr, 0x1B);
  // Same colours: the bytes are written as they are.
  f.state.CtrlAttr = f.state.TextAttr;
  f.engine.displayAll();
  EXPECT_EQ(scr.cell(3, 2).ch, 0x09);
}

TEST(MemoTyping, ALineReaches127ByTypingNot128) {
  EngineFixture f("");
  // With wrapping off, MaxLineLength is all that limits the line.
  f.state.WordWrap = false;
  f.enter();
  for (int i = 0; i < 130; ++i) {
    f.engine.typeChar('x');
    // Held at 128, one past the longest line, so that each further key asks for a 128th byte.
    f.state.CurCol = static_cast<uint8_t>(std::min<int>(f.state.CurCol, 128));
  }
  EXPECT_EQ(f.engine.work.size(), 127u);
  f.state.InsertMode = false;
  f.state.CurCol = 128;
  // Overwriting past the last byte would append, so it is refused just like an insertion.
  f.engine.typeChar('y');
  EXPECT_EQ(f.engine.work.size(), 127u);
}

TEST(MemoTyping, BlankPastTheEndOnlyMovesTheCursor) {
  EngineFixture f("ab");
  f.enter();
  f.state.CurCol = 3;
  // Blanks typed past the end are not written until another character follows: two of them take
  // the cursor from column 3 to 5, and the "c" put there fills columns 3 and 4 with blanks.
  f.engine.typeChar(' ');
  EXPECT_EQ(f.engine.work, "ab");
  EXPECT_EQ(f.state.CurCol, 4);
  f.engine.typeChar(' ');
  f.engine.typeChar('c');
  EXPECT_EQ(f.engine.work, "ab  c");
}

TEST(MemoTyping, FullBufferRefusesTheFirstInsertion) {
  std::string text(99, 'x');  // exactly the buffer minus one byte
  // The 99 bytes and the end mark fill all 100, so TextLength equals BufferSize before the key is
  // typed.
  EngineFixture f(text, 100);
  f.enter();
  f.engine.typeChar('y');
  EXPECT_EQ(f.errors, std::vector<EngineError>{EngineError::BufferFull});
  EXPECT_EQ(f.engine.work, text);
}

TEST(MemoTyping, WrapMovesTheLastWordAndKeepsTheCursorOnIt) {
  std::string line = std::string(70, 'a') + " bbbbbbb";  // 78 characters
  EngineFixture f(line);
  f.enter();
  f.state.CurCol = 79;
  f.engine.typeChar('c');
  EXPECT_EQ(f.engine.lineText(1), std::string(70, 'a'));
  EXPECT_EQ(f.state.CurLine, 2);
  EXPECT_EQ(f.engine.work, "bbbbbbbc");
  EXPECT_EQ(f.state.CurCol, 9);
}

TEST(MemoTyping, WrapKeepsTheIndent) {
  std::string line = "    " + std::string(66, 'a') + " bbbbbbb";
  EngineFixture f(line);
  f.enter();
  f.state.CurCol = 79;
  f.engine.typeChar('c');
  // The indent of 4 is repeated in front of the 8 bytes moved, so the cursor ends in column 13.
  EXPECT_EQ(f.engine.work, "    bbbbbbbc");
  EXPECT_EQ(f.state.CurCol, 13);
}

TEST(MemoTyping, WrapNeverGrowsPastTheBuffer) {
  // Room for the typed character, not for the line break and the indent.
  std::string line = "    " + std::string(66, 'a') + " bbbbbbb";
  // 82 bytes for 78 of text and the end mark. The "c" brings that to 80, but a line end of 2 and
  // an indent of 4 would pass 82, so the wrap is refused and the "c" stays on a line beyond the
  // margin.
  EngineFixture f(line, static_cast<uint16_t>(line.size() + 4));
  f.enter();
  f.state.CurCol = 79;
  f.engine.typeChar('c');
  EXPECT_EQ(f.errors, std::vector<EngineError>{EngineError::BufferFull});
  EXPECT_EQ(f.state.LineCount, 1);
  f.engine.store(true);
  EXPECT_EQ(f.text(), line + "c");
  EXPECT_LE(f.state.TextLength, f.state.BufferSize);
}

TEST(MemoTyping, NewLineKeepsTheIndentOfTheMovedText) {
  EngineFixture f("    abc def");
  f.enter();
  f.state.CurCol = 9;  // on "d"
  f.engine.newLine();
  EXPECT_EQ(f.engine.lineText(1), "    abc");
  EXPECT_EQ(f.engine.work, "    def");
  EXPECT_EQ(f.state.CurLine, 2);
  EXPECT_EQ(f.state.CurCol, 5);
}

TEST(MemoTyping, NewLineInOverwriteModeOnlyMoves) {
  EngineFixture f("abc\r\ndef");
  f.state.InsertMode = false;
  f.enter();
  f.state.CurCol = 2;
  f.engine.newLine();
  EXPECT_EQ(f.state.CurLine, 2);
  EXPECT_EQ(f.state.CurCol, 1);
  EXPECT_EQ(f.state.LineCount, 2);
  f.engine.newLine();
  EXPECT_EQ(f.state.CurLine, 2);  // stays on the last line
}

TEST(MemoReformat, ParagraphIsFilledToTheMargin) {
  EngineFixture f("one two\r\nthree   four\r\n  five\r\n\r\nnext");
  f.state.Margin = 12;
  f.enter();
  f.engine.reformatParagraph();
  f.engine.store(true);
  EXPECT_EQ(f.text(), "one two\r\nthree   four\r\nfive\r\n\r\nnext");  // inner blanks stay
  EXPECT_EQ(f.state.CurLine, 4);  // the line after the paragraph
}

TEST(MemoReformat, AllReflowsEveryParagraphIncludingALastOneLine) {
  std::string longLine;
  for (int i = 0; i < 20; ++i) longLine += "word ";  // 99 characters
  trimRight(longLine);
  EngineFixture f("a b\r\nc\r\n\r\n" + longLine, 2000);
  f.enter();
  f.engine.reformatAll();
  f.engine.store(true);
  std::string expect = "a b c\r\n\r\n";
  std::string wrapped;
  std::string rest = longLine;
  // The expected lines follow splitAtMargin's own rule at the fixture's margin of 78: 15 words (74
  // characters), then the other 5 (24).
  while (!rest.empty()) {
    std::string first, r;
    splitAtMargin(rest, 78, first, r);
    wrapped += (wrapped.empty() ? "" : "\r\n") + first;
    rest = r;
  }
  EXPECT_EQ(f.text(), expect + wrapped);
  EXPECT_EQ(f.errors.size(), 0u);
}

// Random commands on a small buffer: whatever is typed, the buffer stays a well-formed text
// (end mark in place, every LF after a CR, line count true) and never outgrows its block.
TEST(MemoEngineStress, RandomCommandsKeepTheBufferWhole) {
  for (unsigned seed = 1; seed <= 40; ++seed) {
    std::string text = "first line\r\n  indented words here\r\n\r\nlast";
    // Buffers of 127 to 400 bytes and, for every third seed, a limit of 6 lines bring refused
    // operations within reach of the run.
    EngineFixture f(text, static_cast<uint16_t>(120 + seed * 7), seed % 3 == 0 ? 6 : 0);
    f.state.Margin = static_cast<uint8_t>(10 + seed % 20);
    f.state.Y2 = 8;  // a small window, so scrolling happens
    // A fixed generator, so the seed and step printed by a failure lead to the same commands
    // again. Unsigned overflow wraps by definition.
    unsigned r = seed;
    auto next = [&r] {
      r = r * 1103515245u + 12345u;
      // The upper bits are taken because the low bits of such a generator repeat after a short
      // cycle.
      return (r >> 16) & 0x7FFF;
    };
    const char letters[] = "abc  de\tf g";
    // A command that reads a further key gets a random one here. The modulus 11 is the number of
    // characters without the closing zero byte.
    f.engine.KeyReader = [&] { return static_cast<uint16_t>(letters[next() % 11]); };
    f.enter();
    for (int step = 0; step < 600; ++step) {
      uint8_t command;
      unsigned pick = next() % 100;
      if (pick < 45) {
        command = cmd::Character;
        f.engine.lastKey = static_cast<uint16_t>(static_cast<uint8_t>(letters[next() % 11]));
      } else {
        // Codes 0 to 39 reach into the exit codes from 35 on, so leaving the edit cycle is tried
        // too.
        command = static_cast<uint8_t>(next() % 40);
      }
      // A refusal in an earlier step may have left this false, and each step has to start without
      // it.
      f.engine.room = true;
      f.state.CurCol = static_cast<uint8_t>(std::min<int>(f.state.CurCol, 128));
      trimRight(f.engine.work);
      f.engine.dispatch(command);
      // These commands end the edit cycle, so the line is loaded again as on a new entry.
      if (command == cmd::Quit || command >= cmd::FirstExit)
        f.engine.loadLine(f.state.CurLine, true);

      ASSERT_LE(f.state.TextLength, f.state.BufferSize) << "seed " << seed << " step " << step;
      // Positions are 1-based and TextLength includes the end mark, so the mark is the byte at
      // TextLength.
      ASSERT_EQ(f.state.Buffer.at(f.state.TextLength), 0x1A) << "seed " << seed << " step " << step;
      int pairs = 0;
      for (uint32_t i = 0; i + 1 < f.state.TextLength; ++i) {
        if (f.state.Buffer.at(i + 1) == 0x0A) {
          // Testing i > 0 first keeps position 0, which does not exist, from being read when the
          // text starts with an LF.
          ASSERT_TRUE(i > 0 && f.state.Buffer.at(i) == 0x0D) << "seed " << seed;
        }
        // i + 2 is at most TextLength, so the furthest byte looked at is the end mark.
        if (f.state.Buffer.at(i + 1) == 0x0D && f.state.Buffer.at(i + 2) == 0x0A) ++pairs;
      }
      ASSERT_EQ(f.state.LineCount, pairs + 1) << "seed " << seed << " step " << step;
      ASSERT_GE(f.state.CurLine, f.state.TopLine);
      // Rows 3 to 8 show six lines, so the cursor may be at most five below the top one.
      ASSERT_LE(f.state.CurLine, f.state.TopLine + f.state.Y2 - f.state.Y1);
      // The state keeps line numbers and their start positions side by side. An edit that moves
      // text must correct both, or the next store would go to the wrong place.
      ASSERT_EQ(f.state.CurOffset, f.engine.locateLine(f.state.CurLine))
          << "seed " << seed << " step " << step;
      ASSERT_EQ(f.state.TopOffset, f.engine.locateLine(f.state.TopLine))
          << "seed " << seed << " step " << step;
      // The copy of what the buffer holds for the cursor's line must match the buffer after each
      // command.
      ASSERT_EQ(f.engine.stored, f.engine.lineText(f.state.CurLine))
          << "seed " << seed << " step " << step;
    }
  }
}

// A 255-byte line (held whole when only viewed): every move stops at column 255, the largest
// the column byte holds. Word right past the last word once wrapped round to column 0, and a
// search from there started before the text.
TEST(MemoCommands, MovesOnA255ByteLineStayWithinColumn255) {
  const std::string line = std::string(200, 'a') + " " + std::string(54, 'b');
  struct Case {
    const char* what;
    uint8_t command;
    uint8_t from;
  } cases[] = {
      {"word right from the last word", cmd::WordRight, 230},
      {"word right from the last byte", cmd::WordRight, 255},
      {"right from the last byte", cmd::Right, 255},
      {"line end", cmd::LineEnd, 1},
  };
  for (const Case& c : cases) {
    EngineFixture f(line);
    // Passing false keeps the line whole. With true it would be broken, being over MaxLineLength.
    f.engine.loadLine(1, false);
    ASSERT_EQ(f.engine.work.size(), 255u);
    f.state.CurCol = c.from;
    f.engine.dispatch(c.command);
    EXPECT_EQ(f.state.CurCol, 255) << c.what;
    EXPECT_EQ(f.engine.cursorPosition(), 255) << c.what;
  }
}
