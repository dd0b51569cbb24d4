#pragma once
// The edit loop: waits for a key or a mouse pick on the drawn current screen, turns function
// keys into actions, hands the cursor keys to trackCursor and everything else to the edit
// menu, and carries out the chosen action, until the state is Restart or Quit. When a new
// screen cannot be drawn it beeps and ends the designer (d.endNow with the exit steps).
#include "designer/designer_state.h"

void runScreenEdit(Designer& d);
