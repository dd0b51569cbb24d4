#pragma once
// Picking a title or menu option on the canvas, and writing and placing one.
#include <cstdint>

#include "designer/canvas.h"

// "Point at a title, Enter": true with titleIndex set (addingTitle then tells the kind
// picked), false when cancelled.
bool selectTitle(Designer& d);
enum class TitleEdit { AddNew, ChangeExisting };
// Edits titleText in a dialog, then the text stands at the cursor (a new entry) or at its
// place (a change) and moves with the arrows until Enter. For a new option the menu is the
// one just made, the only one of the screen, or picked from a list. False when cancelled
// (titleText as it came); a cancelled add leaves no window, a cancelled change leaves the
// entry as it was.
bool editTitle(Designer& d, CanvasSession& cs, PString<78>& titleText, TitleEdit kind);
// The dialog alone: true when the text was confirmed (Enter).
bool askTitleText(Designer& d, PString<78>& text, bool option);
