#pragma once
// Screen code: for every screen a procedure SCREENs that paints the screen and reads its
// fields into the variables of the variable procedures: @ SAY for prompts and titles,
// @ GET ... PICTURE for data areas, @ TO for boxes, @ PROMPT and MENU TO for each menu.
#include <string>
#include <string_view>
#include <vector>

#include "designer/designer_state.h"
#include "designer/var_proc_generator.h"

// The lines of the whole file (without line ends).
std::vector<std::string> screenCodeLines(const Designer& d);
// Writes them to `out` (lines end in CR LF).
void generateScreenCode(const Designer& d, ProcFile& out);
// An xBase string expression for any text: quoted with a delimiter the text lacks, pieces
// joined with + and CHR() where none fits, for control characters and for "&" (a macro).
std::string xbaseString(std::string_view text);
