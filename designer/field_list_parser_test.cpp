#include "designer/field_list_parser.h"

#include <algorithm>
#include <random>

#include "designer/draw_screen.h"
#include "designer/test_support.h"

using namespace designer_test;

namespace {

// The text is written through dir but opened by its bare name, so both must lead to the same
// directory. The item accessors return references into the layout and so show its state after the
// latest read.
struct Parse : ::testing::Test {
  ScratchDir dir;
  Bench b;
  bool read(const std::string& text) {
    writeFile(dir.file("F.TXT"), text);
    return readFieldList(b.d, "F.TXT");
  }
  const LayoutItem& prompt(int f) { return b.d.layout.items[Layout::promptItem(f)]; }
  const LayoutItem& data(int f) { return b.d.layout.items[Layout::dataItem(f)]; }
};

std::string fields(int n, const std::string& type = "C", int width = 10) {
  std::string s;
  for (int i = 1; i <= n; ++i)
    s += "F" + std::to_string(i) + " " + type + " " + std::to_string(width) + " 0\r\n";
  return s;
}

}  // namespace

// One input line and what must come of it. Columns count from 1 and both ends are included, so an
// area of width 0 ends one column before it starts, as in dataLeft 4 with dataRight 3.
struct PlaceCase {
  const char* line;
  int memoStyle;
  const char* name;
  char type;
  int width, decimals;
  int promptLeft, promptRight, dataLeft, dataRight;
};

class FieldPlacement : public Parse, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(FieldPlacement, ItemsWhereTheLineSays) {
  const PlaceCase& c = GetParam();
  b.d.settings.memoStyle = static_cast<uint8_t>(c.memoStyle);
  ASSERT_TRUE(read(std::string(c.line) + "\r\n"));
  ASSERT_EQ(b.d.layout.fieldCount, 1);
  const LayoutField& f = b.d.layout.fields[1];
  EXPECT_EQ(f.name.str(), c.name);
  EXPECT_EQ(f.type, c.type);
  EXPECT_EQ(f.width, c.width);
  EXPECT_EQ(f.decimals, c.decimals);
  EXPECT_EQ(f.screen, 1);
  EXPECT_EQ(prompt(1).left, c.promptLeft);
  EXPECT_EQ(prompt(1).right, c.promptRight);
  EXPECT_EQ(data(1).left, c.dataLeft);
  EXPECT_EQ(data(1).right, c.dataRight);
  EXPECT_EQ(prompt(1).top, 1);
  EXPECT_EQ(data(1).bottom, 1);
  ASSERT_TRUE(f.prompt);
  EXPECT_EQ(f.prompt->str(), c.name);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, FieldPlacement,
    ::testing::Values(PlaceCase{" CUST->NAME C 20  0  ", 1, "NAME", 'C', 20, 0, 1, 5, 7, 26},
                      PlaceCase{"12 AMOUNT N 8 2", 1, "AMOUNT", 'N', 8, 2, 1, 7, 9, 19},
                      PlaceCase{"NOTES M 10 0", 1, "NOTES", 'M', 10, 0, 1, 6, 8, 8},
                      PlaceCase{"NOTES M 10 0", 2, "NOTES", 'M', 10, 0, 1, 6, 8, 8},
                      PlaceCase{"NOTES M 10 0", 3, "NOTES", 'M', 10, 0, 1, 6, 8, 17},
                      PlaceCase{"NOTES M 10 0", 4, "NOTES", 'M', 10, 0, 1, 6, 8, 11},
                      PlaceCase{"notes m 10 0", 4, "notes", 'm', 10, 0, 1, 6, 8, 11},
                      PlaceCase{"ABCDEFGHIJKLMNOP C 5 0", 1, "ABCDEFGHIJ", 'C', 5, 0, 1, 11, 13,
                                17},
                      PlaceCase{"W C 300 0", 1, "W", 'C', 44, 0, 1, 2, 4, 47},
                      PlaceCase{"W C -1x 0", 1, "W", 'C', 0, 0, 1, 2, 4, 3},
                      PlaceCase{"W", 1, "W", 'C', 0, 0, 1, 2, 4, 3},
                      PlaceCase{"\tTAB\tC 5 0", 1, "TAB\tC", '5', 0, 0, 1, 6, 8, 7}));

