#pragma once
// The designer's main loop: main menu, reading the input, the edit loop, new layout or exit.
#include <string_view>

#include "designer/designer_state.h"

constexpr std::string_view kBusyText =
    "Reading Fields into Memory and Processing them,  Please Wait.....";

// Runs from the first new layout until the user quits (or an operation ends the designer).
void mainLoop(Designer& d);
// The layout heap blocks released after editing: prompts and title texts.
void releaseLayoutBlocks(Designer& d);
