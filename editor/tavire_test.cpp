/*
 * Runs the whole editor against scripted input and checks what it shows and what it leaves on
 * disk. A test first queues keys, clicks, waits and row captures, and run() then plays them in
 * that order; captured rows are compared afterwards, in the order they were queued. A script must
 * also end the session, with a further y where unsaved changes bring up the quit question. The
 * files are read back once run() has returned.
 */
#include "editor/tavire.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "editor/editor_test_support.h"
#include "editor/tavire_screen.h"
#include "editor/tavire_test_run.h"
#include "platform/headless/headless_backend.h"
#include "platform/keys.h"
#include "platform/platform.h"

namespace {

using keys::ctrl;

// Line and column as the status line shows them.
std::pair<int, int> position(const std::string& status) {
  // Offsets of the status line's fields: " Line: " is 7 characters and its number fills 5, then "
  // Column: " takes 10, so the column number starts at 22. This holds while the line number has at
  // most 5 digits; stoi stops at the padding.
  return {std::stoi(status.substr(7, 5)), std::stoi(status.substr(22, 3))};
}

// Cuts too when s is longer than n.
std::string padded(std::string s, size_t n) {
  s.resize(n, ' ');
  return s;
}

std::string numberedLines(int n) {
  std::string t;
  for (int i = 1; i <= n; ++i) t += "line " + std::to_string(i) + " word" + (i < n ? "\r\n" : "");
  return t;
}

}  // namespace

TEST(Tavire, WithoutAFileNamePrintsUsage) {
  TavireRun t;
  EXPECT_EQ(t.run({}), 0);
  EXPECT_EQ(t.out.str(), "TAVIRE  <filename>\n\n\n");
  // The usage text is printed without a screen ever being shown.
  EXPECT_EQ(t.backend.presentCount(), 0);
}

TEST(Tavire, NewFileIsMadeOnlyBySaving) {
  TavireRun t;
  // Nothing was typed, so Esc leaves without a question and no y is needed.
  t.keys({keys::Esc});
  EXPECT_EQ(t.run({t.path("NEW.TXT")}), 0);
  EXPECT_FALSE(fileExists(t.path("NEW.TXT")));
}

TEST(Tavire, ShowsStatusHelpAndText) {
  TavireRun t;
  writeFile(t.path("A.TXT"), "hello\r\n\tx");
  t.capture(2).capture(3).capture(4).capture(25).keys({keys::Esc});
  t.run({t.path("A.TXT")});
  ASSERT_EQ(t.captured.size(), 4u);
  EXPECT_EQ(t.captured[0],
            " Line: 1      Column: 1    Full   0%  Insert: On   Indent: On   Wrap: On        ");
  EXPECT_EQ(t.captured[1].substr(0, 6), "hello ");
  // The tab byte 0x09 is shown as the letter 0x40 above it, "I", and is not expanded to blanks.
  EXPECT_EQ(t.captured[2].substr(0, 3), "Ix ");
  // The keys of the DOS help line first, then where the help window is.
  // At 80 columns the file's name has no room on the status line: it ends the help line.
  EXPECT_EQ(t.captured[3].substr(0, 61),
            " F1 Save & exit     F2 Save & Continue    F4 Quit     ^J Help");
  // The name ends at offset 78, and the last column stays blank.
  EXPECT_EQ(t.captured[3].substr(73), "/A.TXT ");
  EXPECT_NE(t.captured[3].find("  ..."), std::string::npos);  // the path cut at its left
  EXPECT_EQ(t.backend.presented().cell(2, 1).attr, 0x2F);
  EXPECT_EQ(t.backend.presented().cell(3, 1).attr, 0x1B);
}

