// Screen code: one procedure per screen with the screen's objects in xBase.
#include "designer/screen_code_generator.h"

#include <gtest/gtest.h>

#include "designer/edit_test_support.h"

namespace {

// Double quotes are tried first, then apostrophes, then square brackets. The text a"b'c]d holds
// all three closing delimiters, so it is cut before the ]: the first piece fits in brackets and
// the rest, ]d, in double quotes.
TEST(ScreenCode, StringsAreQuotedWithADelimiterTheTextLacks) {
  const std::pair<std::string, std::string> cases[] = {
      {"Name", "\"Name\""},
      {"", "\"\""},
      {"Say \"hi\"", "'Say \"hi\"'"},
      {"it's \"x\"", "[it's \"x\"]"},
      {"a\"b'c]d", "[a\"b'c] + \"]d\""},
      {std::string("tab\there"), "\"tab\" + CHR(9) + \"here\""},
      {"Save & Quit", "\"Save \" + CHR(38) + \" Quit\""},
      {"&", "CHR(38)"},
  };
  for (const auto& [text, code] : cases) EXPECT_EQ(xbaseString(text), code) << text;
}

// The canvas counts rows and columns from 1 and the generated code from 0, so each expected
// position is one less: a prompt at row 5, column 3 becomes @ 4, 2.
TEST(ScreenCode, OneProcedurePerScreenWithSaysGetsBoxesAndMenus) {
  edit_test::Canvas c;
  c.d.layout.screenCount = 2;
  c.field("NAME", 'C', 10, 5, 3, 10);
  int amount = c.field("AMOUNT", 'N', 8, 6, 3, 10);
  // The width of 8 includes the point and the decimals: 8 - 1 - 2 leaves five digits, hence
  // #####.##.
  c.d.layout.fields[amount].decimals = 2;
  // The alias number picks the letter before the variable name: 2 gives bAMOUNT, while the fields
  // left alone get a.
  c.d.layout.fields[amount].alias = 2;
  c.field("SINCE", 'D', 8, 7, 3, 10);
  c.field("OK", 'L', 1, 8, 3, 10);
  // The last argument puts this field on screen 2, so it must turn up in SCREEN2 and not in
  // SCREEN1.
  c.field("CITY", 'C', 20, 4, 3, 10, 2);
  c.title("Customers", 30, 1);
  c.box(1, 3, 40, 10);
  c.d.layout.menuCount = 1;
  c.d.layout.menuScreen[1] = 1;
  // Titles that carry a menu number become PROMPT lines of that menu instead of SAY lines, and
  // they come after the GETs.
  c.title("Save", 50, 12, 1);
  c.title("Quit", 60, 12, 1);
  c.title("Deleted", 1, 1);
  // Titles count from 1, so titleCount is the index of the one just added. On screen 0 it belongs
  // to no procedure, and the expected lines must not contain it.
  c.d.layout.titles[c.d.layout.titleCount].screen = 0;
  std::vector<std::string> lines = screenCodeLines(c.d);
  std::vector<std::string> expected = {
      "* Screen procedures written by the screen designer.",
      "* Declare and initialise the variables first (DECVARS, INITVARS).",
      "",
      "PROCEDURE SCREEN1",
      "   PRIVATE nMenu1",
      "   CLEAR",
      "   @ 2, 0 TO 9, 39",
      "   @ 0, 29 SAY \"Customers\"",
      "   @ 4, 2 SAY \"NAME\"",
      "   @ 4, 9 GET aNAME PICTURE \"XXXXXXXXXX\"",
      "   @ 5, 2 SAY \"AMOUNT\"",
      "   @ 5, 9 GET bAMOUNT PICTURE \"#####.##\"",
      "   @ 6, 2 SAY \"SINCE\"",
      "   @ 6, 9 GET aSINCE PICTURE \"@D\"",
      "   @ 7, 2 SAY \"OK\"",
      "   @ 7, 9 GET aOK PICTURE \"L\"",
      "   @ 11, 49 PROMPT \"Save\"",
      "   @ 11, 59 PROMPT \"Quit\"",
      "   nMenu1 = 1",
      "   MENU TO nMenu1",
      "   READ",
      "RETURN",
      "",
      "PROCEDURE SCREEN2",
      "   CLEAR",
      "   @ 3, 2 SAY \"CITY\"",
      "   @ 3, 9 GET aCITY PICTURE \"XXXXXXXXXXXXXXXXXXXX\"",
      "   READ",
      "RETURN",
      "",
  };
  // The whole file is compared, so the order counts too: boxes, titles, fields, menu, then READ.
  EXPECT_EQ(lines, expected);
}

// Every GET takes the whole field, whatever the canvas shows of it, and each type gets the
// picture (or the editing) xBase programs use for it.
TEST(ScreenCode, GetsFitTheFieldsOfEachType) {
  edit_test::Canvas c;
  c.d.settings.memoStyle = 1;
  c.field("WIDE", 'C', 50, 2, 1, 7);
  int amount = c.field("AMOUNT", 'N', 13, 3, 1, 9);  // the canvas area of N 10 2 is 13 wide
  // The picture has to follow this width and not the 13 given above: seven digits, the point and
  // two decimals make 10.
  c.d.layout.fields[amount].width = 10;
  c.d.layout.fields[amount].decimals = 2;
  c.field("COUNT", 'N', 5, 4, 1, 8);
  c.field("SINCE", 'D', 8, 5, 1, 8);
  c.field("PAID", 'L', 1, 6, 1, 7);
  // A memo gets its prompt but no GET; with this memoStyle it is edited by MEMOEDIT after READ.
  c.field("NOTES", 'M', 1, 7, 1, 8);
  c.d.layout.fields[c.d.layout.fieldCount].width = 10;
  std::vector<std::string> lines = screenCodeLines(c.d);
  std::vector<std::string> expected = {
      "* Screen procedures written by the screen designer.",
      "* Declare and initialise the variables first (DECVARS, INITVARS).",
      "",
      "PROCEDURE SCREEN1",
      "   CLEAR",
      "   @ 1, 0 SAY \"WIDE\"",
      "   @ 1, 6 GET aWIDE PICTURE \"" + std::string(50, 'X') + "\"",
      "   @ 2, 0 SAY \"AMOUNT\"",
      "   @ 2, 8 GET aAMOUNT PICTURE \"#######.##\"",
      "   @ 3, 0 SAY \"COUNT\"",
      "   @ 3, 7 GET aCOUNT PICTURE \"#####\"",
      "   @ 4, 0 SAY \"SINCE\"",
      "   @ 4, 7 GET aSINCE PICTURE \"@D\"",
      "   @ 5, 0 SAY \"PAID\"",
      "   @ 5, 6 GET aPAID PICTURE \"L\"",
      "   @ 6, 0 SAY \"NOTES\"",
      "   READ",
      "   aNOTES = MEMOEDIT(aNOTES, 6, 7, 10, 79)",
      "RETURN",
      "",
  };
  EXPECT_EQ(lines, expected);
}

// When the decimals use up the width no digit is left before the point: 3 - 1 - 2 is 0, which
// gives .##, and a width of 2 gives the same picture.
TEST(ScreenCode, NumericPicturesFollowWidthAndDecimals) {
  const struct {
    char type;
    int width, decimals;
    std::string picture;
  } cases[] = {
      {'N', 10, 2, "#######.##"}, {'N', 8, 0, "########"}, {'N', 3, 2, ".##"},
      {'N', 2, 2, ".##"},         {'F', 6, 1, "####.#"},   {'C', 1, 0, "X"},
  };
  for (const auto& k : cases) {
    edit_test::Canvas c;
    int f = c.field("V", k.type, 1, 2, 1, 4);
    c.d.layout.fields[f].width = static_cast<uint8_t>(k.width);
    c.d.layout.fields[f].decimals = static_cast<uint8_t>(k.decimals);
    std::vector<std::string> lines = screenCodeLines(c.d);
    // Index 6 is the GET: two heading comments, a blank line, PROCEDURE, CLEAR and the SAY come
    // before it. An author line would shift it by one.
    EXPECT_EQ(lines[6], "   @ 1, 3 GET aV PICTURE \"" + k.picture + "\"") << k.type << k.width << "," << k.decimals;
  }
}

// Blanks around the name are trimmed and a blank name adds no line. CR and LF turn into blanks,
// because a line break would end the comment and leave the rest of the name as code.
TEST(ScreenCode, TheAuthorNameSignsTheCode) {
  const std::pair<std::string, std::vector<std::string>> cases[] = {
      {"", {}},
      {"   ", {}},
      {"  J. Smith ", {"* Author: J. Smith"}},
      {std::string("A\rB\nC"), {"* Author: A B C"}},
  };
  for (const auto& [author, signature] : cases) {
    edit_test::Canvas c;
    c.d.settings.authorName = author;
    std::vector<std::string> lines = screenCodeLines(c.d);
    // With an empty signature this slice is empty and matches anything; the check of the following
    // line then proves that no author line was written.
    std::vector<std::string> head(lines.begin() + 1, lines.begin() + 1 + static_cast<long>(signature.size()));
    EXPECT_EQ(head, signature) << author;
    EXPECT_EQ(lines[1 + signature.size()], "* Declare and initialise the variables first (DECVARS, INITVARS).");
  }
}

}  // namespace
