#pragma once
// Undo and redo in the edit loop: each finished action is committed to the history as one
// step; undo and redo put a step's records back and show the screen it touched.
#include <string>

#include "designer/canvas.h"

// Ctrl-Z and Alt-Backspace undo, Ctrl-Y redoes (on the canvas).
bool isUndoKey(uint16_t key);
bool isRedoKey(uint16_t key);

// The options an undo step keeps (prompt gap, memo style, screen lines).
undo::OptionRecord optionsOf(const DesignerSettings& s);
// Records what changed since the last commit as one step; nothing while an item is carried.
void commitChanges(Designer& d, CanvasSession& cs);
// Undoes (redo false) or redoes the last step and draws the screen it touched. Returns the
// note for the user ("Undo: move CUSTNO", "Nothing to undo").
std::string undoOrRedo(Designer& d, CanvasSession& cs, bool redo);
