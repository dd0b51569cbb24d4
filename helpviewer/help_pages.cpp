/*
 * Turns topic bytes into drawable pages in two passes. pageTopic scans the text once and stores,
 * for each page, its first byte and the state in force there: style stack, references met so far,
 * and whether a reference text is open. renderPage later starts at that byte with that state, so
 * it need not read earlier pages. Both walk the same control bytes, so a change to how one counts
 * rows, columns or references must be matched in the other.
 */
#include "helpviewer/help_pages.h"

#include "helpviewer/help_text_bytes.h"

namespace {
enum class XrefState { None, AwaitingText, InText };
}

bool pageTopic(const uint8_t* text, size_t size, bool truncated, int rows, PagedTopic& out) {
  out = PagedTopic{};
  out.pages.push_back(HelpPage{});
  StyleStack styles;
  XrefState xstate = XrefState::None;
  int xrefsMet = 0;
  bool recorded = false;  // the open reference is one of the selectable ones
  uint16_t target = 0;
  size_t startPos = 0;
  int row = 0, col = 0;  // rows finished and characters so far on this page's row
  bool ended = false, pageLimit = false;

  // Copies the running state, so styles and references opened before the break carry over. At the
  // 99-page limit nothing is added and the flag ends the scan.
  auto newPage = [&](size_t at) {
    if (static_cast<int>(out.pages.size()) >= kMaxHelpPages) {
      pageLimit = true;
      return;
    }
    HelpPage p;
    p.firstByte = at;
    p.styles = styles;
    p.xrefsBefore = xrefsMet;
    p.inXrefText = xstate == XrefState::InText;
    out.pages.push_back(p);
    row = 0;
    col = 0;
  };

  size_t pos = 0;
  while (pos < size && !ended && !pageLimit) {
    const uint8_t b = text[pos];
    switch (b) {
      case help_byte::End: ended = true; continue;
      case help_byte::PageBreak:
        // A break on a page's first byte makes no empty page. In "a", break, break, "b" the break
        // at 1 opens page 2 at byte 2, and the one at 2 moves that start to 3.
        if (pos == out.pages.back().firstByte) {
          out.pages.back().firstByte = pos + 1;
        } else {
          newPage(pos + 1);
        }
        break;
      case help_byte::LineBreak:
        ++row;
        col = 0;
        if (row >= rows) newPage(pos + 1);
        break;
      case help_byte::Style1:
      case help_byte::Style2:
      case help_byte::Style3: styles.toggle(b); break;
      case help_byte::XrefStart:
        // Both target bytes must exist. They are skipped as a unit, because target 2 is stored as
        // 2, 0 and would otherwise read as a style byte and the end byte.
        if (xstate != XrefState::None || pos + 2 >= size) return false;
        target = static_cast<uint16_t>(text[pos + 1] | (text[pos + 2] << 8));
        startPos = pos;
        ++xrefsMet;
        xstate = XrefState::AwaitingText;
        pos += 3;
        continue;
      case help_byte::XrefText:
        styles.toggle(kXrefStyle);
        if (xstate == XrefState::AwaitingText) {
          xstate = XrefState::InText;
          recorded = static_cast<int>(out.xrefs.size()) < kMaxHelpXrefs;
          if (recorded) {
            HelpXref x;
            x.page = static_cast<int>(out.pages.size());
            x.row = row + 1;
            x.column = col + 1;
            x.startPos = startPos;
            x.textPos = pos + 1;
            x.target = target;
            out.xrefs.push_back(x);
          }
        } else if (xstate == XrefState::InText) {
          // Without this test, closing the 101st reference would overwrite the length of the
          // 100th.
          if (recorded) out.xrefs.back().textLength = pos - out.xrefs.back().textPos;
          xstate = XrefState::None;
        }
        break;
      default: ++col; break;
    }
    ++pos;
  }
  // The remaining text was not scanned, so an open reference or missing end byte cannot be judged
  // here.
  if (pageLimit) return true;
  if (!ended && truncated) return false;
  if (xstate != XrefState::None) return false;
  // The end closes the last page unless that page has not begun.
  if (out.pages.size() > 1 && out.pages.back().firstByte >= pos) out.pages.pop_back();
  return true;
}

std::vector<HelpCell> renderPage(const uint8_t* text, size_t size, const PagedTopic& topic,
                                 int page, int rows, int columns) {
  std::vector<HelpCell> cells;
  if (page < 1 || page > static_cast<int>(topic.pages.size())) return cells;
  const HelpPage& p = topic.pages[page - 1];
  StyleStack styles = p.styles;
  int xrefsMet = p.xrefsBefore;
  bool awaiting = false, inText = p.inXrefText;
  // A text running on from the previous page belongs to the latest reference started, whose number
  // equals the count so far.
  int current = inText && xrefsMet <= kMaxHelpXrefs ? xrefsMet : 0;
  int pending = 0;
  int row = 1, col = 0;
  for (size_t pos = p.firstByte; pos < size; ++pos) {
    const uint8_t b = text[pos];
    if (b == help_byte::End) break;
    if (b == help_byte::PageBreak) {
      if (pos == p.firstByte) continue;
      break;
    }
    if (b == help_byte::LineBreak) {
      if (++row > rows) break;
      col = 0;
      continue;
    }
    if (b >= help_byte::Style1 && b <= help_byte::Style3) {
      styles.toggle(b);
      continue;
    }
    if (b == help_byte::XrefStart) {
      if (pos + 2 >= size) break;
      ++xrefsMet;
      pending = xrefsMet <= kMaxHelpXrefs ? xrefsMet : 0;
      awaiting = true;
      pos += 2;
      continue;
    }
    if (b == help_byte::XrefText) {
      styles.toggle(kXrefStyle);
      if (awaiting) {
        awaiting = false;
        inText = true;
        current = pending;
      } else if (inText) {
        inText = false;
        current = 0;
      }
      continue;
    }
    ++col;
    if (col <= columns) cells.push_back(HelpCell{row, col, b, styles.top(), inText ? current : 0});
  }
  return cells;
}
