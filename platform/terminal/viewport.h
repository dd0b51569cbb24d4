#pragma once
// Which rows of a screen taller than the terminal are shown. The text cursor and the active
// window (the top window of the screen kit) stay in view; the view moves only when one of
// them would leave it, and then by as few rows as it can. Pure, so tests can drive it.

class Viewport {
 public:
  // The screen row shown on the terminal's first row, for a frame of `shownRows` terminal rows.
  // cursorRow is 0 when the cursor is hidden; activeTop/activeBottom 0 when no window is open.
  int follow(int screenLines, int shownRows, int cursorRow, int activeTop, int activeBottom);
  int top() const { return top_; }
  // Back to the top (a new screen size).
  void reset() { top_ = 1; }

 private:
  int top_ = 1;
};
