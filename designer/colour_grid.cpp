/*
 * Lets the user pick a colour attribute from a grid in a window, with the low four bits as the
 * column and bits 4 to 6 as the row. chooseColour keeps the choice as fg and bg; each pass redraws
 * the cells, puts the cursor on the chosen one and waits for one event. colourCell turns an
 * attribute into a screen position, and the mouse code does the reverse. invisibleColour decides
 * both which cells get a dot and which choices are refused.
 */
#include "designer/colour_grid.h"

#include <algorithm>
#include <string>

#include "designer/canvas.h"
#include "designer/help_topics.h"
#include "designer/services.h"
#include "platform/keys.h"
#include "platform/platform.h"

namespace {
constexpr int kCellWidth = 3;
constexpr int kGridWidth = 16 * kCellWidth + 2;  // frame included
constexpr int kGridHeight = 8 + 2;
}  // namespace

bool invisibleColour(uint8_t attr) {
  // Bit 7 is masked off, so 0x91 counts as invisible just like 0x11. Foregrounds 8 to 15 never
  // match, as a background ends at 7.
  return (attr & 0x0F) == ((attr >> 4) & 0x07);
}

namespace {
// An invisible colour's cell shows a dot in a colour that stands out from its background.
std::string cellText(uint8_t attr, bool selected, uint8_t& shownAttr) {
  shownAttr = attr;
  if (!invisibleColour(attr)) return selected ? "[X]" : " X ";
  const int bg = (attr >> 4) & 0x07;
  const bool light = bg == 2 || bg == 3 || bg == 6 || bg == 7;
  // The dot is black on a light background and bright white on a dark one: 0x33 is shown as 0x30,
  // 0x44 as 0x4F.
  shownAttr = static_cast<uint8_t>(bg << 4 | (light ? 0x00 : 0x0F));
  return selected ? "[\xFA]" : " \xFA ";
}
}  // namespace

void colourCell(int left, int top, uint8_t attr, int& col, int& row) {
  col = left + 1 + (attr & 0x0F) * kCellWidth;
  row = top + 1 + ((attr >> 4) & 0x07);
}

int chooseColour(Designer& d, uint8_t current) {
  kit::LookGuard look(d.kit, dialogLook());
  kit::HelpPlace place(d.kit, help_topic::BoxColours);
  DialogColours c = dialogColours(d, d.settings.monoColours);
  const int left = (d.platform.screen.columns() - kGridWidth) / 2 + 1;
  const int top = std::max(2, (d.platform.screen.lines() - kGridHeight) / 2 + 1);
  kit::WindowHandle w = d.kit.openWindow(
      dialogShape(c, left, top, left + kGridWidth - 1, top + kGridHeight - 1, " Box colour "));
  if (!w->shown()) return -1;
  w->writeOnBottomFrame(left + 2, " Arrows, Enter; Esc ", c.window);
  // Bit 7 of current is dropped, so 0x9F starts on 0x1F.
  int fg = current & 0x0F, bg = (current >> 4) & 0x07;
  Screen& s = d.platform.screen;
  const uint8_t cursorStart = s.cursorStart(), cursorEnd = s.cursorEnd();
  s.setCursorShape(0, 7);
  CanvasInput in(d);
  int result = -1;
  for (;;) {
    // The chosen cell is marked with brackets in its own colour.
    for (int a = 0; a < 128; ++a) {
      bool sel = (a & 0x0F) == fg && (a >> 4) == bg;
      uint8_t shown = 0;
      std::string text = cellText(static_cast<uint8_t>(a), sel, shown);
      w->writeText(1 + (a >> 4), 1 + (a & 0x0F) * kCellWidth, text, shown);
    }
    int col = 0, row = 0;
    colourCell(left, top, static_cast<uint8_t>(bg << 4 | fg), col, row);
    s.setCursor(row, col + 1);
    CanvasInput::Event ev = in.next();
    if (ev.isMouse) {
      const MouseEvent& m = ev.mouse;
      if (m.events & mouse_events::RightReleased) break;
      // Division rounds toward zero, so a click on the left frame gives -1 / 3 = 0, which looks
      // like a real column. That is why onGrid tests m.column itself and not cf.
      int cf = (m.column - left - 1) / kCellWidth, cb = m.row - top - 1;
      bool onGrid = m.column > left && m.column < left + kGridWidth - 1 && cb >= 0 && cb < 8;
      if (onGrid && invisibleColour(static_cast<uint8_t>(cb << 4 | cf))) continue;
      // A press moves the choice and a release takes it, so after a drag the cell under the
      // release counts.
      if (onGrid && (m.events & (mouse_events::LeftPressed | mouse_events::LeftReleased))) {
        fg = cf;
        bg = cb;
        if (m.events & mouse_events::LeftReleased) {
          result = bg << 4 | fg;
          break;
        }
      }
      continue;
    }
    const uint16_t k = ev.key;
    const uint8_t ch = keys::charOf(k);
    if (ch == keys::EscChar) break;
    if (ch == keys::EnterChar) {
      // An invisible box is never taken; the dot says why.
      if (invisibleColour(static_cast<uint8_t>(bg << 4 | fg))) {
        d.platform.sound.sound(500, 200);
        continue;
      }
      result = bg << 4 | fg;
      break;
    }
    // The arrows pass over the invisible colours.
    auto move = [&](int dfg, int dbg) {
      // A row or a column of the grid holds at most one invisible colour, so this ends after two
      // steps at the latest.
      do {
        // Adding 16 keeps the remainder from going negative: one step left of 0 is 15.
        fg = (fg + dfg + 16) % 16;
        bg = (bg + dbg + 8) % 8;
      } while (invisibleColour(static_cast<uint8_t>(bg << 4 | fg)));
    };
    switch (k) {
      case keys::Left: move(-1, 0); break;
      case keys::Right: move(1, 0); break;
      case keys::Up: move(0, -1); break;
      case keys::Down: move(0, 1); break;
      default: break;
    }
  }
  // Every way out of the loop is a break, so the cursor shape is given back whether or not a
  // colour was taken.
  s.setCursorShape(cursorStart, cursorEnd);
  return result;
}
