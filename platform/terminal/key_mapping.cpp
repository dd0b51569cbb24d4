/*
 * Turns a named key, a code point or a raw byte into a 16-bit key word. Named keys come from a
 * table indexed by the enum, with the modifiers choosing the column; characters and bytes run
 * through a series of tests in which the first match wins. Alt punctuation and Alt+digit go
 * through shared helpers, so characterKey and escPrefixed give the same words for them. No state
 * is kept between calls.
 */
#include "platform/terminal/key_mapping.h"

#include "platform/keys.h"
#include "platform/text/cp437.h"

namespace key_mapping {
namespace {

struct Words {
  uint16_t plain, shift, ctrl, alt;
};

// Rows stand in the order of Named, because namedKey uses the enum value as the index: F1 is 10
// and reaches the row starting with 0x3B00. A new enumerator needs its row at the same place.
constexpr Words kNamed[] = {
    {keys::Up, keys::Up, keys::CtrlUp, keys::AltUp},
    {keys::Down, keys::Down, keys::CtrlDown, keys::AltDown},
    {keys::Left, keys::Left, keys::CtrlLeft, keys::AltLeft},
    {keys::Right, keys::Right, keys::CtrlRight, keys::AltRight},
    {keys::Home, keys::Home, keys::CtrlHome, keys::AltHome},
    {keys::End, keys::End, keys::CtrlEnd, keys::AltEnd},
    {keys::PgUp, keys::PgUp, keys::CtrlPgUp, keys::AltPgUp},
    {keys::PgDn, keys::PgDn, keys::CtrlPgDn, keys::AltPgDn},
    {keys::Ins, keys::Ins, keys::CtrlIns, keys::AltIns},
    {keys::Del, keys::Del, keys::CtrlDel, keys::AltDel},
    {0x3B00, 0x5400, 0x5E00, 0x6800},
    {0x3C00, 0x5500, 0x5F00, 0x6900},
    {0x3D00, 0x5600, 0x6000, 0x6A00},
    {0x3E00, 0x5700, 0x6100, 0x6B00},
    {0x3F00, 0x5800, 0x6200, 0x6C00},
    {0x4000, 0x5900, 0x6300, 0x6D00},
    {0x4100, 0x5A00, 0x6400, 0x6E00},
    {0x4200, 0x5B00, 0x6500, 0x6F00},
    {0x4300, 0x5C00, 0x6600, 0x7000},
    {0x4400, 0x5D00, 0x6700, 0x7100},
    {keys::F11, keys::ShiftF11, keys::CtrlF11, keys::AltF11},
    {keys::F12, keys::ShiftF12, keys::CtrlF12, keys::AltF12},
};

bool hasAlt(uint8_t m) {
  return (m & (mods::Alt | mods::Meta)) != 0;
}

// Holds for n from 1 to 12, as nothing here checks the range; fKey(3) is index 12, so 0x3D00. The
// modifiers are 0 because Alt was already spent on turning the digit into a function key.
uint16_t fKey(int n) {
  return namedKey(functionKey(n), 0);
}

// Alt with an unshifted punctuation key: the key's scan code and character 0 (US layout).
std::optional<uint16_t> altPunctuation(uint8_t c) {
  switch (c) {
    case '-': return 0x8200;
    case '=': return 0x8300;
    case '[': return 0x1A00;
    case ']': return 0x1B00;
    case ';': return 0x2700;
    case '\'': return 0x2800;
    case '`': return 0x2900;
    case '\\': return 0x2B00;
    case ',': return 0x3300;
    case '.': return 0x3400;
    case '/': return 0x3500;
    // Alt+Space keeps its character, 0x20, in the low byte.
    case ' ': return 0x3920;
    default: return std::nullopt;
  }
}

// Ctrl with a non-letter key that has a control code on a PC.
std::optional<uint16_t> ctrlPunctuation(char32_t c) {
  switch (c) {
    case ' ':
    case '@':
    case '2': return keys::CtrlBreak;
    case '[': return keys::Esc;
    // The low byte is the control code, and controlOrAscii returns the same word for the raw byte
    // 0x1C.
    case '\\': return 0x2B1C;
    case ']': return 0x1B1D;
    case '^':
    case '6': return 0x071E;
    case '_':
    case '-': return 0x0C1F;
    default: return std::nullopt;
  }
}

}  // namespace

uint16_t namedKey(Named key, uint8_t m) {
  const Words& w = kNamed[static_cast<int>(key)];
  if (hasAlt(m)) return w.alt;
  if (m & mods::Ctrl) return w.ctrl;
  if (m & mods::Shift) return w.shift;
  return w.plain;
}

std::optional<uint16_t> characterKey(char32_t c, uint8_t m) {
  bool alt = hasAlt(m), ctrl = (m & mods::Ctrl) != 0, shift = (m & mods::Shift) != 0;
  switch (c) {
    case 13: return alt ? keys::AltEnter : ctrl ? keys::CtrlEnter : keys::Enter;
    case 9: return alt ? keys::AltTab : ctrl ? keys::CtrlTab : shift ? keys::ShiftTab : keys::Tab;
    case 27: return alt ? keys::AltEsc : keys::Esc;
    case 8:
    case 127: return alt ? keys::AltBackspace : ctrl ? keys::CtrlBackspace : keys::Backspace;
    default: break;
  }
  // Shift with 'a' (97) becomes 'A' (65); with Ctrl or Alt the letter step below folds the case
  // anyway.
  if (c >= 'a' && c <= 'z' && shift && !ctrl && !alt) c -= 32;
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
    char upper = static_cast<char>(c >= 'a' ? c - 32 : c);
    if (alt) return keys::alt(upper);
    if (ctrl) return keys::ctrl(upper);
    return keys::charKey(static_cast<uint8_t>(c));
  }
  if (c >= '0' && c <= '9' && alt) return fKey(c == '0' ? 10 : c - '0');
  // The range test comes before the cast: U+012D cut to eight bits would be 0x2D and pass for '-'.
  if (alt) return c < 0x80 ? altPunctuation(static_cast<uint8_t>(c)) : std::nullopt;
  if (ctrl) return ctrlPunctuation(c);
  if (auto b = cp437::fromUnicode(c)) return keys::charKey(*b);
  return std::nullopt;
}

std::optional<uint16_t> escPrefixed(uint8_t b) {
  if (b >= 'a' && b <= 'z') return keys::alt(static_cast<char>(b - 32));
  if (b >= 'A' && b <= 'Z') return keys::alt(static_cast<char>(b));
  if (b >= '1' && b <= '9') return fKey(b - '0');
  if (b == '0') return fKey(10);
  switch (b) {
    case 0x7F:
    case 0x08: return keys::AltBackspace;
    case 0x0D: return keys::AltEnter;
    case 0x09: return keys::AltTab;
    default: return altPunctuation(b);
  }
}

uint16_t controlOrAscii(uint8_t b, bool backspaceSendsDel) {
  switch (b) {
    case 0x00: return keys::CtrlBreak;
    case 0x7F: return keys::Backspace;
    // When the Backspace key sends 0x7F, 0x08 is left to mean Ctrl+Backspace.
    case 0x08: return backspaceSendsDel ? keys::CtrlBackspace : keys::Backspace;
    case 0x1B: return keys::Esc;
    case 0x1C: return 0x2B1C;
    case 0x1D: return 0x1B1D;
    case 0x1E: return 0x071E;
    case 0x1F: return 0x0C1F;
    default: return keys::charKey(b);  // Tab, Enter, Ctrl letters, printable ASCII
  }
}

}  // namespace key_mapping
