#pragma once
// What the terminal should show: the virtual screen clipped to the terminal's size, the
// software mouse cursor drawn over it, and a notice when the terminal is too small.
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
  std::vector<FrameCell> cells;  // rows x cols
  int cursorRow = 1, cursorCol = 1;  // 1-based terminal position
  CursorShape cursor = CursorShape::Hidden;
  bool tooSmall = false;

  const FrameCell& at(int row, int col) const { return cells[static_cast<size_t>(row - 1) * cols + (col - 1)]; }
  FrameCell& at(int row, int col) { return cells[static_cast<size_t>(row - 1) * cols + (col - 1)]; }
};

// The notice shown on the last row of a terminal smaller than the screen.
std::string tooSmallNotice(int needCols, int needRows, int haveCols, int haveRows);

Frame composeFrame(const Screen& screen, const MouseCursorCell& mouse, int termRows, int termCols);