TEST(Tavire, MonochromeUsesItsOwnColours) {
  TavireRun t;
  t.backend.colourOn = false;
  // The platform is made anew after colourOn is cleared, so the session runs on one built for a
  // monochrome display.
  t.platform = std::make_unique<Platform>(t.backend);
  writeFile(t.path("A.TXT"), "a\x01");
  int statusAttr = 0, textAttr = 0, ctrlAttr = 0;
  // The attributes are read while the editor is up. Column 2 holds the 0x01 byte, which must stand
  // out from the text beside it: 0x0F against 0x07.
  t.backend.call([&] {
    statusAttr = t.platform->screen.cell(2, 1).attr;
    textAttr = t.platform->screen.cell(3, 1).attr;
    ctrlAttr = t.platform->screen.cell(3, 2).attr;
  });
  t.keys({keys::Esc});
  t.run({t.path("A.TXT")});
  EXPECT_EQ(statusAttr, 0x70);
  EXPECT_EQ(textAttr, 0x07);
  EXPECT_EQ(ctrlAttr, 0x0F);
}

TEST(Tavire, SaveAndExitWritesTheFileAndItsBackup) {
  TavireRun t;
  t.type("hello").keys({keys::Enter}).type("world").keys({keys::F1});
  t.run({t.path("NEW.TXT")});
  EXPECT_EQ(readFile(t.path("NEW.TXT")), "hello\nworld");  // a new file is a Linux text
  EXPECT_FALSE(fileExists(t.path("NEW.BAK")));             // there was nothing to back up
}

// The backup is made once per session: it keeps the text as loaded, not the last save.
TEST(Tavire, SaveAndContinueClearsTheSaveMarkAndKeepsTheTextAsLoaded) {
  TavireRun t;
  writeFile(t.path("FILE.TXT"), "old\r\n\x1A");
  // The wait of 600 outlasts the 500 ms a save takes, so the second capture sees the row after the
  // mark is gone.
  t.type("x").capture(2).keys({keys::F2}).after(600).capture(2);
  // The second save happens with "xold" already on disk. A backup made again at this point would
  // hold that text and not "old".
  t.type("y").keys({ctrl('K'), 's'}).keys({keys::Esc});
  t.run({t.path("FILE.TXT")});
  ASSERT_EQ(t.captured.size(), 2u);
  EXPECT_EQ(t.captured[0].substr(75, 4), "SAVE");
  EXPECT_EQ(t.captured[1].substr(75, 4), "    ");
  EXPECT_EQ(readFile(t.path("FILE.TXT")), "xyold\r\n\x1A");  // the cursor stays after the x
  EXPECT_EQ(readFile(t.path("FILE.BAK")), "old\r\n\x1A");
}

// ^K accepts its second key as a control character or as a letter in either case. The Z typed
// first makes the text modified, so a quit has to ask; after F2 or ^K S the text is saved and Esc
// leaves without a y.
TEST(Tavire, SaveKeysInEveryForm) {
  struct Case {
    const char* what;
    std::vector<uint16_t> keys;
    bool saved;
  };
  const std::vector<Case> cases = {
      {"F1", {keys::F1}, true},
      {"^K ^X", {ctrl('K'), ctrl('X')}, true},
      {"^K x", {ctrl('K'), 'x'}, true},
      {"^K X", {ctrl('K'), 'X'}, true},
      {"F2 then Esc", {keys::F2, keys::Esc}, true},
      {"^K ^S then Esc", {ctrl('K'), ctrl('S'), keys::Esc}, true},
      {"^K S then Esc", {ctrl('K'), 'S', keys::Esc}, true},
      {"F4 then y", {keys::F4, 'y'}, false},
      {"^K ^Q then Y", {ctrl('K'), ctrl('Q'), 'Y'}, false},
      {"^K q then y", {ctrl('K'), 'q', 'y'}, false},
      {"Esc then y", {keys::Esc, 'y'}, false},
      {"Ctrl-Break then y", {keys::CtrlBreak, 'y'}, false},
  };
  for (const Case& c : cases) {
    TavireRun t;
    writeFile(t.path("F.TXT"), "abc");
    t.type("Z");
    for (uint16_t k : c.keys) t.backend.key(k);
    EXPECT_EQ(t.run({t.path("F.TXT")}), 0) << c.what;
    // A lost save and an unwanted one both show here: "Zabc" only where the keys should save.
    EXPECT_EQ(readFile(t.path("F.TXT")), c.saved ? "Zabc" : "abc") << c.what;
  }
}

