#include "platform/terminal/viewport.h"

#include <gtest/gtest.h>

#include "platform/screen.h"
#include "platform/terminal/frame.h"

namespace {

// Steps of one viewport over a 25-line screen on a 24-row terminal (or as given): where the
// cursor and the active window are, and the top row the view must show.
struct Step {
  int cursor, activeTop, activeBottom, wantTop;
};

void play(int lines, int rows, std::initializer_list<Step> steps) {
  Viewport v;
  int i = 0;
  for (const Step& s : steps) {
    EXPECT_EQ(v.follow(lines, rows, s.cursor, s.activeTop, s.activeBottom), s.wantTop)
        << "step " << i;
    ++i;
  }
}

TEST(Viewport, FollowsTheCursorByAsLittleAsItMust) {
  play(25, 24,
       {
           {1, 0, 0, 1},
           {24, 0, 0, 1},  // still in view
           {25, 0, 0, 2},  // one row down
           {13, 0, 0, 2},  // in view: stays
           {2, 0, 0, 2},
           {1, 0, 0, 1},  // one row up
       });
  play(50, 25,
       {
           {50, 0, 0, 26},  // the last row reachable
           {30, 0, 0, 26},
           {10, 0, 0, 10},
       });
}

TEST(Viewport, KeepsTheActiveWindowInView) {
  play(50, 24,
       {
           {0, 19, 28, 5},   // a menu on rows 19-28 of 50, cursor hidden: whole
           {0, 21, 28, 5},   // a smaller one inside the view: no move
           {0, 40, 46, 23},  // a dialog further down
           {0, 1, 1, 1},     // the menu bar
       });
  play(25, 24,
       {
           {25, 21, 23, 2},  // cursor and message box: both
           {25, 1, 1, 2},    // a bar on row 1 and the cursor on 25 do not fit: the cursor
           {12, 1, 1, 1},    // now both fit
       });
}

TEST(Viewport, WindowTallerThanTheViewAndShortScreens) {
  play(50, 20,
       {
           {0, 5, 45, 5},  // the top of a window taller than the view
           {0, 5, 45, 5},
           {30, 5, 45, 11},  // then its cursor
       });
  play(25, 25, {{25, 0, 0, 1}, {0, 20, 25, 1}});  // the terminal holds the screen: no viewport
  play(25, 40, {{25, 0, 0, 1}});
}

TEST(ViewportFrame, ShowsTheScreenFromTheViewsTopWithCursorAndMouse) {
  Screen s;
  for (int r = 1; r <= 25; ++r) s.write(r, 1, "row " + std::to_string(r), 0x07);
  s.setCursor(25, 7);
  MouseCursorCell mouse;
  mouse.shown = true;
  mouse.row = 10;
  mouse.column = 3;
  Viewport v;
  Frame f = composeFrame(s, mouse, 24, 80, v);
  EXPECT_FALSE(f.tooSmall);
  EXPECT_EQ(f.viewTop, 2);
  EXPECT_EQ(f.at(1, 5).ch, '2');   // "row 2" on the terminal's first row
  EXPECT_EQ(f.at(24, 6).ch, '5');  // "row 25" on its last
  EXPECT_EQ(f.cursorRow, 24);
  EXPECT_EQ(f.cursorCol, 7);
  EXPECT_EQ(f.at(9, 3).ch, 0x04);  // the mouse cursor over screen row 10

  // A menu from the top row with the cursor hidden: the view comes back up.
  s.setCursorShape(0x20, 0);
  s.setActiveRows(1, 8);
  f = composeFrame(s, mouse, 24, 80, v);
  EXPECT_EQ(f.viewTop, 1);
  EXPECT_EQ(f.cursor, CursorShape::Hidden);
}

TEST(ViewportFrame, NoticeOnlyWhereAViewportCannotWork) {
  struct Case {
    int rows, cols, lines;
    const char* notice;  // "" for none
  } cases[] = {
      {24, 80, 25, ""},
      {20, 80, 50, ""},
      {19, 80, 25, "Please enlarge the terminal to 80x20 (it is 80x19)"},
      {30, 79, 25, "Please enlarge the terminal to 80x25 (it is 79x30)"},
      {30, 70, 50, "Please enlarge the terminal to 80x30 (it is 70x30)"},
  };
  for (const Case& c : cases) {
    Screen s;
    s.setLines(c.lines);
    Viewport v;
    Frame f = composeFrame(s, MouseCursorCell{}, c.rows, c.cols, v);
    std::string last;
    for (int col = 1; col <= f.cols; ++col) last.push_back(static_cast<char>(f.at(f.rows, col).ch));
    EXPECT_EQ(f.tooSmall, *c.notice != '\0') << c.rows << "x" << c.cols;
    if (*c.notice) {
      EXPECT_EQ(last.rfind(c.notice, 0), 0u) << last;
    }
  }
}

// A centred screen in a larger terminal: 80x25 in 120x40 starts at column 21, row 8, with the
// text cursor and the mouse cursor moved alike; a screen that fills the terminal has no margin.
TEST(ViewportFrame, CentredScreenStandsInTheMiddle) {
  Screen s;
  s.write(1, 1, "top left", 0x1F);
  s.write(25, 73, "bottom!!", 0x1F);
  s.setCursor(5, 10);
  MouseCursorCell mouse;
  mouse.shown = true;
  mouse.row = 3;
  mouse.column = 4;
  Viewport v;
  Frame f = composeFrame(s, mouse, 40, 120, v, true);
  EXPECT_EQ(f.topMargin, 7);
  EXPECT_EQ(f.leftMargin, 20);
  EXPECT_EQ(f.at(8, 21).ch, 't');
  EXPECT_EQ(f.at(32, 100).ch, '!');
  EXPECT_EQ(f.at(1, 1).attr, FrameCell::kOutside);
  EXPECT_EQ(f.at(40, 120).attr, FrameCell::kOutside);
  EXPECT_EQ(f.cursorRow, 12);
  EXPECT_EQ(f.cursorCol, 30);
  EXPECT_EQ(f.at(10, 24).ch, 0x04);
  // A status line below the screen is centred with it.
  s.setStatusLine("STATUS");
  Viewport withStatus;
  Frame st = composeFrame(s, mouse, 40, 120, withStatus, true);
  EXPECT_EQ(st.topMargin, 7);
  EXPECT_EQ(st.at(33, 21).ch, 'S');
  EXPECT_EQ(st.at(8, 21).ch, 't');
  s.setStatusLine("");
  Viewport same;
  Frame full = composeFrame(s, mouse, 25, 80, same, true);
  EXPECT_EQ(full.topMargin, 0);
  EXPECT_EQ(full.leftMargin, 0);
  EXPECT_EQ(full.at(1, 1).ch, 't');
}

}  // namespace

