/*
 * Empties tables as well as counts, because resetting an entry also frees the prompt or title text
 * it owns.
 */
#include "common/layout.h"

void resetLayout(Layout& layout) {
  layout.screenCount = 1;
  layout.fieldCount = 0;
  layout.fields.clear();
  layout.items.clear();
  layout.titleCount = 0;
  layout.titles.clear();
  layout.boxCount = 0;
  layout.boxes.clear();
  layout.menuCount = 0;
  layout.menuScreen.clear();
  layout.menuAux.clear();
  for (auto& b : layout.auxBytes) b = 0;
  layout.dbfNames.clear();
  layout.dbfDirectory = "";
  layout.dbfDirSeparator = "";
}