TEST(Tavire, QuitWithChangesAsks) {
  TavireRun t;
  writeFile(t.path("F.TXT"), "abc");
  // The first F4 is answered with n, which must blank the message row and return to editing with
  // the mark still set. The later Esc asks again; q is passed over and Y quits.
  t.type("x").keys({keys::F4}).capture(1).type("n").capture(1).capture(2);
  t.keys({keys::Esc}).type("q").type("Y");  // other keys do not answer
  t.run({t.path("F.TXT")});
  ASSERT_EQ(t.captured.size(), 3u);
  EXPECT_EQ(t.captured[0].substr(0, 34), "File modified. Quit anyway (Y/N)? ");
  EXPECT_EQ(t.captured[1], std::string(80, ' '));
  EXPECT_EQ(t.captured[2].substr(75, 4), "SAVE");  // still editing
  EXPECT_EQ(readFile(t.path("F.TXT")), "abc");
}

TEST(Tavire, ViewModeChangesNothingAndAsksNothing) {
  for (const uint16_t endKey : {keys::Esc, keys::F1}) {
    TavireRun t;
    writeFile(t.path("F.TXT"), "abc\r\ndef");
    // Typing, deleting, saving and F4 must all pass without effect. F4 must not even end the
    // session, as the captures come after it, and no y is queued because no question may come.
    t.type("zz").keys(
        {keys::Del, keys::Enter, keys::Backspace, ctrl('Y'), ctrl('T'), keys::F2, keys::F4});
    t.capture(2).capture(3).capture(25).keys({endKey});
    EXPECT_EQ(t.run({t.path("F.TXT"), "v"}), 0);
    ASSERT_EQ(t.captured.size(), 3u);
    // Without the mode fields the status line is 36 characters long, so the name has room even at
    // 80 columns. The help line therefore ends in blanks: 37 characters of keys and 43 blanks.
    EXPECT_EQ(t.captured[0],
              padded(" Line: 1      Column: 1    Full   0%  " + t.path("F.TXT"), 80));
    EXPECT_EQ(t.captured[1].substr(0, 4), "abc ");
    EXPECT_EQ(t.captured[2],
              std::string(" Esc to Exit,     More \x19\x18     ^J Help") + std::string(43, ' '));
    EXPECT_EQ(readFile(t.path("F.TXT")), "abc\r\ndef");
    EXPECT_FALSE(fileExists(t.path("F.BAK")));
  }
}

TEST(Tavire, ViewModeOfAMissingFileEndsAndSaysWhy) {
  TavireRun t;
  // The failure shows in the exit code and the error stream, and no screen comes up.
  EXPECT_EQ(t.run({t.path("NONE.TXT"), "V"}), 1);
  EXPECT_FALSE(fileExists(t.path("NONE.TXT")));
  EXPECT_NE(t.err.str().find("NONE.TXT"), std::string::npos);
  EXPECT_EQ(t.backend.presentCount(), 0);
}

TEST(Tavire, FileTooLargeIsNotOpened) {
  TavireRun t;
  // One byte of the buffer is not available for text: a limit of 65521 takes 65520 bytes, and the
  // file is one byte over that.
  t.limits.edit = 65521;  // the size of a DOS edit buffer
  writeFile(t.path("BIG.TXT"), std::string(65521, 'x'));
  EXPECT_EQ(t.run({t.path("BIG.TXT")}), 1);
  EXPECT_NE(t.err.str().find("file too large to edit (65,521 bytes; at most 65,520 fit"),
            std::string::npos)
      << t.err.str();
  const std::string err = t.err.str();
  // The whole explanation has to fit on a single line.
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1);
  EXPECT_EQ(t.backend.presentCount(), 0);
  EXPECT_EQ(readFile(t.path("BIG.TXT")).size(), 65521u);
}

