/*
 * Runs the topic index as a modal pick list over the screen and gives back the chosen topic, or
 * none when the user leaves it. The loop brings selection and scroll position into range, draws,
 * waits for one command and applies it. Handlers may push both out of range, as the next pass
 * corrects them before use. Both positions live in Molven, not in the loop.
 */
#include "helpviewer/help_index_list.h"

#include <algorithm>
#include <string>

#include "helpviewer/help_key_tables.h"
#include "platform/keys.h"

namespace {
constexpr uint8_t kTopLeft = 0xD5, kBottomLeft = 0xD4, kTopRight = 0xB8, kBottomRight = 0xBE;
constexpr uint8_t kHorizontal = 0xCD, kVertical = 0xB3;
constexpr uint8_t kArrowUp = 0x18, kArrowDown = 0x19, kThumb = 0xB2;

// The edges are the frame's own cells, so top 5 and bottom 22 leave 16 rows for items.
struct ListBox {
  int left, top, right, bottom;
  int rows() const { return bottom - top - 1; }
};

// A NameSize of 21 with left 5 puts the right edge at 28. The 22 columns inside take the leading
// blank and a name of at most 20 characters, since a slot spends one byte on the length. At least
// one inner column remains on a narrow screen.
ListBox indexBox(const Molven& m) {
  const int right = std::min(m.platform.screen.columns(), m.left + m.file.header().nameSize + 2);
  return ListBox{m.left, m.top, std::max(right, m.left + 2), m.bottom()};
}

// Maps item 1 to the row below the up arrow and the last item to the row above the down arrow,
// rounding to the nearest. With top 5, 16 rows and item 20 of 40: (19 * 13 + 19) / 39 = 6, so row
// 13. A single item would divide by zero and returns early.
int thumbRow(const ListBox& b, int current, int count) {
  const int span = b.rows() - 3;
  if (count <= 1 || span <= 0) return b.top + 2;
  return b.top + 2 + ((current - 1) * span + (count - 1) / 2) / (count - 1);
}

void drawList(Molven& m, const ListBox& b, int count) {
  Screen& s = m.platform.screen;
  const uint8_t frame = m.colours[help_colour::Frame];
  s.put(b.top, b.left, kTopLeft, frame);
  s.put(b.top, b.right, kTopRight, frame);
  s.put(b.bottom, b.left, kBottomLeft, frame);
  s.put(b.bottom, b.right, kBottomRight, frame);
  for (int c = b.left + 1; c < b.right; ++c) {
    s.put(b.top, c, kHorizontal, frame);
    s.put(b.bottom, c, kHorizontal, frame);
  }
  for (int r = b.top + 1; r < b.bottom; ++r) {
    s.put(r, b.left, kVertical, frame);
    s.put(r, b.right, kVertical, frame);
  }
  const std::string title = " Topics ";
  const int room = b.right - b.left - 1;
  if (room > 0) {
    std::string shown = title.substr(0, static_cast<size_t>(room));
    s.write(b.top, b.left + 1 + (room - static_cast<int>(shown.size())) / 2, shown,
            m.colours[help_colour::Title]);
  }
  const int width = b.right - b.left - 1;
  for (int r = 0; r < b.rows(); ++r) {
    const int item = m.indexTop + r;
    const uint8_t attr = item == m.indexCurrent ? m.colours[help_colour::SelectedXref]
                                                : m.colours[help_colour::Text];
    // Blanks the full row first, so a short name leaves no rest of a longer one and rows past the
    // last item are empty.
    s.fill(b.top + 1 + r, b.left + 1, b.top + 1 + r, b.right - 1, ' ', attr);
    if (item <= count) {
      std::string text = " " + m.file.indexName(m.file.indexTopic(item));
      s.write(b.top + 1 + r, b.left + 1, text.substr(0, static_cast<size_t>(std::max(0, width))),
              attr);
    }
  }
  if (count > b.rows()) {
    s.put(b.top + 1, b.right, kArrowUp, frame);
    s.put(b.bottom - 1, b.right, kArrowDown, frame);
    s.put(thumbRow(b, m.indexCurrent, count), b.right, kThumb, frame);
  }
}

// Needs count >= 1, or the clamp has no valid range. The selection is fixed first because the top
// follows it; the last clamp keeps the final page full. With 40 items and 16 rows, a page down
// from item 30, top 20 gives 46 and 36, corrected to 40 and 25.
void keepVisible(Molven& m, const ListBox& b, int count) {
  m.indexCurrent = std::clamp(m.indexCurrent, 1, count);
  const int rows = std::max(1, b.rows());
  if (m.indexTop > m.indexCurrent) m.indexTop = m.indexCurrent;
  if (m.indexCurrent >= m.indexTop + rows) m.indexTop = m.indexCurrent - rows + 1;
  m.indexTop = std::clamp(m.indexTop, 1, std::max(1, count - rows + 1));
}
}  // namespace

