// The generated code of a table of layouts: its text is pinned here (tests/generated/), and
// with KOVAR_TRY_DIR set the test also writes, for each layout, what a run in an xBase compiler
// needs beside it: the tables, a main program, the keys to type and the cells and values to
// expect (tests/e2e/harbour_try_tmux.sh compiles and runs them in Harbour when it is there).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include "designer/edit_test_support.h"
#include "common/layout_file.h"
#include "designer/field_kinds.h"
#include "designer/dbf_input.h"
#include "designer/field_list_parser.h"
#include "designer/file_menu.h"
#include "designer/screen_code_generator.h"
#include "designer/var_names.h"
#include "platform/text/cp437.h"

namespace {

namespace fs = std::filesystem;
using designer_test::readFile;
using designer_test::writeFile;

struct TryLayout {
  std::string name;
  int lines;
  int memoStyle;
  bool perScreen;
  std::string fieldList;
  std::function<void(edit_test::Canvas&)> extras;  // titles, boxes, menus, moved fields
};

void menuOf(edit_test::Canvas& c, int screen, const std::vector<std::string>& options, int row,
            int col) {
  Layout& L = c.d.layout;
  const int m = ++L.menuCount;
  L.menuScreen[m] = static_cast<uint8_t>(screen);
  for (const std::string& o : options) {
    c.title(o, col, row, m, screen);
    col += static_cast<int>(o.size()) + 2;
  }
}

const std::vector<TryLayout>& layouts() {
  static const std::vector<TryLayout> table = {
      {"KINDS", 25, 1, false,
       "CUST->CUSTOMERID C 10 0\r\nCUST->NAME C 20 0\r\nCUST->AMOUNT N 10 2\r\nCUST->RATE F 8 3\r\n"
       "CUST->COUNT I 4 0\r\nCUST->SINCE D 8 0\r\nCUST->ACTIVE L 1 0\r\nCUST->MARKER-CO C 9 0\r\n"
       "CUST->2NDPHONE C 12 0\r\nCUST->qty n 5 0\r\nCUST->WIDE C 100 0\r\n"
       "CUST->K\x99LN c 6 0\r\n"    // a CP437 letter (O with diaeresis) in the name
       "CUST->LONGTEXT C 16 4\r\n"  // 16 + 4 * 256 = 1040 characters
       "CUST->NOTES M 10 0\r\n",
       [](edit_test::Canvas& c) {
         c.box(20, 18, 60, 23, 1, 0x1E);
         c.title("Customers", 35, 20);
         c.title("F1 Help", 70, 25);
         c.d.layout.titles[c.d.layout.titleCount].screen = 1;
       }},
      {"AREAS", 43, 3, true,
       "CUST->CUSTNO N 6 0\r\nCUST->NAME C 25 0\r\nORD->ORDERNO N 6 0\r\nORD->ODATE D 8 "
       "0\r\nORD->PAID L 1 0\r\n"
       "#SCREEN 2\r\nITEM->PARTNAME C 30 0\r\nITEM->PRICE N 9 2\r\nITEM->REMARK M 10 0\r\n",
       [](edit_test::Canvas& c) {
         c.d.layout.screenCount = 2;
         c.title("Customer and order", 30, 30, 0, 1);
         c.box(2, 32, 78, 40, 2, 0x4F);
         c.title("Parts", 5, 35, 0, 2);
         menuOf(c, 2, {"Save", "Again", "Quit"}, 38, 10);
       }},
      {"TALL", 50, 2, false,
       [] {
         std::string s;
         for (int k = 1; k <= 30; ++k) s += "F" + std::to_string(k) + " C 5 0\r\n";
         return s + "MEMO M 10 0\r\n";
       }(),
       [](edit_test::Canvas& c) {
         c.title("Fifty lines", 40, 45);
         c.box(38, 44, 60, 48, 1, 0x2E);
         menuOf(c, 1, {"One", "Two"}, 47, 5);
       }},
      {"MOVED", 25, 4, false, "A C 8 0\r\nB N 5 0\r\nC D 8 0\r\nNOTE M 10 0\r\n",
       [](edit_test::Canvas& c) {
         // The fields moved on the canvas: C on top, then A, then B at the right of A.
         Layout& L = c.d.layout;
         auto move = [&](int f, int row, int promptLeft) {
           LayoutItem& p = L.items[Layout::promptItem(f)];
           LayoutItem& a = L.items[Layout::dataItem(f)];
           const int shift = promptLeft - p.left;
           p.left = static_cast<uint8_t>(p.left + shift),
           p.right = static_cast<uint8_t>(p.right + shift);
           a.left = static_cast<uint8_t>(a.left + shift),
           a.right = static_cast<uint8_t>(a.right + shift);
           p.top = p.bottom = a.top = a.bottom = static_cast<uint8_t>(row);
         };
         move(3, 2, 1);
         move(1, 3, 1);
         move(2, 3, 30);
         // A box right under the memo leaves it no room on the canvas: its window pops up.
         c.box(1, 5, 80, 24, 1, 0x1F);
         c.title("Moved", 30, 10);
       }},
      {"BINARY", 25, 1, false,
       // Kinds that are shown only or loaded only: an auto-increment number, a timestamp, an
       // OLE field, a double.
       "ID + 4 0\r\nSTAMP @ 8 0\r\nPIC G 10 0\r\nDBL B 8 2\r\nNAME C 5 0\r\n",
       [](edit_test::Canvas& c) { c.title("Binary kinds", 30, 20); }},
      {"ELEVEN", 25, 1, false,
       // Thirteen tables: past J the work areas go by number, and M (the memory variables' own
       // alias) is only a prefix letter.
       [] {
         std::string s;
         for (int k = 1; k <= 13; ++k)
           s += "T" + std::to_string(k) + "->F" + std::to_string(k) + " C 4 0\r\n";
         return s;
       }(),
       [](edit_test::Canvas& c) { c.title("Thirteen tables", 30, 20); }},
  };
  return table;
}

// Builds the layout as the designer would: the field list through the parser, the rest placed.
void build(edit_test::Canvas& c, const TryLayout& t) {
  Designer& d = c.d;
  d.display.screenLines = static_cast<uint8_t>(t.lines);
  d.display.cellBudget = static_cast<uint16_t>(t.lines * 80 / 2);
  d.settings.maxFieldsPerScreen = static_cast<uint8_t>(t.lines);
  d.settings.memoStyle = static_cast<uint8_t>(t.memoStyle);
  d.settings.procFilePerScreen = t.perScreen;
  d.settings.colours[2] = 0x1F;
  d.settings.colours[4] = 0x1E;
  d.settings.colours[5] = 0x3F;
  d.settings.colours[8] = 0x70;
  writeFile("FIELDS.TXT", t.fieldList);
  ASSERT_TRUE(readFieldList(d, "FIELDS.TXT"));
  t.extras(c);
}

// Properties over the fields of the first layout, each kind of clause at least once; their
// screen code is compiled (not run) beside the rest as PROPS.PRG, with its functions renamed.
const FieldProperties* tryProperties(int field) {
  static const std::map<int, FieldProperties> props = [] {
    std::map<int, FieldProperties> m;
    m[1].functions = "@!";
    m[1].valid = "!EMPTY(aCUSTOMERID)";
    m[1].message = "The customer's number";
    m[2].picture = "!XXXXXXXXXXXXXXXXXXX";
    m[2].when = ".T.";
    m[3].rangeLow = "0";
    m[3].rangeHigh = "99999";
    m[4].rangeLow = "0";
    m[4].rangeHigh = "100";
    m[4].valid = "aRATE <> 50";
    m[5].colour = "GR+/N,N/GR";
    m[6].functions = "@K";
    m[6].picture = "@E";
    m[11].functions = "@S20";
    return m;
  }();
  auto it = props.find(field);
  return it == props.end() ? nullptr : &it->second;
}

// The generated files of a layout, by name.
std::map<std::string, std::string> generate(edit_test::Canvas& c, bool withProperties) {
  EXPECT_TRUE(writeProcedures(c.d, "TRY.PRG"));
  EXPECT_TRUE(writeScreenCode(c.d, "SCREENS.PRG"));
  if (withProperties) {
    std::string text;
    for (std::string line : screenCodeLines(c.d, tryProperties)) {
      if (line.starts_with("FUNCTION SCREEN")) line = "FUNCTION PROPS" + line.substr(15);
      text += line + "\r\n";
    }
    writeFile("PROPS.PRG", text);
  }
  std::map<std::string, std::string> files;
  for (const auto& e : fs::directory_iterator(fs::current_path())) {
    const std::string n = e.path().filename().string();
    if (e.path().extension() == ".PRG") files[n] = readFile(n);
  }
  return files;
}

fs::path goldenDir() {
  return fs::path(SUITE_SOURCE_DIR) / "tests" / "generated";
}

// ---- what a run needs ----

struct Value {
  std::string typed;   // what the keys type
  std::string stored;  // the field as the dump shows it
  std::string shown;   // the GET's cells when the record is read back
};

std::string fixed(double v, int width, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%*.*f", width, decimals, v);
  return buf;
}

// The value typed into field f in pass 1 (new record) or 2 (the record edited).
Value valueFor(const LayoutField& f, const LayoutItem& data, int f_index, int pass) {
  const FieldKind& k = fieldKind(f.type);
  const int room = data.right - data.left + 1;
  Value v;
  if (k.access == FieldAccess::ShowOnly) {  // an auto-increment number: the table counts
    v.stored = "1";
    v.shown = fixed(1, f.width, 0);
    return v;
  }
  if (k.access == FieldAccess::LoadOnly) {  // never typed, never stored: stays empty
    v.stored = k.letter == '@' ? "(empty)" : "[]";
    return v;
  }
  switch (k.value) {
    case ValueKind::Character: {
      const int length = valueLength(k, f.width, f.decimals);
      std::string s = (pass == 1 ? "v" : "w") + std::to_string(f_index) + (pass == 1 ? "a" : "b");
      if (length > room)  // beyond the room: the GET scrolls
        while (static_cast<int>(s.size()) < room + 10) s += static_cast<char>('a' + s.size() % 26);
      if (static_cast<int>(s.size()) >= length) s.resize(static_cast<size_t>(length - 1));
      v.typed = s;
      std::string padded = s + std::string(static_cast<size_t>(length) - s.size(), ' ');
      v.stored = "[" + padded + "]";
      v.shown = padded.substr(0, static_cast<size_t>(std::min(room, length)));
      break;
    }
    case ValueKind::Numeric: {
      // Never as many decimals as the picture has: a GET filled to its end moves on by itself.
      const int d = f.decimals;
      const double x = pass == 1 ? (d ? 12.5 : 12) : (d ? 7.2 : 7);
      v.typed = d ? (pass == 1 ? "12.5" : "7.2") : (pass == 1 ? "12" : "7");
      v.stored = fixed(x, f.width, d);
      while (!v.stored.empty() && v.stored[0] == ' ') v.stored.erase(0, 1);
      v.shown = fixed(x, f.width, d);
      break;
    }
    case ValueKind::Date:
      v.typed = pass == 1 ? "123124" : "020325";
      v.stored = pass == 1 ? "20241231" : "20250203";
      v.shown = pass == 1 ? "12/31/24" : "02/03/25";
      break;
    case ValueKind::Logical:
      v.typed = pass == 1 ? "T" : "F";
      v.stored = pass == 1 ? "T" : "F";
      v.shown = pass == 1 ? "T" : "F";
      break;
    case ValueKind::Memo:
      v.typed = pass == 1 ? "memo one" : "memo two";
      v.stored = pass == 1 ? "[memo one]" : "[memo two]";
      break;
    case ValueKind::None: break;
  }
  return v;
}

// A table of these fields: dBASE III, with a memo file when a memo is among them.
void writeTable(const std::string& file, const std::vector<const LayoutField*>& fields) {
  bool memo = false;
  std::string desc;
  int recordLength = 1;
  for (const LayoutField* f : fields) {
    std::string d(32, '\0');
    const std::string n = f->name.str();
    for (size_t i = 0; i < n.size() && i < 10; ++i)
      d[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(n[i])));
    char type = static_cast<char>(std::toupper(static_cast<unsigned char>(f->type)));
    d[11] = type;
    d[16] = static_cast<char>(f->width);
    d[17] = static_cast<char>(f->decimals);
    if (std::string("IB@GPW+").find(type) != std::string::npos) d[18] = 0x04;  // binary data
    if (type == '+') d[19] = 1, d[23] = 1;  // the next number and the step
    memo = memo || std::string("MGPW").find(type) != std::string::npos;
    recordLength += valueLength(fieldKind(type), f->width, f->decimals);
    desc += d;
  }
  std::string b(32, '\0');
  b[0] = static_cast<char>(memo ? 0x83 : 0x03);
  b[1] = 126, b[2] = 1, b[3] = 1;
  const int headerLength = 32 + static_cast<int>(desc.size()) + 1;
  b[8] = static_cast<char>(headerLength & 0xFF), b[9] = static_cast<char>(headerLength >> 8);
  b[10] = static_cast<char>(recordLength & 0xFF), b[11] = static_cast<char>(recordLength >> 8);
  writeFile(file, b + desc + "\x0D\x1A");
  if (memo) {
    std::string dbt(512, '\0');
    dbt[0] = 1;  // the next free block
    // The memo file's name as the compiler derives it on a case-sensitive file system.
    writeFile(fs::path(file).replace_extension(".dbt").string(), dbt);
  }
}