// A field no line can hold is left out, named in one message; the others load and stand
// where they would without it. (A character field keeps the room to the last column and
// scrolls there: see WideCharacterFieldsKeepTheRoomOfTheirRow.)
TEST_F(Parse, LinesTooLongAreLeftOutAndNamed) {
  const struct {
    const char* what;
    std::string text;
    std::vector<std::string> names;
    std::string message;
  } cases[] = {
      {"one wide field",
       "A C 5 0\r\nLONGFIELDNAME N 70 0\r\nB C 5 0\r\n",
       {"A", "B"},
       "Left out: line 2 LONGFIELDNAME"},
      {"decimals past the last column",
       "A C 5 0\r\nNAME N 70 5\r\n* c\r\n12 X->WIDE N 78 0\r\nB C 5 0\r\n",
       {"A", "B"},
       "Left out: lines 2 NAME, 4 WIDE"},
      {"prompt gap past the last column",
       "A C 5 0\r\nABCDE N 73 0\r\n",
       {"A"},
       "Left out: line 2 ABCDE"},
      {"short memo", "NOTES M 60 0\r\n", {"NOTES"}, ""},
  };
  for (const auto& c : cases) {
    Bench fresh;
    writeFile(dir.file("F.TXT"), c.text);
    if (std::string(c.what) == "prompt gap past the last column") fresh.d.settings.promptGap = 2;
    ASSERT_TRUE(readFieldList(fresh.d, "F.TXT")) << c.what;
    const Layout& L = fresh.d.layout;
    ASSERT_EQ(L.fieldCount, static_cast<int>(c.names.size())) << c.what;
    for (size_t k = 0; k < c.names.size(); ++k) {
      int f = static_cast<int>(k) + 1;
      EXPECT_EQ(L.fields[f].name.str(), c.names[k]) << c.what;
      EXPECT_EQ(L.items[Layout::dataItem(f)].top, f)
          << c.what;  // rows as if the bad line were not there
      EXPECT_EQ(L.fields[f].prompt->str(), c.names[k]) << c.what;
    }
    EXPECT_EQ(fresh.saw(" Line too long "), !c.message.empty()) << c.what;
    if (!c.message.empty()) {
      EXPECT_TRUE(fresh.saw(c.message)) << c.what;
    }
  }
}

// A character field wider than its row (C 100, C 254, lower case too) keeps the columns up to
// the last one; its GET scrolls there.
TEST_F(Parse, WideCharacterFieldsKeepTheRoomOfTheirRow) {
  // DB_RT_PATH C 88 2 holds 600 characters (the decimals are the high byte of the length).
  writeFile(
      dir.file("F.TXT"),
      "A C 5 0\r\nNOTE C 254 0\r\nWIDE c 100 0\r\nVC V 90 0\r\nB C 5 0\r\nDB_RT_PATH C 88 2\r\n");
  ASSERT_TRUE(readFieldList(b.d, "F.TXT"));
  const Layout& L = b.d.layout;
  ASSERT_EQ(L.fieldCount, 6);
  const struct {
    int field, left, right;
  } cases[] = {{2, 7, 80}, {3, 7, 80}, {4, 5, 80}, {5, 4, 8}, {6, 13, 80}};
  for (const auto& c : cases) {
    EXPECT_EQ(L.items[Layout::dataItem(c.field)].left, c.left) << c.field;
    EXPECT_EQ(L.items[Layout::dataItem(c.field)].right, c.right) << c.field;
    EXPECT_EQ(L.items[Layout::dataItem(c.field)].top, c.field) << c.field;
  }
  EXPECT_FALSE(b.saw(" Line too long "));
}

// The type letters a layout file gives titles, menu options and boxes cannot be a field's:
// saved, such a field would read back as one of those (a DateTime or Currency field of a
// Visual FoxPro table, say). They are left out and named; other letters load.
TEST_F(Parse, FieldsTypedLikeLayoutObjectsAreLeftOut) {
  Bench fresh;
  writeFile(dir.file("F.TXT"), "A C 5 0\r\nWHEN T 8 0\r\nCOST Y 8 4\r\nID I 4 0\r\nB C 5 0\r\n");
  ASSERT_TRUE(readFieldList(fresh.d, "F.TXT"));
  const Layout& L = fresh.d.layout;
  ASSERT_EQ(L.fieldCount, 3);
  EXPECT_EQ(L.fields[1].name.str(), "A");
  EXPECT_EQ(L.fields[2].name.str(), "ID");
  EXPECT_EQ(L.fields[3].name.str(), "B");
  // Each refused type is reported by its letter, and the lines still turn up together in the
  // closing message.
  EXPECT_TRUE(fresh.saw("Field type T cannot be kept in a layout file"));
  EXPECT_TRUE(fresh.saw("Field type Y cannot be kept in a layout file"));
  EXPECT_TRUE(fresh.saw("Left out: lines 2 WHEN, 3 COST"));
}

