#pragma once
// Showing another screen (or the same one again) in the edit loop, without ever losing the
// user's work: a screen that cannot be drawn is named with what lies outside it, and the
// designer stays on the last screen it could draw.
#include "designer/canvas.h"

// Draws currentScreen on a freshly painted canvas. When it cannot be drawn: a beep, a message
// naming its objects outside the screen, and the last screen drawn (or else the first that
// can be) is shown instead, currentScreen set to it. False when that fallback was taken.
bool showScreenOrStay(Designer& d, CanvasSession& cs);
