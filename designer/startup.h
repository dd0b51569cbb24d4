#pragma once
// Start-up, new layout, display reset and exit of the designer.
#include <string_view>

#include "designer/designer_state.h"

constexpr std::string_view kSetNameFile = "SETNAME.NAM";
constexpr size_t kSetNameRecordSize = 13;

// Once, before anything else: saves the display, sets 25 lines, fixes the first settings.
void programStart(Designer& d);
// Before each layout: resets the model, reads (or creates) SETNAME.NAM, loads the setup file.
void newLayout(Designer& d);
// Sets the line count the settings ask for and clears the screen.
void displayReset(Designer& d);
// The exit steps: work files deleted, 25 lines, the display as it was at start-up.
void exitDesigner(Designer& d);
// Puts back the screen, cursor and video mode saved at start-up.
void restoreDisplay(Designer& d);

// Fills the settings from a setup file of either version. False when nothing was taken.
bool loadSetup(Designer& d, std::string_view fileName);
// SETNAME.NAM: one 13-byte record naming the setup file.
bool readSetName(Designer& d);
bool writeSetName(Designer& d);
// The first command-line parameter holds "M" or "m".
bool monoOption(const Designer& d);
