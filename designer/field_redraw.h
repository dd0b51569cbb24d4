#pragma once
// Redraw of one field after a pick: its prompt in a window sized to the prompt text and a "*"
// in the first cell of its data area; or, for a field of another screen (or with redrawAll),
// its windows taken off the screen.
#include "designer/designer_state.h"

// n names either item of the field (n <= 512 the data area, else the prompt of n - 512).
void redrawField(Designer& d, int n);
