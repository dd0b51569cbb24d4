#include "designer/field_template.h"

#include "designer/field_kinds.h"

std::string fieldTemplate(const Designer& d, int i, char letter) {
  const LayoutItem& item = d.layout.items[Layout::dataItem(i)];
  return kindTemplate(fieldKind(letter), item.right - item.left + 1, d.layout.fields[i].decimals,
                      d.settings.memoStyle);
}

std::string dataAreaText(const Designer& d, int i, int width) {
  std::string t = fieldTemplate(d, i, d.layout.fields[i].type);
  if (width <= 0) return "";
  if (static_cast<int>(t.size()) >= width) return t.substr(0, static_cast<size_t>(width));
  return t + std::string(static_cast<size_t>(width) - t.size(), '\xFA');
}