TEST(LeftOutMessage, ListsLinesAndCountsWhatDoesNotFit) {
  using L = std::vector<FieldListParser::LeftOut>;
  EXPECT_EQ(leftOutMessage(L{}), "");
  EXPECT_EQ(leftOutMessage(L{{7, "X"}}), "Left out: line 7 X");
  EXPECT_EQ(leftOutMessage(L{{2, "A"}, {30, "B"}}), "Left out: lines 2 A, 30 B");
  L many;
  for (int i = 1; i <= 40; ++i) many.push_back({100 + i, "FIELD" + std::to_string(i)});
  // Four entries with " and 36 more" come to 74 characters; a fifth would make 86, past the limit
  // of 78. The commas can stand for the entries because no name here contains one.
  std::string text = leftOutMessage(many);
  EXPECT_LE(text.size(), 78u);
  EXPECT_TRUE(text.starts_with("Left out: lines 101 FIELD1, 102 FIELD2, ")) << text;
  EXPECT_TRUE(text.ends_with(" more")) << text;
  // The count after the last listed line names exactly the lines not listed.
  int listed = static_cast<int>(std::count(text.begin(), text.end(), ',')) + 1;
  EXPECT_TRUE(text.ends_with(" and " + std::to_string(40 - listed) + " more")) << text;
}

TEST_F(Parse, OnlyTheFirst80CharactersOfALineCount) {
  std::string line = "X C 5";
  line += std::string(80 - line.size(), ' ');
  line += "3 junk";
  ASSERT_TRUE(read(line + "\r\nY C " + std::string(10000, '7') + "\r\n"));
  ASSERT_EQ(b.d.layout.fieldCount, 2);
  EXPECT_EQ(b.d.layout.fields[1].decimals, 0);
  EXPECT_EQ(b.d.layout.fields[2].width, 0);  // not a number a field width can be
}

TEST_F(Parse, CommentsAndBlankLinesAddNothing) {
  ASSERT_TRUE(
      read("* star\r\n// slashes\r\n&& amps\r\nA C 5 0 /* note */\r\nx/*\r\nB */\r\n   \r\n\r\n"));
  EXPECT_EQ(b.d.layout.fieldCount, 0);
  EXPECT_FALSE(fileExists(dir.file("DBFiles.tmp")));
}

// An empty file is a successful read and still leaves one screen, unlike a missing file, which
// gives false.
TEST_F(Parse, EmptyFileReadsNoFields) {
  EXPECT_TRUE(read(""));
  EXPECT_EQ(b.d.layout.fieldCount, 0);
  EXPECT_EQ(b.d.layout.screenCount, 1);
}

TEST_F(Parse, MissingFileIsReported) {
  EXPECT_FALSE(readFieldList(b.d, "NOPE.TXT"));
  EXPECT_TRUE(b.saw("Error: Input file does not exist"));
}

// A new alias is compared with the last line only, not with the whole file. A, B, A, A therefore
// gives 1, 2, 3, 3, with A on two lines, and a field without an alias gets 0.
TEST_F(Parse, AliasesGetLineNumbersOfDbfilesTmp) {
  ASSERT_TRUE(read("A->X C 5 0\r\nB->Y C 5 0\r\nA->Z C 5 0\r\nA->W C 5 0\r\nV C 5 0\r\n"));
  EXPECT_EQ(b.d.layout.fields[1].alias, 1);
  EXPECT_EQ(b.d.layout.fields[2].alias, 2);
  EXPECT_EQ(b.d.layout.fields[3].alias, 3);
  EXPECT_EQ(b.d.layout.fields[4].alias, 3);
  EXPECT_EQ(b.d.layout.fields[5].alias, 0);
  EXPECT_EQ(readLines(dir.file("DBFiles.tmp")), (std::vector<std::string>{"A", "B", "A"}));
  EXPECT_EQ(readFile(dir.file("DBFiles.tmp")), "A\r\nB\r\nA\r\n");
}

