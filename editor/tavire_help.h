#pragma once
// The help window: every key of the editor with what it does, in pages.
#include <cstdint>
#include <string>
#include <vector>

class Platform;

// One line per key (more where its meaning is longer than the width), width characters each.
std::vector<std::string> tavireHelpLines(bool viewOnly, int width = 76);

// Shows the lines in a framed window over rows top..bottom; PgDn/PgUp, the arrows, Home and End
// page through them, Esc (or Enter) closes it. What it covered is the caller's to redraw.
void showHelpWindow(Platform& platform, const std::vector<std::string>& lines, int top, int bottom,
                    uint8_t frameAttr, uint8_t textAttr);
