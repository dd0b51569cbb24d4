#pragma once
// The edit loop: runs on the drawn current screen until the edit menu ends it with Restart
// or Quit (left in d.edit.state). Ends the designer (d.endNow) when a new screen cannot be
// drawn.
#include "designer/designer_state.h"

void runEditLoop(Designer& d);

// Moving to another screen (or the same one after a display change): the old objects off,
// the background painted, the current screen drawn. False when it cannot be drawn.
bool showNewScreen(Designer& d);
