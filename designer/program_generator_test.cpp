// The generated data-entry program: its lines for a table of layouts, the tables its work
// areas open, and its file names. (tests/e2e/program_harbour_tmux.sh builds and runs it.)
#include "designer/program_generator.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "designer/test_support.h"
#include "designer/work_areas.h"

using namespace designer_test;

namespace {

// Builds one field as a layout would hold it: the prompt in column 1 and the data area from column
// 15, both on the same row. The casts narrow to uint8_t, so keep the values small; a width of 20
// gives the data area columns 15 to 34.
void addField(Layout& L, const char* name, char type, int width, int decimals, int alias,
              int screen, int row) {
  // Counting up before use makes fields start at slot 1; slot 0 is left untouched.
  int f = ++L.fieldCount;
  LayoutField& x = L.fields[f];
  x.name = name;
  x.type = type;
  x.width = static_cast<uint8_t>(width);
  x.decimals = static_cast<uint8_t>(decimals);
  x.alias = static_cast<uint8_t>(alias);
  x.screen = static_cast<uint8_t>(screen);
  x.prompt = std::make_unique<PromptText>(name);
  LayoutItem& p = L.items[Layout::promptItem(f)];
  p.left = 1;
  // One column more than the name needs: "NAME" gives columns 1 to 5.
  p.right = static_cast<uint8_t>(std::string(name).size() + 1);
  p.top = p.bottom = static_cast<uint8_t>(row);
  LayoutItem& a = L.items[Layout::dataItem(f)];
  a.left = 15;
  a.right = static_cast<uint8_t>(15 + width - 1);
  a.top = a.bottom = static_cast<uint8_t>(row);
  // The screen count only grows here. A test that wants a screen without fields has to set
  // screenCount itself, after its fields or to a higher number.
  if (screen > L.screenCount) L.screenCount = static_cast<uint8_t>(screen);
}

// Compares whole lines, so the indentation in the expected text counts and a mere part of a line
// is not found.
bool has(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Counts lines that contain the part, not occurrences: a line holding it twice counts once. The
// tests use it to show that something is absent, whatever its indentation or arguments.
size_t count(const std::vector<std::string>& lines, const std::string& part) {
  return static_cast<size_t>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
    return l.find(part) != std::string::npos;
  }));
}

// Reads the work areas from the layout as it stands, so call it after the last addField(). It
// passes no kept work area lines; a table thus gets its name from dbfiles or, failing that, from
// "SHOP".
ProgramPlan planFor(const Layout& L, const std::vector<std::string>& dbfiles, int lines = 25) {
  ProgramPlan plan;
  plan.files = programFileNames("", "SHOP");
  plan.layoutName = "SHOP.SLF";
  plan.areas = layoutWorkAreas(L, dbfiles, {}, "SHOP");
  plan.screenLines = lines;
  return plan;
}

// A field's alias is the 1-based position in the DBFiles list, with the #ALIAS lines counted too.
// Alias 2 is therefore "P", which the first line maps to PEOPLE.DBF, and area 2 is written as b,
// hence variables such as bNAME.
TEST(ProgramGenerator, OneTableOnOneScreen) {
  Bench b;
  Layout& L = b.d.layout;
  addField(L, "NAME", 'C', 20, 0, 2, 1, 2);
  addField(L, "QTY", 'N', 5, 0, 2, 1, 3);
  const std::vector<std::string> lines =
      programLines(b.d, planFor(L, {"#ALIASP = PEOPLE.DBF", "P"}));
  // The heading is compared as one block, so the order of its lines matters; the lines searched
  // for further down may stand anywhere in the program.
  const std::vector<std::string> head(lines.begin(), lines.begin() + 12);
  EXPECT_EQ(
      head,
      (std::vector<std::string>{
          "* SHOP.PRG: data entry for the layout SHOP.SLF, written by the screen designer.",
          "* Build it with Harbour:  hbmk2 SHOP.PRG SHOPV.PRG SHOPS.PRG -w3 -es2",
          "* SHOPV.PRG holds the variable procedures, SHOPS.PRG the screens.",
          "*",
          "* Keys: PgDn / PgUp the next / previous record, Ctrl-PgUp / Ctrl-PgDn the first / last,",
          "* Ins or Ctrl-N a new record, Ctrl-Del deletes the record (after a question), Esc "
          "leaves.",
          "* Enter past the last field (or Ctrl-W) goes on to the next screen of the record; after",
          "* the last one comes the next record (after a new one, another new one). A record is",
          "* written as it is left, and only when one of its values changed; Esc writes nothing.",
          "*",
          "* Tables, one work area each:",
          "*   2 (b->) PEOPLE.DBF, alias P in the field list",
      }));
  for (const char* line : {
           "MEMVAR bNAME, bQTY",
           "   SELECT 2",
           "            INITVARS1()",
           "            SETVARS1()",
           "   DECVARS1()",
           "   RELVARS1()",
           "   REPLVARS1()",
           "   SELECT 2",
           "   IF !OpenTable( \"PEOPLE.DBF\" )",
           "   USE ( sFile ) VIA ( sDriver ) SHARED",
           "REQUEST DBFCDX",
           "   RETURN { bNAME, bQTY }",
           "      lLocked := b->( RLOCK() )",
           "      b->( DBAPPEND() )",
           "   CASE n == 1",
           "      SCREEN1()",
           "   hb_IdleAdd( {|| ShowStatus() } )",
           "   SET CONFIRM ON       // a full field waits for Enter: typing never skips to the "
           "next record",
       })
    EXPECT_TRUE(has(lines, line)) << line;
  EXPECT_EQ(count(lines, "SETMODE("), 0u) << "25 lines need no SETMODE";
  EXPECT_EQ(count(lines, "InStep"), 0u) << "one table keeps in step with nothing";
  EXPECT_EQ(count(lines, "WaitKey"), 0u) << "every screen reads a field";
  // Nothing the program says contains a line end or a tab.
  for (const std::string& l : lines) EXPECT_EQ(l.find_first_of("\r\n\t"), std::string::npos) << l;
}

