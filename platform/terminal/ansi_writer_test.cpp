/*
 * Checks the writer by playing its bytes into a small terminal model and comparing the resulting
 * cells with the frame they came from. A test draws on a Screen, composes it into a Frame, passes
 * that to update() and feeds the returned bytes to the model. Writer and model both carry state
 * from one frame to the next, so a test that uses the model has to feed it the updates in order
 * and without gaps. Other tests search the bytes themselves for a sequence or limit their number,
 * since a correct picture alone does not show that the short form was used.
 */
#include "platform/terminal/ansi_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <random>

#include "platform/screen.h"
#include "platform/terminal/viewport.h"
#include "platform/text/cp437.h"

namespace {

// A small terminal that understands exactly what the writer may send, to check that the
// bytes really produce the frame: cursor moves, SGR, erases (with or without bce), repeat,
// scroll regions with LF and reverse index. REP works as in tmux, for ASCII characters only.
struct MiniTerminal {
  int rows, cols;
  bool bce = true;
  // The colours are kept as text, foreground/background and then letters for the attributes, so
  // two cells can be compared as strings. The default -1/-1 means the terminal's own colours.
  struct Cell {
    char32_t ch = ' ';
    std::string sgr = "-1/-1";
  };
  std::vector<Cell> cells;
  int row = 1, col = 1;
  // One-based and inclusive. The constructor sets bottom to the last row, so the region starts as
  // the whole screen.
  int top = 1, bottom = 0;  // scroll region
  char32_t last = 0;        // the last glyph written, for REP
  int fg = -1, bg = -1;
  bool bold = false, blink = false, reverse = false, underline = false;
  bool cursorVisible = true;
  std::string shape;
  struct Saved {
    int row, col, fg, bg;
    bool bold, blink, reverse, underline;
  };
  // Empty until the first ESC 7, so a restore without a save fails the test. A restore leaves the
  // value in place, and a second ESC 8 returns to the same spot.
  std::optional<Saved> saved;

