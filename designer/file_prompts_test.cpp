/*
 * Drives the prompts with keys queued in advance: a dialog test loads a Bench's backend with
 * keystrokes, then calls askFileName or askDirectory, which uses them up and returns once the
 * dialog is left. The queue therefore has to be complete before the call, including answers to
 * questions and the keys for a picker that opens on the way. Afterwards the tests compare the
 * returned text, the caller's string, the escape state, the screen and the disk. Relative names
 * resolve in the fixture's scratch directory. The name rules and the DOS error texts are checked
 * from tables, without a dialog.
 */
#include "designer/file_prompts.h"

#include <functional>

#include "designer/append_titles.h"
#include "designer/test_support.h"
#include "platform/keys.h"

using namespace designer_test;

TEST(ValidFileName, DosNames) {
  struct Case {
    const char* name;
    bool valid;
  } cases[] = {{"ABCDEFGH.SLF", true}, {"ABCDEFGHI", false}, {"ABC.DEFG", false},
               {"*.SLF", false},       {"ABC.*", false},     {"", true},
               {"ABCDEFGH", true},     {"A.B.C", true},      {"ABCDEFGHI.TX", false},
               {"?.X", true},          {"*", true},          {"ABCDEFGHIJKLM", false}};
  // An empty name passes here and fails only in validNonEmptyFileName. A lone "*" and "?.X" pass
  // because just the pairs "*." and ".*" are refused, and "ABCDEFGHI" fails with nine characters
  // before any dot.
  for (const Case& c : cases) EXPECT_EQ(validFileName(c.name), c.valid) << c.name;
  EXPECT_FALSE(validNonEmptyFileName(""));
  // A name of blanks counts as empty.
  EXPECT_FALSE(validNonEmptyFileName("   "));
  EXPECT_TRUE(validNonEmptyFileName("NEW"));
  EXPECT_TRUE(validNonEmptyFileName("NEW."));  // DOS refuses to make it, not this test
}

TEST(DosErrorText, KnownCodesAndOthers) {
  struct Case {
    DosResult code;
    const char* text;
  } cases[] = {{DosResult::Ok, "OK"},
               {DosResult::FileNotFound, "File not found"},
               {DosResult::PathNotFound, "Path not found"},
               {DosResult::AccessDenied, "Access denied"},
               {DosResult::InvalidHandle, "Invalid handle"},
               {DosResult::NotEnoughMemory, "Not enough memory"},
               {DosResult::InvalidEnvironment, "Invalid environment"},
               {DosResult::InvalidFormat, "Invalid format"},
               {DosResult::NoMoreFiles, "No more files"},
               {DosResult::TooManyOpenFiles, "unchanged"},
               {DosResult::DiskWriteError, "unchanged"}};
  for (const Case& c : cases) {
    // The starting text doubles as the expected text of the last two rows, which shows that a code
    // without a text of its own leaves the string alone. Ok does overwrite it.
    std::string t = "unchanged";
    dosErrorText(c.code, t);
    EXPECT_EQ(t, c.text) << c.code;
  }
}

// The order of the members matters: the scratch directory is made before the Bench and removed
// after it.
struct Prompt : ::testing::Test {
  ScratchDir dir;
  Bench b;
  // Only queues Ctrl+Y, which empties the field when the dialog gets to read it, so it must come
  // before the text to type.
  void clearText() { b.backend.key(keys::ctrl('Y')); }
};

TEST_F(Prompt, KeepsTheDirectoryOfTheProposedName) {
  clearText();
  b.backend.type("NEW.SLF").key(keys::Enter);
  PString<80> name = "C:\\DATA\\OLD.SLF";
  // The flags are pickerEnabled, mustExist, mono and filesOnly. With mustExist off, C:\DATA need
  // not be there; NEW.SLF has no directory of its own and gets the proposed one in front.
  std::string r = askFileName(b.d, name, "*.SLF", 20, 5, false, false, false, true);
  EXPECT_FALSE(b.d.lineEditor.escaped);
  EXPECT_EQ(r, "C:\\DATA\\NEW.SLF");
  EXPECT_EQ(name.str(), "C:\\DATA\\NEW.SLF");
}

