#pragma once
// The pick list both the kit's list and the designer's run: a one-column list of items in an
// open framed window, with a highlight bar, optional marks and an optional scroll bar. Each
// caller chooses where the two lists differ in PickListOptions; the window, the cursors and
// what the result means stay the caller's.
// Keys: Up/Down, PgUp/PgDn, Home/End move; Enter picks the highlighted item; Esc or the right
// mouse button cancels; a left click on an item picks it, on the scroll bar scrolls. With
// marking, F2 flips the mark of the highlighted item and moves down, F3 flips it and moves up.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/kit/pick_list_bar.h"
#include "platform/kit/pick_list_colours.h"

namespace kit {

class Kit;

// The items a list shows, 1-based.
class PickListItems {
 public:
  virtual ~PickListItems() = default;
  virtual int count() const = 0;
  virtual std::string text(int item) const = 0;
  virtual bool marked(int item) const = 0;
  virtual void setMarked(int item, bool on) = 0;
  // Alt+F8 with deleting on; the count may go down.
  virtual void remove(int /*item*/) {}
};

struct PickListOptions {
  bool marking = false;       // F2 and F3 flip the highlighted item's mark
  bool markKeysMove = false;  // without marking, F2 and F3 still move as Down and Up
  bool deleting = false;      // Alt+F8 removes the highlighted item
  ScrollBarStyle scrollBar = ScrollBarStyle::None;
  bool thumbDrags = false;          // the thumb follows the mouse while the left button is held
  bool pageDownShowsLast = true;    // false: PgDn stops a row short of the last page
  bool clickOffItemsPicks = false;  // a left click off the items picks the highlighted item
  uint8_t markChar = 0xFB;          // shown in front of a marked item's text
  int indent = 1;                   // blank columns before the mark column and the text
  int topGap = 0;                   // blank rows between the top frame line and the first item
  int rightGap = 0;                 // blank columns at the right end of the rows
};

// Where the list stands: its window, frame included, and the item rows it shows.
struct PickListFrame {
  int left = 1, top = 1, right = 1, bottom = 1;
  int rows = 0;
};

class PickListEngine {
 public:
  // `current` (the highlighted item) and `top` (the item in the first row) are the caller's,
  // kept up to date at every step.
  PickListEngine(Kit& kit, PickListItems& items, const PickListOptions& options,
                 const PickListColours& colours, const PickListFrame& frame, int& current,
                 int& top);

  // Sees every key before the list does and may change it; true ends with a pick.
  std::function<bool(uint16_t& key)> keyFilter;
  // Sees every key after the list has acted on it (clicks on the scroll bar aside) and may
  // change it; true ends, as a cancel when the key left is one.
  std::function<bool(uint16_t& key)> keyHook;

  // Runs the list until a pick (true; the item is `current`) or a cancel (false). frame.rows
  // and the item count must be 1 at least.
  bool run();
  uint16_t lastKey = 0;  // the key that ended the run

  // The rows and the scroll bar as they stand.
  void draw();
  void drawScrollBar();

 private:
  enum class Click { OnBar, OnItem, OffItems };

  int count() const { return items_.count(); }
  int firstRow() const { return frame_.top + options_.topGap + 1; }
  int width() const { return frame_.right - frame_.left - 1 - options_.rightGap; }
  void drawRow(int k);
  void moveTo(int item);
  void keepInView();
  bool step(uint16_t key);
  bool turnPage(uint16_t key);
  void flipMark();
  Click clickAt(int row, int column);
  void clickOnBar(int k);
  uint16_t readInput();
  bool pressOnThumb() const;
  void dragThumb();

  Kit& kit_;
  PickListItems& items_;
  PickListOptions options_;
  PickListColours colours_;
  PickListFrame frame_;
  PickListBar bar_;
  int& current_;
  int& top_;
};

}  // namespace kit
