/*
 * Empties a layout in place, clearing the whole of each table and not just the used entries.
 */
#include "common/layout.h"

void resetLayout(Layout& layout) {
  layout.screenCount = 1;
  layout.fieldCount = 0;
  // Assigning a fresh entry frees the prompt the old one owned; titles below free their text
  // likewise.
  for (auto& f : layout.fields) f = LayoutField{};
  for (auto& i : layout.items) i = LayoutItem{};
  layout.titleCount = 0;
  for (auto& t : layout.titles) t = LayoutTitle{};
  layout.boxCount = 0;
  for (auto& b : layout.boxes) b = LayoutBox{};
  layout.menuCount = 0;
  for (auto& m : layout.menuScreen) m = 0;
  for (auto& m : layout.menuAux) m = 0;
  for (auto& b : layout.auxBytes) b = 0;
  for (auto& n : layout.dbfNames) n = "";
  layout.dbfDirectory = "";
  layout.dbfDirSeparator = "";
}