TEST(Tavire, DirectoryIsNotOpened) {
  TavireRun t;
  std::filesystem::create_directory(t.path("SUB"));
  EXPECT_EQ(t.run({t.path("SUB")}), 1);
  EXPECT_NE(t.err.str().find("cannot open"), std::string::npos);
}

TEST(Tavire, MovementKeys) {
  struct Case {
    const char* what;
    std::vector<uint16_t> keys;
    int line, col;
    bool changesText = false;  // then leaving asks whether to quit without saving
  };
  const uint16_t QQ = ctrl('Q');
  // The window shows 22 lines, in rows 3 to 24. PgDn moves 21 so that one line stays in view: 1 +
  // 21 = 22. A second one would reach 43, but the window's top can go no lower than 29, as 29 + 21
  // = 50. Ctrl-End goes to the last line in the window, not in the file, hence 22.
  const std::vector<Case> cases = {
      {"End", {keys::End}, 1, 12},
      {"^Q ^D", {QQ, ctrl('D')}, 1, 12},
      {"End Home", {keys::End, keys::Home}, 1, 1},
      {"End ^Q s", {keys::End, QQ, 's'}, 1, 1},
      {"Right Right Left", {keys::Right, keys::Right, keys::Left}, 1, 2},
      {"^D ^D ^S", {ctrl('D'), ctrl('D'), ctrl('S')}, 1, 2},
      {"Down Down Up", {keys::Down, keys::Down, keys::Up}, 2, 1},
      {"^X ^X ^E", {ctrl('X'), ctrl('X'), ctrl('E')}, 2, 1},
      {"PgDn", {keys::PgDn}, 22, 1},
      {"^C ^C", {ctrl('C'), ctrl('C')}, 29, 1},  // the window stops with line 50 as its last row
      {"PgDn PgUp", {keys::PgDn, keys::PgUp}, 1, 1},
      {"^C ^R", {ctrl('C'), ctrl('R')}, 1, 1},
      {"Ctrl-PgDn", {keys::CtrlPgDn}, 50, 13},
      {"^Q ^C", {QQ, ctrl('C')}, 50, 13},
      {"Ctrl-PgDn Ctrl-PgUp", {keys::CtrlPgDn, keys::CtrlPgUp}, 1, 1},
      {"Ctrl-PgDn ^Q r", {keys::CtrlPgDn, QQ, 'r'}, 1, 1},
      {"Ctrl-End", {keys::CtrlEnd}, 22, 1},
      {"^Q x", {QQ, 'x'}, 22, 1},
      {"Ctrl-End Ctrl-Home", {keys::CtrlEnd, keys::CtrlHome}, 1, 1},
      {"Ctrl-End ^Q ^E", {keys::CtrlEnd, QQ, ctrl('E')}, 1, 1},
      {"^Z", {ctrl('Z')}, 2, 1},
      {"^Z ^Z ^W", {ctrl('Z'), ctrl('Z'), ctrl('W')}, 3, 1},
      {"Ctrl-Right", {keys::CtrlRight}, 1, 6},
      {"^F ^F ^F", {ctrl('F'), ctrl('F'), ctrl('F')}, 1, 12},
      {"^F x4 to the next line", {ctrl('F'), ctrl('F'), ctrl('F'), ctrl('F')}, 2, 1},
      {"End Ctrl-Left", {keys::End, keys::CtrlLeft}, 1, 8},
      {"Down ^A to the line above", {keys::Down, ctrl('A')}, 1, 12},
      {"Tab inside the line inserts", {keys::Tab}, 1, 9, true},
      {"End Tab", {keys::End, keys::Tab}, 1, 17},
      {"Ins Tab", {keys::Ins, keys::Tab}, 1, 9},
      {"Right moves past the end", {keys::End, keys::Right, keys::Right}, 1, 14},
  };
  for (const Case& c : cases) {
    TavireRun t;
    writeFile(t.path("F.TXT"), numberedLines(50));
    for (uint16_t k : c.keys) t.backend.key(k);
    t.capture(2).keys({keys::F4});
    // The y is queued only where the text changed. Tab past the end of the line, or in overwrite
    // mode, just moves the cursor, so F4 leaves those cases unasked.
    if (c.changesText) t.keys({'y'});
    t.run({t.path("F.TXT")});
    ASSERT_EQ(t.captured.size(), 1u) << c.what;
    EXPECT_EQ(position(t.captured[0]), std::make_pair(c.line, c.col)) << c.what;
  }
}

