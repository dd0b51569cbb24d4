#pragma once
// Where the rows or cells the terminal shows reappear, moved, in the next frame: the writer
// then scrolls a region, or deletes or inserts characters, instead of sending them again.
// The costs are rough byte counts of what the writer would send.
#include "platform/terminal/frame.h"

// Bytes to turn `was` into `now` over n cells, cell by cell.
int changeCost(const FrameCell* now, const FrameCell* was, int n);

// A scroll of rows top..bottom by `shift` rows (> 0: the contents move up, the last `shift`
// rows come in as `fill`; < 0: they move down, the first rows come in as `fill`).
struct RowScroll {
  int top = 0, bottom = 0, shift = 0;
  int gain = 0;  // bytes saved, after `overhead`; 0: no scroll pays
};
// `now` and `was` hold rows x cols cells; `overhead` is what setting up a scroll costs.
RowScroll bestRowScroll(const FrameCell* now, const FrameCell* was, int rows, int cols,
                        const FrameCell& fill, int overhead);

// Within one row: delete `count` cells at `col` (the rest moves left, `fill` comes in at the
// right margin) or insert `count` cells of `fill` there (the rest moves right, the last cells
// drop off).
struct CellShift {
  int col = 0, count = 0;
  bool insert = false;
  int gain = 0;  // 0: no shift pays
};
CellShift bestCellShift(const FrameCell* now, const FrameCell* was, int cols, const FrameCell& fill,
                        int overhead);
