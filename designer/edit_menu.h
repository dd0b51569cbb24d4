#pragma once
// The edit menu: a bar on row 1 with the Box, Title, Menu, Screen, File, Options, Help, Quit
// and Edit (undo, redo, groups) pulldowns; it returns the action the edit loop carries out.
#include <cstdint>

#include "designer/canvas.h"

// Bar entries, in order; a start code names the pulldown to open first (0: the bare bar).
enum EditMenuEntry : uint32_t {
  kBarOnly = 0,
  kBoxEntry = 1,
  kTitleEntry,
  kMenuEntry,
  kScreenEntry,
  kFileEntry,
  kOptionsEntry,
  kHelpEntry,
  kQuitEntry,
  kEditEntry
};

// Alt-B, Alt-T, Alt-M, Alt-S, Alt-H, Alt-E open their pulldowns; any other key the bare bar.
uint32_t menuStartCode(uint16_t key);
// Runs the bar until a command gives an action (or None after Esc or a File command).
DesignerState editMenu(Designer& d, CanvasSession& cs, uint32_t startCode);
// The text at the bar's right end: "Screen s/n" and the edit cursor's row and column.
std::string editMenuStatus(const Designer& d);
