#pragma once
// The topic index as a pick list: " " + name of each index entry's topic, in the index's
// order, in a window from column 5, row 5 to NameSize + 7, row 22.
#include "helpviewer/molven_state.h"

struct IndexChoice {
  bool chosen = false;
  int topic = 0;
};

// Needs the index loaded and at least one entry. Restores what the list covered.
IndexChoice runTopicIndex(Molven& m);
