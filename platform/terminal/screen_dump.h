#pragma once
// For the terminal tests only: with KOVAR_SCREEN_DUMP=path set, the backend writes the cells
// it asks the terminal to show to that file at every present, so a test can compare the
// terminal's real contents (tmux's pane) with what the program meant to show. Not for users.
#include <string>

#include "platform/terminal/frame.h"

// One line of UTF-8 text per terminal row, then one line of colours per row: each cell's BIOS
// attribute as two hex digits, ".." for a cell beyond the screen (the terminal's own colours);
// last "cursor ROW COLUMN" (1-based) or "cursor hidden".
std::string screenDumpText(const Frame& frame);

// Writes the dump whole (a new file renamed onto the name), so a reader never sees half of it.
void writeScreenDump(const std::string& path, const Frame& frame);
