#include "platform/terminal/row_shifts.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

bool isBlank(uint8_t ch) {
  return ch == ' ' || ch == 0;
}

// What the writer would send for n cells that hold old(c) and should show now[c]: a move to
// the first change (CR LF from the row before when it is the first cell, else a cursor
// position), a move or the cells themselves over a gap, a blank end of the row erased.
template <class Old>
int costOf(const FrameCell* now, Old old, int n) {
  if (n <= 0) return 0;
  int tail = n;
  while (tail > 0 && isBlank(now[tail - 1].ch) && now[tail - 1] == now[n - 1]) --tail;
  int cost = 0, last = -1, tailChanges = 0;
  for (int c = 0; c < n; ++c) {
    if (now[c] == old(c)) continue;
    if (c >= tail) {
      ++tailChanges;
      continue;
    }
    if (last < 0) cost += c == 0 ? 2 : 6;
    else cost += std::min(c - last - 1, 4);
    ++cost;
    last = c;
  }
  if (tailChanges > 0) cost += tailChanges <= 3 ? tailChanges + 4 : 7;
  return cost;
}

int fillCost(const FrameCell* now, const FrameCell& fill, int n) {
  return costOf(
      now, [&fill](int) -> const FrameCell& { return fill; }, n);
}

// Longest shift tried within a row: typing and deleting move a few cells at a time.
constexpr int kMaxCellShift = 16;

}  // namespace

int changeCost(const FrameCell* now, const FrameCell* was, int n) {
  return costOf(
      now, [was](int c) -> const FrameCell& { return was[c]; }, n);
}

RowScroll bestRowScroll(const FrameCell* now, const FrameCell* was, int rows, int cols,
                        const FrameCell& fill, int overhead) {
  RowScroll best;
  if (rows < 2 || cols < 1) return best;
  auto row = [cols](const FrameCell* base, int r) {
    return base + static_cast<size_t>(r - 1) * cols;
  };
  std::vector<int> inPlace(static_cast<size_t>(rows) + 1), fillGain(static_cast<size_t>(rows) + 1);
  bool anyChange = false;
  for (int r = 1; r <= rows; ++r) {
    inPlace[r] = changeCost(row(now, r), row(was, r), cols);
    fillGain[r] = inPlace[r] - fillCost(row(now, r), fill, cols);
    anyChange = anyChange || inPlace[r] != 0;
  }
  if (!anyChange) return best;
  // Prefix sums: fills[r] over rows 1..r coming in as fill; moves[r] over rows coming from k away.
  std::vector<int> fills(static_cast<size_t>(rows) + 1), moves(static_cast<size_t>(rows) + 1);
  for (int r = 1; r <= rows; ++r) fills[r] = fills[r - 1] + fillGain[r];

  // Only shifts under which some row reappears whole are worth pricing: that keeps the work
  // near rows x cols for tall terminals.
  auto hashOf = [cols](const FrameCell* cells) {
    uint64_t h = 1469598103934665603ull;
    for (int c = 0; c < cols; ++c)
      h = (h ^ (static_cast<uint64_t>(cells[c].ch) | static_cast<uint64_t>(cells[c].attr) << 8)) *
          1099511628211ull;
    return h;
  };
  std::vector<uint64_t> nowHash(static_cast<size_t>(rows) + 1),
      wasHash(static_cast<size_t>(rows) + 1);
  for (int r = 1; r <= rows; ++r) {
    nowHash[r] = hashOf(row(now, r));
    wasHash[r] = hashOf(row(was, r));
  }
  auto someRowMoved = [&](int k) {
    for (int r = 1; r <= rows; ++r) {
      if (inPlace[r] == 0) continue;
      if (r + k <= rows && nowHash[r] == wasHash[r + k]) return true;
      if (r - k >= 1 && nowHash[r] == wasHash[r - k]) return true;
    }
    return false;
  };

  for (int k = 1; k < rows; ++k) {
    if (!someRowMoved(k)) continue;
    // Up by k: row r shows what row r + k showed; a region top..bottom moves rows top..bottom-k.
    moves[0] = 0;
    for (int r = 1; r <= rows - k; ++r)
      moves[r] = moves[r - 1] + inPlace[r] - changeCost(row(now, r), row(was, r + k), cols);
    int lowest = 0, lowestAt = 0;  // the smallest moves[top - 1] so far
    for (int bottom = k + 1; bottom <= rows; ++bottom) {
      const int last = bottom - k;
      if (last - 1 >= 1 && moves[last - 1] < lowest) {
        lowest = moves[last - 1];
        lowestAt = last - 1;
      }
      int gain = moves[last] - lowest + fills[bottom] - fills[last] - overhead;
      if (gain > best.gain) best = RowScroll{lowestAt + 1, bottom, k, gain};
    }
    // Down by k: row r shows what row r - k showed; a region top..bottom fills rows top..top+k-1.
    moves[k] = 0;
    for (int r = k + 1; r <= rows; ++r)
      moves[r] = moves[r - 1] + inPlace[r] - changeCost(row(now, r), row(was, r - k), cols);
    int highest = moves[rows], highestAt = rows;  // the largest moves[bottom] for bottom >= top + k
    for (int top = rows - k; top >= 1; --top) {
      const int firstMoved = top + k;
      if (moves[firstMoved] > highest) {
        highest = moves[firstMoved];
        highestAt = firstMoved;
      }
      int gain =
          fills[firstMoved - 1] - fills[top - 1] + highest - moves[firstMoved - 1] - overhead;
      if (gain > best.gain) best = RowScroll{top, highestAt, -k, gain};
    }
  }
  return best;
}

CellShift bestCellShift(const FrameCell* now, const FrameCell* was, int cols, const FrameCell& fill,
                        int overhead) {
  CellShift best;
  int first = 0;
  while (first < cols && now[first] == was[first]) ++first;
  if (first == cols) return best;
  int last = cols - 1;
  while (now[last] == was[last]) --last;
  if (last - first < 3) return best;  // a few cells are cheaper written
  const int inPlace = changeCost(now + first, was + first, cols - first);
  const int room = cols - first;
  for (int d = 1; d <= std::min(kMaxCellShift, room - 1); ++d) {
    int deleted =
        changeCost(now + first, was + first + d, room - d) + fillCost(now + cols - d, fill, d);
    int inserted =
        fillCost(now + first, fill, d) + changeCost(now + first + d, was + first, room - d);
    for (bool insert : {false, true}) {
      int gain = inPlace - (insert ? inserted : deleted) - overhead;
      if (gain > best.gain) best = CellShift{first + 1, d, insert, gain};
    }
  }
  return best;
}
