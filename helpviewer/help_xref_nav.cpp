/*
 * Moves a selection through the reference list, treating it as a ring in text order. walk takes a
 * stepping function and a test, and the four moves differ in what they pass to it. The up and down
 * moves add a second stage that slides along the row reached. An invalid current index, including
 * 0, selects a starting reference on the page instead.
 */
#include "helpviewer/help_xref_nav.h"

namespace {
int count(const std::vector<HelpXref>& xs) {
  return static_cast<int>(xs.size());
}
const HelpXref& at(const std::vector<HelpXref>& xs, int i) {
  return xs[static_cast<size_t>(i - 1)];
}
bool valid(const std::vector<HelpXref>& xs, int i) {
  return i >= 1 && i <= count(xs);
}
int forward(int i, int n) {
  return i % n + 1;
}
// Adds n before the subtraction so the remainder is never negative: with n = 7, index 1 goes to 7
// and index 2 to 1.
int backward(int i, int n) {
  return (i + n - 2) % n + 1;
}
bool sameRow(const HelpXref& a, const HelpXref& b) {
  return a.page == b.page && a.row == b.row;
}

// Steps from `current` with `step` until `accept` holds; `current` itself when nothing does.
template <class Step, class Accept>
int walk(const std::vector<HelpXref>& xs, int current, Step step, Accept accept) {
  // `current` must be a valid index; the callers check this first.
  const int n = count(xs);
  int i = current;
  for (int k = 0; k < n; ++k) {
    i = step(i, n);
    if (i == current) break;
    if (accept(at(xs, i))) return i;
  }
  return current;
}
}  // namespace

int firstXrefOnPage(const std::vector<HelpXref>& xs, int page) {
  for (int i = 1; i <= count(xs); ++i)
    if (at(xs, i).page == page) return i;
  return 0;
}

int nextXref(const std::vector<HelpXref>& xs, int current, int page) {
  if (!valid(xs, current)) return firstXrefOnPage(xs, page);
  return walk(xs, current, forward, [page](const HelpXref& x) { return x.page == page; });
}

int previousXref(const std::vector<HelpXref>& xs, int current, int page) {
  if (!valid(xs, current)) {
    // With nothing selected, going back starts from the page's last reference.
    for (int i = count(xs); i >= 1; --i)
      if (at(xs, i).page == page) return i;
    return 0;
  }
  return walk(xs, current, backward, [page](const HelpXref& x) { return x.page == page; });
}

int xrefBelow(const std::vector<HelpXref>& xs, int current, int page) {
  if (!valid(xs, current)) return firstXrefOnPage(xs, page);
  const HelpXref old = at(xs, current);
  int j = walk(xs, current, forward,
               [&](const HelpXref& x) { return x.page == page && !sameRow(x, old); });
  if (j == current) return current;
  const HelpXref reached = at(xs, j);
  // Walking forward enters a row at its left end, so the slide goes right until the old column is
  // reached or the row ends. From column 10 to a row with references at 5 and 15, it stops at 15.
  if (reached.column < old.column) {
    while (j + 1 <= count(xs) && sameRow(at(xs, j + 1), reached)) {
      ++j;
      if (at(xs, j).column >= old.column) break;
    }
  }
  return j;
}

int xrefAbove(const std::vector<HelpXref>& xs, int current, int page) {
  if (!valid(xs, current)) return firstXrefOnPage(xs, page);
  const HelpXref old = at(xs, current);
  int j = walk(xs, current, backward,
               [&](const HelpXref& x) { return x.page == page && !sameRow(x, old); });
  if (j == current) return current;
  const HelpXref reached = at(xs, j);
  // Walking backward enters a row at its right end, so this slides left. From column 12 to the
  // same row it passes 15 and stops at 5.
  if (reached.column > old.column) {
    while (j - 1 >= 1 && sameRow(at(xs, j - 1), reached)) {
      --j;
      if (at(xs, j).column <= old.column) break;
    }
  }
  return j;
}
