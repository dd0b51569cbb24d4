#pragma once
// The virtual text screen: 80 columns by 25, 43 or 50 lines (or the terminal's size for a
// program that asks for it) of CP437 character and
// attribute cells, with the hardware cursor. Rows and columns are 1-based.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct Cell {
  uint8_t ch = ' ';
  uint8_t attr = 0x07;
  bool operator==(const Cell&) const = default;
};

class Screen {
 public:
  static constexpr int kColumns = 80;
  // The largest screen a program that fills a big terminal may ask for.
  static constexpr int kMaxLines = 250, kMaxColumns = 400;

  Screen();

  int lines() const { return lines_; }
  int columns() const { return columns_; }
  // 25, 43 or 50 lines of 80 columns (the video modes); other values are refused. The screen
  // is cleared.
  bool setLines(int n);
  // Any size from 80 x 25 up to the largest, for a program whose window follows the terminal
  // (the editor, the help viewer). What stays inside the new size is kept, as a terminal does.
  bool setSize(int lines, int columns = kColumns);

  // The rows that must stay in view when the terminal is shorter than the screen: the active
  // window (the screen kit keeps it). 0, 0 when there is none.
  void setActiveRows(int top, int bottom);
  int activeTop() const { return activeTop_; }
  int activeBottom() const { return activeBottom_; }

  Cell cell(int row, int col) const;  // blank outside the screen
  void put(int row, int col, uint8_t ch, uint8_t attr);
  void putCell(int row, int col, Cell c) { put(row, col, c.ch, c.attr); }
  // Text clipped at the right edge of its row.
  void write(int row, int col, std::string_view text, uint8_t attr);
  std::string read(int row, int col, int count) const;
  void changeAttr(int row, int col, int count, uint8_t attr);
  void fill(int top, int left, int bottom, int right, uint8_t ch, uint8_t attr);
  void clear(uint8_t attr = 0x07) { fill(1, 1, lines_, columns_, ' ', attr); }

  // Whole-screen save and restore (the designer's help key, child programs).
  std::vector<Cell> snapshot() const { return cells_; }
  void restore(const std::vector<Cell>& saved);

  void setCursor(int row, int col);
  int cursorRow() const { return cursorRow_; }
  int cursorCol() const { return cursorCol_; }
  // BIOS cursor shape as start and end scan lines; start bit 5 hides it.
  void setCursorShape(uint8_t start, uint8_t end);
  uint8_t cursorStart() const { return cursorStart_; }
  uint8_t cursorEnd() const { return cursorEnd_; }
  bool cursorHidden() const { return (cursorStart_ & 0x20) != 0 || cursorStart_ > cursorEnd_; }
  // Thin (underline) or tall (block) cursor as a terminal can show it.
  bool cursorTall() const { return !cursorHidden() && cursorEnd_ - cursorStart_ >= 3; }

  // Video mode 3 (colour) or 7 (monochrome), as the BIOS reports it.
  int videoMode() const { return videoMode_; }
  void setVideoMode(int mode) {
    videoMode_ = mode;
    touch();
  }
  bool monochrome() const { return videoMode_ == 7 || videoMode_ == 2; }
  uint8_t border = 0;

  // A line of where-am-I text the program offers (the designer's row:column and screen). The
  // terminal shows it on a row below the screen when it has one, or on its last row while it
  // shows the screen through a viewport, with the rows in view added. Empty: none.
  void setStatusLine(std::string_view text) {
    if (text == statusLine_) return;
    statusLine_ = std::string(text);
    touch();
  }
  const std::string& statusLine() const { return statusLine_; }

  // Rises with every change, so a backend can skip presenting an unchanged screen.
  uint64_t version() const { return version_; }

  // Row text as CP437 bytes, for tests.
  std::string rowText(int row) const { return read(row, 1, columns_); }

 private:
  bool inside(int row, int col) const {
    return row >= 1 && row <= lines_ && col >= 1 && col <= columns_;
  }
  void touch() { ++version_; }

  int lines_ = 25, columns_ = kColumns;
  int activeTop_ = 0, activeBottom_ = 0;
  std::vector<Cell> cells_;
  std::string statusLine_;
  int cursorRow_ = 1, cursorCol_ = 1;
  uint8_t cursorStart_ = 6, cursorEnd_ = 7;
  int videoMode_ = 3;
  uint64_t version_ = 1;
};
