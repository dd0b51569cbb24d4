#pragma once
// One entry of a vertical menu or pulldown.
#include <string>
#include <string_view>

namespace kit {

struct MenuItem {
  int id = 0;           // returned when the item is chosen; must not be 0
  std::string text;     // "Field list file"
  char hot = 0;         // hot letter; 0: the first letter or digit of text. Matched without case;
                        // the first occurrence in text is highlighted ("Colour" with hot 'O')
  std::string value;    // shown at the right end of the item ("25"), empty for none
  bool enabled = true;  // disabled items are shown dim and skipped
};

// Position (0-based) in text of the letter shown highlighted, or -1 when there is none.
int hotLetterIndex(const MenuItem& item);
// The item's hot letter in upper case, 0 when it has none.
char hotLetterOf(const MenuItem& item);

}  // namespace kit