TEST_F(Prompt, BareNameStaysInTheCurrentDirectory) {
  // The call below has mustExist on, so without this file Enter would lead to the picker instead
  // of returning the name.
  writeFile(dir.file("FIELDS.TXT"), "A C 5 0\r\n");
  b.backend.type("FIELDS.TXT").key(keys::Enter);
  PString<80> name;
  std::string r = askFileName(b.d, name, "*.TXT", 20, 5, true, true, false, true);
  EXPECT_EQ(r, "FIELDS.TXT");
  EXPECT_TRUE(b.d.platform.dos.exists(r));
}

TEST_F(Prompt, InvalidNameIsSaidAndEditedAgain) {
  b.backend.type("SUB/");  // a directory, not a name
  // The pause keeps the next keys back while the message is up. Ctrl+Y then removes the refused
  // text, so that OK.TXT is not added to it.
  b.backend.key(keys::Enter).after(3000).key(keys::ctrl('Y')).type("OK.TXT").key(keys::Enter);
  PString<80> name;
  std::string r = askFileName(b.d, name, "*.TXT", 20, 5, false, false, false, true);
  EXPECT_TRUE(b.saw("Invalid filename"));
  EXPECT_EQ(r, "OK.TXT");
}

// Linux names: longer than 8.3, with directories, with letters beyond ASCII kept as UTF-8.
TEST_F(Prompt, PathsLongNamesAndUtf8NamesAreTaken) {
  std::filesystem::create_directory(dir.file("SUB"));
  writeFile(dir.file("SUB/LIST.TXT"), "A C 5 0\r\n");
  writeFile(dir.file("M\xC3\x9CLLER.SLF"), "");
  struct Case {
    const char* proposed;
    const char* typed;  // CP437, as the keyboard gives it
    const char* result;
    bool exists;
  } cases[] = {
      {"", "SUB/LIST.TXT", "SUB/LIST.TXT", true},
      {"", "a_name_longer_than_twelve.txt", "a_name_longer_than_twelve.txt", false},
      {"", "M\x9ALLER.SLF", "M\xC3\x9CLLER.SLF", true},
      {"SUB/OLD.TXT", "LIST.TXT", "SUB/LIST.TXT", true},
      {"SUB/OLD.TXT", "/tmp/x.txt", "/tmp/x.txt", false},
  };
  for (const Case& c : cases) {
    // A new Bench for each row, so that neither unused keys nor screen texts of one row reach the
    // next.
    Bench t;
    t.backend.type(c.typed).key(keys::Enter);
    PString<80> name = c.proposed;
    // The expected existence also serves as mustExist: a row whose file is absent is then accepted
    // as typed, with no picker. "/tmp/x.txt" brings its own directory and so does not get SUB/ in
    // front.
    std::string r = askFileName(t.d, name, "*.*", 20, 5, true, c.exists, false, true);
    EXPECT_EQ(r, c.result) << c.typed;
    EXPECT_FALSE(t.saw("Invalid filename")) << c.typed;
    EXPECT_EQ(t.d.platform.dos.exists(r), c.exists) << c.typed;
  }
}

// A proposed UTF-8 name is shown as its characters.
TEST_F(Prompt, AProposedUtf8NameIsShownAsCharacters) {
  std::string row;
  // The row is read while the dialog is open, before Enter closes it. Row 6 is the one below the
  // window's top row 5; the screen holds one CP437 byte per character, while the result stays
  // UTF-8.
  b.backend.call([&] { row = rowText(b.platform.screen, 6); }).key(keys::Enter);
  PString<80> name = "M\xC3\x9CLLER.SLF";
  EXPECT_EQ(askFileName(b.d, name, "*.SLF", 20, 5, false, false, false, true), "M\xC3\x9CLLER.SLF");
  EXPECT_NE(row.find("Filename: M\x9ALLER.SLF"), std::string::npos) << row;
}

TEST_F(Prompt, EscapeKeepsTheName) {
  // The X has already replaced the proposed name in the field when Esc brings the old one back.
  b.backend.type("X").key(keys::Esc);
  PString<80> name = "OLD.TXT";
  std::string r = askFileName(b.d, name, "*.TXT", 20, 5, true, true, false, true);
  EXPECT_TRUE(b.d.lineEditor.escaped);
  EXPECT_EQ(r, "OLD.TXT");
}