TEST(Tavire, EditingKeys) {
  struct Case {
    const char* what;
    std::vector<uint16_t> keys;
    std::string saved;
  };
  const uint16_t QQ = ctrl('Q');
  // The start text has a CR LF between its lines and none at its end. Joining past the end fills
  // the gap with blanks: End is column 8, two Rights make it 10, and ^T gives two blanks before
  // "ghi". With ^O w the wrap is off, so ^B has to leave both lines alone.
  const std::vector<Case> cases = {
      {"Backspace at line 1 column 1", {keys::Backspace}, "abc def\r\nghi"},
      {"Backspace joins lines", {keys::Down, keys::Backspace}, "abc defghi"},
      {"Ctrl-Backspace deletes left", {keys::End, keys::CtrlBackspace}, "abc de\r\nghi"},
      {"^H deletes left", {keys::Right, ctrl('H')}, "bc def\r\nghi"},
      {"Del", {keys::Del}, "bc def\r\nghi"},
      {"^G", {ctrl('G')}, "bc def\r\nghi"},
      {"^T deletes a word", {ctrl('T')}, "def\r\nghi"},
      {"^T past the end joins", {keys::End, keys::Right, keys::Right, ctrl('T')}, "abc def  ghi"},
      {"^Y deletes the line", {ctrl('Y')}, "ghi"},
      {"^Y on the last line empties it", {keys::Down, ctrl('Y')}, "abc def\r\n"},
      {"^Q y", {keys::Right, QQ, 'y'}, "a\r\nghi"},
      {"^Q ^Y", {keys::Right, QQ, ctrl('Y')}, "a\r\nghi"},
      {"^Q ^L restores the line", {'x', 'y', QQ, ctrl('L')}, "abc def\r\nghi"},
      {"^Q l restores the line", {'x', QQ, 'l'}, "abc def\r\nghi"},
      {"Ins gives overwrite", {keys::Ins, 'X', 'Y'}, "XYc def\r\nghi"},
      {"^V gives overwrite", {ctrl('V'), 'X'}, "Xbc def\r\nghi"},
      {"^P types a control character",
       {ctrl('P'), ctrl('A')},
       "\x01"
       "abc def\r\nghi"},
      {"^P ignores LF", {ctrl('P'), ctrl('J')}, "abc def\r\nghi"},
      {"Enter splits", {keys::Right, keys::Right, keys::Right, keys::Enter}, "abc\r\n def\r\nghi"},
      {"^M splits", {keys::End, ctrl('M'), 'z'}, "abc def\r\nz\r\nghi"},
      {"^B reformats the paragraph", {ctrl('B')}, "abc def ghi"},
      {"Alt-R reformats all", {keys::Down, keys::alt('R')}, "abc def ghi"},
      {"^O w turns reformatting off", {ctrl('O'), 'w', ctrl('B')}, "abc def\r\nghi"},
      {"unbound keys do nothing",
       {ctrl('N'), keys::alt('X'), keys::F5, keys::F3},
       "abc def\r\nghi"},
      {"F1 is no longer help", {'q'}, "qabc def\r\nghi"},
  };
  for (const Case& c : cases) {
    TavireRun t;
    writeFile(t.path("F.TXT"), "abc def\r\nghi");
    for (uint16_t k : c.keys) t.backend.key(k);
    // F1 saves and exits, so the file holds the outcome even where the keys changed nothing.
    t.keys({keys::F1});
    t.run({t.path("F.TXT")});
    EXPECT_EQ(readFile(t.path("F.TXT")), c.saved) << c.what;
  }
}

