/*
 * Paints the help window from the state in Molven. drawHelpWindow draws the frame, which ends with
 * the bottom line, and then the text area. drawHelpPage also fills cellXref, the map from text
 * cells to references that mouse clicks are looked up in. The two thumb functions convert between
 * page numbers and scroll bar rows and are meant to agree, so they share the same geometry.
 */
#include "helpviewer/help_window_draw.h"

#include <algorithm>
#include <string>

namespace {
constexpr uint8_t kTopLeft = 0xD5, kBottomLeft = 0xD4, kTopRight = 0xB8, kBottomRight = 0xBE;
constexpr uint8_t kHorizontal = 0xCD, kVertical = 0xB3;
constexpr uint8_t kArrowUp = 0x18, kArrowDown = 0x19, kThumb = 0xB2, kCornerMark = 0x04;

int firstTextRow(const Molven& m) {
  return m.top + 1;
}
int lastTextRow(const Molven& m) {
  return m.bottom() - 1;
}

uint8_t cellAttr(const Molven& m, const HelpCell& c) {
  switch (c.style) {
    case 1: return m.colours[help_colour::Style1];
    case 2: return m.colours[help_colour::Style2];
    case 3: return m.colours[help_colour::Style3];
    case kXrefStyle:
      // The test for 0 matters: with no selection m.xref is 0, and references past the selectable
      // limit, also 0, would be highlighted.
      return (c.xref != 0 && c.xref == m.xref) ? m.colours[help_colour::SelectedXref]
                                               : m.colours[help_colour::Xref];
    default: return m.colours[help_colour::Text];
  }
}
}  // namespace

// Spreads the pages evenly between the arrows, rounding to the nearest row. With text rows 3 to 18
// the span is 13; of 5 pages, page 1 is at row 4, page 3 at 4 + (26 + 2) / 4 = 11 and page 5 at
// row 17.
int thumbRowForPage(const Molven& m, int page) {
  const int n = m.pageCount();
  const int span = lastTextRow(m) - firstTextRow(m) - 2;  // thumb rows minus one
  if (n <= 1) return firstTextRow(m) + 1;
  return firstTextRow(m) + 1 + ((page - 1) * span + (n - 1) / 2) / (n - 1);
}

int pageForThumbRow(const Molven& m, int row) {
  const int n = m.pageCount();
  const int span = lastTextRow(m) - firstTextRow(m) - 2;
  if (n <= 1) return 1;
  row = std::clamp(row, firstTextRow(m) + 1, lastTextRow(m) - 1);
  // A first estimate by the inverse formula; the loops then correct it against thumbRowForPage. In
  // the same example row 11 gives 1 + (28 + 6) / 13 = 3. Row 5 lies between the thumbs of pages 1
  // and 2 and ends at page 1.
  int page = 1 + ((row - firstTextRow(m) - 1) * (n - 1) + span / 2) / span;
  page = std::clamp(page, 1, n);
  while (page < n && thumbRowForPage(m, page) < row) ++page;
  while (page > 1 && thumbRowForPage(m, page) > row) --page;
  return page;
}

void drawHelpBottomLine(Molven& m) {
  Screen& s = m.platform.screen;
  const int w = m.windowWidth();
  const int left = m.left, right = m.windowRight(), bottom = m.bottom();
  const uint8_t frame = m.colours[help_colour::Frame], hint = m.colours[help_colour::Title];
  s.put(bottom, left, kBottomLeft, frame);
  for (int c = left + 1; c < right; ++c) s.put(bottom, c, kHorizontal, frame);
  s.put(bottom, right, kBottomRight, frame);

  const int pages = m.pageCount();
  // The three marks are five cells long, so they end in the same column.
  if (pages > 1 && w >= 8) {
    std::string mark;
    if (m.page <= 1) mark = std::string("PgDn") + char(kArrowDown);
    else if (m.page >= pages) mark = std::string("PgUp") + char(kArrowUp);
    else mark = std::string("Pg") + char(kArrowUp) + char(kArrowDown) + char(kHorizontal);
    s.write(bottom, left + w - 8, mark, hint);
  }
  // The last hint ends at offset 45. With the scroll bar shown the width must be at least 55,
  // which puts the page mark at offset 47, clear of it.
  const int sb = m.scrollBarShown() ? 5 : 0;
  if (w > 49 + sb) {
    for (int c = 0; c < 27; ++c) s.put(bottom, left + 20 + c, kHorizontal, frame);
    if (!m.indexShowing) {
      s.write(bottom, left + 20, " F1 index ", hint);
      if (m.topic != m.startTopic) s.write(bottom, left + 33, " Alt F1 prev ", hint);
    }
  }
  if (w > 19 + sb) s.write(bottom, left + 4, " Esc to exit ", hint);
}

void drawHelpFrame(Molven& m) {
  Screen& s = m.platform.screen;
  const int left = m.left, right = m.windowRight();
  const int top = m.top, bottom = m.bottom();
  const uint8_t frame = m.colours[help_colour::Frame];
  // With a mouse the corner is a button: clicking it goes back in the history.
  s.put(top, left, m.mouse ? kCornerMark : kTopLeft, frame);
  for (int c = left + 1; c < right; ++c) s.put(top, c, kHorizontal, frame);
  s.put(top, right, kTopRight, frame);
  for (int r = top + 1; r < bottom; ++r) {
    s.put(r, left, kVertical, frame);
    s.put(r, right, kVertical, frame);
  }
  const std::string title = m.indexShowing ? std::string(" Topics ") : m.title;
  const int room = right - left - 1;
  if (!title.empty() && room > 0) {
    std::string shown = title.substr(0, static_cast<size_t>(room));
    // Centres the title: with 58 free columns and 6 characters it starts 26 columns in.
    int col = left + 1 + (room - static_cast<int>(shown.size())) / 2;
    s.write(top, col, shown, m.colours[help_colour::Title]);
  }
  if (m.scrollBarShown()) {
    s.put(firstTextRow(m), right, kArrowUp, frame);
    s.put(lastTextRow(m), right, kArrowDown, frame);
    s.put(thumbRowForPage(m, m.page), right, kThumb, frame);
  }
  drawHelpBottomLine(m);
}

void drawHelpPage(Molven& m) {
  Screen& s = m.platform.screen;
  const int left = m.left, right = m.windowRight();
  const int cols = std::max(0, m.textColumns());
  s.fill(firstTextRow(m), left + 1, lastTextRow(m), right - 1, ' ', m.colours[help_colour::Text]);
  // Row by row, with the same column count that click uses; a different count would make clicks
  // hit the wrong reference.
  m.cellXref.assign(static_cast<size_t>(help_place::Rows * cols), 0);
  const std::vector<HelpCell> cells =
      renderPage(m.text.data(), m.text.size(), m.paged, m.page, help_place::Rows, cols);
  for (const HelpCell& c : cells) {
    s.put(firstTextRow(m) + c.row - 1, left + 1 + c.column, c.ch, cellAttr(m, c));
    m.cellXref[static_cast<size_t>((c.row - 1) * cols + (c.column - 1))] = c.xref;
  }
}

void drawHelpWindow(Molven& m) {
  drawHelpFrame(m);
  drawHelpPage(m);
  m.helpWindowShown = true;
  m.screenUsed = true;
}
