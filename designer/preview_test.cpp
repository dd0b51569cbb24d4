// "Try the screen" on the headless machine: values from the records in their data areas,
// the keys that page, the GET order, what does not fit, tables found through DBFiles.tmp
// and the layout's DBF names, and Esc giving back the canvas, the layout and the undo
// history exactly as they were.
#include "designer/preview.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <optional>

#include "common/layout_file.h"
#include "designer/edit_test_support.h"
#include "designer/preview_painter.h"
#include "designer/preview_picture.h"
#include "designer/preview_tables.h"
#include "designer/screen_code_generator.h"
#include "designer/var_names.h"

namespace {

using edit_test::Canvas;
namespace k = keys;

// CUST.DBF: NUM N 5 1, NAME C 12, DUE D 8, OK L 1, NOTES M 10 with a .DBT; `count` records,
// record 2 deleted, record 3's name longer than 8 columns.
std::string customers(int count) {
  std::string b = designer_test::dbfBytes({{"NUM", 'N', 5, 1},
                                           {"NAME", 'C', 12, 0},
                                           {"DUE", 'D', 8, 0},
                                           {"OK", 'L', 1, 0},
                                           {"NOTES", 'M', 10, 0}});
  b[0] = static_cast<char>(0x83);
  b.pop_back();  // the end mark
  b[4] = static_cast<char>(count);
  for (int n = 1; n <= count; ++n) {
    char rec[64];
    std::snprintf(rec, sizeof rec, "%c%5.1f%-12s2024%02d15%c%10s", n == 2 ? '*' : ' ', n * 1.5,
                  n == 3 ? "Longer name!" : ("Name " + std::to_string(n)).c_str(), n,
                  n % 2 ? 'T' : 'F', n == 1 ? "1" : "");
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
    d.layout.items[Layout::dataItem(num)].right =
        16;  // N 5,1 gets 7 columns, as the parser gives it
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
    // A number where its GET ("###.#") shows it: the area's first 5 of its 7 columns.
    EXPECT_EQ(c.area(c.num), "  1.5  ");
    EXPECT_EQ(c.area(c.name), "Name 1  ");
    EXPECT_EQ(c.area(c.due), "01/15/24");
    EXPECT_EQ(c.area(c.ok), "T");
    // The box on row 10 leaves NOTES no room: its window pops up over the lower screen,
    // framed, the text inside the frame.
    EXPECT_EQ(c.row(8), " NOTES");
    EXPECT_EQ(c.ch(17, 1), 0xDA);
    EXPECT_EQ(c.ch(17, 80), 0xBF);
    EXPECT_EQ(c.row(18).substr(0, 13), "\xB3Memo of one ");
    EXPECT_EQ(c.row(19).substr(0, 13), "\xB3second line ");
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
    EXPECT_EQ(c.area(c.num), "  6.0  ");
    EXPECT_NE(c.row(25).find("record 4 of 4"), std::string::npos);
  });
  c.keys().key(k::PgDn).call(
      [&] { EXPECT_NE(c.row(25).find("That is the last record"), std::string::npos); });
  c.keys().key(k::CtrlPgUp).call([&] {
    EXPECT_NE(c.row(25).find("record 1 of 4"), std::string::npos);
  });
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
  c.title("Low", 30, 20);  // under the memo window that pops up
  c.draw();
  c.keys().key(k::F7).type("o").call([&] {
    // DUE (row 3) is the first GET, then NUM, NAME, OK; the memo is no GET.
    EXPECT_EQ(c.ch(3, 10), '1');
    EXPECT_EQ(c.ch(4, 10), '2');
    EXPECT_EQ(c.ch(5, 10), '3');
    EXPECT_EQ(c.ch(6, 10), '4');
    EXPECT_EQ(c.ch(8, 10), ' ');
  });
  c.keys().type("o").type("g3").key(k::Enter).type("f").call([&] {
    std::string list;
    for (int r = 1; r <= 25; ++r) list += c.row(r) + "\n";
    EXPECT_NE(list.find("NAME: the value takes 12 columns, the area 8"), std::string::npos) << list;
    EXPECT_NE(list.find("title \"Over\" overlaps NUM"), std::string::npos) << list;
    EXPECT_NE(list.find("the memo window of NOTES covers title \"Low\""), std::string::npos)
        << list;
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
  c.keys().key(k::ctrl('Z')).call([&] {
    EXPECT_EQ(c.d.layout.items[Layout::dataItem(c.name)].top, 5);
  });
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
  table[name] = static_cast<char>(0xC0);      // Cyrillic A: no such letter in CP437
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

// The frame of field f's memo window as the generated screen code draws it: the @ ... TO line
// just before the first MEMOEDIT() of its variable, 0-based there.
PreviewRect generatedMemoFrame(const Designer& d, int f) {
  const std::vector<std::string> lines = screenCodeLines(d);
  const std::string var = memoryVariableNames(d.layout)[static_cast<size_t>(f)];
  for (size_t i = 1; i < lines.size(); ++i) {
    if (lines[i].find("MEMOEDIT(" + var + ",") == std::string::npos) continue;
    int t = 0, l = 0, b = 0, r = 0;
    if (std::sscanf(lines[i - 1].c_str(), " @ %d, %d TO %d, %d", &t, &l, &b, &r) != 4) break;
    return PreviewRect{l + 1, t + 1, r + 1, b + 1};
  }
  ADD_FAILURE() << "no memo window for " << var;
  return PreviewRect{};
}

TEST(TryTheScreen, TheMemoWindowIsTheOneTheScreenCodeEditsTheMemoIn) {
  struct Case {
    const char* what;
    int row, left, width, style;
    bool second;  // a second memo on the same row, at column 60
    bool popsUp;
  };
  const Case cases[] = {
      {"no room above the box: pops up", 8, 10, 1, 1, false, true},
      {"free rows below", 16, 10, 1, 1, false, false},
      {"beside the fields, down to the box", 3, 30, 1, 2, false, false},
      {"memo style 3, a row of X", 16, 10, 10, 3, false, false},
      {"memo style 4", 16, 10, 4, 4, false, false},
      {"two memos side by side", 16, 10, 1, 1, true, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Preview c;
    c.d.settings.memoStyle = static_cast<uint8_t>(k.style);
    LayoutItem& a = c.d.layout.items[Layout::dataItem(c.notes)];
    a.top = a.bottom = static_cast<uint8_t>(k.row);
    a.left = static_cast<uint8_t>(k.left);
    a.right = static_cast<uint8_t>(k.left + k.width - 1);
    int second = 0;
    if (k.second) {
      second = c.field("NOTES", 'M', 1, k.row, 50, 60);
      c.d.layout.fields[second].alias = 1;
    }
    c.title("Low", 70, 24);  // below any window that grows, under one that pops up
    std::vector<int> memos{c.notes};
    if (second) memos.push_back(second);
    std::vector<PreviewRect> frames;
    for (int f : memos) frames.push_back(generatedMemoFrame(c.d, f));
    c.draw();
    c.keys().key(k::F7).call([&] {
      for (const PreviewRect& w : frames) {
        EXPECT_EQ(c.ch(w.top, w.left), 0xDA) << w.top << "," << w.left;
        EXPECT_EQ(c.ch(w.top, w.right), 0xBF) << w.top << "," << w.right;
        if (w.bottom < 25) {  // the status row stands over a window that reaches the last row
          EXPECT_EQ(c.ch(w.bottom, w.left), 0xC0) << w.bottom << "," << w.left;
          EXPECT_EQ(c.ch(w.bottom, w.right), 0xD9) << w.bottom << "," << w.right;
        }
        EXPECT_NE(c.ch(w.top, w.right + 1), 0xC4);  // the frame ends where the code's does
        EXPECT_EQ(c.platform.screen.read(w.top + 1, w.left + 1, 11), "Memo of one");
        EXPECT_EQ(c.ch(w.top + 1, w.left), 0xB3);
      }
    });
    c.keys().type("f").call([&] {
      // The list of what does not fit reads the same rectangle: a window that grows over free
      // cells covers nothing; one that pops up covers what lies below.
      std::string list;
      for (int r = 1; r <= 25; ++r) list += c.row(r) + "\n";
      EXPECT_EQ(list.find("the memo window of NOTES covers") != std::string::npos, k.popsUp)
          << list;
    });
    c.keys().key(k::Esc).key(k::Esc);
    c.quitAnswering(false);
    c.run();
    if (k.popsUp) {
      EXPECT_EQ(frames[0].top, 17);
      EXPECT_EQ(frames[0].right, 80);
    } else {
      EXPECT_EQ(frames[0].top, k.row);
      EXPECT_EQ(frames[0].left, k.left);
    }
  }
}

TEST(TryTheScreen, EachKindShowsAsTheScreenCodeShowsIt) {
  Preview c;
  // Not in CUST.DBF: their templates show, as the canvas draws them.
  const int autoNo = c.field("AUTO", '+', 5, 7, 2, 10);
  const int photo = c.field("PHOTO", 'G', 10, 7, 20, 30);
  const int price = c.field("PRICE", 'N', 7, 7, 42, 50);
  c.d.layout.fields[price].decimals = 2;
  for (int f : {autoNo, photo, price}) c.d.layout.fields[f].alias = 1;
  c.draw();
  c.keys().key(k::F7).call([&] {
    EXPECT_EQ(c.area(autoNo), "#####");      // shown with @ ... SAY
    EXPECT_EQ(c.area(photo), "          ");  // loaded, never shown
    EXPECT_EQ(c.area(price), "####.##");     // the point where the value has it
  });
  c.keys().type("o").call([&] {
    // The auto-increment number is no GET: PRICE, the last on row 7, is the fifth.
    EXPECT_EQ(c.ch(7, 10), '#');
    EXPECT_EQ(c.ch(7, 50), '5');
  });
  c.keys().type("o").type("f").call([&] {
    std::string list;
    for (int r = 1; r <= 25; ++r) list += c.row(r) + "\n";
    EXPECT_NE(list.find("PHOTO: a general field is not shown on the running screen"),
              std::string::npos)
        << list;
    EXPECT_NE(list.find("AUTO: no field AUTO in CUST.DBF"), std::string::npos) << list;
  });
  c.keys().key(k::Esc).key(k::Esc);
  c.quitAnswering(false);
  c.run();
}

TEST(PreviewPicture, FormatsValuesAsAGetWithThePictureShowsThem) {
  using K = DbfValueKind;
  struct Case {
    K kind;
    const char* stored;
    ValueKind var;
    const char* picture;
    const char* shown;  // nullptr: a picture the preview does not read
  };
  const Case cases[] = {
      {K::Text, "smith", ValueKind::Character, "@!", "SMITH"},
      {K::Text, "abcdef", ValueKind::Character, "@S3", "abc"},
      {K::Text, "abcdef", ValueKind::Character, "@S3 XXXXXX", "abc"},
      {K::Text, "abc", ValueKind::Character, "!XX", "Abc"},
      {K::Text, "abc", ValueKind::Character, "AAAAA", "abc  "},
      {K::Text, "abcdef", ValueKind::Character, "XXX", "abc"},
      {K::Text, "5551234", ValueKind::Character, "@R 999-9999", "555-1234"},
      {K::Text, "555 1234", ValueKind::Character, "999-9999", "555-1234"},
      {K::Text, "smith", ValueKind::Character, "@!S3", "SMI"},
      {K::Number, "1234.5", ValueKind::Numeric, "9,999.99", "1,234.50"},
      {K::Number, "12.5", ValueKind::Numeric, "9,999.99", "   12.50"},
      {K::Number, "-3", ValueKind::Numeric, "####", "  -3"},
      {K::Number, "12345", ValueKind::Numeric, "999", "***"},
      {K::Number, "0.5", ValueKind::Numeric, ".99", ".50"},
      {K::Number, "0.125", ValueKind::Numeric, "9.99", "0.13"},
      {K::Number, "42", ValueKind::Numeric, "*****", "***42"},
      {K::Number, "42", ValueKind::Numeric, "$$$$", "$$42"},
      {K::Number, "0", ValueKind::Numeric, "@Z 999", "   "},
      {K::Number, "7", ValueKind::Numeric, "@B 999", "7  "},
      {K::Number, "7", ValueKind::Numeric, "@X 999", nullptr},
      {K::Number, "7", ValueKind::Numeric, "@!", nullptr},  // no template: shown plainly
      {K::Blank, "", ValueKind::Numeric, "999.99", "  0.00"},
      {K::Logical, "T", ValueKind::Logical, "Y", "Y"},
      {K::Logical, "F", ValueKind::Logical, "Y", "N"},
      {K::Logical, "F", ValueKind::Logical, "L", "F"},
      {K::Blank, "", ValueKind::Logical, "L", "F"},
      {K::Date, "20240115", ValueKind::Date, "@D", "01/15/24"},
      {K::Date, "20240115", ValueKind::Date, "@E", "15/01/24"},
      {K::Blank, "", ValueKind::Date, "@D", "  /  /  "},
      {K::Text, "abc", ValueKind::Character, "@C", nullptr},
  };
  for (const Case& k : cases) {
    DbfValue v;
    v.kind = k.kind;
    v.text = k.stored;
    const std::optional<std::string> shown = pictureText(v, k.var, k.picture);
    if (!k.shown) {
      EXPECT_FALSE(shown) << k.picture << " " << k.stored;
      continue;
    }
    ASSERT_TRUE(shown) << k.picture << " " << k.stored;
    EXPECT_EQ(*shown, k.shown) << k.picture << " " << k.stored;
  }
}

TEST(TryTheScreen, AFieldsPictureFormatsItsValue) {
  Preview c;
  std::map<int, FieldProperties> props;
  props[c.name].functions = "@!";
  props[c.num].picture = "999.99";
  props[c.due].functions = "@E";
  props[c.ok].picture = "Y";
  FieldPropertiesLookup lookup = [&](int f) -> const FieldProperties* {
    auto it = props.find(f);
    return it == props.end() ? nullptr : &it->second;
  };
  PreviewTables tables(c.d);
  PreviewState state;
  paintPreview(c.d, tables, state, lookup);
  EXPECT_EQ(c.area(c.name), "NAME 1  ");
  EXPECT_EQ(c.area(c.num), "  1.50 ");  // the picture's six columns, from the area's left
  EXPECT_EQ(c.area(c.due), "15/01/24");
  EXPECT_EQ(c.area(c.ok), "Y");
  // A picture the preview does not read: the value as the template shows it.
  props[c.name] = FieldProperties{};
  props[c.name].functions = "@X";
  paintPreview(c.d, tables, state, lookup);
  EXPECT_EQ(c.area(c.name), "Name 1  ");
}

TEST(TryTheScreen, ThePictureSetInTheFieldsPropertiesShows) {
  Preview c;
  c.d.properties.of(c.name).picture = "@! XXXXXX";
  c.d.properties.of(c.num).picture = "99.99";
  c.draw();
  c.keys().key(k::F7).call([&] {
    EXPECT_EQ(c.area(c.name), "NAME 1  ");
    EXPECT_EQ(c.area(c.num), " 1.50  ");
  });
  c.keys().type("g").type("3").key(k::Enter).call([&] {
    EXPECT_EQ(c.area(c.name), "LONGER  ");  // the picture's six places
    EXPECT_EQ(c.area(c.num), " 4.50  ");
  });
  c.keys().key(k::Esc);
  c.quitAnswering(false);
  c.run();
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
      {{"A", "B"}, 0, "A", ""},   // no alias: letter a, the table of line 1
      {{"A", "B"}, 12, "A", ""},  // above 10: letter a too
      {{"A"}, 2, "", "work area b: DBFiles.tmp has no line 2"},
      {{}, 2, "SECOND", ""},  // no DBFiles.tmp: the layout's DBF names
      {{}, 3, "", "work area c: no DBFiles.tmp and no DBF name 3 in the layout"},
  };
  for (const Case& c : cases) {
    std::string why;
    EXPECT_EQ(tableNameForAlias(c.lines, L, c.alias, why), c.table) << int(c.alias);
    EXPECT_EQ(why, c.why);
  }
}

}  // namespace
