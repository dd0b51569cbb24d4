#pragma once
// What the terminal should show: the virtual screen through a viewport of the terminal's size,
// the software mouse cursor drawn over it, and a notice when the terminal is too small even
// for a viewport.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/backend.h"

class Screen;

struct FrameCell {
  uint8_t ch = ' ';
  uint16_t attr = kOutside;  // BIOS attribute, or kOutside for terminal cells beyond the screen
  static constexpr uint16_t kOutside = 0x100;
  bool operator==(const FrameCell&) const = default;
};

enum class CursorShape : uint8_t { Hidden, Underline, Block };

struct Frame {
  int rows = 0, cols = 0;
  std::vector<FrameCell> cells;      // rows x cols
  int cursorRow = 1, cursorCol = 1;  // 1-based terminal position
  CursorShape cursor = CursorShape::Hidden;
  bool tooSmall = false;
  int viewTop = 1;  // the screen row on the terminal's first row
  // Terminal rows and columns before the screen's first, when it is centred in a larger terminal.
  int topMargin = 0, leftMargin = 0;

  const FrameCell& at(int row, int col) const {
    return cells[static_cast<size_t>(row - 1) * cols + (col - 1)];
  }
  FrameCell& at(int row, int col) { return cells[static_cast<size_t>(row - 1) * cols + (col - 1)]; }
};

class Viewport;

// Below this many rows (or 80 columns) a viewport cannot work: the last row asks for more.
constexpr int kMinTerminalRows = 20;

// The notice shown on the last row of a terminal too small for the screen.
std::string tooSmallNotice(int needCols, int needRows, int haveCols, int haveRows);

// The frame for a terminal of termRows x termCols; the viewport follows the cursor and the
// screen's active rows. With `centred`, a screen smaller than the terminal stands in its
// middle.
Frame composeFrame(const Screen& screen, const MouseCursorCell& mouse, int termRows, int termCols,
                   Viewport& view, bool centred = false);
