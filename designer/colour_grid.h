#pragma once
// A grid of the 128 colours (16 foregrounds on 8 backgrounds) to choose a box attribute from.
#include <cstdint>

#include "designer/designer_state.h"

// Arrows move, Enter or a click takes the colour, Esc or the right button cancels. Colours
// whose foreground is their background (an invisible box) show a dot and cannot be taken.
// Returns the attribute, or -1 when cancelled.
int chooseColour(Designer& d, uint8_t current);
bool invisibleColour(uint8_t attr);
// Screen cell of an attribute in a grid whose window has its upper left corner at (left, top).
void colourCell(int left, int top, uint8_t attr, int& col, int& row);
