// Screen code: one procedure per screen with the screen's objects in xBase.
#include "designer/screen_code_generator.h"

#include <gtest/gtest.h>

#include "designer/edit_test_support.h"

namespace {

// Double quotes come first, then apostrophes, then square brackets, and the first pair whose
// closing mark is absent from the text wins. When the text holds all of them it is cut: a"b'c fits
// in brackets up to the ], and the rest, ]d, starts a new literal joined with +.
TEST(ScreenCode, StringsAreQuotedWithADelimiterTheTextLacks) {
  // Tab and & are written as CHR() calls outside the quotes. In xBase an & inside a literal can
  // start a macro substitution, so it must not stay in the string. A text that is just & gives
  // CHR(38) alone, with no empty literals joined around it.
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

// Canvas positions count from 1 and xBase positions from 0, so row 5, label column 3 and field
// column 10 become @ 4, 2 for the SAY and @ 4, 9 for the GET.
TEST(ScreenCode, OneProcedurePerScreenWithSaysGetsBoxesAndMenus) {
  edit_test::Canvas c;
  c.d.layout.screenCount = 2;
  c.field("NAME", 'C', 10, 5, 3, 10);
  int amount = c.field("AMOUNT", 'N', 8, 6, 3, 10);
  c.d.layout.fields[amount].decimals = 2;
  // The alias number picks the letter before the variable name: 2 gives bAMOUNT, while the other
  // fields come out with an a.
  c.d.layout.fields[amount].alias = 2;
  c.field("SINCE", 'D', 8, 7, 3, 10);
  c.field("OK", 'L', 1, 8, 3, 10);
  c.field("CITY", 'C', 20, 4, 3, 10, 2);
  c.title("Customers", 30, 1);
  c.box(1, 3, 40, 10);
  // Menu 1 belongs to screen 1. The titles added with menu number 1 become PROMPT lines of that
  // menu, not SAY lines like "Customers".
  c.d.layout.menuCount = 1;
  c.d.layout.menuScreen[1] = 1;
  c.title("Save", 50, 12, 1);
  c.title("Quit", 60, 12, 1);
  c.title("Deleted", 1, 1);
  // The title just added sits at index titleCount. On screen 0 it belongs to no screen, so
  // "Deleted" must appear in neither procedure.
  c.d.layout.titles[c.d.layout.titleCount].screen = 0;
  std::vector<std::string> lines = screenCodeLines(c.d);
  // The order matters to the running program: boxes are drawn before the titles and labels, so a
  // text on a frame stays visible, and the menu starts after READ has ended. SCREEN2 has no menu,
  // so it declares no menu variables and returns 0.
  std::vector<std::string> expected = {
      "* Screen procedures written by the screen designer.",
      "* Declare and initialise the variables first (DECVARS, INITVARS).",
      "",
      "* SCREEN1() returns the choice of its last menu (0: Esc); the choice",
      "* of menu m stays in the PUBLIC nMenum after it returns.",
      "FUNCTION SCREEN1()",
      "   MEMVAR aNAME",
      "   MEMVAR bAMOUNT",
      "   MEMVAR aSINCE",
      "   MEMVAR aOK",
      "   MEMVAR nMenu1",
      "   LOCAL GetList := {}",
      "   LOCAL nChoice, cColour",
      "   CLEAR SCREEN",
      "   @ 2, 0 TO 9, 39 COLOR \"GR+/B\"",
      "   @ 0, 29 SAY \"Customers\" COLOR \"W+/B\"",
      "   @ 4, 2 SAY \"NAME\" COLOR \"GR+/B\"",
      "   @ 5, 2 SAY \"AMOUNT\" COLOR \"GR+/B\"",
      "   @ 6, 2 SAY \"SINCE\" COLOR \"GR+/B\"",
      "   @ 7, 2 SAY \"OK\" COLOR \"GR+/B\"",
      "   @ 4, 9 GET aNAME PICTURE \"XXXXXXXXXX\" COLOR \"N/W,W/N\"",
      "   @ 5, 9 GET bAMOUNT PICTURE \"#####.##\" COLOR \"N/W,W/N\"",
      "   @ 6, 9 GET aSINCE PICTURE \"@D\" COLOR \"N/W,W/N\"",
      "   @ 7, 9 GET aOK PICTURE \"L\" COLOR \"N/W,W/N\"",
      "   READ",
      "   PUBLIC nMenu1",
      "   cColour := SetColor(\"GR+/B,B/GR\")",
      "   @ 11, 49 PROMPT \"Save\"",
      "   @ 11, 59 PROMPT \"Quit\"",
      "   nMenu1 := 1",
      "   MENU TO nMenu1",
      "   SetColor(cColour)",
      "   nChoice := nMenu1",
      "RETURN nChoice",
      "",
      "FUNCTION SCREEN2()",
      "   MEMVAR aCITY",
      "   LOCAL GetList := {}",
      "   CLEAR SCREEN",
      "   @ 3, 2 SAY \"CITY\" COLOR \"GR+/B\"",
      "   @ 3, 9 GET aCITY PICTURE \"XXXXXXXXXXXXXXXXXXXX\" COLOR \"N/W,W/N\"",
      "   READ",
      "RETURN 0",
      "",
  };
  // The whole list is compared, so an extra, missing or moved line fails the test as well as a
  // wrong one.
  EXPECT_EQ(lines, expected);
}

// Every GET takes the whole field, whatever the canvas shows of it, and each type gets the
// picture (or the editing) xBase programs use for it.
TEST(ScreenCode, GetsFitTheFieldsOfEachType) {
  edit_test::Canvas c;
  c.d.settings.memoStyle = 1;
  c.field("WIDE", 'C', 50, 2, 1, 7);
  int amount = c.field("AMOUNT", 'N', 13, 3, 1, 9);  // the canvas area of N 10 2 is 13 wide
  // The stored width includes the point and the decimals: 10 with 2 decimals leaves 7 whole
  // digits, #######.##, although the canvas area is 13 wide.
  c.d.layout.fields[amount].width = 10;
  c.d.layout.fields[amount].decimals = 2;
  c.field("COUNT", 'N', 5, 4, 1, 8);
  c.field("SINCE", 'D', 8, 5, 1, 8);
  c.field("PAID", 'L', 1, 6, 1, 7);
  c.field("NOTES", 'M', 1, 7, 1, 8);
  // The memo was placed one column wide. Its stored width of 10 must not show up in the code,
  // since a memo gets an editing area and no PICTURE.
  c.d.layout.fields[c.d.layout.fieldCount].width = 10;
  std::vector<std::string> lines = screenCodeLines(c.d);
  // The memo appears twice. The first MEMOEDIT, with .F., .F., just displays the text and returns,
  // so the user sees it while filling in the GETs; the second, after READ, edits it and stores the
  // result. The text area 7, 8 to 12, 78 lies one cell inside the frame 6, 7 to 13, 79.
  std::vector<std::string> expected = {
      "* Screen procedures written by the screen designer.",
      "* Declare and initialise the variables first (DECVARS, INITVARS).",
      "",
      "FUNCTION SCREEN1()",
      "   MEMVAR aWIDE",
      "   MEMVAR aAMOUNT",
      "   MEMVAR aCOUNT",
      "   MEMVAR aSINCE",
      "   MEMVAR aPAID",
      "   MEMVAR aNOTES",
      "   LOCAL GetList := {}",
      "   CLEAR SCREEN",
      "   @ 1, 0 SAY \"WIDE\" COLOR \"GR+/B\"",
      "   @ 2, 0 SAY \"AMOUNT\" COLOR \"GR+/B\"",
      "   @ 3, 0 SAY \"COUNT\" COLOR \"GR+/B\"",
      "   @ 4, 0 SAY \"SINCE\" COLOR \"GR+/B\"",
      "   @ 5, 0 SAY \"PAID\" COLOR \"GR+/B\"",
      "   @ 6, 0 SAY \"NOTES\" COLOR \"GR+/B\"",
      "   @ 6, 7 TO 13, 79 COLOR \"N/W\"",
      "   MEMOEDIT(aNOTES, 7, 8, 12, 78, .F., .F.)",
      "   @ 1, 6 GET aWIDE PICTURE \"XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX\" COLOR "
      "\"N/W,W/N\"",
      "   @ 2, 8 GET aAMOUNT PICTURE \"#######.##\" COLOR \"N/W,W/N\"",
      "   @ 3, 7 GET aCOUNT PICTURE \"#####\" COLOR \"N/W,W/N\"",
      "   @ 4, 7 GET aSINCE PICTURE \"@D\" COLOR \"N/W,W/N\"",
      "   @ 5, 6 GET aPAID PICTURE \"L\" COLOR \"N/W,W/N\"",
      "   READ",
      "   aNOTES := MEMOEDIT(aNOTES, 7, 8, 12, 78)",
      "RETURN 0",
      "",
  };
  EXPECT_EQ(lines, expected);
}

// Whole digits are width minus decimals minus one for the point: 6 with 1 decimal gives ####.#.
// For 2 with 2 decimals the result would be -1, so no whole digits are written and the picture is
// .##, the same as for width 3.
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
    // Width and decimals are set after the field is placed, so the picture has to come from the
    // stored values and not from the canvas width of 1.
    c.d.layout.fields[f].width = static_cast<uint8_t>(k.width);
    c.d.layout.fields[f].decimals = static_cast<uint8_t>(k.decimals);
    std::vector<std::string> lines = screenCodeLines(c.d);
    // With one field and no author, index 8 is the GET: two header lines, a blank, FUNCTION,
    // MEMVAR, LOCAL, CLEAR SCREEN and the label SAY come before it.
    EXPECT_EQ(lines[8], "   @ 1, 3 GET aV PICTURE \"" + k.picture + "\" COLOR \"N/W,W/N\"")
        << k.type << k.width << "," << k.decimals;
  }
}

// The name is trimmed, and a name of blanks writes no line. Carriage returns and line feeds become
// blanks, because a line break would end the xBase comment and leave the rest of the name as code.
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
    // Takes as many lines after the first header line as the case expects, which is an empty range
    // when there is no signature. The check below then finds the next header line directly behind
    // it, so an unexpected signature fails there.
    std::vector<std::string> head(lines.begin() + 1,
                                  lines.begin() + 1 + static_cast<long>(signature.size()));
    EXPECT_EQ(head, signature) << author;
    EXPECT_EQ(lines[1 + signature.size()],
              "* Declare and initialise the variables first (DECVARS, INITVARS).");
  }
}

}  // namespace
