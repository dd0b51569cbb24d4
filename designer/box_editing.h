#pragma once
// Picking a box on the canvas and placing or changing one: the rubber band of a new box and
// moving or sizing an existing one, with the keyboard or the mouse.
#include <cstdint>

#include "designer/canvas.h"

// "Point at a box, Enter": true with boxIndex set, false when cancelled.
bool selectBox(Designer& d);
enum class BoxEdit { PlaceNew, ChangeExisting };
// Places box boxIndex or changes it. False when cancelled; a cancelled add leaves no window,
// a cancelled change puts the box back as it was.
bool editBox(Designer& d, BoxEdit kind);
