#pragma once
// Turns frames into ANSI bytes, sending only what changed since the last frame: an unchanged
// frame costs nothing, one changed cell a cursor move, maybe a colour, and its glyph. Where the
// terminal offers them, trailing blanks are erased, runs are erased or (ASCII ones) repeated, rows that moved
// up or down are scrolled, cells that moved along a row are deleted or inserted, the cursor is
// saved and restored around changes elsewhere, and blanks take the colour already set when
// only the foreground differs. A scroll region may stay set after a frame (the terminal's
// restore sequence resets it). Pure: bytes come back as a string for the backend to write.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/terminal/frame.h"

struct WriterCaps {
  enum class Colours : uint8_t { Mono, Eight, Sixteen };
  Colours colours = Colours::Sixteen;
  bool utf8 = true;                      // else CP437 glyphs are drawn as ASCII stand-ins
  bool brightBackgroundByBlink = false;  // Linux console: blink shows as a bright background
  bool cursorShapes = true;              // DECSCUSR understood
  std::string showCursor = "\x1b[?25h";
  std::string hideCursor = "\x1b[?25l";
  // Without DECSCUSR: terminfo's cvvis (block) and cnorm (underline), when it has them.
  std::string blockCursor, underlineCursor;
  // What the terminfo entry offers beyond cursor moves (each in its ECMA-48 form).
  bool eraseLine = true;          // el: CSI K
  bool eraseChars = true;         // ech: CSI n X
  bool repeatChar = true;         // rep: CSI n b (used for printable ASCII only)
  bool scrollRegion = true;       // csr: CSI t;b r, then LF / ESC M scroll inside it
  bool scrollBy = true;           // indn, rin: CSI n S, CSI n T
  bool backgroundErase = true;    // bce: erasing fills with the current background
  bool insertDeleteChars = true;  // ich, dch: CSI n @, CSI n P
  bool insertDeleteLines = true;  // il, dl: CSI n L, CSI n M
  bool saveCursor = true;         // sc, rc: ESC 7, ESC 8 (position and colours)
};

class AnsiWriter {
 public:
  explicit AnsiWriter(WriterCaps caps = {}) : caps_(std::move(caps)) {}

  // The bytes that bring the terminal from the last frame to this one. The first frame, a
  // new size, or a frame after forget() clears the terminal and draws everything.
  std::string update(const Frame& frame);
  // The terminal's contents are unknown (a child program ran, the terminal was resized).
  void forget();

 private:
  struct Sgr {
    int8_t fg = -1, bg = -1;  // 0-15 BIOS colour, -1 terminal default
    bool bold = false, blink = false, reverse = false, underline = false;
    bool operator==(const Sgr&) const = default;
  };
  Sgr sgrFor(uint16_t attr) const;
  // The colours set now would show this cell as it should look (a blank needs only its background).
  bool looksRightNow(const FrameCell& cell) const;
  bool erasable(const FrameCell& cell) const;  // an erase in cell's colours gives the cell
  void setSgr(std::string& out, const Sgr& want);
  void setSgrFor(std::string& out, const FrameCell& cell);
  void moveTo(std::string& out, int row, int col, const Frame& frame);
  void putCell(std::string& out, const FrameCell& cell);
  void appendGlyph(std::string& out, uint8_t ch) const;
  size_t glyphBytes(uint8_t ch) const;
  bool repeatable(uint8_t ch) const;    // REP may repeat its glyph
  bool widthCertain(uint8_t ch) const;  // every terminal draws its glyph one cell wide
  void writeRow(std::string& out, const Frame& frame, int row);
  void writeChanges(std::string& out, const Frame& frame, int row);
  void scrollMovedRows(std::string& out, const Frame& frame);
  void shiftMovedCells(std::string& out, const Frame& frame, int row);
  // The blank the most cells of the frame show, which scrolls and erases bring in; a blank in
  // the terminal's own colours where it cannot erase in others.
  FrameCell commonBlank(const Frame& frame) const;
  void clearScreen(std::string& out, const Frame& frame);
  int firstRowToDraw(const Frame& frame) const;
  void drawRows(std::string& out, const Frame& frame);
  // The cursor's row first, the cursor put in place and saved, the other rows, the cursor back.
  void drawRowsAroundSavedCursor(std::string& out, const Frame& frame);
  bool rowChanged(const Frame& frame, int row);
  void setCursorLook(std::string& out, const Frame& frame);

  struct State {
    std::vector<FrameCell> shadow;
    Sgr sgr;
    bool sgrKnown;
    int row, col;
  };
  State state() const { return State{shadow_, sgr_, sgrKnown_, row_, col_}; }
  void setState(State s);
  FrameCell& shadow(int row, int col) {
    return shadow_[static_cast<size_t>(row - 1) * cols_ + (col - 1)];
  }

  WriterCaps caps_;
  int rows_ = 0, cols_ = 0;
  bool full_ = true;
  std::vector<FrameCell> shadow_;
  Sgr sgr_;
  bool sgrKnown_ = false;
  int row_ = 0, col_ = 0;  // terminal cursor; 0 when unknown
  // The scroll region left set between frames (a later scroll with the same bottom needs no
  // new one); 0 when unknown. Moves that LF, CUU or CUD across its edges are avoided.
  int regionTop_ = 0, regionBottom_ = 0;
  int visible_ = -1;  // -1 unknown
  int shape_ = -1;    // CursorShape of the last shown cursor, -1 unknown
};
