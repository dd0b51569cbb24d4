/*
 * Draws a one-row menu bar, maps columns and Alt keys to its entries, and runs the bar together
 * with its pulldowns. Drawing, click lookup and pulldown placement share the column sums of
 * entryColumn, so a change of spacing has to reach them together. While a pulldown is open its
 * VerticalMenu reads the keys and reports how it ended; otherwise run() reads them itself. Both
 * states steer by the 1-based field current, which survives between runs.
 */
#include "platform/kit/menu_bar.h"

#include <algorithm>

#include "platform/keys.h"
#include "platform/kit/kit.h"
#include "platform/kit/menu_keys.h"
#include "platform/kit/mouse_shown.h"
#include "platform/platform.h"

namespace kit {

MenuBar::MenuBar(Kit& kit, MenuColours c) : colours(c), kit_(kit) {}

// Hot letters are stored in upper case because the lookups compare against upper-case letters. A
// title without a letter or digit gets 0, which no key matches. Adding an entry may move the
// others in memory, so a reference from pulldown() must not be kept across this call.
int MenuBar::addPulldown(std::string title, std::vector<MenuItem> items, char hot) {
  if (hot == 0) {
    MenuItem probe;
    probe.text = title;
    hot = hotLetterOf(probe);
  } else if (hot >= 'a' && hot <= 'z') {
    hot = static_cast<char>(hot - 'a' + 'A');
  }
  entries_.push_back(Entry{title, hot, VerticalMenu(kit_, "", std::move(items), colours)});
  return entryCount();
}

int MenuBar::entryColumn(int entry) const {
  // Column 1 stays blank and an entry takes its title plus a blank on either side: after "Box" at
  // 2 comes 2 + 3 + 2 = 7. Passing entryCount() + 1 gives the first column past the last entry.
  int col = 2;
  for (int i = 1; i < entry && i <= entryCount(); ++i)
    col += static_cast<int>(entries_[static_cast<size_t>(i - 1)].title.size()) + 2;
  return col;
}

int MenuBar::entryAtColumn(int column) const {
  for (int i = 1; i <= entryCount(); ++i) {
    int from = entryColumn(i);
    // Both blanks count as part of the entry, so "Box" covers 2 to 6 and neighbours meet without a
    // gap.
    int to = from + static_cast<int>(entries_[static_cast<size_t>(i - 1)].title.size()) + 1;
    if (column >= from && column <= to) return i;
  }
  return 0;
}

int MenuBar::entryForAltKey(uint16_t key) const {
  char c = altKeyLetter(key);
  if (c == 0) return 0;
  for (int i = 1; i <= entryCount(); ++i)
    if (entries_[static_cast<size_t>(i - 1)].hot == c) return i;
  return 0;
}

void MenuBar::drawBar(bool highlight) {
  Screen& s = kit_.screen();
  s.write(1, 1, std::string(static_cast<size_t>(s.columns()), ' '), colours.normal);
  for (int i = 1; i <= entryCount(); ++i) {
    const Entry& e = entries_[static_cast<size_t>(i - 1)];
    int col = entryColumn(i);
    bool sel = highlight && i == current;
    s.write(1, col, " " + e.title + " ", sel ? colours.selected : colours.normal);
    if (!sel) {
      for (size_t k = 0; k < e.title.size(); ++k) {
        char c = e.title[k];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c == e.hot) {
          s.changeAttr(1, col + 1 + static_cast<int>(k), 1, colours.hot);
          break;
        }
      }
    }
  }
  if (!status.empty()) {
    std::string_view st = status;
    // On 80 columns with the entries ending before column 26, room is 53. A longer status loses
    // its start and keeps its end; the last column stays blank.
    int room = s.columns() - 1 - (entryColumn(entryCount() + 1));
    if (room > 0) {
      if (static_cast<int>(st.size()) > room) st = st.substr(st.size() - static_cast<size_t>(room));
      s.write(1, s.columns() - static_cast<int>(st.size()), st, colours.normal);
    }
  }
}

int MenuBar::run(int openFirst) {
  Platform& p = kit_.platform();
  Screen& s = p.screen;
  lastKey = 0;
  if (entries_.empty()) return 0;
  WindowSpec shape;
  shape.left = 1;
  shape.top = 1;
  shape.right = s.columns();
  shape.bottom = 1;
  shape.framed = false;
  shape.shadow = false;
  shape.windowAttr = colours.normal;
  WindowHandle bar = kit_.openWindow(shape);
  MouseShown mouse(p.mouse);
  const uint8_t cursorStart = s.cursorStart(), cursorEnd = s.cursorEnd();
  s.setCursorShape(0x20, 0);

  auto leaveOn = [this](uint16_t key) { return entryForAltKey(key) != 0; };
  bool open = openFirst >= 1 && openFirst <= entryCount();
  if (open) current = openFirst;
  // Callers can set current freely, and pulldown() does not check its index.
  current = std::clamp(current, 1, entryCount());
  int result = 0;
  HelpPlace place(kit_, helpTopic);
  for (;;) {
    drawBar(true);
    if (open) {
      VerticalMenu& menu = pulldown(current);
      // Set at each opening because the lambda holds this bar's address and the colours may have
      // changed since addPulldown.
      menu.leaveOn = leaveOn;
      menu.colours = colours;
      MenuOutcome o = menu.runDetailed(entryColumn(current) - 1, 2, true);
      lastKey = o.key;
      if (o.exit == MenuExit::Chosen) {
        result = o.id;
        break;
      }
      if (o.exit == MenuExit::Left) {
        current = current == 1 ? entryCount() : current - 1;
        continue;
      }
      if (o.exit == MenuExit::Right) {
        current = current == entryCount() ? 1 : current + 1;
        continue;
      }
      // The open entry's own Alt+letter also matches and simply opens it again.
      if (int e = entryForAltKey(o.key)) {
        current = e;
        continue;
      }
      if (o.key == keys::MouseLeft && p.mouse.row() == 1) {
        if (int e = entryAtColumn(p.mouse.column())) {
          current = e;
          continue;
        }
      }
      open = false;  // Esc, the right button or a click elsewhere: back to the bar
      continue;
    }
    uint16_t key = p.readKeyOrButton();
    lastKey = key;
    if (kit_.helpKey(key)) continue;
    uint8_t ch = keys::charOf(key);
    if (ch == keys::EscChar || key == keys::MouseRight) break;
    if (key == keys::Left) {
      current = current == 1 ? entryCount() : current - 1;
      continue;
    }
    if (key == keys::Right) {
      current = current == entryCount() ? 1 : current + 1;
      continue;
    }
    if (ch == keys::EnterChar || key == keys::Down) {
      open = true;
      continue;
    }
    if (key == keys::MouseLeft) {
      if (p.mouse.row() == 1) {
        if (int e = entryAtColumn(p.mouse.column())) {
          current = e;
          open = true;
        }
        continue;
      }
      break;  // a click away from the bar leaves it
    }
    // Alt+letter has no character, so typedLetter gives 0 and the second lookup decides. With a
    // shared hot letter the first entry wins.
    char letter = typedLetter(key);
    if (letter == 0) letter = altKeyLetter(key);
    if (letter != 0) {
      for (int i = 1; i <= entryCount(); ++i)
        if (entries_[static_cast<size_t>(i - 1)].hot == letter) {
          current = i;
          open = true;
          break;
        }
    }
  }
  s.setCursorShape(cursorStart, cursorEnd);
  return result;
}

}  // namespace kit
