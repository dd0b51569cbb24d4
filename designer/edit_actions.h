#pragma once
// The actions the edit loop carries out: add, change and delete boxes, titles and menu
// options, repeat titles, help. Table entries are appended at count + 1, counted only when
// the add is confirmed, and keep their slots when deleted.
#include "designer/canvas.h"

// Each returns true when the loop redispatches (goes back to its dispatch step) and false when
// it goes to the end check.
bool actAddBox(Designer& d, CanvasSession& cs);
bool actEditBox(Designer& d, CanvasSession& cs);
bool actDeleteBox(Designer& d, CanvasSession& cs);
bool actAddTitle(Designer& d, CanvasSession& cs);
bool actDeleteTitle(Designer& d, CanvasSession& cs);
bool actEditTitle(Designer& d, CanvasSession& cs);
bool actAppendTitles(Designer& d, CanvasSession& cs);
bool actHelp(Designer& d, CanvasSession& cs);

// Carries out d.edit.state; false for states without an action.
bool carryOutAction(Designer& d, CanvasSession& cs);