TEST_F(Prompt, F3OpensThePicker) {
  writeFile(dir.file("ONE.TXT"), "");
  writeFile(dir.file("TWO.TXT"), "");
  // Does not match *.TXT. If it were listed, in name order, the second Down would stop here and
  // not on TWO.TXT.
  writeFile(dir.file("OTHER.DAT"), "");
  // ".." comes first, to climb; then ONE.TXT and TWO.TXT.
  b.backend.key(keys::F3).key(keys::Down).key(keys::Down).key(keys::Enter);
  PString<80> name;
  std::string r = askFileName(b.d, name, "*.TXT", 20, 5, true, true, false, true);
  EXPECT_FALSE(b.d.lineEditor.escaped);
  EXPECT_EQ(r, "TWO.TXT");
}

TEST_F(Prompt, MissingFileThatMustExistOpensThePicker) {
  writeFile(dir.file("ONE.TXT"), "");
  // The first Enter opens the picker because NONE.TXT is missing; Down then passes ".." and the
  // second Enter takes ONE.TXT.
  b.backend.type("NONE.TXT").key(keys::Enter).key(keys::Down).key(keys::Enter);
  PString<80> name;
  std::string r = askFileName(b.d, name, "*.TXT", 20, 5, true, true, false, true);
  EXPECT_EQ(r, "ONE.TXT");
}

// A proposed name (the one the setup file remembers, or the layout's) is replaced by a name
// typed over it, and edited after a movement or editing key.
TEST_F(Prompt, TypingOverAProposedNameReplacesIt) {
  struct Case {
    const char* proposed;
    std::vector<uint16_t> first;
    const char* typed;
    const char* result;
  };
  const Case cases[] = {
      {"DBFIELDS.TXT", {}, "CUSTOMER.TXT", "CUSTOMER.TXT"},
      {"OLD", {keys::End}, ".TXT", "OLD.TXT"},
      {"OLD.TX", {keys::Backspace, keys::Backspace}, "XT", "OLD.XT"},
      {"OLD.TXT", {keys::Home}, "N", "NOLD.TXT"},
  };
  for (const Case& c : cases) {
    Bench t;
    // These keys go before the typed text, since the first key decides between replacing and
    // editing. "OLD.TX" less two characters is "OLD.", and "XT" makes it "OLD.XT".
    for (uint16_t k : c.first) t.backend.key(k);
    t.backend.type(c.typed).key(keys::Enter);
    PString<80> name = c.proposed;
    std::string r = askFileName(t.d, name, "*.TXT", 20, 5, false, false, false, true);
    EXPECT_EQ(r, c.result) << c.proposed << " + " << c.typed;
  }
}

// No file matches here: the picker still offers the directories to go to; Esc leaves it.
TEST_F(Prompt, APickerWithNoMatchingFileStillOffersDirectories) {
  writeFile(dir.file("OTHER.DAT"), "");
  std::filesystem::create_directory(dir.file("SUB"));
  writeFile(dir.file("SUB/IN.TXT"), "");
  b.backend.type("NONE.TXT").key(keys::Enter).key(keys::Esc);
  PString<80> name;
  askFileName(b.d, name, "*.TXT", 20, 5, true, true, false, true);
  EXPECT_TRUE(b.d.lineEditor.escaped);
  Bench t;
  // In the picker, Down and Enter go into SUB, and Down and Enter again pass its ".." and take
  // IN.TXT. The result carries the directory climbed into.
  t.backend.type("NONE.TXT")
      .key(keys::Enter)
      .keys({keys::Down, keys::Enter, keys::Down, keys::Enter});
  EXPECT_EQ(askFileName(t.d, name, "*.TXT", 20, 5, true, true, false, true), "SUB/IN.TXT");
}

TEST_F(Prompt, DirectoryF3FillsTheCurrentDirectory) {
  b.backend.key(keys::F3).key(keys::Enter);
  PString<80> d;
  bool escaped = askDirectory(b.d, d, 5, 5, 2, false);
  EXPECT_FALSE(escaped);
  EXPECT_EQ(std::filesystem::path(d.str()), std::filesystem::current_path());
}