// A text as the terminal shows the CP437 bytes the program writes.
std::string shownAs(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (static_cast<unsigned char>(c) < 0x80) out += c;
    else cp437::appendUtf8(out, static_cast<uint8_t>(c));
  }
  return out;
}

// The kit of one layout in `dir`: tables, MAIN.PRG, KEYS, WANT.TXT.
void writeKit(edit_test::Canvas& c, const TryLayout& t,
              const std::map<std::string, std::string>& files, const fs::path& dir) {
  fs::create_directories(dir);
  for (const auto& [n, text] : files) writeFile((dir / n).string(), text);
  const Layout& L = c.d.layout;
  const std::vector<std::string> names = memoryVariableNames(L);
  // Work areas: the lines of DBFiles.tmp; an alias line names the table of that area.
  std::vector<std::string> areas = designer_test::readLines(std::string(kAliasFile));
  std::map<int, std::vector<const LayoutField*>> byArea;
  std::map<int, std::vector<int>> areaFields;
  for (int i = 1; i <= L.fieldCount; ++i) {
    const int area = std::max<int>(1, L.fields[i].alias);
    byArea[area].push_back(&L.fields[i]);
    areaFields[area].push_back(i);
  }
  std::map<int, std::string> tableOf;
  for (const auto& [area, fields] : byArea) {
    std::string alias =
        area <= static_cast<int>(areas.size()) ? areas[static_cast<size_t>(area - 1)] : "T";
    while (!alias.empty() && (alias.back() == '\r' || alias.back() == ' ')) alias.pop_back();
    tableOf[area] = alias + ".DBF";
    writeTable((dir / tableOf[area]).string(), fields);
  }
  // The screens each area's fields stand on (each area on one screen in these layouts).
  std::map<int, int> areaScreen;
  for (const auto& [area, fs_] : areaFields) areaScreen[area] = L.fields[fs_.front()].screen;

  std::ostringstream m;
  m << "PROCEDURE Main()\r\n   LOCAL h, nChoice\r\n   SET EPOCH TO 1950\r\n";
  for (const auto& [area, file] : tableOf)
    m << "   SELECT " << area << "\r\n   USE " << file << " ALIAS W" << area << "\r\n";
  m << "   h := FCREATE(\"RESULT.TXT\")\r\n";
  for (int pass = 1; pass <= 2; ++pass) {
    for (int s = 1; s <= L.screenCount; ++s) {
      m << "   DO DECVARS" << s << "\r\n";
      if (pass == 1) m << "   DO INITVARS" << s << "\r\n";
      else m << "   DO SETVARS" << s << "\r\n";
      m << "   nChoice := SCREEN" << s << "()\r\n";
      m << "   FWRITE(h, \"choice " << s << " \" + LTRIM(STR(nChoice)) + CHR(10))\r\n";
      for (int mm = 1; mm <= L.menuCount; ++mm)
        if (L.menuScreen[mm] == s)
          m << "   FWRITE(h, \"public " << mm << " \" + LTRIM(STR(M->" << menuVariable(mm)
            << ")) + CHR(10))\r\n";
      if (pass == 1)
        for (const auto& [area, sc] : areaScreen)
          if (sc == s) m << "   (" << area << ")->(DBAPPEND())\r\n";
      m << "   DO REPLVARS" << s << "\r\n   DO RELVARS" << s << "\r\n";
    }
    m << "   Dump(h, " << pass << ")\r\n";
  }
  m << "   FCLOSE(h)\r\n   CLEAR SCREEN\r\n   QUIT\r\n\r\n";
  m << "STATIC PROCEDURE Dump(h, nPass)\r\n   LOCAL nArea, i, x\r\n";
  m << "   FOR EACH nArea IN {";
  {
    bool first = true;
    for (const auto& [area, file] : tableOf) m << (first ? "" : ", ") << area, first = false;
  }
  m << "}\r\n      SELECT (nArea)\r\n      DBCOMMIT()\r\n      DBGOTOP()\r\n      DO WHILE "
       "!EOF()\r\n"
       "         FOR i := 1 TO FCOUNT()\r\n            x := FIELDGET(i)\r\n"
       "            DO CASE\r\n"
       "            CASE VALTYPE(x) $ \"CM\"\r\n               x := \"[\" + x + \"]\"\r\n"
       "            CASE VALTYPE(x) == \"N\"\r\n               x := LTRIM(STR(x, FIELDLEN(i), "
       "FIELDDEC(i)))\r\n"
       "            CASE VALTYPE(x) == \"D\"\r\n               x := DTOS(x)\r\n"
       "            CASE VALTYPE(x) == \"L\"\r\n               x := IIF(x, \"T\", \"F\")\r\n"
       "            CASE VALTYPE(x) == \"T\"\r\n               x := IIF(EMPTY(x), \"(empty)\", "
       "HB_TTOS(x))\r\n"
       "            ENDCASE\r\n"
       "            FWRITE(h, LTRIM(STR(nPass)) + \" \" + LTRIM(STR(nArea)) + \" \" + FIELDNAME(i) "
       "+ \"=\" + x + CHR(10))\r\n"
       "         NEXT\r\n         DBSKIP()\r\n      ENDDO\r\n      DBGOTOP()\r\n   "
       "NEXT\r\nRETURN\r\n";
  writeFile((dir / "MAIN.PRG").string(), m.str());

  // Keys and cells, screen by screen, and the values expected.
  std::ostringstream keys, want;
  for (int pass = 1; pass <= 2; ++pass) {
    for (int s = 1; s <= L.screenCount; ++s) {
      for (int i = 1; i <= L.titleCount; ++i) {
        const LayoutTitle& ti = L.titles[i];
        if (ti.screen == s && ti.menu == 0)
          keys << "wait " << ti.row - 1 << " " << ti.left - 1 << " " << ti.text->str() << "\n";
      }
      for (int i = 1; i <= L.boxCount; ++i) {
        const LayoutBox& b = L.boxes[i];
        if (b.screen == s) keys << "wait " << b.top - 1 << " " << b.left - 1 << " \xE2\x94\x8C\n";
      }
      std::vector<int> order;
      for (int i = 1; i <= L.fieldCount; ++i) {
        if (L.fields[i].screen != s) continue;
        const LayoutItem& p = L.items[Layout::promptItem(i)];
        keys << "wait " << p.top - 1 << " " << p.left - 1 << " "
             << shownAs(L.fields[i].prompt->str()) << "\n";
        order.push_back(i);
      }
      std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const LayoutItem &x = L.items[a], &y = L.items[b];
        return x.top != y.top ? x.top < y.top : x.left < y.left;
      });
      if (pass == 2)  // a memo read back shows in its frame while the GETs are read
        for (int i : order) {
          if (fieldKind(L.fields[i].type).access != FieldAccess::Memo) continue;
          const std::string shown = "   MEMOEDIT(" + names[static_cast<size_t>(i)] + ", ";
          const std::string& code = files.at("SCREENS.PRG");
          const size_t at = code.find(shown);
          if (at == std::string::npos) continue;  // no room on the canvas: a window pops up
          int top = 0, left = 0;
          std::sscanf(code.c_str() + at + shown.size(), "%d, %d", &top, &left);
          keys << "wait " << top << " " << left << " "
               << valueFor(L.fields[i], L.items[i], i, 1).stored.substr(1, 8) << "\n";
        }
      if (pass == 2)  // the record read back: each GET shows what was typed, on its cells
        for (int i : order) {
          const Value v = valueFor(L.fields[i], L.items[i], i, 1);
          if (!v.shown.empty())
            keys << "wait " << L.items[i].top - 1 << " " << L.items[i].left - 1 << " " << v.shown
                 << "\n";
        }
      for (int i : order) {
        const FieldKind& k = fieldKind(L.fields[i].type);
        if (k.access != FieldAccess::Get) continue;
        const Value v = valueFor(L.fields[i], L.items[i], i, pass);
        if (k.value == ValueKind::Character || k.value == ValueKind::Numeric) keys << "keys C-y\n";
        keys << "text " << v.typed << "\n";
        const bool fills = k.value == ValueKind::Date || k.value == ValueKind::Logical;
        if (!fills) keys << "keys Enter\n";
      }
      for (int i : order) {
        if (fieldKind(L.fields[i].type).access != FieldAccess::Memo) continue;
        const Value v = valueFor(L.fields[i], L.items[i], i, pass);
        keys << "sleep\n";
        if (pass == 2) keys << "keys C-y\n";  // the line of the old text goes
        keys << "text " << v.typed << "\nkeys C-w\n";
      }
      bool menu = false;
      for (int i = 1; i <= L.titleCount; ++i) {
        const LayoutTitle& ti = L.titles[i];
        if (ti.screen == s && ti.menu != 0) {
          keys << "wait " << ti.row - 1 << " " << ti.left - 1 << " " << ti.text->str() << "\n";
          menu = true;
        }
      }
      if (menu) keys << "keys Right\nkeys Enter\n";
      want << "choice " << s << " " << (menu ? 2 : 0) << "\n";
      for (int mm = 1; mm <= L.menuCount; ++mm)
        if (L.menuScreen[mm] == s) want << "public " << mm << " 2\n";
    }
    for (const auto& [area, fieldsOfArea] : areaFields)
      for (int i : fieldsOfArea) {
        const Value v = valueFor(L.fields[i], L.items[i], i, pass);
        std::string n = L.fields[i].name.str();
        for (char& ch : n) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        want << pass << " " << area << " " << n << "=" << v.stored << "\n";
      }
  }
  writeFile((dir / "KEYS").string(), keys.str());
  writeFile((dir / "WANT.TXT").string(), want.str());
  writeFile((dir / "LINES").string(), std::to_string(t.lines) + "\n");
}