TEST(ViewportFrame, StatusLineBelowTheScreenOrOverTheViewport) {
  auto lastRowText = [](const Frame& f, int row) {
    std::string t;
    for (int col = 1; col <= f.cols; ++col) t.push_back(static_cast<char>(f.at(row, col).ch));
    return t.substr(0, t.find_last_not_of(' ') + 1);
  };
  Screen s;
  s.setLines(43);
  for (int r = 1; r <= 43; ++r) s.write(r, 1, "row " + std::to_string(r), 0x07);
  s.setCursor(40, 5);
  s.setStatusLine("40:5  Screen 1/2");
  Viewport v;
  // 80 x 24: 23 rows of the screen and the status with the rows in view on the last one.
  Frame f = composeFrame(s, MouseCursorCell{}, 24, 80, v);
  EXPECT_EQ(f.viewTop, 18);
  EXPECT_EQ(lastRowText(f, 23), "row 40");
  EXPECT_EQ(lastRowText(f, 24), "40:5  Screen 1/2  View rows 18-40 of 43");
  EXPECT_EQ(f.at(24, 1).attr, 0x70);
  // A taller terminal: the status on the row below the screen, nothing of the screen hidden.
  Viewport tall;
  f = composeFrame(s, MouseCursorCell{}, 50, 80, tall);
  EXPECT_EQ(f.viewTop, 1);
  EXPECT_EQ(lastRowText(f, 43), "row 43");
  EXPECT_EQ(lastRowText(f, 44), "40:5  Screen 1/2");
  // A terminal that holds the screen exactly has no room: nothing covers the canvas.
  s.setLines(25);
  s.setStatusLine("1:1  Screen 1/1");
  Viewport exact;
  f = composeFrame(s, MouseCursorCell{}, 25, 80, exact);
  EXPECT_EQ(lastRowText(f, 25), "");
  // No status: the whole terminal shows the screen, as before.
  s.setLines(43);
  s.setStatusLine("");
  s.setCursor(40, 5);
  Viewport none;
  f = composeFrame(s, MouseCursorCell{}, 24, 80, none);
  EXPECT_EQ(f.viewTop, 17);
}
