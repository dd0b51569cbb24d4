// Tavire on Linux files: each case opens a file (or none), types keys and checks the bytes
// saved, and what the message line said where a refusal has to say why.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "editor/tavire_test_run.h"
#include "platform/keys.h"

namespace {

using keys::ctrl;

// One scripted input: a key word, typed text, or a character CP437 has no byte for.
struct In {
  // play() looks at the fields in the order mark, unmapped, text, key, and the first one set
  // decides what the step is.
  uint16_t key = 0;
  std::string text;
  char32_t unmapped = 0;
  bool mark = false;              // the message line is read here
  // Both constructors are implicit so that a case can mix key words and strings in one braced
  // list.
  In(uint16_t k) : key(k) {}      // NOLINT: a key word reads as a key
  // The text is copied, so the c_str() of a temporary string may be passed.
  In(const char* t) : text(t) {}  // NOLINT
  static In cp(char32_t c) {
    // uint16_t{0} picks the key constructor. A bare 0 would fit the `const char*` one equally well
    // and not compile.
    In i(uint16_t{0});
    i.unmapped = c;
    return i;
  }
  static In here() {
    In i(uint16_t{0});
    i.mark = true;
    return i;
  }
};

// The trailing fields may be left out of a case: `env` and `message` are then empty, which means
// no variable is set and no message is checked.
struct Case {
  const char* name;
  // An empty string is not the same as none: it makes a file of zero bytes.
  std::optional<std::string> file;  // none: the file does not exist
  std::vector<In> keys;
  std::optional<std::string> saved;  // none: no file is left
  std::string env;                   // NAME=VALUE for the run
  // Compared with the start of the row, so the blanks behind the message need not be given. It
  // needs an In::here() among the keys, which is what reads the row.
  std::string message;               // what row 1 shows after the keys, when given
};

// 94 characters without a blank: too long for the wrap margin, yet under the 127 a line can hold,
// so no limit but the margin is tested.
const std::string kUrl =
    "https://example.org/ab/a/very/long/path/that/goes/on/and/on/past/the/margin/"
    "index.html?q=12345";

// Holds one NAME=VALUE in the environment for as long as the object lives and removes the variable
// afterwards, so the next case starts without it. An empty string sets nothing, and the empty
// name_ tells the destructor so. The split is at the first "=", which a non-empty string must
// have.
class EnvFor {
 public:
  explicit EnvFor(const std::string& env) {
    if (env.empty()) return;
    name_ = env.substr(0, env.find('='));
    setenv(name_.c_str(), env.substr(env.find('=') + 1).c_str(), 1);
  }
  ~EnvFor() {
    if (!name_.empty()) unsetenv(name_.c_str());
  }

 private:
  std::string name_;
};

// Queues the steps; nothing is played until t.run(). An In with empty text would fall through to
// the last branch and be sent as key 0.
void play(TavireRun& t, const std::vector<In>& script) {
  for (const In& i : script) {
    if (i.mark) t.capture(1);
    else if (i.unmapped) t.backend.unmapped(i.unmapped);
    else if (!i.text.empty()) t.type(i.text);
    else t.keys({i.key});
  }
}

}  // namespace