TEST_F(Parse, AliasCommandTakesALine) {
  writeFile(dir.file("DBFiles.tmp"), "OLD\r\nSTUFF\r\n");
  ASSERT_TRUE(read("#ALIAS CUST = CUSTOMER.DBF\r\nCUST->NAME C 20 0\r\n"));
  EXPECT_EQ(b.d.layout.fieldCount, 1);
  EXPECT_EQ(b.d.layout.fields[1].alias, 2);
  EXPECT_EQ(readLines(dir.file("DBFiles.tmp")),
            (std::vector<std::string>{"#ALIASCUST = CUSTOMER.DBF", "CUST"}));
}

// The file is touched only once there is something to record, so an earlier list survives a read
// without aliases.
TEST_F(Parse, ReadWithoutAliasesLeavesDbfilesTmp) {
  writeFile(dir.file("DBFiles.tmp"), "KEEP\r\n");
  ASSERT_TRUE(read("A C 5 0\r\n"));
  EXPECT_EQ(readFile(dir.file("DBFiles.tmp")), "KEEP\r\n");
}

TEST_F(Parse, AliasCommandWithoutEqualsEndsTheDesigner) {
  EXPECT_FALSE(read("A C 5 0\r\n#ALIAS CUST CUSTOMER\r\nB C 5 0\r\n"));
  EXPECT_TRUE(b.d.endNow);
  EXPECT_FALSE(b.d.endWithExitSteps);
  EXPECT_EQ(b.d.finalLines,
            (std::vector<std::string>{"Error: Incorrect arguments in ALIAS command", "",
                                      "Syntax:   #ALIAS Alias_Name = Filename"}));
  EXPECT_EQ(b.d.layout.fieldCount, 1);
}

class BadScreen : public Parse, public ::testing::WithParamInterface<const char*> {};

TEST_P(BadScreen, EndsTheDesignerWithTwoMessages) {
  EXPECT_FALSE(read(std::string(GetParam()) + "\r\nA C 5 0\r\n"));
  EXPECT_TRUE(b.d.endNow);
  // The size is asserted first because the two lines below index into the list.
  ASSERT_EQ(b.messages.size(), 2u);
  EXPECT_EQ(b.messages[0], "Error: Incorrect argument in SCREEN command");
  EXPECT_EQ(b.messages[1], "Syntax:   #SCREEN  <number>");
  EXPECT_EQ(b.d.layout.fieldCount, 0);
}

INSTANTIATE_TEST_SUITE_P(Commands, BadScreen,
                         ::testing::Values("#SCREEN 0", "#SCREEN", "#SCREEN 2a", "#SCREEN 256",
                                           "#SCREEN -1", "x #SCREEN 2"));

// A screen number above the table, then a bad screen command: the read ends the designer
// before the count is cut back, yet the layout must not count screens the table lacks.
TEST_F(Parse, FailedReadLeavesTheScreenCountWithinTheTable) {
  // The first command is accepted although 33 is above the limit of 20; the second, without a
  // number, is what fails the read.
  EXPECT_FALSE(read("#SCREEN 33\r\n#SCREEN \r\n"));
  EXPECT_TRUE(b.d.endNow);
  EXPECT_LE(b.d.layout.screenCount, kMaxScreens);
  EXPECT_EQ(b.d.layout.fieldCount, 0);
}

// The space after the command and its letter case do not matter. A chosen screen holds until the
// next command, so C follows B on row 2 of screen 3. Screen 1 stays empty but is still counted.
TEST_F(Parse, ScreenCommandsChooseScreens) {
  ASSERT_TRUE(read("#SCREEN2\r\nA C 5 0\r\n#screen 3\r\nB C 5 0\r\nC C 5 0\r\n"));
  EXPECT_EQ(b.d.layout.fields[1].screen, 2);
  EXPECT_EQ(b.d.layout.fields[2].screen, 3);
  EXPECT_EQ(b.d.layout.fields[3].screen, 3);
  EXPECT_EQ(data(3).top, 2);
  EXPECT_EQ(b.d.layout.screenCount, 3);
}

