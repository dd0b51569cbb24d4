#pragma once
// The edit loop: waits for a key or a mouse pick on the drawn current screen, turns function
// keys into actions, hands the cursor keys to trackCursor and everything else to the edit
// menu, and carries out the chosen action, until the state is Restart or Quit. Ctrl-Z (or
// Alt-Backspace) and Ctrl-Y undo and redo. A screen that cannot be drawn is named and the
// loop stays on the last screen it drew.
#include "designer/designer_state.h"

void runScreenEdit(Designer& d);