// Each layout's generated files equal those pinned in tests/generated/<layout>/, which were
// compiled and run in Harbour (see harbour_try_tmux.sh). KOVAR_WRITE_GENERATED=1 writes them anew.
TEST(GeneratedCode, EveryTryLayoutGivesThePinnedFiles) {
  const char* tryDir = std::getenv("KOVAR_TRY_DIR");
  const bool rewrite = std::getenv("KOVAR_WRITE_GENERATED") != nullptr;
  for (const TryLayout& t : layouts()) {
    edit_test::Canvas c;
    build(c, t);
    const auto files = generate(c, t.name == "KINDS");
    ASSERT_FALSE(files.empty()) << t.name;
    const fs::path golden = goldenDir() / t.name;
    for (const auto& [n, text] : files) {
      if (rewrite) {
        fs::create_directories(golden);
        writeFile((golden / n).string(), text);
      }
      EXPECT_EQ(text, readFile((golden / n).string())) << t.name << "/" << n;
    }
    // The 25-line layouts of one procedure file also as layout files: the designer loads them
    // in kovar_generate_tmux.sh and must write these same files.
    if (t.lines == 25 && !t.perScreen) {
      const std::vector<uint8_t> bytes = buildLayoutFileBytes(c.d.layout, c.d.settings, 5);
      const std::string image(bytes.begin(), bytes.end());
      const fs::path slf = golden / (t.name + ".SLF");
      if (rewrite) writeFile(slf.string(), image);
      EXPECT_EQ(image, readFile(slf.string())) << t.name << ".SLF";
    }
    if (tryDir) writeKit(c, t, files, fs::path(tryDir) / t.name);
  }
}

}  // namespace