TEST(Tavire, ToggleKeysShowOnTheStatusLine) {
  TavireRun t;
  writeFile(t.path("F.TXT"), "abc");
  t.keys({keys::Ins}).keys({ctrl('O'), ctrl('I')}).keys({ctrl('O'), ctrl('W')}).capture(2);
  // Starts as true so that the check below fails if the call never ran. Ins has to switch the
  // keyboard's own flag along with the editor's mode.
  bool insertFlag = true;
  t.backend.call([&] { insertFlag = t.platform->keyboard.insertFlag; });
  t.keys({keys::Esc});
  t.run({t.path("F.TXT")});
  ASSERT_EQ(t.captured.size(), 1u);
  // Offset 38 is the 36 characters of the number fields and two blanks.
  EXPECT_EQ(t.captured[0].substr(38, 35), "Insert: Off  Indent: Off  Wrap: Off");
  EXPECT_FALSE(insertFlag);
}

TEST(Tavire, WordWrapAtTheMargin) {
  TavireRun t;
  t.type(std::string(70, 'a') + " bbbbbbbb").capture(2).type("c").keys({keys::F1});
  t.run({t.path("W.TXT")});
  ASSERT_EQ(t.captured.size(), 1u);
  EXPECT_EQ(position(t.captured[0]), std::make_pair(2, 9));
  EXPECT_EQ(readFile(t.path("W.TXT")), std::string(70, 'a') + "\nbbbbbbbbc");
}

TEST(Tavire, IndentedEnterKeepsTheIndent) {
  TavireRun t;
  writeFile(t.path("F.TXT"), "    abc def");
  // Ctrl-Left from the end stops on the d. Enter then repeats the 4 blanks of indent, which puts
  // the cursor in column 5, and the blank before the d is dropped from the line above.
  t.keys({keys::End, keys::CtrlLeft, keys::Enter}).capture(2).keys({keys::F1});
  t.run({t.path("F.TXT")});
  EXPECT_EQ(position(t.captured.at(0)), std::make_pair(2, 5));
  EXPECT_EQ(readFile(t.path("F.TXT")),
            "    abc\n    def");  // a file with no line end gets a new file's
}

TEST(Tavire, MouseClickMovesTheCursorAndRightButtonQuits) {
  TavireRun t;
  writeFile(t.path("F.TXT"), "abc\r\ndefgh");
  t.backend.click(4, 4, 1);
  t.capture(2).type("X");
  t.backend.click(1, 1, 2);
  t.type("y");  // the question after the right button
  t.run({t.path("F.TXT")});
  EXPECT_EQ(position(t.captured.at(0)), std::make_pair(2, 4));
  EXPECT_EQ(readFile(t.path("F.TXT")), "abc\r\ndefgh");
}

TEST(Tavire, MouseCursorIsTheDiamond) {
  TavireRun t;
  writeFile(t.path("F.TXT"), "abc");
  MouseCursorCell before, after;
  t.backend.call([&] { before = t.platform->mouse.cursorCell(); });
  // The arguments are column, row and buttons: the pointer is reported in column 10 of row 5 with
  // no button down.
  t.backend.mouse(10, 5, 0).mouse(10, 5, 0);
  t.backend.call([&] { after = t.platform->mouse.cursorCell(); });
  t.keys({keys::Esc});
  t.run({t.path("F.TXT")});
  // Drawn only where the terminal has reported its pointer.
  EXPECT_FALSE(before.shown);
  EXPECT_TRUE(after.shown);
  EXPECT_EQ(after.row, 5);
  EXPECT_EQ(after.ch, 0x04);
  // The mouse colour of the colour display's set.
  EXPECT_EQ(after.attr, 0x4E);
}

