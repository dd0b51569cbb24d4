#pragma once
// A framed one-column list of text items with a highlight bar, optional marks and a scroll
// bar on the right frame: the pick list engine (pick_list_engine.h) in a window of its own.
// Keys: Up/Down, PgUp/PgDn, Home/End move; Enter picks the highlighted item; Esc or the right
// mouse button cancels; a left click on an item picks it, on the scroll bar's arrows scrolls by
// one, elsewhere on the bar jumps proportionally. With `markingOn`, F2 toggles the mark of the
// highlighted item and moves down, F3 toggles it and moves up; marked items show `markChar`
// in front of their text and the marked colours.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/kit/pick_list_colours.h"

namespace kit {

class Kit;

class PickList {
 public:
  PickList(Kit& kit, std::vector<std::string> items, PickListColours colours = {});

  std::vector<std::string> items;
  PickListColours colours;
  std::string title;                 // header on the top frame line
  std::optional<uint8_t> titleAttr;  // unset: the window colour
  bool markingOn = false;
  uint8_t markChar = 0xFB;  // CP437 check mark
  bool scrollBarOn = true;  // drawn on the right frame when the items do not all fit
  bool shrinkToFit = true;  // fewer items than rows: the window gets just tall enough
  int current = 1;          // 1-based highlighted item; kept between runs
  int top = 1;              // item shown in the first row
  // Called for every key before the list handles it; it may change the key (to map ^E to Up,
  // say). Returning true ends the pick with the highlighted item as the result.
  std::function<bool(uint16_t& key)> keyFilter;

  // Runs the list in the window (left, top)-(right, bottom), frame included: its item rows
  // are bottom - top - 1. right 0: wide enough for the longest item (and the title). Returns
  // the picked item (1-based), or 0 when cancelled or when there are no items (lastKey is
  // then keys::EmptyList and no window is shown).
  int run(int left, int top, int right, int bottom);

  uint16_t lastKey = 0;  // the key that ended the last run

  // Marks (indices 1-based).
  void setMark(int index, bool on);
  bool isMarked(int index) const;
  int markedCount() const;
  std::vector<int> markedItems() const;  // ascending
  void clearMarks();

 private:
  Kit& kit_;
  std::vector<uint8_t> marks_;  // as mark_bits.h keeps them
};

}  // namespace kit
