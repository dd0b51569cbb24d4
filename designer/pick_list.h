#pragma once
// The designer's own pick list (configured through d.pick before pickList): the kit's pick
// list engine with the designer's choices (its scroll bar inside the frame, a thumb that
// drags, F2/F3 that move even without marks, Alt+F8, a click anywhere ending the pick). Also
// the item text for picking a menu of the current screen, the two cursor shapes and
// Alt+letter translation.
#include <cstdint>
#include <string>

#include "designer/designer_state.h"

// Shows the list in (x1, y1)-(x2, y2) starting at startItem. False when cancelled (Esc, the
// right button) or empty (key 0xFFF0); otherwise the picked item is d.pick.pickCurrent.
bool pickList(Designer& d, int x1, int y1, int x2, int y2, int startItem, uint16_t& key);
// Draws the list's rows (always whole) and scroll bar; a full drawing of a pending list first
// opens its window (y2 may shrink to the items).
void drawList(Designer& d, int x1, int y1, int x2, int& y2, bool full);
// The bar's height comes from the list (d.pick.scrollBarHeight), not from the window's bottom.
void drawScrollBar(Designer& d, int x1, int y1, int x2);

void setMark(Designer& d, bool on, int item);
bool isMarked(const Designer& d, int item);

// Item text for picking one of the menus of the current screen (3 characters).
std::string menuListItemText(Designer& d, int n);

void cursorUnderline(Designer& d);
void cursorTall(Designer& d);
// Alt plus a letter key: letter is that letter in lower case.
bool altLetter(uint16_t key, char& letter, bool enabled);
