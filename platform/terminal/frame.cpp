/*
 * Turns the virtual screen into a grid of terminal cells. The terminal's size first decides
 * between the whole screen, a viewport and a notice; the viewport then picks the first screen row
 * shown, and the later steps count from that row and add the margins. Painting runs in layers, so
 * a later one covers an earlier: screen text, mouse cell, status line, notice.
 */
#include "platform/terminal/frame.h"

#include <algorithm>

#include "platform/screen.h"
#include "platform/terminal/viewport.h"

std::string tooSmallNotice(int needCols, int needRows, int haveCols, int haveRows) {
  return "Please enlarge the terminal to " + std::to_string(needCols) + "x" +
         std::to_string(needRows) + " (it is " + std::to_string(haveCols) + "x" +
         std::to_string(haveRows) + ")";
}

Frame composeFrame(const Screen& screen, const MouseCursorCell& mouse, int termRows, int termCols,
                   Viewport& view, bool centred) {
  Frame f;
  f.rows = std::max(termRows, 0);
  f.cols = std::max(termCols, 0);
  f.cells.assign(static_cast<size_t>(f.rows) * f.cols, FrameCell{});
  // With no cell to paint, the viewport is left as it was and the cursor stays hidden.
  if (f.rows == 0 || f.cols == 0) return f;

  // A screen of 25 lines needs 20 terminal rows, but one of 12 lines needs only 12.
  const int minRows = std::min(screen.lines(), kMinTerminalRows);
  f.tooSmall = termRows < minRows || termCols < Screen::kColumns;
  // The status line: on a spare row below the screen, or on the last row over a viewport.
  const bool statusWanted = !screen.statusLine().empty() && !f.tooSmall;
  const bool statusBelow = statusWanted && f.rows > screen.lines();
  const bool statusOver = statusWanted && f.rows < screen.lines();
  // The notice or the overlaid status line takes the last row, so the viewport must not count it.
  const int viewRows = f.tooSmall || statusOver ? f.rows - 1 : f.rows;
  const bool cursorOn =
      !screen.cursorHidden() && screen.cursorCol() >= 1 && screen.cursorCol() <= screen.columns();
  f.viewTop = view.follow(screen.lines(), viewRows, cursorOn ? screen.cursorRow() : 0,
                          screen.activeTop(), screen.activeBottom());
  const int top = f.viewTop;
  const int showRows = std::min(screen.lines() - top + 1, viewRows);
  const int showCols = std::min(screen.columns(), f.cols);
  if (centred && !f.tooSmall) {
    // The status line below the screen is centred with it.
    f.topMargin = std::max(0, (viewRows - showRows - (statusBelow ? 1 : 0)) / 2);
    f.leftMargin = (f.cols - showCols) / 2;
  }
  const int dr = f.topMargin, dc = f.leftMargin;
  for (int r = 1; r <= showRows; ++r)
    for (int c = 1; c <= showCols; ++c) {
      Cell cell = screen.cell(top + r - 1, c);
      f.at(r + dr, c + dc) = FrameCell{cell.ch, cell.attr};
    }
  const int mouseRow = mouse.row - top + 1;
  if (mouse.shown && mouseRow >= 1 && mouseRow <= showRows && mouse.column >= 1 &&
      mouse.column <= showCols)
    f.at(mouseRow + dr, mouse.column + dc) = FrameCell{mouse.ch, mouse.attr};

  if (statusBelow || statusOver) {
    std::string text = screen.statusLine();
    if (statusOver)
      text += "  View rows " + std::to_string(top) + "-" + std::to_string(top + showRows - 1) +
              " of " + std::to_string(screen.lines());
    // With 25 lines centred in 30 rows, the top margin is (30 - 25 - 1) / 2 = 2 and the status
    // line goes on row 2 + 25 + 1 = 28.
    const int row = statusBelow ? dr + screen.lines() + 1 : f.rows;
    for (int c = 1; c <= showCols; ++c)
      f.at(row, c + dc) = FrameCell{
          static_cast<uint8_t>(c <= static_cast<int>(text.size()) ? text[c - 1] : ' '), 0x70};
  }
  if (f.tooSmall) {
    // For a 25-line screen, 10 rows ask for 20, while 22 rows that are only too narrow ask for the
    // same 22.
    int needRows = std::min(screen.lines(), std::max(termRows, kMinTerminalRows));
    std::string text = tooSmallNotice(Screen::kColumns, needRows, termCols, termRows);
    for (int c = 1; c <= f.cols; ++c)
      f.at(f.rows, c) = FrameCell{
          static_cast<uint8_t>(c <= static_cast<int>(text.size()) ? text[c - 1] : ' '), 0x70};
  }

  f.cursorRow = screen.cursorRow() - top + 1;
  f.cursorCol = screen.cursorCol();
  // Tested before the margins are added, because showRows and showCols count from the first screen
  // cell shown.
  bool cursorShown =
      f.cursorRow >= 1 && f.cursorRow <= showRows && f.cursorCol >= 1 && f.cursorCol <= showCols;
  if (!cursorShown || screen.cursorHidden()) f.cursor = CursorShape::Hidden;
  else f.cursor = screen.cursorTall() ? CursorShape::Block : CursorShape::Underline;
  f.cursorRow += dr;
  f.cursorCol += dc;
  return f;
}
