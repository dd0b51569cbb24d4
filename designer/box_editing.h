#pragma once
// Picking a box on the canvas and placing or changing one: the rubber band of a new box and
// moving or sizing an existing one, with the keyboard or the mouse.
#include <cstdint>

#include "designer/canvas.h"

// "Point at a box, Enter": 0 with boxSelected and boxIndex set, or 27 when cancelled.
uint8_t selectBox(Designer& d);
// Places box boxIndex (boxEditMode false) or changes it (true). 27 when cancelled; a
// cancelled add leaves no window, a cancelled change puts the box back as it was.
uint8_t editBox(Designer& d);
