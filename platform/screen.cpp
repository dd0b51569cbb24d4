/*
 * Holds a text screen as one row-by-row array of cells and changes it through 1-based drawing
 * calls. Cells off the screen are skipped or read as blank, so callers may draw past an edge.
 * Changes end in touch(), which raises the version. Most calls first compare with what is held, so
 * a repeat that alters nothing leaves the version alone; setLines and restore raise it on each
 * accepted call.
 */
#include "platform/screen.h"

#include <algorithm>

Screen::Screen() : cells_(static_cast<size_t>(lines_) * columns_) {}

bool Screen::setLines(int n) {
  if (n != 25 && n != 43 && n != 50) return false;
  lines_ = n;
  columns_ = kColumns;
  cells_.assign(static_cast<size_t>(lines_) * columns_, Cell{});
  cursorRow_ = std::min(cursorRow_, lines_);
  cursorCol_ = std::min(cursorCol_, columns_);
  activeTop_ = activeBottom_ = 0;
  touch();
  return true;
}

bool Screen::setSize(int lines, int columns) {
  if (lines < 25 || lines > kMaxLines || columns < kColumns || columns > kMaxColumns) return false;
  if (lines == lines_ && columns == columns_) return true;
  std::vector<Cell> cells(static_cast<size_t>(lines) * columns);
  for (int r = 1; r <= std::min(lines, lines_); ++r)
    for (int c = 1; c <= std::min(columns, columns_); ++c)
      cells[static_cast<size_t>(r - 1) * columns + (c - 1)] = cell(r, c);
  // The copy above reads through cell(), which indexes by the old lines_ and columns_, so the
  // members change only after it.
  cells_ = std::move(cells);
  lines_ = lines;
  columns_ = columns;
  cursorRow_ = std::min(cursorRow_, lines_);
  cursorCol_ = std::min(cursorCol_, columns_);
  activeTop_ = std::min(activeTop_, lines_);
  activeBottom_ = std::min(activeBottom_, lines_);
  touch();
  return true;
}

void Screen::setActiveRows(int top, int bottom) {
  // Normalised before the comparison, so repeating an invalid range such as 5 to 3 matches the
  // stored 0, 0 and raises nothing.
  if (top > bottom || top < 1) top = bottom = 0;
  if (top == activeTop_ && bottom == activeBottom_) return;
  activeTop_ = top;
  activeBottom_ = bottom;
  touch();
}

Cell Screen::cell(int row, int col) const {
  if (!inside(row, col)) return Cell{};
  return cells_[static_cast<size_t>(row - 1) * columns_ + (col - 1)];
}

void Screen::put(int row, int col, uint8_t ch, uint8_t attr) {
  if (!inside(row, col)) return;
  Cell& c = cells_[static_cast<size_t>(row - 1) * columns_ + (col - 1)];
  if (c.ch == ch && c.attr == attr) return;
  c = Cell{ch, attr};
  touch();
}

void Screen::write(int row, int col, std::string_view text, uint8_t attr) {
  // Clipped once, then cell by cell without the per-cell checks (a preview page is mostly
  // writes of short texts).
  if (row < 1 || row > lines_ || text.empty()) return;
  // Byte i lands in column col + i. On 80 columns, col -2 skips bytes 0 to 2 and puts byte 3 in
  // column 1; col 78 stops after three bytes; col 81 makes last 0, so nothing is drawn.
  int first = 0;
  if (col < 1) first = 1 - col;
  const int last = std::min<int>(static_cast<int>(text.size()), columns_ - col + 1);
  Cell* cells = &cells_[static_cast<size_t>(row - 1) * columns_];
  bool changed = false;
  for (int i = first; i < last; ++i) {
    Cell& c = cells[col - 1 + i];
    const uint8_t ch = static_cast<uint8_t>(text[static_cast<size_t>(i)]);
    if (c.ch == ch && c.attr == attr) continue;
    c = Cell{ch, attr};
    changed = true;
  }
  if (changed) touch();
}

std::string Screen::read(int row, int col, int count) const {
  std::string out;
  for (int i = 0; i < count; ++i) {
    if (!inside(row, col + i)) break;
    out.push_back(static_cast<char>(cell(row, col + i).ch));
  }
  return out;
}

void Screen::changeAttr(int row, int col, int count, uint8_t attr) {
  for (int i = 0; i < count; ++i) {
    // A start left of column 1 ends the loop at once and changes nothing, unlike write(), which
    // skips ahead to column 1.
    if (!inside(row, col + i)) break;
    put(row, col + i, cell(row, col + i).ch, attr);
  }
}

void Screen::fill(int top, int left, int bottom, int right, uint8_t ch, uint8_t attr) {
  // Clipped once, then cell by cell without the per-cell checks: clearing and painting
  // whole windows is most of what a headless run does.
  top = std::max(top, 1);
  left = std::max(left, 1);
  // A rectangle wholly outside ends up reversed, for example rows 26 to 25, and the loops do not
  // run.
  bottom = std::min(bottom, lines_);
  right = std::min(right, columns_);
  const Cell wanted{ch, attr};
  bool changed = false;
  for (int r = top; r <= bottom; ++r) {
    Cell* row = &cells_[static_cast<size_t>(r - 1) * columns_];
    for (int c = left; c <= right; ++c) {
      if (row[c - 1] == wanted) continue;
      row[c - 1] = wanted;
      changed = true;
    }
  }
  if (changed) touch();
}

void Screen::restore(const std::vector<Cell>& saved) {
  // A snapshot with another cell count is dropped whole and the screen stays as it is.
  if (saved.size() != cells_.size()) return;
  cells_ = saved;
  touch();
}

void Screen::setCursor(int row, int col) {
  if (row == cursorRow_ && col == cursorCol_) return;
  cursorRow_ = row;
  cursorCol_ = col;
  touch();
}

void Screen::setCursorShape(uint8_t start, uint8_t end) {
  if (start == cursorStart_ && end == cursorEnd_) return;
  cursorStart_ = start;
  cursorEnd_ = end;
  touch();
}
