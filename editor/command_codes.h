/*
 * Gives each editing action a one-byte number, on which MemoEngine::dispatch switches. The named
 * values must stay distinct, because they serve as case labels of the same switch. The codes 35 to
 * 54 are known only by the two ends of their range, so a new command needs a number outside it.
 */
#pragma once
// Command codes of the edit cycle, as the key table maps keys to them.
#include <cstdint>

namespace cmd {
constexpr uint8_t None = 0;
constexpr uint8_t Character = 1;
constexpr uint8_t Literal = 2;
constexpr uint8_t NewLine = 3;
constexpr uint8_t Quit = 4;
constexpr uint8_t RestoreLine = 5;
constexpr uint8_t LineStart = 6;
constexpr uint8_t LineEnd = 7;
constexpr uint8_t Left = 8;
constexpr uint8_t Right = 9;
constexpr uint8_t Up = 10;
constexpr uint8_t Down = 11;
constexpr uint8_t ViewUp = 12;
constexpr uint8_t ViewDown = 13;
constexpr uint8_t PageUp = 14;
constexpr uint8_t PageDown = 15;
constexpr uint8_t WindowTop = 16;
constexpr uint8_t WindowBottom = 17;
constexpr uint8_t TextStart = 18;
constexpr uint8_t TextEnd = 19;
constexpr uint8_t WordLeft = 20;
constexpr uint8_t WordRight = 21;
constexpr uint8_t DeleteLeft = 22;
constexpr uint8_t DeleteChar = 23;
constexpr uint8_t DeleteToEnd = 24;
constexpr uint8_t DeleteLine = 25;
constexpr uint8_t DeleteWord = 26;
constexpr uint8_t Tab = 27;
constexpr uint8_t ToggleInsert = 28;
constexpr uint8_t ToggleIndent = 29;
constexpr uint8_t ToggleWrap = 30;
constexpr uint8_t ReformatParagraph = 31;
constexpr uint8_t ReformatAll = 32;
constexpr uint8_t Help = 33;
constexpr uint8_t MouseClick = 34;
// Any code from here to LastExit stores the line and ends the edit cycle. Code 40, for example,
// has no case in dispatch, reaches its default branch and passes the range test there.
constexpr uint8_t FirstExit = 35;
constexpr uint8_t LastExit = 54;
// Block marks, beyond the exit commands.
constexpr uint8_t BlockBegin = 55;
constexpr uint8_t BlockEnd = 56;
constexpr uint8_t BlockHide = 57;
constexpr uint8_t GoBlockBegin = 58;
constexpr uint8_t GoBlockEnd = 59;
constexpr uint8_t BlockCopy = 60;
constexpr uint8_t BlockMove = 61;
constexpr uint8_t BlockDelete = 62;
constexpr uint8_t Undo = 63;
constexpr uint8_t Redo = 64;
}  // namespace cmd
