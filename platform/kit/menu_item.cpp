/*
 * Finds a menu item's hot letter and its place in the text, ignoring case.
 */
#include "platform/kit/menu_item.h"

#include <cctype>

namespace kit {

static char upper(char c) {
  // The cast matters for characters above 127: a negative char is not a valid argument for
  // toupper.
  return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

int hotLetterIndex(const MenuItem& item) {
  for (size_t i = 0; i < item.text.size(); ++i) {
    char c = item.text[i];
    // A set hot letter missing from the text gives -1 here, yet hotLetterOf still returns it.
    if (item.hot != 0) {
      if (upper(c) == upper(item.hot)) return static_cast<int>(i);
    } else if (std::isalnum(static_cast<unsigned char>(c))) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

char hotLetterOf(const MenuItem& item) {
  if (item.hot != 0) return upper(item.hot);
  int i = hotLetterIndex(item);
  return i < 0 ? 0 : upper(item.text[static_cast<size_t>(i)]);
}

}  // namespace kit
