#include "platform/terminal/frame.h"

#include <algorithm>

#include "platform/screen.h"

std::string tooSmallNotice(int needCols, int needRows, int haveCols, int haveRows) {
  return "Please enlarge the terminal to " + std::to_string(needCols) + "x" + std::to_string(needRows) +
         " (it is " + std::to_string(haveCols) + "x" + std::to_string(haveRows) + ")";
}

Frame composeFrame(const Screen& screen, const MouseCursorCell& mouse, int termRows, int termCols) {
  Frame f;
  f.rows = std::max(termRows, 0);
  f.cols = std::max(termCols, 0);
  f.cells.assign(static_cast<size_t>(f.rows) * f.cols, FrameCell{});
  if (f.rows == 0 || f.cols == 0) return f;

  f.tooSmall = termRows < screen.lines() || termCols < screen.columns();
  int showRows = std::min(screen.lines(), f.tooSmall ? f.rows - 1 : f.rows);
  int showCols = std::min(screen.columns(), f.cols);
  for (int r = 1; r <= showRows; ++r)
    for (int c = 1; c <= showCols; ++c) {
      Cell cell = screen.cell(r, c);
      f.at(r, c) = FrameCell{cell.ch, cell.attr};
    }
  if (mouse.shown && mouse.row >= 1 && mouse.row <= showRows && mouse.column >= 1 && mouse.column <= showCols)
    f.at(mouse.row, mouse.column) = FrameCell{mouse.ch, mouse.attr};

  if (f.tooSmall) {
    std::string text = tooSmallNotice(screen.columns(), screen.lines(), termCols, termRows);
    for (int c = 1; c <= f.cols; ++c)
      f.at(f.rows, c) = FrameCell{static_cast<uint8_t>(c <= static_cast<int>(text.size()) ? text[c - 1] : ' '), 0x70};
  }

  f.cursorRow = screen.cursorRow();
  f.cursorCol = screen.cursorCol();
  bool cursorShown = f.cursorRow >= 1 && f.cursorRow <= showRows && f.cursorCol >= 1 && f.cursorCol <= showCols;
  if (!cursorShown || screen.cursorHidden()) f.cursor = CursorShape::Hidden;
  else f.cursor = screen.cursorTall() ? CursorShape::Block : CursorShape::Underline;
  return f;
}
