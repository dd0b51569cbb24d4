/*
 * Makes the placeholder text for a field from its type letter and the width of its layout item,
 * then fits it to a given number of columns by cutting it or filling it up with dots.
 */
#include "designer/field_template.h"

#include <algorithm>

std::string fieldTemplate(const Designer& d, int i, char letter) {
  const LayoutItem& item = d.layout.items[Layout::dataItem(i)];
  int w = std::max(0, item.right - item.left + 1);
  std::string t;
  switch (letter) {
    case 'N': {
      t.assign(static_cast<size_t>(w), '#');
      int dec = d.layout.fields[i].decimals;
      // With w 6 and dec 2, pos is 4 and t[3] becomes the point: "###.##". When dec is w or more,
      // no point is set.
      int pos = static_cast<int>(t.size()) - dec;  // 1-based position of the point
      if (dec > 0 && pos >= 1) t[static_cast<size_t>(pos - 1)] = '.';
      break;
    }
    case 'F': t.assign(static_cast<size_t>(w), '#'); break;
    case 'C': t.assign(static_cast<size_t>(w), 'X'); break;
    case 'D': t = "@D"; break;
    case 'L': t = ".F."; break;
    case 'M': t = d.settings.memoStyle == 3 ? std::string(static_cast<size_t>(w), 'X') : std::string(" "); break;
    default: break;
  }
  if (t.size() > 40) t.resize(40);
  return t;
}

std::string dataAreaText(const Designer& d, int i, int width) {
  std::string t = fieldTemplate(d, i, d.layout.fields[i].type);
  if (width <= 0) return "";
  if (static_cast<int>(t.size()) >= width) return t.substr(0, static_cast<size_t>(width));
  return t + std::string(static_cast<size_t>(width) - t.size(), '\xFA');
}