TEST(Tavire, LineFeedFileKeepsItsLineEnds) {
  TavireRun t;
  writeFile(t.path("u.txt"), "one\ntwo\n");
  t.keys({keys::Down, keys::End}).type("!").keys({keys::F1});
  t.run({t.path("u.txt")});
  EXPECT_EQ(readFile(t.path("u.txt")), "one\ntwo!\n");
  // The backup's name replaces the extension, and its content keeps the line feeds too.
  EXPECT_EQ(readFile(t.path("u.BAK")), "one\ntwo\n");
}

TEST(Tavire, FailedSaveSaysSoKeepsTheFileAndDoesNotExit) {
  TavireRun t;
  writeFile(t.path("F.TXT"), "abc");
  const std::string host = t.platform->dos.hostPath(t.path("F.TXT"));
  bool failing = true;
  // Fails writes to any path that begins with the file's directory, not just to the file itself,
  // so the save cannot get through under another name there. `failing` is captured by reference,
  // which lets the script switch the fault off later.
  t.platform->dos.fault = [&](DosOp op, const std::string& p) {
    return failing && op == DosOp::Write && p.starts_with(host.substr(0, host.rfind('/')))
               ? DosResult::DiskWriteError
               : DosResult::Ok;
  };
  // The save waits 500 ms; the message is read after that.
  t.type("x").keys({keys::F1}).after(600).capture(1).after(1000).keys({' '}).capture(2).capture(1);
  // Switched off from within the script, so the first F1 meets the fault and the second one does
  // not.
  t.backend.call([&] { failing = false; });
  t.keys({keys::F1});
  t.run({t.path("F.TXT")});
  ASSERT_EQ(t.captured.size(), 3u);
  EXPECT_EQ(t.captured[0].substr(0, 10), "NOT SAVED:");
  EXPECT_NE(t.captured[0].find("unchanged"), std::string::npos);
  EXPECT_EQ(t.captured[1].substr(75, 4), "SAVE");  // still modified, still editing
  EXPECT_EQ(t.captured[2], std::string(80, ' '));
  EXPECT_EQ(readFile(t.path("F.TXT")), "xabc");  // the second try saved
  // The failed attempt must not have cost the backup: it still holds the text as loaded.
  EXPECT_EQ(readFile(t.path("F.BAK")), "abc");
}

TEST(Tavire, FullBufferIsReportedAndEditingGoesOn) {
  TavireRun t;
  t.limits.edit = 65521;
  std::string text;
  while (text.size() < 65520 - 80) text += std::string(78, 'x') + "\r\n";
  // Full lines are 80 bytes, so the loop stops at 818 of them, 65440 bytes. The 80 y's added here
  // bring the text to 65520, exactly what the limit allows.
  text += std::string(65520 - text.size(), 'y');
  writeFile(t.path("FULL.TXT"), text);
  // The z must be refused without a trace. The blank only answers the message and is not typed;
  // Del then removes the first x, so what is saved is the text less its first byte.
  t.type("z").capture(1).after(1000).keys({' '}).capture(1).keys({keys::Del, keys::F1});
  t.run({t.path("FULL.TXT")});
  ASSERT_EQ(t.captured.size(), 2u);
  EXPECT_EQ(t.captured[0].substr(0, 38), "Edit buffer is full. Press any key... ");
  EXPECT_EQ(t.captured[1], std::string(80, ' '));
  EXPECT_EQ(readFile(t.path("FULL.TXT")), text.substr(1));
}

