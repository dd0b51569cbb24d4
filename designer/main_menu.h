#pragma once
// The main menu: where the next layout comes from, the text editor, options, help, quit.
#include "designer/designer_state.h"

// Loops until an input is chosen (NewScreen) or the user quits (Quit).
DesignerState mainMenu(Designer& d);

// The main menu's commands, for the menus that offer the same.
bool chooseFieldListFile(Designer& d);
bool chooseDbfFiles(Designer& d);
bool chooseLayoutFile(Designer& d);
void editTextFile(Designer& d);