IndexChoice runTopicIndex(Molven& m) {
  const int count = m.file.indexCount();
  if (count <= 0 || !m.file.indexLoaded()) return {};
  Screen& s = m.platform.screen;
  ListBox b = indexBox(m);
  std::vector<Cell> under = s.snapshot();
  m.screenUsed = true;
  if (m.mouse) m.platform.mouse.setWindow(b.left, b.top, b.right, b.bottom);
  // After a resize the screen below the list is drawn anew: the list goes over it again.
  m.redrawOver = [&] {
    b = indexBox(m);
    // Must come before drawList, or the list itself would be restored on leaving.
    under = s.snapshot();
    keepVisible(m, b, count);
    drawList(m, b, count);
    if (m.mouse) m.platform.mouse.setWindow(b.left, b.top, b.right, b.bottom);
  };

  IndexChoice result;
  bool done = false;
  while (!done) {
    keepVisible(m, b, count);
    drawList(m, b, count);
    uint16_t last = 0;
    const uint8_t cmd = ReadCommand(
        m.indexKeys, [&m] { return m.readKey(); }, last);
    // Taken after the wait, because redrawOver may have replaced the box meanwhile.
    const int rows = b.rows();
    switch (cmd) {
      case help_cmd::XrefUp:
      case help_cmd::XrefLeft: m.indexCurrent = std::max(1, m.indexCurrent - 1); break;
      case help_cmd::XrefDown:
      case help_cmd::XrefRight: m.indexCurrent = std::min(count, m.indexCurrent + 1); break;
      case help_cmd::PageUp:
        // Selection and top move together, so the selected row stays put on the page where the
        // range allows.
        m.indexCurrent -= rows;
        m.indexTop -= rows;
        break;
      case help_cmd::PageDown:
        m.indexCurrent += rows;
        m.indexTop += rows;
        break;
      case help_cmd::FirstPage: m.indexCurrent = 1; break;
      case help_cmd::LastPage: m.indexCurrent = count; break;
      case help_cmd::Follow:
        result = IndexChoice{true, m.file.indexTopic(m.indexCurrent)};
        done = true;
        break;
      case help_cmd::Escape: done = true; break;
      case help_cmd::Click: {
        const int col = m.platform.mouse.column(), row = m.platform.mouse.row();
        if (row > b.top && row < b.bottom && col > b.left && col < b.right) {
          const int item = m.indexTop + (row - b.top - 1);
          if (item <= count) {
            m.indexCurrent = item;
            result = IndexChoice{true, m.file.indexTopic(item)};
            done = true;
          }
        } else if (col == b.right && count > rows && row > b.top && row < b.bottom) {
          if (row == b.top + 1) {
            m.indexCurrent = std::max(1, m.indexCurrent - 1);
          } else if (row == b.bottom - 1) {
            m.indexCurrent = std::min(count, m.indexCurrent + 1);
          } else {
            // Reverses thumbRow: row 20 of the example there gives 1 + (13 * 39 + 6) / 13 = 40.
            // The minimum of 1 prevents a division by zero with three rows.
            const int span = std::max(1, rows - 3);
            m.indexCurrent = 1 + ((row - b.top - 2) * (count - 1) + span / 2) / span;
          }
        }
        break;
      }
      default: break;
    }
  }
  // The function holds references to locals of this call and must not outlive it.
  m.redrawOver = nullptr;
  s.restore(under);
  if (m.mouse) m.platform.mouse.clearWindow();
  return result;
}