TEST_F(Parse, ScreenNumberIsTakenInEightBitsAndTruncatedTo20) {
  ASSERT_TRUE(read("A C 5 0\r\n#SCREEN 300\r\nB C 5 0\r\nC C 5 0\r\n"));
  // The read stops at the field past the limit (screen 44); it and the lines after it are
  // left out, so nothing stands on a screen that is never shown.
  EXPECT_EQ(b.d.layout.fieldCount, 1);
  EXPECT_EQ(b.d.layout.fields[1].name.str(), "A");
  // The slot behind the last field must be clean again, since B had already been started in it.
  EXPECT_EQ(b.d.layout.fields[2].screen, 0);
  EXPECT_EQ(b.d.layout.screenCount, 20);
  EXPECT_TRUE(b.saw("Max. Screen limit Exceeded - Truncating to 20 Screens"));
  EXPECT_TRUE(b.saw("Left out: lines 3 B, 4 C"));
}

// Both values are set back by hand so that the second read begins on screen 1 again. At 10 cells a
// field the cell budget is far off (26 fields make 260), so the break comes from the count of 25
// alone.
TEST_F(Parse, AutomaticPagingByFieldCount) {
  ASSERT_TRUE(read(fields(25)));
  EXPECT_EQ(b.d.edit.parseScreen, 1);
  EXPECT_EQ(b.d.layout.screenCount, 1);
  EXPECT_EQ(data(25).top, 25);

  b.d.layout.screenCount = 1;
  b.d.edit.parseScreen = 1;
  ASSERT_TRUE(read(fields(26)));
  EXPECT_EQ(b.d.layout.fields[25].screen, 1);
  EXPECT_EQ(b.d.layout.fields[26].screen, 2);
  EXPECT_EQ(data(26).top, 1);
  EXPECT_EQ(b.d.layout.screenCount, 2);
}

TEST_F(Parse, AutomaticPagingByCellBudget) {
  // 20 fields of 50 cells meet the budget of 1000 exactly: the 21st starts screen 2.
  ASSERT_TRUE(read(fields(21, "C", 50)));
  EXPECT_EQ(b.d.layout.fields[20].screen, 1);
  EXPECT_EQ(b.d.layout.fields[21].screen, 2);
}

TEST_F(Parse, AScreenAfterTheCellBudgetGetsNoMoreFieldsThanRows) {
  // 20 wide fields page by the budget; the 30 narrow ones after them would all land on
  // screen 2 (rows 1 to 30 of 25) if the slot count did not start again there.
  std::string text = fields(20, "C", 50);
  for (int i = 1; i <= 30; ++i) text += "W" + std::to_string(i) + " C 1 0\r\n";
  ASSERT_TRUE(read(text));
  const Layout& L = b.d.layout;
  // Screen 1 holds fields 1 to 20, screen 2 the next 25 up to field 45, and screen 3 the last
  // five. Drawing each screen proves that no row lies outside it; the objects are cleared before
  // the next one is drawn.
  ASSERT_EQ(L.fieldCount, 50);
  EXPECT_EQ(L.fields[45].screen, 2);
  EXPECT_EQ(L.items[Layout::dataItem(45)].top, 25);
  EXPECT_EQ(L.fields[46].screen, 3);
  EXPECT_EQ(L.items[Layout::dataItem(46)].top, 1);
  EXPECT_EQ(L.screenCount, 3);
  for (int s = 1; s <= L.screenCount; ++s) {
    b.d.edit.currentScreen = static_cast<uint8_t>(s);
    paintBackground(b.d, ' ');
    EXPECT_TRUE(drawScreen(b.d)) << "screen " << s;
    clearScreenObjects(b.d);
  }
}

// The screen count covers every screen a field stands on; only the empty screen that
// automatic paging opened after the last field is dropped again.
struct ScreenCountCase {
  // This text is also the name of the generated test, so it must be unique and made of letters,
  // digits and underscores.
  const char* what;
  std::string text;
  int screenCount, parseScreen;
  // Lets a failure print the name of the case in place of its raw bytes or the whole field text.
  friend void PrintTo(const ScreenCountCase& c, std::ostream* os) { *os << c.what; }
};

class ScreenCountAtTheEnd : public Parse, public ::testing::WithParamInterface<ScreenCountCase> {};

TEST_P(ScreenCountAtTheEnd, CoversEveryFieldsScreen) {
  const ScreenCountCase& c = GetParam();
  ASSERT_TRUE(read(c.text));
  const Layout& L = b.d.layout;
  // The highest screen in use is worked out from the fields themselves, so the rule is tested even
  // if a number in the table is wrong.
  int highest = 0;
  for (int i = 1; i <= L.fieldCount; ++i) highest = std::max<int>(highest, L.fields[i].screen);
  EXPECT_GE(L.screenCount, highest);
  EXPECT_EQ(L.screenCount, c.screenCount);
  EXPECT_EQ(b.d.edit.parseScreen, c.parseScreen);
}