// Each case builds a small layout and checks lines that must appear and parts that must not. The
// three cover a second table with a taller screen, a screen without fields, and a layout for which
// no table is named.
TEST(ProgramGenerator, ATableOfLayouts) {
  struct Case {
    const char* what;
    int lines;
    std::vector<std::string> dbfiles;
    // secondTable adds a field of work area 4 on screen 2; emptyScreen adds a second screen with
    // no field on it.
    bool secondTable, emptyScreen;
    // The entries of want are whole lines, indentation included; those of wantNot are parts that
    // may occur in no line at all.
    std::vector<std::string> want, wantNot;
  };
  const Case cases[] = {
      {"two tables, 43 lines",
       43,
       {"#ALIASCUST = CUSTOMER.DBF", "#ALIASORD = ORDERS.DBF", "CUST", "ORD"},
       true,
       false,
       {"   SETMODE( 43, 80 )", "   SELECT 3", "            InStep()",
        "   d->( DBGOTO( nRecord ) )", "      d->( DBAPPEND() )", "      IF d->( EOF() )",
        "   SELECT 4", "   IF !OpenTable( \"ORDERS.DBF\" )", "            SETVARS2()",
        "   CASE n == 2", "      SCREEN2()", "*   4 (d->) ORDERS.DBF, alias ORD in the field list"},
       {"WaitKey"}},
      {"50 lines, a screen of titles only",
       50,
       {"A"},
       false,
       true,
       {"   SETMODE( 50, 80 )", "      SCREEN2()", "      s_nKey := WaitKey()",
        "STATIC FUNCTION WaitKey()", "            IF nScreen < 2"},
       {"SETVARS2()", "InStep"}},
      {"no DBFiles.tmp: the layout's name",
       25,
       {},
       false,
       false,
       {"*   1 (a->) SHOP.DBF (no table was named for it: change the name)",
        "   IF !OpenTable( \"SHOP.DBF\" )"},
       {"SETMODE"}},
  };
  for (const Case& c : cases) {
    Bench b;
    Layout& L = b.d.layout;
    // With two #ALIAS lines in front, CUST is entry 3 of the list; in the one-line list "A" is
    // entry 1.
    const int alias = c.dbfiles.size() >= 3 ? 3 : 1;
    // Without a DBFiles list the fields carry alias 0, and the program is still expected to open a
    // table for them, in work area 1 (a->).
    addField(L, "CUSTNO", 'N', 6, 0, static_cast<uint8_t>(c.dbfiles.empty() ? 0 : alias), 1, 2);
    addField(L, "NAME", 'C', 25, 0, static_cast<uint8_t>(c.dbfiles.empty() ? 0 : alias), 1, 3);
    if (c.secondTable) addField(L, "ORDERNO", 'N', 6, 0, 4, 2, 2);
    // Screen 2 exists but no field stands on it: the program must still call SCREEN2(), wait for a
    // key there by WaitKey(), and have no SETVARS2() call.
    if (c.emptyScreen) L.screenCount = 2;
    const std::vector<std::string> lines = programLines(b.d, planFor(L, c.dbfiles, c.lines));
    for (const std::string& w : c.want) EXPECT_TRUE(has(lines, w)) << c.what << ": " << w;
    for (const std::string& w : c.wantNot) EXPECT_EQ(count(lines, w), 0u) << c.what << ": " << w;
  }
}

