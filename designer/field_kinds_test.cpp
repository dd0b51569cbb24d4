// The table of field kinds and the lines the generators build from it, as a table of field
// kinds and names: every type letter a DBF header may hold, both cases, 10-character names,
// names that are no identifiers, and the prefix letters of the aliases.
#include "designer/field_kinds.h"

#include <gtest/gtest.h>

#include "designer/edit_test_support.h"
#include "designer/screen_code_generator.h"
#include "designer/var_names.h"
#include "designer/var_proc_generator.h"

namespace {

// Width, decimals and alias are cut to one byte each, as a layout field holds them, so a case
// needing a length past 255 must pass its high byte as decimals. Screen and prompt keep their
// defaults.
LayoutField fieldOf(const std::string& name, char type, int width, int decimals, int alias) {
  LayoutField f;
  f.name = name;
  f.type = type;
  f.width = static_cast<uint8_t>(width);
  f.decimals = static_cast<uint8_t>(decimals);
  f.alias = static_cast<uint8_t>(alias);
  return f;
}

// Kind by kind: the variable's initial value, the load and the store, the GET's picture.
TEST(FieldKinds, EveryLetterGivesItsLines) {
  // The width of a numeric kind counts the point and the decimals: N 10 2 leaves 10 - 1 - 2 = 7
  // digits before the point, hence seven marks, a point and two more. The flag is false for the
  // show-only '+' and for the load-only kinds, whose variable starts as NIL.
  const struct {
    char type;
    int width, decimals;
    std::string init, picture;
    bool stored;
  } cases[] = {
      {'C', 20, 0, "SPACE(20)", "XXXXXXXXXXXXXXXXXXXX", true},
      {'c', 3, 0, "SPACE(3)", "XXX", true},
      {'V', 5, 0, "SPACE(5)", "XXXXX", true},
      {'N', 10, 2, "0", "#######.##", true},
      {'n', 8, 2, "0", "#####.##", true},
      {'N', 5, 0, "0", "#####", true},
      {'F', 8, 3, "0", "####.###", true},
      {'f', 4, 0, "0", "####", true},
      {'I', 4, 0, "0", "####", true},
      {'B', 8, 2, "0", "#####.##", true},
      {'O', 8, 0, "0", "########", true},
      {'+', 4, 0, "0", "####", false},
      {'D', 8, 0, "CTOD(\"\")", "@D", true},
      {'d', 8, 0, "CTOD(\"\")", "@D", true},
      {'L', 1, 0, ".F.", "L", true},
      {'l', 5, 0, ".F.", "L", true},
      {'M', 10, 0, "\"\"", "", true},
      {'m', 4, 0, "\"\"", "", true},
      {'G', 10, 0, "NIL", "", false},
      {'P', 10, 0, "NIL", "", false},
      {'W', 10, 0, "NIL", "", false},
      {'Q', 10, 0, "NIL", "", false},
      {'@', 8, 0, "NIL", "", false},
      {'0', 1, 0, "NIL", "", false},
      {'7', 8, 0, "NIL", "", false},
      {'?', 3, 0, "NIL", "", false},
  };
  for (const auto& c : cases) {
    // Alias 2 gives the variable its prefix b and the load and store lines their work area b.
    const LayoutField f = fieldOf("FIELD", c.type, c.width, c.decimals, 2);
    // The second argument of varLine picks the statement: 1 declares, 2 initialises, 3 loads, 4
    // stores and 5 releases.
    EXPECT_EQ(varLine(f, 1), "    PUBLIC bFIELD") << c.type;
    EXPECT_EQ(varLine(f, 2), "   bFIELD = " + c.init) << c.type;
    EXPECT_EQ(varLine(f, 3), "    bFIELD = b->FIELD") << c.type;
    // A kind that is not stored must give an empty string here, not a REPLACE line, while its
    // other four lines are still generated.
    EXPECT_EQ(varLine(f, 4), c.stored ? "    REPLACE b->FIELD WITH bFIELD" : "") << c.type;
    EXPECT_EQ(varLine(f, 5), "    RELEASE bFIELD") << c.type;
    // The field's own width is passed as the room, so no character case here can turn into a
    // scrolling picture.
    EXPECT_EQ(kindPicture(fieldKind(c.type), c.width, c.decimals, c.width), c.picture) << c.type;
  }
}

TEST(FieldKinds, LowerCaseLettersAreTheirUpperCaseKinds) {
  for (char c = 'a'; c <= 'z'; ++c) {
    const char up = static_cast<char>(c - 'a' + 'A');
    // Addresses are compared, not contents: both cases of a letter must reach the very same table
    // row. Letters the table lacks pass too, since both cases then share the one "other" kind.
    EXPECT_EQ(&fieldKind(c), &fieldKind(up)) << c;
  }
  // Letter 0 marks that "other" kind, so a lookup never fails, not even for a null character.
  EXPECT_EQ(fieldKind('?').letter, 0);
  EXPECT_EQ(fieldKind('\0').letter, 0);
  // The layout file's own letters cannot be fields; every other kind can.
  for (char c : fieldKindLetters())
    EXPECT_EQ(fieldKind(c).keptInLayout, std::string("TYZX").find(c) == std::string::npos) << c;
}

TEST(FieldKinds, CanvasTemplates) {
  // The area is the full width on the canvas: N with area 11 and 2 decimals gives 8 + 1 + 2
  // characters. F ignores its decimals here, although its GET picture shows them. A character area
  // of 50 stops at 40. A memo gives a single blank in styles 1 and 4, but fills its area in style
  // 3.
  const struct {
    char type;
    int area, decimals, memoStyle;
    std::string templ;
  } cases[] = {
      {'N', 11, 2, 1, "########.##"},
      {'n', 6, 2, 1, "###.##"},
      {'F', 6, 2, 1, "######"},
      {'I', 4, 0, 1, "####"},
      {'C', 50, 0, 1, std::string(40, 'X')},
      {'c', 3, 0, 1, "XXX"},
      {'D', 8, 0, 1, "@D"},
      {'L', 1, 0, 1, ".F."},
      {'M', 1, 0, 1, " "},
      {'M', 4, 0, 4, " "},
      {'m', 10, 0, 3, "XXXXXXXXXX"},
      {'G', 10, 0, 1, ""},
      {'?', 5, 0, 1, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(kindTemplate(fieldKind(c.type), c.area, c.decimals, c.memoStyle), c.templ) << c.type;
}

// A character field wider than the room it has on its row scrolls there.
TEST(FieldKinds, WideCharacterFieldsScrollInTheirRoom) {
  // The number after @S is the room, not the field's width; a field exactly as wide as its room,
  // as in the 60 in 60 case below, gets a plain template.
  EXPECT_EQ(kindPicture(fieldKind('C'), 100, 0, 74), "@S74");
  EXPECT_EQ(kindPicture(fieldKind('c'), 254, 0, 60), "@S60");
  EXPECT_EQ(kindPicture(fieldKind('C'), 60, 0, 60), std::string(60, 'X'));
  EXPECT_EQ(kindPicture(fieldKind('N'), 20, 2, 10),
            "#################.##");  // never cut: it would lose digits
  // Past 255 characters the decimal count is the high byte of the length: C 16 4 holds 1040.
  EXPECT_EQ(valueLength(fieldKind('C'), 16, 4), 1040);
  // For a numeric kind the 4 stays a count of decimals, so the width is returned unchanged.
  EXPECT_EQ(valueLength(fieldKind('N'), 16, 4), 16);
  // The combined length decides about scrolling. Here 1040 exceeds the 21 columns, though the
  // width byte alone, 16, would fit; in the next case 1 * 256 + 4 = 260 fits in 300, so the whole
  // template is given.
  EXPECT_EQ(kindPicture(fieldKind('C'), 16, 4, 21), "@S21");
  EXPECT_EQ(kindPicture(fieldKind('C'), 4, 1, 300), std::string(260, 'X'));
  EXPECT_EQ(initialValue(fieldKind('C'), 16, 4), "SPACE(1040)");
  // 2 * 256 + 88 = 600, checked through varLine to show that the generated line uses the combined
  // length as well.
  LayoutField f = fieldOf("LONG", 'C', 88, 2, 1);
  EXPECT_EQ(varLine(f, 2), "   aLONG = SPACE(600)");
}

// Names: whole 10-character names, names that are no identifiers, the alias letters.
TEST(FieldKinds, NamesInTheGeneratedLines) {
  // Alias 0 counts as 1. Up to 10 the work area is written as its letter, from 11 on as a number
  // in parentheses, because m-> would mean a memory variable. A name that is no identifier is
  // reached through FIELDPOS, and its variable gets an underscore for each character not allowed.
  // An ampersand is spliced in as CHR(38), since inside a string it could start a macro.
  const struct {
    std::string name;
    int alias;
    std::string var, load, store;
  } cases[] = {
      {"CUSTOMERID", 1, "aCUSTOMERID", "a->CUSTOMERID", "REPLACE a->CUSTOMERID WITH aCUSTOMERID"},
      {"LAST_CHANG", 0, "aLAST_CHANG", "a->LAST_CHANG", "REPLACE a->LAST_CHANG WITH aLAST_CHANG"},
      {"qty", 3, "cqty", "c->qty", "REPLACE c->qty WITH cqty"},
      {"_X", 10, "j_X", "j->_X", "REPLACE j->_X WITH j_X"},
      {"NAME", 11, "kNAME", "(11)->NAME", "REPLACE (11)->NAME WITH kNAME"},
      {"NAME", 13, "mNAME", "(13)->NAME", "REPLACE (13)->NAME WITH mNAME"},
      {"NAME", 26, "zNAME", "(26)->NAME", "REPLACE (26)->NAME WITH zNAME"},
      {"MARKER-CO", 1, "aMARKER_CO", "a->(FIELDGET(FIELDPOS(\"MARKER-CO\")))",
       "a->(FIELDPUT(FIELDPOS(\"MARKER-CO\"), aMARKER_CO))"},
      {"2NDPHONE", 2, "b2NDPHONE", "b->(FIELDGET(FIELDPOS(\"2NDPHONE\")))",
       "b->(FIELDPUT(FIELDPOS(\"2NDPHONE\"), b2NDPHONE))"},
      {"MY NAME", 1, "aMY_NAME", "a->(FIELDGET(FIELDPOS(\"MY NAME\")))",
       "a->(FIELDPUT(FIELDPOS(\"MY NAME\"), aMY_NAME))"},
      {"K\x99LN", 12, "lK_LN", "(12)->(FIELDGET(FIELDPOS(\"K\x99LN\")))",
       "(12)->(FIELDPUT(FIELDPOS(\"K\x99LN\"), lK_LN))"},
      {"A&B", 1, "aA_B", "a->(FIELDGET(FIELDPOS(\"A\" + CHR(38) + \"B\")))",
       "a->(FIELDPUT(FIELDPOS(\"A\" + CHR(38) + \"B\"), aA_B))"},
  };
  for (const auto& c : cases) {
    const LayoutField f = fieldOf(c.name, 'C', 5, 0, c.alias);
    EXPECT_EQ(varLine(f, 1), "    PUBLIC " + c.var) << c.name;
    EXPECT_EQ(varLine(f, 3), "    " + c.var + " = " + c.load) << c.name;
    EXPECT_EQ(varLine(f, 4), "    " + c.store) << c.name;
  }
  // The prefix runs through the whole alphabet, 1 giving a and 26 giving z, even where the work
  // area itself is written as a number.
  for (int alias = 1; alias <= 26; ++alias) {
    const LayoutField f = fieldOf("X", 'C', 1, 0, alias);
    EXPECT_EQ(varLine(f, 1), std::string("    PUBLIC ") + static_cast<char>('a' + alias - 1) + "X")
        << alias;
  }
}

// One variable per field, never one for two fields, nor one the screen code uses itself.
TEST(FieldKinds, VariablesAreUniqueInTheirFile) {
  Layout L;
  // NAME with alias 0 is the same field as with alias 1 and shares its variable, as does the
  // repeated MARKER-CO. Alias 27 wraps round to the prefix a but is another field, so it gets a
  // suffix. Names are compared without regard to case, hence amarker_co_3. MENU1 and ETLIST would
  // become nMENU1 and gETLIST, which are taken.
  const struct {
    std::string name;
    int alias;
  } fields[] = {{"MARKER-CO", 1}, {"MARKER_CO", 1}, {"marker co", 1}, {"NAME", 1},
                {"NAME", 0},      {"NAME", 2},      {"NAME", 27},     {"MENU1", 14},
                {"ETLIST", 7},    {"MARKER-CO", 1}};
  for (const auto& f : fields) {
    // Fields count from 1, so slot 0 stays unused and the expected list starts with an empty name.
    const int i = ++L.fieldCount;
    L.fields[i] = fieldOf(f.name, 'C', 5, 0, f.alias);
  }
  const std::vector<std::string> expected = {
      "",      "aMARKER_CO", "aMARKER_CO_2", "amarker_co_3", "aNAME",     "aNAME",
      "bNAME", "aNAME_2",    "nMENU1_2",     "gETLIST_2",    "aMARKER_CO"};
  EXPECT_EQ(memoryVariableNames(L), expected);
}

// The GET line builder with properties: each member alone, and the clauses together.
TEST(FieldKinds, GetLinesHonourFieldProperties) {
  // Rows and columns on the canvas count from 1 and in the generated code from 0: NAME on row 2
  // with its data at column 7 becomes @ 1, 6.
  edit_test::Canvas c;
  c.field("NAME", 'C', 10, 2, 1, 7);
  c.field("AMOUNT", 'N', 8, 3, 1, 9);
  c.d.layout.fields[2].decimals = 2;
  c.field("SINCE", 'D', 8, 4, 1, 8);
  c.field("WIDE", 'C', 100, 5, 1, 7);
  // The data area of WIDE now runs from column 7 to 80, which is 74 columns, so its 100 characters
  // scroll with S74.
  c.d.layout.items[4].right = 80;
  // Attribute 0x1F is bright white on blue, W+/B; the second pair, for the selected GET, is the
  // reverse without the brightness.
  c.d.settings.colours[2] = 0x1F;
  auto line = [&](int f, const std::string& var, const FieldProperties* p) {
    return fieldGetLine(c.d, f, var, p);
  };
  const std::string colour = " COLOR \"W+/B,B/W\"";
  EXPECT_EQ(line(1, "aNAME", nullptr), "   @ 1, 6 GET aNAME PICTURE \"XXXXXXXXXX\"" + colour);
  // A properties record with nothing set must give the same line as no record.
  FieldProperties empty;
  EXPECT_EQ(line(1, "aNAME", &empty), line(1, "aNAME", nullptr));
  // A given picture replaces the kind's own, while functions are merged with it: "@!" on WIDE
  // becomes "@!S74", but an own "@S20" takes the place of S74. RANGE needs both bounds, and with a
  // VALID present it is folded into that expression, each part in parentheses. A message holding
  // double quotes is put in single ones. The initialisers must name members in their declaration
  // order.
  const struct {
    int field;
    FieldProperties props;
    std::string line;
  } cases[] = {
      {1, {.picture = "!!!XXXXXXX"}, "   @ 1, 6 GET aNAME PICTURE \"!!!XXXXXXX\"" + colour},
      {1, {.functions = "@!"}, "   @ 1, 6 GET aNAME PICTURE \"@! XXXXXXXXXX\"" + colour},
      {1, {.functions = "!K"}, "   @ 1, 6 GET aNAME PICTURE \"@!K XXXXXXXXXX\"" + colour},
      {1, {.functions = "@S5"}, "   @ 1, 6 GET aNAME PICTURE \"@S5 XXXXXXXXXX\"" + colour},
      {4, {.functions = "@S20"}, "   @ 4, 6 GET aWIDE PICTURE \"@S20\"" + colour},
      {4, {.functions = "@!"}, "   @ 4, 6 GET aWIDE PICTURE \"@!S74\"" + colour},
      {3, {.functions = "@K"}, "   @ 3, 7 GET aSINCE PICTURE \"@KD\"" + colour},
      {2, {.picture = "@E ####.##"}, "   @ 2, 8 GET aAMOUNT PICTURE \"@E ####.##\"" + colour},
      {1,
       {.valid = "!EMPTY(aNAME)"},
       "   @ 1, 6 GET aNAME PICTURE \"XXXXXXXXXX\" VALID !EMPTY(aNAME)" + colour},
      {1, {.when = "lEdit"}, "   @ 1, 6 GET aNAME PICTURE \"XXXXXXXXXX\" WHEN lEdit" + colour},
      {2,
       {.rangeLow = "1", .rangeHigh = "100"},
       "   @ 2, 8 GET aAMOUNT PICTURE \"#####.##\" RANGE 1, 100" + colour},
      {2, {.rangeLow = "1"}, "   @ 2, 8 GET aAMOUNT PICTURE \"#####.##\"" + colour},
      {2,
       {.valid = "aAMOUNT <> 5", .rangeLow = "1", .rangeHigh = "100"},
       "   @ 2, 8 GET aAMOUNT PICTURE \"#####.##\" VALID (aAMOUNT <> 5) .AND. (aAMOUNT >= (1) "
       ".AND. aAMOUNT <= (100))" +
           colour},
      {1,
       {.colour = "GR+/N,N/GR"},
       "   @ 1, 6 GET aNAME PICTURE \"XXXXXXXXXX\" COLOR \"GR+/N,N/GR\""},
      {1,
       {.message = "Say \"who\""},
       "   @ 1, 6 GET aNAME PICTURE \"XXXXXXXXXX\"" + colour + " MESSAGE 'Say \"who\"'"},
      {1,
       {.picture = "!XXXXXXXXX",
        .functions = "@K",
        .valid = "v()",
        .when = "w()",
        .colour = "W/N",
        .message = "m"},
       "   @ 1, 6 GET aNAME PICTURE \"@K !XXXXXXXXX\" VALID v() WHEN w() COLOR \"W/N\" MESSAGE "
       "\"m\""},
  };
  // The variable name follows from the field number, and any number other than 1 to 3 means aWIDE,
  // so a case for a further field needs its own branch.
  for (const auto& k : cases)
    EXPECT_EQ(line(k.field,
                   k.field == 1   ? "aNAME"
                   : k.field == 2 ? "aAMOUNT"
                   : k.field == 3 ? "aSINCE"
                                  : "aWIDE",
                   &k.props),
              k.line)
        << k.line;
}

}  // namespace
