#pragma once
// A group: several fields, titles, options and boxes of the current screen marked together
// (F8 on each, Shift-arrows or a mouse drag over empty canvas for a rectangle), then moved,
// aligned, copied to another screen or deleted at once. Each of those is one undo step.
#include <cstdint>
#include <string>
#include <vector>

struct Designer;
struct CanvasSession;

struct Group {
  std::vector<uint16_t> fields, titles, boxes;  // table indices, ascending

  bool empty() const { return fields.empty() && titles.empty() && boxes.empty(); }
  size_t size() const { return fields.size() + titles.size() + boxes.size(); }
  void clear() { *this = Group{}; }
  // Adds what `other` holds (each entry once).
  void add(const Group& other);
};

// A rectangle being drawn to mark what it touches: from the anchor to the edit cursor (by
// Shift-arrows) or to the mouse (by a drag that began on empty canvas).
struct GroupBand {
  bool on = false;
  bool byMouse = false;
  int anchorCol = 0, anchorRow = 0;
  Group before;  // the marks the rectangle adds to
};

// The marked objects carried by a left-button drag that began on one of them.
struct GroupDrag {
  bool on = false;
  int col = 0, row = 0;  // the cell the objects were last carried to
  int movedX = 0, movedY = 0;
};

// Every object of the current screen with a cell inside the rectangle (corners in any order).
Group objectsTouching(const Designer& d, int col1, int row1, int col2, int row2);

// Marks the object under the cell, or unmarks it when it is marked. False when nothing is there.
bool toggleMarkAt(Designer& d, CanvasSession& cs, int col, int row);
// Starts a rectangle at the cell (the marks so far stay when `keep`), or grows it to the cell.
void startBand(Designer& d, CanvasSession& cs, int col, int row, bool byMouse, bool keep);
void bandTo(Designer& d, CanvasSession& cs, int col, int row);
void endBand(CanvasSession& cs);
// All marks off (the screen is drawn again without them).
void unmarkAll(Designer& d, CanvasSession& cs);
// Forgets the marks without drawing (the screen is about to change).
void forgetGroup(Designer& d, CanvasSession& cs);
bool isMarkedAt(const Designer& d, const CanvasSession& cs, int col, int row);

// A drag of the marked: start on a marked object, follow the mouse, end on release.
void startGroupDrag(CanvasSession& cs, int col, int row);
void dragGroupTo(Designer& d, CanvasSession& cs, int col, int row);
void endGroupDrag(CanvasSession& cs);

// The current screen drawn again with the marked objects in the marking colour.
void showGroup(Designer& d, CanvasSession& cs);

// The group operations. Each tells the user what it did (or why not) in the message box and
// names its undo step.
void moveGroup(Designer& d, CanvasSession& cs);  // arrows move, Enter keeps, Esc puts back
void alignPrompts(Designer& d,
                  CanvasSession& cs);  // prompts (and titles) to the leftmost left edge
void alignDataAreas(Designer& d, CanvasSession& cs);  // data areas to the rightmost left edge
void closeUpFields(Designer& d,
                   CanvasSession& cs);  // data areas one column after the longest prompt
void copyGroupToScreen(Designer& d, CanvasSession& cs);  // asks for the screen
void deleteGroup(Designer& d, CanvasSession& cs);        // asks first

// Moves every object of the group by (dx, dy), as far as all of them stay on the screen in
// that direction. Returns the offset applied.
void shiftGroup(Designer& d, const Group& g, int& dx, int& dy);

// "3 marked" for the status line; "" when nothing is marked.
std::string groupStatus(const CanvasSession& cs);
