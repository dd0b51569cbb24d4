#pragma once
// Drawing the current screen: every box, title, menu option and field of currentScreen in
// windows of their own, which the layout's handles own; and taking them all off again.
#include <string>

#include "designer/designer_state.h"
#include "platform/kit/colours.h"

// Draws currentScreen. False (nothing drawn) when an object of that screen lies outside the
// screen; otherwise true and editReady set.
bool drawScreen(Designer& d);
// What keeps currentScreen from being drawn, for the user: "Screen 2: W26 at row 26 lies
// below the screen" (the first object outside, and how many more); "" when it can be drawn.
std::string outsideReport(const Designer& d);
// The canvas: the whole screen filled with ch in white on blue.
void paintBackground(Designer& d, uint8_t ch);
// Every object window of the layout off the screen and disposed.
void clearScreenObjects(Designer& d);
// The data-area window of field f (made when missing) becomes the top window.
void selectField(Designer& d, int f);
void disposeObjectWindow(kit::WindowHandle& window);

// The single objects, for the editing operations. Each replaces the object's old windows.
// False when the object does not lie inside the screen (nothing shown then).
bool showFieldWindows(Designer& d, int f);
bool showTitleWindow(Designer& d, int i);
bool showBoxWindows(Designer& d, int i);
// Inside the screen (the tests drawScreen makes first).
bool fieldFits(const Designer& d, int f);
bool titleFits(const Designer& d, int i);
bool boxFits(const Designer& d, int i);

constexpr uint8_t kCanvasAttr = kit::colours::kWhiteOnBlue;
