#pragma once
// Picking a title or menu option on the canvas, and writing and placing one.
#include <cstdint>

#include "designer/canvas.h"

// "Point at a title, Enter": 0 with titleSelected and titleIndex set (addingTitle then tells
// the kind picked), or 27 when cancelled.
uint8_t selectTitle(Designer& d);
// Edits titleBuffer in a dialog, then the text stands at the cursor (a new entry) or at its
// place (titleEditMode) and moves with the arrows until Enter. For a new option the menu is
// the one just made, the only one of the screen, or picked from a list. 27 when cancelled;
// a cancelled add leaves no window, a cancelled change leaves the entry as it was.
uint8_t editTitle(Designer& d, CanvasSession& cs);
// The dialog alone: true when the text was confirmed (Enter).
bool askTitleText(Designer& d, PString<78>& text, bool option);