// Each case runs in an editor of its own, and the bytes left on disk are compared whole.
TEST(TavireLinuxFiles, SavedBytes) {
  ASSERT_EQ(kUrl.size(), 94u);
  const std::string line127(127, 'a');
  // Typed strings and messages are in CP437 codes whatever the file's set, so "\x82" is saved as
  // E9 in a Latin-1 file. In "mixed line ends edited anyway" two LF outweigh one CR LF, so all
  // three lines are saved with LF. In "Esc answers no" the Esc is used up by the question, so the
  // "y" after it is typed text and gives "xya". The ^A result is split into two literals because
  // "\x01a" would be read as a single escape.
  const Case cases[] = {
      // Word wrap breaks at blanks only.
      {"a long word stays whole", kUrl + "\n", {keys::End, " more", keys::F1}, kUrl + "\nmore\n"},
      {"typing a long word past the margin",
       "",
       {std::string(100, 'x').c_str(), keys::F1},
       std::string(100, 'x')},
      {"wrap at a blank",
       "",
       {(std::string(70, 'a') + " " + std::string(10, 'b')).c_str(), keys::F1},
       std::string(70, 'a') + "\n" + std::string(10, 'b')},
      {"reformat keeps a long word whole",
       "aa\n" + kUrl + "\nbb\n",
       {ctrl('B'), keys::F1},
       "aa\n" + kUrl + "\nbb\n"},
      // Each file keeps its line ends and its final 0x1A, or the lack of one.
      {"CR LF without 0x1A", "a\r\nb\r\n", {"x", keys::F1}, "xa\r\nb\r\n"},
      {"CR LF with 0x1A", "a\r\nb\r\n\x1A", {"x", keys::F1}, "xa\r\nb\r\n\x1A"},
      {"LF with 0x1A", "a\nb\n\x1A", {"x", keys::F1}, "xa\nb\n\x1A"},
      {"LF", "a\nb", {"x", keys::F1}, "xa\nb"},
      {"an empty file saved", "", {keys::F2, keys::Esc}, ""},
      {"an empty file typed into and emptied", "", {"x", keys::Backspace, keys::F1}, ""},
      {"a new file is a Linux text",
       std::nullopt,
       {"hi", keys::Enter, "there", keys::F1},
       "hi\nthere"},
      {"a new DOS text when asked",
       std::nullopt,
       {"hi", keys::Enter, "there", keys::F1},
       "hi\r\nthere\x1A",
       "TAVIRE_DOS_TEXT=1"},
      {"a new file quit is not made", std::nullopt, {"hi", keys::Esc, "y"}, std::nullopt},
      {"mixed line ends edited anyway",
       "a\r\nb\nc\n",
       {ctrl('K'), ctrl('E'), "y", "x", keys::F1},
       "xa\nb\nc\n"},
      {"a 0x1A with more after it goes with it",
       "abc\x1A\x1A",
       {ctrl('K'), ctrl('E'), "y", "x", keys::F1},
       "xabc"},
      // 8-bit files: typed characters go in as the file's set.
      {"CP437 by default", "caf\x82\r\n", {keys::End, "\x82", keys::F1}, "caf\x82\x82\r\n"},
      {"Latin-1",
       "caf\xE9\n",
       {keys::End, "\x82", keys::F1},
       "caf\xE9\xE9\n",
       "TAVIRE_CHARSET=latin1"},
      {"Latin-9 euro",
       "5 \xA4\n",
       {keys::End, In::cp(0x20AC), keys::F1},
       "5 \xA4\xA4\n",
       "TAVIRE_CHARSET=latin9"},
      {"CP850",
       "se\xF1or \xD4\n",
       {keys::End, "\xA4", keys::F1},
       "se\xF1or \xD4\xA4\n",
       "TAVIRE_CHARSET=cp850"},
      {"Latin-1 has no box line",
       "a\xE9\n",
       {keys::End, "\xCD", In::here(), keys::F1},
       "a\xE9\n",
       "TAVIRE_CHARSET=latin1",
       "\xCD (U+2550) has no place in Latin-1: not typed"},
      {"CP437 has no euro",
       "a\x82\n",
       {keys::End, In::cp(0x20AC), In::here(), keys::F1},
       "a\x82\n",
       "",
       "U+20AC has no place in this editor's character set: not typed"},
      {"a UTF-8 file has no euro",
       "caf\xC3\xA9\n",
       {keys::End, In::cp(0x20AC), In::here(), keys::F1},
       "caf\xC3\xA9\n",
       "",
       "U+20AC has no place in this editor's character set: not typed"},
      // ^P.
      {"^P ^A",
       "a\n",
       {ctrl('P'), ctrl('A'), keys::F1},
       "\x01"
       "a\n"},
      {"^P F1",
       "a\n",
       {ctrl('P'), keys::F1, In::here(), keys::F1},
       "a\n",
       "",
       "^P inserts a character key's byte: that key has none; nothing inserted"},
      {"^P Alt-A",
       "a\n",
       {ctrl('P'), keys::alt('A'), In::here(), keys::F1},
       "a\n",
       "",
       "^P inserts a character key's byte: that key has none; nothing inserted"},
      {"^P ^J",
       "a\n",
       {ctrl('P'), ctrl('J'), In::here(), keys::F1},
       "a\n",
       "",
       "^P ^J: a line end is made with Enter; nothing inserted"},
      {"^P ^Z",
       "a\n",
       {ctrl('P'), ctrl('Z'), In::here(), keys::F1},
       "a\n",
       "",
       "^P ^Z: 0x1A would end the text here; nothing inserted"},
      // Undo: moving is no step, and "nothing to take back" lets the next key through.
      {"undo across a move",
       "abc\ndef\n",
       {"x", keys::Down, keys::Down, ctrl('U'), keys::F1},
       "abc\ndef\n"},
      {"the key after nothing to take back", "abc\n", {ctrl('U'), "q", keys::F1}, "qabc\n"},
      {"redo after a move",
       "abc\n",
       {"x", ctrl('U'), keys::Right, ctrl('Q'), ctrl('U'), keys::F1},
       "xabc\n"},
      // Refusals that say why.
      {"a full line",
       line127 + "\n",
       {keys::End, "b", In::here(), keys::F1},
       line127 + "\n",
       "",
       "The line is full: a line holds 127 characters"},
      {"^B with wrap off",
       "a\nb\n",
       {ctrl('O'), ctrl('W'), ctrl('B'), In::here(), keys::F1},
       "a\nb\n",
       "",
       "Reformatting needs word wrap on (^O ^W)"},
      {"the quit question",
       "a\n",
       {"x", keys::F4, In::here(), "y"},
       "a\n",
       "",
       "File modified. Quit anyway (Y/N)?"},
      {"Esc answers no", "a\n", {"x", keys::F4, keys::Esc, "y", keys::F1}, "xya\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Declared before the TavireRun, so the variable is set before the editor is made and outlives
    // it.
    EnvFor env(c.env);
    TavireRun t;
    const std::string name = t.path("F.TXT");
    // Without a file the editor is given a name that does not exist, which is how the new-file
    // cases start.
    if (c.file) writeFile(name, *c.file);
    play(t, c.keys);
    t.run({name});
    if (!c.message.empty()) {
      // A failed ASSERT leaves the whole test, the later cases included; the EXPECTs let the loop
      // go on.
      ASSERT_FALSE(t.captured.empty());
      EXPECT_EQ(t.captured[0].substr(0, c.message.size()), c.message);
    }
    if (c.saved) {
      ASSERT_TRUE(fileExists(name));
      EXPECT_EQ(readFile(name), *c.saved);
    } else {
      EXPECT_FALSE(fileExists(name));
    }
  }
}

// Row 1 holds the note and row 3 the first line of text, both read before any key. Screen cells
// are CP437 codes: Latin-1 E9 shows as 82, and C0, a letter CP437 lacks, shows as a plain "A".
// With the unknown name koi8 the byte is shown unconverted. Plain ASCII gets no note at all, so
// row 1 has to be blank over its 80 columns.
TEST(TavireLinuxFiles, AnEightBitFileSaysWhichSetItIsShownIn) {
  struct Shown {
    std::string env, file, note;
    std::string row;  // the start of the first text row
  } cases[] = {
      {"", "caf\xE9\n", "Not UTF-8: shown in CP437 (TAVIRE_CHARSET chooses another)", "caf\xE9 "},
      {"TAVIRE_CHARSET=latin1", "caf\xE9 \xC0\n", "Not UTF-8: shown in Latin-1", "caf\x82 A "},
      {"TAVIRE_CHARSET=koi8", "x\xE9\n", "TAVIRE_CHARSET=koi8 is no set this editor knows",
       "x\xE9 "},
      {"", "plain\n", "", "plain "},
  };
  for (const Shown& c : cases) {
    SCOPED_TRACE(c.file);
    EnvFor env(c.env);
    TavireRun t;
    writeFile(t.path("F.TXT"), c.file);
    t.capture(1).capture(3).keys({keys::Esc});
    t.run({t.path("F.TXT")});
    ASSERT_EQ(t.captured.size(), 2u);
    if (c.note.empty()) EXPECT_EQ(t.captured[0], std::string(80, ' '));
    else EXPECT_EQ(t.captured[0].substr(0, c.note.size()), c.note);
    EXPECT_EQ(t.captured[1].substr(0, c.row.size()), c.row);
  }
}

// ^K has to take Ctrl-H, Backspace and Ctrl-Backspace alike as its second key, and none of them
// may delete a character here.
TEST(TavireLinuxFiles, BlockHidesWithCtrlHAsBackspaceOrDel) {
  for (uint16_t second : {ctrl('H'), keys::Backspace, keys::CtrlBackspace}) {
    TavireRun t;
    writeFile(t.path("F.TXT"), "abcdef\n");
    // The start value 0 is neither of the expected attributes, so a callback that never ran would
    // fail the test.
    uint8_t marked = 0, hidden = 0;
    t.keys({ctrl('K'), ctrl('B'), keys::End, ctrl('K'), ctrl('K')});
    // Runs when the script gets this far, inside t.run(), so it sees the block marked but not yet
    // hidden. Row 3, column 2 is the "b", which lies within the block.
    t.backend.call([&] { marked = t.platform->screen.cell(3, 2).attr; });
    t.keys({ctrl('K'), second});
    t.backend.call([&] { hidden = t.platform->screen.cell(3, 2).attr; });
    t.keys({keys::Esc});
    t.run({t.path("F.TXT")});
    EXPECT_EQ(marked, 0x71) << second;
    EXPECT_EQ(hidden, 0x1B) << second;
    EXPECT_EQ(readFile(t.path("F.TXT")), "abcdef\n");
  }
}

TEST(TavireLinuxFiles, PageDownPastTheEndKeepsTheWindowFull) {
  TavireRun t;
  std::string text;
  for (int i = 1; i <= 50; ++i) text += "line " + std::to_string(i) + "\n";
  writeFile(t.path("F.TXT"), text);
  t.keys({keys::PgDn, keys::PgDn, keys::PgDn, keys::PgDn}).capture(23).capture(2).keys({keys::Esc});
  t.run({t.path("F.TXT")});
  ASSERT_EQ(t.captured.size(), 2u);
  EXPECT_EQ(t.captured[0].substr(0, 8), "line 50 ");  // the empty line 51 on the last row
  EXPECT_EQ(t.captured[1].substr(0, 13), " Line: 51    ");
}

TEST(TavireLinuxFiles, TextStatusAndHelpUseTheTerminalsWidth) {
  TavireRun t;
  t.backend.terminalRows = 30;
  t.backend.terminalColumns = 132;
  // 124 characters: too wide for 80 columns, but within the 132 of this terminal.
  const std::string longLine = std::string(120, 'w') + " end";
  writeFile(t.path("wide.txt"), longLine + "\n");
  std::string help;
  // The captures come before ^J, so they read the text and the status row, not the help window
  // over them.
  t.capture(3).capture(2).keys({ctrl('J')});
  t.backend.call([&] {
    for (int r = 4; r < 29; ++r) help += t.platform->screen.rowText(r) + "\n";
  });
  // The first Esc closes the help window, the second quits the editor.
  t.keys({keys::Esc, keys::Esc});
  t.run({t.path("wide.txt")});
  ASSERT_EQ(t.captured.size(), 2u);
  EXPECT_EQ(t.captured[0].size(), 132u);
  EXPECT_EQ(t.captured[0].substr(0, 124), longLine);  // one row, no wrap, no scroll
  EXPECT_NE(t.captured[1].find("Full   0%"), std::string::npos);
  EXPECT_NE(t.captured[1].find(t.path("wide.txt")), std::string::npos) << t.captured[1];
  EXPECT_NE(help.find("^Q^F"), std::string::npos) << help;
  // The keys column and this meaning take 36 + 63 = 99 characters. They would be broken over two
  // rows at the 76 of an 80-column screen, so finding the meaning in one piece shows that the help
  // was laid out for the wider one.
  EXPECT_NE(help.find("find (options: B back, U any case, W words, G whole text, n-th)"),
            std::string::npos)
      << help;
}

TEST(TavireLinuxFiles, LargeFilesOpenAndKeepTheirBytes) {
  TavireRun t;
  std::string text;
  // Adds whole lines until the text has at least 2,097,152 bytes.
  for (int i = 1; text.size() < (2u << 20); ++i)
    text += "line " + std::to_string(i) + " of a file of two megabytes\n";
  const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n'));
  writeFile(t.path("big.txt"), text);
  // The end of the text is the empty line after the last line end, hence lines + 1 in the status
  // row. Up and Home then go to the start of the last written line, where the X is typed.
  t.keys({keys::CtrlPgDn}).capture(2).keys({keys::Up, keys::Home}).type("X").keys({keys::F1});
  t.run({t.path("big.txt")});
  ASSERT_EQ(t.captured.size(), 1u);
  // " Line: " has 7 characters; the digits of the number are added to that.
  EXPECT_EQ(t.captured[0].substr(0, 7 + std::to_string(lines + 1).size()),
            " Line: " + std::to_string(lines + 1));
  std::string want = text;
  // The search starts at size - 2 to pass over the final line end. It finds the one before it, and
  // the position after that is the start of the last line.
  want.insert(want.rfind('\n', want.size() - 2) + 1, "X");
  EXPECT_EQ(readFile(t.path("big.txt")), want);
}

// The size that counts is the one held in memory, where each line end takes two bytes: the 64,000
// bytes on disk would fit under the limit, but the 128,000 held do not. The limit of 65,521 is
// exclusive, so the message gives 65,520.
TEST(TavireLinuxFiles, TooLargeSaysTheLimitTrulyAndViewModeTakesIt) {
  TavireRun t;
  t.limits.edit = 65521;
  writeFile(t.path("lf.txt"), std::string(64000, '\n'));  // 128,000 bytes held with CR LF
  EXPECT_EQ(t.run({t.path("lf.txt")}), 1);                // not loaded
  EXPECT_NE(
      t.err.str().find(
          "file too large to edit (64,000 bytes, 128,000 with CR LF line ends; at most 65,520 "
          "fit; view mode (V) takes more)"),
      std::string::npos)
      << t.err.str();
  TavireRun v;
  v.limits.edit = 65521;
  writeFile(v.path("lf.txt"), std::string(64000, '\n'));
  v.keys({keys::CtrlPgDn}).capture(2).keys({keys::Esc});
  EXPECT_EQ(v.run({v.path("lf.txt"), "V"}), 0);
  ASSERT_EQ(v.captured.size(), 1u);
  EXPECT_EQ(v.captured[0].substr(0, 13), " Line: 64001 ");
}

// Random edits of every kind, moves between them; undoing them all gives the file as loaded
// byte for byte, and redoing them all gives the text as edited.
TEST(TavireLinuxFiles, UndoOfRandomEditsIsByteExact) {
  // The moves are there to come between edits. ^Q is a prefix and is completed in the loop below.
  const uint16_t pool[] = {
      'a',        'b',         ' ',       'c',        keys::Enter, keys::Backspace, keys::Del,
      ctrl('Y'),  ctrl('T'),   ctrl('B'), keys::Tab,  ctrl('Q'),   keys::Up,        keys::Down,
      keys::Left, keys::Right, keys::End, keys::Home, keys::PgDn,  keys::CtrlPgUp,  ctrl('V')};
  const std::string original =
      "first line of text\nsecond one here\n\nthird paragraph line\nand more words\n";
  for (unsigned seed = 1; seed <= 6; ++seed) {
    SCOPED_TRACE(seed);
    std::vector<uint16_t> edits;
    // A fixed generator instead of a random one: a seed gives the same keys on every run, so a
    // failure can be repeated from the seed in the trace. Unsigned overflow wraps and is part of
    // the calculation.
    unsigned x = seed * 2654435761u;
    for (int i = 0; i < 200; ++i) {
      x = x * 1103515245u + 12345u;
      // The upper bits are taken because the low bits of such a generator repeat after a short
      // period.
      uint16_t k = pool[(x >> 16) % (sizeof pool / sizeof pool[0])];
      // Left alone, ^Q would join with whatever key came next and could start a command that asks
      // for input. The added ^Y counts as no extra round, so 200 rounds give between 200 and 400
      // keys.
      if (k == ctrl('Q')) {
        edits.push_back(k);
        k = ctrl('Y');  // ^Q ^Y: delete to the end of the line
      }
      edits.push_back(k);
    }
    // First the edited text, saved; then all undone and saved; then all redone and saved.
    TavireRun edited;
    // This first run makes no use of undo; its saved file is what the redone text is compared
    // with.
    writeFile(edited.path("F.TXT"), original);
    for (uint16_t k : edits) edited.keys({k});
    edited.keys({keys::F1});
    edited.run({edited.path("F.TXT")});
    const std::string after = readFile(edited.path("F.TXT"));

    TavireRun undone;
    writeFile(undone.path("F.TXT"), original);
    for (uint16_t k : edits) undone.keys({k});
    // 300 is more than the 200 rounds that made the edits, so the undo reaches the start; the
    // presses left over find nothing to take back and must not change the text. The redo below has
    // the same margin.
    for (int i = 0; i < 300; ++i) undone.keys({ctrl('U')});
    undone.keys({keys::F2});
    undone.after(600);
    std::string between;
    // Read in the middle of the run, after F2 has saved the undone text and before the redo
    // starts. The F1 at the end overwrites that file.
    undone.backend.call([&] { between = readFile(undone.path("F.TXT")); });
    for (int i = 0; i < 300; ++i) undone.keys({ctrl('Q'), ctrl('U')});
    undone.keys({keys::F1});
    undone.run({undone.path("F.TXT")});
    EXPECT_EQ(between, original);
    EXPECT_EQ(readFile(undone.path("F.TXT")), after);
  }
}

TEST(TavireLinuxFiles, ANewFileMadeMeanwhileIsReplacedOnlyWhenConfirmed) {
  // Both answers are tried: "y" has to replace the other program's file, "n" has to leave it
  // alone.
  for (bool confirm : {true, false}) {
    TavireRun t;
    t.type("mine");
    // Writes the file while the editor is running: it was opened as a new name, and the file is
    // there by the time F2 saves.
    t.backend.call([&] { writeFile(t.path("N.TXT"), "theirs"); });
    t.keys({keys::F2}).capture(1).type(confirm ? "y" : "n").after(1000).keys({keys::F4});
    // After "n" the text is still unsaved, so F4 asks before quitting and needs an answer. After
    // "y" it has been saved and F4 quits at once.
    if (!confirm) t.type("y");
    t.run({t.path("N.TXT")});
    ASSERT_FALSE(t.captured.empty());
    EXPECT_EQ(t.captured[0].substr(0, 52), "made by another program meanwhile: replace it (Y/N)?");
    EXPECT_EQ(readFile(t.path("N.TXT")), confirm ? "mine" : "theirs") << confirm;
  }
}
