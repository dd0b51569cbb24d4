#pragma once
// The edit cursor on the canvas: move keys, Enter to pick up and put down a field or a
// prompt, Esc to put it back, F2 to edit a prompt in place; and the mouse event handler of
// the edit loop's wait (the cursor follows the mouse, a left press picks an item, a drag
// carries it, the right button acts as Esc).
#include "designer/canvas.h"

// Acts on d.edit.key (a move key, Enter, F2, Esc, or 0 to only put the cursor back).
void trackCursor(Designer& d, CanvasSession& cs);
// The mouse event handler installed during the edit loop's wait.
void trackMouse(Designer& d, CanvasSession& cs, const MouseEvent& ev);
// Catches a mouse carry up with moves and a release the handler did not see (they came while
// the pick's beep sounded).
void settleMouseCarry(Designer& d, CanvasSession& cs);
// F2: the prompt of field f edited where it stands (up to 30 characters), then redrawn.
void editPromptInPlace(Designer& d, int f);
