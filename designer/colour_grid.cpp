#include "designer/colour_grid.h"

#include <algorithm>

#include "designer/canvas.h"
#include "designer/services.h"
#include "platform/keys.h"
#include "platform/platform.h"

namespace {
constexpr int kCellWidth = 3;
constexpr int kGridWidth = 16 * kCellWidth + 2;  // frame included
constexpr int kGridHeight = 8 + 2;
}  // namespace

void colourCell(int left, int top, uint8_t attr, int& col, int& row) {
  col = left + 1 + (attr & 0x0F) * kCellWidth;
  row = top + 1 + ((attr >> 4) & 0x07);
}

int chooseColour(Designer& d, uint8_t current) {
  kit::LookGuard look(d.kit, dialogLook());
  DialogColours c = dialogColours(d, d.settings.monoColours);
  const int left = (d.platform.screen.columns() - kGridWidth) / 2 + 1;
  const int top = std::max(2, (d.platform.screen.lines() - kGridHeight) / 2 + 1);
  kit::WindowSpec shape;
  shape.left = left;
  shape.top = top;
  shape.right = left + kGridWidth - 1;
  shape.bottom = top + kGridHeight - 1;
  shape.header = " Box colour ";
  shape.windowAttr = shape.frameAttr = shape.headerAttr = c.window;
  kit::WindowHandle w = d.kit.openWindow(shape);
  if (!w->shown()) return -1;
  for (int a = 0; a < 128; ++a) w->writeText(1 + (a >> 4), 1 + (a & 0x0F) * kCellWidth, " X ", static_cast<uint8_t>(a));
  w->writeOnBottomFrame(left + 2, " Arrows, Enter; Esc ", c.window);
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
      w->writeText(1 + (a >> 4), 1 + (a & 0x0F) * kCellWidth, sel ? "[X]" : " X ", static_cast<uint8_t>(a));
    }
    int col = 0, row = 0;
    colourCell(left, top, static_cast<uint8_t>(bg << 4 | fg), col, row);
    s.setCursor(row, col + 1);
    CanvasInput::Event ev = in.next();
    if (ev.isMouse) {
      const MouseEvent& m = ev.mouse;
      if (m.events & mouse_events::RightReleased) break;
      int cf = (m.column - left - 1) / kCellWidth, cb = m.row - top - 1;
      bool onGrid = m.column > left && m.column < left + kGridWidth - 1 && cb >= 0 && cb < 8;
      if (onGrid && (m.events & (mouse_events::LeftPressed | mouse_events::LeftReleased))) {
        fg = cf;
        bg = cb;
        if (m.events & mouse_events::LeftReleased) { result = bg << 4 | fg; break; }
      }
      continue;
    }
    const uint16_t k = ev.key;
    const uint8_t ch = keys::charOf(k);
    if (ch == keys::EscChar) break;
    if (ch == keys::EnterChar) { result = bg << 4 | fg; break; }
    switch (k) {
      case keys::Left: fg = (fg + 15) % 16; break;
      case keys::Right: fg = (fg + 1) % 16; break;
      case keys::Up: bg = (bg + 7) % 8; break;
      case keys::Down: bg = (bg + 1) % 8; break;
      default: break;
    }
  }
  s.setCursorShape(cursorStart, cursorEnd);
  return result;
}
