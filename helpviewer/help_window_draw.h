#pragma once
// Drawing the help window: frame and title, scroll bar, page text, page mark and hints.
#include "helpviewer/molven_state.h"

void drawHelpWindow(Molven& m);      // everything
void drawHelpFrame(Molven& m);       // frame, title, scroll bar, page mark, hints
void drawHelpPage(Molven& m);        // the text area
void drawHelpBottomLine(Molven& m);  // page mark and hints

// Scroll bar geometry: the arrows on the first and last text rows, the thumb between.
int thumbRowForPage(const Molven& m, int page);
int pageForThumbRow(const Molven& m, int row);
