/*
 * Checks paging, drawing and reference selection on small texts built in memory. The paging tests
 * build bytes with the helptest helpers, run them through pageTopic, and often pass the result to
 * renderPage to see that both agree. The selection tests skip the text and use a hand-made
 * reference list. Pages have 16 rows unless a test says otherwise.
 */
#include "helpviewer/help_pages.h"

#include <gtest/gtest.h>

#include "helpviewer/help_test_files.h"
#include "helpviewer/help_xref_nav.h"

using namespace helptest;

namespace {

// Uses EXPECT rather than ASSERT because a fatal assertion cannot stand in a function that returns
// a value.
PagedTopic paged(const Bytes& t, bool truncated = false, int rows = 16) {
  PagedTopic p;
  EXPECT_TRUE(pageTopic(t.data(), t.size(), truncated, rows, p));
  return p;
}

// Collects the characters of one row from the drawn cells, so style and reference data are dropped
// and only visible text is compared.
std::string rowOf(const Bytes& t, const PagedTopic& p, int page, int row, int cols = 40) {
  std::string s;
  for (const HelpCell& c : renderPage(t.data(), t.size(), p, page, 16, cols))
    if (c.row == row) {
      if (static_cast<int>(s.size()) < c.column - 1) s.resize(c.column - 1, ' ');
      s += static_cast<char>(c.ch);
    }
  return s;
}

// With 20 breaks the 16th opens page 2. With exactly 16 it opens a page at the end byte, which is
// then dropped. Literals are split after the hex escape where the next letter is a hex digit, or
// the escape would swallow it.
TEST(HelpPaging, PageCounts) {
  struct Case {
    const char* what;
    std::string text;
    size_t pages;
  } cases[] = {
      {"short topic", "one\rtwo", 1},
      {"20 line breaks on 16 rows", lines(20), 2},
      {"exactly 16 rows then the end", lines(16), 1},
      {"page break right after a boundary", lines(16) + "\x0c" + "more", 2},
      {"page break as first byte",
       "\x0c"
       "first",
       1},
      {"two page breaks in a row",
       "a\x0c\x0c"
       "b",
       2},
      {"page break before the end", "a\x0c", 1},
      {"empty text", "", 1},
  };
  for (const Case& c : cases) {
    PagedTopic p = paged(withEnd(c.text));
    EXPECT_EQ(p.pages.size(), c.pages) << c.what;
  }
}

// The 99th page break would open page 100; it stops the scan instead, and page 99 still draws up
// to that break.
TEST(HelpPaging, AtMost99PagesAndTheRestIsUnreachable) {
  std::string s;
  for (int i = 1; i <= 150; ++i) s += "p" + std::to_string(i) + "\x0c";
  Bytes t = withEnd(s);
  PagedTopic p = paged(t);
  ASSERT_EQ(p.pages.size(), 99u);
  EXPECT_EQ(rowOf(t, p, 99, 1), "p99");
}

// The first line and the 15 after it make 16 breaks, so page 2 opens with style 2 still on the
// stack. The second style byte then switches it off, leaving the last cell normal.
TEST(HelpPaging, PageStartsRecordTheStyleStack) {
  Bytes t = withEnd(
      "\x02"
      "bold\r" +
      lines(15) + "still bold\x02 plain");
  PagedTopic p = paged(t);
  ASSERT_EQ(p.pages.size(), 2u);
  EXPECT_EQ(p.pages[1].styles.top(), 2);
  std::vector<HelpCell> cells = renderPage(t.data(), t.size(), p, 2, 16, 40);
  ASSERT_FALSE(cells.empty());
  EXPECT_EQ(cells.front().style, 2);
  EXPECT_EQ(cells.back().style, 0);
}

// Alternating 1 and 2 never repeats the top entry, so six toggles push six entries. The seventh
// finds 2 on top and no room.
TEST(HelpPaging, StyleStackHoldsSixAndTheSameByteTwiceSwitchesOff) {
  StyleStack s;
  for (uint8_t b : {1, 2, 1, 2, 1, 2}) s.toggle(b);
  EXPECT_EQ(s.size(), 6);
  s.toggle(1);  // seventh: ignored
  EXPECT_EQ(s.size(), 6);
  EXPECT_EQ(s.top(), 2);
  StyleStack t;
  t.toggle(3);
  t.toggle(3);
  EXPECT_EQ(t.size(), 0);
}

TEST(HelpPaging, CrossReferencesWithPageRowColumnAndTarget) {
  Bytes t = withEnd("See " + ref(7, "Keys") + " and " + ref(0, "Index") + "\r" + lines(16) +
                    ref(300, "Far"));
  PagedTopic p = paged(t);
  ASSERT_EQ(p.xrefs.size(), 3u);
  EXPECT_EQ(p.xrefs[0].page, 1);
  EXPECT_EQ(p.xrefs[0].row, 1);
  EXPECT_EQ(p.xrefs[0].column, 5);
  EXPECT_EQ(p.xrefs[0].textLength, 4u);
  EXPECT_EQ(p.xrefs[0].target, 7);
  EXPECT_EQ(p.xrefs[1].column, 14);
  EXPECT_EQ(p.xrefs[1].target, 0);
  EXPECT_EQ(p.xrefs[2].page, 2);
  EXPECT_EQ(p.xrefs[2].row, 2);
  EXPECT_EQ(p.xrefs[2].target, 300);
  EXPECT_EQ(rowOf(t, p, 1, 1), "See Keys and Index");
  std::vector<HelpCell> cells = renderPage(t.data(), t.size(), p, 1, 16, 40);
  EXPECT_EQ(cells[4].xref, 1);
  EXPECT_EQ(cells[4].style, kXrefStyle);
  EXPECT_EQ(cells[0].xref, 0);
}

TEST(HelpPaging, AtMost100CrossReferencesAreSelectable) {
  std::string s;
  for (int i = 0; i < 120; ++i) s += ref(1, "r") + " ";
  Bytes t = withEnd(s);
  PagedTopic p = paged(t);
  EXPECT_EQ(p.xrefs.size(), 100u);
  // 120 references of one letter and a space take 240 columns, so 400 keeps them uncut. Reference
  // i sits at cell 2 * (i - 1).
  std::vector<HelpCell> cells = renderPage(t.data(), t.size(), p, 1, 16, 400);
  EXPECT_EQ(cells[2 * 99].xref, 100);
  EXPECT_EQ(cells[2 * 100].xref, 0);  // the 101st is shown but not selectable
}

// The cut to 8 characters removes the closing byte of a 9-byte reference. The explicit length 4
// keeps the zero byte that a plain literal would lose.
TEST(HelpPaging, BrokenTextsCannotBeShown) {
  struct Case {
    const char* what;
    Bytes text;
    bool truncated;
  } cases[] = {
      {"reference start at the very end", Bytes{'a', 4, 1}, false},
      {"reference text never closed", withEnd("a" + ref(2, "open").substr(0, 8)), false},
      {"reference without its text before the end", withEnd(std::string("a\x04\x02\x00", 4)),
       false},
      {"text cut before its end byte", Bytes{'a', 'b', 'c'}, true},
  };
  for (const Case& c : cases) {
    PagedTopic p;
    EXPECT_FALSE(pageTopic(c.text.data(), c.text.size(), c.truncated, 16, p)) << c.what;
  }
  // A text that reaches its end byte is fine even when bytes after it were dropped.
  Bytes ok = withEnd("fine");
  PagedTopic p;
  EXPECT_TRUE(pageTopic(ok.data(), ok.size(), true, 16, p));
  // Without an end byte the text simply ends where the data ends.
  Bytes open = {'x', 'y'};
  EXPECT_TRUE(pageTopic(open.data(), open.size(), false, 16, p));
}

TEST(HelpPaging, CharactersPastTheLastColumnAreCut) {
  Bytes t = withEnd("abcdefghij\rxy");
  PagedTopic p = paged(t);
  EXPECT_EQ(rowOf(t, p, 1, 1, 4), "abcd");
  EXPECT_EQ(rowOf(t, p, 1, 2, 4), "xy");
}

// Rows of references: row 1 at columns 1, 10, 20; row 2 at 5, 15; row 3 at 12; row 4 at 30.
std::vector<HelpXref> grid() {
  auto x = [](int row, int col) {
    HelpXref r;
    r.page = 1;
    r.row = row;
    r.column = col;
    return r;
  };
  // Entry 8 has the same row and column as entry 1 but lies on page 2, so a move that ignored the
  // page would land on it.
  HelpXref other = x(1, 1);
  other.page = 2;
  return {x(1, 1), x(1, 10), x(1, 20), x(2, 5), x(2, 15), x(3, 12), x(4, 30), other};
}

// From 3 (column 20), down reaches row 2 at 4 and moves right to 5, where the row ends. From 6
// (column 12), up reaches 5 at column 15 and moves left to 4 at column 5.
TEST(HelpXrefMoves, NextPreviousUpDown) {
  const std::vector<HelpXref> g = grid();
  struct Case {
    const char* what;
    int (*move)(const std::vector<HelpXref>&, int, int);
    int from, to;
  } cases[] = {
      {"next", nextXref, 1, 2},
      {"next wraps and skips other pages", nextXref, 7, 1},
      {"previous wraps", previousXref, 1, 7},
      {"down from column 10 to the first at or beyond it", xrefBelow, 2, 5},
      {"down from column 1", xrefBelow, 1, 4},
      {"down from column 20 stops at the row's last", xrefBelow, 3, 5},
      {"down from the last row wraps to the first", xrefBelow, 7, 3},
      {"down onto a row with one reference", xrefBelow, 5, 6},
      {"up from column 12 to the first at or left of it", xrefAbove, 6, 4},
      {"up from column 30", xrefAbove, 7, 6},
      {"up from column 5 on row 2", xrefAbove, 4, 1},
      {"up from row 1 wraps to the last row", xrefAbove, 1, 7},
  };
  for (const Case& c : cases) EXPECT_EQ(c.move(g, c.from, 1), c.to) << c.what;
  EXPECT_EQ(firstXrefOnPage(g, 2), 8);
  EXPECT_EQ(nextXref(g, 8, 2), 8);  // alone on its page
  EXPECT_EQ(xrefBelow(g, 8, 2), 8);
  EXPECT_EQ(firstXrefOnPage(g, 3), 0);
}

}  // namespace
