// What the editor does with files it cannot hold unchanged, with trailing blanks, and with
// UTF-8: every case checked by the bytes left on disk.
#include <gtest/gtest.h>

#include "editor/hold_check.h"
#include "editor/tavire_test_run.h"
#include "platform/keys.h"

namespace {

using keys::ctrl;

// Writes the given bytes to F.TXT and hands back what the run left there. Steps queued on `t`
// before run() play ahead of the keys passed to run(), so a test puts its captures and typing on
// `t` first and passes the closing keys last.
struct Opened {
  TavireRun t;
  std::string file() const { return t.path("F.TXT"); }
  explicit Opened(const std::string& bytes) { writeFile(file(), bytes); }
  std::string run(std::initializer_list<uint16_t> k) {
    t.keys(k);
    t.run({file()});
    return readFile(file());
  }
};

}  // namespace

TEST(HoldCheck, SaysWhyAndWhere) {
  struct Case {
    std::string text, why;
  } cases[] = {
      {"ok\nfine\n", ""},
      {"ok\r\nfine\r\n\x1A", ""},
      {"a\nb\x1A" + std::string(30, 'z'),
       "line 2 holds a 0x1A byte, where this editor's text ends: opened read-only"},
      {"a\nb\n" + std::string(1638, 'x') + "\n",
       "line 3 has 1,638 characters; this editor's lines hold 127: opened read-only"},
      {std::string(127, 'x') + "\r\n", ""},
      {"a\nb\r\nc\nd\n", "line 2 ends in CR LF, most lines in LF alone: opened read-only"},
      {"a\r\nb\nc\r\n", "line 2 ends in LF alone, most lines in CR LF: opened read-only"},
      {std::string("a\nb\0c\n", 6),
       "line 2 holds a NUL byte: this is no text file: opened read-only"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(checkHeldUnchanged(c.text, 127).why, c.why) << c.text.substr(0, 20);
  // Both texts fit the 80 columns of the message line, the question's " Edit (Y/N)?" included,
  // however large the numbers.
  const std::string big[] = {
      std::string(12344, '\n') + "b\x1A" + std::string(26340, 'z'),
      std::string(12344, '\n') + std::string(50000, 'x'),
      std::string(12344, '\n') + std::string("\0", 1),
      std::string(12344, '\n') + "a\r\n",
  };
  for (const std::string& text : big) {
    HoldProblem p = checkHeldUnchanged(text, 127);
    ASSERT_TRUE(p.any());
    EXPECT_LE(p.why.size(), 80u) << p.why;
    // 12 is the length of " Edit (Y/N)?", which follows savingWill on the same row.
    EXPECT_LE(p.savingWill.size() + 12, 80u) << p.savingWill;
  }
  // The count leaves out the 0x1A itself: 30 bytes, not 31.
  EXPECT_EQ(checkHeldUnchanged("a\nb\x1A" + std::string(30, 'z'), 127).savingWill,
            "Saving drops the 0x1A on line 2 and the 30 bytes after it.");
  // Every change is named, not only the first.
  EXPECT_EQ(
      checkHeldUnchanged("a\r\nb\nc\n" + std::string(130, 'x') + "\n" + std::string(200, 'y'), 127)
          .savingWill,
      "Lines over 127 characters (2) are broken where the cursor enters. "
      "Saving ends the 1 CR LF line in LF alone.");
}

TEST(TavireFileForm, FileItCannotHoldOpensReadOnlyWithTheReason) {
  struct Case {
    const char* name;
    std::string bytes, message;
  } cases[] = {
      {"binary", std::string("MZ\x90\0\x1A", 5) + std::string(3000, '\x01'),
       "line 1 holds a 0x1A byte, where this editor's text ends: opened read-only"},
      {"long lines", std::string(1638, 'a') + "\n" + std::string(200, 'b') + "\n",
       "line 1 has 1,638 characters; this editor's lines hold 127: opened read-only"},
      {"euro", "price\n5 \xE2\x82\xAC\n",
       "U+20AC (line 2) has no place in this editor's character set: opened read-only"},
  };
  for (const Case& c : cases) {
    Opened o(c.bytes);
    // Both rows are read before the first key, so typing cannot have replaced the reason on row 1.
    o.t.capture(1).capture(25);
    o.t.type("typed").keys({keys::Enter, ctrl('Y'), keys::Down, keys::F2, keys::End, keys::Del});
    EXPECT_EQ(o.run({keys::F1}), c.bytes) << c.name;
    EXPECT_EQ(o.t.captured[0].substr(0, c.message.size()), c.message) << c.name;
    EXPECT_NE(o.t.captured[1].find("^K^E Edit anyway"), std::string::npos) << c.name;
    EXPECT_FALSE(fileExists(o.t.path("F.BAK"))) << c.name;
  }
}

TEST(TavireFileForm, EditAnywayAsksWhatSavingWillChange) {
  const std::string bytes = "a\nb\x1A" + std::string(30, 'z');
  {
    Opened o(bytes);
    o.t.keys({ctrl('K'), ctrl('E')}).capture(1).type("y").type("X");
    // After the "y" the X goes in at the start, and the save leaves out the 0x1A with its 30
    // bytes, as the question said.
    EXPECT_EQ(o.run({keys::F1}), "Xa\nb");
    EXPECT_EQ(o.t.captured[0].substr(0, 70),
              "Saving drops the 0x1A on line 2 and the 30 bytes after it. Edit (Y/N)?");
  }
  {
    Opened o(bytes);
    // After "n" the file is still read-only, so the X is refused and F1 leaves every byte.
    o.t.keys({ctrl('K'), ctrl('E')}).type("n").type("X");
    EXPECT_EQ(o.run({keys::F1}), bytes);
  }
}

TEST(TavireFileForm, TrailingBlanksAreNoChangeUntilTheLineIs) {
  const std::string bytes = "abc   \ndef  \nghi\n";
  {
    // Over both lines and back: nothing to save, no question on quitting.
    Opened o(bytes);
    o.t.capture(2).keys({keys::Down, keys::Down, keys::Up, keys::Up}).capture(2);
    // The script holds no answer after F4, so the quit has to go through without a question.
    EXPECT_EQ(o.run({keys::F4}), bytes);
    // Columns 76 to 79 of row 2 are blank both before and after the moves: passing over the
    // trailing blanks set no mark there.
    EXPECT_EQ(o.t.captured[0].substr(75, 4), "    ");
    EXPECT_EQ(o.t.captured[1].substr(75, 4), "    ");
  }
  {
    // A save keeps them; a changed line loses its own.
    Opened o(bytes);
    o.t.keys({keys::Down, keys::End}).type("!");
    EXPECT_EQ(o.run({keys::Down, keys::F1}), "abc   \ndef!\nghi\n");
  }
}

TEST(TavireFileForm, Utf8FileIsEditedAsCharactersAndSavedAsUtf8) {
  const std::string bytes =
      "Caf\xC3\xA9 cr\xC3\xA8me\nna\xC3\xAFve \xE2\x95\x90\xE2\x95\x90\nthird \xC2\xBD\n";
  Opened o(bytes);
  // One Backspace takes one character; the line below and above keep every byte.
  o.t.keys({keys::Down, keys::End, keys::Backspace}).type("X");
  o.t.capture(4);
  EXPECT_EQ(o.run({keys::F1}),
            "Caf\xC3\xA9 cr\xC3\xA8me\nna\xC3\xAFve \xE2\x95\x90X\nthird \xC2\xBD\n");
  // The screen has one cell per character: the two bytes C3 AF show as 8B and the three bytes E2
  // 95 90 as CD, so the nine cells are "na", 8B, "ve ", CD, "X" and a blank.
  EXPECT_EQ(o.t.captured[0].substr(0, 9), "na\x8bve \xcdX ");
}

// A lone 0x82 is not valid UTF-8, so the file is taken as 8-bit text and the byte goes back as it
// came, along with the CR LF ends and the final 0x1A.
TEST(TavireFileForm, Cp437FileStaysBytes) {
  const std::string bytes = "Caf\x82\r\nsecond\r\n\x1A";
  Opened o(bytes);
  o.t.keys({keys::Down}).type("2");
  EXPECT_EQ(o.run({keys::F1}), "Caf\x82\r\n2second\r\n\x1A");
}

// Both files are plain ASCII, so their bytes do not settle the character set and the line ends
// decide. The same key, 0x82, is saved as C3 A9 in one and as 82 in the other.
TEST(TavireFileForm, CharacterTypedIntoAnAsciiLinuxFileIsSavedAsUtf8) {
  struct Case {
    std::string file, saved;
  } cases[] = {
      {"cafe\n", "caf\xC3\xA9\n"},  // LF, plain ASCII: a Linux file
      {"cafe\r\n", "caf\x82\r\n"},  // CR LF: a DOS file keeps CP437
  };
  for (const Case& c : cases) {
    Opened o(c.file);
    o.t.keys({keys::End, keys::Backspace, keys::charKey(0x82)});
    EXPECT_EQ(o.run({keys::F1}), c.saved);
  }
}
