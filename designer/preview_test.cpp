// "Try the screen" on the headless machine: values from the records in their data areas,
// the keys that page, the GET order, what does not fit, tables found through DBFiles.tmp
// and the layout's DBF names, and Esc giving back the canvas, the layout and the undo
// history exactly as they were.
#include "designer/preview.h"

#include <gtest/gtest.h>

#include "common/layout_file.h"
#include "designer/edit_test_support.h"
#include "designer/preview_tables.h"

namespace {

using edit_test::Canvas;
namespace k = keys;

// CUST.DBF: NUM N 5 1, NAME C 12, DUE D 8, OK L 1, NOTES M 10 with a .DBT; `count` records,
// record 2 deleted, record 3's name longer than 8 columns.
std::string customers(int count) {
  std::string b = designer_test::dbfBytes(
      {{"NUM", 'N', 5, 1}, {"NAME", 'C', 12, 0}, {"DUE", 'D', 8, 0}, {"OK", 'L', 1, 0}, {"NOTES", 'M', 10, 0}});
  b[0] = static_cast<char>(0x83);
  b.pop_back();  // the end mark
  b[4] = static_cast<char>(count);
  for (int n = 1; n <= count; ++n) {
    char rec[64];
    std::snprintf(rec, sizeof rec, "%c%5.1f%-12s2024%02d15%c%10s", n == 2 ? '*' : ' ', n * 1.5,
                  n == 3 ? "Longer name!" : ("Name " + std::to_string(n)).c_str(), n, n % 2 ? 'T' : 'F',
                  n == 1 ? "1" : "");
    b += rec;
  }
  return b + "\x1A";
}

std::string memoFile() {
  std::string dbt(512, '\0');
  dbt += "Memo of one\r\nsecond line\x1A\x1A";
  return dbt;
}

struct Preview : Canvas {
  int num, name, due, ok, notes;
  Preview(int records = 4) {
    designer_test::writeFile(dir.file("CUST.DBF"), customers(records));
    designer_test::writeFile(dir.file("CUST.DBT"), memoFile());
    designer_test::writeFile(dir.file("DBFiles.tmp"), "CUST\r\n");
    // Screen order differs from table order: DUE stands above NUM.
    num = field("NUM", 'N', 5, 4, 2, 10);
    name = field("NAME", 'C', 8, 5, 2, 10);
    due = field("DUE", 'D', 8, 3, 2, 10);
    ok = field("OK", 'L', 1, 6, 2, 10);
    notes = field("NOTES", 'M', 1, 8, 2, 10);
    for (int f : {num, name, due, ok, notes}) d.layout.fields[f].alias = 1;
    d.layout.fields[num].decimals = 1;
    d.layout.items[Layout::dataItem(num)].right = 16;  // N 5,1 gets 7 columns, as the parser gives it
    title("Customers", 30, 1);
    box(1, 10, 40, 14);
  }
  std::string area(int f) {
    const LayoutItem& a = d.layout.items[Layout::dataItem(f)];
    return platform.screen.read(a.top, a.left, a.right - a.left + 1);
  }
};

TEST(TryTheScreen, ShowsTheRecordsValuesFormattedInTheirAreas) {
  Preview c;
  c.draw();
  c.keys().key(k::F7).call([&] {
    EXPECT_EQ(c.area(c.num), "    1.5");
    EXPECT_EQ(c.area(c.name), "Name 1  ");
    EXPECT_EQ(c.area(c.due), "01/15/24");
    EXPECT_EQ(c.area(c.ok), "T");
    EXPECT_EQ(c.row(8), " NOTES   Memo of one");
    EXPECT_EQ(c.row(9), "         second line");
    EXPECT_EQ(c.row(1).find("Customers"), 29u);
    EXPECT_EQ(c.ch(10, 1), 0xDA);
    EXPECT_EQ(c.platform.screen.cell(10, 1).attr, 0x1E);
    EXPECT_EQ(c.platform.screen.cell(1, 30).attr, c.d.settings.colours[5]);
    EXPECT_EQ(c.platform.screen.cell(5, 10).attr, c.d.settings.colours[2]);
    EXPECT_NE(c.row(25).find("CUST.DBF  record 1 of 4"), std::string::npos);
  });
  c.keys().key(k::PgDn).call([&] {
    EXPECT_EQ(c.area(c.name), "Name 2  ");
    EXPECT_NE(c.row(25).find("record 2 of 4  deleted"), std::string::npos);
  });
  c.keys().key(k::CtrlPgDn).call([&] {
    EXPECT_EQ(c.area(c.num), "    6.0");
    EXPECT_NE(c.row(25).find("record 4 of 4"), std::string::npos);
  });
  c.keys().key(k::PgDn).call([&] { EXPECT_NE(c.row(25).find("That is the last record"), std::string::npos); });
  c.keys().key(k::CtrlPgUp).call([&] { EXPECT_NE(c.row(25).find("record 1 of 4"), std::string::npos); });
  c.keys().type("g").type("3").key(k::Enter).call([&] {
    EXPECT_EQ(c.area(c.name), "Longer n");
    EXPECT_NE(c.row(25).find("record 3 of 4"), std::string::npos);
  });
  c.keys().type("g").type("9").key(k::Enter).call([&] {
    EXPECT_NE(c.row(25).find("Records 1 to 4"), std::string::npos);
    EXPECT_EQ(c.area(c.name), "Longer n");  // the record stays
  });
  c.keys().key(k::Esc);
  c.quitAnswering(false);
  c.run();
}

TEST(TryTheScreen, NumbersTheGetsInScreenOrderAndListsWhatDoesNotFit) {
  Preview c;
  c.title("Over", 12, 4);  // on NUM's data area
  c.draw();
  c.keys().key(k::F7).type("o").call([&] {
    // DUE (row 3) is the first GET, then NUM, NAME, OK; the memo is no GET.
    EXPECT_EQ(c.ch(3, 10), '1');
    EXPECT_EQ(c.ch(4, 10), '2');
    EXPECT_EQ(c.ch(5, 10), '3');
    EXPECT_EQ(c.ch(6, 10), '4');
    EXPECT_EQ(c.ch(8, 10), 'M');
  });
  c.keys().type("o").type("g3").key(k::Enter).type("f").call([&] {
    std::string list;
    for (int r = 1; r <= 25; ++r) list += c.row(r) + "\n";
    EXPECT_NE(list.find("NAME: the value takes 12 columns, the area 8"), std::string::npos) << list;
    EXPECT_NE(list.find("title \"Over\" overlaps NUM"), std::string::npos) << list;
    EXPECT_NE(list.find("the memo window of NOTES covers the box at 10,1"), std::string::npos) << list;
  });
  c.keys().key(k::Esc).call([&] {
    // The list is gone, the marks stay: NAME's area in white on red.
    EXPECT_EQ(c.platform.screen.cell(5, 10).attr, 0x4F);
  });
  c.keys().key(k::Esc);
  c.quitAnswering(false);
  c.run();
}

TEST(TryTheScreen, EscGivesBackTheCanvasTheLayoutAndTheUndoHistory) {
  Preview c;
  c.draw();
  // A change first (NAME carried one row down), so the history has a step to undo.
  c.d.edit.cursorX = 10;
  c.d.edit.cursorY = 5;
  std::vector<Cell> canvas;
  std::vector<uint8_t> image;
  c.keys().key(k::Enter).key(k::Down).key(k::Enter).call([&] {
    canvas = c.platform.screen.snapshot();
    image = buildLayoutFileBytes(c.d.layout, c.d.settings, 5);
  });
  c.keys().key(k::F7).key(k::PgDn).type("o").type("f").key(k::Esc).key(k::Esc).call([&] {
    EXPECT_TRUE(c.platform.screen.snapshot() == canvas);
    EXPECT_EQ(buildLayoutFileBytes(c.d.layout, c.d.settings, 5), image);
    EXPECT_EQ(c.d.edit.cursorY, 6);
  });
  // The move is still the last step: one undo puts NAME back on row 5.
  c.keys().key(k::ctrl('Z')).call([&] { EXPECT_EQ(c.d.layout.items[Layout::dataItem(c.name)].top, 5); });
  c.quitAnswering(false);
  c.run();
}

TEST(TryTheScreen, RecordsAnotherProgramAddsMeanwhileAreReached) {
  Preview c;
  c.draw();
  c.keys().key(k::F7).key(k::CtrlPgDn).call([&] {
    EXPECT_NE(c.row(25).find("record 4 of 4"), std::string::npos);
    designer_test::writeFile(c.dir.file("CUST.DBF"), customers(5));  // the table open all along
  });
  c.keys().key(k::PgDn).call([&] {
    EXPECT_NE(c.row(25).find("record 5 of 5"), std::string::npos);
    EXPECT_EQ(c.area(c.name), "Name 5  ");
  });
  c.keys().key(k::Esc);
  c.quitAnswering(false);
  c.run();
}

TEST(TryTheScreen, TheScreenMenuOffersIt) {
  Preview c;
  c.draw();
  c.keys().key(k::AltS).type("t").call([&] { EXPECT_EQ(c.area(c.name), "Name 1  "); });
  c.keys().key(k::Esc);
  c.quitAnswering(false);
  c.run();
}

TEST(TryTheScreen, AMissingTableShowsTheTemplateAndSaysWhy) {
  Preview c;
  std::filesystem::remove(c.dir.file("CUST.DBF"));
  c.draw();
  c.keys().key(k::F7).call([&] {
    EXPECT_EQ(c.area(c.name), "XXXXXXXX");
    EXPECT_NE(c.row(25).find("No table for this screen"), std::string::npos);
  });
  c.keys().type("f").call([&] {
    std::string list;
    for (int r = 1; r <= 25; ++r) list += c.row(r) + "\n";
    EXPECT_NE(list.find("NAME: CUST.DBF not found"), std::string::npos) << list;
  });
  c.keys().key(k::Esc).key(k::Esc);
  c.quitAnswering(false);
  c.run();
}

TEST(TryTheScreen, ACharacterTheScreenLacksStandsInMarkedAndTheTableKeepsItsBytes) {
  Preview c;
  std::string table = customers(1);
  table[29] = static_cast<char>(0xC9);  // code page 1251
  const size_t name = table.find("Name 1");
  table[name] = static_cast<char>(0xC0);  // Cyrillic A: no such letter in CP437
  table[name + 1] = static_cast<char>(0xE9);  // Cyrillic small ie
  designer_test::writeFile(c.dir.file("CUST.DBF"), table);
  c.draw();
  const uint8_t a = c.d.settings.colours[2];
  const uint8_t swapped = static_cast<uint8_t>(((a & 0x0F) << 4) | (a >> 4));
  c.keys().key(k::F7).call([&] {
    EXPECT_EQ(c.ch(5, 10), 0xA8);
    EXPECT_EQ(c.platform.screen.cell(5, 10).attr, swapped);
    EXPECT_EQ(c.ch(5, 12), 'm');
    EXPECT_EQ(c.platform.screen.cell(5, 12).attr, a);
  });
  c.keys().key(k::Esc);
  c.quitAnswering(false);
  c.run();
  EXPECT_EQ(designer_test::readFile(c.dir.file("CUST.DBF")), table);
}

TEST(PreviewTables, FindsTablesAsTheGeneratedCodeDoes) {
  Layout L;
  L.dbfNames[1] = "FIRST";
  L.dbfNames[2] = "SECOND";
  struct Case {
    std::vector<std::string> lines;
    uint8_t alias;
    const char* table;
    const char* why;
  };
  const Case cases[] = {
      {{"CUST"}, 1, "CUST", ""},
      {{"#ALIASCUST = CUSTOMER.DBF", "CUST"}, 2, "CUSTOMER.DBF", ""},
      {{"#ALIASCUST = CUSTOMER.DBF", "CUST"}, 1, "CUSTOMER.DBF", ""},
      {{"A", "B"}, 0, "A", ""},    // no alias: letter a, the table of line 1
      {{"A", "B"}, 12, "A", ""},   // above 10: letter a too
      {{"A"}, 2, "", "work area b: DBFiles.tmp has no line 2"},
      {{}, 2, "SECOND", ""},       // no DBFiles.tmp: the layout's DBF names
      {{}, 3, "", "work area c: no DBFiles.tmp and no DBF name 3 in the layout"},
  };
  for (const Case& c : cases) {
    std::string why;
    EXPECT_EQ(tableNameForAlias(c.lines, L, c.alias, why), c.table) << int(c.alias);
    EXPECT_EQ(why, c.why);
  }
}

}  // namespace