INSTANTIATE_TEST_SUITE_P(
    Paging, ScreenCountAtTheEnd,
    ::testing::Values(ScreenCountCase{"ExactlyOneFullScreen", fields(25), 1, 1},
                      ScreenCountCase{"ExactlyTwoFullScreens", fields(50), 2, 2},
                      ScreenCountCase{"FullScreenTwoByCommand", "#SCREEN 2\r\n" + fields(25), 2, 2},
                      ScreenCountCase{"TwoCommandsTwentyFiveFields",
                                      "#SCREEN 1\r\n" + fields(9) + "#SCREEN 2\r\n" + fields(16), 2,
                                      2},
                      ScreenCountCase{"EmptyScreenNamedLast",
                                      "#SCREEN 1\r\n" + fields(25) + "#SCREEN 2\r\n", 2, 2},
                      // The budget pages after 20 fields; five more stand on screen 2.
                      ScreenCountCase{"CellBudgetThenFiveFields",
                                      fields(20, "C", 50) + "G1 C 5 0\r\nG2 C 5 0\r\nG3 C 5 0\r\n"
                                                            "G4 C 5 0\r\nG5 C 5 0\r\n",
                                      2, 2}),
    [](const auto& test) { return std::string(test.param.what); });

TEST_F(Parse, TwentyOneScreensAreTruncated) {
  ASSERT_TRUE(read(fields(600)));
  // Field 500 fills screen 20 and opens screen 21: the read ends there.
  EXPECT_EQ(b.d.layout.fieldCount, 500);
  EXPECT_EQ(b.d.layout.screenCount, 20);
  EXPECT_EQ(b.d.layout.fields[500].screen, 20);
  // The expected text is built with the same function, so this check does not depend on where the
  // message is cut.
  EXPECT_TRUE(b.saw(leftOutMessage([] {
    std::vector<FieldListParser::LeftOut> rest;
    for (int i = 501; i <= 600; ++i) rest.push_back({i, "F" + std::to_string(i)});
    return rest;
  }())));
}

// With 25 fields a screen the read would stop at 500 because of the screen limit. Fifty a screen
// lets the field limit come first: ten screens hold 500 and the last 12 stand on screen 11.
TEST_F(Parse, FieldPastThe512thIsRefused) {
  b.d.display.screenLines = 50;
  b.d.settings.maxFieldsPerScreen = 50;
  ASSERT_TRUE(read(fields(600, "C", 1)));
  EXPECT_EQ(b.d.layout.fieldCount, 512);
  EXPECT_TRUE(b.saw("Too many fields: only the first 512 are read"));
  EXPECT_EQ(b.d.layout.fields[512].screen, 11);
  EXPECT_EQ(b.d.layout.screenCount, 11);
  EXPECT_FALSE(b.d.endNow);
}

// Zero is replaced as well as a number that is too large, and the corrected value is written back
// to the settings.
TEST_F(Parse, MaxFieldsAboveTheScreenLinesIsCut) {
  b.d.settings.maxFieldsPerScreen = 0;
  ASSERT_TRUE(read(fields(1)));
  EXPECT_EQ(b.d.settings.maxFieldsPerScreen, 25);
  b.d.settings.maxFieldsPerScreen = 40;
  ASSERT_TRUE(read(fields(1)));
  EXPECT_EQ(b.d.settings.maxFieldsPerScreen, 25);
}

TEST_F(Parse, ExceededScreenWarnsOnEveryLineUntilTheNextCommand) {
  b.d.settings.maxFieldsPerScreen = 2;
  ASSERT_TRUE(
      read("#SCREEN 1\r\nA C 5 0\r\nB C 5 0\r\n* comment\r\nC C 5 0\r\n#SCREEN 2\r\nD C 5 0\r\n"));
  const std::string warning = "Max. fields exceeded screen 1. Check the #SCREEN1 command.";
  int count = 0;
  for (const auto& m : b.messages) count += m == warning;
  EXPECT_EQ(count, 2);  // the comment and field C
  EXPECT_EQ(b.d.layout.fields[3].screen, 1);
  EXPECT_EQ(data(3).top, 1);  // rows start again
  EXPECT_EQ(b.d.layout.fields[4].screen, 2);
}