  MiniTerminal(int r, int c, bool backgroundErase = true)
      : rows(r), cols(c), bce(backgroundErase), cells(static_cast<size_t>(r) * c), bottom(r) {}
  // Turns a one-based position into an index: with 80 columns, row 2, column 3 is (2-1)*80 + 2 =
  // 82. There is no range check here; glyph() asserts the cursor position before it writes.
  Cell& at(int r, int c) { return cells[static_cast<size_t>(r - 1) * cols + (c - 1)]; }
  // Bold white on blue gives 7/4b. The letters must keep the order b, k, r, u, because the
  // expected strings are built in that order and compared as text.
  std::string attrs() const {
    return std::to_string(fg) + "/" + std::to_string(bg) + (bold ? "b" : "") + (blink ? "k" : "") +
           (reverse ? "r" : "") + (underline ? "u" : "");
  }
  // What an erase or scroll leaves behind. With bce the background stays, and blink with it, as
  // blink stands for a bright background on the 8-colour console; the foreground, bold, reverse
  // and underline are dropped. Without bce the cell returns to the default colours.
  Cell blank() const {
    return Cell{' ',
                bce ? std::to_string(-1) + "/" + std::to_string(bg) + (blink ? "k" : "") : "-1/-1"};
  }
  // Applies one SGR number to the current state. Bright colours are stored as 8-15, so 94 becomes
  // foreground 12 and 103 background 11. A number outside the list fails the test but lets parsing
  // go on.
  void sgrParam(int p) {
    if (p == 0) {
      fg = bg = -1;
      bold = blink = reverse = underline = false;
    } else if (p == 1) bold = true;
    else if (p == 22) bold = false;
    else if (p == 4) underline = true;
    else if (p == 24) underline = false;
    else if (p == 5) blink = true;
    else if (p == 25) blink = false;
    else if (p == 7) reverse = true;
    else if (p == 27) reverse = false;
    else if (p >= 30 && p <= 37) fg = p - 30;
    else if (p >= 90 && p <= 97) fg = p - 90 + 8;
    else if (p == 39) fg = -1;
    else if (p >= 40 && p <= 47) bg = p - 40;
    else if (p >= 100 && p <= 107) bg = p - 100 + 8;
    else if (p == 49) bg = -1;
    else ADD_FAILURE() << "unexpected SGR " << p;
  }
  // Moves the region up one row, copying from the top down so that a row is read before it is
  // overwritten. With region 2-24, row 2 takes row 3, row 23 takes row 24, and row 24 turns blank.
  void scrollUp() {
    for (int r = top; r < bottom; ++r)
      for (int c = 1; c <= cols; ++c) at(r, c) = at(r + 1, c);
    for (int c = 1; c <= cols; ++c) at(bottom, c) = blank();
  }
  // Copies from the bottom up; the other direction would spread the top row over the whole region.
  void scrollDown() {
    for (int r = bottom; r > top; --r)
      for (int c = 1; c <= cols; ++c) at(r, c) = at(r - 1, c);
    for (int c = 1; c <= cols; ++c) at(top, c) = blank();
  }
  // Writes at the cursor and steps right by one, whatever the glyph. In the last column the cursor
  // stays put, so a further glyph overwrites that cell instead of wrapping. A writer that counts
  // on wrapping therefore shows up as a wrong cell.
  void glyph(char32_t cp) {
    ASSERT_TRUE(row >= 1 && row <= rows && col >= 1 && col <= cols) << row << "," << col;
    at(row, col) = Cell{cp, attrs()};
    last = cp;
    if (col < cols) ++col;  // autowrap off
  }
  // Interprets the bytes of an update one control or glyph at a time. No partial sequence is kept
  // between calls, so an escape cut off at the end of the string fails an assertion. A failed
  // ASSERT leaves this function only; callers that loop have to look at HasFatalFailure().
  void feed(const std::string& s) {
    size_t i = 0;
    while (i < s.size()) {
      unsigned char b = static_cast<unsigned char>(s[i]);
      if (b == 0x1b) {
        ASSERT_LT(i + 1, s.size());
        if (s[i + 1] == '7') {  // save cursor: position and colours
          saved = Saved{row, col, fg, bg, bold, blink, reverse, underline};
          i += 2;
          continue;
        }
        // Brings back position and colours but not the scroll region, which stays as last set.
        if (s[i + 1] == '8') {
          ASSERT_TRUE(saved.has_value()) << "restore without save";
          row = saved->row;
          col = saved->col;
          fg = saved->fg;
          bg = saved->bg;
          bold = saved->bold;
          blink = saved->blink;
          reverse = saved->reverse;
          underline = saved->underline;
          i += 2;
          last = 0;
          continue;
        }
        // At the region's top this scrolls the region down and the cursor keeps its row. Elsewhere
        // it moves up one row and stops at row 1, also when it starts above the region.
        if (s[i + 1] == 'M') {  // reverse index
          if (row == top) scrollDown();
          else if (row > 1) --row;
          i += 2;
          continue;
        }
        ASSERT_EQ(s[i + 1], '[');
        size_t j = i + 2;
        while (j < s.size() && !(s[j] >= 0x40 && s[j] <= 0x7e)) ++j;
        // The scan stopped at the final byte, 0x40-0x7e. For CSI 2;24r, p is 2;24 and f is r.
        ASSERT_LT(j, s.size());
        std::string p = s.substr(i + 2, j - i - 2);
        char f = s[j];
        i = j + 1;
        std::vector<int> n;
        // Private sequences such as ?25 are left as text, because std::stoi would throw on the
        // question mark. They are matched by p further down.
        if (!p.empty() && p[0] != '?') {
          size_t k = 0;
          // The bound includes p.size() so that a trailing semicolon still yields a last, omitted
          // parameter, stored as -1. For the cursor shape, p is a digit and a space; std::stoi
          // stops at the space.
          while (k <= p.size()) {
            size_t e = p.find(';', k);
            if (e == std::string::npos) e = p.size();
            std::string part = p.substr(k, e - k);
            n.push_back(part.empty() || part == " " ? -1 : std::stoi(part));
            k = e + 1;
          }
        }
        // The count used by most of the moves, erases and scrolls below; an omitted one means 1.
        int n0 = n.empty() || n[0] < 0 ? 1 : n[0];
        if (f == 'm') {
          // SGR without parameters is a full reset, and an omitted parameter among others counts
          // as 0.
          if (n.empty()) sgrParam(0);
          for (int v : n) sgrParam(v < 0 ? 0 : v);
        } else if (f == 'H') {
          // The position is taken without clamping, so a move off the screen followed by a glyph
          // fails the assertion in glyph() instead of being hidden.
          row = n.size() > 0 && n[0] > 0 ? n[0] : 1;
          col = n.size() > 1 && n[1] > 0 ? n[1] : 1;
        } else if (f == 'G') col = std::min(cols, n0);
        else if (f == 'C') col = std::min(cols, col + n0);
        else if (f == 'D') col = std::max(1, col - n0);
        else if (f == 'A')
          row = std::max(row >= top ? top : 1, row - n0);  // stops at the region's top
        else if (f == 'B') row = std::min(row <= bottom ? bottom : rows, row + n0);
        else if (f == 'L' || f == 'M') {  // insert or delete lines: only inside the region
          ASSERT_TRUE(row >= top && row <= bottom) << "line insert or delete outside the region";
          // Narrowing the region to start at the cursor row lets the scroll helpers do the work.
          // With region 2-24 and the cursor on row 5, an insert moves rows 5-23 to 6-24 and leaves
          // rows 2-4 alone. The real top must be put back before the next sequence.
          const int saveTop = top;
          top = row;
          for (int k = 0; k < n0; ++k) f == 'L' ? scrollDown() : scrollUp();
          top = saveTop;
          col = 1;
        } else if (f == 'd') row = std::min(rows, n0);
        else if (f == 'P') {
          // Goes left to right because cells are taken from further right. Deleting 2 at column 10
          // of 80 puts column 12 into 10 and column 80 into 78; columns 79 and 80 become blanks.
          for (int c = col; c <= cols; ++c) at(row, c) = c + n0 <= cols ? at(row, c + n0) : blank();
        } else if (f == '@') {
          // Goes right to left so that a cell is moved before it is overwritten. Inserting 1 at
          // column 10 of 80 puts column 79 into 80 and column 10 into 11, then blanks column 10;
          // the old column 80 is lost.
          for (int c = cols; c >= col; --c) at(row, c) = c - n0 >= col ? at(row, c - n0) : blank();
        } else if (f == 'J') {
          // Clears the whole screen whatever the parameter, in the current background when bce is
          // on. The cursor does not move, so the writer has to position it itself.
          for (auto& c : cells) c = blank();
        } else if (f == 'K') {
          for (int c = col; c <= cols; ++c) at(row, c) = blank();
        } else if (f == 'X') {
          // Stops at the right edge and leaves the cursor where it was, unlike writing the same
          // number of spaces.
          for (int c = col; c < col + n0 && c <= cols; ++c) at(row, c) = blank();
        } else if (f == 'S') {
          for (int k = 0; k < n0; ++k) scrollUp();
        } else if (f == 'T') {
          for (int k = 0; k < n0; ++k) scrollDown();
        } else if (f == 'b') {
          // As tmux: only a printable ASCII character is repeated; after any other REP does nothing.
          ASSERT_NE(last, 0u);
          // Repeating goes through glyph(), so the cursor advances and stops at the last column as
          // for written text.
          if (last >= 0x20 && last < 0x7F)
            for (int k = 0; k < n0; ++k) glyph(last);
        } else if (f == 'r') {
          // Missing limits mean the whole screen. Setting a region also sends the cursor home, so
          // a writer that trusted its earlier position afterwards would draw in the wrong place.
          top = n.size() > 0 && n[0] > 0 ? n[0] : 1;
          bottom = n.size() > 1 && n[1] > 0 ? n[1] : rows;
          row = col = 1;
        } else if (f == 'h' && p == "?25") cursorVisible = true;
        else if (f == 'l' && p == "?25") cursorVisible = false;
        else if (f == 'q') shape = p;
        else ADD_FAILURE() << "unexpected sequence " << p << f;
        // A CSI sequence forgets the last glyph, so REP has to follow its glyph directly. This
        // covers REP itself: a second one in a row fails the assertion above.
        last = 0;
        continue;
      }
      if (b == '\r') {
        col = 1;
        ++i;
        last = 0;
        continue;
      }
      if (b == '\b') {
        col = std::max(1, col - 1);
        ++i;
        last = 0;
        continue;
      }
      if (b == '\n') {
        // Scrolls at the region's bottom only. Below the region the cursor just moves down until
        // the last row. The column is kept, so a new line needs a carriage return too.
        if (row == bottom) scrollUp();
        else if (row < rows) ++row;
        ++i;
        last = 0;
        continue;
      }
      // Decodes UTF-8: the lead byte gives the high bits and the number of bytes to follow, and
      // each of those adds six bits. E2 95 94 starts as 2, becomes 0x95 and then 0x2554, the
      // double corner. The glyph must be complete within the string.
      char32_t cp = b;
      int extra = 0;
      if (b >= 0xF0) {
        cp = b & 7;
        extra = 3;
      } else if (b >= 0xE0) {
        cp = b & 15;
        extra = 2;
      } else if (b >= 0xC0) {
        cp = b & 31;
        extra = 1;
      }
      for (int k = 0; k < extra; ++k)
        cp = (cp << 6) | (static_cast<unsigned char>(s[i + 1 + k]) & 0x3F);
      i += 1 + extra;
      glyph(cp);
    }
  }
};

// BIOS colour index as the mini terminal sees it after the ANSI mapping.
int ansiOf(int bios) {
  // BIOS has blue in bit 0 and red in bit 2, ANSI the reverse; the table swaps them and bit 3,
  // brightness, passes through. BIOS 4 (red) becomes 1, and 12 (bright red) becomes 9.
  constexpr int m[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  return (bios & 8) | m[bios & 7];
}

// What a cell looks like: a blank shows only its background.
std::string looks(char32_t ch, const std::string& sgr) {
  // Lets the writer leave a blank's foreground as it is. A blank stored as 3/4b becomes -1/4,
  // equal to the same blank under another foreground or without bold. Blink survives, since it can
  // change the background.
  if (ch != ' ') return sgr;
  std::string bg = sgr.substr(sgr.find('/'));
  bg.erase(std::remove(bg.begin(), bg.end(), 'b'), bg.end());
  return "-1" + bg;
}

// Compares the model with the frame for a 16-colour terminal. Both sides go through looks(), so
// differences that cannot be seen on a blank do not count. It returns at the first wrong cell and
// reports its row and column.
void expectShows(MiniTerminal& t, const Frame& f) {
  for (int r = 1; r <= f.rows; ++r)
    for (int c = 1; c <= f.cols; ++c) {
      const FrameCell& fc = f.at(r, c);
      auto& tc = t.at(r, c);
      char32_t ch = cp437::toUnicode(fc.ch);
      ASSERT_EQ(tc.ch, ch) << r << "," << c;
      // The attribute's low four bits are the foreground, the next four the background. 0x1E is
      // BIOS 14 on 1, which is ANSI 11 on 4, so the string is 11/4. Cells outside the screen must
      // have the terminal's own colours.
      std::string want =
          fc.attr == FrameCell::kOutside
              ? "-1/-1"
              : std::to_string(ansiOf(fc.attr & 15)) + "/" + std::to_string(ansiOf(fc.attr >> 4));
      ASSERT_EQ(looks(tc.ch, tc.sgr), looks(ch, want)) << r << "," << c;
    }
}

// Supplies a new viewport for each call, so no viewport state passes from one frame to the next.
// The leading :: picks the global function that takes the viewport.
Frame composeFrame(const Screen& s, const MouseCursorCell& m, int rows, int cols) {
  Viewport view;
  return ::composeFrame(s, m, rows, cols, view);
}

Frame frameOf(const Screen& s, int rows = 25, int cols = 80) {
  return composeFrame(s, MouseCursorCell{}, rows, cols);
}

// The third update matters too: it shows that an empty update left the writer's record of the
// terminal intact.
TEST(AnsiWriter, UnchangedScreenWritesNothing) {
  Screen s;
  s.write(3, 5, "Hello", 0x1F);
  AnsiWriter w;
  EXPECT_FALSE(w.update(frameOf(s)).empty());
  EXPECT_EQ(w.update(frameOf(s)), "");
  EXPECT_EQ(w.update(frameOf(s)), "");
}

TEST(AnsiWriter, OneChangedCellWritesAHandfulOfBytes) {
  Screen s;
  s.fill(1, 1, 25, 80, ' ', 0x17);
  s.setCursor(25, 80);
  s.setCursorShape(0x20, 0);  // hidden, so only the cell counts
  AnsiWriter w;
  MiniTerminal t(25, 80);
  std::string full = w.update(frameOf(s));
  t.feed(full);
  s.put(12, 40, 'X', 0x17);
  std::string one = w.update(frameOf(s));
  t.feed(one);
  expectShows(t, frameOf(s));
  // The longest move needed, CSI 12;40H, is 8 bytes, and the glyph makes 9. That leaves no room
  // for a colour change, so the test also shows that the colour set earlier is reused.
  EXPECT_LE(one.size(), 10u) << one;
  s.put(12, 41, 'Y', 0x4E);
  std::string coloured = w.update(frameOf(s));
  t.feed(coloured);
  expectShows(t, frameOf(s));
  // A full move is 8 bytes, CSI 93;41m for yellow on red another 8, and the glyph 1: 17 in total.
  EXPECT_LE(coloured.size(), 20u) << coloured;
  ::testing::Test::RecordProperty("full_repaint_bytes", static_cast<int>(full.size()));
  ::testing::Test::RecordProperty("one_cell_bytes", static_cast<int>(one.size()));
  std::printf(
      "full 80x25 repaint (one colour): %zu bytes; one cell: %zu bytes; one cell new colour: %zu "
      "bytes\n",
      full.size(), one.size(), coloured.size());
}

TEST(AnsiWriter, RandomChangesAlwaysReproduceTheScreen) {
  // A fixed seed makes a failure repeatable.
  std::mt19937 rng(7);
  Screen s;
  AnsiWriter w;
  MiniTerminal t(25, 80);
  size_t busiest = 0;
  for (int round = 0; round < 200; ++round) {
    // The first round changes up to 1999 cells, later ones at most 29, so mostly small differences
    // are tested on top of a busy screen.
    int n = static_cast<int>(rng() % (round == 0 ? 2000 : 30));
    // The four rng() calls share one argument list, whose evaluation order C++ leaves open. The
    // same seed can therefore give other screens with another compiler.
    for (int i = 0; i < n; ++i)
      s.put(1 + static_cast<int>(rng() % 25), 1 + static_cast<int>(rng() % 80),
            static_cast<uint8_t>(rng()), static_cast<uint8_t>(rng()));
    s.setCursor(1 + static_cast<int>(rng() % 25), 1 + static_cast<int>(rng() % 80));
    std::string bytes = w.update(frameOf(s));
    t.feed(bytes);
    expectShows(t, frameOf(s));
    // An ASSERT in a helper returns from that helper alone. Without this check the loop would go
    // on and report follow-up errors from a terminal already out of step.
    if (HasFatalFailure()) return;
    EXPECT_EQ(t.row, s.cursorRow());
    EXPECT_EQ(t.col, s.cursorCol());
    busiest = std::max(busiest, bytes.size());
  }
  std::printf("busiest random full repaint: %zu bytes\n", busiest);
}

TEST(AnsiWriter, ColoursFollowBiosOrderAndBrightBackground) {
  Screen s;
  s.put(1, 1, 'A', 0x14);  // red on blue
  s.put(1, 2, 'B', 0xE1);  // blue on bright yellow (bit 7: bright background)
  AnsiWriter w;
  std::string out = w.update(frameOf(s));
  // Attribute 0x14 is BIOS red 4 on blue 1, which ANSI numbers 1 and 4: 31 and 44. In 0xE1 the
  // foreground 1 becomes 34 and the background 14 becomes bright 3, so 103.
  EXPECT_NE(out.find("\x1b[31;44mA"), std::string::npos) << out;
  EXPECT_NE(out.find("34;103mB"), std::string::npos) << out;
}

TEST(AnsiWriter, EightColourTerminalUsesBoldForBrightForeground) {
  WriterCaps caps;
  caps.colours = WriterCaps::Colours::Eight;
  Screen s;
  s.put(1, 1, 'A', 0x1E);
  s.put(1, 2, 'B', 0x97);
  AnsiWriter w(caps);
  std::string out = w.update(frameOf(s));
  // Bright yellow, BIOS 14, is split into bold and 33. The next cell, 0x97, has background 9, cut
  // to 1; that blue is already set, so the change consists of 22 to end bold and 37.
  EXPECT_NE(out.find("\x1b[1;33;44mA"), std::string::npos) << out;
  EXPECT_NE(out.find("\x1b[22;37mB"), std::string::npos) << out;  // bright background dropped
  // The writer holds its own copy of the capabilities, so changing them here needs a second
  // writer. Its blink, 5, now carries the brightness of background 9.
  caps.brightBackgroundByBlink = true;
  AnsiWriter lw(caps);
  EXPECT_NE(lw.update(frameOf(s)).find("5;37mB"), std::string::npos);
}

TEST(AnsiWriter, MonochromeUsesReverseBoldUnderline) {
  WriterCaps caps;
  caps.colours = WriterCaps::Colours::Mono;
  Screen s;
  s.put(1, 1, 'R', 0x70);
  s.put(1, 2, 'B', 0x0F);
  s.put(1, 3, 'U', 0x01);
  // The search for CSI 3 at the end would also match a cursor shape sequence such as CSI 3 q,
  // which a visible cursor can bring.
  s.setCursorShape(0x20, 0);
  AnsiWriter w(caps);
  std::string out = w.update(frameOf(s));
  // Black on white (0x70) becomes reverse, bright (0x0F) bold and blue (0x01) underline. The
  // checks that follow cover the transitions as well: 1;27 turns bold on and reverse off, 22;4
  // bold off and underline on.
  EXPECT_NE(out.find("\x1b[7mR"), std::string::npos) << out;
  EXPECT_NE(out.find("\x1b[1;27mB"), std::string::npos) << out;
  EXPECT_NE(out.find("\x1b[22;4mU"), std::string::npos) << out;
  EXPECT_EQ(out.find("\x1b[3"), std::string::npos) << "no colour codes in mono";
}

TEST(AnsiWriter, Cp437GlyphsAreWrittenAsUtf8) {
  Screen s;
  s.put(1, 1, 0xC9, 0x07);
  s.put(1, 2, 0x04, 0x07);
  s.put(1, 3, 0x18, 0x07);
  AnsiWriter w;
  std::string out = w.update(frameOf(s));
  // ╔♦, then ↑ at an absolute column: some terminals draw ♦ (an emoji too) two cells wide.
  EXPECT_NE(out.find("\xe2\x95\x94\xe2\x99\xa6\x1b[3G\xe2\x86\x91"), std::string::npos)
      << testing::PrintToString(out);
}

// Runs of box-drawing characters, CP437 letters and shading, as frames and dialogs have them:
// REP only for ASCII runs, and every later move lands where it should (the mini terminal
// repeats ASCII only, as tmux does).
TEST(AnsiWriter, RunsOfNonAsciiGlyphsAreWrittenOut) {
  Screen s;
  s.setCursorShape(6, 7);
  s.fill(1, 1, 25, 80, 0xB1, 0x17);
  s.fill(5, 10, 12, 60, ' ', 0x1F);
  for (int c = 10; c <= 60; ++c) {
    s.put(5, c, 0xCD, 0x1F);
    s.put(12, c, 0xC4, 0x1F);
  }
  s.write(7, 12, "\x8E\x8E\x8E\x8E\x8E\x99\x99\x99\x99 ----------", 0x1F);
  s.setCursor(9, 22);
  AnsiWriter w;
  MiniTerminal t(25, 80);
  std::string bytes = w.update(frameOf(s));
  t.feed(bytes);
  expectShows(t, frameOf(s));
  EXPECT_EQ(t.row, 9);
  EXPECT_EQ(t.col, 22);
  // Ten dashes come out as one glyph and a repeat of nine.
  EXPECT_NE(bytes.find("-\x1b[9b"), std::string::npos) << "an ASCII run is still repeated";
  // A dialog after the frame, text typed into it.
  s.fill(9, 20, 9, 40, ' ', 0x70);
  s.write(9, 20, "Filename: ABC", 0x70);
  // The 13 characters of the text fill columns 20-32, so the cursor belongs in column 33.
  s.setCursor(9, 33);
  t.feed(w.update(frameOf(s)));
  expectShows(t, frameOf(s));
  EXPECT_EQ(t.row, 9);
  EXPECT_EQ(t.col, 33);
}

TEST(AnsiWriter, AsciiStandInsWithoutUtf8) {
  WriterCaps caps;
  caps.utf8 = false;
  Screen s;
  const uint8_t bytes[] = {0xC9, 0xCD, 0xBB, 0xBA, 0xB3, 0xC4, 0xB1, 0xDB, 0x82, 0x18, 0x04, 'x'};
  for (int i = 0; i < 12; ++i) s.put(1, 1 + i, bytes[i], 0x07);
  s.setCursorShape(0x20, 0);
  AnsiWriter w(caps);
  std::string out = w.update(frameOf(s));
  // One ASCII character per CP437 byte, in the order of the array. The cells are neighbours in one
  // colour, so they must appear without a sequence between them.
  EXPECT_NE(out.find("+=+||-##e^*x"), std::string::npos) << out;
  for (char c : out) EXPECT_LT(static_cast<unsigned char>(c), 0x80);
  // Covers the whole byte range, so no code, control characters included, can reach the terminal
  // as something unprintable.
  for (int b = 0; b < 256; ++b) {
    char a = cp437::asciiFallback(static_cast<uint8_t>(b));
    EXPECT_TRUE(a >= 0x20 && a < 0x7F) << b;
  }
}

TEST(AnsiWriter, CursorShapeAndVisibility) {
  Screen s;
  AnsiWriter w;
  MiniTerminal t(25, 80);
  s.setCursor(5, 10);
  s.setCursorShape(6, 7);
  t.feed(w.update(frameOf(s)));
  EXPECT_TRUE(t.cursorVisible);
  // The model stores what stands between CSI and q, so the space that belongs to DECSCUSR is part
  // of the value. 3 is the blinking underline, 1 the blinking block.
  EXPECT_EQ(t.shape, "3 ");
  EXPECT_EQ(t.row, 5);
  EXPECT_EQ(t.col, 10);
  s.setCursorShape(0, 7);
  t.feed(w.update(frameOf(s)));
  EXPECT_EQ(t.shape, "1 ");
  s.setCursorShape(0x20, 7);
  std::string hide = w.update(frameOf(s));
  t.feed(hide);
  EXPECT_FALSE(t.cursorVisible);
  EXPECT_EQ(w.update(frameOf(s)), "");
}

TEST(AnsiWriter, TerminfoCursorWhenNoDecscusr) {
  WriterCaps caps;
  caps.cursorShapes = false;
  // Plain markers suffice because this output is only searched. Fed to the model they would be
  // drawn as glyphs.
  caps.blockCursor = "<block>";
  caps.underlineCursor = "<line>";
  Screen s;
  s.setCursorShape(0, 7);
  AnsiWriter w(caps);
  EXPECT_NE(w.update(frameOf(s)).find("<block>"), std::string::npos);
}

TEST(AnsiWriter, SmallTerminalShowsWhatFitsAndNotice) {
  Screen s;
  s.write(1, 1, "Top", 0x1F);
  s.write(25, 1, "Bottom", 0x1F);
  s.write(1, 75, "Right", 0x1F);
  Frame f = composeFrame(s, MouseCursorCell{}, 20, 70);
  EXPECT_TRUE(f.tooSmall);
  EXPECT_EQ(f.at(1, 1).ch, 'T');
  // The notice takes 50 characters; the comparison covers 53, so it also shows that blanks follow
  // it in the last row.
  std::string last;
  for (int c = 1; c <= 70; ++c) last.push_back(static_cast<char>(f.at(20, c).ch));
  // 20 rows would do (through the viewport); 80 columns are what is missing.
  EXPECT_EQ(last.substr(0, 53), "Please enlarge the terminal to 80x20 (it is 70x20)   ");
  AnsiWriter w;
  MiniTerminal t(20, 70);
  t.feed(w.update(f));
  expectShows(t, f);
  // Enlarged: everything drawn again.
  Frame big = composeFrame(s, MouseCursorCell{}, 30, 100);
  EXPECT_FALSE(big.tooSmall);
  // The model is new but the writer is the same one: the changed frame size alone has to make it
  // clear and redraw.
  MiniTerminal t2(30, 100);
  std::string out = w.update(big);
  // The limit leaves room for a few short sequences before the clear. If the clear is missing,
  // find() returns npos, the largest size_t, and the check fails as well.
  EXPECT_LT(out.find("\x1b[2J"), 24u) << "cleared first";
  t2.feed(out);
  expectShows(t2, big);
  EXPECT_EQ(big.at(26, 1).attr, FrameCell::kOutside);
}

TEST(AnsiWriter, MouseCursorCellDrawnOverScreen) {
  Screen s;
  s.write(3, 3, "abc", 0x07);
  MouseCursorCell m;
  m.shown = true;
  m.row = 3;
  m.column = 4;
  m.ch = 0x04;
  m.attr = 0x1F;
  Frame f = composeFrame(s, m, 25, 80);
  EXPECT_EQ(f.at(3, 4), (FrameCell{0x04, 0x1F}));
  EXPECT_EQ(f.at(3, 3), (FrameCell{'a', 0x07}));
  m.shown = false;
  // The letter under the mouse cell returns because composing changes the frame and not the
  // screen.
  EXPECT_EQ(composeFrame(s, m, 25, 80).at(3, 4), (FrameCell{'b', 0x07}));
}

TEST(AnsiWriter, ForgetRepaintsWhole) {
  Screen s;
  AnsiWriter w;
  w.update(frameOf(s));
  EXPECT_EQ(w.update(frameOf(s)), "");
  w.forget();
  std::string again = w.update(frameOf(s));
  EXPECT_LT(again.find("\x1b[2J"), 24u) << "cleared first";
  // A new model knows nothing of the earlier frame, so the bytes must be enough on their own to
  // build the picture.
  MiniTerminal fresh(25, 80);
  fresh.feed(again);
  expectShows(fresh, frameOf(s));
}

// The capabilities the terminfo entries of the supported terminals give the writer.
struct TermCase {
  const char* name;
  WriterCaps caps;
};
std::vector<TermCase> supportedTerminals() {
  WriterCaps xterm;
  WriterCaps tmux;  // no ech, no rep; tmux itself erases in the current background
  tmux.eraseChars = tmux.repeatChar = false;
  // Starts as a copy of the tmux entry, so it lacks ech and rep as well as bce.
  WriterCaps screen = tmux;
  screen.backgroundErase = false;
  WriterCaps linux;
  linux.repeatChar = linux.scrollBy = false;
  linux.colours = WriterCaps::Colours::Eight;
  linux.brightBackgroundByBlink = true;
  linux.cursorShapes = false;
  WriterCaps plain;
  // Inserting and deleting characters and lines, and saving the cursor, keep their default of
  // true, so this case still lets the writer use them.
  plain.eraseLine = plain.eraseChars = plain.repeatChar = plain.scrollRegion = plain.scrollBy =
      false;
  plain.backgroundErase = false;
  return {{"xterm-256color", xterm},
          {"tmux-256color", tmux},
          {"screen", screen},
          {"linux", linux},
          {"none", plain}};
}

// The mini terminal's view of a cell in a caps' colours (8-colour: bold for bright, blink for
// a bright background).
void expectShowsIn(MiniTerminal& t, const Frame& f, const WriterCaps& caps) {
  // The other branch judges by the 8-colour rules, so a Mono entry in the list would need its own.
  if (caps.colours == WriterCaps::Colours::Sixteen) return expectShows(t, f);
  for (int r = 1; r <= f.rows; ++r)
    for (int c = 1; c <= f.cols; ++c) {
      const FrameCell& fc = f.at(r, c);
      char32_t ch = cp437::toUnicode(fc.ch);
      ASSERT_EQ(t.at(r, c).ch, ch) << r << "," << c;
      std::string want = "-1/-1";
      if (fc.attr != FrameCell::kOutside) {
        // The three colour bits of each half are mapped alone, and the brightness bits become
        // letters. 0x9E gives foreground 6, so 3, background 1, so 4, then bold and blink: 3/4bk,
        // in the letter order of attrs().
        want = std::to_string(ansiOf(fc.attr & 7)) + "/" +
               std::to_string(ansiOf((fc.attr >> 4) & 7)) + ((fc.attr & 8) ? "b" : "") +
               ((fc.attr & 0x80) ? "k" : "");
      }
      ASSERT_EQ(looks(t.at(r, c).ch, t.at(r, c).sgr), looks(ch, want)) << r << "," << c;
    }
}

// Screens of the kind the programs draw: runs of blanks, frames, text with trailing blanks,
// rows that scroll up and down by one or several lines, a window opening and closing.
TEST(AnsiWriter, EveryTerminalShowsWhatTheProgramsDraw) {
  for (const TermCase& tc : supportedTerminals()) {
    SCOPED_TRACE(tc.name);
    // Seeded anew for each terminal, so within a build all of them get the same sequence of
    // screens.
    std::mt19937 rng(3);
    Screen s;
    AnsiWriter w(tc.caps);
    // Model and writer must agree on bce, or erased cells would differ in colour through no error
    // of the writer.
    MiniTerminal t(25, 80, tc.caps.backgroundErase);
    std::vector<std::string> text;
    // Runs of one letter, up to 69 long, give REP work to do; with the ending a line has at most
    // 73 characters and fits the row.
    for (int i = 0; i < 200; ++i)
      text.push_back(std::string(rng() % 70, static_cast<char>('a' + i % 26)) + " end");
    int topLine = 0;
    for (int round = 0; round < 120; ++round) {
      // Of seven outcomes, three scroll by one line, one by 22 and one back by a line. Step 5
      // opens a dialog over the text, and step 6 leaves the text position alone.
      int step = static_cast<int>(rng() % 7);
      if (step <= 2) topLine += 1;
      else if (step == 3) topLine += 22;
      else if (step == 4 && topLine > 0) topLine -= 1;
      else if (step == 5) {
        s.fill(8, 20, 16, 60, ' ', 0x70);
        for (int c = 20; c <= 60; ++c) s.put(8, c, 0xC4, 0x70);
        s.write(10, 22, "A dialog", 0x70);
      }
      // Keeps the index below in range: 170 + 24 = 194, within the 200 lines.
      topLine = std::clamp(topLine, 0, 170);
      // Redrawing everything also closes a dialog left by an earlier round.
      if (step != 5) {
        s.fill(1, 1, 1, 80, ' ', 0x2F);
        s.write(1, 2, "Line " + std::to_string(topLine), 0x2F);
        for (int r = 2; r <= 24; ++r) {
          s.fill(r, 1, r, 80, ' ', 0x1B);
          s.write(r, 1, text[static_cast<size_t>(topLine + r)], 0x1B);
        }
        s.fill(25, 1, 25, 80, 0xB1, 0x07);
      }
      s.setCursor(2 + static_cast<int>(rng() % 23), 1 + static_cast<int>(rng() % 80));
      std::string bytes = w.update(frameOf(s));
      t.feed(bytes);
      expectShowsIn(t, frameOf(s), tc.caps);
      if (HasFatalFailure()) return;
      EXPECT_EQ(t.row, s.cursorRow());
      EXPECT_EQ(t.col, s.cursorCol());
    }
  }
}

TEST(AnsiWriter, RandomChangesInEveryTerminal) {
  for (const TermCase& tc : supportedTerminals()) {
    SCOPED_TRACE(tc.name);
    std::mt19937 rng(11);
    Screen s;
    AnsiWriter w(tc.caps);
    MiniTerminal t(25, 80, tc.caps.backgroundErase);
    for (int round = 0; round < 100; ++round) {
      // Can be 0, which tests an unchanged frame in the middle of a sequence.
      int n = static_cast<int>(rng() % 6);
      for (int i = 0; i < n; ++i) {
        int r = 1 + static_cast<int>(rng() % 25), c = 1 + static_cast<int>(rng() % 80);
        int len = static_cast<int>(rng() % 40);
        // At least a third of the runs are blanks in random colours, the case in which erasing
        // depends on bce.
        uint8_t ch = rng() % 3 == 0 ? ' ' : static_cast<uint8_t>(rng());
        s.fill(r, c, r, std::min(80, c + len), ch, static_cast<uint8_t>(rng()));
      }
      std::string bytes = w.update(frameOf(s));
      t.feed(bytes);
      expectShowsIn(t, frameOf(s), tc.caps);
      if (HasFatalFailure()) return;
    }
  }
}

TEST(AnsiWriter, OneLineScrollIsAScrollNotARewrite) {
  Screen s;
  auto fillText = [&](int first) {
    for (int r = 2; r <= 24; ++r) {
      s.fill(r, 1, r, 80, ' ', 0x1B);
      const int n = first + r;
      std::string words = "line " + std::to_string(n) + " ";
      // Seeding by line number gives a line the same text on whichever row it appears, and makes
      // neighbouring lines differ. Without that a moved row could not be recognised as moved.
      std::mt19937 letters(static_cast<unsigned>(n));
      for (int i = 0; i < 50; ++i)
        words += static_cast<char>(i % 6 == 5 ? ' ' : 'a' + letters() % 26);
      s.write(r, 1, words, 0x1B);
    }
  };
  fillText(0);
  s.setCursorShape(0x20, 0);
  AnsiWriter w;
  MiniTerminal t(25, 80);
  t.feed(w.update(frameOf(s)));
  fillText(1);
  std::string down = w.update(frameOf(s));
  t.feed(down);
  expectShows(t, frameOf(s));
  // Rows 1 and 25 do not move, so the region must leave them out.
  EXPECT_NE(down.find("\x1b[2;24r"), std::string::npos) << down;
  // The one new line has 58 characters, leaving about 40 bytes for the scroll and moves. Rewriting
  // the 23 rows would take well over a thousand.
  EXPECT_LT(down.size(), 100u) << down;
  fillText(0);
  std::string up = w.update(frameOf(s));
  t.feed(up);
  expectShows(t, frameOf(s));
  EXPECT_TRUE(up.find("\x1bM") != std::string::npos || up.find("\x1b[L") != std::string::npos)
      << up;
  EXPECT_LT(up.size(), 100u) << up;
  // A page down keeping two rows: one scroll of 21 lines keeps them.
  fillText(21);
  std::string page = w.update(frameOf(s));
  t.feed(page);
  expectShows(t, frameOf(s));
  EXPECT_TRUE(page.find("\x1b[21S") != std::string::npos ||
              page.find("\x1b[21M") != std::string::npos)
      << testing::PrintToString(page);
  // The 21 new lines of 58 characters make 1218 bytes, so about 80 are left for moves and the
  // scroll. Drawing the two kept rows again would exceed the limit.
  EXPECT_LT(page.size(), 1300u) << "two rows kept, 21 drawn";
}

// An editor's screen: status line, text rows, help line; each edit below must come out in its
// short form, and the terminal model must show the result.
TEST(AnsiWriter, EditsUseTheirShortForms) {
  auto editorScreen = [](Screen& s, const std::vector<std::string>& lines, int column) {
    s.fill(1, 1, 1, 80, ' ', 0x2F);
    s.write(1, 2, "Line: 3  Column: " + std::to_string(column), 0x2F);
    for (int r = 2; r <= 24; ++r) {
      s.fill(r, 1, r, 80, ' ', 0x1B);
      if (r - 2 < static_cast<int>(lines.size()))
        s.write(r, 1, lines[static_cast<size_t>(r - 2)], 0x1B);
    }
    s.fill(25, 1, 25, 80, ' ', 0x2F);
    s.write(25, 2, "F1 Save", 0x2F);
    s.setCursor(4, column);
  };
  std::vector<std::string> text;
  for (int i = 0; i < 23; ++i) {
    std::mt19937 letters(static_cast<unsigned>(i));
    std::string line;
    for (int k = 0; k < 60; ++k) line += static_cast<char>(k % 7 == 6 ? ' ' : 'a' + letters() % 26);
    text.push_back(line);
  }
  // An edit changes the lines and the cursor column. The bytes must contain at least one of the
  // forms and stay within the limit, status line included.
  struct Case {
    const char* what;
    std::function<void(std::vector<std::string>&, int&)> edit;
    std::vector<std::string> forms;  // any of them
    size_t most;
  };
  const std::vector<Case> cases = {
      {"a character typed inside a line",
       [](auto& t, int& col) {
         // Index 10 is column 11, where the cursor stood; after typing it is in column 12, and one
         // digit of the status line changes as well.
         t[2].insert(10, "X");
         col = 12;
       },
       {"\x1b[@"},
       30},
      {"a character deleted inside a line",
       [](auto& t, int& col) {
         t[2].erase(10, 1);
         col = 11;
       },
       {"\x1b[P"},
       30},
      {"a character typed at the end, the column changing",
       [](auto& t, int& col) {
         // The line has 60 characters, so the new one lands in column 61 and the cursor in 62. The
         // expected ESC 7 is written as two literals because a hex escape would take the 7 as a
         // further digit.
         t[2] += "Y";
         col = 62;
       },
       {"\x1b"
        "7"},
       30},
      {"a line inserted",
       [](auto& t, int& col) {
         // Index 3 is row 5, just below the cursor's row. Dropping the last line keeps 23 lines,
         // as many as there are text rows.
         t.insert(t.begin() + 3, "new line");
         t.pop_back();
         col = 9;
       },
       {"\x1bM", "\x1b[L"},
       70},
      {"a line deleted",
       [](auto& t, int& col) {
         // Row 5 goes and the rows below move up, so the last row needs new text; the limit is
         // higher for that.
         t.erase(t.begin() + 3);
         t.push_back("last");
         col = 1;
       },
       {"\x1b[M", "\x1b[S"},
       110},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Screen s;
    s.setCursorShape(6, 7);
    std::vector<std::string> lines = text;
    int column = 11;
    editorScreen(s, lines, column);
    AnsiWriter w;
    MiniTerminal t(25, 80);
    t.feed(w.update(frameOf(s)));
    // One scroll first, so that a region is set as an editor leaves it.
    lines.insert(lines.begin() + 1, "opened");
    // The line opened at index 1 pushes the others down, so lines[2] is now the former second
    // line. It too has 60 characters, which the columns in the cases count on.
    lines.pop_back();
    editorScreen(s, lines, column);
    t.feed(w.update(frameOf(s)));
    c.edit(lines, column);
    editorScreen(s, lines, column);
    std::string bytes = w.update(frameOf(s));
    t.feed(bytes);
    expectShows(t, frameOf(s));
    EXPECT_EQ(t.row, 4);
    EXPECT_EQ(t.col, column);
    EXPECT_TRUE(std::any_of(c.forms.begin(), c.forms.end(), [&](const std::string& f) {
      return bytes.find(f) != std::string::npos;
    })) << testing::PrintToString(bytes);
    EXPECT_LE(bytes.size(), c.most) << testing::PrintToString(bytes);
  }
}

TEST(AnsiWriter, TrailingBlanksAreErasedOnlyWhereTheColourAllows) {
  Screen s;
  s.fill(1, 1, 25, 80, ' ', 0x1B);
  s.write(5, 1, "short", 0x1B);
  s.setCursorShape(0x20, 0);
  WriterCaps noBce;
  noBce.backgroundErase = false;
  noBce.eraseChars = false;
  AnsiWriter bce, plain(noBce);
  MiniTerminal tb(25, 80), tp(25, 80, false);
  // The same blue screen goes to both writers. With bce one clear in blue paints the background;
  // without it an erase would leave default-coloured cells, so the blue blanks have to be written.
  std::string withBce = bce.update(frameOf(s)), without = plain.update(frameOf(s));
  tb.feed(withBce);
  tp.feed(without);
  expectShows(tb, frameOf(s));
  expectShows(tp, frameOf(s));
  EXPECT_NE(withBce.find("44m\x1b[2J"), std::string::npos)
      << "cleared in blue: " << testing::PrintToString(withBce);
  EXPECT_EQ(without.find("\x1b[K"), std::string::npos)
      << "blue blanks cannot be erased without bce";
  // Filling 2000 cells by writing or by erasing row by row would not fit; clearing in blue and
  // then writing the one word does.
  EXPECT_LT(withBce.size(), 60u);
}

}  // namespace

namespace {

// Figures for the notes on performance: a designer-like screen (menu bar, framed window with
// shadow, status line) drawn whole, then single changes.
TEST(AnsiWriter, BytesForTypicalScreens) {
  Screen s;
  s.setCursorShape(0x20, 0);
  s.fill(1, 1, 25, 80, 0xB1, 0x17);
  s.fill(1, 1, 1, 80, ' ', 0x70);
  s.write(1, 2, "File  Edit  Screen  Fields  Options  Help", 0x70);
  s.fill(5, 10, 18, 70, ' ', 0x1F);
  for (int c = 10; c <= 70; ++c) {
    s.put(5, c, 0xCD, 0x1E);
    s.put(18, c, 0xCD, 0x1E);
  }
  for (int r = 5; r <= 18; ++r) {
    s.put(r, 10, 0xBA, 0x1E);
    s.put(r, 70, 0xBA, 0x1E);
  }
  for (int r = 6; r <= 19; ++r) s.changeAttr(r, 71, 2, 0x08);
  s.changeAttr(19, 12, 61, 0x08);
  for (int r = 7; r <= 16; ++r)
    s.write(r, 12, "Field " + std::to_string(r) + "  ........  Character 20", 0x1F);
  s.fill(25, 1, 25, 80, ' ', 0x30);
  s.write(25, 2, "F1 Help  F2 Save  F3 Box  Esc Menu", 0x30);

  AnsiWriter w;
  size_t full = w.update(frameOf(s)).size();
  s.put(10, 40, 'X', 0x1F);
  size_t one = w.update(frameOf(s)).size();
  // Another row and other colours than the previous change, so the bytes include both a move and a
  // colour change.
  s.put(2, 2, 'Y', 0x4E);
  size_t other = w.update(frameOf(s)).size();
  size_t none = w.update(frameOf(s)).size();
  std::printf(
      "typical screen: full repaint %zu bytes, one cell %zu, one cell elsewhere in a new colour "
      "%zu, "
      "unchanged %zu\n",
      full, one, other, none);
  EXPECT_EQ(none, 0u);
  EXPECT_LE(one, 20u);  // a move, a colour change and the glyph
  EXPECT_LE(other, 20u);
  // Four bytes per cell for 2000 cells. The shading of the backdrop alone takes three bytes per
  // glyph in UTF-8 and cannot be repeated with REP, so most of the budget goes there.
  EXPECT_LT(full, 8000u);

  Screen blank;
  blank.setCursorShape(0x20, 0);
  // A new writer, so that this is a first frame; the figure is printed and not checked.
  AnsiWriter w2;
  std::printf("blank screen: full repaint %zu bytes\n", w2.update(frameOf(blank)).size());
}

}  // namespace