// Five areas, 3 to 7, show where a table's file name comes from, one source after the other. The
// DBF directory goes only before the name built from a bare alias: data/ORD.DBF, but cust.dbf,
// OLD.DBF and SHOP.DBF as they are.
TEST(ProgramGenerator, TheTablesOfTheWorkAreas) {
  Bench b;
  Layout& L = b.d.layout;
  addField(L, "A1", 'C', 5, 0, 3, 1, 2);  // #ALIAS names its file
  addField(L, "B1", 'C', 5, 0, 4, 1,
           3);  // an alias alone: its name with .DBF, in the DBF directory
  addField(L, "C1", 'C', 5, 0, 5, 1, 4);  // no DBFiles line: kept in NAME.SLP
  addField(L, "D1", 'C', 5, 0, 6, 1, 5);  // nothing: the layout's base name (and a number)
  addField(L, "E1", 'C', 5, 0, 7, 1, 6);
  L.dbfDirectory = "data";
  const std::vector<std::string> dbfiles = {"#ALIASCU = cust.dbf", "X", "CU", "ORD"};
  // The kept line is matched by its work area number: 5 is the area of field C1, which lies past
  // the four entries of the DBFiles list.
  const std::vector<WorkAreaLine> kept = {{5, "OLD", "OLD.DBF"}};
  const std::vector<WorkArea> areas = layoutWorkAreas(L, dbfiles, kept, "SHOP");
  // An ASSERT, since the checks below index the areas and must not run on a shorter vector.
  ASSERT_EQ(areas.size(), 5u);
  EXPECT_EQ(areas[0].file, "cust.dbf");
  EXPECT_EQ(areas[0].alias, "CU");
  EXPECT_EQ(areas[1].file, "data/ORD.DBF");
  EXPECT_EQ(areas[2].file, "OLD.DBF");
  EXPECT_EQ(areas[3].file, "SHOP.DBF");
  EXPECT_TRUE(areas[3].guessed);
  // Area 6 has already taken SHOP.DBF, so the second guessed name gets its area number, 7, to keep
  // the two tables apart.
  EXPECT_EQ(areas[4].file, "SHOP7.DBF");
  EXPECT_EQ(areas[4].ref, "g");
}

// CUSTOMER is cut to CUSTOME before V or S is added. ORDERSUS cut and given its S is ORDERSUS
// again, the same as the main file, so there the main file becomes ORDERSUM; ABCDEFGV meets the V
// name in the same way.
TEST(ProgramGenerator, FileNamesNeverCollide) {
  EXPECT_EQ(programFileNames("dir/", "CUSTOMER").main, "dir/CUSTOMER.PRG");
  EXPECT_EQ(programFileNames("dir/", "CUSTOMER").procedures, "dir/CUSTOMEV.PRG");
  EXPECT_EQ(programFileNames("dir/", "CUSTOMER").screens, "dir/CUSTOMES.PRG");
  const ProgramFiles f = programFileNames("", "ORDERSUS");
  EXPECT_EQ(f.main, "ORDERSUM.PRG");
  EXPECT_EQ(f.screens, "ORDERSUS.PRG");
  EXPECT_EQ(programFileNames("", "ABCDEFGV").main, "ABCDEFGM.PRG");
}

}  // namespace

#include "designer/program_files.h"

namespace {

TEST(ProgramFiles, TheThreeFilesGoInTogether) {
  ScratchDir dir;
  Bench b;
  b.d.settings.messageTime = 0;
  addField(b.d.layout, "NAME", 'C', 20, 0, 1, 1, 2);
  writeFile(dir.file("DBFiles.tmp"), "P\r\n");
  // A file already there must survive under the extension .PBK when the new one takes its place.
  writeFile(dir.file("SHOPV.PRG"), "old procedures");
  ASSERT_TRUE(writeProgram(b.d, dir.file("SHOP.PRG")));
  EXPECT_TRUE(b.saw("Program written to SHOP.PRG, SHOPV.PRG, SHOPS.PRG"));
  // The MEMVAR line is the second line of the procedures file, after its first comment line.
  EXPECT_EQ(readLines(dir.file("SHOPV.PRG"))[1], "MEMVAR aNAME");
  EXPECT_EQ(readFile(dir.file("SHOPV.PBK")), "old procedures");
  EXPECT_NE(readFile(dir.file("SHOP.PRG")).find("OpenTable( \"P.DBF\" )"), std::string::npos);
  EXPECT_NE(readFile(dir.file("SHOPS.PRG")).find("FUNCTION SCREEN1()"), std::string::npos);
  // Where no file can be written, none is.
  ScratchDir other;
  // A directory of that name stops the main file from being written, and then the other two must
  // not be left behind either.
  std::filesystem::create_directory(other.file("BAD.PRG"));
  EXPECT_FALSE(writeProgram(b.d, other.file("BAD.PRG")));
  EXPECT_FALSE(fileExists(other.file("BADV.PRG")));
  EXPECT_FALSE(fileExists(other.file("BADS.PRG")));
}

}  // namespace