namespace {

// Real tables (KOVAR_REALDATA: the folder holding records/): for each one the designer's DBF
// input, its procedures and screen code, and two programs beside them: DUMP.PRG prints the
// first records' values, MAIN.PRG loads, shows and stores each of them through the generated
// code (harbour_try_tmux.sh leaves every READ with Esc, so the values must come back as they
// were, whatever the types and lengths).
TEST(GeneratedCode, RealTablesKits) {
  const char* tryDir = std::getenv("KOVAR_TRY_DIR");
  const char* realData = std::getenv("KOVAR_REALDATA");
  if (!tryDir || !realData)
    GTEST_SKIP() << "for harbour_try_tmux.sh (KOVAR_TRY_DIR, KOVAR_REALDATA)";
  const fs::path records = fs::path(realData) / "records";
  if (!fs::is_directory(records)) GTEST_SKIP() << "no real tables in " << records;
  // The tables with records are run; those of dbf/ (headers of many versions) only compiled.
  std::vector<fs::path> tables;
  for (const char* sub : {"records", "dbf"})
    if (fs::is_directory(fs::path(realData) / sub))
      for (const auto& e : fs::directory_iterator(fs::path(realData) / sub))
        if (e.path().extension() == ".DBF" || e.path().extension() == ".dbf")
          tables.push_back(e.path());
  std::sort(tables.begin(), tables.end());
  for (const fs::path& table : tables) {
    const bool run = table.parent_path().filename() == "records";
    std::string base = table.stem().string();
    for (char& ch : base) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    if (base.size() > 8) continue;  // the designer takes DOS base names
    edit_test::Canvas c;
    c.d.settings.messageTime = 0;
    fs::copy_file(table, fs::path(c.dir.path()) / (base + ".DBF"));
    c.d.layout.dbfNames[1] = base;
    c.d.layout.dbfDirectory = c.dir.path();
    c.d.layout.dbfDirSeparator = "/";
    c.d.settings.fieldListFile = "FIELDS.TXT";
    if (!prepareDbfInput(c.d) || !readFieldList(c.d, "FIELDS.TXT") || c.d.layout.fieldCount == 0)
      continue;
    const fs::path kit = fs::path(tryDir) / ((run ? "REAL_" : "HEAD_") + base);
    fs::create_directories(kit);
    ASSERT_TRUE(writeProcedures(c.d, (kit / "TRY.PRG").string())) << base;
    ASSERT_TRUE(writeScreenCode(c.d, (kit / "SCREENS.PRG").string())) << base;
    if (!run) continue;
    fs::copy_file(table, kit / (base + ".DBF"));
    std::string rdd = "DBFCDX";
    for (const char* ext : {".DBT", ".FPT"}) {
      const fs::path memo = fs::path(table).replace_extension(ext);
      if (!fs::exists(memo)) continue;
      std::string lower = ext;
      for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
      fs::copy_file(memo, kit / (base + lower));
      if (std::string(ext) == ".DBT") rdd = "DBFNTX";
    }
    const std::string open = "   REQUEST DBFCDX\r\n   RDDSETDEFAULT(\"" + rdd +
                             "\")\r\n   SET EPOCH TO 1950\r\n"
                             "   SELECT 1\r\n   USE " +
                             base + ".DBF ALIAS W1\r\n";
    std::ostringstream m;
    m << "PROCEDURE Main()\r\n" << open << "   DO WHILE !EOF() .AND. RECNO() <= 3\r\n";
    for (int s = 1; s <= c.d.layout.screenCount; ++s)
      m << "      DO DECVARS" << s << "\r\n      DO SETVARS" << s << "\r\n      SCREEN" << s
        << "()\r\n      DO REPLVARS" << s << "\r\n      DO RELVARS" << s << "\r\n";
    m << "      DBSKIP()\r\n   ENDDO\r\n   CLOSE ALL\r\n   QUIT\r\n";
    writeFile((kit / "MAIN.PRG").string(), m.str());
    writeFile((kit / "DUMP.PRG").string(),
              "PROCEDURE Main()\r\n   LOCAL i\r\n" + open +
                  "   DO WHILE !EOF() .AND. RECNO() <= 3\r\n      FOR i := 1 TO FCOUNT()\r\n"
                  "         OUTSTD(LTRIM(STR(RECNO())) + \" \" + FIELDNAME(i) + \"=\" + "
                  "HB_VALTOEXP(FIELDGET(i)) + CHR(10))\r\n"
                  "      NEXT\r\n      DBSKIP()\r\n   ENDDO\r\n   QUIT\r\n");
    writeFile((kit / "LINES").string(), "25\n");
  }
}

}  // namespace
