/*
 * Draws a menu in a framed window of its own and loops over keys and clicks until one of them ends
 * it. run is a thin layer over runDetailed, which places and opens the window, redraws the items
 * before each input and records in the outcome how the loop ended. Item numbers are 1-based, and
 * current lives in the object, so the next run starts where this one stopped.
 */
#include "platform/kit/vertical_menu.h"

#include <algorithm>

#include "platform/keys.h"
#include "platform/kit/kit.h"
#include "platform/kit/menu_keys.h"
#include "platform/kit/mouse_shown.h"
#include "platform/platform.h"

namespace kit {

VerticalMenu::VerticalMenu(Kit& kit, std::string t, std::vector<MenuItem> i, MenuColours c)
    : title(std::move(t)), items(std::move(i)), colours(c), kit_(kit) {}

// The wider of the title and the widest item, plus the frame, at most 80. A text of 6 with a value
// of 2 needs 6 + 2 + 2 = 10, so 12 with the blanks and 14 with the frame.
int VerticalMenu::width() const {
  int w = static_cast<int>(title.size()) + 2;
  for (const MenuItem& it : items) {
    int need = static_cast<int>(it.text.size()) +
               (it.value.empty() ? 0 : static_cast<int>(it.value.size()) + 2);
    w = std::max(w, need + 2);  // one blank either side
  }
  return std::min(w + 2, 80);  // frame
}

// Only a to z are folded to upper case. Disabled items are passed over, so an enabled one further
// down with the same letter is still found.
int VerticalMenu::itemForLetter(char c) const {
  if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i].enabled && hotLetterOf(items[i]) == c) return static_cast<int>(i) + 1;
  return 0;
}

void VerticalMenu::drawItem(int row, int left, int index, bool selected) {
  const MenuItem& it = items[static_cast<size_t>(index - 1)];
  const int inner = width() - 2;
  std::string line(static_cast<size_t>(inner), ' ');
  for (size_t i = 0; i < it.text.size() && i + 1 < line.size(); ++i) line[i + 1] = it.text[i];
  if (!it.value.empty()) {
    // The value ends one blank short of the frame: with inner 20, a value of 2 takes offsets 17
    // and 18 of 0 to 19.
    int at = inner - 1 - static_cast<int>(it.value.size());
    for (size_t i = 0; i < it.value.size(); ++i)
      if (at + static_cast<int>(i) >= 1) line[static_cast<size_t>(at) + i] = it.value[i];
  }
  uint8_t attr = !it.enabled ? colours.disabled : selected ? colours.selected : colours.normal;
  Screen& s = kit_.screen();
  s.write(row, left + 1, line, attr);
  int hot = hotLetterIndex(it);
  // The text starts at left + 2, after the frame and one blank, hence the offset of the hot
  // letter.
  if (it.enabled && !selected && hot >= 0 && hot + 1 < inner)
    s.changeAttr(row, left + 2 + hot, 1, colours.hot);
}

int VerticalMenu::run(int left, int top) {
  MenuOutcome o = runDetailed(left, top, false);
  return o.exit == MenuExit::Chosen ? o.id : 0;
}

MenuOutcome VerticalMenu::runDetailed(int left, int top, bool pulldown) {
  MenuOutcome out;
  Platform& p = kit_.platform();
  Screen& s = p.screen;
  const int n = static_cast<int>(items.size());
  const int w = width(), h = height();
  left = std::max(1, std::min(left, s.columns() - w + 1));
  top = std::max(1, std::min(top, s.lines() - h + 1));

  WindowSpec shape;
  shape.left = left;
  shape.top = top;
  shape.right = left + w - 1;
  shape.bottom = std::min(top + h - 1, s.lines());
  shape.windowAttr = colours.frame;
  shape.frameAttr = colours.frame;
  shape.headerAttr = colours.header;
  shape.header = title;
  WindowHandle win = kit_.openWindow(shape);
  if (!win->shown()) return out;
  MouseShown mouse(p.mouse);
  const uint8_t cursorStart = s.cursorStart(), cursorEnd = s.cursorEnd();
  s.setCursorShape(0x20, 0);

  auto enabledAt = [&](int i) {
    return i >= 1 && i <= n && items[static_cast<size_t>(i - 1)].enabled;
  };
  // Finds the next enabled item, wrapping; adding n keeps the remainder from being negative. With
  // n = 5, from 1 and dir -1, (0 - 1) % 5 is -1, plus 5 is 4, so item 5. If no other item is
  // enabled, from comes back.
  auto step = [&](int from, int dir) {
    for (int k = 1; k <= n; ++k) {
      int i = ((from - 1 + dir * k) % n + n) % n + 1;
      if (enabledAt(i)) return i;
    }
    return from;
  };
  if (!enabledAt(current)) current = n > 0 ? step(std::clamp(current, 1, n), 1) : 1;

  HelpPlace place(kit_, helpTopic);
  for (;;) {
    for (int i = 1; i <= n && top + i < shape.bottom; ++i) drawItem(top + i, left, i, i == current);
    uint16_t key = p.readKeyOrButton();
    out.key = key;
    // Asked before help, Esc and the hot letters, so a key it claims does not reach them.
    if (leaveOn && leaveOn(key)) {
      out.exit = MenuExit::Escaped;
      break;
    }
    if (kit_.helpKey(key)) continue;
    uint8_t ch = keys::charOf(key);
    if (ch == keys::EscChar || key == keys::MouseRight) {
      out.exit = MenuExit::Escaped;
      break;
    }
    if (ch == keys::EnterChar && enabledAt(current)) {
      out.exit = MenuExit::Chosen;
      break;
    }
    if (key == keys::Up) {
      current = step(current, -1);
      continue;
    }
    if (key == keys::Down) {
      current = step(current, 1);
      continue;
    }
    if (key == keys::Home) {
      // Stepping on from the last item wraps to the first enabled one; End mirrors this from item
      // 1.
      current = step(n, 1);
      continue;
    }
    if (key == keys::End) {
      current = step(1, -1);
      continue;
    }
    if (pulldown && key == keys::Left) {
      out.exit = MenuExit::Left;
      break;
    }
    if (pulldown && key == keys::Right) {
      out.exit = MenuExit::Right;
      break;
    }
    if (key == keys::MouseLeft) {
      int r = p.mouse.row(), c = p.mouse.column();
      if (r > shape.top && r < shape.bottom && c > shape.left && c < shape.right) {
        int i = r - shape.top;
        if (enabledAt(i)) {
          current = i;
          out.exit = MenuExit::Chosen;
          break;
        }
        continue;
      }
      // A click beside a pulldown belongs to the bar; beside a menu of its own it is ignored.
      if (pulldown) {
        out.exit = MenuExit::Escaped;
        break;
      }
      continue;
    }
    char letter = typedLetter(key);
    if (letter == 0) letter = altKeyLetter(key);
    if (letter != 0) {
      int i = itemForLetter(letter);
      if (i != 0) {
        current = i;
        out.exit = MenuExit::Chosen;
        break;
      }
    }
  }
  // Each Chosen exit has made sure that current is an enabled item, so the index is in range.
  if (out.exit == MenuExit::Chosen) out.id = items[static_cast<size_t>(current - 1)].id;
  s.setCursorShape(cursorStart, cursorEnd);
  return out;
}

}  // namespace kit
