#pragma once
// A menu bar on screen row 1 with a pulldown VerticalMenu under each entry. The bar saves
// what it covers while it is shown and puts it back when run() returns.
// Keys on the bar: Left/Right move, Enter or Down opens the pulldown, a hot letter or
// Alt+letter opens its pulldown, Esc or the right button leaves (result 0), a left click on an
// entry opens it. In a pulldown: the VerticalMenu keys, Left/Right open the neighbouring
// pulldown, Esc closes the pulldown and goes back to the bar, Alt+letter of another entry
// opens that one. F1 asks the kit's help handler about the bar or the open pulldown.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/kit/menu_colours.h"
#include "platform/kit/menu_item.h"
#include "platform/kit/vertical_menu.h"

namespace kit {

class Kit;

class MenuBar {
 public:
  explicit MenuBar(Kit& kit, MenuColours colours = {});

  // Adds an entry "title" (hot letter: `hot`, or the first letter) with its pulldown items.
  // Returns the entry's 1-based index.
  int addPulldown(std::string title, std::vector<MenuItem> items, char hot = 0);

  MenuColours colours;
  std::string status;  // right-aligned at the bar's right end ("Screen 1/2  12:40")
  int current = 1;     // entry under the bar; kept between runs
  int helpTopic = 0;   // F1 on the bare bar (each pulldown has its own helpTopic)

  // Runs the bar. openFirst 0: start on the bare bar; n: start with pulldown n open.
  // Returns the chosen item's id, or 0 when the user left the bar with Esc.
  int run(int openFirst = 0);
  // Entry (1-based) whose hot letter is the letter of this Alt+letter key word, 0 when none.
  int entryForAltKey(uint16_t key) const;

  int entryCount() const { return static_cast<int>(entries_.size()); }
  VerticalMenu& pulldown(int entry) { return entries_[static_cast<size_t>(entry - 1)].menu; }
  // Screen column where the entry's title starts on the bar.
  int entryColumn(int entry) const;
  // Key that ended the last run.
  uint16_t lastKey = 0;

 private:
  struct Entry {
    std::string title;
    char hot;
    VerticalMenu menu;
  };
  void drawBar(bool highlight);
  int entryAtColumn(int column) const;
  Kit& kit_;
  std::vector<Entry> entries_;
};

}  // namespace kit