#include <cstdlib>
#include <filesystem>

namespace {

// The whole text of the program for a table of layouts, pinned in tests/generated/PROGRAM/
// (KOVAR_WRITE_GENERATED=1 writes it anew; program_harbour_tmux.sh builds and runs such
// programs in Harbour).
TEST(ProgramGenerator, TheProgramsOfATableOfLayoutsArePinned) {
  namespace fs = std::filesystem;
  const fs::path golden = fs::path(SUITE_SOURCE_DIR) / "tests" / "generated" / "PROGRAM";
  // Only the presence of the variable counts, not its value: setting it to 0 also rewrites the
  // files.
  const bool rewrite = std::getenv("KOVAR_WRITE_GENERATED") != nullptr;
  struct Case {
    std::string name;
    int lines;
  };
  for (const Case& c : {Case{"ONE", 25}, Case{"TWO", 43}}) {
    Bench b;
    Layout& L = b.d.layout;
    std::vector<std::string> dbfiles;
    if (c.name == "ONE") {
      addField(L, "NAME", 'C', 20, 0, 2, 1, 2);
      addField(L, "AGE", 'N', 3, 0, 2, 1, 3);
      addField(L, "BORN", 'D', 8, 0, 2, 1, 4);
      addField(L, "OK", 'L', 1, 0, 2, 1, 5);
      dbfiles = {"#ALIASP = PEOPLE.DBF", "P"};
    } else {
      // Two tables on two screens, a memo on the first, a menu on the second, a third screen
      // of titles alone; a ten-letter name and one that is no identifier.
      addField(L, "CUSTOMERID", 'N', 6, 0, 3, 1, 2);
      addField(L, "MARKER-CO", 'C', 9, 0, 3, 1, 3);
      addField(L, "NOTES", 'M', 10, 0, 3, 1, 4);
      addField(L, "ORDERNO", 'N', 6, 0, 4, 2, 2);
      L.titleCount = 2;
      // Title 1 ("Save", row 21, screen 2) is an option of menu 1; title 2 ("Totals", row 22,
      // screen 3) belongs to no menu and is plain text.
      for (int i = 1; i <= 2; ++i) {
        LayoutTitle& t = L.titles[i];
        t.text = std::make_unique<TitleText>(i == 1 ? "Save" : "Totals");
        t.left = 10;
        t.right = 15;
        t.row = static_cast<uint8_t>(20 + i);
        t.screen = static_cast<uint8_t>(i == 1 ? 2 : 3);
        t.menu = static_cast<uint8_t>(i == 1 ? 1 : 0);
      }
      L.menuCount = 1;
      // The menu's screen has to agree with the screen of its option, title 1.
      L.menuScreen[1] = 2;
      // No field stands on screen 3, so addField() has left the count at 2.
      L.screenCount = 3;
      dbfiles = {"#ALIASCUST = CUSTOMER.DBF", "#ALIASORD = ORDERS.DBF", "CUST", "ORD"};
    }
    ProgramPlan plan = planFor(L, dbfiles, c.lines);
    // planFor() names everything after SHOP; each pinned program gets its own file and layout
    // names instead. The work areas stay as they are, since their tables are all named in dbfiles.
    plan.files = programFileNames("", c.name);
    plan.layoutName = c.name + ".SLF";
    std::string text;
    for (const std::string& line : programLines(b.d, plan)) text += line + "\r\n";
    const fs::path file = golden / (c.name + ".PRG");
    // After a rewrite the comparison below reads back the text just written, so such a run checks
    // the writing and not the generator; look at the difference in the pinned files instead.
    if (rewrite) {
      fs::create_directories(golden);
      writeFile(file.string(), text);
    }
    EXPECT_EQ(text, readFile(file.string())) << c.name;
  }
}

}  // namespace