TEST_F(Prompt, DirectoryCreatedOnYes) {
  // The Y answers the question whether to create the missing directory.
  b.backend.type("NEWDIR").key(keys::Enter).type("Y");
  PString<80> d;
  EXPECT_FALSE(askDirectory(b.d, d, 5, 5, 2, false));
  EXPECT_EQ(d.str(), "NEWDIR");
  EXPECT_TRUE(std::filesystem::is_directory(dir.file("NEWDIR")));
}

// A directory of a long name with a letter beyond ASCII: made, under its UTF-8 name.
TEST_F(Prompt, ALongDirectoryNameIsTypedAsCharactersAndMadeInUtf8) {
  b.backend.type("Auftr\x84ge 2027").key(keys::Enter).type("Y");  // CP437 a-umlaut
  PString<80> d;
  EXPECT_FALSE(askDirectory(b.d, d, 5, 5, 2, false));
  // The 13 characters typed become 14 bytes, as the a-umlaut takes two in UTF-8.
  EXPECT_EQ(d.str(), "Auftr\xC3\xA4ge 2027");
  EXPECT_TRUE(std::filesystem::is_directory(dir.file("Auftr\xC3\xA4ge 2027")));
}

TEST_F(Prompt, DirectoryWithInvalidLastPartIsNotMade) {
  // The failed creation leaves the dialog open, so Esc is needed to end it, after a pause for the
  // error message. That Esc also brings back KEEP.
  b.backend.type("NEW.").key(keys::Enter).type("Y").after(3000).key(keys::Esc);
  PString<80> d = "KEEP";
  EXPECT_TRUE(askDirectory(b.d, d, 5, 5, 2, false));
  EXPECT_TRUE(b.saw("Error: Cannot Create Directory"));
  EXPECT_EQ(d.str(), "KEEP");
  EXPECT_TRUE(b.d.lastDirectoryEscaped);
}

TEST_F(Prompt, EmptyDirectoryAcceptedAsCurrent) {
  // The empty field is accepted only after the Y, and it stays empty rather than taking the
  // current path as F3 does.
  b.backend.key(keys::Enter).type("Y");
  PString<80> d;
  EXPECT_FALSE(askDirectory(b.d, d, 5, 5, 2, false));
  EXPECT_TRUE(d.empty());
}

// The dialogs show a text of their full length whole, with the cursor after its last
// character, both when it is proposed and when it is typed.
TEST_F(Prompt, FullLengthTextsAreShownWhole) {
  struct Case {
    const char* name;
    std::string typed;
    std::function<void(Bench&)> open;
    int row;
    std::string shown;
  };
  const std::string dir50(50, 'D');
  const Case cases[] = {
      {"proposed file name", "",
       [](Bench& t) {
         PString<80> n = "CUSTOMER.TXT";
         askFileName(t.d, n, "*.TXT", 28, 9, true, false, false, true);
       },
       10, "Filename: CUSTOMER.TXT"},
      {"typed file name", "ABCDEFGH.SLF",
       [](Bench& t) {
         PString<80> n;
         askFileName(t.d, n, "*.SLF", 28, 9, true, false, false, true);
       },
       10, "Filename: ABCDEFGH.SLF"},
      {"typed directory", dir50,
       [](Bench& t) {
         PString<80> n;
         askDirectory(t.d, n, 8, 9, 4, false);
       },
       10, "Directory: " + dir50},
      {"typed screen number", "12", [](Bench& t) { askScreenNumber(t.d, "Go to screen: ", 1); }, 12,
       "Go to screen: 12"},
  };
  for (const Case& c : cases) {
    Bench t;
    std::string row;
    int cursorCol = 0;
    // The callback runs after the typed text and before Esc, so it sees the finished field with
    // the dialog still open. It writes to locals of this pass, which live until open returns.
    t.backend.type(c.typed).call([&] {
      row = rowText(t.platform.screen, c.row);
      cursorCol = t.platform.screen.cursorCol();
    });
    t.backend.key(keys::Esc);
    c.open(t);
    size_t at = row.find(c.shown);
    // Stops here when the text is missing, as the column below is worked out from its position.
    ASSERT_NE(at, std::string::npos) << c.name << ": " << row;
    // The position counts from 0 and the cursor column from 1. "Go to screen: 12" has 16
    // characters: found at 30, it ends at 45, and the cursor belongs in column 47.
    EXPECT_EQ(cursorCol, static_cast<int>(at + c.shown.size()) + 1) << c.name;
  }
}