TEST(Tavire, LoneCarriageReturnStaysVisibleInAnLfFile) {
  TavireRun t;
  writeFile(t.path("u.txt"), "a\rb\nc\n");
  t.capture(3).capture(4).keys({keys::Esc});
  t.run({t.path("u.txt")});
  ASSERT_EQ(t.captured.size(), 2u);
  EXPECT_EQ(t.captured[0].substr(0, 4), "aMb ");
  EXPECT_EQ(t.captured[1].substr(0, 2), "c ");
}

TEST(Tavire, LongLineScrollsTheWindowSideways) {
  TavireRun t;
  // Wrap is switched off first, otherwise the 100 letters would be broken into lines.
  t.keys({ctrl('O'), ctrl('W')})
      .type(std::string(60, 'a') + std::string(40, 'b'))
      .capture(3)
      .capture(2);
  t.keys({keys::Home}).capture(3).keys({keys::F4, 'y'});
  t.run({t.path("L.TXT")});
  ASSERT_EQ(t.captured.size(), 3u);
  // Cursor at column 101: 21 columns scrolled off, the text ends in the last column.
  EXPECT_EQ(t.captured[0], std::string(39, 'a') + std::string(40, 'b') + " ");
  EXPECT_EQ(position(t.captured[1]), std::make_pair(1, 101));
  EXPECT_EQ(t.captured[2].substr(0, 61), std::string(60, 'a') + "b");
}

// A file another program wrote since it was loaded is not overwritten unasked.
TEST(Tavire, AFileChangedByAnotherProgramIsOverwrittenOnlyWhenConfirmed) {
  for (bool confirm : {false, true}) {
    TavireRun t;
    writeFile(t.path("F.TXT"), "abc");
    t.type("x");
    // Written from within the script, after the file was loaded, so the save finds a file that
    // differs from the one it read.
    t.backend.call([&] { writeFile(t.path("F.TXT"), "other program's text"); });
    t.keys({keys::F2}).capture(1).type(confirm ? "y" : "n").after(1000);
    // After a confirmed save nothing is unsaved and F4 leaves at once. After a refusal the x is
    // still unsaved and F4 asks its own question.
    t.keys({keys::F4});
    if (!confirm) t.type("y");  // unsaved changes: quit anyway
    t.run({t.path("F.TXT")});
    ASSERT_FALSE(t.captured.empty());
    EXPECT_NE(t.captured[0].find("changed by another program: save anyway (Y/N)?"),
              std::string::npos);
    EXPECT_EQ(readFile(t.path("F.TXT")), confirm ? "xabc" : "other program's text") << confirm;
  }
}

// The documented error codes wait for a key; the refusals after them are notes that do not.
TEST(TavireMessages, EngineErrorsKeepTheirNumbersAndWaitOnlyWhenTheyAreErrors) {
  // The numbers are written out so that reordering the enum fails here. In these cases numbers up
  // to 4 are errors and get the "Press any key" ending; 6 and 12 are notes and come back
  // unaltered.
  const struct {
    EngineError e;
    int number;
    const char* shown;
  } cases[] = {
      {EngineError::BufferFull, 1, "Edit buffer is full. Press any key..."},
      {EngineError::LineTooLong, 2, "Line too long, carriage return inserted. Press any key..."},
      {EngineError::LinesReached, 3, "Limit on number of lines has been reached. Press any key..."},
      {EngineError::LinesExceeded, 4,
       "Limit on number of lines has been exceeded. Press any key..."},
      {EngineError::NothingToUndo, 6, "Nothing to take back"},
      {EngineError::WrapOff, 12, "Reformatting needs word wrap on (^O ^W)"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(static_cast<int>(c.e), c.number);
    EXPECT_EQ(engineErrorText(c.e), c.shown);
    EXPECT_EQ(isNote(c.e), c.number > 4);
  }
}
