#pragma once
// The two one-field dialogs of the options menu: the author name and the most fields per
// screen.
#include <cstdint>

#include "designer/designer_state.h"

// Edits settings.authorName in place; Esc or the right button keeps the old name (padded).
void askAuthorName(Designer& d);
// The new most fields per screen (1..50), or `current` after Esc or the right button.
uint8_t askMaxFields(Designer& d, uint8_t current, int x, int y);
