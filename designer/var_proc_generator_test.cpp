// The variable procedures: the five kinds, one file or one per screen, prefixes and initial
// values.
#include "designer/var_proc_generator.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "designer/field_template.h"
#include "designer/file_menu.h"
#include "designer/test_support.h"

namespace {

using designer_test::readFile;
using designer_test::ScratchDir;

// Adds a field with its prompt and its data area, numbered after the last one; the layout's other
// settings stay as they are, so a test sets screenCount itself when it needs more screens.
void addField(Layout& L, const char* name, char type, int width, int decimals, int alias,
              int screen) {
  // Counted up before use because fields are numbered from 1: the first field added goes to entry
  // 1.
  int f = ++L.fieldCount;
  LayoutField& fl = L.fields[f];
  fl.name = name;
  fl.type = type;
  fl.width = static_cast<uint8_t>(width);
  fl.decimals = static_cast<uint8_t>(decimals);
  fl.alias = static_cast<uint8_t>(alias);
  fl.screen = static_cast<uint8_t>(screen);
  fl.prompt = std::make_unique<PromptText>(name);
  LayoutItem& data = L.items[Layout::dataItem(f)];
  data.left = 20;
  // The right column is inclusive: width 20 from column 20 ends at 39. The row below comes from
  // the field number, so no two fields share one.
  data.right = static_cast<uint8_t>(20 + width - 1);
  data.top = data.bottom = static_cast<uint8_t>(f + 1);
}

// Runs one kind into a file and returns its bytes.
std::string generate(const Layout& L, int kind) {
  // Each call has its own scratch directory, so one kind's output cannot mix with another's.
  ScratchDir dir;
  Dos dos;
  ProcFile out(dos);
  out.create(dir.file("OUT.PRG"));
  // With one file for all screens the open callback is never called and can stay empty. The names
  // are left out too, which makes the generator fill them from the layout.
  VarProcContext ctx{L, false, out, {}};
  generateVarProcs(ctx, kind);
  // Closed before the file is read back, so the comparison sees the finished output.
  out.close();
  return readFile(dir.file("OUT.PRG"));
}

// NAME has alias 1 and AMOUNT alias 0; both must come out with the prefix and work area a.
TEST(VarProcs, TheExampleOfOneScreenGivesEveryKind) {
  Layout L;
  addField(L, "NAME", 'C', 20, 0, 1, 1);
  addField(L, "AMOUNT", 'N', 8, 2, 0, 1);
  const std::map<int, std::string> expected = {
      {1, "\r\n PROCEDURE DECVARS1\r\n    PUBLIC aNAME\r\n    PUBLIC aAMOUNT\r\n RETURN\r\n\r\n"},
      {2, "\r\n PROCEDURE INITVARS1\r\n   aNAME = SPACE(20)\r\n   aAMOUNT = 0\r\n RETURN\r\n\r\n"},
      {3,
       "\r\n PROCEDURE SETVARS1\r\n    aNAME = a->NAME\r\n    aAMOUNT = a->AMOUNT\r\n "
       "RETURN\r\n\r\n"},
      {4,
       "\r\n PROCEDURE REPLVARS1\r\n    REPLACE a->NAME WITH aNAME\r\n    REPLACE a->AMOUNT WITH "
       "aAMOUNT\r\n"
       " RETURN\r\n\r\n"},
      {5, "\r\n PROCEDURE RELVARS1\r\n    RELEASE aNAME\r\n    RELEASE aAMOUNT\r\n RETURN\r\n\r\n"},
  };
  for (const auto& [kind, text] : expected) EXPECT_EQ(generate(L, kind), text) << "kind " << kind;
}

// The expected text ends in three empty lines after RETURN: the one that closes screen 1, then one
// each for screens 2 and 3.
TEST(VarProcs, ScreensWithoutFieldsGiveOneEmptyLineEach) {
  Layout L;
  L.screenCount = 3;
  addField(L, "A", 'C', 2, 0, 0, 1);
  EXPECT_EQ(generate(L, 1), "\r\n PROCEDURE DECVARS1\r\n    PUBLIC aA\r\n RETURN\r\n\r\n\r\n\r\n");
}

// X is added first but stands on screen 2, so it must follow Y of screen 1. Aliases 2, 1 and 3
// also show up as the prefixes b, a and c.
TEST(VarProcs, FieldsGoToTheirScreenInFieldOrder) {
  Layout L;
  L.screenCount = 2;
  addField(L, "X", 'C', 1, 0, 2, 2);
  addField(L, "Y", 'C', 1, 0, 1, 1);
  addField(L, "Z", 'C', 1, 0, 3, 2);
  EXPECT_EQ(generate(L, 5),
            "\r\n PROCEDURE RELVARS1\r\n    RELEASE aY\r\n RETURN\r\n\r\n"
            "\r\n PROCEDURE RELVARS2\r\n    RELEASE bX\r\n    RELEASE cZ\r\n RETURN\r\n\r\n");
}

TEST(VarProcs, NoScreensOrAnUnknownKindWriteNothing) {
  Layout L;
  addField(L, "A", 'C', 2, 0, 0, 1);
  // 0 and 6 lie just outside the valid kinds. Their stem is empty, so the generator returns before
  // it writes even the empty line of a screen.
  EXPECT_EQ(generate(L, 0), "");
  EXPECT_EQ(generate(L, 6), "");
  // The kind is valid here, so it is the missing screens alone that keep the file empty.
  L.screenCount = 0;
  EXPECT_EQ(generate(L, 1), "");
}

// Initial values by the kind of the value, whatever the case of the letter: a new record
// stored from INITVARS keeps the type of each field.
TEST(VarProcs, InitialValuesFollowTheKindOfTheField) {
  // Width matters only to the character kinds, which give SPACE(width); L with width 5 is still
  // .F. like L with width 1.
  struct Case {
    char type;
    int width;
    const char* line;
  } cases[] = {
      {'C', 20, "   aF = SPACE(20)"}, {'N', 8, "   aF = 0"},        {'F', 5, "   aF = 0"},
      {'D', 8, "   aF = CTOD(\"\")"}, {'M', 10, "   aF = \"\""},    {'L', 1, "   aF = .F."},
      {'L', 5, "   aF = .F."},        {'c', 7, "   aF = SPACE(7)"}, {'n', 4, "   aF = 0"},
      {'V', 30, "   aF = SPACE(30)"}, {'I', 4, "   aF = 0"},        {'B', 8, "   aF = 0"},
      {'+', 4, "   aF = 0"},          {'G', 10, "   aF = NIL"},     {'d', 8, "   aF = CTOD(\"\")"},
      {'l', 1, "   aF = .F."},        {'m', 10, "   aF = \"\""},
  };
  for (const Case& c : cases) {
    LayoutField f;
    f.name = "F";
    f.type = c.type;
    f.width = static_cast<uint8_t>(c.width);
    EXPECT_EQ(varLine(f, 2), c.line) << c.type;
  }
}

TEST(VarProcs, PrefixLettersByAlias) {
  // The pairs sit on the edges of the range: 1 and 26 are the first and last alias with a letter
  // of their own, while 0, 27 and 255 fall back to a.
  const std::pair<int, char> cases[] = {{0, 'a'},  {1, 'a'},  {2, 'b'},  {9, 'i'},  {10, 'j'},
                                        {11, 'k'}, {13, 'm'}, {26, 'z'}, {27, 'a'}, {255, 'a'}};
  for (auto [alias, letter] : cases)
    EXPECT_EQ(varPrefix(static_cast<uint8_t>(alias)), letter) << alias;
  LayoutField f;
  f.name = "NAME";
  // 10 is the last alias whose work area is written as a letter, so variable and reference both
  // carry j. With 13 below, the variable keeps its letter but the reference turns into a number.
  f.alias = 10;
  EXPECT_EQ(varLine(f, 3), "    jNAME = j->NAME");
  EXPECT_EQ(varLine(f, 4), "    REPLACE j->NAME WITH jNAME");
  EXPECT_EQ(varLine(f, 0), "");
  // Past J the letters are no work areas everywhere (M is the memory variables' alias).
  f.alias = 13;
  EXPECT_EQ(varLine(f, 3), "    mNAME = (13)->NAME");
  EXPECT_EQ(varLine(f, 4), "    REPLACE (13)->NAME WITH mNAME");
}

// Runs the whole path through writeProcedures, where P.PRG only supplies the stem: the screens go
// to P1.PRG and P2.PRG.
TEST(VarProcs, OneFilePerScreenCreatedOnTheFirstKindAndAppendedAfter) {
  ScratchDir dir;
  designer_test::Bench b;
  Layout& L = b.d.layout;
  L.screenCount = 2;
  addField(L, "A", 'C', 3, 0, 1, 1);
  addField(L, "B", 'N', 4, 0, 2, 2);
  b.d.settings.procFilePerScreen = true;
  // An earlier output file is put in place so the test can tell a file made anew from one that was
  // appended to.
  designer_test::writeFile(dir.file("P1.PRG"), "old contents that must go\r\n");
  b.d.settings.messageTime = 0;
  ASSERT_TRUE(writeProcedures(b.d, dir.file("P.PRG")));
  std::string one = readFile(dir.file("P1.PRG"));
  std::string two = readFile(dir.file("P2.PRG"));
  EXPECT_EQ(one.find("old"), std::string::npos);
  EXPECT_EQ(readFile(dir.file("P1.PBK")), "old contents that must go\r\n") << "kept as the backup";
  const char* stems[] = {"DECVARS1", "INITVARS1", "SETVARS1", "REPLVARS1", "RELVARS1"};
  // Each heading must be found at or after the place of the one before. Finding all five also
  // proves that the later kinds were appended, since making the file anew for each would leave
  // only the last.
  size_t at = 0;
  for (const char* s : stems) {
    size_t p = one.find(std::string(" PROCEDURE ") + s + "\r\n");
    ASSERT_NE(p, std::string::npos) << s;
    EXPECT_GE(p, at) << "kinds in order";
    at = p;
  }
  // The field of screen 2 has alias 2, hence bB. Its file must hold nothing of screen 1, and the
  // plain P.PRG must not appear at all.
  EXPECT_NE(two.find(" PROCEDURE RELVARS2\r\n    RELEASE bB\r\n RETURN\r\n"), std::string::npos);
  EXPECT_EQ(two.find("PROCEDURE DECVARS1"), std::string::npos);
  EXPECT_FALSE(designer_test::fileExists(dir.file("P.PRG")));
}

TEST(VarProcs, AFailedWriteIsReportedNotTakenForSuccess) {
  ScratchDir dir;
  designer_test::Bench b;
  addField(b.d.layout, "A", 'C', 3, 0, 1, 1);
  b.d.settings.messageTime = 0;
  // Only writes fail; every other operation reports Ok, so the error has to come from writing a
  // line and not from opening the file.
  b.d.platform.dos.fault = [](DosOp op, const std::string&) {
    return op == DosOp::Write ? DosResult::DiskWriteError : DosResult::Ok;
  };
  EXPECT_FALSE(writeProcedures(b.d, dir.file("P.PRG")));
  ASSERT_FALSE(b.messages.empty());
  // rfind with position 0 tests the start of the message, leaving the rest of its wording free.
  EXPECT_EQ(b.messages.back().rfind("Error writing", 0), 0u) << b.messages.back();
}

TEST(FieldTemplate, PlaceholdersByTypeAndWidth) {
  designer_test::Bench b;
  Layout& L = b.d.layout;
  addField(L, "AMOUNT", 'N', 11, 2, 0, 1);
  addField(L, "TEXT", 'C', 50, 0, 0, 1);
  addField(L, "MEMO", 'M', 10, 0, 0, 1);
  // Width 11 with 2 decimals gives 8 places, the point and 2 places. The same field asked for as F
  // gets 11 places with no point.
  EXPECT_EQ(fieldTemplate(b.d, 1, 'N'), "########.##");
  EXPECT_EQ(fieldTemplate(b.d, 1, 'F'), std::string(11, '#'));
  // The field is 50 wide, but its template stops at 40. The type passed in decides the form, not
  // the field's own, which is why field 2 can be asked for D, L and Q as well.
  EXPECT_EQ(fieldTemplate(b.d, 2, 'C'), std::string(40, 'X'));
  EXPECT_EQ(fieldTemplate(b.d, 2, 'D'), "@D");
  EXPECT_EQ(fieldTemplate(b.d, 2, 'L'), ".F.");
  EXPECT_EQ(fieldTemplate(b.d, 2, 'Q'), "");
  // The memo template depends on the setting: style 1 gives a single blank, style 3 the full width
  // of 10.
  b.d.settings.memoStyle = 1;
  EXPECT_EQ(fieldTemplate(b.d, 3, 'M'), " ");
  b.d.settings.memoStyle = 3;
  EXPECT_EQ(fieldTemplate(b.d, 3, 'M'), std::string(10, 'X'));
}

}  // namespace
