/*
 * Works out where each memo of a screen is edited. memoWindows collects the placed memo fields,
 * sorts them by position and builds one map of occupied cells; memoWindow then grows a rectangle
 * from each data area, first right along its top row, then down. A window that fits is marked in
 * the map before the next memo is tried, so the upper or left memo gets contested room first.
 */
#include "designer/memo_window.h"

#include <algorithm>
#include <vector>

#include "designer/field_kinds.h"

namespace {

constexpr int kMemoRows = 8;  // the tallest a memo window grows

// Positions count from 1, so a smaller left or top means the item is not on the canvas.
bool placed(const LayoutItem& item) {
  return item.left >= 1 && item.top >= 1;
}

// The cells of one screen that hold something: boxes' frames, titles, options, prompts and
// data areas. A memo's window grows only over cells that are free.
class Occupied {
 public:
  // Boxes mark their frame and not their inside, so a memo within a box can grow up to the frame.
  Occupied(const Layout& L, int s, int lines)
      : lines_(lines), cells_(static_cast<size_t>(lines) * 80, false) {
    for (int i = 1; i <= L.boxCount && i <= kMaxBoxes; ++i) {
      const LayoutBox& b = L.boxes[i];
      if (b.screen != s || b.left < 1 || b.top < 1) continue;
      for (int c = b.left; c <= b.right; ++c) mark(b.top, c), mark(b.bottom, c);
      for (int r = b.top; r <= b.bottom; ++r) mark(r, b.left), mark(r, b.right);
    }
    for (int i = 1; i <= L.titleCount && i <= kMaxTitles; ++i) {
      const LayoutTitle& t = L.titles[i];
      if (t.screen != s || t.row < 1 || t.left < 1) continue;
      // A text of 10 characters at column 5 ends at 14. Without text this gives left - 1, and the
      // stored right edge decides.
      int right = t.left + static_cast<int>(t.text ? t.text->length() : 0) - 1;
      for (int c = t.left; c <= std::max<int>(right, t.right); ++c) mark(t.row, c);
    }
    for (int f = 1; f <= L.fieldCount && f <= kMaxFields; ++f) {
      if (L.fields[f].screen != s) continue;
      for (int item : {Layout::dataItem(f), Layout::promptItem(f)}) {
        const LayoutItem& it = L.items[item];
        if (!placed(it)) continue;
        for (int r = it.top; r <= it.bottom; ++r)
          for (int c = it.left; c <= it.right; ++c) mark(r, c);
      }
    }
  }
  void mark(int row, int col) {
    if (row >= 1 && row <= lines_ && col >= 1 && col <= 80) cells_[index(row, col)] = true;
  }
  void clear(int row, int left, int right) {
    for (int c = left; c <= right; ++c)
      if (row >= 1 && row <= lines_ && c >= 1 && c <= 80) cells_[index(row, c)] = false;
  }
  // Cells beyond the canvas count as taken, which stops the growth at the edges.
  bool freeRun(int row, int left, int right) const {
    if (row < 1 || row > lines_) return false;
    for (int c = left; c <= right; ++c)
      if (c < 1 || c > 80 || cells_[index(row, c)]) return false;
    return true;
  }
  int lines() const { return lines_; }

 private:
  size_t index(int row, int col) const {
    return static_cast<size_t>(row - 1) * 80 + static_cast<size_t>(col - 1);
  }
  int lines_;
  std::vector<bool> cells_;
};

MemoWindow memoWindow(const Layout& L, int f, const Occupied& busy) {
  const LayoutItem& data = L.items[Layout::dataItem(f)];
  // The memo's own data area is marked as occupied, so its top row is freed in a copy, leaving the
  // shared map unchanged.
  Occupied free = busy;
  free.clear(data.top, data.left, data.right);
  int right = data.right;
  while (right < 80 && free.freeRun(data.top, right + 1, right + 1)) ++right;
  // The width is already fixed, so one taken cell below stops the growth down. With the top at row
  // 5, the window ends at row 12 at the latest.
  int bottom = data.top;
  while (bottom < free.lines() && bottom - data.top + 1 < kMemoRows &&
         free.freeRun(bottom + 1, data.left, right))
    ++bottom;
  // Three columns and three rows are the least that hold a frame with one cell inside.
  if (right - data.left >= 2 && bottom - data.top >= 2)
    return {data.top, data.left, bottom, right, true};
  // On 25 lines the fallback covers rows 17 to 25 at full width.
  const int lines = busy.lines();
  return {std::max(1, lines - kMemoRows), 1, lines, 80, false};
}

}  // namespace

std::map<int, MemoWindow> memoWindows(const Designer& d, int s) {
  const Layout& L = d.layout;
  std::vector<int> memos;
  for (int f = 1; f <= L.fieldCount && f <= kMaxFields; ++f)
    if (L.fields[f].screen == s && isMemoKind(L.fields[f].type) &&
        placed(L.items[Layout::dataItem(f)]))
      memos.push_back(f);
  std::stable_sort(memos.begin(), memos.end(), [&](int a, int b) {
    const LayoutItem& x = L.items[Layout::dataItem(a)];
    const LayoutItem& y = L.items[Layout::dataItem(b)];
    return x.top != y.top ? x.top < y.top : x.left < y.left;
  });
  Occupied busy(L, s, d.display.screenLines);
  std::map<int, MemoWindow> out;
  for (int f : memos) {
    // A fallback window is not marked, so it takes no room from the memos after it.
    const MemoWindow w = memoWindow(L, f, busy);
    out.emplace(f, w);
    // The next memo's window does not grow over this one.
    if (w.inPlace)
      for (int r = w.top; r <= w.bottom; ++r)
        for (int col = w.left; col <= w.right; ++col) busy.mark(r, col);
  }
  return out;
}
