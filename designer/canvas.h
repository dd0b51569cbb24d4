#pragma once
// What the editing operations on the canvas share: the state of one run of the edit loop,
// the edit cursor and its move keys, finding the object under a cell, carrying fields and
// prompts, reading keys and mouse events while placing things, and the hint line on row 1.
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "designer/designer_state.h"
#include "designer/group.h"
#include "designer/undo_history.h"
#include "platform/mouse.h"

// A field (data area and prompt) or a prompt alone being carried by Enter or a mouse drag.
struct CanvasHold {
  uint16_t item = 0;                     // 0: nothing carried; a data item carries its prompt along
  bool byMouse = false;                  // carried by a left-button drag (else by Enter)
  int grabCol = 0, grabRow = 0;          // the cell the carry started from
  uint8_t data[4] = {}, prompt[4] = {};  // left, top, right, bottom at the start
  int dx = 0, dy = 0;  // the offset last applied (nothing is redrawn for the same one)
};

// Lives for one run of the edit loop; every editing operation gets it.
struct CanvasSession {
  CanvasHold hold;
  uint8_t newMenu = 0;              // menu made by "New menu", waiting for its first option
  std::vector<uint8_t> savedImage;  // the layout file image when read or last saved
  std::string savedProperties;      // and the text of its NAME.SLP
  undo::History history;            // every change since the layout was read
  uint8_t lastDrawnScreen = 1;      // the screen shown when another cannot be drawn
  kit::WindowHandle note;           // "Undo: move CUSTNO" on row 1 until the next key
  int helpTopic = 0;                // the Help action's topic (F1 on the canvas); 0: the index
  Group group;                      // the marked objects of the current screen
  GroupBand band;                   // a marking rectangle being drawn
  GroupDrag groupDrag;              // the marked carried by the mouse
  std::string stepName;             // names the next undo step ("" : named from its changes)
};

// Arrows (one cell), Ctrl-Left/Ctrl-Right (8 columns), Home/End (first/last column),
// PgUp/PgDn (first/last row).
bool isMoveKey(uint16_t key);
// Moves (col, row) by a move key inside 1..columns, 1..lines. False for any other key.
bool applyMoveKey(uint16_t key, int& col, int& row, int columns, int lines);
// Moves the edit cursor (cursorX, cursorY) by a move key.
bool moveEditCursor(Designer& d, uint16_t key);
// The hardware cursor at the edit cursor, and the status line saying where it is.
void showEditCursor(Designer& d);
// " 12:41  Screen 1/2  3 marked": the status line of the canvas.
std::string canvasStatus(const Designer& d);
// The edit cursor to a cell, kept on the screen.
void setEditCursorTo(Designer& d, int col, int row);

// Objects of the current screen under a cell; 0 when none. Later entries lie on top.
int itemAt(const Designer& d, int col, int row);   // a field's data area or prompt item
int boxAt(const Designer& d, int col, int row);    // a cell of a box's frame
int titleAt(const Designer& d, int col, int row);  // a cell of a title's or option's text

// Carrying: pick up item at the cell, follow a cell, put down, put back.
void pickUpItem(Designer& d, CanvasSession& cs, int item, int col, int row, bool byMouse);
void carryTo(Designer& d, CanvasSession& cs, int col, int row);
void putDown(Designer& d, CanvasSession& cs);
void putBack(Designer& d, CanvasSession& cs);

// Keys and mouse events while an operation places or picks something. Installs its own
// mouse handler for its life (the edit loop's handler is not installed then).
class CanvasInput {
 public:
  explicit CanvasInput(Designer& d);
  ~CanvasInput();
  CanvasInput(const CanvasInput&) = delete;
  CanvasInput& operator=(const CanvasInput&) = delete;

  struct Event {
    bool isMouse = false;
    uint16_t key = 0;
    MouseEvent mouse;
  };
  Event next();

 private:
  Designer& d_;
  std::deque<MouseEvent> events_;
};

// Lets the user point at an object of the current screen with the edit cursor (Enter) or the
// mouse (a left click) while `hint` stands on row 1; `objectAt` tells what lies under a cell.
// Returns the object picked, or 0 for Esc or the right button.
int pointAtObject(Designer& d, std::string_view hint,
                  int (*objectAt)(const Designer&, int col, int row));

// The row for a three-row question or message window about an object on rows top..bottom:
// usualRow, unless a terminal shorter than the screen could not show both; then just below
// the object (above it at the bottom of the screen), so the object stays in view.
int rowNear(const Designer& d, int top, int bottom, int usualRow);

// A window over row 1 (where the edit menu's bar stands) showing `text`.
kit::WindowHandle openHintLine(Designer& d, std::string_view text);

// A line of text on row 1 (where the edit menu's bar stands) while an operation runs.
class HintLine {
 public:
  HintLine(Designer& d, std::string_view text);

 private:
  kit::WindowHandle window_;
};
