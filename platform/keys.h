#pragma once
// BIOS keyboard words: scan code in the high byte, character in the low byte.
#include <cstdint>

namespace keys {

constexpr uint16_t CtrlBreak = 0x0000;
constexpr uint16_t Esc = 0x011B;
constexpr uint16_t Enter = 0x1C0D;
constexpr uint16_t Tab = 0x0F09;
constexpr uint16_t ShiftTab = 0x0F00;
constexpr uint16_t Backspace = 0x0E08;
constexpr uint16_t CtrlBackspace = 0x0E7F;
constexpr uint16_t Space = 0x3920;

// The characters of Esc and Enter: a key word whose low byte is one of these is that key,
// whatever scan code the terminal's mapping gave it.
constexpr uint8_t EscChar = 0x1B;
constexpr uint8_t EnterChar = 0x0D;
// The words of Esc and Enter as the dialogs report them (character only).
constexpr uint16_t EscWord = EscChar, EnterWord = EnterChar;
// What a pick list reports when it had nothing to show.
constexpr uint16_t EmptyList = 0xFFF0;

constexpr uint16_t F1 = 0x3B00, F2 = 0x3C00, F3 = 0x3D00, F4 = 0x3E00, F5 = 0x3F00;
constexpr uint16_t F6 = 0x4000, F7 = 0x4100, F8 = 0x4200, F9 = 0x4300, F10 = 0x4400;
constexpr uint16_t ShiftF1 = 0x5400;  // Shift-F1..F10 = 0x5400..0x5D00
constexpr uint16_t CtrlF1 = 0x5E00;   // Ctrl-F1..F10 = 0x5E00..0x6700
constexpr uint16_t AltF1 = 0x6800;    // Alt-F1..F10 = 0x6800..0x7100
constexpr uint16_t AltF8 = 0x6F00;

constexpr uint16_t Home = 0x4700, Up = 0x4800, PgUp = 0x4900;
constexpr uint16_t Left = 0x4B00, Right = 0x4D00;
constexpr uint16_t End = 0x4F00, Down = 0x5000, PgDn = 0x5100;
constexpr uint16_t Ins = 0x5200, Del = 0x5300;
constexpr uint16_t CtrlLeft = 0x7300, CtrlRight = 0x7400, CtrlEnd = 0x7500;
constexpr uint16_t CtrlPgDn = 0x7600, CtrlHome = 0x7700, CtrlPgUp = 0x8400;
constexpr uint16_t CtrlUp = 0x8D00, CtrlDown = 0x9100;

// More of the enhanced keyboard's words, as a terminal can deliver them.
constexpr uint16_t F11 = 0x8500, F12 = 0x8600;
constexpr uint16_t ShiftF11 = 0x8700, ShiftF12 = 0x8800;
constexpr uint16_t CtrlF11 = 0x8900, CtrlF12 = 0x8A00;
constexpr uint16_t AltF11 = 0x8B00, AltF12 = 0x8C00;
constexpr uint16_t CtrlIns = 0x9200, CtrlDel = 0x9300;
constexpr uint16_t AltHome = 0x9700, AltUp = 0x9800, AltPgUp = 0x9900;
constexpr uint16_t AltLeft = 0x9B00, AltRight = 0x9D00;
constexpr uint16_t AltEnd = 0x9F00, AltDown = 0xA000, AltPgDn = 0xA100;
constexpr uint16_t AltIns = 0xA200, AltDel = 0xA300;
constexpr uint16_t CtrlEnter = 0x1C0A, AltEnter = 0x1C00;
constexpr uint16_t AltBackspace = 0x0E00, AltTab = 0xA500, CtrlTab = 0x9400, AltEsc = 0x0100;

// Mouse buttons as the key-or-button reader reports them.
// A typed character without a CP437 byte (Keyboard::lastUnmapped says which), for programs
// that asked for it.
constexpr uint16_t Unmapped = 0xFF00;
constexpr uint16_t MouseLeft = 0xEF00;
constexpr uint16_t MouseRight = 0xEE00;
constexpr uint16_t MouseBoth = 0xED00;
constexpr uint16_t MouseMiddle = 0xEC00;
constexpr uint16_t MouseLeftMiddle = 0xEB00;
constexpr uint16_t MouseRightMiddle = 0xEA00;
constexpr uint16_t MouseAll = 0xE900;

// Button mask (1 left, 2 right, 4 middle) to its key word.
constexpr uint16_t mouseButtonCode(uint8_t mask) {
  return static_cast<uint16_t>((0xF0 - (mask & 7)) << 8);
}

// PC scan codes of the letter keys, for Alt+letter (low byte 0).
constexpr uint8_t letterScanCode(char upper) {
  constexpr uint8_t table[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                 0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
  return (upper >= 'A' && upper <= 'Z') ? table[upper - 'A'] : 0;
}
constexpr uint16_t alt(char upper) {
  return static_cast<uint16_t>(letterScanCode(upper) << 8);
}
constexpr uint16_t AltB = alt('B'), AltH = alt('H'), AltM = alt('M'), AltS = alt('S'),
                   AltT = alt('T');
// Ctrl+letter: character 1..26 with the letter key's scan code.
constexpr uint16_t ctrl(char upper) {
  return static_cast<uint16_t>((letterScanCode(upper) << 8) | (upper - 'A' + 1));
}
// An ordinary letter or character with the scan code a PC gives it (0 for unknown keys).
uint16_t charKey(uint8_t ch);

constexpr uint8_t charOf(uint16_t key) {
  return static_cast<uint8_t>(key & 0xFF);
}
constexpr uint8_t scanOf(uint16_t key) {
  return static_cast<uint8_t>(key >> 8);
}

}  // namespace keys
