#pragma once
// Key bindings of the topic window and of the topic index, in the command-table format the
// editor uses, so the second key of a two-key sequence is folded the same way.
#include <cstdint>

#include "common/command_table.h"

namespace help_cmd {
constexpr uint8_t None = 0;
constexpr uint8_t XrefUp = 2, XrefDown = 3;
constexpr uint8_t PageUp = 4, PageDown = 5;
constexpr uint8_t XrefLeft = 6, XrefRight = 7;
constexpr uint8_t Escape = 8, Follow = 9, HistoryBack = 10;
constexpr uint8_t FirstPage = 11, LastPage = 12;
constexpr uint8_t Index = 13, Click = 14;
constexpr uint8_t XrefNext = 19, XrefPrevious = 20;
}  // namespace help_cmd

KeyTable topicWindowKeyTable();

// The index uses the same codes: 2/3 and 6/7 one item up/down, 4/5 a page, 11/12 first and
// last item, 9 choose, 14 click, 8 cancel.
KeyTable indexKeyTable();