// 16 fields of 60 cells make 960; the 17th brings 1020, past the budget of 1000. Under #SCREEN
// commands that is an error and not a page break, and the layout is emptied.
TEST_F(Parse, TooManyCellsUnderScreenCommandsFails) {
  EXPECT_FALSE(read("#SCREEN 1\r\n" + fields(17, "C", 60)));
  EXPECT_TRUE(b.saw("Error: too many fields this screen. Check the #SCREEN commands."));
  EXPECT_EQ(b.d.layout.fieldCount, 0);
  EXPECT_EQ(b.d.layout.screenCount, 0);
}

// Going from an alias to none counts as a change too, which puts W on a screen of its own.
TEST_F(Parse, NewScreenPerAlias) {
  b.d.settings.newScreenPerAlias = true;
  ASSERT_TRUE(read("A->X C 5 0\r\nA->Y C 5 0\r\nB->Z C 5 0\r\nW C 5 0\r\n"));
  EXPECT_EQ(b.d.layout.fields[1].screen, 1);
  EXPECT_EQ(b.d.layout.fields[2].screen, 1);
  EXPECT_EQ(b.d.layout.fields[3].screen, 2);
  EXPECT_EQ(data(3).top, 1);
  EXPECT_EQ(b.d.layout.fields[4].screen, 3);
  EXPECT_EQ(b.d.layout.screenCount, 3);
}

// The first field with alias 1 differs from the starting value 0, yet it must not leave screen 1
// empty. The second read shows this on the same bench.
TEST_F(Parse, NewScreenPerAliasNeverBreaksBeforeTheFirstField) {
  b.d.settings.newScreenPerAlias = true;
  ASSERT_TRUE(read("X C 5 0\r\n"));
  EXPECT_EQ(b.d.layout.fields[1].screen, 1);
  ASSERT_TRUE(read("A->X C 5 0\r\n"));
  EXPECT_EQ(b.d.layout.fields[1].screen, 1);
}

// The fixed seed gives the same bytes in every run, so a failure can be repeated. The result of
// the read is ignored because random bytes may rightly fail; only the table limits must hold.
TEST_F(Parse, BinaryBytesNeverCrash) {
  std::mt19937 rng(7);
  for (int round = 0; round < 20; ++round) {
    std::string bytes;
    for (int i = 0; i < 4000; ++i) bytes += static_cast<char>(rng() & 0xFF);
    Bench fresh;
    writeFile(dir.file("B.TXT"), bytes);
    readFieldList(fresh.d, "B.TXT");
    EXPECT_LE(fresh.d.layout.fieldCount, kMaxFields);
    EXPECT_LE(fresh.d.layout.screenCount, kMaxScreens);
  }
}

// A tab at the end is trimmed like a space, and a single slash does not make a comment.
TEST(FieldLineText, NormalisedAndComments) {
  EXPECT_EQ(normaliseFieldLine("  A   B\t  "), "A B");
  EXPECT_EQ(normaliseFieldLine(std::string(100, 'x')).size(), 80u);
  EXPECT_TRUE(isCommentLine("*x"));
  EXPECT_TRUE(isCommentLine("a */ b"));
  EXPECT_FALSE(isCommentLine("A C 5 0"));
  EXPECT_FALSE(isCommentLine("/ A"));
}

// Both files must give the same single byte 0x90 for the accented letter: the first holds it as
// the two bytes C3 89, the second already as 0x90. The first also ends its lines with LF alone.
TEST_F(Parse, Utf8FileGivesItsCp437Characters) {
  struct Case {
    std::string file, name;
  } cases[] = {
      {"\xEF\xBB\xBFPR\xC3\x89IS C 10 0\nB C 5 0\n", "PR\x90IS"},  // UTF-8 with its mark
      {"PR\x90IS C 10 0\r\nB C 5 0\r\n", "PR\x90IS"},              // CP437 as it stands
  };
  for (const Case& c : cases) {
    Bench fresh;
    writeFile(dir.file("F.TXT"), c.file);
    ASSERT_TRUE(readFieldList(fresh.d, "F.TXT"));
    ASSERT_EQ(fresh.d.layout.fieldCount, 2);
    EXPECT_EQ(fresh.d.layout.fields[1].name.str(), c.name);
  }
}
