#pragma once
// A framed vertical menu with a title on its top frame line and one hot letter per item.
// Keys: Up/Down (wrapping), Home/End, Enter chooses the current item, a hot letter or
// Alt+hot letter chooses its item at once, Esc or the right mouse button leaves (result 0);
// a left click on an item chooses it; F1 asks the kit's help handler about this menu. As a pulldown of a MenuBar it also leaves on Left and
// Right so the bar can open the neighbouring pulldown.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/kit/menu_colours.h"
#include "platform/kit/menu_item.h"

namespace kit {

class Kit;

enum class MenuExit : uint8_t { Chosen, Escaped, Left, Right };

struct MenuOutcome {
  MenuExit exit = MenuExit::Escaped;
  int id = 0;        // the chosen item's id (Chosen only)
  uint16_t key = 0;  // the key that ended the menu
};

class VerticalMenu {
 public:
  VerticalMenu(Kit& kit, std::string title, std::vector<MenuItem> items, MenuColours colours = {});

  std::string title;
  std::vector<MenuItem> items;  // may be changed between runs (current values, enabling)
  MenuColours colours;
  int current = 1;  // 1-based item under the bar; kept between runs
  // Keys that end the menu at once (exit Escaped, the key in the outcome); a menu bar uses it
  // for the Alt+letters of its other entries.
  std::function<bool(uint16_t key)> leaveOn;
  // Help topic of this menu for F1 (Kit::helpHandler); 0: the place around it.
  int helpTopic = 0;

  // Runs the menu with its upper left corner at (left, top), moved in when it would pass the
  // screen's edges. Returns the chosen id, or 0 after Esc. The window goes when it returns.
  int run(int left, int top);
  // The same with the way it ended; `pulldown` makes Left and Right leave too.
  MenuOutcome runDetailed(int left, int top, bool pulldown);
  // Index (1-based) of the item whose hot letter is c (any case), 0 when none.
  int itemForLetter(char c) const;

  // Size of the window the menu takes, frame included.
  int width() const;
  int height() const { return static_cast<int>(items.size()) + 2; }

 private:
  void drawItem(int row, int left, int index, bool selected);
  Kit& kit_;
};

}  // namespace kit
